#pragma once
// The skeleton every master-data manager shares: its table's server file and cache name,
// whether the table ships with the app or is downloaded, the download, and the lookups
// (all rows, by position, by an integer key, by a test). A manager derives from
// MasterTable<itself, its record type>, names its files in its constructor and gives its
// row schema (`static const JsonSchema& rowSchema()`) and conversion (`convert(row)`);
// its public lookups are one line each over the helpers below.
//
// Repeated lookups are cheap: the table a lookup found is kept for the rest of the frame
// step while nothing changed through the file service (the same rule the document cache
// follows, so a file replaced behind the service's back is seen by the next step), and a
// manager whose records are made from the row alone (it declares
// `static constexpr bool kRecordsFromRowOnly = true;`) has each row converted once per
// table version; the converted rows go with that version when the file changes.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Manager/BaseLoadDataManager.h"
#include "Manager/JsonRow.h"
#include "Template/TemplateSingleton.h"
#include "base/Home.h"
#include "time/Clock.h"

enum class TableSource { Shipped, Downloaded };

template <class Manager, class Record>
class MasterTable : public Singleton<Manager>, public BaseLoadDataManager {
public:
    // Downloads the table and replaces the cache file only with a good one (see `_load`).
    void load(const std::function<void()>& onSuccess, const std::function<void()>& onFailure) const override {
        _load(_serverFile, _cacheName, onSuccess, onFailure, Manager::rowSchema(), _emptyRows);
    }

    const std::string& serverFile() const { return _serverFile; }
    const std::string& cacheName() const { return _cacheName; }

protected:
    MasterTable(std::string serverFile, std::string cacheName, TableSource source,
                EmptyRows emptyRows = EmptyRows::Allowed)
        : _serverFile(std::move(serverFile)), _cacheName(std::move(cacheName)), _emptyRows(emptyRows) {
        useLocal = source == TableSource::Shipped;
    }
    ~MasterTable() override = default;

    // The parsed table: rows that pass the schema, in file order.
    JsonTable table() const {
        const uint64_t frame = pf::Clock::instance().frame();
        const uint64_t changes = pf::Files::instance().ownChangeCount();
        const uint64_t generation = documentCacheGeneration();
        const std::string& home = pf::homeDirectory();
        {
            std::lock_guard<std::mutex> lock(_memo->mutex);
            const Recent& r = _memo->recent;
            if (r.known && r.frame == frame && r.changes == changes && r.generation == generation &&
                r.useLocal == useLocal && r.home == home) {
                return r.table;
            }
        }
        JsonTable fresh = readTable(_cacheName, Manager::rowSchema());
        std::lock_guard<std::mutex> lock(_memo->mutex);
        _memo->recent = Recent{true, frame, changes, generation, useLocal, home, fresh};
        return fresh;
    }

    // Every row converted, in file order; `convert` when the conversion takes more than the row.
    template <class Convert>
    std::vector<Record> allRows(Convert convert) const {
        const JsonTable rows = table();
        std::vector<Record> list;
        list.reserve(rows.size());
        for (const JsonRow& row : rows.rows()) {
            list.push_back(convert(row));
        }
        return list;
    }
    std::vector<Record> allRows() const {
        const JsonTable rows = table();
        std::vector<Record> list;
        list.reserve(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            list.push_back(record(rows, i));
        }
        return list;
    }

    // The rows that pass `keep`, converted, in file order.
    template <class Keep>
    std::vector<Record> rowsWhere(Keep keep) const {
        const JsonTable rows = table();
        std::vector<Record> list;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (keep(rows.rows()[i])) {
                list.push_back(record(rows, i));
            }
        }
        return list;
    }

    // Row n of the file, 1-based; the default record outside 1..count.
    Record rowAt(int position) const {
        const JsonTable rows = table();
        if (position < 1 || static_cast<size_t>(position) > rows.size()) {
            return Record();
        }
        return record(rows, static_cast<size_t>(position) - 1);
    }

    // The first row whose integer `key` equals `value`; the default record when none does.
    template <class Convert>
    Record rowWithInt(std::string_view key, int value, Convert convert) const {
        const JsonTable rows = table();
        const JsonRow* row = rows.firstRowWithInt(key, value);
        return row == nullptr ? Record() : convert(*row);
    }
    Record rowWithInt(std::string_view key, int value) const {
        const JsonTable rows = table();
        const JsonRow* row = rows.firstRowWithInt(key, value);
        return row == nullptr ? Record() : record(rows, static_cast<size_t>(row - rows.rows().data()));
    }

    // The first row that passes `match`; the default record when none does.
    template <class Match>
    Record firstRow(Match match) const {
        const JsonTable rows = table();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (match(rows.rows()[i])) {
                return record(rows, i);
            }
        }
        return Record();
    }

    int rowCount() const { return static_cast<int>(table().size()); }

private:
    const Manager& self() const { return static_cast<const Manager&>(*this); }

    static constexpr bool recordsFromRowOnly() {
        if constexpr (requires { Manager::kRecordsFromRowOnly; }) {
            return Manager::kRecordsFromRowOnly;
        } else {
            return false;
        }
    }

    // Row i of `rows` (a table `table()` gave) converted; once per table version when the
    // records are made from the row alone.
    Record record(const JsonTable& rows, size_t i) const {
        if constexpr (!recordsFromRowOnly()) {
            return self().convert(rows.rows()[i]);
        } else {
            std::lock_guard<std::mutex> lock(_memo->mutex);
            Converted& c = _memo->converted;
            // The version kept alive here cannot share its rows' address with another.
            if (&c.table.rows() != &rows.rows()) {
                c.table = rows;
                c.records.clear();
                c.records.resize(rows.size());
            }
            std::optional<Record>& slot = c.records[i];
            if (!slot) {
                slot.emplace(self().convert(rows.rows()[i]));
            }
            return *slot;
        }
    }

    // What a lookup found in the current frame step, while nothing changed through the
    // file service, the document cache was not cleared and the home folder is the same.
    struct Recent {
        bool known = false;
        uint64_t frame = 0;
        uint64_t changes = 0;
        uint64_t generation = 0;
        bool useLocal = false;
        std::string home;
        JsonTable table;
    };
    struct Converted {
        JsonTable table;
        std::vector<std::optional<Record>> records;
    };
    struct Memo {
        std::mutex mutex;
        Recent recent;
        Converted converted;
    };
    std::unique_ptr<Memo> _memo = std::make_unique<Memo>();

    std::string _serverFile;
    std::string _cacheName;
    EmptyRows _emptyRows;
};
