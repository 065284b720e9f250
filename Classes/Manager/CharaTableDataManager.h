#pragma once
// The life table, kept as one small file per life ("ctd<id>") plus two index files: the
// ids by grade ("drib") and every id in table order ("fjafo").

#include <memory>

#include "Manager/BaseLoadDataManager.h"
#include "Manager/CharaTableData.h"
#include "Template/TemplateSingleton.h"
#include "base/Value.h"

class CharaTableDataManager final : public Singleton<CharaTableDataManager>, public BaseLoadDataManager {
public:
    CharaTableDataManager();

    // Downloads the whole table and splits it into the record and index files, in the
    // writable directory (which lookups then prefer over the shipped files).
    void load(const std::function<void()>& onSuccess, const std::function<void()>& onFailure) const override;

    CharaTableData getData(int id) const;
    pf::ValueList getCharaIds() const;
    pf::ValueList getCharaIdsFromGrade(ConstEnum::CharaGrade grade) const;
    int getCharaCount() const;

    static const char* const SERVER_FILE;
    static const char* const GRADE_INDEX_NAME;  // "drib"
    static const char* const ID_LIST_NAME;      // "fjafo"
    static std::string recordName(int id);      // "ctd<id>"
    static const JsonSchema& rowSchema();
    static CharaTableData convert(const JsonRow& row);

private:
    // An index file, parsed once per version of the file.
    std::shared_ptr<const pf::Value> readIndex(const std::string& name) const;
};
