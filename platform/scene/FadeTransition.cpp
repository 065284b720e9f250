/*
 * Acts as the running scene while one scene gives way to another under a colour that fades in and
 * out. The caller runs begin(), then advance() until it returns true, then finish(); advance()
 * only reports the end and does not finish by itself. Both scenes are retained while held here.
 */
#include "scene/FadeTransition.h"

#include <algorithm>
#include <new>

#include "app/Stage.h"
#include "renderer/Renderer.h"

namespace pf {

FadeTransition* FadeTransition::create(float duration, Scene* incoming, const Rgb& color) {
    return createObject<FadeTransition>(duration, incoming, color);
}

bool FadeTransition::init(float duration, Scene* incoming, const Rgb& color) {
    if (!incoming || !Scene::init()) return false;
    duration_ = std::max(0.f, duration);
    color_ = color;
    incoming_ = incoming;
    incoming_->retain();
    return true;
}

FadeTransition::~FadeTransition() {
    if (outgoing_) outgoing_->release();
    if (incoming_) incoming_->release();
}

void FadeTransition::begin(Scene* outgoing, bool outgoingCleanup) {
    // A second call would retain the outgoing scene again and restart the clock.
    if (begun_) return;
    begun_ = true;
    elapsed_ = 0;
    outgoing_ = outgoing;
    outgoingCleanup_ = outgoingCleanup;
    if (outgoing_) {
        outgoing_->retain();
        outgoing_->onTransitionOutStart();
    }
    Node::onEnter();
    if (!incoming_->isRunning()) incoming_->onEnter();
}

bool FadeTransition::advance(double scaledDt) {
    if (!begun_ || finished_) return finished_;
    elapsed_ += scaledDt;
    // The tolerance absorbs rounding: ten steps of 0.1 add up to slightly less than 1.0 and would
    // otherwise cost another frame.
    return elapsed_ >= duration_ - 1e-6;
}

void FadeTransition::finish() {
    if (finished_) return;
    finished_ = true;
    if (outgoing_) {
        Scene* out = outgoing_;
        // Cleared first, so the destructor does not release the scene a second time.
        outgoing_ = nullptr;
        if (out->isRunning()) out->onExit();
        if (outgoingCleanup_) out->cleanup();
        out->release();
    }
    incoming_->onTransitionInDone();
    Node::onExit();
}

void FadeTransition::cleanup() {
    // The incoming scene lives on without us; only our own work stops.
    Node::cleanup();
}

void FadeTransition::visit(Renderer& renderer, const Transform& parentTransform, uint32_t parentFlags) {
    double t = duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0, 1.0) : 1.0;
    // Through the colour: the old scene darkens over the first half, the new one clears
    // over the second.
    Scene* shown = t < 0.5 ? outgoing_ : incoming_;
    // At t = 0.25 the cover is 0.5, stored as alpha 128; at t = 0.75 it is the same over the
    // incoming scene.
    double cover = t < 0.5 ? t * 2 : (1 - t) * 2;
    if (shown) shown->visit(renderer, parentTransform, parentFlags);
    renderer.addQuad(this, parentTransform, Rect(Point(), contentSize()),
                     Rgba(color_, static_cast<uint8_t>(std::clamp(cover, 0.0, 1.0) * 255 + 0.5)), "fade");
}

std::string FadeTransition::describe() const {
    return Scene::describe() + " fade=" + std::to_string(duration_) + " incoming=" + incoming_->className();
}

}  // namespace pf
