/*
 * Lays out a list of lives as cards on horizontal pages, with a row of paging dots. setCharaIds()
 * rebuilds everything but fills just the first two pages; pageViewEvent() fills a page and its
 * successor when the view turns to it. A touch on an owned card reaches both its button, which
 * reports a selection, and, with dragging enabled, a listener that can turn an upward movement
 * into a dragged ball. The two share the flag pressing, which tells a tap from a movement.
 */
#include "Gacha/CharaListPageView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Core/Const.h"
#include "Core/SoundManager.h"
#include "Core/UtilColor.h"
#include "Gacha/CharaProfileNode.h"
#include "Gacha/CustomPageView.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/UserDataManager.h"
#include "app/Stage.h"
#include "base/Trace.h"
#include "events/Events.h"
#include "events/TouchListener.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrames.h"
#include "scenefile/SceneLoader.h"
#include "ui/Button.h"
#include "ui/Panel.h"
#include "ui/Text.h"

namespace {

const char* const kSheet = "images/chara_list/chara_list.plist";
const char* const kSeDrag = "deck_drag.mp3";
constexpr float kDotGap = 10.f;

bool listed(const pf::ValueList& list, int id) {
    for (const pf::Value& v : list)
        if (v.toInt() == id) return true;
    return false;
}

}  // namespace

CharaListPageView::~CharaListPageView() = default;

bool CharaListPageView::init() {
    if (!pf::Node::init()) return false;
    // The sheet and the reader have to be in place before setCharaIds(), which creates sprites by
    // frame name and loads the card's scene file.
    pf::SpriteFrames::instance().addSheet(kSheet);
    pf::SceneLoader::registerReader("CharaProfileNodeReader", CharaProfileNodeReader::getInstance);
    return true;
}

bool CharaListPageView::isPageDrawn(int page) const {
    return page >= 0 && page < static_cast<int>(drawn.size()) && drawn[static_cast<size_t>(page)];
}

// Can be called repeatedly: the page view and its event listener are made once and reused, while
// cards, pages, dots and a ball still being dragged are thrown away.
void CharaListPageView::setCharaIds(const pf::ValueList& list) {
    ids.clear();
    for (const pf::Value& v : list) ids.push_back(v.toInt());
    currentPage = 0;
    // Rounds up, so a partly filled last page counts. If kPerPage were 6, 13 ids would give 18 / 6
    // = 3 pages and an empty list 5 / 6 = 0.
    const int pageCount = static_cast<int>((ids.size() + kPerPage - 1) / kPerPage);

    if (pageView == nullptr) {
        pageView = CustomPageView::create();
        if (pageView == nullptr) return;
        pageView->setContentSize(pf::Size(kPageWidth, kPageHeight));
        // Placed by its lower-left corner: the view spans the list node's centre.
        pageView->setAnchor(pf::Point(0.f, 0.f));
        pageView->setPosition(-kPageWidth / 2.f, -kPageHeight / 2.f);
        pageView->setCascadeOpacityEnabled(true);
        addChild(pageView);
        pageView->addEventListener(
            [this](pf::ui::PageView* sender, pf::ui::PageEvent type) { pageViewEvent(sender, type); });
    }

    for (CharaProfileNode* card : cards) card->removeFromParent(true);
    cards.clear();
    pages.clear();
    drawn.clear();
    for (pf::Sprite* dot : dots) dot->removeFromParent(true);
    dots.clear();
    // The pointer is cleared along with the ball, so that a move or an end still to come from the
    // old touch does not use a removed sprite.
    if (draggedBall != nullptr) {
        draggedBall->removeFromParent(true);
        draggedBall = nullptr;
    }
    pressing = false;
    pageView->removeAllPages();
    pageView->setDirection(pf::ui::ScrollDirection::Horizontal);

    for (int i = 0; i < pageCount; ++i) {
        drawn.push_back(false);
        pf::ui::Panel* page = pf::ui::Panel::create();
        if (page == nullptr) continue;
        page->setCascadeOpacityEnabled(true);
        pages.push_back(page);
        pageView->addPage(page);
        pf::Sprite* dot = pf::Sprite::createFromFrame("cl_paging_off.png");
        if (dot == nullptr) continue;
        const float w = dot->contentSize().width;
        const int half = pageCount / 2;
        // Centres the row of dots on x = 0. With dots 20 wide and the gap of 10, four dots start
        // at -55 and have their centres at -45, -15, 15 and 45; three start at -40 and stand at
        // -30, 0 and 30.
        const float start = pageCount % 2 == 0 ? -(w + kDotGap) * static_cast<float>(half) + kDotGap / 2.f
                                               : -(w + kDotGap) * static_cast<float>(half) - w / 2.f;
        dot->setPosition((w + kDotGap) * static_cast<float>(i) + start + w / 2.f, kDotY);
        addChild(dot);
        dots.push_back(dot);
    }

    pageView->setCurrentPage(0);
    drawPage(0);
    drawPage(1);
    refreshPaging();
}

