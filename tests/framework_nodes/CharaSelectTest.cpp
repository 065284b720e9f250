// The life select list: its rows, offsets, sort button, level-up taps and auto-attack switch.
#include <filesystem>
#include <fstream>
#include <map>

#include "Core/ConstEnum.h"
#include "Framework/BaseCharaSelectNode.h"
#include "Manager/UserDataKey.h"
#include "framework_nodes/FrameworkNodesFixture.h"
#include "scene/Particles.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Text.h"

using namespace framework_nodes;
using pf::Point;
using pf::TouchPhase;

namespace {

const char* const kFont = "fonts/logotypejp_mp_m_1.1.ttf";

class TestRow : public BaseCharaSelectCellLayer {
public:
    static TestRow* create() { return pf::createObject<TestRow>(); }
    bool init() override {
        if (!BaseCharaSelectCellLayer::init()) return false;
        setContentSize(CellSize);
        for (const char* name : {"name_text", "level", "skill_level", "skill_desc", "skill_count"}) {
            pf::ui::Text* t = pf::ui::Text::create("", kFont, 20);
            t->setName(name);
            addChild(t);
        }
        pf::Sprite* chara = pf::Sprite::create();
        chara->setName("chara");
        chara->setContentSize(pf::Size(80, 80));
        chara->setPosition(60, 87);
        addChild(chara);
        pf::Node* stars = pf::Node::create();
        stars->setName("stars");
        for (int i = 0; i < 7; ++i) {
            pf::Node* star = pf::Node::create();
            star->setName("star_" + std::to_string(i));
            stars->addChild(star);
        }
        addChild(stars);
        pf::Node* button = pf::Node::create();
        button->setName("btn_levelup");
        button->setContentSize(pf::Size(100, 80));
        button->setAnchor(Point(0.5f, 0.5f));
        button->setPosition(540, 87);
        addChild(button);
        return true;
    }
};

class TestList : public BaseCharaSelectNode {
public:
    static TestList* create() { return pf::createObject<TestList>(); }
    BaseCharaSelectCellLayer* createCellNode() override {
        ++rowsMade;
        return TestRow::create();
    }
    int rowsMade = 0;
};

class Receiver : public BaseCharaSelectNodeDelegate {
public:
    bool onClickLevelUp_BaseCharaSelectNodeDelegate(BaseCharaSelectCellLayer* cell) override {
        ids.push_back(cell->getCharaId());
        return answer;
    }
    bool answer = true;
    std::vector<int> ids;
};

class CharaSelectTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        UserDataManager* user = UserDataManager::getInstance();
        for (int id : {11, 12, 13}) user->addHasCharaId(id, ConstEnum::CharaGrade::Star1);
        for (int id : {21, 22}) user->addHasCharaId(id, ConstEnum::CharaGrade::Star2);
        // The lives' ball pictures, as the collection ships them.
        std::string picture;
        ASSERT_EQ(pf::Files::instance().readFile("images/header/header_coin_max.png", picture), pf::ReadStatus::Ok);
        for (int id : {11, 12, 13, 21, 22}) {
            const std::string dir = home() + "/res/images/chara/" + std::to_string(id);
            std::filesystem::create_directories(dir);
            std::ofstream(dir + "/ball.png", std::ios::binary) << picture;
        }
        pf::Files::instance().addSearchPath(home() + "/res");
    }
    TestList* showList(bool sort = false, bool suicide = false) {
        TestList* list = TestList::create();
        list->setNeedBtnSort(sort);
        list->setNeedBtnSuicide(suicide);
        list->setPosition(320, 568);
        show(list, 2);
        return list;
    }
    static BaseCharaSelectCellLayer* row(TestList* list, size_t index) {
        pf::ui::TableCell* cell = list->getTableView()->cellAtIndexIfVisible(index);
        if (cell == nullptr || cell->children().empty()) return nullptr;
        return dynamic_cast<BaseCharaSelectCellLayer*>(cell->children().front());
    }
    static Point buttonCentre(BaseCharaSelectCellLayer* r) {
        const pf::Rect box = r->childByName("btn_levelup")->worldBox();
        return Point(box.midX(), box.origin.y + box.size.height / 2);
    }
    static Point centre(pf::Node* n) {
        const pf::Rect box = n->worldBox();
        return Point(box.midX(), box.origin.y + box.size.height / 2);
    }
};

