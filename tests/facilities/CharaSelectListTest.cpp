// The machines' life list: each row's multiplier, wait and the one button that fits the
// life, the dialog around the list, and what a tap on a row's level-up button hands over.
#include <string>
#include <vector>

#include "Core/Const.h"
#include "Garden/EdenCharaSelectCellLayer.h"
#include "Garden/EdenCharaSelectModalLayer.h"
#include "Garden/EdenCharaSelectNode.h"
#include "Manager/BaseLoadDataManager.h"
#include "garden/GardenFixture.h"
#include "scene/Label.h"
#include "ui/Button.h"

namespace {

using garden_test::GardenTest;

// Builds one JSON record; callers join several with commas. std::to_string writes a double with
// six decimals, so 1.25 becomes 1.250000.
std::string levelRow(int level, double weight, double next, int apple, int diamond, double hours) {
    return "{\"level\":" + std::to_string(level) + ",\"weight\":" + std::to_string(weight) +
           ",\"levelup_weight\":" + std::to_string(next) +
           ",\"skill_level\":1,\"require_levelup_apple\":" + std::to_string(apple) +
           ",\"require_levelup_diamond\":" + std::to_string(diamond) +
           ",\"require_levelup_time\":" + std::to_string(hours) + "}";
}

// Replaces the trainer table with a single level that allows the given life level. The document
// cache is cleared as well, since a copy read earlier would keep the old maximum in force from one
// case to the next.
void writeTrainer(int maxCharaLevel) {
    player_test::writeTable("dlt", "{\"level\":1,\"max_chara_level\":" + std::to_string(maxCharaLevel) +
                                       ",\"require_levelup_coin\":100,\"require_levelup_apple\":10,"
                                       "\"require_levelup_time\":2}");
    BaseLoadDataManager::clearDocumentCache();
}

class CharaSelectListTest : public GardenTest {
protected:
    void SetUp() override {
        GardenTest::SetUp();
        // The weights do not run on from level to level (level 2 leads to 1.5, level 3 starts at
        // 1.2): the pairs are picked for their rounding. Level 5 has no record after it, which
        // makes it the last level.
        player_test::writeTable("cld", levelRow(1, 1.0, 1.25, 10, 0, 1.5) + "," + levelRow(2, 1.25, 1.5, 1200, 3, 2.0) +
                                           "," + levelRow(3, 1.2, 1.25, 10, 1, 3.0) + "," +
                                           levelRow(4, 1.7, 1.8, 10, 1, 0.25) + "," + levelRow(5, 2.1, 2.2, 0, 0, 0));
        writeTrainer(10);
        // A storehouse that holds the dearest price.
        player_test::writeTable("dlfid",
                                "{\"level\":1,\"storage\":5000,\"require_levelup_coin\":100,"
                                "\"require_levelup_apple\":10,\"require_levelup_time\":0.5}");
        // Three lives, which is the row count the dialog test expects; the row test uses life 11
        // only.
        for (int id : {11, 12, 13}) user()->addHasCharaId(id, ConstEnum::CharaGrade::Star1);
    }

    // Returns all the buttons that show, in the order of this list, and takes a missing child as
    // hidden. Comparing the result with a single name therefore also proves that the other three
    // do not show.
    static std::vector<std::string> visibleButtons(pf::Node* row) {
        std::vector<std::string> out;
        for (const char* name : {"btn_levelup", "btn_levelup_disable", "btn_level_max", "btn_not_enough_machine_level"})
            if (row->childByName(name) != nullptr && row->childByName(name)->isVisible()) out.push_back(name);
        return out;
    }
    // Packs the colour as 0xRRGGBB and leaves out the alpha, so 255, 44, 44 gives 0xff2c2c. A node
    // that is missing or is no text gives -1, which matches no colour.
    static int colorOf(pf::Node* node) {
        auto* t = dynamic_cast<pf::ui::Text*>(node);
        if (t == nullptr) return -1;
        const pf::Rgba& c = t->textColor();
        return (c.r << 16) | (c.g << 8) | c.b;
    }
    static pf::Point centre(pf::Node* n) {
        const pf::Rect box = n->worldBox();
        return pf::Point(box.midX(), box.origin.y + box.size.height / 2);
    }
    // Finds a row through its table cell, whose first child it is. The table only gives out cells
    // that are in view, so a row scrolled away gives null just like an index without a row.
    static BaseCharaSelectCellLayer* rowAt(EdenCharaSelectModalLayer* dialog, size_t index) {
        pf::ui::TableCell* cell = dialog->getCharaSelectNode()->getTableView()->cellAtIndexIfVisible(index);
        if (cell == nullptr || cell->children().empty()) return nullptr;
        return dynamic_cast<BaseCharaSelectCellLayer*>(cell->children().front());
    }
    EdenCharaSelectModalLayer* openDialog() {
        EdenCharaSelectModalLayer* dialog = EdenCharaSelectModalLayer::create();
        // ASSERT_NE would return without a value, which a function that returns a pointer cannot
        // do, so the failure is noted here and null is returned by hand. Callers check for it.
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr) return nullptr;
        show(dialog);
        dialog->show();
        // Lets the opening animation finish: the container grows from scale 0 to 1, and a tap
        // needs the buttons at their full size.
        seconds(0.3);
        return dialog;
    }
};

