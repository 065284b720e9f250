#pragma once
// The parsed table documents of every master-data lookup, one per file, shared until
// the file changes. Whether a file changed is the file service's to tell (its change
// token: kernel notices where they can be had; the file's stamp elsewhere), asked once
// per frame step and table: a change made through the file service is seen at once, one
// made behind its back by the next step.

#include <atomic>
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
    // `read` of the path `resolveShipped` gives.
    JsonTable readShipped(const std::string& writablePath, const std::string& name, const JsonSchema& schema,
                          bool record);

    // A property list (the life table's indexes), kept the same way. A missing or damaged
    // file reads as a null value.
    std::shared_ptr<const pf::Value> readPlist(const std::string& path);
    // readPlist of the path resolveShipped gives.
    std::shared_ptr<const pf::Value> readShippedPlist(const std::string& writablePath, const std::string& name);

    void clear();
    uint64_t parseCount() const;
    // Bumps with every clear. Lock-free.
    uint64_t generation() const { return _generation.load(std::memory_order_acquire); }

private:
    TableDocumentCache() = default;
    ~TableDocumentCache() = delete;

    struct Entry {
        pf::ChangeToken token;  // the file as it was before it was read
        uint64_t schemaVersion = 0;
        std::vector<JsonSchema::Field> schema;
        JsonTable table;
    };
    struct PlistEntry {
        pf::ChangeToken token;
        std::shared_ptr<const pf::Value> value;
    };
    // What a lookup found in the current step, while nothing changed through the files.
    struct Recent {
        uint64_t frame = 0;
        uint64_t changes = 0;
        uint64_t schemaVersion = 0;
        JsonTable table;
    };
    struct Stamp {
        uint64_t frame;
        uint64_t changes;
    };
    static Stamp now();
    bool recentLocked(const std::unordered_map<std::string, Recent>& recent, const std::string& key,
                      const JsonSchema& schema, JsonTable* out) const;
    struct Resolution {
        std::string resourceRoot;  // the shipped files' root the path was found under
        std::string path;
        pf::ChangeToken writable;  // of the writable copy's path
        pf::ChangeToken resource;  // of the shipped file's path, when no copy was written
        bool written = false;
    };

    // `token`: the change token of the path resolved, for a read that follows.
    std::string resolveLocked(const std::string& writablePath, const std::string& name, pf::ChangeToken* token,
                              std::unique_lock<std::mutex>& lock);
    JsonTable readLocked(const std::string& path, const pf::ChangeToken& token, const std::string& name,
                         const JsonSchema& schema, bool record, std::unique_lock<std::mutex>& lock);
    std::shared_ptr<const pf::Value> readPlistLocked(const std::string& path, const pf::ChangeToken& token,
                                                     std::unique_lock<std::mutex>& lock);

    std::mutex _mutex;
    std::unordered_map<std::string, Entry> _entries;  // tables by path
    std::unordered_map<std::string, Entry> _records;  // per-record files by path
    std::unordered_map<std::string, PlistEntry> _plists;
    std::unordered_map<std::string, Recent> _recentTables;  // by the path asked for
    std::unordered_map<std::string, Recent> _recentRecords;
    std::unordered_map<std::string, Resolution> _resolved;  // by writable path
    uint64_t _parses = 0;
    std::atomic<uint64_t> _generation{0};
};