TEST_F(CharaSelectTest, RowsAreCentredBoundAndDrawn) {
    TestList* list = showList();
    ASSERT_EQ(list->getCharaIds().size(), 5u);
    EXPECT_EQ(list->getTableView()->offset().x, -610.f);
    const float y = list->getTableView()->offset().y;
    EXPECT_EQ(list->getContentOffset(1), Point(-610, y));
    EXPECT_EQ(list->getContentOffset(0), Point(10, y));

    BaseCharaSelectCellLayer* first = row(list, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->worldBox().origin.x, 10.f, 1e-3);
    const int id = first->getCharaId();
    EXPECT_EQ(id, list->getCharaIds().front());
    const int grade = static_cast<int>(first->getGrade());
    EXPECT_EQ(grade, id / 10);
    pf::Node* stars = first->childByName("stars");
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(stars->childByName("star_" + std::to_string(i))->isVisible(), grade >= i + 1) << i;
    EXPECT_EQ(dynamic_cast<pf::ui::Text*>(first->childByName("name_text"))->string(), "life" + std::to_string(id));
    EXPECT_EQ(dynamic_cast<pf::ui::Text*>(first->childByName("level"))->string(), "1");
    EXPECT_EQ(dynamic_cast<pf::Sprite*>(first->childByName("chara"))->imageName(),
              "images/chara/" + std::to_string(id) + "/ball.png");
    // Scrolling through does not grow the table's free list.
    list->getTableView()->jumpToBottom();
    steps(1);
    list->getTableView()->jumpToTop();
    steps(1);
    EXPECT_LE(list->getTableView()->freeCellCount(), 1u);
}

TEST_F(CharaSelectTest, RowsThatScrollAwayAreBoundAgainToTheLivesComingIntoView) {
    UserDataManager* user = UserDataManager::getInstance();
    const std::map<int, int> levels = {{11, 2}, {12, 3}, {13, 4}, {21, 1}, {22, 2}, {23, 3}};
    user->addHasCharaId(23, ConstEnum::CharaGrade::Star2);
    for (const auto& [id, level] : levels) user->setCharaLevel(id, level);
    TestList* list = showList();
    Receiver receiver;
    list->setDelegate(&receiver);
    CharaSelectTableView* table = list->getTableView();
    const size_t inView = table->visibleIndices().size();
    ASSERT_LT(inView, list->getCharaIds().size());
    EXPECT_EQ(list->rowsMade, static_cast<int>(inView));

    // A burst over the first row's ball, then that row scrolls away at once.
    BaseCharaSelectCellLayer* first = row(list, 0);
    ASSERT_NE(first, nullptr);
    tapAt(buttonCentre(first));
    ASSERT_EQ(receiver.ids.size(), 1u);
    ASSERT_EQ(first->childByName("chara")->childCount(), 1u);

    auto expectRowsShowTheirLives = [&](const char* where) {
        for (size_t i : table->visibleIndices()) {
            BaseCharaSelectCellLayer* r = row(list, i);
            ASSERT_NE(r, nullptr) << where << " " << i;
            const int id = list->getCharaIds()[i];
            EXPECT_EQ(r->getCharaId(), id) << where << " " << i;
            EXPECT_EQ(dynamic_cast<pf::ui::Text*>(r->childByName("name_text"))->string(), "life" + std::to_string(id))
                << where << " " << i;
            EXPECT_EQ(dynamic_cast<pf::ui::Text*>(r->childByName("level"))->string(), std::to_string(levels.at(id)))
                << where << " " << i;
            EXPECT_EQ(dynamic_cast<pf::Sprite*>(r->childByName("chara"))->imageName(),
                      "images/chara/" + std::to_string(id) + "/ball.png")
                << where << " " << i;
            for (pf::Node* child : r->childByName("chara")->children()) {
                EXPECT_EQ(dynamic_cast<pf::Particles*>(child), nullptr) << where << " " << i;
            }
        }
    };
    for (int step = 0; step < 4 && table->percentY() < 100.f; ++step) {
        table->scrollBy(Point(0, BaseCharaSelectCellLayer::CellSize.height));
        steps(1);
        expectRowsShowTheirLives("down");
    }
    table->jumpToTop();
    steps(1);
    expectRowsShowTheirLives("top");
    // Every row that came into view reused one that had left; none was made for it.
    EXPECT_LE(list->rowsMade, static_cast<int>(inView) + 1);
    list->setDelegate(nullptr);
}

TEST_F(CharaSelectTest, SortButtonCyclesTheFiveOrdersAndSavesEach) {
    TestList* list = showList(true);
    auto* label = dynamic_cast<pf::ui::Text*>(list->getSortButton()->childByName("text"));
    ASSERT_NE(label, nullptr);
    const int start = static_cast<int>(UserDataManager::getInstance()->getSortType());
    EXPECT_EQ(label->string(), getSortTypeName(static_cast<ConstEnum::Sort>(start)));
    const char* names[] = {"レア順", "使用中", "生命LV順", "攻撃力順", "属性順"};
    for (int press = 1; press <= 5; ++press) {
        tapAt(centre(list->getSortButton()));
        const int expected = (start - 1 + press) % 5 + 1;
        EXPECT_EQ(pf::KeyValueStore::instance().getInt(UserDataKey::CharaSort), expected) << press;
        EXPECT_EQ(label->string(), names[expected - 1]) << press;
        EXPECT_EQ(list->getCharaIds().size(),
                  UserDataManager::getInstance()->getCharaIds(static_cast<ConstEnum::Sort>(expected)).size());
    }
    EXPECT_EQ(static_cast<int>(UserDataManager::getInstance()->getSortType()), start);
    EXPECT_EQ(effectsPlayed("click.mp3"), 5);
}

