// Stage: the frame loop, the scene stack and the services of a frame step.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/Geometry.h"
#include "events/Touch.h"

namespace pf {

class ActionManager;
class Events;
class Node;
class Renderer;
class Scene;
class Scheduler;
class View;
namespace testing {
struct Hooks;
}

class Stage final {
public:
    static constexpr double kFrameDt = 1.0 / 60.0;
    static Stage& instance();

    // One frame: services (clock, main-thread queue, deliveries), layout, input, actions,
    // scheduler, the pending scene change, the visit (when drawing is on), the pool drain.
    // A step requested from inside a step is refused with a warning.
    void step(double dt = kFrameDt);
    // Steps n frames.
    void steps(int n, double dt = kFrameDt);
    uint64_t stepCount() const { return stepCount_; }
    bool isStepping() const { return stepping_; }

    // ---- Frame ----
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    double frameInterval() const { return frameInterval_; }
    void set2D() { projection2D_ = true; }
    bool is2D() const { return projection2D_; }
    void setDepthTest(bool on) { depthTest_ = on; }
    bool depthTest() const { return depthTest_; }
    void setDrawingEnabled(bool on) { drawing_ = on; }
    bool isDrawingEnabled() const { return drawing_; }
    Size visibleSize() const;
    Point visibleOrigin() const;

    // ---- Loop ----
    // Ends the game: the scenes are exited and cleaned up, the loop stops for good.
    void end();
    bool hasEnded() const { return ended_; }
    // Background: while the loop is stopped a step only moves the clocks and services.
    void stopLoop() { loopRunning_ = false; }
    void startLoop() { loopRunning_ = true; }
    bool isLoopRunning() const { return loopRunning_; }

    // ---- Services ----
    Scheduler& scheduler();
    ActionManager& actions();
    Events& events();
    Renderer& renderer();

    // ---- View ----
    View* view() const { return view_; }
    void setView(View* view);  // retained

    // ---- Scenes ----
    // Requests apply at the scene-change point of the next step (the later of two in one
    // step wins, with a warning); a request made while a fade runs waits for its end.
    void run(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    // Replaces the running scene like replaceScene and drops every scene below it (each
    // cleaned up and released), so the new scene is the only one on the stack.
    void replaceSceneDroppingBelow(Scene* scene);
    // Pops the top scene; the one below is handed to fn, whose result (a transition
    // wrapping it, say) takes its place. Popping the last scene ends the game.
    void popSceneWith(std::function<Scene*(Scene* below)> fn);
    Scene* runningScene() const;
    // The scene that takes input: the running one, or during a fade the incoming one.
    Scene* inputScene() const;
    const std::vector<Scene*>& sceneStack() const { return stack_; }
    bool hasPendingSceneChange() const { return pending_.kind != ChangeKind::None || !waiting_.empty(); }
    bool isFading() const;
    // Tests may let touches through during a fade (to reach double-tap faults).
    void setDropTouchesDuringFade(bool drop) { dropTouchesDuringFade_ = drop; }

    // ---- Input (applied in the input phase of the next step) ----
    void queueTouch(TouchPhase phase, int id, const Point& location);
    // What a device does to the touches of an app leaving the foreground: those not yet
    // delivered are dropped, and every finger down gets the cancelled phase.
    void cancelTouches();

    // ---- Layout ----
    // Marks a node whose layout must be redone before the next input (retained until then).
    void markForLayout(Node* node);
    // Runs the layout pass now (parents first).
    void runLayoutPass();

private:
    // Reached through the test library (testing/Hooks.h).
    friend struct testing::Hooks;
    // Exits and releases every scene, drops pending work and services' entries, and starts
    // over with a fresh loop.
    void reset();

    Stage();
    ~Stage();

    enum class ChangeKind { None, Run, Replace, Push, Pop, PopWith, ReplaceAll };
    struct Change {
        ChangeKind kind = ChangeKind::None;
        Scene* scene = nullptr;  // retained
        std::function<Scene*(Scene*)> popFn;
    };
    struct QueuedTouch {
        TouchPhase phase;
        int id;
        Point location;
    };

    void request(Change change);
    void applyPendingChange();
    void applyChange(Change& change);
    // Makes `incoming` the top (already placed on the stack) and runs the hooks on both.
    void arrive(Scene* incoming, Scene* outgoing, bool outgoingCleanup);
    void advanceTransition(double scaledDt);
    void releaseLater(Scene* scene);
    void drop(Change& change);
    void visitRunning();
    void exitAll();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<Events> events_;
    std::unique_ptr<Renderer> renderer_;
    View* view_ = nullptr;

    std::vector<Scene*> stack_;  // retained
    Change pending_;
    std::vector<Change> waiting_;  // requested during a fade
    std::vector<QueuedTouch> input_;
    std::vector<Node*> layoutDirty_;  // retained

    uint64_t stepCount_ = 0;
    double frameInterval_ = kFrameDt;
    bool projection2D_ = false;
    bool depthTest_ = false;
    bool drawing_ = true;
    bool ended_ = false;
    bool loopRunning_ = true;
    bool stepping_ = false;
    bool dropTouchesDuringFade_ = true;
};

}  // namespace pf
