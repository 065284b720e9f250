// The help screen (questions, the detail page and its slides, a close that pops once) and the
// garden's picture guide (its drop-in and a close that works only after it).
#include <algorithm>
#include <string>
#include <vector>

#include "Garden/HelpEdenModalLayer.h"
#include "Garden/HelpScene.h"
#include "GardenServicesFixture.h"
#include "scene/Label.h"
#include "scene/Scene.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace {

using gardenservices::GardenServicesTest;

class HelpTest : public GardenServicesTest {
protected:
    // The help screen pushed over the test's scene, as the menu does.
    HelpScene* push() {
        // Returns null without pushing when the scene is missing or empty. Otherwise two frames
        // pass before the screen is handed out, and the fixture's own scene stays below it on the
        // stack.
        pf::Scene* s = HelpScene::createScene();
        if (s == nullptr || s->children().empty()) return nullptr;
        stage().pushScene(s);
        step(2);
        return dynamic_cast<HelpScene*>(s->children().front());
    }
    static pf::ui::ListView* list(HelpScene* h, const char* name) {
        return dynamic_cast<pf::ui::ListView*>(h->childByName(name));
    }
    static pf::Label* labelIn(pf::Node* row, const char* name) {
        return dynamic_cast<pf::Label*>(row->childByName(name));
    }
};

TEST_F(HelpTest, TheQuestionsFollowTheFilesOwnFirstRow) {
    HelpScene* h = push();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(lines("analytics.view"), (std::vector<std::string>{"ヘルプ"}));
    EXPECT_FALSE(h->childByName("btn_back")->isVisible());
    EXPECT_EQ(h->childByName("list_item"), nullptr);
    pf::ui::ListView* questions = list(h, "list_view");
    // Item 0 is the file's own row, so the questions sit at 1 to 8 and the index equals the
    // question's id, as the tag of item 1 shows.
    ASSERT_EQ(questions->items().size(), 9u);  // the shipped eight after the file's row
    auto* first = dynamic_cast<pf::ui::Text*>(questions->item(1)->childByName("title"));
    EXPECT_EQ(first->string(), "このゲームの目的は？");
    EXPECT_EQ(questions->item(1)->tag(), 1);
    // The closed detail waits to the right at x = 640 + 560 = 1200, the place it returns to when
    // the back button is used.
    EXPECT_FLOAT_EQ(list(h, "list_view_detail")->position().x, 640.f + 560.f);
}

