/*
 * Drives the game frame by frame and owns the stack of scenes. One step moves the services on,
 * lays out marked nodes, delivers queued touches, updates actions and the scheduler, then advances
 * a running fade, applies a scene request, draws and drains the release pool. Scene requests are
 * only noted by request() and take effect near the step's end, so the handlers of that step still
 * run against the old scene. Each scene on the stack, noted request and marked node holds a
 * reference, which is passed on or released when the entry goes.
 */
#include "app/Stage.h"

#include <algorithm>

#include "actions/ActionManager.h"
#include "app/View.h"
#include "base/RefCounted.h"
#include "base/Trace.h"
#include "events/Events.h"
#include "renderer/Renderer.h"
#include "scene/FadeTransition.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "sched/MainThread.h"
#include "sched/Scheduler.h"
#include "sched/ServiceStep.h"
#include "store/KeyValueStore.h"
#include "time/Clock.h"

namespace pf {

namespace {
// The index is the numeric value of a ChangeKind, so the table must keep the enum's order: Pop is
// 4 and PopWith 5, and both read "pop" in the trace.
const char* kindName(int kind) {
    static const char* names[] = {"none", "run", "replace", "push", "pop", "pop", "replace_all"};
    return names[kind];
}

int depthOf(const Node* n) {
    int d = 0;
    for (const Node* p = n->parent(); p; p = p->parent()) ++d;
    return d;
}

// How a scene reads in the trace: its class, then what it shows — the screen root when it
// holds just one, or a fade's incoming scene.
std::string sceneLabel(const Scene* s) {
    // A pop carries no scene and gets an empty label. A fade F onto scene S whose single child is
    // R reads "F S R"; with two children or none it is just "F S".
    if (!s) return std::string();
    std::string label = s->className();
    if (const auto* fade = dynamic_cast<const FadeTransition*>(s)) return label + " " + sceneLabel(fade->incoming());
    if (s->childCount() == 1) label += " " + s->children().front()->className();
    return label;
}

// Layout may mark further nodes; a runaway cycle stops after this many rounds.
constexpr int kMaxLayoutRounds = 8;
}  // namespace

Stage& Stage::instance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Stage* stage = new Stage();
    return *stage;
}

Stage::Stage()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      events_(std::make_unique<Events>()),
      renderer_(std::make_unique<Renderer>()) {}

Stage::~Stage() = default;

Scheduler& Stage::scheduler() {
    return *scheduler_;
}
ActionManager& Stage::actions() {
    return *actions_;
}
Events& Stage::events() {
    return *events_;
}
Renderer& Stage::renderer() {
    return *renderer_;
}

Size Stage::visibleSize() const {
    return view_ ? view_->visibleSize() : Size(640, 1136);
}

Point Stage::visibleOrigin() const {
    return view_ ? view_->visibleOrigin() : Point();
}

void Stage::setView(View* view) {
    if (view == view_) return;
    if (view) view->retain();
    if (view_) view_->release();
    view_ = view;
}

// ---- The frame step ----

void Stage::step(double dt) {
    MainThread::expectMain("Stage::step");
    if (stepping_) {
        warn("stage_reentrant_step", "a step was requested from inside a step");
        return;
    }
    stepping_ = true;
    // Game code that throws out of a step must not lock every later step out.
    struct Finish {
        bool* flag;
        ~Finish() { *flag = false; }
    } finish{&stepping_};
    ++stepCount_;
    if (!loopRunning_ || ended_) {
        // In the background only time passes.
        Clock::instance().advance(dt);
        return;
    }
    stepServices(dt);
    // Services get the real dt, while actions, the scheduler and fades get the scaled one: 1/60 at
    // a time scale of 0.5 moves them by 1/120.
    float scaled = static_cast<float>(dt * scheduler_->timeScale());
    actions_->beginStep();
    scheduler_->beginStep();

    runLayoutPass();

    std::vector<QueuedTouch> input;
    // Swapping empties the queue first, so a touch queued by a handler waits for the next step and
    // the vector being looped over doesn't change.
    input.swap(input_);
    for (const QueuedTouch& q : input) events_->dispatchTouch(q.phase, q.id, q.location);

    actions_->update(scaled);
    scheduler_->update(scaled);

    // Fade first: when it ends here, isFading() turns false and the oldest waiting request can
    // apply in the same step.
    advanceTransition(scaled);
    applyPendingChange();

    if (drawing_) visitRunning();
    ReleasePool::drain();
    // Everything the step's handlers saved is one transaction: a crash leaves
    // each player action whole or not begun. A failed commit keeps the keys for
    // the next step's.
    KeyValueStore& store = KeyValueStore::instance();
    if (store.hasUnsaved()) store.flush();
    stepping_ = false;
}

