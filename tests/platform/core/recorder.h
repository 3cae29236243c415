// A behaviour that writes every life-cycle notice into a shared list, so a
// test can compare what happened with the contract in behaviour.h.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"

namespace test {

using Journal = std::vector<std::string>;

class Recorder : public plat::Behaviour {
 public:
  Journal* journal = nullptr;
  std::string label;
  // Called after the notice is written, so whatever it causes appears later in the journal.
  std::function<void(Recorder&)> onStartDo;
  std::function<void(Recorder&)> onAwakeDo;
  int updates = 0;

 protected:
  void awake() override {
    note("awake");
    if (onAwakeDo) onAwakeDo(*this);
  }
  void onEnable() override { note("enable"); }
  void start() override {
    note("start");
    if (onStartDo) onStartDo(*this);
  }
  void update() override {
    // Notes the first update alone, so the journal does not grow with the number of frames;
    // updates still counts them all.
    if (updates++ == 0) note("update");
  }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void onApplicationQuit() override { note("quit"); }

 private:
  void note(const std::string& what) {
    // Without a journal the notice is dropped, as for one sent before addRecorder has set the
    // field.
    if (journal) journal->push_back(label + ":" + what);
  }
};

// The journal is kept by address, so it has to outlive the runtime, which still sends notices
// while shutting down.
inline Recorder& addRecorder(plat::Runtime& rt, Journal& journal, const std::string& label,
                             plat::GameObject* parent = nullptr) {
  auto object = rt.createObject(label, parent);
  auto& r = object->addBehaviour<Recorder>();
  r.journal = &journal;
  r.label = label;
  return r;
}

}  // namespace test
