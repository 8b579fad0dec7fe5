// Which ad network an interstitial decision picked, if any.
#pragma once

enum class InterstitialPick { None, NetworkA, NetworkB };
