// Sprite: a picture from a file (through the search paths) or from a named sprite frame.
// Its content size is the picture's size, read from the file header.
#pragma once

#include <string>

#include "scene/FrameDisplay.h"
#include "scene/Node.h"

namespace pf {

struct SpriteFrame;

enum class ImageSource { File, Frame };

class Sprite : public Node, public FrameDisplay {
public:
    // A sprite without a picture.
    static Sprite* create() { return createObject<Sprite>(); }
    // Null with warn.res_missing when the file is missing (warn.res_bad when it is no PNG or
    // JPEG picture). An empty name gives a sprite without a picture and no warning.
    static Sprite* create(const std::string& file) { return createObject<Sprite>(file); }
    // Null with warn.res_missing when no frame has that name (empty: no picture).
    static Sprite* createFromFrame(const std::string& frameName) {
        return createObject<Sprite>(frameName, ImageSource::Frame);
    }

    bool init() override;
    virtual bool init(const std::string& file);
    virtual bool init(const std::string& name, ImageSource source);

    // False with warn.res_missing (the picture stays as it was) when the resource is missing.
    // An empty name clears the picture.
    bool setImage(const std::string& file);
    bool setFrame(const std::string& frameName);
    bool setImage(const std::string& name, ImageSource source) {
        return source == ImageSource::Frame ? setFrame(name) : setImage(name);
    }
    // The file or frame name shown ("" when none) and where it came from.
    const std::string& imageName() const { return imageName_; }
    ImageSource imageSource() const { return source_; }
    bool hasImage() const { return !imageName_.empty(); }
    // The picture's own size (the frame's source size), also after setContentSize.
    const Size& imageSize() const { return imageSize_; }
    // The area of the sheet or file shown.
    const Rect& textureRect() const { return textureRect_; }
    bool isTextureRotated() const { return rotated_; }

    void setBlend(const Blend& blend) { blend_ = blend; }
    const Blend& blend() const { return blend_; }
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    // FrameDisplay
    bool showFrame(const std::string& frameName) override { return setFrame(frameName); }
    std::string shownFrame() const override { return source_ == ImageSource::Frame ? imageName_ : std::string(); }

    void draw(Renderer& renderer, const Transform& transform, uint32_t flags) override;
    std::string describe() const override;

public:
    Sprite();

protected:
    ~Sprite() override;

    // What a draw records as the picture ("file:<name>" / "frame:<name>").
    std::string drawDetail() const;

private:
    std::string imageName_;
    ImageSource source_ = ImageSource::File;
    Size imageSize_;
    Rect textureRect_;
    bool rotated_ = false;
    Blend blend_ = Blend::AlphaPremultiplied;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace pf
