#pragma once
// The skeleton every master-data manager shares: its table's server file and cache name,
// whether the table ships with the app or is downloaded, the download, and the lookups
// (all rows, by position, by an integer key, by a test). A manager derives from
// MasterTable<itself, its record type>, names its files in its constructor and gives its
// row schema (`static const JsonSchema& rowSchema()`) and conversion (`convert(row)`);
// its public lookups are one line each over the helpers below.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Manager/BaseLoadDataManager.h"
#include "Manager/JsonRow.h"
#include "Template/TemplateSingleton.h"

enum class TableSource { Shipped, Downloaded };

template <class Manager, class Record>
class MasterTable : public Singleton<Manager>, public BaseLoadDataManager {
public:
    // Downloads the table and replaces the cache file only with a good one (see `_load`).
    void load(const std::function<void()>& onSuccess, const std::function<void()>& onFailure) const override
    {
        _load(_serverFile, _cacheName, onSuccess, onFailure, Manager::rowSchema(), _emptyRows);
    }

    const std::string& serverFile() const { return _serverFile; }
    const std::string& cacheName() const { return _cacheName; }

protected:
    MasterTable(std::string serverFile, std::string cacheName, TableSource source,
                EmptyRows emptyRows = EmptyRows::Allowed)
        : _serverFile(std::move(serverFile)), _cacheName(std::move(cacheName)), _emptyRows(emptyRows)
    {
        useLocal = source == TableSource::Shipped;
    }
    ~MasterTable() override = default;

    // The parsed table: rows that pass the schema, in file order.
    JsonTable table() const { return readTable(_cacheName, Manager::rowSchema()); }

    // Every row converted, in file order; `convert` when the conversion takes more than the row.
    template <class Convert>
    std::vector<Record> allRows(Convert convert) const
    {
        const JsonTable rows = table();
        std::vector<Record> list;
        list.reserve(rows.size());
        for (const JsonRow& row : rows.rows()) {
            list.push_back(convert(row));
        }
        return list;
    }
    std::vector<Record> allRows() const
    {
        return allRows([this](const JsonRow& row) { return self().convert(row); });
    }

    // The rows that pass `keep`, converted, in file order.
    template <class Keep>
    std::vector<Record> rowsWhere(Keep keep) const
    {
        const JsonTable rows = table();
        std::vector<Record> list;
        for (const JsonRow& row : rows.rows()) {
            if (keep(row)) {
                list.push_back(self().convert(row));
            }
        }
        return list;
    }

    // Row n of the file, 1-based; the default record outside 1..count.
    Record rowAt(int position) const
    {
        const JsonTable rows = table();
        const JsonRow row = rows.atPosition(position);
        return row.isObject() ? self().convert(row) : Record();
    }

    // The first row whose integer `key` equals `value`; the default record when none does.
    template <class Convert>
    Record rowWithInt(std::string_view key, int value, Convert convert) const
    {
        const JsonTable rows = table();
        const JsonRow* row = rows.firstRowWithInt(key, value);
        return row == nullptr ? Record() : convert(*row);
    }
    Record rowWithInt(std::string_view key, int value) const
    {
        return rowWithInt(key, value, [this](const JsonRow& row) { return self().convert(row); });
    }

    // The first row that passes `match`; the default record when none does.
    template <class Match>
    Record firstRow(Match match) const
    {
        const JsonTable rows = table();
        for (const JsonRow& row : rows.rows()) {
            if (match(row)) {
                return self().convert(row);
            }
        }
        return Record();
    }

    int rowCount() const { return static_cast<int>(table().size()); }

private:
    const Manager& self() const { return static_cast<const Manager&>(*this); }

    std::string _serverFile;
    std::string _cacheName;
    EmptyRows _emptyRows;
};
