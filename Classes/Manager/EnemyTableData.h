#pragma once
// One enemy of the enemy table: its stored id (with the mid-boss or boss offset), name and colour.

#include <string>

#include "Core/ConstEnum.h"

struct EnemyTableData {
    int id;
    std::string name;
    ConstEnum::Attribute attribute;

    // Only for a file that is missing or broken: id 0, no name, no colour.
    EnemyTableData() : id(0), attribute(ConstEnum::Attribute::None) {}
    EnemyTableData(int id, std::string name, ConstEnum::Attribute attribute)
        : id(id), name(std::move(name)), attribute(attribute) {}
    ~EnemyTableData() = default;

    bool isNull() const { return id == 0; }
};
