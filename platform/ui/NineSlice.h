// NineSlice: a picture stretched to any size with its corners kept (cap insets: the
// middle rectangle of the picture that stretches).
#pragma once

#include <string>

#include "scene/Node.h"
#include "scene/Sprite.h"

namespace pf::ui {

class NineSlice : public Node {
public:
    static NineSlice* create() { return createObject<NineSlice>(); }
    // Null with warn.res_missing when the picture is missing. Empty insets: the middle third.
    static NineSlice* create(const std::string& name, const Rect& capInsets = Rect(),
                             ImageSource source = ImageSource::File) {
        return createObject<NineSlice>(name, capInsets, source);
    }

    bool init() override;
    virtual bool init(const std::string& name, const Rect& capInsets, ImageSource source);

    const std::string& imageName() const { return name_; }
    ImageSource imageSource() const { return source_; }
    const Size& imageSize() const { return imageSize_; }
    void setCapInsets(const Rect& insets);
    const Rect& capInsets() const { return insets_; }
    // The nine pieces in node space, row by row from the bottom left.
    std::vector<Rect> pieces() const;

    void draw(Renderer& renderer, const Transform& transform, uint32_t flags) override;
    std::string describe() const override;

public:
    NineSlice() = default;

protected:
    ~NineSlice() override = default;

private:
    std::string name_;
    ImageSource source_ = ImageSource::File;
    Size imageSize_;
    Rect insets_;
};

}  // namespace pf::ui