TEST_F(CharaSelectListTest, EachRowShowsItsMultiplierWaitAndTheOneButtonThatFits) {
    // A null apple marks a case in which the level-up button does not show; its texts and colours
    // are then left unchecked.
    struct Case {
        const char* name;
        int level;
        bool inMachine;
        int trainerMax, apples, diamonds;
        const char* button;
        const char* value;
        const char* rest;
        // The level-up button's texts and price colours (when it shows).
        const char* apple;
        int appleColor;
        const char* diamond;
        int diamondColor;
        const char* effect;
    };
    const int white = 0xffffff, red = 0xff2c2c;
    // A price that cannot be paid turns red, each one on its own, but the level-up button stays:
    // 1199 apples against 1,200 is red, 1200 is white. A price of 0 shows as "-". The last level
    // goes before the machine's limit, so level 5 with a maximum of 3 shows btn_level_max, while a
    // level equal to the maximum can already go no further.
    const std::vector<Case> cases = {
        {"nothing asked in diamonds", 1, false, 10, 10, 0, "btn_levelup", "100%", "1時間 30分", "10", white, "-", white,
         "攻撃倍率 +25%"},
        {"one apple short", 2, false, 10, 1199, 3, "btn_levelup", "125%", "2時間", "1,200", red, "3", white,
         "攻撃倍率 +25%"},
        {"one diamond short", 2, false, 10, 1200, 2, "btn_levelup", "125%", "2時間", "1,200", white, "3", red,
         "攻撃倍率 +25%"},
        {"1.2 to 1.25 rounds to +5%", 3, false, 10, 0, 0, "btn_levelup", "120%", "3時間", "10", red, "1", red,
         "攻撃倍率 +5%"},
        {"1.7 to 1.8 rounds to +10%", 4, false, 10, 10, 1, "btn_levelup", "170%", "15分", "10", white, "1", white,
         "攻撃倍率 +10%"},
        {"last level, whatever the machine", 5, false, 3, 10, 1, "btn_level_max", "210%", "-", nullptr, 0, nullptr, 0,
         nullptr},
        {"in a machine", 3, true, 10, 10, 1, "btn_levelup_disable", "120%", "3時間", nullptr, 0, nullptr, 0, nullptr},
        {"level equal to the machine's maximum", 3, false, 3, 10, 1, "btn_not_enough_machine_level", "120%", "3時間",
         nullptr, 0, nullptr, 0, nullptr},
        {"level above the machine's maximum", 4, false, 3, 10, 1, "btn_not_enough_machine_level", "170%", "15分",
         nullptr, 0, nullptr, 0, nullptr},
    };
    // All cases share one user and life 11, so each sets the machine, the level and both
    // currencies again and depends on nothing from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeTrainer(c.trainerMax);
        user()->setCharaLevel(11, c.level);
        // The other branch takes the life out again after the case that put it in a machine;
        // otherwise the cases after it would show the disabled button.
        if (c.inMachine)
            user()->startCharaLevelUp(11);
        else
            user()->complateCharaLevelUp(11);
        user()->setApple(c.apples);
        user()->setDiamond(c.diamonds, false);

        EdenCharaSelectCellLayer* row = EdenCharaSelectCellLayer::createFromCsb();
        ASSERT_NE(row, nullptr);
        // The row has no parent here, so this reference keeps it alive until the end of the pass.
        pf::Ref<EdenCharaSelectCellLayer> keep(row);
        row->setCharaId(11);
        // The row works out its button, texts and colours from the user's data at this call, so it
        // has to follow both the setup above and the id.
        row->redrawStatusParameter();
        EXPECT_EQ(visibleButtons(row), std::vector<std::string>{c.button});
        EXPECT_EQ(textOf(row->childByName("value")), c.value);
        EXPECT_EQ(textOf(row->childByName("rest_time")), c.rest);
        EXPECT_EQ(textOf(row->childByName("name_text")), "life11");
        if (c.apple == nullptr) continue;
        pf::Node* button = row->childByName("btn_levelup");
        EXPECT_EQ(textOf(button->childByName("apple_text")), c.apple);
        EXPECT_EQ(colorOf(button->childByName("apple_text")), c.appleColor);
        EXPECT_EQ(textOf(button->childByName("diamond_text")), c.diamond);
        EXPECT_EQ(colorOf(button->childByName("diamond_text")), c.diamondColor);
        EXPECT_EQ(textOf(button->childByName("effect_text")), c.effect);
    }
}

