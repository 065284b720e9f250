/*
 * Shows the eggs of a multiple draw and opens them one after another. The state field drives it: 0
 * is before start(), 1 while eggs are opening, 2 when all are done and a tap may leave, 3 once
 * leaving. A duplicate plays its whole sequence here and turns into a ticket, while a new life
 * pushes its own result scene on top. Returning from that scene runs onEnter again, and that call
 * opens the next egg, so the sequence passes through onEnter as well as through the animation
 * callbacks.
 */
#include "Gacha/GachaListScene.h"

#include "Core/Const.h"
#include "Core/SoundManager.h"
#include "Core/UtilColor.h"
#include "Core/UtilTransition.h"
#include "Framework/Navigator.h"
#include "Gacha/CharaDetailNode.h"
#include "Gacha/CharaProfileNode.h"
#include "Gacha/GachaScreen.h"
#include "Gacha/GachaSecondScene.h"
#include "Gacha/ListEggNode.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/GachaTableDataManager.h"
#include "actions/Actions.h"
#include "app/Stage.h"
#include "events/Events.h"
#include "events/TouchListener.h"
#include "scene/ColorLayer.h"
#include "ui/Text.h"

namespace {

const char* const kSeaCsb = "nodes/gacha/SeaNode.csb";
const char* const kSounds[] = {"egg.mp3", "egg_crash.mp3", "egg_land.mp3"};

}  // namespace

GachaListScene::GachaListScene() {
    for (const char* s : kSounds) SoundManager::getInstance()->preloadSoundEffect(s);
}

GachaListScene::~GachaListScene() {
    for (const char* s : kSounds) SoundManager::getInstance()->unloadSoundEffect(s);
}

pf::Scene* GachaListScene::createScene(const std::vector<int>& ids, const std::vector<bool>& duplicates) {
    // The layout holds eggs of a class of its own, so their reader is handed over along with that
    // of the scene.
    GachaListScene* screen = loadGachaScreen<GachaListScene, GachaListSceneReader>(
        "GachaListScene", {{"ListEggNodeReader", ListEggNodeReader::getInstance}});
    if (screen == nullptr) return nullptr;
    screen->setCharaIds(ids);
    screen->setOverlaps(duplicates);
    return sceneWith(screen);
}

bool GachaListScene::init() {
    if (!BaseScene::init()) return false;
    // The eggs of the file are built after the root.
    registerNodeReaders({{"ListEggNodeReader", ListEggNodeReader::getInstance}});
    return true;
}

int GachaListScene::gradeAt(size_t index) const {
    // An index past the list gives grade 0 instead of reading outside it.
    if (index >= charaIds.size()) return 0;
    return static_cast<int>(CharaTableDataManager::getInstance()->getData(charaIds[index]).grade);
}

ListEggNode* GachaListScene::egg(int index) const {
    pf::Node* eggs = childByName("eggs");
    return eggs == nullptr ? nullptr : dynamic_cast<ListEggNode*>(eggs->childByName("egg_" + std::to_string(index)));
}

void GachaListScene::onEnter() {
    BaseScene::onEnter();
    // onEnter runs both on first entry and on the return from a pushed result. The state tells
    // them apart, so the listener, the sea and the eggs are set up only once.
    if (state == 0) {
        seaTimeline = pf::SceneLoader::loadTimeline(kSeaCsb);
        if (pf::Node* sea = childByName("sea"); sea != nullptr && seaTimeline) sea->runAction(seaTimeline.get());
        startSeaAnimation();
        for (size_t i = 0; i < charaIds.size(); ++i) {
            if (ListEggNode* e = egg(static_cast<int>(i)))
                e->drawChara(charaIds[i], static_cast<ConstEnum::CharaGrade>(gradeAt(i)));
        }
        pf::TouchListener* listener = pf::TouchListener::create();
        listener->setSwallowTouches(true);
        listener->onBegin = [this](pf::Touch*) {
            // Taps are claimed in every state but act only when the last egg is done, so the
            // opening cannot be cut short here.
            if (state == 2) end();
            return true;
        };
        pf::Stage::instance().events().addListener(listener, this);
        runAction(pf::Sequence::create({pf::Delay::create(0.3f), pf::Call::create([this]() { start(); })}));
    } else if (state == 1) {
        // openEgg advances the index at its start, so current still names the egg whose result was
        // just shown. That egg has to be moved on before the next call changes the index.
        if (ListEggNode* e = egg(current)) e->moveDidCharaAnimationFrame();
        openEgg();
    }

    if (auto* text = dynamic_cast<pf::ui::Text*>(childByName("text"))) {
        const std::string summary = summaryText();
        text->setVisible(!summary.empty());
        if (!summary.empty()) text->setString(summary);
    }
}

