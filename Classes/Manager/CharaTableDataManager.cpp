/*
 * Splits the downloaded life table into one record file per life plus two index files, then
 * answers lookups from those files. load() writes through names built by recordName() and the two
 * index constants, and the getters read back through the same names, so the writing and reading
 * sides must change together. Single lives go through readDocument() and convert(); id lists go
 * through readIndex() and intsOnly(), which drops entries of another type.
 */
#include "Manager/CharaTableDataManager.h"

#include "Manager/TableDocumentCache.h"
#include "files/Files.h"

const char* const CharaTableDataManager::SERVER_FILE = "chara_table_data.json";
const char* const CharaTableDataManager::GRADE_INDEX_NAME = "drib";
const char* const CharaTableDataManager::ID_LIST_NAME = "fjafo";

CharaTableDataManager::CharaTableDataManager() {
    useLocal = true;
}

std::string CharaTableDataManager::recordName(int id) {
    return "ctd" + std::to_string(id);
}

const JsonSchema& CharaTableDataManager::rowSchema() {
    using K = JsonSchema::Kind;
    static const JsonSchema schema{
        {"id", K::Int},           {"name", K::String},       {"gacha_type_id", K::Int},     {"chara_type_id", K::Int},
        {"suicide_type", K::Int}, {"skill_type_id", K::Int}, {"attribute_type_id", K::Int}, {"attack", K::Int}};
    return schema;
}

CharaTableData CharaTableDataManager::convert(const JsonRow& row) {
    // A record that is not an object becomes the not-found record, so callers of getData() test
    // isNull() rather than expect an error.
    if (!row.isObject()) {
        return CharaTableData();
    }
    // Growth type and attribute fall back to 1, matching the default record. The casts check no
    // range, so a number outside the enums is carried along as it is.
    return CharaTableData(row.getInt("id"), row.getString("name"),
                          static_cast<ConstEnum::CharaGrade>(row.getInt("gacha_type_id")),
                          static_cast<ConstEnum::CharaType>(row.getInt("chara_type_id", 1)), row.getInt("suicide_type"),
                          row.getInt("skill_type_id"),
                          static_cast<ConstEnum::Attribute>(row.getInt("attribute_type_id", 1)), row.getInt("attack"));
}

CharaTableData CharaTableDataManager::getData(int id) const {
    const JsonTable file = readDocument(recordName(id), rowSchema());
    return convert(file.record());
}

namespace {

// Keeps the integer entries in their order, duplicates included, so callers can read an element as
// an int without testing its type.
pf::ValueList intsOnly(const pf::ValueList& list) {
    pf::ValueList ids;
    ids.reserve(list.size());
    for (const auto& v : list) {
        if (v.type() == pf::Value::Type::Int) {
            ids.push_back(v);
        }
    }
    return ids;
}

}  // namespace

std::shared_ptr<const pf::Value> CharaTableDataManager::readIndex(const std::string& name) const {
    auto& cache = TableDocumentCache::instance();
    // With useLocal set, the cache gets both the writable path and the bare shipped name;
    // otherwise one resolved path is read.
    return useLocal ? cache.readShippedPlist(getWritePath(name), name) : cache.readPlist(getFileFullPath(name));
}

pf::ValueList CharaTableDataManager::getCharaIds() const {
    const auto list = readIndex(ID_LIST_NAME);
    if (list->type() != pf::Value::Type::List) {
        return {};
    }
    return intsOnly(list->asList());
}

pf::ValueList CharaTableDataManager::getCharaIdsFromGrade(ConstEnum::CharaGrade grade) const {
    const auto root = readIndex(GRADE_INDEX_NAME);
    if (root->type() != pf::Value::Type::Dict) {
        return {};
    }
    const pf::ValueDict& index = root->asDict();
    // The key must match the one load() builds: grade 7 is looked up as "g7". A grade without
    // lives has no entry and gives an empty list.
    const auto it = index.find("g" + std::to_string(static_cast<int>(grade)));
    if (it == index.end() || it->second.type() != pf::Value::Type::List) {
        return {};
    }
    return intsOnly(it->second.asList());
}

// Builds the filtered list again on each call, so keep the result when looping.
int CharaTableDataManager::getCharaCount() const {
    return static_cast<int>(getCharaIds().size());
}

void CharaTableDataManager::load(const std::function<void()>& onSuccess, const std::function<void()>& onFailure) const {
    fetchTable(
        SERVER_FILE, false, rowSchema(),
        [this](const JsonTable& table, const std::string&) {
            pf::ValueDict byGrade;
            pf::ValueList all;
            bool ok = true;
            for (const auto& row : table.rows()) {
                const int id = row.getInt("id");
                const int grade = row.getInt("gacha_type_id");
                // writeFile() stands left of && so that the remaining records are still written
                // after one has failed, while ok stays false.
                ok = writeFile(getWritePath(recordName(id)), row.toJson()) && ok;
                auto& list = byGrade["g" + std::to_string(grade)];
                // The first life of a grade finds a fresh value that is not a list yet; it must
                // become one before asList() can take the id.
                if (list.type() != pf::Value::Type::List) {
                    list = pf::Value(pf::ValueList());
                }
                list.asList().push_back(pf::Value(id));
                all.push_back(pf::Value(id));
            }
            // The indexes go last, so a half-written split never lists a missing record.
            auto& files = pf::Files::instance();
            // A failed record skips both indexes, leaving the earlier ones as they were, and a
            // failed grade index skips the id list. The result is false in either case.
            ok = ok && files.writePlist(getWritePath(GRADE_INDEX_NAME), byGrade);
            ok = ok && files.writePlist(getWritePath(ID_LIST_NAME), all);
            return ok;
        },
        onSuccess, onFailure);
}