// The texts are made by functions that need no row and no stage. Rounding matters for the
// difference too: as floats, 1.25 - 1.2 is slightly below 0.05, and cutting off the decimals of
// its hundredfold would show +4% instead of +5%.
TEST(CharaSelectListTextTest, MultipliersShownTimesHundredAreRounded) {
    struct Case {
        float weight, next;
        const char* value;
        const char* effect;
    };
    const Case cases[] = {
        {2.1f, 2.2f, "210%", "攻撃倍率 +10%"},  // truncated, 2.1 would read "209%"
        {1.2f, 1.25f, "120%", "攻撃倍率 +5%"},
        {1.7f, 1.8f, "170%", "攻撃倍率 +10%"},
        {1.0f, 1.25f, "100%", "攻撃倍率 +25%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EdenCharaSelectCellLayer::valueText(c.weight), c.value) << c.weight;
        EXPECT_EQ(EdenCharaSelectCellLayer::effectText(c.weight, c.next), c.effect) << c.weight;
    }
}

TEST_F(CharaSelectListTest, TheDialogExplainsTheLevelAndShowsSortingOnlyAfterTheTutorial) {
    // The two routes on either side of the limit: the sort button is hidden at 15 and shows at 16,
    // while everything else is the same for both.
    for (const int route : {15, 16}) {
        SCOPED_TRACE(route);
        TutorialManager::getInstance()->setCurrentRoute(route);
        EdenCharaSelectModalLayer* dialog = EdenCharaSelectModalLayer::create();
        ASSERT_NE(dialog, nullptr);
        // The dialog is created closed, at scale 0; only show() opens it.
        EXPECT_FLOAT_EQ(dialog->getContainer()->scaleX(), 0.f);
        show(dialog);
        dialog->show();
        seconds(0.3);
        EXPECT_FLOAT_EQ(dialog->getContainer()->scaleX(), 1.f);

        pf::ui::Text* text = dialog->getExplanation();
        ASSERT_NE(text, nullptr);
        // rfind with position 0 can match only at the very start, so this checks how the text
        // begins.
        EXPECT_EQ(text->string().rfind("覚醒マシーンで生命Lvをアップすると、\n攻撃力が大幅に上昇し", 0), 0u);
        EXPECT_NE(text->string().find("攻撃倍率125%が攻撃力にかけられてダメージ数が125となります。"),
                  std::string::npos);
        EXPECT_EQ(text->font(), Const::FONT_BOLD_NAME);
        EXPECT_FLOAT_EQ(text->fontSize(), 22.f);
        EXPECT_EQ(text->hAlign(), pf::HAlign::Center);
        ASSERT_NE(text->label(), nullptr);
        EXPECT_FLOAT_EQ(text->label()->outlineWidth(), 3.f);
        EXPECT_EQ(text->label()->outlineColor(), pf::Rgba(0x11, 0x11, 0x11, 0xff));
        EXPECT_EQ(text->position(), pf::Point(0, 370));

        EdenCharaSelectNode* list = dialog->getCharaSelectNode();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->position(), pf::Point(0, -73));
        EXPECT_EQ(list->getCharaIds().size(), 3u);
        ASSERT_NE(list->getSortButton(), nullptr);
        EXPECT_EQ(list->getSortButton()->isVisible(), route > 15);
        ASSERT_NE(rowAt(dialog, 0), nullptr);
        // The list has to build the Eden kind of row, not just some row of the base type.
        EXPECT_NE(dynamic_cast<EdenCharaSelectCellLayer*>(rowAt(dialog, 0)), nullptr);
        // Clears the stage, so that the second route does not open its dialog on top of the first.
        pf::testing::resetStage();
    }
}

