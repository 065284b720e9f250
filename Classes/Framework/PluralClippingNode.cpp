#include "Framework/PluralClippingNode.h"

namespace {

// A stencil that lives in the screen tree (a highlighted button) is entered, left and placed
// by its own parent; forwarding the clipper's lifecycle to it would enter it twice and, when
// the overlay goes, leave a button that is still on screen dead to touches.
bool ownedByClipper(const pf::Node* stencil) { return stencil->parent() == nullptr; }

void setProgramTree(pf::Node* node, pf::Program* program) {
    node->setProgram(program);
    for (pf::Node* child : node->children()) setProgramTree(child, program);
}

}  // namespace

PluralClippingNode::PluralClippingNode() : stencilState(std::make_shared<pf::StencilState>()) {}

PluralClippingNode::~PluralClippingNode() {
    for (pf::Node* stencil : stencils) {
        if (ownedByClipper(stencil)) stencil->stopAllActions();
        stencil->release();
    }
    stencils.clear();
}

bool PluralClippingNode::init() { return pf::Node::init(); }

void PluralClippingNode::setStencils(std::vector<pf::Node*> list) {
    if (!stencils.empty()) return;
    // A null entry would be dereferenced on every entry, exit and frame; it cuts nothing.
    for (pf::Node* stencil : list) {
        if (stencil == nullptr) continue;
        stencil->retain();
        stencils.push_back(stencil);
        if (isRunning() && ownedByClipper(stencil)) {
            stencil->onEnter();
            if (isTransitionFinished()) stencil->onTransitionInDone();
        }
    }
}

void PluralClippingNode::onEnter() {
    pf::Node::onEnter();
    for (pf::Node* stencil : stencils)
        if (ownedByClipper(stencil)) stencil->onEnter();
}

void PluralClippingNode::onTransitionInDone() {
    pf::Node::onTransitionInDone();
    for (pf::Node* stencil : stencils)
        if (ownedByClipper(stencil)) stencil->onTransitionInDone();
}

void PluralClippingNode::onTransitionOutStart() {
    for (pf::Node* stencil : stencils)
        if (ownedByClipper(stencil)) stencil->onTransitionOutStart();
    pf::Node::onTransitionOutStart();
}

void PluralClippingNode::onExit() {
    for (pf::Node* stencil : stencils)
        if (ownedByClipper(stencil)) stencil->onExit();
    pf::Node::onExit();
}

void PluralClippingNode::setCameraMask(uint16_t mask, bool applyChildren) {
    pf::Node::setCameraMask(mask, applyChildren);
    for (pf::Node* stencil : stencils) stencil->setCameraMask(mask, applyChildren);
}

void PluralClippingNode::visit(pf::Renderer& renderer, const pf::Transform& parentTransform, uint32_t parentFlags) {
    if (!isVisible() || !hasContent()) return;
    const pf::Transform world = parentTransform * localTransform();
    renderer.pushMatrix();
    renderer.loadMatrix(world);
    renderer.pushGroup(this);

    std::shared_ptr<pf::StencilState> state = stencilState;
    renderer.addCustom(this, [state] { state->beforeVisit(); });

    const float threshold = state->alphaThreshold();
    if (threshold < 1.f) {
        pf::Program* program = pf::Renderer::alphaTestProgram();
        program->use();
        program->setUniform(kAlphaUniform, threshold);
        for (pf::Node* stencil : stencils) setProgramTree(stencil, program);
    }
    for (pf::Node* stencil : stencils) {
        // A stencil in the screen tree cuts where it stands on screen.
        const pf::Transform base = ownedByClipper(stencil) ? world : stencil->parent()->worldTransform();
        stencil->visit(renderer, base, parentFlags);
    }

    renderer.addCustom(this, [state] { state->afterStencils(); });

    sortChildren();
    const auto& kids = children();
    size_t i = 0;
    const size_t n = kids.size();
    for (; i < n && kids[i]->localZ() < 0; ++i) kids[i]->visit(renderer, world, parentFlags);
    draw(renderer, world, parentFlags);
    for (; i < n; ++i) kids[i]->visit(renderer, world, parentFlags);

    renderer.addCustom(this, [state] { state->afterVisit(); });
    renderer.popGroup();
    renderer.popMatrix();
}
