/*
 * Shows the countdown words in a sequence started at each enable.
 */
#include "race/CountDownWords.h"

#include "race/racinggamemanager.h"

void CountDownWords::onEnable() {
  startSequence(words());
}

plat::Sequence CountDownWords::words() {
  if (!label) co_return;
  label->text = "Get ready!";
  const char* const said[] = {"3", "2", "1", "GO!"};
  // Wait i comes before word i, so kCountDownSeconds may have at most four entries.
  for (std::size_t i = 0; i < racinggamemanager::kCountDownSeconds.size(); ++i) {
    co_await plat::seconds(racinggamemanager::kCountDownSeconds[i]);
    label->text = said[i];
  }
}
