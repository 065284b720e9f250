// FadeTransition: leaves the outgoing scene through a colour and arrives at the incoming one.
#pragma once

#include "scene/ColorLayer.h"
#include "scene/Scene.h"

namespace pf {

class FadeTransition : public Scene {
public:
    // duration in (scaled) seconds; the first half darkens the old scene, the second
    // half uncovers the new one.
    static FadeTransition* create(float duration, Scene* incoming, const Rgb& color = Rgb::Black);

    bool init(float duration, Scene* incoming, const Rgb& color);
    bool isTransition() const override { return true; }

    Scene* incoming() const { return incoming_; }
    Scene* outgoing() const { return outgoing_; }
    float duration() const { return duration_; }
    float elapsed() const { return static_cast<float>(elapsed_); }
    const Rgb& fadeColor() const { return color_; }
    bool finished() const { return finished_; }

    // Driven by the stage: begin with the scene that was running (may be null) and what
    // happens to it at the end.
    void begin(Scene* outgoing, bool outgoingCleanup);
    // Advances by the scaled dt; true once the duration has passed (the stage then swaps in
    // the incoming scene).
    bool advance(double scaledDt);
    // Ends the transition: the outgoing scene's exit (and clean-up) and the incoming one's
    // transition-in-done.
    void finish();

    void visit(Renderer& renderer, const Transform& parentTransform, uint32_t parentFlags) override;
    void cleanup() override;
    std::string describe() const override;

public:
    FadeTransition() = default;

protected:
    ~FadeTransition() override;

private:
    float duration_ = 0.f;
    double elapsed_ = 0;
    Rgb color_;
    Scene* incoming_ = nullptr;  // retained
    Scene* outgoing_ = nullptr;  // retained while fading
    bool outgoingCleanup_ = true;
    bool begun_ = false;
    bool finished_ = false;
};

}  // namespace pf
