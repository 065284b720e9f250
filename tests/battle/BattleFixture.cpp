#include "battle/BattleFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Core/SoundManager.h"
#include "Framework/BatchNode.h"
#include "Framework/CoinNode.h"
#include "Framework/CrystalNode.h"
#include "Framework/DiamondNode.h"
#include "Manager/BaseLoadDataManager.h"
#include "Manager/GodDataManager.h"
#include "Manager/LoginBonusTableDataManager.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/TutorialManager.h"
#include "SDK/AdsManager.h"
#include "app/Device.h"
#include "app/Stage.h"
#include "audio/Audio.h"
#include "base/Trace.h"
#include "events/Events.h"
#include "events/Touch.h"
#include "files/Files.h"
#include "scene/SpriteFrames.h"
#include "scenefile/SceneLoader.h"
#include "store/KeyValueStore.h"
#include "testing/AndroidApp.h"
#include "testing/Hooks.h"

namespace battle_test {

namespace {
const char* const kSearchPaths[] = {
    "data",       "tesmo_studio", "sound_bgm",   "sound_effect",  "images/share", "images/rare", "images/mid_boss",
    "images/god", "images/enemy", "images/boss", "images/effect",
};

// Binary mode keeps the bytes as they are. A file that can't be opened gives an empty string and
// no failure here, so a missing table would show up only as an empty cache file.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The path and the name are joined as they stand, so the writable path has to bring its own
// separator at the end.
void writeCache(const std::string& name, const std::string& text) {
    pf::Files::instance().writeText(pf::Files::instance().writablePath() + name, text);
}
}  // namespace

// Hit points go out as quoted strings, so they aren't bound to the range of an int; the other
// values are bare numbers. The background and the field reuse the row's id.
std::string stageRowJson(const StageRow& r) {
    std::ostringstream o;
    o << "{\"id\":" << r.id << ",\"story_id\":" << r.storyId << ",\"next_story_stage_id\":" << r.nextStory
      << ",\"bg_id\":" << r.id << ",\"field_id\":" << r.id << ",\"hp\":\"" << r.hp << "\",\"drop_coin\":" << r.coin
      << ",\"drop_item\":" << r.item << ",\"rate_drop_item\":" << r.rate << ",\"boss_hp\":\"" << r.bossHp
      << "\",\"boss_drop_coin\":" << r.bossCoin << ",\"boss_drop_item\":" << r.bossItem
      << ",\"boss_rate_drop_item\":" << r.bossRate << ",\"bonus_item_id\":" << r.bonusType
      << ",\"bonus_item_value\":" << r.bonusValue << "}";
    return o.str();
}

void BattleTest::SetUp() {
    PlatformFixture::SetUp();
    pf::testing::resetStage();
    pf::SceneLoader::clearReaders();
    pf::SceneLoader::clearCache();
    pf::SpriteFrames::instance().removeAll();
    pf::Audio::instance().reset();
    pf::Device::instance().reset();
    SDK::AdsManager::getInstance()->clear();
    pf::testing::AndroidApp::instance().install();
    pf::testing::AndroidApp::instance().clearCalls();
    SoundManager::getInstance()->reload();
    pf::Files& files = pf::Files::instance();
    for (const char* p : kSearchPaths) files.addSearchPath(p);
    files.makeDirectory(files.writablePath());
    BaseLoadDataManager::clearDocumentCache();

    const std::string server = std::string(ARDELANE_RESOURCE_DIR) + "/server/vivane/";
    // Each pair is a resource file and the name its unchanged text gets in the writable folder.
    const std::pair<const char*, const char*> downloaded[] = {
        {"config_data.json", "figcon"},     {"god_level_data.json", "dog"},
        {"gacha_table_data.json", "dtg"},   {"login_bonus_table_data.json", "dtbl"},
        {"mission_table_data.json", "dtm"}, {"roulette_table_data.json", "dtr"},
        {"serial_table_data.json", "dtsc"}};
    for (const auto& [file, cache] : downloaded) writeCache(cache, slurp(server + file));
    // Eight stages get five rows with ids 1 to 5. The rest stays at the StageRow defaults, so an
    // ordinary enemy has 5 hp and a boss 20.
    for (int s = 1; s <= 8; ++s) {
        std::vector<StageRow> rows(5);
        for (int i = 0; i < 5; ++i) rows[i].id = i + 1;
        writeStage(s, rows);
    }

    auto* user = UserDataManager::getInstance();
    // The user singleton outlives a test, so progress made by an earlier one is wiped before the
    // setup.
    if (user->isSetup()) user->resetData_debug();
    GodDataManager::getInstance()->setup();
    PlaySceneDataManager::getInstance()->setup();
    user->setup();
    TutorialManager::getInstance()->debug_allEnd();
    user->setIsStorySkip(true);
    // Today's login bonus is taken: no dialog covers the field.
    LoginBonusTableDataManager::getInstance()->onGetLoginBonus();

    // The readers were cleared at the top of SetUp, so they have to be registered again before a
    // battle scene is built.
    pf::SceneLoader::registerReader("CoinNodeReader", CoinNodeReader::getInstance);
    pf::SceneLoader::registerReader("CrystalNodeReader", CrystalNodeReader::getInstance);
    pf::SceneLoader::registerReader("DiamondNodeReader", DiamondNodeReader::getInstance);
    pf::SceneLoader::registerReader("BatchNodeReader", BatchNodeReader::getInstance);
    pf::SpriteFrames::instance().addSheet("images/common/common.plist");

    // The start a test gets if it asks for nothing else: stage 1, sub-stage 1, count 2, one life
    // in the deck and an empty field. Both calls write through the managers, so they must follow
    // the setups above.
    place(1, 1, 2);
    deckOf(firstLife());
    // Records made by the setup itself are dropped, so count and texts see only what the test
    // causes.
    pf::Trace::instance().clear();
}

void BattleTest::TearDown() {
    pf::testing::resetStage();
    pf::SceneLoader::clearReaders();
    pf::SpriteFrames::instance().removeAll();
    SDK::AdsManager::getInstance()->clear();
    pf::Files::instance().clearSearchPaths();
    PlatformFixture::TearDown();
}

// The comma goes before each row but the first, so even an empty list gives well-formed JSON.
// Stage 3 lands in the cache file dtst3.
void BattleTest::writeStage(int stage, const std::vector<StageRow>& rows) {
    std::string text = "{\"data\":[";
    for (size_t i = 0; i < rows.size(); ++i) text += (i ? "," : "") + stageRowJson(rows[i]);
    writeCache("dtst" + std::to_string(stage), text + "]}");
    // A table parsed earlier could otherwise hide the text just written when a test rewrites a
    // stage after SetUp.
    BaseLoadDataManager::clearDocumentCache();
}

void BattleTest::place(int stage, int subStage, int count, int tsumi) {
    auto* user = UserDataManager::getInstance();
    if (user->getRouteTsumi(static_cast<ConstEnum::Tsumi>(tsumi)) < 0)
        user->addRouteTsumi(static_cast<ConstEnum::Tsumi>(tsumi));
    user->setCurrentTsumi(static_cast<ConstEnum::Tsumi>(tsumi));
    user->setCurrentStageId(stage);
    user->setCurrentSubStageId(subStage);
    user->setCurrentEnemyCountInStage(count);
}

int BattleTest::firstLife() const {
    return UserDataManager::getInstance()->getHasCharaIds()[0].toInt();
}

void BattleTest::deckOf(int id, int fieldId) {
    UserDataManager::getInstance()->setDeck(
        pf::ValueList{pf::Value(id), pf::Value(0), pf::Value(0), pf::Value(0), pf::Value(0)});
    pf::ValueDict field;
    for (int r = 0; r < 5; ++r)
        for (int l = 0; l < 5; ++l) field[PlaySceneDataManager::getFieldCharaIdKey(Column(r, l))] = pf::Value(fieldId);
    PlaySceneDataManager::getInstance()->setFieldCharaIds(field);
}

PlayScene* BattleTest::enter(int frames) {
    scene_ = PlayScene::createScene();
    pf::Stage::instance().run(scene_);
    steps(frames);
    return screen();
}

// The play layer is the first child of the running scene. The result is null without a scene, with
// an empty one, or if that child is of another type; lifeAt and cellPoint don't check for this, so
// they need a battle on the stage.
PlayScene* BattleTest::screen() const {
    pf::Scene* running = pf::Stage::instance().runningScene();
    if (running == nullptr || running->childCount() == 0) return nullptr;
    return dynamic_cast<PlayScene*>(running->children().front());
}

// The Android side's video plays on the same clock, as the runner drives it.
void BattleTest::steps(int n) {
    for (int i = 0; i < n; ++i) {
        pf::Stage::instance().step();
        pf::testing::AndroidApp::instance().pump();
    }
}

void BattleTest::seconds(double s) {
    steps(static_cast<int>(s * 60.0 + 0.5));
}

// The phase is the plain number of a pf::TouchPhase: the tests send 0 to put the finger down, 1 to
// move it and 2 to lift it. No frame is stepped here.
void BattleTest::touch(int phase, int id, const pf::Point& world) {
    pf::Stage::instance().events().dispatchTouch(static_cast<pf::TouchPhase>(phase), id, world);
}

void BattleTest::tapAt(const pf::Point& world, int id) {
    touch(0, id, world);
    touch(2, id, world);
}

CharaNode* BattleTest::lifeAt(int row, int line) const {
    for (CharaNode* life : screen()->getFieldCharas()) {
        const Column c = life->getCurrentColumn();
        if (c.row == row && c.line == line) return life;
    }
    return nullptr;
}

// The cell is asked for without a life, so this works for empty cells too. Adding 30 to y moves
// from the standing point up to the body.
pf::Point BattleTest::cellPoint(int row, int line) const {
    const pf::Point at = screen()->getCharaPostionFromColumn(nullptr, Column(row, line));
    return screen()->getCharaContainer()->toWorldSpace(pf::Point(at.x, at.y + 30.f));
}

// The channel must match exactly, the text may stand anywhere in the record. An empty text fits
// every record, so count("battle.kill", "") counts all kills.
int BattleTest::count(const std::string& channel, const std::string& text) {
    int n = 0;
    for (const auto& r : pf::Trace::instance().records())
        if (r.channel == channel && r.text.find(text) != std::string::npos) ++n;
    return n;
}

std::vector<std::string> BattleTest::texts(const std::string& channel) {
    std::vector<std::string> out;
    for (const auto& r : pf::Trace::instance().records())
        if (r.channel == channel) out.push_back(r.text);
    return out;
}

int BattleTest::effects(const std::string& file) {
    int n = 0;
    for (const auto& e : pf::Audio::instance().playedEffects())
        if (e.file == file) ++n;
    return n;
}

}  // namespace battle_test
