#pragma once
// The fixed vocabulary of analytics: screen names, event categories, actions
// and labels, with the helpers that format an action or label from a number.

#include <string>
#include <vector>

namespace GAScreen {
extern const std::string Title;
extern const std::string Opening;
extern const std::string Story;
extern const std::string Play;
extern const std::string Eden;
extern const std::string AttackLevelup;
extern const std::string CharaLevelup;
extern const std::string GodAbility;
extern const std::string Roulette;
extern const std::string Deck;
extern const std::string StageSelect;
extern const std::string Setting;
extern const std::string Help;
extern const std::string Mission;
extern const std::string Gacha;
extern const std::string CharaList;
extern const std::string Shop;
extern const std::string FarmLevelup;
extern const std::string TrainerLevelup;
extern const std::string FridgeLevelup;
// Every text of the namespace, in declaration order.
const std::vector<std::string>& all();
}  // namespace GAScreen

namespace GAEventCategory {
extern const std::string Crystal;
extern const std::string Eden;
extern const std::string Mission;
extern const std::string Movie;
extern const std::string Trainer;
extern const std::string Stage;
extern const std::string FirstInstall;
extern const std::string Push;
extern const std::string Review;
extern const std::string GodAbility;
extern const std::string Secret;
extern const std::string BossLose;
extern const std::string Suicide;
// Every text of the namespace, in declaration order.
const std::vector<std::string>& all();
}  // namespace GAEventCategory

namespace GAEventAction {
extern const std::string Gacha;
extern const std::string CharaLevel;
extern const std::string Trainer;
extern const std::string Fridge;
extern const std::string Farm;
extern const std::string StageSelect;
extern const std::string TrainerLevelup;
extern const std::string FridgeLevelup;
extern const std::string FarmLevelup;
extern const std::string GodLevelup;
extern const std::string Purchase;
extern const std::string Receipt;
extern const std::string AppearAngel;
extern const std::string Roulette;
extern const std::string RareEnemyTimeExtension;
extern const std::string Boost;
extern const std::string CharaLevelup;
extern const std::string None;
extern const std::string Popup;
extern const std::string CharaSpeedup;
extern const std::string CharaLevelupShortening;
extern const std::string GetCoinUp;
extern const std::string RareEncountUp;
extern const std::string BossTimeIncrease;
extern const std::string DiamondDropCountUp;
extern const std::string On;
extern const std::string Off;
std::string getTsumi(int tsumi);  // 8 (the final trial) is "悪魔戦"
// Every text of the namespace, in declaration order.
const std::vector<std::string>& all();
}  // namespace GAEventAction

namespace GAEventLabel {
extern const std::string OneGacha;
extern const std::string TicketGacha;
extern const std::string TenGacha;
extern const std::string RareTicketGacha;
extern const std::string Fill;
extern const std::string Shortening;
extern const std::string BegginerPack;
extern const std::string Share;
extern const std::string Complete;
extern const std::string WatchMovie;
extern const std::string CanWatchMovie;
extern const std::string None;
extern const std::string Yes;
std::string getReincarnation(int count);
std::string getLevel(int level);
std::string getEnemyCount(int count);
// Every text of the namespace, in declaration order.
const std::vector<std::string>& all();
}  // namespace GAEventLabel
