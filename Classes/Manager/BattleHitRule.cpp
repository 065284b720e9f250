#include "Manager/BattleHitRule.h"

#include <cmath>

#include "Core/Const.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/EnemyData.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/UserDataManager.h"

namespace BattleHitRule {

pf::BigInteger damage(float attack, float rate, float skillRate, float boostRate, float attributeRate) {
    // One multiplication per statement keeps every step in single precision.
    float f = attack * rate;
    f = f * skillRate;
    f = f * boostRate;
    f = f * attributeRate;
    if (f > 1.0f) return pf::BigInteger::fromDouble(std::trunc(static_cast<double>(f)));
    return pf::BigInteger(1);
}

void takeOff(EnemyData& enemy, const pf::BigInteger& damage) {
    const pf::BigInteger left = enemy.hp - damage;
    enemy.hp = left > pf::BigInteger(0) ? left : pf::BigInteger(0);
}

pf::BigInteger land(EnemyData& enemy, int charaId, float rate, float chargeRate) {
    UserDataManager* user = UserDataManager::getInstance();
    const PlaySceneDataManager* play = PlaySceneDataManager::getInstance();
    const CharaData owned = user->getCharaData(charaId);
    // The skills raise the attack of the life's colour as the life table has it; the enemy's
    // weakness is judged on the owned record's colour.
    const CharaTableData master = CharaTableDataManager::getInstance()->getData(charaId);
    const pf::BigInteger hit =
        damage(static_cast<float>(owned.attack), rate, play->getSkillAttackRate(master.attribute),
               play->usingBoost() ? Const::ATTACK_BOOST_RATE : 1.0f,
               enemy.getAttributeAttackRate(static_cast<ConstEnum::Attribute>(owned.attribute)));
    takeOff(enemy, hit);
    if (!owned.useSkill) user->addCharaSkillCharge(charaId, static_cast<int>(chargeRate) + 1);
    return hit;
}

}  // namespace BattleHitRule
