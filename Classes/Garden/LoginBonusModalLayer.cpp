/*
 * Fills a calendar of daily bonuses, stamps today's slot and then lets a touch close it. init
 * draws every slot and the stamps of earlier days, show scales the panel in, and didShow plays
 * today's stamp once that has ended. Both ways the stamp can finish lead to becomeClosable, which
 * opens the dialog to touches exactly once; hide then scales the panel out and calls the didHide
 * function.
 */
#include "Garden/LoginBonusModalLayer.h"

#include "Core/SoundManager.h"
#include "Core/UtilNumber.h"
#include "Framework/NodeText.h"
#include "Manager/LoginBonusTableDataManager.h"
#include "app/Stage.h"
#include "base/Trace.h"
#include "events/Events.h"
#include "events/TouchListener.h"
#include "scene/Sprite.h"
#include "scenefile/SceneLoader.h"
#include "scenefile/Timeline.h"

namespace {
const char* const kCsb = "nodes/login_bonus/LoginBonusNode.csb";
const char* const kStampCsb = "nodes/login_bonus/LoginBonusStampNode.csb";

std::string slotName(int d) {
    return "icon_" + std::to_string(d);
}
}  // namespace

LoginBonusModalLayer* LoginBonusModalLayer::create(int day) {
    return pf::createObject<LoginBonusModalLayer>(day);
}

LoginBonusModalLayer::~LoginBonusModalLayer() = default;

std::string LoginBonusModalLayer::speechText(int day) {
    switch (day) {
        case 1:
            return "まだまだ初日ですぅ";
        case 2:
            return "今日も会えてよかったですぅ";
        case 3:
            return "その調子ですよぉ";
        case 4:
            return "明日もお願いしますねぇ";
        default:
            // Days from 5 on share one line; 0 and below give an empty text.
            return day >= 5 ? "神様！さすがですぅ" : "";
    }
}

bool LoginBonusModalLayer::init(int d) {
    // Days count from 1, so anything lower is refused before a file is loaded.
    if (d <= 0) return false;
    if (!BaseModalLayer::init()) return false;
    day = d;
    calendar = loadPanel(kCsb);
    if (calendar == nullptr) return false;

    LoginBonusTableDataManager* table = LoginBonusTableDataManager::getInstance();
    const int days = table->getMaxLoginBonusDay();
    int withoutSlot = 0;  // told once with their count: a long table must not give a line a day
    int firstWithoutSlot = 0;
    for (int i = 1; i <= days; ++i) {
        pf::Node* slot = calendar->childByName(slotName(i));
        if (slot == nullptr) {
            if (withoutSlot++ == 0) firstWithoutSlot = i;
            continue;
        }
        const LoginBonusTableData row = table->getData(i);
        // Only earlier days are stamped here: on day 3 slots 1 and 2 show a stamp, and slot 3
        // stays bare until didShow.
        if (pf::Node* stamp = slot->childByName("stamp")) stamp->setVisible(i < day);
        if (auto* icon = dynamic_cast<pf::Sprite*>(slot->childByName("icon")))
            icon->setFrame("lg_icon_" + std::to_string(row.icon) + ".png");
        setNodeText(slot->childByName("text"), "×" + UtilNumber::stringWithDigit(row.value));
    }
    // With slots for 7 days and a table of 10, the count is 3 and the first is 8, giving one line
    // for "3 days from day 8".
    if (withoutSlot == 1) {
        pf::warn("login_bonus", "the calendar has no slot for day " + std::to_string(firstWithoutSlot));
    } else if (withoutSlot > 1) {
        pf::warn("login_bonus", "the calendar has no slot for " + std::to_string(withoutSlot) + " days from day " +
                                    std::to_string(firstWithoutSlot));
    }
    if (pf::Node* speech = calendar->childByName("fukidashi"))
        setNodeText(speech->childByName("text"), speechText(day));
    return true;
}

void LoginBonusModalLayer::addListener() {
    pf::TouchListener* listener = pf::TouchListener::create();
    listener->setSwallowTouches(true);
    // Every touch is claimed, also while the stamp is still playing, so nothing below reacts. A
    // touch at that time is simply used up and not remembered for later.
    listener->onBegin = [this](pf::Touch*) {
        if (closable) {
            closable = false;
            hide();
        }
        return true;
    };
    pf::Stage::instance().events().addListener(listener, this);
}

void LoginBonusModalLayer::show() {
    SoundManager::getInstance()->playSoundEffect("modal.mp3");
    showWithScale(calendar, [this]() { didShow(); });
}

void LoginBonusModalLayer::didShow() {
    // A dialog that is already stamped or on its way out must not start the stamp again.
    if (stamped || closing) return;
    pf::Node* slot = calendar->childByName(slotName(day));
    pf::Node* stamp = slot ? slot->childByName("stamp") : nullptr;
    pf::Timeline* timeline = stamp ? pf::SceneLoader::loadTimeline(kStampCsb) : nullptr;
    if (stamp == nullptr || timeline == nullptr) {
        // Nothing to animate: the calendar must still be closable.
        if (stamp != nullptr) stamp->setVisible(true);
        becomeClosable(false);
        return;
    }
    stamp->setVisible(true);
    stampTimeline = timeline;
    // Set before the timeline starts, so that no event is missed. The stamp's own "End" is the one
    // path that plays the click sound.
    timeline->setFrameEventCallback([this](const std::string& name) {
        if (name == "End") becomeClosable(true);
    });
    stamp->runAction(timeline);
    timeline->playFrom(1, false);
    // A stamp file without its "End" event: closable once the timeline has run out.
    schedule(
        [this](float) {
            // Checked on every frame. If "End" came first, becomeClosable has already removed this
            // check, so it does not fire a second time.
            if (stampTimeline && !stampTimeline->isPlaying()) becomeClosable(false);
        },
        0.f, "stamp_end");
}

void LoginBonusModalLayer::becomeClosable(bool withClick) {
    // The first caller wins; without this a late second call could set closable again after a
    // touch had begun the closing.
    if (stamped) return;
    stamped = true;
    unschedule("stamp_end");
    if (withClick) SoundManager::getInstance()->playSoundEffect("click.mp3");
    closable = true;
}

void LoginBonusModalLayer::hide() {
    if (closing) return;
    closing = true;
    closable = false;
    SoundManager::getInstance()->playSoundEffect("modal.mp3");
    // Copied so that the closing callback holds the function itself and does not read a member of
    // the dialog when it runs.
    std::function<void()> fn = didHide;
    hideWithScale(calendar, [fn]() {
        if (fn) fn();
    });
}