TEST_F(CharaSelectTest, LevelUpTapsReachTheDelegateOnlyWhenTheFingerStayed) {
    struct Case {
        const char* name;
        bool withDelegate;
        bool answer;
        Point drift;
        bool reported;
        bool celebrated;
    };
    const Case cases[] = {
        {"tap, level-up", true, true, Point(0, 0), true, true},
        {"tap, refused", true, false, Point(0, 0), true, false},
        {"no delegate", false, true, Point(0, 0), false, false},
        {"small drift", true, true, Point(3, 3), true, true},
        {"6 points down", true, true, Point(0, -6), false, false},
        {"6 points sideways", true, true, Point(6, 0), false, false},
    };
    for (const Case& c : cases) {
        pf::Audio::instance().reset();
        TestList* list = showList();
        Receiver receiver;
        receiver.answer = c.answer;
        if (c.withDelegate) list->setDelegate(&receiver);
        BaseCharaSelectCellLayer* target = row(list, 1);
        ASSERT_NE(target, nullptr) << c.name;
        const Point at = buttonCentre(target);
        touch(TouchPhase::Began, 1, at);
        if (c.drift != Point()) touch(TouchPhase::Moved, 1, at + c.drift);
        touch(TouchPhase::Ended, 1, at + c.drift);
        EXPECT_EQ(receiver.ids.size(), c.reported ? 1u : 0u) << c.name;
        if (c.reported && !receiver.ids.empty()) {
            EXPECT_EQ(receiver.ids[0], target->getCharaId()) << c.name;
        }
        EXPECT_EQ(effectsPlayed("levelup.mp3"), c.celebrated ? 1 : 0) << c.name;
        pf::Node* chara = target->childByName("chara");
        bool particle = false;
        for (pf::Node* child : chara->children())
            if (auto* p = dynamic_cast<pf::Particles*>(child)) particle = p->isAutoRemove();
        EXPECT_EQ(particle, c.celebrated) << c.name;
        steps(90);  // the burst is over and it took itself away
        for (pf::Node* child : chara->children()) EXPECT_EQ(dynamic_cast<pf::Particles*>(child), nullptr) << c.name;
        list->setDelegate(nullptr);
    }
}

TEST_F(CharaSelectTest, TheRowUnderTheReleaseIsReportedAndThePressedButtonReturns) {
    TestList* list = showList();
    Receiver receiver;
    list->setDelegate(&receiver);
    BaseCharaSelectCellLayer* first = row(list, 0);
    BaseCharaSelectCellLayer* second = row(list, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    touch(TouchPhase::Began, 1, buttonCentre(first));
    steps(4);
    pf::Node* pressed = first->childByName("btn_levelup");
    EXPECT_EQ(list->getPressedLevelUpButton(), pressed);
    EXPECT_NEAR(pressed->scale(), 1.05f, 1e-3);
    // Released over the other row without a move event in between.
    touch(TouchPhase::Ended, 1, buttonCentre(second));
    steps(4);
    EXPECT_NEAR(pressed->scale(), 1.0f, 1e-3);
    EXPECT_EQ(list->getPressedLevelUpButton(), nullptr);
    // The release point moved over 5 points from the touch-down, so nothing is reported.
    EXPECT_TRUE(receiver.ids.empty());

    // A hidden level-up button takes no tap.
    second->childByName("btn_levelup")->setVisible(false);
    EXPECT_EQ(list->getTouchCell(buttonCentre(second)), nullptr);
    EXPECT_EQ(list->getTouchCell(buttonCentre(first)), first);
    EXPECT_EQ(list->getTouchCell(Point(20, 20)), nullptr);
}

TEST_F(CharaSelectTest, AutoAttackSwitchFlipsTheOptionAndKeepsTheScreenAwake) {
    const bool before = PlaySceneDataManager::getInstance()->useSuicide();
    TestList* list = showList(false, true);
    auto* frame = list->childByTag(BaseCharaSelectNode::kFrameTag);
    auto* button = dynamic_cast<pf::ui::Button*>(frame->childByName("btn_use_suicide"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(list->getSortButton()->isVisible());
    EXPECT_FALSE(pf::Device::instance().screenKeptOn());  // entering sets nothing
    for (int i = 1; i <= 2; ++i) {
        tapAt(centre(button));
        const bool now = PlaySceneDataManager::getInstance()->useSuicide();
        EXPECT_EQ(now, i == 1 ? !before : before);
        EXPECT_EQ(pf::Device::instance().screenKeptOn(), now);
        EXPECT_EQ(button->normalFace()->shownFrame(),
                  now ? "play_btn_use_suicide_on.png" : "play_btn_use_suicide_off.png");
    }

    // The flags take effect at the next entry.
    TestList* plain = showList();
    EXPECT_FALSE(plain->childByTag(BaseCharaSelectNode::kFrameTag)->childByName("btn_use_suicide")->isVisible());
    plain->setNeedBtnSort(true);
    EXPECT_FALSE(plain->getSortButton()->isVisible());
    pf::Node* parent = plain->parent();
    plain->retain();
    plain->removeFromParent(false);
    parent->addChild(plain);
    plain->release();
    EXPECT_TRUE(plain->getSortButton()->isVisible());
}

}  // namespace
