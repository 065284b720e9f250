#pragma once
// One skill: name, effect keyword, charge and its value per skill level with a description.

#include <string>
#include <vector>

struct SkillTableData {
    int id;
    std::string name;
    std::string desc;
    std::string effect;
    std::string levelupTarget;
    int charge;
    std::vector<float> values;  // skill level 1..10

    SkillTableData() : id(0), charge(0) {}
    SkillTableData(int id, std::string name, std::string desc, std::string effect, std::string levelupTarget,
                   int charge, std::vector<float> values)
        : id(id),
          name(std::move(name)),
          desc(std::move(desc)),
          effect(std::move(effect)),
          levelupTarget(std::move(levelupTarget)),
          charge(charge),
          values(std::move(values)) {}
    ~SkillTableData() = default;

    static SkillTableData getNull() { return SkillTableData(); }
    bool isNull() const { return id == 0; }

    // 0 outside 1..number of values.
    float getValue(int level) const;
    // The description filled with the level's value; "" outside the values. The text
    // comes from the table, so only its one documented placeholder is filled.
    std::string getDesc(int level) const;
};
