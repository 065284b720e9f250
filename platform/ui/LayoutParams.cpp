/*
 * Reads layout fields from a dictionary and uses them to size and place widgets inside their
 * parent. applyLayoutDict only stores the fields on a widget; nothing moves until doLayout hands
 * each widget child with active fields to applyLayout. Parents are settled before their children,
 * because a child's result depends on the parent's final size.
 */
#include "ui/LayoutParams.h"

#include <algorithm>
#include <cmath>

#include "base/Trace.h"
#include "scene/Node.h"
#include "ui/Widget.h"

namespace pf::ui {

namespace {

// Takes only Int and Double, so the text "5" is refused, as are NaN and infinity, which would
// spread through every later sum. On failure out is not written.
bool number(const Value& v, float* out) {
    if (v.type() != Value::Type::Int && v.type() != Value::Type::Double) return false;
    double d = v.toDouble();
    if (!std::isfinite(d)) return false;
    *out = static_cast<float>(d);
    return true;
}

// The first number may already be written when the second fails. fromDict can allow that because
// it parses into a copy.
bool pair(const Value& v, float* a, float* b) {
    if (v.type() != Value::Type::List || v.asList().size() != 2) return false;
    return number(v.asList()[0], a) && number(v.asList()[1], b);
}

}  // namespace

bool LayoutParams::fromDict(const ValueDict& dict, LayoutParams* out, std::string* error) {
    // Works on a copy of the caller's current values: keys absent from the dictionary keep them,
    // and an error part way leaves out unchanged.
    LayoutParams p = *out;
    auto bad = [&](const std::string& key) {
        if (error) *error = "layout field \"" + key + "\" is malformed";
        return false;
    };
    for (const auto& [key, v] : dict) {
        if (key == "hEdge") {
            std::string s = v.toString();
            if (s == "left")
                p.hEdge = HEdge::Left;
            else if (s == "center")
                p.hEdge = HEdge::Center;
            else if (s == "right")
                p.hEdge = HEdge::Right;
            else if (s == "none")
                p.hEdge = HEdge::None;
            else
                return bad(key);
        } else if (key == "vEdge") {
            std::string s = v.toString();
            if (s == "top")
                p.vEdge = VEdge::Top;
            else if (s == "center")
                p.vEdge = VEdge::Center;
            else if (s == "bottom")
                p.vEdge = VEdge::Bottom;
            else if (s == "none")
                p.vEdge = VEdge::None;
            else
                return bad(key);
        } else if (key == "left" || key == "top" || key == "right" || key == "bottom") {
            float* f = key == "left" ? &p.left : key == "top" ? &p.top : key == "right" ? &p.right : &p.bottom;
            if (!number(v, f)) return bad(key);
        } else if (key == "margin") {
            // The order is left, top, right, bottom: [10, 20, 30, 40] gives left 10 and bottom 40.
            // If single edges are given as well, the key visited last wins.
            if (v.type() != Value::Type::List || v.asList().size() != 4) return bad(key);
            const ValueList& l = v.asList();
            if (!number(l[0], &p.left) || !number(l[1], &p.top) || !number(l[2], &p.right) || !number(l[3], &p.bottom))
                return bad(key);
        } else if (key == "percentPos") {
            if (!pair(v, &p.positionPercent.x, &p.positionPercent.y)) return bad(key);
            p.percentPosition = true;
        } else if (key == "percentSize") {
            // A negative size is refused, whereas percentPos accepts negative numbers and so can
            // place a widget outside its parent.
            if (!pair(v, &p.sizePercent.width, &p.sizePercent.height) || p.sizePercent.width < 0 ||
                p.sizePercent.height < 0)
                return bad(key);
            p.percentSize = true;
        } else if (key == "stretch") {
            // These values only switch stretching on; a flag that was already set in out stays
            // set.
            std::string s = v.toString();
            if (s == "width")
                p.stretchWidth = true;
            else if (s == "height")
                p.stretchHeight = true;
            else if (s == "both")
                p.stretchWidth = p.stretchHeight = true;
            else
                return bad(key);
        }
        // Unknown keys belong to editors' extras and are ignored.
    }
    *out = p;
    return true;
}

void applyLayout(Widget* node, const LayoutParams& p, const Size& parent) {
    if (!node || !p.any()) return;
    Size size = node->contentSize();
    // The percent fields are fractions, so 0.5 is half the parent. Stretching comes after and wins
    // on its axis: a parent 400 wide with left 10 and right 30 gives 360, and margins wider than
    // the parent give 0.
    if (p.percentSize) size = Size(parent.width * p.sizePercent.width, parent.height * p.sizePercent.height);
    if (p.stretchWidth) size.width = std::max(0.f, parent.width - p.left - p.right);
    if (p.stretchHeight) size.height = std::max(0.f, parent.height - p.top - p.bottom);
    if (size != node->contentSize()) node->setContentSize(size);

    // The box as drawn: scaled around the anchor.
    const float w = size.width * std::fabs(node->scaleX());
    const float h = size.height * std::fabs(node->scaleY());
    const Point a = node->isAnchorIgnored() ? Point() : node->anchor();
    Point pos = node->position();
    // Sets both axes first; an edge other than None then replaces its own axis.
    if (p.percentPosition) pos = Point(parent.width * p.positionPercent.x, parent.height * p.positionPercent.y);
    switch (p.hEdge) {
        case LayoutParams::HEdge::Left:
            // The anchor share is added so that the box's edge, not its anchor, meets the margin:
            // left 10, anchor 0.5 and width 100 give x = 60.
            pos.x = p.left + a.x * w;
            break;
        case LayoutParams::HEdge::Right:
            // Measured back from the far side: parent 400, right 10, anchor 0.5 and width 100 give
            // 340, so the box ends at 390.
            pos.x = parent.width - p.right - (1.f - a.x) * w;
            break;
        case LayoutParams::HEdge::Center:
            // Here the margins only shift the box: parent 400, anchor 0 and width 100 give 150,
            // and a left margin of 20 makes it 170.
            pos.x = parent.width * 0.5f + (a.x - 0.5f) * w + p.left - p.right;
            break;
        case LayoutParams::HEdge::None:
            break;
    }
    switch (p.vEdge) {
        case LayoutParams::VEdge::Bottom:
            pos.y = p.bottom + a.y * h;
            break;
        case LayoutParams::VEdge::Top:
            // y grows upwards, so top is taken from the parent's height: parent 300, top 20,
            // anchor 0 and height 50 give 230, with the upper edge at 280.
            pos.y = parent.height - p.top - (1.f - a.y) * h;
            break;
        case LayoutParams::VEdge::Center:
            pos.y = parent.height * 0.5f + (a.y - 0.5f) * h + p.bottom - p.top;
            break;
        case LayoutParams::VEdge::None:
            break;
    }
    node->setPosition(pos);
}

void doLayout(Node* node) {
    if (!node) return;
    // A copy, so every child is measured against the same size even if placing one alters this
    // node.
    const Size parentSize = node->contentSize();
    // Only widgets take part; they are held while placing, which may change the children.
    // Every node of a scene file passes through here, so each child is type-checked once.
    std::vector<Ref<Widget>> kids;
    for (Node* child : node->children())
        if (auto* w = dynamic_cast<Widget*>(child)) {
            // Most nodes hold no widget at all (a text's label, a picture's parts): they take
            // no list.
            if (kids.empty()) kids.reserve(node->children().size());
            kids.emplace_back(w);
        }
    if (kids.empty()) return;
    for (const Ref<Widget>& w : kids)
        if (w->layoutParams().any()) applyLayout(w.get(), w->layoutParams(), parentSize);
    // Children whose size changed place their own children again.
    for (const Ref<Widget>& w : kids) w->doLayout();
}

void applyLayoutDict(Node* node, const ValueDict& dict) {
    auto* w = dynamic_cast<Widget*>(node);
    // A null node also ends up here, because dynamic_cast of null gives null.
    if (!w) {
        warn("layout_ignored", node ? node->className() + " \"" + node->name() + "\"" : std::string("null"));
        return;
    }
    std::string error;
    // The live params are passed as the output, which is fine because fromDict writes them only on
    // success.
    if (!LayoutParams::fromDict(dict, &w->layoutParams(), &error)) warn("layout_bad", w->name() + ": " + error);
}

}  // namespace pf::ui
