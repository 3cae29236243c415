// Hooks a progress store into the frame so that each frame's writes reach the
// backend at its end, in one commit.
#pragma once

#include "platform/core/runtime.h"
#include "platform/store/progress_store.h"

namespace plat {

class StoreFrameCommit final : public FrameSystem {
 public:
  explicit StoreFrameCommit(ProgressStore& store) : store_(store) {}
  void endFrame() override { store_.commitFrame(); }

 private:
  ProgressStore& store_;
};

}  // namespace plat
