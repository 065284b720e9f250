#pragma once
// The shared enumerations. Their numbers are stored in the save store, read from
// master-data columns and used as table indexes: never renumber them.

#include <string>

namespace ConstEnum {

enum class Sort : int {
    None = 0,
    Rare = 1,
    Using = 2,
    CharaLevel = 3,
    Attack = 4,
    Attribute = 5,
};

enum class Tsumi : int {
    None = 0,
    Wrath = 1,
    Gluttony = 2,
    Greed = 3,
    Sloth = 4,
    Envy = 5,
    Pride = 6,
    Lust = 7,
    FinalTrial = 8,
};

// The number of stars; the owned-life files exist one per grade.
enum class CharaGrade : int {
    None = 0,
    Star1 = 1,
    Star2 = 2,
    Star3 = 3,
    Star4 = 4,
    Star5 = 5,
    Star6 = 6,
    Star7 = 7,
};

// Selects the "weight_%d" and "level_up_value_%d" columns of the attack-level table.
enum class CharaType : int {
    None = 0,
    Type1 = 1,
    Type2 = 2,
    Type3 = 3,
};

// Red beats green, green beats blue, blue beats red.
enum class Attribute : int {
    None = 0,
    Red = 1,
    Blue = 2,
    Green = 3,
};

enum class CurrencyType : int {
    Gold = 1,
    Silver = 2,
    Bronze = 3,
};

// In the roulette table None marks the slot that raises the roulette's level.
enum class BounusItemType : int {
    None = 0,
    Coin = 1,
    Diamond = 2,
    Crystal = 3,
    BronzeTicket = 4,
    SilverTicket = 5,
    GoldTicket = 6,
    GachaTicket = 7,
    GachaRareTicket = 8,
};

enum class GachaMode : int {
    First = 0,
    One = 1,
    Ten = 2,
    Ticket = 3,
    RareTicket = 4,
    RareTicketFirst = 5,
};

enum class GachaTicketType : int {
    Normal = 0,
    Rare = 1,
};

enum class GodAbilityType : int {
    CharaSpeedup = 1,
    CharaLevelupShortening = 2,
    GetCoinUp = 3,
    RareEncountUp = 4,
    BossTimeIncrease = 5,
    DiamondDropCountUp = 6,
    ExchangeBronzeTicket = 7,
    ExchangeSilverTicket = 8,
    ExchangeGoldTicket1 = 9,
    ExchangeGoldTicket2 = 10,
};

// Every kind but Normal is fought against the clock.
enum class EnemyType : int {
    Normal = 0,
    MidBoss = 1,
    Boss = 2,
    Rare = 3,
};

// The speaker of a story line; any other number is a line without a speaker picture.
enum class StoryChara : int {
    None = 0,
    God = 2,
    Angel = 3,
    EvilGodFirst = 4,
    SinBoss1 = 5,
    SinBoss2 = 6,
    SinBoss3 = 7,
    SinBoss4 = 8,
    SinBoss5 = 9,
    EvilGodSecond = 10,
    Beast = 11,
};

enum class EdenLevelUpType : int {
    Farm = 0,
    Fridge = 1,
    Trainer = 2,
};

// Clockwise from up. The life node's next-direction lookup chooses between Right and Left.
enum class Direction : int {
    None = 0,
    Up = 1,
    UpRight = 2,
    Right = 3,
    DownRight = 4,
    Down = 5,
    DownLeft = 6,
    Left = 7,
    UpLeft = 8,
};

}  // namespace ConstEnum

// The label of a sort button: "" for None and for any number outside 0 to 5.
std::string getSortTypeName(ConstEnum::Sort sort);
// The display name of a sin: "" for None and for any number outside 0 to 8.
std::string getTsumiName(ConstEnum::Tsumi tsumi);
