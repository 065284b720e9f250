/*
 * Runs the application frame by frame the way a device and its user would. A gesture queues
 * touches on the Stage and then calls step(), which advances one frame, lets the Android side
 * catch up and compares the screen with the frame before, writing changes to the trace. Scenario
 * steps enter through runAll(), which hands each to run(); run() finds nodes, makes gestures,
 * scripts outside services or checks an expectation. The first step that fails ends the run, and
 * its message gets its line number once, on the way out. Nothing reaches the game until a frame is
 * stepped, so queueing alone has no effect.
 */
#include "testing/Driver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "app/Application.h"
#include "app/Stage.h"
#include "app/View.h"
#include "base/Trace.h"
#include "billing/Store.h"
#include "events/Events.h"
#include "renderer/Renderer.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "testing/AndroidApp.h"
#include "testing/Keyboard.h"
#include "testing/StoreScript.h"
#include "testing/TreeDump.h"
#include "time/Clock.h"
#include "time/Random.h"
#include "ui/EditBox.h"

namespace pf::testing {

namespace {

// The finger of every single-touch gesture; pinch() uses the next number for its second finger.
constexpr int kTouchId = 0;

// Children in drawing order (the live list is left unsorted).
std::vector<Node*> drawnChildren(const Node* node) {
    // Sorts a copy by localZ and then by arrival: children with z 0, 1, 0 that arrived in that
    // order come out as first, third, second.
    std::vector<Node*> kids(node->children().begin(), node->children().end());
    std::stable_sort(kids.begin(), kids.end(), [](const Node* a, const Node* b) {
        return a->localZ() != b->localZ() ? a->localZ() < b->localZ() : a->arrival() < b->arrival();
    });
    return kids;
}

// The nodes of that name in drawing order: the last is drawn on top.
void collectNamed(Node* node, const std::string& name, std::vector<Node*>& out) {
    // Accepts null, so callers can pass the running scene without checking that there is one.
    if (!node) return;
    if (node->name() == name) out.push_back(node);
    for (Node* child : drawnChildren(node)) collectNamed(child, name, out);
}

// Whether a touch that reaches the node can be claimed there: by a listener of its own or
// of a node it lies in (a field whose layer takes the touches and finds the part hit).
bool takesTouches(const Node* node) {
    for (const Node* n = node; n; n = n->parent())
        if (Stage::instance().events().takesTouches(n)) return true;
    return false;
}

// Whether the last frame drew the node or a node inside it (a button is drawn by its picture).
bool drawnInLastFrame(const Node* node) {
    // Climbs from each drawn node towards the top, so a container counts as drawn when something
    // inside it was. False also means that the node draws nothing at all, and for that reason
    // callers ask seenAt() only after this has said yes.
    for (const DrawCommand& c : Stage::instance().renderer().commands())
        for (const Node* n = c.node; n; n = n->parent())
            if (n == node) return true;
    return false;
}

// Whether what the last frame drew of the node shows at the point, through every clip.
bool seenAt(const Node* node, const Point& pt) {
    if (visibleAt(node, pt)) return true;
    for (const Node* child : node->children())
        if (seenAt(child, pt)) return true;
    return false;
}

// The topmost child of that class.
Node* childOfClass(const Node* node, const std::string& className) {
    // Looks at direct children only, from the last drawn to the first.
    std::vector<Node*> kids = drawnChildren(node);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if ((*it)->className() == className) return *it;
    return nullptr;
}

// The texts a subtree shows, from the dump's text="…" fields.
std::string shownTexts(const Node* node) {
    std::string dump = dumpTree(node);
    std::string out, last;
    // The leading blank keeps a field whose name merely ends in "text" from matching.
    const std::string key = " text=\"";
    for (size_t at = dump.find(key); at != std::string::npos; at = dump.find(key, at)) {
        at += key.size();
        // Looks for a quote at the end of a line first, so that a quote inside the text does not
        // cut it short; a plain quote is taken only when no such end follows.
        size_t end = dump.find("\"\n", at);
        if (end == std::string::npos) end = dump.find('"', at);
        if (end == std::string::npos) break;
        std::string text = dump.substr(at, end - at);
        // A text widget and the label it holds both show the same text: once is enough.
        if (text != last) {
            if (!out.empty()) out += " | ";
            out += text;
            last = text;
        }
        at = end;
    }
    return out;
}

}  // namespace

// Keeps a pointer to app, which must therefore outlive its use here. The view is in place before
// onLaunch() runs, and a view that the stage already has is kept.
bool Driver::launch(Application& app, std::string& error) {
    app_ = &app;
    app.contextAttributes();
    Stage& stage = Stage::instance();
    if (!stage.view()) {
        View* view = View::create("device");
        // The same 640 by 1136 area is what tappable() takes as the screen.
        view->setFrameSize(Size(640, 1136));
        stage.setView(view);
    }
    if (!app.onLaunch()) {
        error = "launch reported failure";
        return false;
    }
    return true;
}

// The text goes out as it is; no line end is added.
void Driver::emit(const std::string& text) {
    if (out_)
        out_(text);
    else
        std::fputs(text.c_str(), stdout);
}

// The order within a frame matters: the stage moves first, pump() then delivers video and
// notification events, the watchers look at the result, and the hook runs last, when the frame's
// trace records are complete. Zero or fewer frames do nothing.
void Driver::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        auto started = std::chrono::steady_clock::now();
        Stage::instance().step(kFrame);
        AndroidApp::instance().pump();
        watchDialogs();
        watchReading();
        if (frameHook_) frameHook_();
        // Each frame is timed from its own start, so a slow frame is not made up for by shortening
        // the next ones.
        if (realTime_) std::this_thread::sleep_until(started + std::chrono::microseconds(16667));
    }
}

