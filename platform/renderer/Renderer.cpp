/*
 * Scene code records commands into a list, and render() then walks that list once, running the
 * callbacks and stamping each drawable command with the clip in force at its place. The
 * StencilState steps reach the renderer through gCurrent, which is set only while render() runs,
 * so they change clip levels between the commands recorded around them. A frame therefore goes
 * beginFrame(), recording, render(), and only then do clip indices and passesClip() have meaning.
 */
#include "renderer/Renderer.h"

namespace pf {

namespace {
Renderer* gCurrent = nullptr;
int gNesting = 0;
}  // namespace

void Program::use() {
    ++uses_;
}

float Program::uniform(const std::string& name, float fallback) const {
    auto it = uniforms_.find(name);
    return it == uniforms_.end() ? fallback : it->second;
}

Renderer::Renderer() {
    // The stack starts with one matrix and popMatrix() keeps the last one, so matrix() and
    // loadMatrix() can use back() without a check.
    matrices_.push_back(Transform());
}

Renderer::~Renderer() {
    if (gCurrent == this) gCurrent = nullptr;
}

void Renderer::beginFrame() {
    commands_.clear();
    clips_.clear();
    clipStack_.clear();
    matrices_.assign(1, Transform());
    groupDepth_ = 0;
    collectingStencils_ = false;
}

void Renderer::addCommand(DrawCommand command) {
    commands_.push_back(std::move(command));
}

void Renderer::addQuad(const Node* node, const Transform& transform, const Rect& rect, const Rgba& color,
                       std::string detail) {
    DrawCommand& c = commands_.emplace_back();
    c.kind = DrawKind::Quad;
    c.node = node;
    c.transform = transform;
    c.rect = rect;
    c.color = color;
    c.detail = std::move(detail);
}

void Renderer::addCustom(const Node* node, std::function<void()> fn) {
    DrawCommand& c = commands_.emplace_back();
    c.kind = DrawKind::Custom;
    c.node = node;
    c.fn = std::move(fn);
}

void Renderer::pushGroup(const Node* node) {
    DrawCommand& c = commands_.emplace_back();
    c.kind = DrawKind::GroupBegin;
    c.node = node;
    ++groupDepth_;
}

void Renderer::popGroup() {
    // A pop without an open group adds nothing, so the list cannot hold a GroupEnd with no
    // GroupBegin before it.
    if (groupDepth_ == 0) return;
    --groupDepth_;
    DrawCommand& c = commands_.emplace_back();
    c.kind = DrawKind::GroupEnd;
}

void Renderer::pushMatrix() {
    matrices_.push_back(matrices_.back());
}

void Renderer::loadMatrix(const Transform& m) {
    matrices_.back() = m;
}

void Renderer::popMatrix() {
    if (matrices_.size() > 1) matrices_.pop_back();
}

void Renderer::render() {
    // Saved and put back at the end, so a render() started from inside another's callback leaves
    // the outer one current again.
    Renderer* previous = gCurrent;
    gCurrent = this;
    // Clip levels are rebuilt on each run, so indices start at 0 again instead of piling up behind
    // those of an earlier render().
    clips_.clear();
    clipStack_.clear();
    collectingStencils_ = false;
    for (size_t i = 0; i < commands_.size(); ++i) {
        DrawCommand& c = commands_[i];
        switch (c.kind) {
            case DrawKind::Custom:
                if (c.fn) c.fn();
                continue;
            case DrawKind::GroupBegin:
            case DrawKind::GroupEnd:
                continue;
            default:
                break;
        }
        c.clip = clipStack_.empty() ? -1 : clipStack_.back();
        c.stencil = collectingStencils_;
        // While stencils are being collected, a command's world box becomes a hole of the
        // innermost level.
        if (collectingStencils_ && c.clip >= 0) clips_[static_cast<size_t>(c.clip)].holes.push_back(c.worldRect());
    }
    // An unbalanced clipping node must not leak its mask into the next frame.
    while (!clipStack_.empty()) closeClip();
    gCurrent = previous;
}

bool Renderer::passesClip(int clip, const Point& worldPt) const {
    while (clip >= 0 && static_cast<size_t>(clip) < clips_.size()) {
        const ClipMask& m = clips_[static_cast<size_t>(clip)];
        bool inside = false;
        for (const Rect& r : m.holes) {
            if (r.contains(worldPt)) {
                inside = true;
                break;
            }
        }
        // A normal mask rejects a point outside its holes (false == false), an inverted one a
        // point inside them (true == true).
        if (inside == m.inverted) return false;
        clip = m.parent;
    }
    return true;
}

Program* Renderer::alphaTestProgram() {
    static Program* program = new Program("alpha_test");
    return program;
}

Renderer* Renderer::current() {
    return gCurrent;
}

int Renderer::openClip(bool inverted, float alphaThreshold) {
    ClipMask m;
    m.inverted = inverted;
    m.alphaThreshold = alphaThreshold;
    m.parent = clipStack_.empty() ? -1 : clipStack_.back();
    // Masks stay in clips_ after closeClip(), which pops only the stack, so the indices stored in
    // commands remain valid after render().
    clips_.push_back(m);
    int index = static_cast<int>(clips_.size()) - 1;
    clipStack_.push_back(index);
    collectingStencils_ = true;
    return index;
}

void Renderer::stencilsDone() {
    collectingStencils_ = false;
}

void Renderer::closeClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
    collectingStencils_ = false;
}

void StencilState::beforeVisit() {
    ++gNesting;
    open_ = true;
    if (Renderer* r = Renderer::current()) r->openClip(inverted_, alphaThreshold_);
}

void StencilState::afterStencils() {
    if (Renderer* r = Renderer::current()) r->stencilsDone();
}

void StencilState::afterVisit() {
    // Without an open level a repeated call returns here, so the shared counter is not lowered
    // twice.
    if (!open_) return;
    open_ = false;
    --gNesting;
    if (Renderer* r = Renderer::current()) r->closeClip();
}

int StencilState::nesting() {
    return gNesting;
}

}  // namespace pf
