/*
 * Assembles the dialog from the kit's parts, attaches RewardAdWait to its panel and wires the
 * widgets that the behaviour drives.
 */
#include "scenes/reward_wait_dialog.h"

#include "platform/ui/modal.h"
#include "rewards/RewardAdWait.h"
#include "scenes/kit/ui_builders.h"

namespace reward_wait {

RewardAdWait& build(plat::GameObject& canvas, const char* name, const Look& look) {
  using kit::Anchor;
  using kit::Place;
  // The close cross finds its action by this string, so it must match the operation name that
  // RewardAdWait registers.
  kit::Dialog d = kit::dialog(
      canvas, name,
      {.title = look.title, .size = look.size, .closeOperation = "RewardAdWait.CancelDialog"});
  d.panel.addBehaviour<plat::Modal>();
  auto& wait = d.panel.addBehaviour<RewardAdWait>();
  wait.counterText =
      &kit::label(d.body, "counterText", Place::at(Anchor::center, {0.0f, 10.0f}, look.counterSize),
                  "5", {.fontSize = look.counterFontSize, .color = look.counterColor});
  plat::GameObject& noVideo =
      kit::label(d.body, "loadFailedText",
                 Place::at(Anchor::bottom, {0.0f, -30.0f}, look.noVideoSize), look.noVideoText,
                 {.fontSize = look.noVideoFontSize, .color = look.noVideoColor})
          .gameObject();
  // Only the text's object is kept, since this line is switched on and off as a whole.
  noVideo.setActive(false);
  wait.loadFailedText = &noVideo;
  d.close.gameObject().setName("crossButton");
  wait.crossButton = &d.close.gameObject();
  // Hidden last; the returned behaviour sits on this inactive panel.
  d.panel.setActive(false);
  return wait;
}

}  // namespace reward_wait
