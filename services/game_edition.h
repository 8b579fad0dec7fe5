// GameEdition: what this build of the game carries besides the puzzle. The store edition
// (the default build) asks for consent on a first run, shows ads and rewarded videos, sends
// analytics and schedules come-back reminders; the distribution edition, for packagers who
// ship the game without advertising, carries none of them, and its hints are paid with hint
// items only (the lucky wheel's free daily spin still gives them). The app picks the edition
// once and puts it into the engine's services; the services wiring and the scenes ask it.
#pragma once

struct GameEdition {
  bool asksConsent = true;     // the terms-and-privacy panel of a first run
  bool showsAds = true;        // banner, interstitials, the native card, rewarded videos
  bool sendsAnalytics = true;  // analytics events
  bool remindsPlayer = true;   // the come-back reminders

  static GameEdition Store() { return {}; }
  static GameEdition Distribution() { return {false, false, false, false}; }
};