// Adds up the exchange values of the duplicates by ticket type: two gold values of 1 and 2 give
// one line with 3. Types with a total of 0 get no line. With no duplicates the result is empty,
// which makes onEnter hide the text.
std::string GachaListScene::summaryText() const {
    int gold = 0, silver = 0, normal = 0;
    bool any = false;
    for (size_t i = 0; i < charaIds.size(); ++i) {
        if (!duplicateAt(i)) continue;
        any = true;
        const auto g = static_cast<ConstEnum::CharaGrade>(gradeAt(i));
        const int value = GachaTableDataManager::getOverlapValue(g);
        switch (GachaTableDataManager::getOverlapTicketType(g)) {
            case ConstEnum::CurrencyType::Gold:
                gold += value;
                break;
            case ConstEnum::CurrencyType::Silver:
                silver += value;
                break;
            default:
                normal += value;
                break;
        }
    }
    if (!any) return "";
    std::string text = "すでに所持していたキャラがいたので\n";
    const struct {
        const std::string& name;
        int count;
    } lines[] = {{Const::GOLD_TICKET, gold}, {Const::SILVER_TICKET, silver}, {Const::BRONZE_TICKET, normal}};
    for (const auto& l : lines)
        if (l.count >= 1) text += "「" + l.name + " " + std::to_string(l.count) + "枚」\n";
    return text + "に交換されました";
}

void GachaListScene::start() {
    state = 1;
    for (size_t i = 0; i < charaIds.size(); ++i)
        if (ListEggNode* e = egg(static_cast<int>(i))) e->startShowAnimation(0.1f);
    // The sound waits the same 0.1 s that is passed to the eggs. The first egg opens 1 s after
    // this call.
    runAction(pf::Sequence::create({pf::Delay::create(0.1f), pf::Call::create([]() {
                                        SoundManager::getInstance()->playSoundEffect("egg.mp3");
                                    })}));
    runAction(pf::Sequence::create({pf::Delay::create(1.0f), pf::Call::create([this]() { openEgg(); })}));
}

void GachaListScene::startSeaAnimation() {
    if (seaTimeline && seaTimeline->animationInfo("sea") != nullptr) seaTimeline->playAnimation("sea", true);
}

// Each call opens one egg and returns; the next call comes from the end of a ticket animation,
// from onEnter or from a result that could not be built. Calling it while an egg is still opening
// would run two sequences at once.
void GachaListScene::openEgg() {
    while (true) {
        ++current;
        if (current >= static_cast<int>(charaIds.size())) {
            state = 2;
            return;
        }
        // An egg missing from the layout is logged and passed over, so its life gets no result
        // screen but the list still reaches state 2.
        if (egg(current) != nullptr) break;
        pf::log(pf::LogLevel::Error, "gacha", "GachaListScene.csb: no egg_" + std::to_string(current));
    }
    ListEggNode* e = egg(current);
    const size_t index = static_cast<size_t>(current);
    const bool duplicate = duplicateAt(index);
    const auto g = static_cast<ConstEnum::CharaGrade>(gradeAt(index));
    if (duplicate) e->drawTicket(GachaTableDataManager::getOverlapTicketType(g));
    SoundManager::getInstance()->playSoundEffect("egg_crash.mp3");
    // The callbacks below hold this reference, so the egg stays alive until its later steps have
    // been started.
    pf::Ref<ListEggNode> held(e);
    if (duplicate) {
        // Strict order for a duplicate: the egg opens, the life appears, the landing sound plays
        // with the ticket, and only then does the next egg start.
        e->startOpenAnimation([this, held]() {
            held->startCharaAnimation([this, held]() {
                SoundManager::getInstance()->playSoundEffect("egg_land.mp3");
                held->startTicketAnimation([this]() { openEgg(); });
            });
        });
        return;
    }
    const int id = charaIds[index];
    e->startOpenAnimation([this, id]() {
        // Without its result screen the list goes on with the next egg.
        auto push = [this, id]() {
            pf::Scene* result = GachaSecondScene::createScene(id, ConstEnum::GachaMode::Ten, false);
            if (result != nullptr)
                pf::Stage::instance().pushScene(result);
            else
                openEgg();
        };
        // Starts fully transparent and fades to white in 0.2 s, so the result scene follows a
        // white flash.
        pf::ColorLayer* white = pf::ColorLayer::create(UtilColor::getColorForHex(0xFFFFFF, 0));
        if (white == nullptr) {
            push();
            return;
        }
        white->setName("white");
        addChild(white);
        white->runAction(pf::Sequence::create({
            pf::FadeIn::create(0.2f),
            pf::Call::create([push, white]() {
                // The layer is removed from inside its own action; the reference keeps it alive
                // until the callback is done. It goes before the push, so that no white layer
                // covers the list on return.
                pf::Ref<pf::ColorLayer> keep(white);
                white->removeFromParent(true);
                push();
            }),
        }));
    });
}

void GachaListScene::end() {
    if (state == 3) return;
    // Set before the fade begins, so that further taps during the 0.5 s do not start it again.
    state = 3;
    UtilTransition::fade(Navigator::toGarden(), 0.5f);
}
