/*
 * Builds the widgets for reward messages, both hidden at first, and hands them to one
 * RewardFeedback behaviour, which works through the references set at the end.
 */
#include "scenes/reward_feedback_ui.h"

#include "rewards/RewardFeedback.h"
#include "scenes/kit/ui_builders.h"

namespace reward_feedback {

void add(plat::GameObject& canvas, plat::GameObject& coinCounter) {
  using kit::Anchor;
  using kit::Place;
  // On a group of its own over the whole window, so the words fly over every panel.
  plat::GameObject& layer = kit::group(canvas, "rewardFeedback", Place::filling());
  auto& feedback = layer.addBehaviour<RewardFeedback>();
  plat::Text& gain = kit::label(layer, "coinGainText", Place::centredAt({640, 330}, {420, 90}), "",
                                {.fontSize = kit::style::textSize.title,
                                 .color = kit::style::accent,
                                 .shadow = kit::style::textShadow});
  // Starts inactive with empty text, so nothing shows until a reward is announced.
  gain.gameObject().setActive(false);
  plat::Image& notice =
      kit::image(layer, "nothingEarnedNotice", Place::at(Anchor::bottom, {0, -140}, {760, 80}),
                 kit::style::kButtonSkin, kit::style::window);
  // The notice's background would otherwise catch presses meant for controls beneath it.
  notice.raycastTarget = false;
  kit::label(notice.gameObject(), "nothingEarnedText", Place::filling(),
             "Ad closed early: no reward this time");
  notice.gameObject().setActive(false);
  // The counter belongs to the caller's canvas; the other two references point at widgets built
  // here.
  feedback.gainText = &gain;
  feedback.coinCounter = &coinCounter;
  feedback.nothingEarnedNotice = &notice.gameObject();
}

}  // namespace reward_feedback
