// PluralClippingNode: draws its children only where at least one of several stencil nodes
// draws, or, inverted, only where none does. The stencils are held, not children: they follow
// the node's entry and exit and are drawn only as masks, relative to the node; a stencil that
// has a parent of its own (a node of the screen) keeps its own lifecycle and cuts where it stands.
#pragma once

#include <memory>
#include <vector>

#include "renderer/Renderer.h"
#include "scene/Node.h"

class PluralClippingNode : public pf::Node {
public:
    // The uniform of the alpha-test program that holds the threshold.
    static constexpr const char* kAlphaUniform = "u_alpha_value";

    static PluralClippingNode* create() { return pf::createObject<PluralClippingNode>(); }

    bool init() override;

    // Sets the stencils once; a later call leaves the first list. Null entries are dropped.
    void setStencils(std::vector<pf::Node*> stencils);
    const std::vector<pf::Node*>& getStencils() const { return stencils; }

    virtual bool hasContent() const { return !children().empty(); }

    // Where a stencil cuts, in the screen's (world) space: its box under its own
    // parent when it stands in the screen tree, else under this node. The one
    // rule for both the drawing and a touch test of the hole.
    pf::Rect screenBoxOf(const pf::Node* stencil) const;

    float getAlphaThreshold() const { return stencilState->alphaThreshold(); }
    void setAlphaThreshold(float threshold) { stencilState->setAlphaThreshold(threshold); }
    bool isInverted() const { return stencilState->isInverted(); }
    void setInverted(bool inverted) { stencilState->setInverted(inverted); }

    void onEnter() override;
    void onTransitionInDone() override;
    void onTransitionOutStart() override;
    void onExit() override;
    void visit(pf::Renderer& renderer, const pf::Transform& parentTransform, uint32_t parentFlags) override;
    void setCameraMask(uint16_t mask, bool applyChildren = true) override;

    PluralClippingNode();

protected:
    ~PluralClippingNode() override;

private:
    std::vector<pf::Node*> stencils;  // retained
    // Shared with the draw commands of the frame, which may run after the node is gone.
    std::shared_ptr<pf::StencilState> stencilState;
};
