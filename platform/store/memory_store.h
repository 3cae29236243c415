// The progress store without a file: same semantics, nothing outlives the object.
// Used by tests and as the fallback when no file can be written.
#pragma once

#include "platform/store/progress_store.h"

namespace plat {

class MemoryStore final : public ProgressStore {
 public:
  explicit MemoryStore(StoredValues values = {}) { loadValues(std::move(values)); }

 protected:
  bool persist(const StoreChanges&) override { return true; }
};

}  // namespace plat
