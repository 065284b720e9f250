#pragma once
// Work posted from any thread runs on the main thread, in posting order,
// during the next frame step (never inside post).
#include <functional>

namespace pf {

namespace testing {
struct Hooks;
}

class MainThread {
public:
    static void post(std::function<void()> fn);  // thread-safe
    // Runs what was queued before the call; work posted meanwhile waits a step.
    static void runPending();
    static size_t pendingCount();
    // The thread that steps is the main thread: by default the one that
    // started the process; a test or runner may adopt another.
    static bool isMainThread();
    static void adoptCurrentThread();
    // Records "thread.violation <api>" and returns false when called off the
    // main thread: for the calls that only the main thread may make (writes,
    // dispatches, node and scheduler calls). The call still goes ahead, as it
    // would on the device.
    static bool expectMain(const char* api);

private:
    friend struct testing::Hooks;  // the test library (testing/Hooks.h)
    static void clear();           // drops queued work
};

}  // namespace pf
