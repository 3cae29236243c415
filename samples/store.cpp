// Shows the progress store, as game code reaches it through Prefs: an absent
// key reads as 0 or "", a run counter is read, raised and written, a text is
// written beside it in one action (one commit), and both are read back after
// the save. With --data-dir the counter grows from run to run; without it a
// sample gets a fresh folder, so it starts at 1.
// Look at the values on the board and on the label.
#include "platform/store/prefs.h"
#include "samples/samples.h"
#include "samples/stage.h"

namespace samples {

namespace {

constexpr std::string_view kName = "store";
constexpr const char* kRunsKey = "sample.store.runs";
constexpr const char* kGreetingKey = "sample.store.greeting";

class StoreUser : public plat::Behaviour {
 public:
  plat::Ref<plat::Text> label;

 protected:
  void start() override {
    using plat::Prefs;
    if (!Prefs::inUse()) {
      note(kName, "no progress store is in use");
      return;
    }
    note(kName,
         std::string("before: ") +
             (Prefs::hasKey(kRunsKey) ? "a count is stored" : "no count yet, it reads as 0"));
    const int runs = Prefs::getInt(kRunsKey) + 1;
    {
      const plat::PrefsAction oneCommit;
      Prefs::setInt(kRunsKey, runs);
      Prefs::setString(kGreetingKey, "hello from run " + std::to_string(runs));
    }
    Prefs::save();
    const std::string readBack = "read back: runs " + std::to_string(Prefs::getInt(kRunsKey)) +
                                 ", greeting \"" + Prefs::getString(kGreetingKey) + "\"";
    note(kName, readBack);
    if (label) label->text = readBack;
  }
};

}  // namespace

void buildStore(plat::Runtime& runtime) {
  plat::GameObject& canvas = addStage(
      runtime, {.sample = kName,
                .title = "The progress store",
                .lookAt = "the count read, raised, saved and read back; --data-dir keeps it"});
  auto& user = runtime.createObject("StoreUser")->addBehaviour<StoreUser>();
  user.label = &addLabel(canvas, "Value", {840.0f, 360.0f}, {760.0f, 60.0f}, 30.0f);
}

}  // namespace samples
