/*
 * Runs the help screen as two lists side by side, one of questions and one detail page, of which
 * one is in view at rest. The first entry fills the question list from the help table and parks
 * the detail page off to the right; a selected row leads to showDetail, and onClickBack reverses
 * its slide. The sliding flag is raised before a slide and dropped by the callback at its end, and
 * closing is raised once for good; both are tested before a new slide starts.
 */
#include "Garden/HelpScene.h"

#include <algorithm>

#include "Core/Const.h"
#include "Core/SoundManager.h"
#include "Core/UtilTransition.h"
#include "Manager/HelpTableDataManager.h"
#include "SDK/GAVocabulary.h"
#include "SDK/GoogleAnalytics.h"
#include "actions/Actions.h"
#include "base/RefCounted.h"
#include "scene/Label.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace {

// Null when the child is missing or is no list view, so callers test the result before use.
pf::ui::ListView* listNamed(pf::Node* screen, const char* name) {
    return dynamic_cast<pf::ui::ListView*>(screen->childByName(name));
}

// Rewrites one row of the detail page with a wrapping label in place of its text.
void fillDetailRow(pf::ui::Widget* row, const std::string& text, const char* labelName, float lift) {
    if (row == nullptr) return;
    auto* placeholder = dynamic_cast<pf::ui::Text*>(row->childByName("text"));
    if (placeholder == nullptr) return;
    // Hidden, not removed: its width and x position lay out the label on every later call too.
    placeholder->setVisible(false);
    // The detail rows are reused for each question, so the label of the previous one has to go
    // first.
    row->removeChildByName(labelName, true);
    pf::Label* label =
        pf::Label::create(text, Const::FONT_NORMAL_NAME, 26, pf::Size(placeholder->contentSize().width, 0),
                          pf::HAlign::Left, pf::VAlign::Top);
    if (label == nullptr) return;
    label->setName(labelName);
    label->setAnchor(pf::Point(0.f, 1.f));
    label->setLineHeight(36);
    const float height = label->contentSize().height;
    // The anchor is the label's top left corner, so its lower edge ends up at lift: a label 72
    // high with a lift of 14 has its top at 86 and its bottom at 14.
    label->setPosition(placeholder->position().x, height + lift);
    row->addChild(label);
    pf::Node* icon = row->childByName("icon");
    const float iconHeight = icon ? icon->contentSize().height : 0.f;
    // The row grows with the text but never gets lower than its icon: a label 72 high beside an
    // icon 40 high gives max(40, 117) = 117. The icon and the row are laid out afterwards, against
    // the new size.
    row->setContentSize(pf::Size(row->contentSize().width, std::max(iconHeight, height + 45)));
    if (icon != nullptr) icon->doLayout();
    row->doLayout();
}

}  // namespace

pf::Scene* HelpScene::createScene() {
    return createScreenScene<HelpSceneReader>("HelpScene");
}

bool HelpScene::init() {
    return BaseScene::init();
}

pf::CallbackHandler::ClickFn HelpScene::onLocateClickCallback(const std::string& callbackName) {
    if (callbackName == "onClickBack") return [this](pf::Node* sender) { onClickBack(sender); };
    if (callbackName == "onClickClose") return [this](pf::Node* sender) { onClickClose(sender); };
    return {};
}

void HelpScene::setButtonsVisible(bool close, bool back) {
    if (pf::Node* b = childByName("btn_close")) b->setVisible(close);
    if (pf::Node* b = childByName("btn_back")) b->setVisible(back);
}

