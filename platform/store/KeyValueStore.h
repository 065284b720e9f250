#pragma once
// The user-defaults store: typed values under string keys, held in memory
// and written to SQLite (<home>/prefs/kv.sqlite3: one table, WAL) by flush().
// Sets are visible at once in the process; a restart (reopen) sees exactly
// what was flushed. An ordinary flush is one transaction that survives a crash
// of the process but may be lost to a power cut (synchronous=NORMAL); a
// durable flush (Sync::Full) is on the disk when it returns, together with
// every flush before it. The frame loop flushes once at the end of each step. Every statement binds its
// key and value as parameters. A read of the wrong type gives the caller's
// default and records warn.kv_type. A damaged database file is moved aside
// (kv.sqlite3.corrupt-<n>) with a logged error and a fresh store begins.
// The journal is written back into the main file (checkpoint) at safe points:
// checkpoint() (the app calls it after the flush on going to the background and
// at exit) and after a flush that leaves the journal above its size limit. A
// damaged journal found at open is kept aside (kv.sqlite3-wal.corrupt-<n>) with
// a logged error; what it still holds intact and everything checkpointed before
// it is kept. Values of keys marked secret never appear in the trace or the log.
// Internally locked: any thread may read.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "base/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pf {

namespace testing {
struct Hooks;
}

class KeyValueStore {
public:
    enum class Kind { Bool, Int, Float, Double, String, Int64 };

    static KeyValueStore& instance();  // opens <home>/prefs/kv.sqlite3 lazily

    bool getBool(const std::string& key, bool def = false);
    int getInt(const std::string& key, int def = 0);
    // Reads a value set by setInt64 or by setInt (unchanged).
    int64_t getInt64(const std::string& key, int64_t def = 0);
    float getFloat(const std::string& key, float def = 0.f);
    double getDouble(const std::string& key, double def = 0.0);
    std::string getString(const std::string& key, const std::string& def = "");

    void setBool(const std::string& key, bool v);
    void setInt(const std::string& key, int v);
    void setInt64(const std::string& key, int64_t v);
    void setFloat(const std::string& key, float v);
    void setDouble(const std::string& key, double v);
    void setString(const std::string& key, const std::string& v);

    bool has(const std::string& key);
    void remove(const std::string& key);

    enum class Sync {
        Normal,  // survives a crash of the process; a power cut may lose it
        Full     // on the disk when flush returns, with every earlier flush
    };
    // Writes the dirty keys in one transaction. False on failure: the
    // transaction is rolled back and the keys stay dirty for the next flush.
    // A Full flush with nothing dirty still makes the earlier flushes durable.
    bool flush(Sync sync = Sync::Normal);
    // Called on the main thread after every successful flush that wrote keys,
    // and after the next flush once asked for, outside the store's lock (it may
    // set keys: they wait for the next flush).
    void setCommitListener(std::function<void()> listener);
    void callListenerAtNextFlush();
    // Keys set or removed and not yet flushed, or a listener call asked for.
    bool hasUnsaved();
    // Drops what is in memory and reads the file again, as a restart does
    // (sets not flushed are lost).
    void reopen();
    // Closes the file; the next access opens <home>/prefs/kv.sqlite3 again.
    void close();
    // Writes the journal back into the main file and empties it. False when the
    // store is not open or the journal could not be written back whole. Run on
    // going to the background and at a normal exit.
    bool checkpoint();
    // A flush that leaves the journal larger than this writes back what it can
    // without waiting or emptying the journal (default 1 MiB).
    void setJournalLimit(uint64_t bytes);

    // The key's value is shown as "********" in the trace and the log.
    void markSecret(const std::string& key);

    std::string databasePath();  // "" until opened

private:
    // Reached through the test library (testing/Hooks.h).
    friend struct testing::Hooks;
    std::vector<std::string> keys();
    // Every key with its value as it reads now (flushed or not).
    std::map<std::string, Value> snapshot();
    void clear();            // removes every key (written at the next flush)
    void failNextFlush();    // the next flush's commit fails
    int flushCount() const;  // successful flushes since start
    size_t dirtyCount();
    // The SQLite file layer (a registered VFS name) the file is opened through
    // from now on; "" is SQLite's default. Closes the store (sets not flushed
    // are lost): its next use opens the file again through the layer.
    void setFileLayer(const std::string& name);

    KeyValueStore() = default;
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    using Data = std::variant<bool, int, float, double, std::string, int64_t>;
    struct Entry {
        Kind kind;
        Data data;
    };

    void ensureOpenLocked();
    // False on failure; *damaged tells a damaged or foreign file (moved
    // aside) from one that is only unavailable now (locked, I/O error: kept).
    bool openFileLocked(const std::string& path, std::string* error, bool* damaged);
    bool loadLocked(std::string* error, bool* damaged);
    void moveAsideLocked(const std::string& path, const std::string& reason);
    void closeLocked();
    void setLocked(const std::string& key, Kind kind, Data data);
    bool checkpointLocked(bool truncate);
    // flush() without the listener; *wrote tells a transaction was committed.
    bool commitDirty(Sync sync, bool* wrote);
    bool prepareLocked(std::string* error);
    void finalizeLocked();
    bool setSyncLocked(Sync sync, std::string* error);
    bool syncJournalLocked(std::string* error);
    // Before the file is opened: a journal whose frames of the current round are
    // damaged is copied aside and cut back to what is still whole.
    void checkJournalLocked(const std::string& path);
    const Entry* findLocked(const std::string& key, Kind want);

    mutable std::mutex mutex_;
    bool opened_ = false;
    sqlite3* db_ = nullptr;
    // Prepared once per open file, not per flush.
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    Sync sync_ = Sync::Full;  // the connection's current setting
    bool unsynced_ = false;   // a Normal flush since the last durable point
    int walPages_ = 0;        // pages in the journal after the last commit
    std::string path_;
    std::map<std::string, Entry> values_;
    std::set<std::string> dirty_;  // set or removed since the last flush
    bool failNext_ = false;
    std::string fileLayer_;
    int flushes_ = 0;
    uint64_t journalLimit_ = 1u << 20;
    std::set<std::string> secret_;
    std::function<void()> commitListener_;
    bool listenerAsked_ = false;
};

}  // namespace pf
