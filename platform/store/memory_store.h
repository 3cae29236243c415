// The progress store without a file: same semantics, nothing outlives the object.
// Used by tests and as the fallback when no file can be opened.
#pragma once

#include "platform/store/progress_store.h"

namespace plat {

class MemoryStore final : public ProgressStore {
 protected:
  bool persist(const StoreChanges&) override { return true; }
};

}  // namespace plat
