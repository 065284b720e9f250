#include "Framework/PluralClippingNode.h"

#include <png.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "files/Files.h"
#include "scene/Sprite.h"

namespace {

// The parts of a picture whose alpha lies above a threshold, as rectangles in the picture's
// own pixel space (origin lower left); empty when the picture cannot be read.
struct OpaqueParts {
    bool readable = false;
    int width = 0;
    int height = 0;
    std::vector<pf::Rect> rects;
};

OpaqueParts readOpaqueParts(const std::string& fullPath, float threshold) {
    OpaqueParts parts;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, fullPath.c_str()) == 0) return parts;
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return parts;
    }
    parts.readable = true;
    parts.width = static_cast<int>(image.width);
    parts.height = static_cast<int>(image.height);
    const float cut = threshold * 255.f;
    // Runs of one row; equal runs of neighbouring rows merge into one taller rectangle.
    std::vector<std::pair<int, int>> previous;
    int runStart = 0;
    auto flush = [&](int rowEnd) {
        for (const auto& [x0, x1] : previous) {
            parts.rects.emplace_back(static_cast<float>(x0), static_cast<float>(parts.height - rowEnd),
                                     static_cast<float>(x1 - x0), static_cast<float>(rowEnd - runStart));
        }
    };
    for (int y = 0; y < parts.height; ++y) {
        std::vector<std::pair<int, int>> runs;
        const png_byte* row = pixels.data() + static_cast<size_t>(y) * parts.width * 4;
        int x = 0;
        while (x < parts.width) {
            while (x < parts.width && static_cast<float>(row[x * 4 + 3]) <= cut) ++x;
            const int start = x;
            while (x < parts.width && static_cast<float>(row[x * 4 + 3]) > cut) ++x;
            if (x > start) runs.emplace_back(start, x);
        }
        if (runs != previous) {
            flush(y);
            previous = std::move(runs);
            runStart = y;
        }
    }
    flush(parts.height);
    return parts;
}

const OpaqueParts& opaqueParts(const std::string& fullPath, float threshold) {
    static std::map<std::pair<std::string, float>, OpaqueParts> cache;
    auto key = std::make_pair(fullPath, threshold);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, readOpaqueParts(fullPath, threshold)).first;
    return it->second;
}

// Draws a stencil subtree as the alpha test would let it through: a picture file cuts only
// where its pixels are more opaque than the threshold; anything else cuts its whole drawing.
void visitStencil(pf::Node* node, pf::Renderer& renderer, const pf::Transform& parent, uint32_t flags,
                  float threshold) {
    if (!node->isVisible()) return;
    const pf::Transform world = parent * node->localTransform();
    node->sortChildren();
    const auto& kids = node->children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZ() < 0; ++i) visitStencil(kids[i], renderer, world, flags, threshold);
    auto* sprite = dynamic_cast<pf::Sprite*>(node);
    const OpaqueParts* parts = nullptr;
    if (sprite != nullptr && sprite->hasImage() && sprite->imageSource() == pf::ImageSource::File) {
        const std::string path = pf::Files::instance().resolve(sprite->imageName());
        if (!path.empty()) parts = &opaqueParts(path, threshold);
    }
    if (parts != nullptr && parts->readable && parts->width > 0 && parts->height > 0) {
        const float sx = node->contentSize().width / static_cast<float>(parts->width);
        const float sy = node->contentSize().height / static_cast<float>(parts->height);
        const pf::Rgba color(node->displayedColor(), node->displayedOpacity());
        for (const pf::Rect& r : parts->rects)
            renderer.addQuad(node, world, pf::Rect(r.origin.x * sx, r.origin.y * sy, r.size.width * sx, r.size.height * sy),
                             color, "stencil");
    } else {
        node->draw(renderer, world, flags);
    }
    for (; i < kids.size(); ++i) visitStencil(kids[i], renderer, world, flags, threshold);
}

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

pf::Rect PluralClippingNode::screenBoxOf(const pf::Node* stencil) const {
    if (stencil == nullptr) return pf::Rect();
    const pf::Transform base = ownedByClipper(stencil) ? worldTransform() : stencil->parent()->worldTransform();
    return base.apply(stencil->boundingBox());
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
        if (threshold < 1.f) {
            visitStencil(stencil, renderer, base, parentFlags, threshold);
        } else {
            stencil->visit(renderer, base, parentFlags);
        }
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
