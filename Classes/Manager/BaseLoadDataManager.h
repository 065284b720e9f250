#pragma once
// The second base of every master-data manager: where a table's file lives (the app's
// resources or the download cache in the writable directory), the download that
// replaces the cache file only with a good table, and the reading of a table file into
// checked rows, parsed once per file version and shared by every lookup.

#include <functional>
#include <string>

#include "Manager/JsonRow.h"

class BaseLoadDataManager {
public:
    BaseLoadDataManager();

    virtual bool getUseLocal() const;
    virtual void setUseLocal(bool useLocal);
    // The base does nothing and calls neither callback; each manager overrides it.
    virtual void load(const std::function<void()>& onSuccess,
                      const std::function<void()>& onFailure) const;

    // Downloads "<base>vivane/<serverFile>?nocache=<now>" and, when the answer is a good
    // table (code 200, parses, root object, "data" an array of objects that pass
    // `rowSchema`), stores it byte for byte under the cache name and calls onSuccess;
    // otherwise logs why, leaves the cache file as it was and calls onFailure. Exactly
    // one callback runs, once, on the main thread in a later frame step.
    void _load(std::string serverFile, std::string cacheName,
               const std::function<void()>& onSuccess,
               const std::function<void()>& onFailure,
               const JsonSchema& rowSchema = JsonSchema()) const;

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
    // build's default, ARDELANE_MASTER_DATA_URL in the environment, or this setter.
    static void setBaseUrl(const std::string& url);
    static std::string baseUrl();
    // Tests and benchmarks: forget every parsed document.
    static void clearDocumentCache();
    // Tests and benchmarks: how many times a table file was read and parsed.
    static uint64_t parseCount();

protected:
    ~BaseLoadDataManager() = default;

    // The download shared by `_load` and the splitting loads: GET of the table, then the
    // same checks as `_load`; `store` gets the checked table and the body and reports
    // whether everything was stored. `setTimeOuts` false keeps the client's time-outs.
    using StoreTable = std::function<bool(const JsonTable& table, const std::string& body)>;
    void fetchTable(const std::string& serverFile, bool setTimeOuts, const JsonSchema& rowSchema,
                    StoreTable store, const std::function<void()>& onSuccess,
                    const std::function<void()>& onFailure) const;

    // Writes a whole file atomically through the file service (creating its folder).
    bool writeFile(const std::string& fullPath, const std::string& data) const;

    bool useLocal;
};
