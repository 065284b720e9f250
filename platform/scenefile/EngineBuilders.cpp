/*
 * Builds the engine's own nodes from scene-file entries and hands these builders to SceneLoader
 * under the class names used in the files. Each builder creates its node, reads the entry's
 * "props" through Props, and last lets NodeReader::applyEntryProperties() put the common
 * properties on. Widget builders mostly go through widget(), which adds the properties shared by
 * widgets; the others keep the same order by hand. A builder returns null when its node cannot be
 * created, and a property of the wrong kind costs a warning and a fallback, not the node.
 */
#include "scenefile/EngineBuilders.h"

#include <string_view>

#include "base/Trace.h"
#include "scene/Layer.h"
#include "scene/Node.h"
#include "scene/Particles.h"
#include "scene/Skeleton.h"
#include "scene/Sprite.h"
#include "scenefile/NodeReader.h"
#include "scenefile/SceneLoader.h"
#include "ui/BitmapText.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayoutParams.h"
#include "ui/ListView.h"
#include "ui/LoadingBar.h"
#include "ui/PageView.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/Widget.h"

namespace pf::detail {

namespace {

// Reads the class properties of an entry ("props"), warning about a property of the wrong
// kind with the entry's place. Read from the file's own values, as the platform's values
// would read them.
class Props {
public:
    // Keeps a reference only, so a Props must not outlive the entry; the builders make one on the
    // stack for each call.
    explicit Props(const SceneEntry& e) : e_(e) {}