void Driver::stepSeconds(double seconds) {
    // Rounds to whole frames: with frames of 1/60 s, 0.5 s is 30 frames and 0.005 s is none.
    step(static_cast<int>(std::llround(seconds / kFrame)));
}

// The screen is the scene's first child in the live list, whatever its z; null without a scene or
// without children.
Node* Driver::screenRoot() const {
    Scene* scene = Stage::instance().runningScene();
    if (!scene || scene->childCount() == 0) return nullptr;
    return scene->children().front();
}

// Falls back to the scene's own class when it has no children, and to an empty string without a
// scene, which the error messages turn into words.
std::string Driver::screenName() const {
    if (Node* root = screenRoot()) return root->className();
    Scene* scene = Stage::instance().runningScene();
    return scene ? scene->className() : "";
}

// Takes two forms. "@name" searches the whole running scene; anything else is a path below the
// screen root, such as "Panel/ok", where each part is a child's name or, failing that, the class
// of the topmost child that fits. Returns null when nothing matches.
Node* Driver::find(const std::string& target) const {
    if (target.empty()) return nullptr;
    if (target[0] == '@') {
        std::vector<Node*> named;
        collectNamed(Stage::instance().runningScene(), target.substr(1), named);
        Node* shown = nullptr;
        // Goes from the node drawn last to the first: a shown node that takes touches wins at
        // once, otherwise the topmost shown one is kept.
        for (auto it = named.rbegin(); it != named.rend(); ++it) {
            if (!(*it)->isRunning() || !(*it)->isVisibleInTree()) continue;
            if (takesTouches(*it)) return *it;
            if (!shown) shown = *it;
        }
        // A hidden match is still returned when none is shown, which lets ExpectVisible say "is
        // hidden" instead of "no node".
        return shown ? shown : named.empty() ? nullptr : named.front();
    }
    Node* root = screenRoot();
    Node* node = root;
    size_t from = 0;
    bool first = true;
    while (node && from <= target.size()) {
        size_t slash = target.find('/', from);
        std::string part = target.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        Node* next = node->childByName(part);
        if (!next) next = childOfClass(node, part);
        if (!next && first && findDialogs_) {
            // Dialogs have no names: the first part may name one open anywhere by its class.
            std::vector<Node*> open;
            findDialogs_(root, open);
            for (auto it = open.rbegin(); it != open.rend() && !next; ++it)
                if ((*it)->className() == part) next = *it;
        }
        node = next;
        first = false;
        // The last part has been resolved. A part that is not found makes node null, which ends
        // the loop as well.
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return node;
}

// Picks the node that a tap on "@name" should hit and, unlike find(), explains a refusal: error
// lists each candidate with the reason it was passed over. Error is set only when null is
// returned.
Node* Driver::tappable(const std::string& name, std::string& error) const {
    std::vector<Node*> named;
    collectNamed(Stage::instance().runningScene(), name, named);
    const std::string screen = screenName().empty() ? "the screen" : screenName();
    if (named.empty()) {
        error = "no node @" + name + " on " + screen;
        return nullptr;
    }
    // A dialog lies over what was there before it: a node in the dialog opened last wins;
    // among equals (the rows of one list) the first in the tree.
    std::vector<Node*> open;
    if (findDialogs_ && screenRoot()) findDialogs_(screenRoot(), open);
    // Index of the last dialog in open that contains the node, or -1 outside all of them. With two
    // dialogs open, a node in the second gives 1; for nested dialogs the higher index overwrites
    // the lower.
    auto layer = [&](const Node* n) {
        int at = -1;
        for (int i = 0; i < static_cast<int>(open.size()); ++i)
            for (const Node* p = n; p; p = p->parent())
                if (p == open[static_cast<size_t>(i)]) at = i;
        return at;
    };
    Node* best = nullptr;
    // One below the lowest layer, so that a node outside every dialog (-1) can still be chosen.
    int bestLayer = -2;
    std::string passed;
    for (Node* n : named) {
        const Point centre = n->worldBox().center();
        // The first reason that applies is the one reported. A node that drew nothing skips the
        // clipping test, so a touch area without a picture can still be tapped.
        const char* why = !n->isRunning() || !n->isVisibleInTree()    ? "hidden"
                          : !Rect(0, 0, 640, 1136).contains(centre)   ? "outside the screen"
                          : drawnInLastFrame(n) && !seenAt(n, centre) ? "scrolled or clipped out of view"
                          : !takesTouches(n)                          ? "takes no touches"
                                                                      : nullptr;
        if (why) {
            passed += (passed.empty() ? "" : ", ") + pathOf(n) + " (" + why + ")";
            continue;
        }
        const int l = layer(n);
        // Strictly greater, so the first of several nodes on the same layer stays chosen.
        if (l > bestLayer) {
            best = n;
            bestLayer = l;
        }
    }
    if (!best)
        error = "no node @" + name + " that is shown and takes touches on " + screen + "; passed over: " + passed;
    return best;
}

// Joins names from below the screen root down to the node, using the class where a name is empty:
// a node "ok" inside an unnamed Panel gives "Panel/ok". The root itself gives its class name. The
// node must not be null.
std::string Driver::pathOf(const Node* node) const {
    const Node* root = screenRoot();
    std::string path;
    for (const Node* n = node; n && n != root; n = n->parent()) {
        const std::string part = n->name().empty() ? n->className() : n->name();
        path = path.empty() ? part : part + "/" + path;
    }
    return path.empty() ? node->className() : path;
}

// Refuses before any touch is queued, so a failed tap takes no frame. A node that drew nothing is
// not held to the visibility test. The node must not be null.
bool Driver::tap(Node* node, std::string& error) {
    if (!node->isRunning() || !node->isVisibleInTree()) {
        error = "the node is not on screen";
        return false;
    }
    // A tap there would reach whatever is drawn at that point, or nothing, and say nothing.
    const Point centre = node->worldBox().center();
    if (drawnInLastFrame(node) && !seenAt(node, centre)) {
        error = "nothing of the node shows at its centre (scrolled or clipped out of view)";
        return false;
    }
    tapAt(centre);
    return true;
}

// Takes two frames, one for each phase. The check for a claimed touch has to come between them,
// while the finger is still down.
void Driver::tapAt(const Point& pt) {
    Stage::instance().queueTouch(TouchPhase::Began, kTouchId, pt);
    step();
    // Nothing claimed the touch: on a device the tap would have done nothing, silently.
    if (!Stage::instance().events().isTouchDown(kTouchId)) {
        char at[64];
        std::snprintf(at, sizeof at, "%g,%g", pt.x, pt.y);
        Trace::instance().record("touch.miss", at);
    }
    // Sent even after a miss, so that the finger is lifted before the next gesture uses the same
    // id.
    Stage::instance().queueTouch(TouchPhase::Ended, kTouchId, pt);
    step();
}

void Driver::drag(const Point& from, const Point& to, double seconds) {
    // At least one move, so a drag of zero seconds still goes to its end point and the division
    // below is by one or more. The first and last phases add two frames: with frames of 1/60 s,
    // 0.5 s is 30 moves and 32 frames.
    int moves = std::max(1, static_cast<int>(std::llround(seconds / kFrame)));
    Stage::instance().queueTouch(TouchPhase::Began, kTouchId, from);
    step();
    for (int i = 1; i <= moves; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(moves);
        Stage::instance().queueTouch(TouchPhase::Moved, kTouchId, from + (to - from) * t);
        step();
    }
    Stage::instance().queueTouch(TouchPhase::Ended, kTouchId, to);
    step();
}

void Driver::pinch(const Point& centre, float from, float to, double seconds) {
    int moves = std::max(1, static_cast<int>(std::llround(seconds / kFrame)));
    // Queues both fingers before the single step, so they change in the same frame. They lie level
    // with the centre, half the distance to each side: around x = 320 a distance of 100 puts them
    // at 270 and 370.
    auto place = [&](TouchPhase phase, float distance) {
        Stage::instance().queueTouch(phase, kTouchId, centre + Point(-distance / 2, 0));
        Stage::instance().queueTouch(phase, kTouchId + 1, centre + Point(distance / 2, 0));
        step();
    };
    place(TouchPhase::Began, from);
    for (int i = 1; i <= moves; ++i)
        place(TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
    place(TouchPhase::Ended, to);
}

// Moves the wall clock only and adds the shift to clockOffset_. Only the trace text is rounded to
// whole seconds; the minus sign comes from the number itself, so an hour reads "+3600s" or
// "-3600s".
void Driver::moveClock(double seconds) {
    Clock::instance().advanceWall(seconds);
    clockOffset_ += seconds;
    Trace::instance().record("device.clock", (seconds < 0 ? "" : "+") + std::to_string(std::llround(seconds)) + "s");
}

// The order follows a device: touches end, the app is told, then the Android side asks for the
// notification schedule. That has to happen before the clock moves, because each delay is counted
// from the time of scheduling.
void Driver::background(double seconds) {
    Trace::instance().record("app.background", std::to_string(seconds) + "s");
    // The device takes every finger away from an app that leaves the foreground: the
    // listeners get the cancelled phase, and touches queued for the next frame are dropped.
    Stage::instance().cancelTouches();
    if (app_) app_->onBackground();
    AndroidApp::instance().enterBackground();
    // Away from the game only the wall clock moves; notifications that fall due fire.
    Clock::instance().advanceWall(seconds);
    // Must run before enterForeground(), since notifications fire only in the background. For an
    // absence of 100 s, one scheduled with a delay of 60 fires here, and one with 200 is cancelled
    // by the next call.
    AndroidApp::instance().pump();
    AndroidApp::instance().enterForeground();
    Trace::instance().record("app.foreground", "");
    if (app_) app_->onForeground();
    step();
}

// Compares the current screen and open dialogs with those of the previous call and records the
// differences. Without a screen root the new set is empty, so every dialog known before is
// recorded as closed.
void Driver::watchDialogs() {
    Node* root = screenRoot();
    std::string screen = screenName();
    if (screen != screen_) {
        screen_ = screen;
        Trace::instance().record("screen.show", screen.empty() ? "(none)" : screen);
    }
    std::map<const Node*, std::string> now;
    if (root && findDialogs_) {
        std::vector<Node*> open;
        findDialogs_(root, open);
        for (Node* dialog : open) {
            now.emplace(dialog, dialog->className());
            if (!dialogs_.count(dialog))
                Trace::instance().record("dialog.open", dialog->className() + " \"" + shownTexts(dialog) + "\"");
        }
    }
    // A closed dialog may already be destroyed, so its pointer serves only as a key here and the
    // class name comes from the map, stored while the dialog was open.
    for (const auto& [dialog, name] : dialogs_)
        if (!now.count(dialog)) Trace::instance().record("dialog.close", name);
    dialogs_ = std::move(now);
}

// Joins all texts of one channel and records them only when they differ from the last call: "A"
// and "B" on the same channel become "A | B", and stay silent until one changes.
void Driver::watchReading() {
    if (!findReading_) return;
    std::vector<std::pair<std::string, std::string>> shown;
    if (Node* root = screenRoot()) findReading_(root, shown);
    std::map<std::string, std::string> now;
    for (auto& [channel, text] : shown) {
        // Skipped before the channel is entered, so a channel with only empty texts counts as
        // gone.
        if (text.empty()) continue;
        std::string& joined = now[channel];
        joined += (joined.empty() ? "" : " | ") + text;
    }
    for (const auto& [channel, text] : now) {
        auto last = read_.find(channel);
        if (last == read_.end() || last->second != text) Trace::instance().record(channel, text);
    }
    // A channel gone from the screen is read anew when it comes back.
    read_ = std::move(now);
}

// Carries out one step. False comes with error set; the message has no line number, which the
// caller adds through failure(), except for Repeat, whose message is already whole.
bool Driver::run(const ScenarioStep& s, std::string& error) {
    using K = ScenarioStep::Kind;
    switch (s.kind) {
        case K::Wait:
            // A count of zero or more is taken as frames; a negative one means that the step gives
            // seconds.
            if (s.frames >= 0)
                step(s.frames);
            else
                stepSeconds(s.seconds);
            return true;
        case K::UntilScene: {
            int limit = static_cast<int>(std::llround(s.seconds / kFrame));
            // The name is tested before each frame, so a screen that is already showing takes no
            // time. With frames of 1/60 s, a limit of 1 s allows 61 tests.
            for (int i = 0; i <= limit; ++i) {
                if (screenName() == s.target) return true;
                step();
            }
            error = "no " + s.target + " within " + std::to_string(s.seconds) + " s (showing " +
                    (screenName().empty() ? "nothing" : screenName()) + ")";
            return false;
        }
        case K::Tap: {
            Node* node = s.target[0] == '@' ? tappable(s.target.substr(1), error) : find(s.target);
            // Leaves the message from tappable() as it is; the general one below is for paths.
            if (!node && s.target[0] == '@') return false;
            if (!node) {
                error = "no node " + s.target + " on " + (screenName().empty() ? "the screen" : screenName());
                return false;
            }
            return tap(node, error);
        }
        case K::TapAt:
            tapAt(s.a);
            return true;
        case K::Drag:
            drag(s.a, s.b, s.seconds);
            return true;
        case K::Touch: {
            // Any word other than the three tested becomes Cancelled.
            TouchPhase phase = s.word == "began"   ? TouchPhase::Began
                               : s.word == "moved" ? TouchPhase::Moved
                               : s.word == "ended" ? TouchPhase::Ended
                                                   : TouchPhase::Cancelled;
            Stage::instance().queueTouch(phase, s.id, s.a);
            step();
            return true;
        }
        case K::Type: {
            // The cast gives null both for a missing node and for one of another class, so one
            // message covers the two cases.
            auto* box = dynamic_cast<ui::EditBox*>(find(s.target));
            if (!box) {
                error = "no edit box " + s.target + " on " + (screenName().empty() ? "the screen" : screenName());
                return false;
            }
            typeText(box, s.text);
            step();
            return true;
        }
        case K::Pinch:
            pinch(s.a, static_cast<float>(s.from), static_cast<float>(s.to), s.seconds);
            return true;
        case K::Background:
        case K::Clock:
            if (!Clock::holdsWall(Clock::instance().wallNow() + s.seconds)) {
                // Refused before anything moves: the clock counts nanoseconds in 64 bits.
                refused_ = true;
                error = std::string("the clock would leave its range (") + Clock::kWallRangeText + ")";
                return false;
            }
            if (s.kind == K::Background)
                background(s.seconds);
            else
                moveClock(s.seconds);
            return true;
        case K::Random:
            Random::system().script(s.values);
            return true;
        case K::Video:
            if (s.word == "none" || s.word == "ready") {
                AndroidApp::instance().setMovieAvailable(s.word == "ready");
                return true;
            }
            // "none" and "ready" have returned above. What is left sets how the next video ends,
            // with every word but "watched" and "never" meaning closed early.
            AndroidApp::instance().scriptVideo(s.word == "watched" ? VideoOutcome::Watched
                                               : s.word == "never" ? VideoOutcome::NeverClosed
                                                                   : VideoOutcome::ClosedEarly);
            return true;
        case K::Purchase:
            if (s.word == "restore") {
                StoreScript::instance().restored(s.target);
                return true;
            }
            // Any word not named here queues a cancelled purchase, and only "fail" carries a
            // message.
            billing::Store::instance().queueOutcome(s.word == "ok"      ? billing::Outcome::Success
                                                    : s.word == "fail"  ? billing::Outcome::Failure
                                                    : s.word == "never" ? billing::Outcome::Unanswered
                                                                        : billing::Outcome::Cancel,
                                                    s.word == "fail" ? "scripted failure" : "");
            return true;
        case K::Net:
            if (!net_) {
                error = "no server to script";
                return false;
            }
            return net_(s, error);
        case K::ExpectScene:
            if (screenName() == s.target) return true;
            error = "the screen is " + (screenName().empty() ? std::string("empty") : screenName());
            return false;
        case K::ExpectText: {
            Scene* scene = Stage::instance().runningScene();
            // Without the closing quote this matches the beginning of a text: "Lev" finds "Level
            // 3", but "3" does not.
            if (scene && dumpTree(scene).find("text=\"" + s.text) != std::string::npos) return true;
            error = "no text \"" + s.text + "\" on screen";
            return false;
        }
        case K::ExpectVisible: {
            Node* node = find(s.target);
            if (node && node->isRunning() && node->isVisibleInTree()) return true;
            error = node ? s.target + " is hidden" : "no node " + s.target;
            return false;
        }
        case K::ExpectTrace:
            if (Trace::instance().has(s.target, s.text)) return true;
            error = "no trace record " + s.target + (s.text.empty() ? "" : " \"" + s.text + "\"");
            return false;
        case K::DumpTree:
            emit(dumpRunningScene());
            return true;
        case K::Repeat:
            return repeat(s, error);
    }
    // Each case returns, so only a kind without a case gets here.
    error = "unknown command";
    return false;
}

std::string Driver::failure(const ScenarioStep& s, const std::string& why) {
    return "line " + std::to_string(s.line) + ": " + s.source + ": " + why;
}

// Tests a repeat block's condition: "scene" compares the screen name, "text" matches the beginning
// of a shown text as ExpectText does, and any other word asks the trace.
bool Driver::holds(const ScenarioStep& block, size_t& traceFrom) const {
    if (block.word == "scene") return screenName() == block.target;
    if (block.word == "text") {
        Scene* scene = Stage::instance().runningScene();
        return scene && dumpTree(scene).find("text=\"" + block.text) != std::string::npos;
    }
    return Trace::instance().hasSince(traceFrom, block.target, block.text);
}

// The block's lines again and again until its condition holds; a line that fails ends the
// run with that line's own message. A trace condition counts only records made since the
// block began. Errors come back whole ("line N: ..."), as runAll gives them.
bool Driver::repeat(const ScenarioStep& block, std::string& error) {
    // Taken before the first line runs, so a matching record from earlier in the run does not end
    // the block.
    size_t traceFrom = Trace::instance().size();
    const double started = Clock::instance().uptime();
    auto overdue = [&] {
        // Half a frame of tolerance keeps rounding in the summed frame times from adding a frame:
        // with frames of 1/60 s, a limit of 2 s is reached from about 1.992 s.
        if (Clock::instance().uptime() - started < block.seconds - kFrame / 2) return false;
        char limit[32];
        std::snprintf(limit, sizeof limit, "%g", block.seconds);
        error = failure(block, std::string("not met within ") + limit + " s (showing " +
                                   (screenName().empty() ? "nothing" : screenName()) + ")");
        return true;
    };
    for (;;) {
        // The condition is tested before the deadline, so a block that is met just as its time
        // runs out succeeds.
        if (holds(block, traceFrom)) return true;
        if (overdue()) return false;
        const double before = Clock::instance().uptime();
        for (const ScenarioStep& s : block.body) {
            // Tested again before each line, so the block stops in the middle of its body once the
            // condition holds.
            if (holds(block, traceFrom)) return true;
            if (overdue()) return false;
            Trace::instance().record("script", s.source);
            std::string why;
            if (!run(s, why)) {
                // The message of a nested repeat already begins with its line; wrapping it again
                // would add a second prefix.
                error = s.kind == ScenarioStep::Kind::Repeat ? why : failure(s, why);
                return false;
            }
        }
        // A block whose lines take no time still lets the game run.
        if (Clock::instance().uptime() == before) step();
    }
}

// Goes into the bodies of blocks as well, so a trace condition nested at any depth is registered
// with the Trace.
void Driver::watchTrace(const std::vector<ScenarioStep>& steps) {
    for (const ScenarioStep& s : steps) {
        if (s.kind == ScenarioStep::Kind::ExpectTrace || (s.kind == ScenarioStep::Kind::Repeat && s.word == "trace"))
            Trace::instance().watch(s.target, s.text);
        watchTrace(s.body);
    }
}

bool Driver::runAll(const std::vector<ScenarioStep>& steps, std::string& error) {
    for (const ScenarioStep& s : steps) {
        // Written before the step runs, so the records that the step causes follow its own line in
        // the trace.
        Trace::instance().record("script", s.source);
        std::string why;
        if (!run(s, why)) {
            error = s.kind == ScenarioStep::Kind::Repeat ? why : failure(s, why);
            return false;
        }
    }
    return true;
}

}  // namespace pf::testing