void Stage::steps(int n, double dt) {
    for (int i = 0; i < n; ++i) step(dt);
}

void Stage::visitRunning() {
    renderer_->beginFrame();
    if (Scene* scene = runningScene()) scene->visit(*renderer_, Transform(), Node::kTransformDirty);
    renderer_->render();
}

void Stage::queueTouch(TouchPhase phase, int id, const Point& location) {
    input_.push_back({phase, id, location});
}

void Stage::cancelTouches() {
    input_.clear();
    events_->cancelAllTouches();
}

// ---- Layout ----

void Stage::markForLayout(Node* node) {
    if (!node) return;
    // A node is listed once, so it holds a single reference from this list however often it is
    // marked.
    if (std::find(layoutDirty_.begin(), layoutDirty_.end(), node) != layoutDirty_.end()) return;
    node->retain();
    layoutDirty_.push_back(node);
}

void Stage::runLayoutPass() {
    for (int round = 0; round < kMaxLayoutRounds && !layoutDirty_.empty(); ++round) {
        std::vector<Node*> batch;
        // Nodes marked by a doLayout() call land in the emptied list and wait for the next round.
        // The batch keeps its references until every node in it is laid out, so one layout may
        // drop another node of the batch from the tree.
        batch.swap(layoutDirty_);
        std::stable_sort(batch.begin(), batch.end(),
                         [](const Node* a, const Node* b) { return depthOf(a) < depthOf(b); });
        for (Node* n : batch) n->doLayout();
        for (Node* n : batch) n->release();
    }
    if (!layoutDirty_.empty()) warn("layout_loop", std::to_string(layoutDirty_.size()) + " nodes still marked");
}

// ---- Scene requests ----

Scene* Stage::runningScene() const {
    return stack_.empty() ? nullptr : stack_.back();
}

Scene* Stage::inputScene() const {
    Scene* s = runningScene();
    if (auto* fade = dynamic_cast<FadeTransition*>(s)) return fade->incoming();
    return s;
}

bool Stage::isFading() const {
    auto* fade = dynamic_cast<FadeTransition*>(runningScene());
    return fade && !fade->finished();
}

void Stage::run(Scene* scene) {
    request({ChangeKind::Run, scene, {}});
}
void Stage::replaceScene(Scene* scene) {
    request({ChangeKind::Replace, scene, {}});
}
void Stage::pushScene(Scene* scene) {
    request({ChangeKind::Push, scene, {}});
}
void Stage::replaceSceneDroppingBelow(Scene* scene) {
    request({ChangeKind::ReplaceAll, scene, {}});
}
void Stage::popScene() {
    request({ChangeKind::Pop, nullptr, {}});
}
void Stage::popSceneWith(std::function<Scene*(Scene*)> fn) {
    request({ChangeKind::PopWith, nullptr, std::move(fn)});
}

