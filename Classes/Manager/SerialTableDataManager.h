#pragma once
// The gift codes (downloaded table) and the flags of the codes already used on this install.

#include <functional>
#include <string>

#include "Manager/MasterTable.h"
#include "Manager/SerialTableData.h"

class SerialTableDataManager : public MasterTable<SerialTableDataManager, SerialTableData> {
public:
    // Longer typed texts are no code of ours and are never looked up.
    static constexpr size_t MAX_CODE_BYTES = 64;

    SerialTableDataManager();

    // Always the writable directory followed by the name: the table is only ever the
    // downloaded copy.
    std::string getFileFullPath(std::string name) const;

    // The first row whose code equals the text byte for byte; the null record when none
    // does (and for a text over MAX_CODE_BYTES).
    SerialTableData getData(const std::string& code) const;
    // Marks a code used. Only a code of the table or the install's own code is marked,
    // so typed text never creates store keys.
    void useCode(const std::string& code) const;
    bool isUseCode(const std::string& code) const;

    SerialTableData convert(const JsonRow& row) const;
    static const JsonSchema& rowSchema();
};