// Fills a page once and ignores numbers out of range, so callers can ask for the page after the
// last one. The page is marked before it is filled, and setCharaIds() is what clears the marks.
// Deck, ownership and dragEnabled are read at this moment: a later change does not reach the cards
// already drawn.
void CharaListPageView::drawPage(int page) {
    if (page < 0 || page >= static_cast<int>(pages.size()) || drawn[static_cast<size_t>(page)]) return;
    drawn[static_cast<size_t>(page)] = true;
    pf::ui::Panel* container = pages[static_cast<size_t>(page)];

    UserDataManager* user = UserDataManager::getInstance();
    const pf::ValueList deck = user->getDeck();
    const pf::ValueList owned = user->getHasCharaIds();
    const float pageW = kPageWidth;
    const float pageH = kPageHeight;

    for (int slot = 0; slot < kPerPage; ++slot) {
        const size_t position = static_cast<size_t>(page) * kPerPage + static_cast<size_t>(slot);
        if (position >= ids.size()) break;
        const int id = ids[position];
        const int row = slot / kColumns;
        const int column = slot % kColumns;

        pf::ui::Button* button = pf::ui::Button::create("cl_dummy.png", "", "", pf::ui::Source::Frame);
        if (button == nullptr) continue;
        button->setPressZoom(0.f);
        button->setCascadeOpacityEnabled(true);
        // Neither the button nor the card's listener swallows the touch, so the page view can
        // still scroll when a finger lands on a card.
        button->setSwallowTouches(false);

        auto* card = dynamic_cast<CharaProfileNode*>(pf::SceneLoader::load("nodes/CharaProfileNode.csb"));
        const pf::Size buttonSize = button->contentSize();
        if (card != nullptr) {
            card->drawCharaData(CharaTableDataManager::getInstance()->getData(id));
            card->setPosition(buttonSize.width / 2.f, buttonSize.height / 2.f);
            card->setCascadeOpacityEnabled(true);
            card->setContentSize(buttonSize);
            cards.push_back(card);
        }

        // Only an owned life gets handlers. The drag listener needs a card and dragEnabled, the
        // selection handler just the button; the other cards turn into silhouettes and stay
        // without a reaction.
        if (listed(owned, id)) {
            if (dragEnabled && card != nullptr) {
                pf::TouchListener* listener = pf::TouchListener::create();
                listener->setSwallowTouches(false);
                listener->onBegin = [this, card](pf::Touch* t) { return onCardBegan(card, t); };
                listener->onMove = [this, id](pf::Touch* t) { onCardMoved(id, t); };
                listener->onEnd = [this, id](pf::Touch* t) { onCardEnded(id, t, false); };
                listener->onCancel = [this, id](pf::Touch* t) { onCardEnded(id, t, true); };
                pf::Stage::instance().events().addListener(listener, card);
            }
            // The position in the whole list, not on the page: slot 3 of page 2 is 2 * kPerPage +
            // 3.
            const int index = static_cast<int>(position);
            button->setTouchHandler([this, index, id](pf::ui::Widget*, pf::ui::TouchEvent event) {
                onCardButton(index, id, static_cast<int>(event));
            });
        } else if (card != nullptr) {
            card->setSecret();
        }

        if (card != nullptr) button->addChild(card);
        const pf::Size cardSize = card != nullptr ? card->contentSize() : buttonSize;
        const float w = cardSize.width;
        const float h = cardSize.height + 37.f;
        // Column 1 and row 1 are the middle of the grid. With a card 100 wide on a page 400 wide,
        // columns 0, 1 and 2 stand at 92, 200 and 308. The 37 added to the card's height widens
        // the step between rows, which leaves space for the level label under the button.
        button->setPosition((w + 8.f) * static_cast<float>(column) + pageW / 2.f - w - 8.f,
                            (pageH - h) / 2.f + h + 8.f - (h + 8.f) * static_cast<float>(row));
        container->addChild(button);

        const CharaData chara = user->getCharaData(id);
        pf::ui::Text* label =
            pf::ui::Text::create("LV" + std::to_string(chara.charaLevel), Const::FONT_BOLD_NAME, 26.f);
        if (label != nullptr) {
            label->setTextColor(UtilColor::getColorForHex(0x111111, 255));
            const pf::Point at = button->position();
            const pf::Point anchor = button->anchor();
            // Works back from the button's position and anchor to its lower edge, then puts the
            // label at the button's middle, 20 below that edge.
            label->setPosition(at.x - buttonSize.width * anchor.x + buttonSize.width / 2.f,
                               at.y - buttonSize.height * anchor.y - 20.f);
            container->addChild(label);
        }

        // Deck members are marked just in a list that allows dragging.
        if (dragEnabled && card != nullptr && listed(deck, id)) card->setSelected();
    }
}

// With dragging enabled, a release counts as a selection only while pressing is still set, that
// is, when the finger has not moved beyond kDragDistance. Without dragging there is no listener to
// set the flag, so it is not asked.
void CharaListPageView::onCardButton(int position, int id, int event) {
    if (event != static_cast<int>(pf::ui::TouchEvent::Ended)) return;
    if ((pressing || !dragEnabled) && onSelected) {
        // Calls a copy, so the function stays alive if the receiver replaces onSelected while it
        // runs.
        SelectedCallback fn = onSelected;
        fn(position, id);
    }
}