void Stage::request(Change change) {
    MainThread::expectMain("Stage::sceneChange");
    if (ended_) return;
    bool needsScene = change.kind == ChangeKind::Run || change.kind == ChangeKind::Replace ||
                      change.kind == ChangeKind::Push || change.kind == ChangeKind::ReplaceAll;
    if (needsScene && !change.scene) {
        warn("scene_null", std::string(kindName(static_cast<int>(change.kind))) + " without a scene");
        return;
    }
    // The request owns this reference until applyChange() hands it to the stack or drop() gives it
    // back.
    if (change.scene) change.scene->retain();
    // Once something waits, later requests must queue behind it even if the fade has ended, or
    // they would overtake it.
    if (isFading() || !waiting_.empty()) {
        waiting_.push_back(std::move(change));
        return;
    }
    if (pending_.kind != ChangeKind::None) {
        warn("scene_change_twice", std::string(kindName(static_cast<int>(pending_.kind))) + " replaced by " +
                                       kindName(static_cast<int>(change.kind)));
        drop(pending_);
    }
    pending_ = std::move(change);
}

void Stage::drop(Change& change) {
    if (change.scene) change.scene->release();
    change = Change{};
}

void Stage::releaseLater(Scene* scene) {
    // Whatever is still on the call stack may touch it until the step ends.
    scene->autoRelease();
}

void Stage::applyPendingChange() {
    if (isFading()) return;
    // One waiting request moves up per step. If it starts a fade, the rest stay queued until that
    // fade is over.
    if (pending_.kind == ChangeKind::None && !waiting_.empty()) {
        pending_ = std::move(waiting_.front());
        waiting_.erase(waiting_.begin());
    }
    if (pending_.kind == ChangeKind::None) return;
    // The slot is emptied before the change runs, since the scene hooks called from applyChange()
    // may make requests of their own; those are kept for a later step.
    Change c = std::move(pending_);
    pending_ = Change{};
    applyChange(c);
}

void Stage::arrive(Scene* incoming, Scene* outgoing, bool outgoingCleanup) {
    if (auto* fade = dynamic_cast<FadeTransition*>(incoming)) {
        // Fingers already down are cancelled before new touches are blocked, so no touch begun on
        // the old scene carries over into the fade.
        events_->cancelAllTouches();
        if (dropTouchesDuringFade_) events_->setTouchesBlocked(true);
        fade->begin(outgoing, outgoingCleanup);
        return;
    }
    Trace::instance().record("scene.show", sceneLabel(incoming));
    if (outgoing) {
        outgoing->onTransitionOutStart();
        if (outgoing->isRunning()) outgoing->onExit();
        if (outgoingCleanup) outgoing->cleanup();
    }
    if (!incoming->isRunning()) incoming->onEnter();
    incoming->onTransitionInDone();
}

void Stage::applyChange(Change& c) {
    // run() on an occupied stack acts as a replace, and the trace then says "scene.replace".
    if (c.kind == ChangeKind::Run && !stack_.empty()) c.kind = ChangeKind::Replace;
    Trace::instance().record(std::string("scene.") + kindName(static_cast<int>(c.kind)), sceneLabel(c.scene));
    switch (c.kind) {
        case ChangeKind::None:
            return;
        case ChangeKind::Run:
        case ChangeKind::Push: {
            Scene* outgoing = runningScene();
            Scene* incoming = c.scene;
            c.scene = nullptr;  // the stack takes the request's reference
            stack_.push_back(incoming);
            // The outgoing scene stays on the stack beneath with its reference and without
            // cleanup, so a later pop can enter it again.
            arrive(incoming, outgoing, false);
            return;
        }
        case ChangeKind::Replace: {
            Scene* outgoing = runningScene();
            Scene* incoming = c.scene;
            c.scene = nullptr;
            if (stack_.empty()) {
                stack_.push_back(incoming);
            } else {
                stack_.back() = incoming;
            }
            arrive(incoming, outgoing, true);
            if (outgoing) releaseLater(outgoing);
            return;
        }
        case ChangeKind::ReplaceAll: {
            Scene* outgoing = runningScene();
            Scene* incoming = c.scene;
            c.scene = nullptr;
            // The covered scenes left the stage when they were covered; they go for good now.
            std::vector<Scene*> below;
            if (!stack_.empty()) below.assign(stack_.begin(), stack_.end() - 1);
            // With D coming in, [A, B, C] becomes [D] before any cleanup runs, so hooks that ask
            // for the running scene already see D. C is kept out of the below list because
            // arrive() still has to take it off stage.
            stack_.assign(1, incoming);
            for (Scene* s : below) {
                if (auto* fade = dynamic_cast<FadeTransition*>(s)) {
                    if (!fade->finished()) fade->finish();
                    fade->incoming()->cleanup();
                }
                s->cleanup();
                releaseLater(s);
            }
            arrive(incoming, outgoing, true);
            if (outgoing) releaseLater(outgoing);
            return;
        }
        case ChangeKind::Pop:
        case ChangeKind::PopWith: {
            if (stack_.empty()) {
                warn("scene_pop_empty", "a pop with no scene running");
                return;
            }
            if (stack_.size() <= 1) {
                end();
                return;
            }
            Scene* outgoing = stack_.back();
            stack_.pop_back();
            Scene* below = stack_.back();
            Scene* incoming = below;
            if (c.kind == ChangeKind::PopWith && c.popFn) {
                Scene* made = c.popFn(below);
                // Null or the same scene means no wrapping, and the scene below keeps its slot and
                // reference. Otherwise the new one gets a reference of its own for the slot.
                if (made && made != below) {
                    made->retain();
                    stack_.back() = made;
                    incoming = made;
                    releaseLater(below);  // the transition holds it now
                }
            }
            arrive(incoming, outgoing, true);
            releaseLater(outgoing);
            return;
        }
    }
}