TEST_F(CharaSelectListTest, ARowTapHandsOverTheLifeWithoutTheListsOwnSoundOrParticle) {
    EdenCharaSelectModalLayer* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    std::vector<int> chosen;
    dialog->setOnSelectedCell([&](int id) { chosen.push_back(id); });
    BaseCharaSelectCellLayer* row = rowAt(dialog, 0);
    ASSERT_NE(row, nullptr);
    tapAt(centre(row->childByName("btn_levelup")));
    // The tap hands over the id of the row that was hit, and does so once.
    EXPECT_EQ(chosen, std::vector<int>{row->getCharaId()});
    EXPECT_EQ(effectsPlayed("levelup.mp3"), 0);
    EXPECT_EQ(row->childByName("chara")->childCount(), 0u);
    // Called directly, the delegate answers false and also hands the life over again, which is the
    // second entry counted at the end.
    EXPECT_FALSE(dialog->onClickLevelUp_BaseCharaSelectNodeDelegate(row));

    // Without a selection function a tap does nothing.
    dialog->setOnSelectedCell({});
    tapAt(centre(row->childByName("btn_levelup")));
    EXPECT_EQ(chosen.size(), 2u);  // the direct call above, no more
}

TEST_F(CharaSelectListTest, TwoRowTapsWhileTheListHidesChooseOneLife) {
    EdenCharaSelectModalLayer* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // Hiding takes the dialog off its parent, and this reference keeps it alive for the checks
    // after that.
    pf::Ref<EdenCharaSelectModalLayer> keep(dialog);
    int calls = 0;
    // As the garden does once a life is in: the list hides on the choice.
    dialog->setOnSelectedCell([&](int) {
        ++calls;
        dialog->hide();
    });
    BaseCharaSelectCellLayer* row = rowAt(dialog, 0);
    ASSERT_NE(row, nullptr);
    const pf::Point at = centre(row->childByName("btn_levelup"));
    tapAt(at);
    // Two steps are far less than the closing takes, so the second tap comes while the dialog is
    // still on the stage. It must not choose again.
    steps(2);
    tapAt(at);
    EXPECT_EQ(calls, 1);
    // Still closing and not yet removed, which is the state that the second tap met.
    EXPECT_TRUE(dialog->isClosing());
    dialog->hide();  // a second hide does nothing
    // Long enough for the closing to finish and for the dialog to leave its parent.
    seconds(0.5);
    EXPECT_EQ(dialog->parent(), nullptr);
    EXPECT_EQ(calls, 1);
}

TEST_F(CharaSelectListTest, ALifeWithoutATableRecordStillShows) {
    user()->addHasCharaId(99, ConstEnum::CharaGrade::Star1);  // no record in the life table
    EdenCharaSelectModalLayer* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EdenCharaSelectNode* list = dialog->getCharaSelectNode();
    ASSERT_EQ(list->getCharaIds().size(), 4u);
    // Rows out of view have no cell to look at, so the list is scrolled to its end, and the step
    // after that lets the table act on it.
    list->getTableView()->jumpToBottom();
    steps(1);
    BaseCharaSelectCellLayer* found = nullptr;
    // Looks for the id in every row instead of taking its place in the list for granted; rows out
    // of view give null and are passed over.
    for (size_t i = 0; i < 4; ++i)
        if (BaseCharaSelectCellLayer* r = rowAt(dialog, i))
            if (r->getCharaId() == 99) found = r;
    ASSERT_NE(found, nullptr);
    // Without a record the name stays empty, but the row is there and offers the level-up button.
    EXPECT_EQ(textOf(found->childByName("name_text")), "");
    EXPECT_EQ(visibleButtons(found), std::vector<std::string>{"btn_levelup"});
    std::vector<int> chosen;
    dialog->setOnSelectedCell([&](int id) { chosen.push_back(id); });
    // The tap must still hand over 99: the choice rests on the id and not on the record.
    tapAt(centre(found->childByName("btn_levelup")));
    EXPECT_EQ(chosen, std::vector<int>{99});
}

}  // namespace
