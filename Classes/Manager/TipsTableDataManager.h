#pragma once
// The tip texts shown in the garden and after a lost boss battle (shipped table).

#include <functional>
#include <string>
#include <vector>

#include "Manager/MasterTable.h"

class TipsTableDataManager : public MasterTable<TipsTableDataManager, std::string> {
public:
    enum class Display : int {
        Lose = 0,  // the dialog after a lost boss battle
        Eden = 1,  // the garden
    };

    TipsTableDataManager();
    static const JsonSchema& rowSchema();

    // The texts of one place in file order, read up to (not including) the first row
    // without an integer "type".
    std::vector<std::string> getDatas(Display display) const;
};
