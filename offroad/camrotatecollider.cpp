#include "offroad/camrotatecollider.h"

void camrotatecollider::onTriggerEnter(plat::GameObject& other) {
  // Either outcome of the tag test leaves everything as it is.
  static_cast<void>(other.compareTag("Player"));
}
