/*
 * Keeps what is zoomed apart from what listens for touches. Children go into a content node that
 * is scaled, while the two recognisers sit beside it in the inner container and are moved back
 * over the visible area by doLayout whenever scrolling or zooming marks the view for layout. A
 * pinch changes the scale, resizes the inner container from the stored unzoomed size, then scrolls
 * so that the point between the fingers stays put.
 */
#include "Garden/EdenScrollView.h"

#include "Framework/PinchGestureRecognizer.h"
#include "Framework/TapGestureRecognizer.h"
#include "app/Stage.h"
#include "events/Touch.h"
#include "ui/Panel.h"

bool EdenScrollView::init() {
    if (!pf::ui::ScrollView::init()) return false;
    content = pf::Node::create();
    if (content == nullptr) return false;
    content->setAnchor(pf::Point(0, 0));
    content->setPosition(0, 0);
    innerContainer()->addChild(content);

    pinch = PinchGestureRecognizer::create();
    tap = TapGestureRecognizer::create(1, 1, 0.5f);
    if (pinch == nullptr || tap == nullptr) return false;
    // Sized and placed by doLayout over the visible area, not by their parent.
    pinch->setFillParentEnabled(false);
    tap->setFillParentEnabled(false);
    pinch->onPinch = [this](PinchGestureRecognizer* r) { onPinch(r); };
    tap->onTap = [this](TapGestureRecognizer* r) { onTapGesture(r); };
    // Added to the inner container directly: this class's addChild would put them into the content
    // node and zoom them with it.
    innerContainer()->addChild(pinch);
    innerContainer()->addChild(tap);
    // Installs the wrapper even with no outside handler, because it is what requests a layout
    // while scrolling.
    setScrollHandler({});
    return true;
}

void EdenScrollView::setScrollHandler(ScrollHandler fn) {
    pf::ui::ScrollView::setScrollHandler([this, fn = std::move(fn)](pf::ui::ScrollView* view, pf::ui::ScrollEvent e) {
        if (e == pf::ui::ScrollEvent::Scrolling) pf::Stage::instance().markForLayout(this);
        if (fn) fn(view, e);
    });
}

void EdenScrollView::addChild(pf::Node* child) {
    content->addChild(child);
}
void EdenScrollView::addChild(pf::Node* child, int localZ) {
    content->addChild(child, localZ);
}
void EdenScrollView::addChild(pf::Node* child, int localZ, int tag) {
    content->addChild(child, localZ, tag);
}
void EdenScrollView::addChild(pf::Node* child, int localZ, const std::string& name) {
    content->addChild(child, localZ, name);
}

void EdenScrollView::setInnerContainerSize(const pf::Size& size) {
    baseInnerSize = size;
    pf::ui::ScrollView::setInnerContainerSize(size);
    pf::Stage::instance().markForLayout(this);
}

float EdenScrollView::getContentScale() const {
    return content == nullptr ? 1.f : content->scale();
}

// With a base size of 1000 x 600, scale 2 gives 2000 x 1200 and y = (600 - 1200) / 2 = -300, which
// centres the growth vertically; x is kept.
void EdenScrollView::setContentScale(float scale) {
    if (content == nullptr || scale < kMinScale || scale > kMaxScale) return;
    content->setScale(scale);
    const pf::Size sized = baseInnerSize * scale;
    const float x = innerContainer()->position().x;
    // The base class version is called so that baseInnerSize keeps the unzoomed size; the override
    // would store the zoomed one and the zoom would compound.
    pf::ui::ScrollView::setInnerContainerSize(sized);
    setInnerPosition(pf::Point(x, (baseInnerSize.height - sized.height) / 2));
    pf::Stage::instance().markForLayout(this);
}

void EdenScrollView::doLayout() {
    // The inverse of the scroll offset: with the inner container at x = -400 the recognisers go to
    // x = 400, which is the visible left edge.
    const pf::Point cover = -innerContainer()->position();
    for (pf::Node* r : {static_cast<pf::Node*>(pinch), static_cast<pf::Node*>(tap)}) {
        if (r == nullptr) continue;
        r->setContentSize(contentSize());
        r->setPosition(cover);
    }
    if (content != nullptr) content->setContentSize(contentSize());
    pf::ui::ScrollView::doLayout();
}

void EdenScrollView::onTapGesture(TapGestureRecognizer* recognizer) {
    if (recognizer->getStatus() != GestureRecognizer::kStatusRecognized) return;
    if (delegate != nullptr) delegate->onTap(recognizer->getGestureLocation());
}

void EdenScrollView::onPinch(PinchGestureRecognizer* recognizer) {
    switch (recognizer->getStatus()) {
        case GestureRecognizer::kStatusBegan:
            if (!twoFingerPan) recognizer->setSwallowTouches(true);
            break;
        case GestureRecognizer::kStatusChanged: {
            const float factor = recognizer->getPinchFactor();
            const float next = getContentScale() * factor;
            // The limits are inclusive; a step past them is dropped whole.
            if (next < kMinScale || next > kMaxScale) return;
            // Taken before the scale changes, since the offset below needs the point as it was in
            // the old size.
            const pf::Point p = innerContainer()->toNodeSpace(recognizer->getGestureLocation());
            setContentScale(next);
            // Zooming moves the point from p to p * factor, and this offset takes it back: at x =
            // 500 with factor 1.2 it lands on 600, so the view scrolls by -100.
            pf::Point offset = p - p * factor;
            if (twoFingerPan) offset += recognizer->getPinchTraslation();
            scrollBy(offset);
            if (delegate != nullptr) delegate->onPin(this);
            break;
        }
        case GestureRecognizer::kStatusRecognized: {
            if (!twoFingerPan) recognizer->setSwallowTouches(false);
            // Ends the scroll view's own drag at the place where the pinch finished.
            pf::Touch release(0, recognizer->getGestureLocation());
            endDragWith(&release);
            break;
        }
        default:
            break;
    }
}
