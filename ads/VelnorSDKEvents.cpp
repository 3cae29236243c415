/*
 * Connects VelnorSDK handlers to the Applovin callback lists and disconnects them again, for
 * full-screen ads and for ad views. Each register function opens a Subscription and adds handlers
 * wrapped by it, and the matching remove function closes that Subscription and clears the same
 * callbacks. The caller supplies the callbacks, the Subscription and the handler set, so formats
 * with the same callbacks share this code.
 */
#include "ads/VelnorSDK.h"
#include "ads/VelnorSDKUnits.h"

using namespace plat::ads;

void VelnorSDK::registerFullScreenEvents(applovin::FullScreenCallbacks& callbacks,
                                         Subscription& events, const FullScreenHandlers& handlers) {
  // The subscription is opened before deliver wraps the first handler; the Admob registrations
  // keep the same order.
  events.open();
  callbacks.onAdLoaded.add(events.deliver(*this, handlers.loaded));
  callbacks.onAdLoadFailed.add(events.deliver(*this, handlers.loadFailed));
  callbacks.onAdDisplayed.add(events.deliver(*this, handlers.displayed));
  callbacks.onAdDisplayFailed.add(events.deliver(*this, handlers.displayFailed));
  callbacks.onAdClicked.add(events.deliver(*this, handlers.clicked));
  callbacks.onAdHidden.add(events.deliver(*this, handlers.hidden));
}

void VelnorSDK::removeFullScreenEvents(applovin::FullScreenCallbacks& callbacks,
                                       Subscription& events) {
  // Callers such as registerInterApplovinEvents return early while the subscription is open, so
  // without this close they would never attach their handlers again.
  events.close();
  callbacks.onAdLoaded.remove();
  callbacks.onAdLoadFailed.remove();
  callbacks.onAdDisplayed.remove();
  callbacks.onAdDisplayFailed.remove();
  callbacks.onAdClicked.remove();
  callbacks.onAdHidden.remove();
}

void VelnorSDK::registerAdViewEvents(applovin::AdViewCallbacks& callbacks, Subscription& events,
                                     const AdViewHandlers& handlers) {
  events.open();
  callbacks.onAdLoaded.add(events.deliver(*this, handlers.loaded));
  callbacks.onAdLoadFailed.add(events.deliver(*this, handlers.loadFailed));
  callbacks.onAdClicked.add(events.deliver(*this, handlers.clicked));
  callbacks.onAdRevenuePaid.add(events.deliver(*this, handlers.revenuePaid));
  callbacks.onAdExpanded.add(events.deliver(*this, handlers.expanded));
  callbacks.onAdCollapsed.add(events.deliver(*this, handlers.collapsed));
}

void VelnorSDK::removeAdViewEvents(applovin::AdViewCallbacks& callbacks, Subscription& events) {
  // The removals below must mirror registerAdViewEvents: a callback added there but not listed
  // here would stay attached.
  events.close();
  callbacks.onAdLoaded.remove();
  callbacks.onAdLoadFailed.remove();
  callbacks.onAdClicked.remove();
  callbacks.onAdRevenuePaid.remove();
  callbacks.onAdExpanded.remove();
  callbacks.onAdCollapsed.remove();
}
