// CharaSelectTableView: the table view of the life list, with four settable touch callbacks
// that run after the table's own touch handling, and a way to stop its scrolling.
#pragma once

#include <functional>

#include "ui/TableView.h"

class CharaSelectTableView : public pf::ui::TableView {
public:
    using BeganFn = std::function<bool(pf::Touch*)>;
    using TouchFn = std::function<void(pf::Touch*)>;

    static CharaSelectTableView* create(pf::ui::TableDataSource* dataSource, const pf::Size& viewSize);
    static CharaSelectTableView* create(pf::ui::TableDataSource* dataSource, const pf::Size& viewSize,
                                        pf::Node* container);

    virtual const BeganFn& getOnTouchBegan() const { return onTouchBeganCallback; }
    virtual void setOnTouchBegan(BeganFn fn) { onTouchBeganCallback = std::move(fn); }
    virtual const TouchFn& getOnTouchMoved() const { return onTouchMovedCallback; }
    virtual void setOnTouchMoved(TouchFn fn) { onTouchMovedCallback = std::move(fn); }
    virtual const TouchFn& getOnTouchEnded() const { return onTouchEndedCallback; }
    virtual void setOnTouchEnded(TouchFn fn) { onTouchEndedCallback = std::move(fn); }
    virtual const TouchFn& getOnTouchCancelled() const { return onTouchCancelledCallback; }
    virtual void setOnTouchCancelled(TouchFn fn) { onTouchCancelledCallback = std::move(fn); }

    // Stops a running inertia scroll and a running animated scroll.
    void stopScrolling();
    // The touch under way (or the last one) dragged the content.
    bool scrolledDuringTouch() const { return scrolled; }

    bool onTouchBegan(pf::Touch* touch) override;
    void onTouchMoved(pf::Touch* touch) override;
    void onTouchEnded(pf::Touch* touch) override;
    void onTouchCancelled(pf::Touch* touch) override;

    CharaSelectTableView() = default;

protected:
    ~CharaSelectTableView() override = default;

private:
    BeganFn onTouchBeganCallback;
    TouchFn onTouchMovedCallback;
    TouchFn onTouchEndedCallback;
    TouchFn onTouchCancelledCallback;
    bool scrolled = false;
};
