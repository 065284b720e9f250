#pragma once
// The second base of every master-data manager: where a table's file lives (the app's
// resources or the download cache in the writable directory), the download that
// replaces the cache file only with a good table, and the reading of a table file into
// checked rows, parsed once per file version and shared by every lookup.

#include <cstddef>
#include <functional>
#include <string>

#include "Manager/JsonRow.h"
#include "files/Files.h"

// Whether a downloaded table may come with no rows. The tables the game cannot run
// without (the configuration, the god levels, the stages) may not: an empty one would
// replace the last good copy.
enum class EmptyRows { Allowed, Refused };

class BaseLoadDataManager {
public:
    BaseLoadDataManager();

    virtual bool getUseLocal() const;
    virtual void setUseLocal(bool useLocal);
    // The base does nothing and calls neither callback; each manager overrides it.
    virtual void load(const std::function<void()>& onSuccess, const std::function<void()>& onFailure) const;

    // Downloads "<base>vivane/<serverFile>?nocache=<now>" and, when the answer is a good
    // table (code 200, no larger than `maxDownloadBytes`, parses, root object, "data" an
    // array of objects that pass `rowSchema`, not empty when `emptyRows` refuses that),
    // stores it byte for byte under the cache name and calls onSuccess; otherwise logs
    // why, leaves the cache file as it was and calls onFailure. Exactly one callback runs,
    // once, on the main thread in a later frame step.
    void _load(std::string serverFile, std::string cacheName, const std::function<void()>& onSuccess,
               const std::function<void()>& onFailure, const JsonSchema& rowSchema = JsonSchema(),
               EmptyRows emptyRows = EmptyRows::Allowed) const;

    // useLocal true: the name as given (resolved through the resource search paths);
    // false: the writable directory followed by the name.
    std::string getFileFullPath(std::string name) const;

    // The path a lookup reads: for a resource table a copy that a manager stored in the
    // writable directory wins over the shipped file; "" when neither exists.
    std::string getReadPath(const std::string& name) const;
    // Where a manager stores a file it made itself (split records, indexes): always in
    // the writable directory, never next to the shipped resources.
    std::string getWritePath(const std::string& name) const;

    // The table file of a cache name, parsed. Rows failing `rowSchema` are left out
    // (logged once per file version). Re-parsed only when the file service wrote the
    // path or the file's size or modification time changed.
    JsonTable readTable(const std::string& name, const JsonSchema& rowSchema = JsonSchema()) const;
    // A file whose root is one record (the per-record life and enemy files); its
    // `record()` is the root when it passes `recordSchema`, else an empty row (logged once).
    JsonTable readDocument(const std::string& name, const JsonSchema& recordSchema = JsonSchema()) const;

    // The master-data base address ("…/" followed by "vivane/<file>"). A setting: the
    // build's default, the device setting ARDELANE_MASTER_DATA_URL, or this setter.
    static void setBaseUrl(const std::string& url);
    static std::string baseUrl();
    // The largest download body taken as a table (a setting: 4 MiB, far above the largest
    // table, the device setting ARDELANE_MAX_TABLE_BYTES, or this setter). A larger body
    // is a failed download and nothing is written.
    static void setMaxDownloadBytes(size_t bytes);
    static size_t maxDownloadBytes();
    // Downloaded tables are written atomically but not synced one by one (they are fetched
    // again at every start); this makes the ones written so far durable at once. The
    // loading screen calls it after the last table of its queue.
    static bool syncDownloadedTables();
    // Tests and benchmarks: forget every parsed document.
    static void clearDocumentCache();
    // Tests and benchmarks: how many times a table file was read and parsed.
    static uint64_t parseCount();
    // Bumps with every clearDocumentCache: what a manager kept from before is stale.
    static uint64_t documentCacheGeneration();

protected:
    ~BaseLoadDataManager() = default;

    // The download shared by `_load` and the splitting loads: GET of the table, then the
    // same checks as `_load`; `store` gets the checked table and the body and reports
    // whether everything was stored. `setTimeOuts` false keeps the client's time-outs.
    using StoreTable = std::function<bool(const JsonTable& table, const std::string& body)>;
    void fetchTable(const std::string& serverFile, bool setTimeOuts, const JsonSchema& rowSchema, StoreTable store,
                    const std::function<void()>& onSuccess, const std::function<void()>& onFailure,
                    EmptyRows emptyRows = EmptyRows::Allowed) const;

    // Writes a whole file atomically through the file service (creating its folder). A
    // failure is logged and traced ("warn.table_storage") with the path and the reason.
    bool writeFile(const std::string& fullPath, const std::string& data,
                   pf::Durability durability = pf::Durability::Now) const;

    bool useLocal;
};
