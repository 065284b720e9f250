#pragma once
// One mission of the player's daily list: its reward, goal, progress and issue date.

#include <string>

#include "Core/ConstEnum.h"
#include "base/Value.h"

struct MissionTableData {
    ConstEnum::BounusItemType type = ConstEnum::BounusItemType::None;
    std::string uuid;
    std::string title;  // may hold "%s" placeholders for the numbers of the key
    std::string key;
    int value = 0;
    int needCount = 0;
    int currentCount = 0;
    int year = 0;   // years since 1900, local calendar
    int month = 0;  // 0 to 11
    int day = 0;    // 1 to 31

    MissionTableData() = default;
    MissionTableData(ConstEnum::BounusItemType type, std::string uuid, std::string title, std::string key, int value,
                     int needCount);

    bool isComplate() const { return currentCount >= needCount; }
    // Issued on the current local date.
    bool isToday() const;

    // The title with the key's numbers in place of its "%s" placeholders (one part:
    // the title as written; two: the goal; three: the minimum and the goal; more: "").
    // The title is table text: only "%s" and "%%" are understood, any other "%" is
    // shown as written.
    std::string getDisplayTitle() const;

    // The ten keys of the list file.
    pf::ValueDict convertValueMap() const;
    static MissionTableData convertFromValueMap(const pf::ValueDict& map);
};
