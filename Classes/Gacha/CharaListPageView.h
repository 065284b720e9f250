// CharaListPageView: a paged grid of life cards, six a page in two rows of three, a row of
// paging dots under the pages, a level label under each card, silhouettes for lives not owned
// and a selection mark. With dragging on (the deck editor) a card's ball can be pulled up out
// of the list and dropped elsewhere.
//
// Pages are built lazily: pages 0 and 1 by setCharaIds, then the current page and the next on
// each turn. Positions given to setSelected / unSelected index the cards made so far.
#pragma once

#include <functional>
#include <vector>

#include "Framework/T_NodeReader.h"
#include "base/Geometry.h"
#include "base/Value.h"
#include "scene/Node.h"
#include "ui/PageView.h"

class CharaProfileNode;
class CustomPageView;

namespace pf {
class Sprite;
class Touch;
namespace ui {
class Panel;
}
}  // namespace pf

class CharaListPageView : public pf::Node {
public:
    using SelectedCallback = std::function<void(int index, int charaId)>;
    using DragEndCallback = std::function<void(const pf::Point& at, int charaId)>;

    static constexpr int kPerPage = 6;
    static constexpr int kColumns = 3;
    static constexpr float kPageWidth = 640.f;
    static constexpr float kPageHeight = 444.f;
    static constexpr float kDotY = -247.f;
    // A press becomes a drag (up) or a scroll (any other way) past this distance.
    static constexpr float kDragDistance = 50.f;
    // The dragged ball floats this far above the finger.
    static constexpr float kBallLift = 80.f;

    static CharaListPageView* create() { return pf::createObject<CharaListPageView>(); }
    bool init() override;

    virtual const SelectedCallback& getOnSelected() const { return onSelected; }
    virtual void setOnSelected(const SelectedCallback& fn) { onSelected = fn; }
    virtual const DragEndCallback& getOnDragEnd() const { return onDragEnd; }
    virtual void setOnDragEnd(const DragEndCallback& fn) { onDragEnd = fn; }

    // Card listeners and deck marks follow on pages drawn afterwards; taps at once.
    void setEnableCharaDrag(bool enabled) { dragEnabled = enabled; }
    bool isCharaDragEnabled() const { return dragEnabled; }

    // Rebuilds the whole list for these ids (ints), in display order, back on page 0.
    void setCharaIds(const pf::ValueList& ids);
    // Mark or unmark the card at that position of the cards made so far; out of range: nothing.
    void setSelected(int index);
    void unSelected(int index);
    // The same for the first position of the id; an id not listed: nothing.
    void setSelectedFromCharaId(int id);
    void unSelectedFromCharaId(int id);

    void pageViewEvent(pf::ui::PageView* sender, pf::ui::PageEvent type);
    void drawPage(int page);
    void refreshPaging();

    // For the owners and tests.
    CustomPageView* getPageView() const { return pageView; }
    const std::vector<CharaProfileNode*>& getCards() const { return cards; }
    const std::vector<pf::Sprite*>& getPagingDots() const { return dots; }
    const std::vector<pf::ui::Panel*>& getPages() const { return pages; }
    int getCurrentPage() const { return currentPage; }
    int getPageCount() const { return static_cast<int>(pages.size()); }
    bool isPageDrawn(int page) const;
    pf::Sprite* getDraggedBall() const { return draggedBall; }

    CharaListPageView() = default;

protected:
    ~CharaListPageView() override;

private:
    void onCardButton(int position, int id, int event);
    bool onCardBegan(CharaProfileNode* card, pf::Touch* touch);
    void onCardMoved(int id, pf::Touch* touch);
    void onCardEnded(int id, pf::Touch* touch, bool cancelled);

    SelectedCallback onSelected;
    DragEndCallback onDragEnd;
    CustomPageView* pageView = nullptr;  // child once made
    std::vector<int> ids;
    std::vector<pf::ui::Panel*> pages;     // held by the page view
    std::vector<pf::Sprite*> dots;         // children
    std::vector<CharaProfileNode*> cards;  // held by their buttons
    std::vector<bool> drawn;
    pf::Point touchStart;
    pf::Sprite* draggedBall = nullptr;  // child while dragging
    int currentPage = 0;
    bool dragEnabled = false;
    bool pressing = false;
};

class CharaListPageViewReader : public T_NodeReader<CharaListPageViewReader, CharaListPageView> {
public:
    CharaListPageViewReader() {}
    ~CharaListPageViewReader() override {}
};
