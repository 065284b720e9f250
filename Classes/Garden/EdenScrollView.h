// EdenScrollView: the garden's horizontal scroll view. Two fingers zoom its content between
// 1x and 3x about the point between them (and may pan it as well); one short tap is handed
// to the delegate in screen coordinates.
#pragma once

#include "Garden/GardenDelegates.h"
#include "base/Geometry.h"
#include "ui/ScrollView.h"

class EdenScrollView;
class PinchGestureRecognizer;
class TapGestureRecognizer;

class EdenScrollView : public pf::ui::ScrollView {
public:
    static constexpr float kMinScale = 1.f;
    static constexpr float kMaxScale = 3.f;

    static EdenScrollView* create() { return pf::createObject<EdenScrollView>(); }
    bool init() override;

    // Everything added goes into the zoomed content node.
    void addChild(pf::Node* child) override;
    void addChild(pf::Node* child, int localZ) override;
    void addChild(pf::Node* child, int localZ, int tag) override;
    void addChild(pf::Node* child, int localZ, const std::string& name) override;

    // The size at zoom 1; the inner container is this size times the zoom.
    void setInnerContainerSize(const pf::Size& size) override;
    virtual void setTwoFingerPanEnabled(bool on) { twoFingerPan = on; }
    virtual EdenScrollViewDelegate* getDelegate() const { return delegate; }
    virtual void setDelegate(EdenScrollViewDelegate* d) { delegate = d; }

    float getContentScale() const;
    // A scale outside [1, 3] changes nothing.
    void setContentScale(float scale);

    void doLayout() override;
    // The handler also gets the recognisers laid out again after every move of the content.
    void setScrollHandler(ScrollHandler fn);

    void onTapGesture(TapGestureRecognizer* recognizer);
    void onPinch(PinchGestureRecognizer* recognizer);

    pf::Node* getContentNode() const { return content; }
    PinchGestureRecognizer* getPinchRecognizer() const { return pinch; }
    TapGestureRecognizer* getTapRecognizer() const { return tap; }
    const pf::Size& getBaseInnerSize() const { return baseInnerSize; }

    EdenScrollView() = default;

protected:
    ~EdenScrollView() override = default;

private:
    EdenScrollViewDelegate* delegate = nullptr;  // the garden screen, not owned
    pf::Size baseInnerSize;
    bool twoFingerPan = false;
    pf::Node* content = nullptr;              // child of the inner container
    PinchGestureRecognizer* pinch = nullptr;  // child of the inner container
    TapGestureRecognizer* tap = nullptr;      // child of the inner container
};