void HelpScene::onEnter() {
    BaseScene::onEnter();
    GoogleAnalytics::trackView(GAScreen::Help);
    // Each entry counts as a view, but the list is built just once; a second pass would find the
    // template row already gone from the screen.
    if (built) return;
    built = true;
    if (pf::Node* back = childByName("btn_back")) back->setVisible(false);

    // The reference keeps the template alive after removeChild takes it off the screen, until the
    // rows have been made from it.
    pf::Ref<pf::ui::Widget> rowTemplate(dynamic_cast<pf::ui::Widget*>(childByName("list_item")));
    if (rowTemplate) removeChild(rowTemplate.get(), true);
    pf::ui::ListView* list = listNamed(this, "list_view");
    if (list != nullptr) {
        list->setScrollBarEnabled(false);
        const std::vector<HelpTableData> rows = HelpTableDataManager::getInstance()->getDatas();
        if (rowTemplate) {
            for (const HelpTableData& row : rows) {
                pf::ui::Widget* item = list->appendItem(rowTemplate.get());
                if (item == nullptr) continue;
                item->setTag(row.id);
                if (auto* title = dynamic_cast<pf::ui::Text*>(item->childByName("title")))
                    title->setString(row.question);
            }
        }
        // The index counts from 1 here, so 1 opens rows[0], and 0 or anything past the last row is
        // ignored. The handler holds its own copy of the rows because the local vector ends with
        // this block.
        list->setSelectHandler([this, rows](long index) {
            if (index < 1 || static_cast<size_t>(index) > rows.size()) return;
            if (sliding || closing) return;
            SoundManager::getInstance()->playSoundEffect("click.mp3");
            showDetail(rows[static_cast<size_t>(index) - 1].id);
        });
    }
    // With a screen 640 wide and a page 600 wide the detail page waits at x = 1240, the same place
    // onClickBack returns it to.
    if (pf::ui::ListView* detail = listNamed(this, "list_view_detail"))
        detail->setPositionX(visibleSize.width + detail->contentSize().width);
}

void HelpScene::showDetail(int id) {
    pf::ui::ListView* list = listNamed(this, "list_view");
    pf::ui::ListView* detail = listNamed(this, "list_view_detail");
    if (sliding || closing || list == nullptr || detail == nullptr) return;
    // Set only after both lists are known to exist: the callback that clears it runs on the detail
    // list, and without that the screen would stay locked.
    sliding = true;
    setButtonsVisible(false, false);

    const HelpTableData row = HelpTableDataManager::getInstance()->getData(id);
    fillDetailRow(detail->item(1), row.question, "label_question", 14);
    fillDetailRow(detail->item(2), row.answer, "label_answer", -2);
    detail->doLayout();

    // Both moves take 0.2 s, so one callback, on the page that comes in, is enough to mark the end
    // of the slide and bring the back button out.
    list->runAction(pf::MoveTo::create(0.2f, pf::Point(-visibleSize.width, list->position().y)));
    detail->runAction(pf::Sequence::create({
        pf::MoveTo::create(0.2f, pf::Point(visibleSize.width / 2, detail->position().y)),
        pf::Call::create([this]() {
            setButtonsVisible(false, true);
            sliding = false;
        }),
    }));
}

void HelpScene::onClickBack(pf::Node*) {
    pf::ui::ListView* list = listNamed(this, "list_view");
    pf::ui::ListView* detail = listNamed(this, "list_view_detail");
    if (sliding || closing || list == nullptr || detail == nullptr) return;
    SoundManager::getInstance()->playSoundEffect("click.mp3");
    sliding = true;
    setButtonsVisible(false, false);
    // Here the callback sits on the question list, as that is the page coming in; the close button
    // returns with it.
    list->runAction(pf::Sequence::create({
        pf::MoveTo::create(0.2f, pf::Point(visibleSize.width / 2, list->position().y)),
        pf::Call::create([this]() {
            setButtonsVisible(true, false);
            sliding = false;
        }),
    }));
    detail->runAction(
        pf::MoveTo::create(0.2f, pf::Point(visibleSize.width + detail->contentSize().width, detail->position().y)));
}

void HelpScene::onClickClose(pf::Node*) {
    if (closing) return;
    // Nothing sets this back, so row taps and the back button stay without effect during the fade
    // too.
    closing = true;
    SoundManager::getInstance()->playSoundEffect("click.mp3");
    UtilTransition::popFade(0.5f);
}
