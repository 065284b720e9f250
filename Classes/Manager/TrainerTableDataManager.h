#pragma once
// The price list of extra level-up machines ("dtt", shipped), by 0-based position.

#include "Manager/MasterTable.h"

class TrainerTableDataManager final : public MasterTable<TrainerTableDataManager, int> {
public:
    TrainerTableDataManager();

    // The crystal price of the machine at that position; -1 outside the table (also
    // when the table is missing), which the garden takes as "cannot be bought".
    int getPrice(int index) const;
    int getCount() const;

    static const char* const SERVER_FILE;
    static const char* const CACHE_NAME;
    static const JsonSchema& rowSchema();
};
