// A service that picks a desktop stand-in itself.
#include "platform/desktop/desktop_ads.h"
#include "platform/ads.h"
