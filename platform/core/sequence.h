// Timed sequences: C++20 coroutines owned by a behaviour. A sequence waits with
//   co_await seconds(2);      scaled time, frozen while the time scale is 0
//   co_await realSeconds(2);  real time, runs on whatever the time scale is
//   co_await shownSeconds(2); real time that stands still under a full-screen ad
//   co_await nextFrame();     resumes in the next frame's sequence step
//   co_await endOfFrame();    resumes after this frame's draw
//   co_await other();         runs another sequence to its end
// A sequence is stopped (its frame destroyed) when its behaviour's object is
// deactivated or destroyed; it never resumes afterwards.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace plat {

class Behaviour;

enum class WaitKind { scaledSeconds, realSeconds, shownSeconds, nextFrame, endOfFrame };

// Book-keeping shared by a running sequence, its owner and the runtime's wait list.
struct SequenceState : std::enable_shared_from_this<SequenceState> {
  std::coroutine_handle<> root;
  std::coroutine_handle<> current;  // the innermost frame that is suspended
  Behaviour* owner = nullptr;
  bool running = false;
  bool stopped = false;
  bool done = false;

  SequenceState() = default;
  SequenceState(const SequenceState&) = delete;
  SequenceState& operator=(const SequenceState&) = delete;
  ~SequenceState();
  void destroyFrames();
  // Resumes the innermost suspended frame; frames stopped meanwhile are destroyed after.
  static void resume(const std::shared_ptr<SequenceState>& state);
};

class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    SequenceState* state = nullptr;
    std::coroutine_handle<> continuation;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
          promise_type& p = h.promise();
          if (p.continuation) {
            p.state->current = p.continuation;
            return p.continuation;
          }
          p.state->done = true;
          return std::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return FinalAwaiter{};
    }
    void return_void() {}
    void unhandled_exception();
  };

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  std::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }

  // Awaiting a sequence runs it inside the caller and continues after its end.
  bool await_ready() const noexcept { return !handle_; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> caller) noexcept {
    promise_type& p = handle_.promise();
    p.state = caller.promise().state;
    p.continuation = caller;
    p.state->current = handle_;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

// Awaitable wait; registers the sequence with the runtime's wait list.
struct Wait {
  WaitKind kind;
  double seconds = 0.0;

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
  void await_resume() const noexcept {}
};

inline Wait seconds(double s) {
  return {WaitKind::scaledSeconds, s};
}
inline Wait realSeconds(double s) {
  return {WaitKind::realSeconds, s};
}
// Real seconds that pass only while nothing holds the game (a full-screen ad,
// the window in the background), so what they pace is seen, whatever the time scale.
inline Wait shownSeconds(double s) {
  return {WaitKind::shownSeconds, s};
}
inline Wait nextFrame() {
  return {WaitKind::nextFrame, 0.0};
}
inline Wait endOfFrame() {
  return {WaitKind::endOfFrame, 0.0};
}

}  // namespace plat
