// PageView: a horizontal scroll view of pages as wide as the view. A slow drag settles on
// the page nearest the view's centre; a flick (released faster than kFlickSpeed after more
// than kFlickDistance) turns to the neighbour it points at. A turn event follows when the
// settling ends on another page than before.
#pragma once

#include <functional>
#include <vector>

#include "ui/ScrollView.h"

namespace pf::ui {

enum class PageEvent { Turning };

class PageView : public ScrollView {
public:
    using PageHandler = std::function<void(PageView*, PageEvent)>;
    static constexpr float kTurnSeconds = 0.3f;
    static constexpr float kFlickSpeed = 500.f;    // points per second
    static constexpr float kFlickDistance = 20.f;  // points

    static PageView* create() { return createObject<PageView>(); }
    bool init() override;

    void addPage(Widget* page);
    void insertPage(Widget* page, size_t index);
    void removePage(size_t index);
    void removeAllPages();
    const std::vector<Widget*>& pages() const { return pages_; }
    Widget* page(size_t index) const { return index < pages_.size() ? pages_[index] : nullptr; }
    size_t pageCount() const { return pages_.size(); }

    // Scrolls to the page (clamped) over kTurnSeconds.
    void scrollToPage(long index);
    void scrollToPage(long index, float seconds);
    // Jumps without animation and without a turn event.
    void setCurrentPage(long index);
    // The page nearest the view's centre (-1 without pages), updated on every move.
    long currentPage() const { return current_; }
    long previousPage() const { return previous_; }

    virtual void addEventListener(PageHandler fn) { pageHandler_ = std::move(fn); }

    void setContentSize(const Size& size) override;
    void doLayout() override;

public:
    PageView() = default;

protected:
    ~PageView() override = default;
    // Calls the page handler with Turning and then previous := current.
    void raiseTurning();
    void onInnerMoved() override;
    void onAutoScrollEnded() override;
    void onDragStarted() override { dragFrom_ = current_; }
    void onDragEnded(bool moved) override;
    Widget* createCloneInstance() const override { return PageView::create(); }
    void copyProperties(const Widget* from) override;
    void copyChildren(const Widget* from) override;
    long nearestPage() const;
    // The page the settling goes to after a drag that began on `from`.
    long settlingPage(long from) const;
    PageHandler pageHandler_;

private:
    std::vector<Widget*> pages_;  // children of the inner container
    long current_ = -1;
    long previous_ = -1;
    long dragFrom_ = -1;  // the page settled on when the current drag began
};

}  // namespace pf::ui