bool CharaListPageView::onCardBegan(CharaProfileNode* card, pf::Touch* touch) {
    // The box is in the parent's space but the touch is tested in the card's own. For an unscaled
    // card anchored at its lower left in a button of 100 × 140, the card stands at (50, 70), and
    // the shift by the full size gives a box from (-50, -70) to (50, 70), centred on the card's
    // origin.
    pf::Rect box = card->boundingBox();
    box.origin.x -= box.size.width;
    box.origin.y -= box.size.height;
    if (!box.contains(card->toNodeSpace(touch->location()))) return false;
    pressing = true;
    touchStart = touch->location();
    return true;
}

// The first movement beyond kDragDistance decides the gesture, with the vertical one tested first:
// upwards starts a drag, while downwards or sideways just ends the press. Once pressing is
// cleared, further moves do no more than carry an existing ball along.
void CharaListPageView::onCardMoved(int id, pf::Touch* touch) {
    const pf::Point at = touch->location();
    if (pressing) {
        if (std::fabs(at.y - touchStart.y) > kDragDistance) {
            pressing = false;
            if (at.y > touchStart.y) {
                SoundManager::getInstance()->playSoundEffect(kSeDrag);
                if (draggedBall != nullptr) draggedBall->removeFromParent(true);
                draggedBall = pf::Sprite::create("images/chara/" + std::to_string(id) + "/ball.png");
                if (draggedBall != nullptr) {
                    draggedBall->setScale(1.2f);
                    // The ball is held kBallLift above the finger; the touch is in world space, so
                    // the lifted point is converted to this node's space.
                    draggedBall->setPosition(toNodeSpace(pf::Point(at.x, at.y + kBallLift)));
                    addChild(draggedBall);
                }
                if (pageView != nullptr) {
                    // The same touch may already have shifted the pages, so scrolling is locked
                    // for the drag and the view goes back to its current page.
                    pageView->setDirection(pf::ui::ScrollDirection::None);
                    pageView->scrollToPage(pageView->currentPage());
                }
            }
        } else if (std::fabs(at.x - touchStart.x) > kDragDistance) {
            pressing = false;
        }
    } else if (draggedBall != nullptr) {
        draggedBall->setPosition(toNodeSpace(pf::Point(at.x, at.y + kBallLift)));
    }
}

// Leaves pressing untouched, because the button's own release handler reads it and may run after
// this one.
void CharaListPageView::onCardEnded(int id, pf::Touch* touch, bool cancelled) {
    if (draggedBall != nullptr) {
        draggedBall->removeFromParent(true);
        // The ball is gone and its pointer cleared before the callback runs, so a receiver that
        // rebuilds the list finds no drag in progress. A cancelled touch removes the ball without
        // a report.
        draggedBall = nullptr;
        if (!cancelled && onDragEnd) {
            DragEndCallback fn = onDragEnd;
            const pf::Point at = touch->location();
            // Reports in world space where the ball was, not the finger: a release at (200, 300)
            // gives (200, 300 + kBallLift).
            fn(pf::Point(at.x, at.y + kBallLift), id);
        }
    }
    // Runs after each touch, dragged or not, and undoes the scroll lock that onCardMoved() may
    // have set.
    if (pageView != nullptr) pageView->setDirection(pf::ui::ScrollDirection::Horizontal);
}

void CharaListPageView::pageViewEvent(pf::ui::PageView*, pf::ui::PageEvent type) {
    if (type != pf::ui::PageEvent::Turning || pageView == nullptr) return;
    currentPage = static_cast<int>(pageView->currentPage());
    pf::Trace::instance().record("chara_list.page", std::to_string(currentPage));
    drawPage(currentPage);
    // The following page is filled in advance, so its cards are there when the player swipes on.
    drawPage(currentPage + 1);
    refreshPaging();
}

void CharaListPageView::refreshPaging() {
    for (size_t i = 0; i < dots.size(); ++i)
        dots[i]->setFrame(static_cast<int>(i) == currentPage ? "cl_paging_on.png" : "cl_paging_off.png");
}

// An index at or beyond the number of cards made so far is ignored, as is a negative one.
void CharaListPageView::setSelected(int index) {
    if (index < 0 || index >= static_cast<int>(cards.size())) return;
    cards[static_cast<size_t>(index)]->setSelected();
}

void CharaListPageView::unSelected(int index) {
    if (index < 0 || index >= static_cast<int>(cards.size())) return;
    cards[static_cast<size_t>(index)]->setUnSelected();
}

// An id that is not in the list changes nothing; for an id listed twice the first place counts.
void CharaListPageView::setSelectedFromCharaId(int id) {
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it != ids.end()) setSelected(static_cast<int>(it - ids.begin()));
}

void CharaListPageView::unSelectedFromCharaId(int id) {
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it != ids.end()) unSelected(static_cast<int>(it - ids.begin()));
}
