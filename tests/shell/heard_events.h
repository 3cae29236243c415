// Records, in order, which of the event lists it was wired to were invoked.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/event.h"

struct HeardEvents {
  std::vector<std::string> words;

  void wire(plat::EventList& list, std::string word) {
    list.add([this, word = std::move(word)] { words.push_back(word); });
  }
};
