/*
 * Fills a life record from defaults or given fields, tells the not-found record by its id, and
 * picks a ball image by colour.
 */
#include "Manager/CharaTableData.h"

#include "Core/Const.h"

CharaTableData::CharaTableData()
    : id(Const::NULL_CHARA_ID),
      grade(ConstEnum::CharaGrade::None),
      type(ConstEnum::CharaType::Type1),
      suicideType(0),
      skillType(0),
      attribute(ConstEnum::Attribute::Red),
      attack(0) {}

CharaTableData::CharaTableData(int id, std::string name, ConstEnum::CharaGrade grade, ConstEnum::CharaType type,
                               int suicideType, int skillType, ConstEnum::Attribute attribute, int attack)
    : id(id),
      name(std::move(name)),
      grade(grade),
      type(type),
      suicideType(suicideType),
      skillType(skillType),
      attribute(attribute),
      attack(attack) {}

// The id decides this on its own: a record with a name and stats but the null id still counts as
// not found.
bool CharaTableData::isNull() const {
    return id == Const::NULL_CHARA_ID;
}

std::string CharaTableData::getAttributeBallImage(ConstEnum::Attribute attribute) {
    // Switches on the number because table values are cast unchecked; 0 or 7 falls to the black
    // ball.
    switch (static_cast<int>(attribute)) {
        case 1:
            return "c_ball_red.png";
        case 2:
            return "c_ball_blue.png";
        case 3:
            return "c_ball_green.png";
        default:
            return "c_ball_black.png";
    }
}
