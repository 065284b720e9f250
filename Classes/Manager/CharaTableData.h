#pragma once
// One life of the life table: name, grade, growth type, auto-attack, skill, colour, attack.

#include <string>

#include "Core/ConstEnum.h"

struct CharaTableData {
    int id;
    std::string name;
    ConstEnum::CharaGrade grade;
    ConstEnum::CharaType type;
    int suicideType;
    int skillType;
    ConstEnum::Attribute attribute;
    int attack;

    // The "not found" record: id 0 (Const::NULL_CHARA_ID), type 1, attribute 1.
    CharaTableData();
    CharaTableData(int id, std::string name, ConstEnum::CharaGrade grade, ConstEnum::CharaType type, int suicideType,
                   int skillType, ConstEnum::Attribute attribute, int attack);
    CharaTableData(const CharaTableData&) = default;
    CharaTableData& operator=(const CharaTableData&) = default;
    ~CharaTableData() = default;

    static CharaTableData getNull() { return CharaTableData(); }
    bool isNull() const;
    // The battle and collection screens name the growth type this way.
    ConstEnum::CharaType charaType() const { return type; }

    static std::string getAttributeBallImage(ConstEnum::Attribute attribute);
    std::string getAttributeBallImage() const { return getAttributeBallImage(attribute); }
};
