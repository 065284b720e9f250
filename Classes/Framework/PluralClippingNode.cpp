#include "Framework/PluralClippingNode.h"

#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "files/Files.h"
#include "scene/ImageAlpha.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrames.h"

namespace {

// A picture's alpha channel, decoded once per full path; unreadable when the file cannot be
// decoded.
struct AlphaImage {
    bool readable = false;
    pf::AlphaImage image;
    int width = 0;
    int height = 0;
};

const AlphaImage& alphaOf(const std::string& fullPath) {
    static std::map<std::string, AlphaImage> cache;
    auto it = cache.find(fullPath);
    if (it != cache.end()) return it->second;
    AlphaImage img;
    if (pf::ImageAlpha::read(fullPath, &img.image)) {
        img.readable = true;
        img.width = img.image.width;
        img.height = img.image.height;
    }
    return cache.emplace(fullPath, std::move(img)).first->second;
}

// The parts of a picture (or of one frame of a sheet) whose alpha lies above a threshold, as
// rectangles in the picture's own pixel space (origin lower left); empty when the picture
// cannot be read.
struct OpaqueParts {
    bool readable = false;
    int width = 0;
    int height = 0;
    std::vector<pf::Rect> rects;
};

// The area starts at (ax, ay) from the sheet's top left and is width × height as shown; a
// rotated area is stored turned 90 degrees clockwise (height × width in the sheet).
OpaqueParts readOpaqueParts(const AlphaImage& img, float threshold, int ax, int ay, int width, int height,
                            bool rotated) {
    OpaqueParts parts;
    const int sheetW = rotated ? height : width;
    const int sheetH = rotated ? width : height;
    if (!img.readable || ax < 0 || ay < 0 || ax + sheetW > img.width || ay + sheetH > img.height) return parts;
    parts.readable = true;
    parts.width = width;
    parts.height = height;
    auto alphaAt = [&](int x, int y) {
        const int sx = rotated ? ax + (height - 1 - y) : ax + x;
        const int sy = rotated ? ay + x : ay + y;
        return img.image.at(sx, sy);
    };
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
        int x = 0;
        while (x < parts.width) {
            while (x < parts.width && static_cast<float>(alphaAt(x, y)) <= cut) ++x;
            const int start = x;
            while (x<parts.width&& static_cast<float>(alphaAt(x, y))> cut) ++x;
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
    if (it == cache.end()) {
        const AlphaImage& img = alphaOf(fullPath);
        it = cache.emplace(key, readOpaqueParts(img, threshold, 0, 0, img.width, img.height, false)).first;
    }
    return it->second;
}

// A sheet frame's opaque parts, keyed by everything that places the frame in its sheet.
const OpaqueParts& opaqueParts(const pf::SpriteFrame& frame, float threshold) {
    using Key = std::tuple<std::string, float, float, float, float, bool, float>;
    static std::map<Key, OpaqueParts> cache;
    const Key key{frame.texture,
                  frame.rect.origin.x,
                  frame.rect.origin.y,
                  frame.rect.size.width,
                  frame.rect.size.height,
                  frame.rotated,
                  threshold};
    auto it = cache.find(key);
    if (it == cache.end()) {
        it = cache
                 .emplace(key, readOpaqueParts(alphaOf(frame.texture), threshold, static_cast<int>(frame.rect.origin.x),
                                               static_cast<int>(frame.rect.origin.y),
                                               static_cast<int>(frame.rect.size.width),
                                               static_cast<int>(frame.rect.size.height), frame.rotated))
                 .first;
    }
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
    // Where the parts lie in the picture as shown: a trimmed frame sits inside its source size.
    pf::Size source;
    pf::Point origin;
    if (sprite != nullptr && sprite->hasImage() && sprite->imageSource() == pf::ImageSource::File) {
        const std::string path = pf::Files::instance().resolve(sprite->imageName());
        if (!path.empty()) {
            parts = &opaqueParts(path, threshold);
            source = pf::Size(static_cast<float>(parts->width), static_cast<float>(parts->height));
        }
    } else if (sprite != nullptr && sprite->hasImage()) {
        const pf::SpriteFrame* frame = pf::SpriteFrames::instance().getFrame(sprite->imageName());
        if (frame != nullptr && !frame->texture.empty()) {
            parts = &opaqueParts(*frame, threshold);
            source = frame->sourceSize;
            origin = pf::Point((source.width - frame->rect.size.width) / 2.f + frame->offset.x,
                               (source.height - frame->rect.size.height) / 2.f + frame->offset.y);
        }
    }
    if (parts != nullptr && parts->readable && parts->width > 0 && parts->height > 0 && source.width > 0 &&
        source.height > 0) {
        const float sx = node->contentSize().width / source.width;
        const float sy = node->contentSize().height / source.height;
        const pf::Rgba color(node->displayedColor(), node->displayedOpacity());
        for (const pf::Rect& r : parts->rects)
            renderer.addQuad(node, world,
                             pf::Rect((origin.x + r.origin.x) * sx, (origin.y + r.origin.y) * sy, r.size.width * sx,
                                      r.size.height * sy),
                             color, "stencil");
    } else {
        node->draw(renderer, world, flags);
    }
    for (; i < kids.size(); ++i) visitStencil(kids[i], renderer, world, flags, threshold);
}

// A stencil that lives in the screen tree (a highlighted button) is entered, left and placed
// by its own parent; forwarding the clipper's lifecycle to it would enter it twice and, when
// the overlay goes, leave a button that is still on screen dead to touches.
bool ownedByClipper(const pf::Node* stencil) {
    return stencil->parent() == nullptr;
}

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

bool PluralClippingNode::init() {
    return pf::Node::init();
}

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