void Stage::advanceTransition(double scaledDt) {
    auto* fade = dynamic_cast<FadeTransition*>(runningScene());
    if (!fade || fade->finished()) return;
    if (!fade->advance(scaledDt)) return;
    fade->finish();
    Scene* incoming = fade->incoming();
    // The slot so far held the fade's reference. The incoming scene needs one for the stack before
    // the fade is let go.
    incoming->retain();
    stack_.back() = incoming;
    fade->cleanup();
    releaseLater(fade);
    events_->setTouchesBlocked(false);
    Trace::instance().record("scene.show", sceneLabel(incoming));
}

// ---- End and reset ----

void Stage::exitAll() {
    // Top first: the running scene leaves, the covered ones are already out.
    while (!stack_.empty()) {
        Scene* s = stack_.back();
        stack_.pop_back();
        if (auto* fade = dynamic_cast<FadeTransition*>(s)) {
            if (!fade->finished()) fade->finish();
            // The incoming scene has no stack slot of its own, so it is exited and cleaned up
            // through the fade that shows it.
            Scene* in = fade->incoming();
            if (in->isRunning()) {
                in->onTransitionOutStart();
                in->onExit();
            }
            in->cleanup();
        }
        if (s->isRunning()) {
            s->onTransitionOutStart();
            s->onExit();
        }
        s->cleanup();
        releaseLater(s);
    }
    // Dropped after the scenes have left, so requests made by their exit hooks are thrown away
    // too.
    drop(pending_);
    for (Change& c : waiting_) drop(c);
    waiting_.clear();
}

void Stage::end() {
    if (ended_) return;
    Trace::instance().record("stage.end", "");
    exitAll();
    ended_ = true;
    loopRunning_ = false;
}

void Stage::reset() {
    // Scenes go first, because their exit hooks may still queue touches, mark nodes or start
    // actions, which the calls after this one clear.
    exitAll();
    input_.clear();
    for (Node* n : layoutDirty_) n->release();
    layoutDirty_.clear();
    events_->cancelAllTouches();
    events_->removeAllTouchListeners();
    events_->setTouchesBlocked(false);
    actions_->clear();
    scheduler_->clear();
    scheduler_->setTimeScale(1.f);
    renderer_->beginFrame();
    ended_ = false;
    loopRunning_ = true;
    drawing_ = true;
    dropTouchesDuringFade_ = true;
    // Inside a step the pool is left for that step's own drain, since callers still running may
    // use the released scenes.
    if (!stepping_) ReleasePool::drain();
}

}  // namespace pf
