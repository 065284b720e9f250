// Driver: plays the device around an application — the launch as the device does it, frame
// steps of 1/60 s on the virtual clock, touches, the background, and the scenario commands —
// for the runner and for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/Geometry.h"
#include "testing/Scenario.h"

namespace pf {
class Application;
class Node;
}  // namespace pf

namespace pf::testing {

class Driver final {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    // Handles "net …" commands (the runner's server); false with an error when it cannot.
    using NetHandler = std::function<bool(const ScenarioStep& step, std::string& error)>;
    // Puts the dialogs open on a screen into out (the game knows what a dialog is; the
    // driver only traces each one once, when it appears).
    using DialogFinder = std::function<void(Node* screenRoot, std::vector<Node*>& out)>;

    // What the player reads on a screen, as {channel, text} pairs (the game knows where its
    // guide, story and counters are); a channel is traced each time its text changes.
    using ReadingFinder = std::function<void(Node* screenRoot, std::vector<std::pair<std::string, std::string>>& out)>;

    Driver() = default;

    // Context attributes, a view with a 640 × 1136 frame (unless one is installed already, as
    // on the device), then launch. False when launch reports failure.
    bool launch(Application& app, std::string& error);

    // Steps frames; in real time each step waits for its 1/60 s.
    void step(int frames = 1);
    void stepSeconds(double seconds);
    void setRealTime(bool on) { realTime_ = on; }
    // Runs after every step (the runner keeps its server's clock with the game's).
    void setFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }
    void setNetHandler(NetHandler handler) { net_ = std::move(handler); }
    // Without one no dialog is traced, and a path cannot start at a dialog.
    void setDialogFinder(DialogFinder finder) { findDialogs_ = std::move(finder); }
    void setReadingFinder(ReadingFinder finder) { findReading_ = std::move(finder); }
    // Where "dump tree" and "expect" report (default: stdout).
    void setOutput(std::function<void(const std::string&)> out) { out_ = std::move(out); }

    bool run(const ScenarioStep& step, std::string& error);
    // Whether a step failed because the device refuses what it asks (a clock beyond the
    // range it holds), which the runner reports as bad usage rather than a failed check.
    bool refused() const { return refused_; }
    bool runAll(const std::vector<ScenarioStep>& steps, std::string& error);
    // Notes every trace question of the steps (expect trace, repeat until trace) with the
    // trace, so that they are answered also when the trace keeps no records. Before launch,
    // so that the records of the launch count.
    static void watchTrace(const std::vector<ScenarioStep>& steps);

    // The running scene's only child (the screen's root node), or null.
    Node* screenRoot() const;
    // The screen root's class name, else the running scene's, else "".
    std::string screenName() const;
    // "a/b/c" from the screen root, each part a child's name or else its class; the first
    // part may also be the class of a dialog open anywhere on the screen. "@name": the
    // topmost node so named that is shown and takes touches (else the topmost shown, else
    // any), anywhere in the running scene.
    Node* find(const std::string& target) const;
    // The node "tap @name" taps: one so named that is shown, inside the screen, not clipped
    // away and takes touches (it or a node it lies in has a touch listener); of those, one in
    // the dialog opened last, else the first in the tree. Null with the candidates and why
    // each was passed over.
    Node* tappable(const std::string& name, std::string& error) const;

    bool tap(Node* node, std::string& error);
    void tapAt(const Point& pt);
    void drag(const Point& from, const Point& to, double seconds);
    // Two fingers (touch ids 0 and 1) side by side about a centre, their distance going
    // from `from` to `to` in even steps, then lifted together.
    void pinch(const Point& centre, float from, float to, double seconds);
    // Moves the device clock (either way) while the game runs. Only the device's clock moves:
    // servers keep the true time, which is the wall clock less deviceClockOffset().
    void moveClock(double seconds);
    double deviceClockOffset() const { return clockOffset_; }
    void background(double seconds);

private:
    void watchDialogs();
    void watchReading();
    // Where a node is: its path of names (or classes) from the screen root.
    std::string pathOf(const Node* node) const;
    // A repeat block's condition, trace records read from `traceFrom` on (which moves on).
    bool holds(const ScenarioStep& block, size_t& traceFrom) const;
    bool repeat(const ScenarioStep& block, std::string& error);
    static std::string failure(const ScenarioStep& step, const std::string& why);
    void emit(const std::string& text);

    Application* app_ = nullptr;
    bool realTime_ = false;
    double clockOffset_ = 0;
    bool refused_ = false;
    std::function<void()> frameHook_;
    NetHandler net_;
    DialogFinder findDialogs_;
    ReadingFinder findReading_;
    std::map<std::string, std::string> read_;  // the text each reading channel showed last
    std::function<void(const std::string&)> out_;
    std::map<const Node*, std::string> dialogs_;  // the dialogs open, with their class
    std::string screen_;
};

}  // namespace pf::testing
