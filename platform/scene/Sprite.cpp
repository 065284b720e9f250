/*
 * Turns a file or frame name into a size and a texture area, and records a quad under that name
 * when drawn. The init overloads end in setImage or setFrame, which look the resource up before
 * touching any field, so a failed change leaves the old picture whole. What a frame supplies is
 * copied, so the sprite keeps no pointer into the frame table.
 */
#include "scene/Sprite.h"

#include "base/Trace.h"
#include "files/Files.h"
#include "renderer/Renderer.h"
#include "scene/ImageInfo.h"
#include "scene/SpriteFrames.h"

namespace pf {

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchor(Point(0.5f, 0.5f));
    return true;
}

bool Sprite::init(const std::string& file) {
    return init(file, ImageSource::File);
}

bool Sprite::init(const std::string& name, ImageSource source) {
    if (!init()) return false;
    // No name is a success: the node exists and draws nothing until a picture is set.
    if (name.empty()) return true;
    return source == ImageSource::Frame ? setFrame(name) : setImage(name);
}

bool Sprite::setImage(const std::string& file) {
    if (file.empty()) {
        // The content size is left alone here, so a cleared sprite keeps its last size.
        imageName_.clear();
        source_ = ImageSource::File;
        imageSize_ = Size();
        textureRect_ = Rect();
        rotated_ = false;
        return true;
    }
    Size size;
    std::string full;
    if (!ImageInfo::sizeOf(file, &size, &full)) {
        // A file that is there but is no picture is a damaged resource, not a missing one.
        if (full.empty() || !Files::instance().exists(full))
            warn("res_missing", file);
        else
            warn("res_bad", file + ": not a PNG or JPEG picture");
        return false;
    }
    imageName_ = file;
    source_ = ImageSource::File;
    imageSize_ = size;
    textureRect_ = Rect(Point(), size);
    rotated_ = false;
    // Overrides a size set earlier by the caller; a custom size must be set after the picture.
    setContentSize(size);
    return true;
}

bool Sprite::setFrame(const std::string& frameName) {
    if (frameName.empty()) return setImage(std::string());
    const SpriteFrame* frame = SpriteFrames::instance().getFrame(frameName);
    if (!frame) {
        warn("res_missing", "frame " + frameName);
        return false;
    }
    imageName_ = frameName;
    source_ = ImageSource::Frame;
    imageSize_ = frame->sourceSize;
    textureRect_ = frame->rect;
    rotated_ = frame->rotated;
    // The untrimmed size is used, not the sheet area: a 40x30 rect cut from a 64x64 source makes a
    // 64x64 node.
    setContentSize(frame->sourceSize);
    return true;
}

std::string Sprite::drawDetail() const {
    return (source_ == ImageSource::Frame ? "frame:" : "file:") + imageName_;
}

void Sprite::draw(Renderer& renderer, const Transform& transform, uint32_t) {
    if (imageName_.empty()) return;
    // The quad covers the content size, so setContentSize stretches the picture.
    renderer.addQuad(this, transform, Rect(Point(), contentSize()), Rgba(displayedColor(), displayedOpacity()),
                     drawDetail());
}

std::string Sprite::describe() const {
    std::string out = Node::describe();
    if (!imageName_.empty()) out += " image=\"" + imageName_ + "\"";
    return out;
}

}  // namespace pf
