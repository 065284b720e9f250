// Renderer: no GPU. A visit of the running scene records an ordered draw list — what would
// be drawn, where, at which opacity and under which clip — that tests inspect.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/Geometry.h"

namespace pf {

class Node;

enum class DrawKind {
    Quad,    // a picture or a filled rectangle (rect in node space)
    Text,    // a run of text (detail holds it)
    Shape,   // segments, dots, polygons (detail describes them)
    Custom,  // a callback run in render order
    GroupBegin,
    GroupEnd,
};

struct DrawCommand {
    DrawKind kind = DrawKind::Quad;
    const Node* node = nullptr;
    Transform transform;  // node space → world
    Rect rect;            // node space
    Rgba color;           // with the displayed opacity in a
    float globalZ = 0.f;
    std::string detail;
    std::function<void()> fn;  // Custom only
    // Resolved by render(): the clip this command is drawn under (-1 = none) and whether it
    // is a stencil shape rather than something on screen.
    int clip = -1;
    bool stencil = false;

    Rect worldRect() const { return transform.apply(rect); }
};

// A shader program stand-in: uniforms are remembered so tests can read them.
class Program final {
public:
    explicit Program(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    void use();
    void setUniform(const std::string& name, float value) { uniforms_[name] = value; }
    float uniform(const std::string& name, float fallback = 0.f) const;
    bool hasUniform(const std::string& name) const { return uniforms_.count(name) != 0; }
    int useCount() const { return uses_; }

private:
    std::string name_;
    std::map<std::string, float> uniforms_;
    int uses_ = 0;
};

// One clip level: the world rectangles its stencils drew (axis-aligned boxes; there are no
// pixels, so the alpha threshold is kept but cannot cut shapes); inverted masks let through
// what lies outside all of them. Levels nest: a point passes when it passes its level and every
// enclosing one.
struct ClipMask {
    std::vector<Rect> holes;
    bool inverted = false;
    float alphaThreshold = 1.f;
    int parent = -1;
};

class Renderer final {
public:
    Renderer();
    ~Renderer();

    // Empties the list for a new frame (keeps capacity).
    void beginFrame();
    void addCommand(DrawCommand command);
    void addQuad(const Node* node, const Transform& transform, const Rect& rect, const Rgba& color,
                 std::string detail = {});
    void addCustom(const Node* node, std::function<void()> fn);
    // Commands added between push and pop belong to one group.
    void pushGroup(const Node* node = nullptr);
    void popGroup();

    // The model-view matrix stack.
    void pushMatrix();
    void loadMatrix(const Transform& m);
    void popMatrix();
    const Transform& matrix() const { return matrices_.back(); }

    // Runs the list in order: custom callbacks run, stencil state applies to what follows.
    void render();
    const std::vector<DrawCommand>& commands() const { return commands_; }
    const std::vector<ClipMask>& clips() const { return clips_; }
    // True when pt passes the clip and all enclosing clips (-1: always).
    bool passesClip(int clip, const Point& worldPt) const;

    static Program* alphaTestProgram();
    // The renderer whose list is being rendered (StencilState works on it).
    static Renderer* current();

    // Used by StencilState while rendering.
    int openClip(bool inverted, float alphaThreshold);
    void stencilsDone();
    void closeClip();

private:
    std::vector<DrawCommand> commands_;
    std::vector<Transform> matrices_;
    std::vector<ClipMask> clips_;
    std::vector<int> clipStack_;
    int groupDepth_ = 0;
    bool collectingStencils_ = false;
};

// Stencil masks of a clipping node; one nesting counter shared by all, so nested clipping
// nodes intersect. Its three steps run from custom commands in render order.
class StencilState final {
public:
    void beforeVisit();
    void afterStencils();
    void afterVisit();
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    void setAlphaThreshold(float t) { alphaThreshold_ = t; }
    float alphaThreshold() const { return alphaThreshold_; }
    static int nesting();

private:
    bool inverted_ = false;
    float alphaThreshold_ = 1.f;
    bool open_ = false;
};

}  // namespace pf
