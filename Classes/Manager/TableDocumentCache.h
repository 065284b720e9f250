#pragma once
// The parsed table documents of every master-data lookup, one per file, shared until
// the file changes. Changes are learnt from the kernel's file-change notices on the
// folders of cached files, so an unchanged table costs no file-system call at all; where
// notices are unavailable the file's size, modification time and the file service's
// write count are compared on every lookup instead.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "Manager/JsonRow.h"
#include "files/Files.h"

class TableDocumentCache final {
public:
    static TableDocumentCache& instance();

    // The file at `path` parsed as a table (or, `record`, as one record), rows checked
    // against `schema`; an empty table for "" or a missing file.
    JsonTable read(const std::string& path, const std::string& name, const JsonSchema& schema, bool record);

    // Where a shipped table is read: a copy at `writablePath` wins over the resources.
    std::string resolveShipped(const std::string& writablePath, const std::string& name);
    // `read` of the path `resolveShipped` gives, looking for notices only once.
    JsonTable readShipped(const std::string& writablePath, const std::string& name, const JsonSchema& schema,
                          bool record);

    // A property list (the life table's indexes), kept the same way. A missing or damaged
    // file reads as a null value.
    std::shared_ptr<const pf::Value> readPlist(const std::string& path);
    // readPlist of the path resolveShipped gives.
    std::shared_ptr<const pf::Value> readShippedPlist(const std::string& writablePath, const std::string& name);

    void clear();
    uint64_t parseCount() const;
    // Tests: run as where the kernel gives no change notices (stamps compared instead).
    void setNoticesEnabled(bool enabled);

private:
    TableDocumentCache();
    ~TableDocumentCache() = delete;

    struct Entry {
        int wd = -1;            // folder watch; -1: compare stamps instead
        std::string baseName;
        pf::FileStamp stamp{};
        std::vector<JsonSchema::Field> schema;
        JsonTable table;
    };
    struct PlistEntry {
        int wd = -1;
        std::string baseName;
        pf::FileStamp stamp{};
        std::shared_ptr<const pf::Value> value;
    };
    struct Resolution {
        std::string path;
        int writableWd = -1;
        int resourceWd = -1;
        std::string name;
    };

    void drainLocked();
    std::string resolveLocked(const std::string& key, const std::string& writablePath, const std::string& name,
                              std::unique_lock<std::mutex>& lock);
    JsonTable readLocked(const std::string& path, const std::string& name, const JsonSchema& schema, bool record,
                         std::unique_lock<std::mutex>& lock);
    void dropLocked(int wd, const std::string& baseName);
    int watchLocked(const std::string& folder);

    std::mutex _mutex;
    int _fd = -1;
    bool _noticesEnabled = true;
    std::shared_ptr<const pf::Value> readPlistLocked(const std::string& path, std::unique_lock<std::mutex>& lock);

    std::unordered_map<std::string, Entry> _entries;
    std::unordered_map<std::string, PlistEntry> _plists;
    std::unordered_map<std::string, Resolution> _resolved;
    std::unordered_map<std::string, int> _watches;  // folder → watch
    uint64_t _parses = 0;
    // Bumped whenever a notice drops anything: a result looked up while the lock was
    // released is only kept when nothing changed meanwhile.
    uint64_t _generation = 0;
};