TEST_F(HelpTest, AQuestionSlidesItsDetailInAndBackSlidesItOut) {
    HelpScene* h = push();
    ASSERT_NE(h, nullptr);
    pf::ui::ListView* questions = list(h, "list_view");
    pf::ui::ListView* detail = list(h, "list_view_detail");
    // Item 2 is the question with id 2, the same one that showDetail(2) opens again further down.
    tapNode(questions->item(2));
    EXPECT_EQ(effects("click.mp3"), 1);
    EXPECT_TRUE(h->isSliding());
    EXPECT_FALSE(h->childByName("btn_close")->isVisible());
    // The click count staying at 1 shows that the tap was dropped as a whole, not queued until the
    // slide ends.
    tapNode(questions->item(3));  // ignored while sliding
    EXPECT_EQ(effects("click.mp3"), 1);
    seconds(0.25);
    EXPECT_FALSE(h->isSliding());
    EXPECT_FLOAT_EQ(detail->position().x, 320.f);
    EXPECT_FLOAT_EQ(questions->position().x, -640.f);
    EXPECT_TRUE(h->childByName("btn_back")->isVisible());

    // Question and answer are rows 1 and 2 of the detail list. Their labels are created by the
    // code, and the question row's own "text" node is hidden in favour of its label.
    pf::ui::Widget* question = detail->item(1);
    pf::ui::Widget* answer = detail->item(2);
    pf::Label* q = labelIn(question, "label_question");
    pf::Label* a = labelIn(answer, "label_answer");
    ASSERT_NE(q, nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(q->string(), "バトルのやり方は？");
    EXPECT_FLOAT_EQ(q->fontSize(), 26.f);
    EXPECT_FLOAT_EQ(q->lineHeight(), 36.f);
    // Place and row height follow the measured label, so the expected values are computed from its
    // size. An answer label 72 high would sit at y = 70 in a row of 72 + 45 = 117.
    EXPECT_FLOAT_EQ(q->position().y, q->contentSize().height + 14);
    EXPECT_FLOAT_EQ(a->position().y, a->contentSize().height - 2);
    EXPECT_FALSE(question->childByName("text")->isVisible());
    // A one-line question keeps the icon's row height only if the label is shorter; the
    // two-line answer grows its row to the label + 45.
    EXPECT_FLOAT_EQ(question->contentSize().height, std::max(60.f, q->contentSize().height + 45));
    EXPECT_GT(a->lineCount(), 1u);
    EXPECT_FLOAT_EQ(answer->contentSize().height, a->contentSize().height + 45);

    h->onClickBack(nullptr);
    // The back button goes as soon as the slide out begins, while the close button is checked only
    // once the slide has ended.
    EXPECT_FALSE(h->childByName("btn_back")->isVisible());
    seconds(0.25);
    EXPECT_FLOAT_EQ(questions->position().x, 320.f);
    EXPECT_FLOAT_EQ(detail->position().x, 1200.f);
    EXPECT_TRUE(h->childByName("btn_close")->isVisible());

    // The same question again replaces its labels.
    h->showDetail(2);
    seconds(0.25);
    // The detail rows are reused between questions, so the pointer taken earlier still holds. A
    // label left over from the first showing would make this count 2.
    int labels = 0;
    for (pf::Node* c : question->children()) labels += dynamic_cast<pf::Label*>(c) != nullptr;
    EXPECT_EQ(labels, 1);
}

TEST_F(HelpTest, AnIdNotInTheTableShowsEmptyTexts) {
    HelpScene* h = push();
    // No question has this id. Both labels must still be created, with empty strings, or the
    // lookups below would yield null.
    h->showDetail(999);
    seconds(0.25);
    EXPECT_EQ(labelIn(list(h, "list_view_detail")->item(1), "label_question")->string(), "");
    EXPECT_EQ(labelIn(list(h, "list_view_detail")->item(2), "label_answer")->string(), "");
}

TEST_F(HelpTest, TwoCloseTapsInOneFramePopOnlyTheHelpScreen) {
    pf::Scene* below = scene();
    HelpScene* h = push();
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(stage().sceneStack().size(), 2u);
    pf::Node* close = h->childByName("btn_close");
    // No frame passes between the two taps, so the first has to disarm the button by itself. A
    // second pop would take the test's own scene off the stack as well.
    tapNode(close);
    tapNode(close);
    EXPECT_EQ(effects("click.mp3"), 1);
    seconds(1.0);
    EXPECT_EQ(stage().runningScene(), below);
    EXPECT_EQ(stage().sceneStack().size(), 1u);
    EXPECT_TRUE(pf::Trace::instance().channel("warn.").empty());
}

TEST_F(HelpTest, TheGardenGuideDropsInAndClosesOnlyAfterward) {
    HelpEdenModalLayer* d = HelpEdenModalLayer::create();
    ASSERT_NE(d, nullptr);
    scene()->addChild(d, 5);
    pf::Node* page = d->getPanel();
    // The guide starts above the screen at y = 1704 and comes to rest at 568 + 50 = 618.
    EXPECT_FLOAT_EQ(page->position().y, 1136.f * 1.5f);
    d->show();
    seconds(0.15);
    EXPECT_FALSE(d->isClosable());
    // Its effect is checked after the drop: the guide still has a parent and no click has sounded,
    // so the early tap was neither obeyed nor remembered.
    tapNode(page->childByName("btn_close"));  // mid-drop: nothing
    seconds(0.2);
    EXPECT_NEAR(page->position().y, 568.f + 50.f, 1e-2);
    EXPECT_TRUE(d->isClosable());
    EXPECT_NE(d->parent(), nullptr);
    EXPECT_EQ(effects("click.mp3"), 0);
    tapNode(page->childByName("btn_close"));
    // A second tap in the same frame must not click or close again, hence the single sound.
    tapNode(page->childByName("btn_close"));
    EXPECT_EQ(effects("click.mp3"), 1);
    seconds(0.35);
    EXPECT_TRUE(scene()->children().empty());
}

}  // namespace