    bool has(const char* key) const { return e_.props.has(key); }
    // A value that is not a string is converted and not warned about, so "title": 5 still gives a
    // text. The length is passed along, so zero bytes inside a string are kept.
    std::string text(const char* key, const std::string& def = "") const {
        const SceneProps::Json* v = e_.props.find(key);
        if (v == nullptr) return def;
        if (v->IsString()) return std::string(v->GetString(), v->GetStringLength());
        return e_.props.at(key).toString();
    }
    // The default serves two cases: a missing key, silently, and a value of the wrong kind, after
    // a warning.
    float number(const char* key, float def) const {
        const SceneProps::Json* v = e_.props.find(key);
        if (v == nullptr) return def;
        if (!v->IsNumber()) {
            bad(key, "a number");
            return def;
        }
        return static_cast<float>(v->GetDouble());
    }
    // Takes JSON true and false only; 0 or 1 gives the warning and the default.
    bool flag(const char* key, bool def) const {
        const SceneProps::Json* v = e_.props.find(key);
        if (v == nullptr) return def;
        if (!v->IsBool()) {
            bad(key, "true or false");
            return def;
        }
        return v->GetBool();
    }
    // Returns true only when out was written. The array and its length are checked before the
    // elements are touched, because indexing needs an array that is long enough.
    bool size(const char* key, Size& out) const {
        const SceneProps::Json* v = e_.props.find(key);
        if (v == nullptr) return false;
        if (!v->IsArray() || v->Size() != 2 || !(*v)[0].IsNumber() || !(*v)[1].IsNumber()) {
            bad(key, "[w, h]");
            return false;
        }
        out = Size(static_cast<float>((*v)[0].GetDouble()), static_cast<float>((*v)[1].GetDouble()));
        return true;
    }
    // Leaves out alone and returns false for a missing or bad value, so callers can test the
    // result and skip the setter. Three numbers mean opaque: [255, 128, 0] gives Rgba(255, 128, 0,
    // 255).
    bool colour(const char* key, Rgba& out) const {
        const SceneProps::Json* v = e_.props.find(key);
        if (v == nullptr) return false;
        bool ok = v->IsArray() && (v->Size() == 3 || v->Size() == 4);
        // The loop stops at the first bad element, and with ok already false it never indexes
        // something that is not an array.
        for (rapidjson::SizeType i = 0; ok && i < v->Size(); ++i)
            ok = (*v)[i].IsInt() && (*v)[i].GetInt() >= 0 && (*v)[i].GetInt() <= 255;
        if (!ok) {
            bad(key, "[r, g, b] or [r, g, b, a] with 0..255");
            return false;
        }
        const auto c = [&](rapidjson::SizeType i) { return static_cast<uint8_t>((*v)[i].GetInt()); };
        out = Rgba(c(0), c(1), c(2), v->Size() == 4 ? c(3) : 255);
        return true;
    }
    // Files are the default: a missing "resType", or one other than "frame", gives File.
    ImageSource source() const { return text("resType", "file") == "frame" ? ImageSource::Frame : ImageSource::File; }

private:
    // Names the entry's path and the property in the warning; the caller then goes on with its
    // fallback.
    void bad(const char* key, const char* want) const {
        warn("scene_prop", std::string(e_.path) + ": property \"" + key + "\" must be " + want);
    }
    const SceneEntry& e_;
};

// For classes without properties of their own; an entry's "props" are not read here.
template <class T>
Node* plain(const SceneEntry& entry) {
    T* node = T::create();
    if (node) NodeReader::applyEntryProperties(node, entry);
    return node;
}

// Calls a setter only when its key is present, so the widget's own defaults stay otherwise. The
// fallback given to flag() thus counts only for a value of the wrong kind: "clipping": 1 warns and
// sets false.
void widgetProps(ui::Widget* w, const Props& p) {
    if (p.has("enabled")) w->setEnabled(p.flag("enabled", true));
    if (p.has("touchEnabled")) w->setTouchEnabled(p.flag("touchEnabled", true));
    if (p.has("swallow")) w->setSwallowTouches(p.flag("swallow", true));
    if (p.has("clipping")) w->setClippingEnabled(p.flag("clipping", false));
}

// Properties go on before the entry's common ones, so a size in the file wins over the
// size a picture gives.
template <class T, class Fn>
Node* widget(const SceneEntry& entry, Fn&& configure) {
    // configure() gets a node that is not null, so the lambdas below need no check of their own.
    T* node = T::create();
    if (!node) return nullptr;
    Props p(entry);
    configure(node, p);
    widgetProps(node, p);
    NodeReader::applyEntryProperties(node, entry);
    return node;
}

// An unknown word gives def without a warning.
ui::ScrollDirection scrollDirection(const std::string& s, ui::ScrollDirection def) {
    if (s == "vertical") return ui::ScrollDirection::Vertical;
    if (s == "horizontal") return ui::ScrollDirection::Horizontal;
    if (s == "both") return ui::ScrollDirection::Both;
    if (s == "none") return ui::ScrollDirection::None;
    return def;
}

// Shared by the scroll, page and list views. A direction that is present but unknown sets
// Vertical, while a missing one leaves the view as it was created.
void scrollProps(ui::ScrollView* v, const Props& p) {
    if (p.has("direction")) v->setDirection(scrollDirection(p.text("direction"), ui::ScrollDirection::Vertical));
    if (p.has("bounce")) v->setBounceEnabled(p.flag("bounce", true));
    if (p.has("scrollBar")) v->setScrollBarEnabled(p.flag("scrollBar", true));
    if (p.has("inertia")) v->setInertiaEnabled(p.flag("inertia", true));
}

// Unknown words fall back to Left, and to Top in vAlign().
HAlign hAlign(const std::string& s) {
    return s == "center" ? HAlign::Center : s == "right" ? HAlign::Right : HAlign::Left;
}
VAlign vAlign(const std::string& s) {
    return s == "center" ? VAlign::Center : s == "bottom" ? VAlign::Bottom : VAlign::Top;
}

// The image goes on before the common properties, as in widget(), so an entry's own size is
// applied last. An empty or missing "image" leaves the sprite without a setImage() call.
Node* sprite(const SceneEntry& entry) {
    Sprite* s = Sprite::create();
    if (!s) return nullptr;
    Props p(entry);
    std::string image = p.text("image");
    if (!image.empty()) s->setImage(image, p.source());
    NodeReader::applyEntryProperties(s, entry);
    return s;
}

Node* button(const SceneEntry& entry) {
    return widget<ui::Button>(entry, [](ui::Button* b, const Props& p) {
        // One "resType" covers all three state images; a button cannot mix files and frames.
        ImageSource src = p.source();
        if (p.has("normal")) b->setNormalImage(p.text("normal"), src);
        if (p.has("pressed")) b->setPressedImage(p.text("pressed"), src);
        if (p.has("disabled")) b->setDisabledImage(p.text("disabled"), src);
        if (p.has("pressZoom")) b->setPressZoom(p.number("pressZoom", 0.f));
        if (p.has("titleFont")) b->setTitleFont(p.text("titleFont"));
        if (p.has("titleFontSize")) b->setTitleFontSize(p.number("titleFontSize", 20.f));
        Rgba c;
        if (p.colour("titleColor", c)) b->setTitleColor(c);
        if (p.has("title")) b->setTitleText(p.text("title"));
    });
}

// A font without a size keeps the size the text already has, and a size without a font changes
// only the size. "outlineWidth" is read only when "outlineColor" is valid, and is 1 when left out.
Node* text(const SceneEntry& entry) {
    return widget<ui::Text>(entry, [](ui::Text* t, const Props& p) {
        if (p.has("font"))
            t->setFont(p.text("font"), p.has("fontSize") ? p.number("fontSize", 20.f) : t->fontSize());
        else if (p.has("fontSize"))
            t->setFontSize(p.number("fontSize", 20.f));
        if (p.has("hAlign")) t->setHAlign(hAlign(p.text("hAlign")));
        if (p.has("vAlign")) t->setVAlign(vAlign(p.text("vAlign")));
        Size area;
        if (p.size("area", area)) t->setArea(area);
        Rgba c;
        if (p.colour("textColor", c)) t->setTextColor(c);
        Rgba outline;
        if (p.colour("outlineColor", outline)) t->setOutline(outline, p.number("outlineWidth", 1.f));
        if (p.has("text")) t->setString(p.text("text"));
    });
}

// Does not use widget(), because with "fnt" the text and font go into create() together. Without
// it the text is set afterwards, so it is never set twice.
Node* bitmapText(const SceneEntry& entry) {
    Props p(entry);
    ui::BitmapText* t = p.has("fnt") ? ui::BitmapText::create(p.text("text"), p.text("fnt")) : ui::BitmapText::create();
    if (!t) return nullptr;
    if (!p.has("fnt") && p.has("text")) t->setString(p.text("text"));
    widgetProps(t, p);
    NodeReader::applyEntryProperties(t, entry);
    return t;
}

Node* imageView(const SceneEntry& entry) {
    return widget<ui::ImageView>(entry, [](ui::ImageView* v, const Props& p) {
        if (p.has("image")) v->setImage(p.text("image"), p.source());
    });
}

Node* loadingBar(const SceneEntry& entry) {
    return widget<ui::LoadingBar>(entry, [](ui::LoadingBar* b, const Props& p) {
        if (p.has("image")) b->setImage(p.text("image"), p.source());
        // Only the word "right" gives Right; other values give Left.
        if (p.has("direction"))
            b->setDirection(p.text("direction") == "right" ? ui::LoadingBar::Direction::Right
                                                           : ui::LoadingBar::Direction::Left);
        if (p.has("percent")) b->setPercent(p.number("percent", 0.f));
    });
}

// Serves the view types that have no properties beyond the scrolling ones.
template <class T>
Node* scroller(const SceneEntry& entry) {
    return widget<T>(entry, [](T* v, const Props& p) { scrollProps(v, p); });
}

Node* listView(const SceneEntry& entry) {
    return widget<ui::ListView>(entry, [](ui::ListView* v, const Props& p) {
        scrollProps(v, p);
        if (p.has("itemsMargin")) v->setItemsMargin(p.number("itemsMargin", 0.f));
    });
}

Node* panel(const SceneEntry& entry) {
    return widget<ui::Panel>(entry, [](ui::Panel* v, const Props& p) {
        Rgba c;
        if (p.colour("backgroundColor", c)) v->setBackgroundColor(c);
    });
}

// The file is needed at creation, so "file" is read first; a missing one passes an empty name to
// create().
Node* particles(const SceneEntry& entry) {
    Props p(entry);
    Particles* ps = Particles::create(p.text("file"));
    if (!ps) return nullptr;
    if (p.has("duration")) ps->setDuration(p.number("duration", -1.f));
    if (p.has("autoRemove")) ps->setAutoRemove(p.flag("autoRemove", false));
    NodeReader::applyEntryProperties(ps, entry);
    return ps;
}

Node* skeleton(const SceneEntry& entry) {
    Props p(entry);
    // "scale" is an argument of create(), apart from the entry's common scale, which is applied to
    // the node at the end.
    Skeleton* s = Skeleton::create(p.text("json"), p.text("atlas"), p.number("scale", 1.f));
    if (!s) return nullptr;
    if (p.has("skin")) s->setSkin(p.text("skin"));
    // "loop" is read only along with an animation and is true when left out. The skin is set
    // before the animation starts.
    if (p.has("animation")) s->setAnimation(0, p.text("animation"), p.flag("loop", true));
    NodeReader::applyEntryProperties(s, entry);
    return s;
}

}  // namespace

// The string is the class name an entry carries, and a new builder needs a line here to be found.
// Each builder takes the entry and returns a Node pointer.
void registerEngineBuilders() {
    SceneLoader::registerBuilder("Node", plain<Node>);
    SceneLoader::registerBuilder("Layer", plain<Layer>);
    SceneLoader::registerBuilder("Sprite", sprite);
    SceneLoader::registerBuilder("Button", button);
    SceneLoader::registerBuilder("Text", text);
    SceneLoader::registerBuilder("BitmapText", bitmapText);
    SceneLoader::registerBuilder("ImageView", imageView);
    SceneLoader::registerBuilder("LoadingBar", loadingBar);
    SceneLoader::registerBuilder("ScrollView", scroller<ui::ScrollView>);
    SceneLoader::registerBuilder("PageView", scroller<ui::PageView>);
    SceneLoader::registerBuilder("ListView", listView);
    SceneLoader::registerBuilder("Panel", panel);
    SceneLoader::registerBuilder("Layout", panel);  // the editor's name for a panel
    SceneLoader::registerBuilder("Particles", particles);
    SceneLoader::registerBuilder("Skeleton", skeleton);

    // Returns false for a node that is not a widget, so the caller learns that nothing was bound.
    // fn must hold a function, as calling an empty std::function throws.
    SceneLoader::setClickBinder([](Node* node, CallbackHandler::ClickFn fn) {
        auto* w = dynamic_cast<ui::Widget*>(node);
        if (!w) return false;
        w->setClickHandler([fn = std::move(fn)](ui::Widget* sender) { fn(sender); });
        return true;
    });
    // Gives the loader two functions, one to store an entry's layout values on a node and one to
    // run the layout.
    SceneLoader::setLayout([](Node* node, const ValueDict& dict) { ui::applyLayoutDict(node, dict); },
                           [](Node* node) { ui::doLayout(node); });
}

}  // namespace pf::detail
