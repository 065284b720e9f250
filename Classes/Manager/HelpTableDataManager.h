#pragma once
// The questions and answers of the help screen (shipped table).

#include <functional>
#include <vector>

#include "Manager/HelpTableData.h"
#include "Manager/MasterTable.h"

class HelpTableDataManager : public MasterTable<HelpTableDataManager, HelpTableData> {
public:
    HelpTableDataManager();
    static const JsonSchema& rowSchema();

    // Rows in file order, up to (not including) the first row without an integer "id".
    std::vector<HelpTableData> getDatas() const;
    // The first row with that id; the default row (id 0, empty texts) when none.
    HelpTableData getData(int id) const;
    HelpTableData convert(const JsonRow& row) const;
};
