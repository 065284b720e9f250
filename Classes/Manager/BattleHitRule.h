// The hit of an attack ball: how much it takes off the enemy, and the skill charge it gives
// the life that fired it. The battle screen animates the hit; the numbers are decided here.
#pragma once

#include "bigint/BigInteger.h"

struct EnemyData;

namespace BattleHitRule {

// The damage of one hit: f = attack × rate × skill × boost × attribute, multiplied left to
// right in single precision; its whole part when f > 1, else 1 (every hit does something).
pf::BigInteger damage(float attack, float rate, float skillRate, float boostRate, float attributeRate);

// Takes damage off the enemy's current hit points, which never go below 0.
void takeOff(EnemyData& enemy, const pf::BigInteger& damage);

// The ball of life `charaId`, weighted by `rate`, lands on the enemy: the damage from the
// player's state now (the life's attack and colour, the attack-rate skills for its colour, the
// boost) is taken off, and the life gains (int) chargeRate + 1 skill charge unless its own
// skill runs. chargeRate is the one sampled when the ball left. Answers the damage.
pf::BigInteger land(EnemyData& enemy, int charaId, float rate, float chargeRate);

}  // namespace BattleHitRule
