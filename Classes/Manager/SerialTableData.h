#pragma once
// One gift code of the gift-code table: its message and its two rewards.

#include <string>
#include <vector>

#include "Manager/BounusData.h"

struct SerialTableData {
    std::string code;
    std::string message;
    std::vector<BounusData> items;

    SerialTableData() = default;
    SerialTableData(std::string code, std::string message, std::vector<BounusData> items)
        : code(std::move(code)), message(std::move(message)), items(std::move(items)) {}

    static SerialTableData getNull() { return SerialTableData(); }
    bool isNull() const { return code.empty(); }
};
