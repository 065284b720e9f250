/*
 * Keeps typed key-value pairs in memory and writes the changed ones to a SQLite table in one
 * transaction per flush. The first use opens the file and loads all usable rows into values_; from
 * then on reads are answered from that map. Setters and removals change the map and put the key in
 * dirty_, and commitDirty later turns each dirty key into an upsert, or a delete if the map no
 * longer has it. Methods ending in Locked expect mutex_ to be held already, since the mutex cannot
 * be taken twice. If the file cannot be used, the map still works but changes cannot be flushed.
 */
#include "store/KeyValueStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "base/Directories.h"
#include "base/Home.h"
#include "base/Log.h"
#include "base/Trace.h"
#include "sched/MainThread.h"

namespace pf {

namespace {

const char* kTag = "KeyValueStore";
constexpr uint64_t kPageBytes = 4096;  // SQLite's default page size, which the store keeps

// Names a kind for the type-mismatch warnings. The switch has no default, so a compiler can point
// out a kind added later; a value outside the enum gives "?".
const char* kindName(KeyValueStore::Kind k) {
    switch (k) {
        case KeyValueStore::Kind::Bool:
            return "bool";
        case KeyValueStore::Kind::Int:
            return "int";
        case KeyValueStore::Kind::Float:
            return "float";
        case KeyValueStore::Kind::Double:
            return "double";
        case KeyValueStore::Kind::String:
            return "string";
        case KeyValueStore::Kind::Int64:
            return "int64";
    }
    return "?";
}

// Any failure of stat counts as absent, a folder that may not be searched included, not just a
// missing file.
bool fileExists(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0;
}

// A statement that finalizes itself.
class Stmt {
public:
    // The result code is kept rather than thrown, so the caller must check ok() before stepping.
    // The destructor may run after a failed prepare, because finalizing a null statement does
    // nothing.
    Stmt(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &s_, nullptr); }
    ~Stmt() { sqlite3_finalize(s_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    // Both tests are needed: SQLite reports success with a null statement when the text holds no
    // SQL.
    bool ok() const { return rc_ == SQLITE_OK && s_; }
    int rc() const { return rc_; }
    sqlite3_stmt* get() const { return s_; }

private:
    sqlite3_stmt* s_ = nullptr;
    int rc_;
};

// Runs SQL text once. The message SQLite allocates is copied into error together with the SQL and
// then freed here; error may be null when the caller has no use for it.
bool exec(sqlite3* db, const char* sql, std::string* error) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        if (error) *error = std::string(sql) + ": " + (msg ? msg : sqlite3_errstr(rc));
        sqlite3_free(msg);
        return false;
    }
    return true;
}

// Turns a value into text for the flush trace. The kind must match the alternative held in the
// variant, or std::get throws.
std::string describe(const KeyValueStore::Kind kind,
                     const std::variant<bool, int, float, double, std::string, int64_t>& d) {
    char buf[64];
    switch (kind) {
        case KeyValueStore::Kind::Bool:
            return std::get<bool>(d) ? "true" : "false";
        case KeyValueStore::Kind::Int:
            return std::to_string(std::get<int>(d));
        case KeyValueStore::Kind::Float:
            // Nine significant digits are enough to get the same float back, and seventeen below
            // do so for a double: 0.1f is shown as 0.100000001.
            std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(std::get<float>(d)));
            return buf;
        case KeyValueStore::Kind::Double:
            std::snprintf(buf, sizeof buf, "%.17g", std::get<double>(d));
            return buf;
        case KeyValueStore::Kind::String:
            return std::get<std::string>(d);
        case KeyValueStore::Kind::Int64:
            return std::to_string(std::get<int64_t>(d));
    }
    return "";
}

// A missing file and an empty one both give 0, so callers that must tell them apart also ask
// fileExists.
uint64_t fileSize(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

// Reads four bytes, highest first: 00 00 10 00 gives 4096. Each byte is widened to unsigned before
// the shift, so a high top byte cannot overflow a signed int.
uint32_t be32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The journal's running checksum over n bytes (n a multiple of 8), words read in
// the byte order the journal's magic number names.
void walChecksum(bool bigEndian, const unsigned char* p, size_t n, uint32_t& s0, uint32_t& s1) {
    for (size_t i = 0; i + 8 <= n; i += 8) {
        uint32_t a, b;
        if (bigEndian) {
            a = be32(p + i);
            b = be32(p + i + 4);
        } else {
            a = uint32_t{p[i]} | (uint32_t{p[i + 1]} << 8) | (uint32_t{p[i + 2]} << 16) | (uint32_t{p[i + 3]} << 24);
            b = uint32_t{p[i + 4]} | (uint32_t{p[i + 5]} << 8) | (uint32_t{p[i + 6]} << 16) |
                (uint32_t{p[i + 7]} << 24);
        }
        // s0 must be updated before s1, which uses the new s0; sums wrap at 32 bits by design.
        // From 0 and 0, the words 1 and 2 give s0 = 1 and s1 = 3, and the words 3 and 4 then give
        // 7 and 14. The sums are passed in and out so that one call carries on where the last
        // stopped.
        s0 += a + s1;
        s1 += b + s0;
    }
}

// What checkJournal found. While damaged is false the caller leaves the journal alone, whatever
// wholeBytes says.
struct JournalCheck {
    bool damaged = false;
    uint64_t wholeBytes = 0;  // the header and the frames before the damage
    std::string reason;
};

// Walks the write-ahead journal as SQLite reads it back: a header, then frames
// whose salts match the header's and whose running checksum holds. Frames with
// other salts are left over from an earlier round and end the journal. A frame
// of this round whose checksum fails is damage when it or a later frame of this
// round ends a transaction: committed data would be dropped without a word. A
// torn last transaction (never committed) is no damage.
JournalCheck checkJournal(const std::string& bytes) {
    JournalCheck out;
    // An empty journal is the normal state after a clean close, so it is not damage; one with some
    // bytes but less than a full header is.
    if (bytes.empty()) return out;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 32) {
        out.damaged = true;
        out.reason = "journal header cut short";
        return out;
    }
    const uint32_t magic = be32(p);
    const uint32_t pageSize = be32(p + 8);
    // The last test accepts powers of two: 4096 & 4095 is 0, while 5000 & 4999 is not. The size
    // has to be checked here because it sets the stride of the frame walk below.
    if ((magic != 0x377f0682u && magic != 0x377f0683u) || be32(p + 4) != 3007000u || pageSize < 512 ||
        pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) {
        out.damaged = true;
        out.reason = "journal header damaged";
        return out;
    }
    const bool bigEndian = (magic & 1u) != 0;
    uint32_t s0 = 0, s1 = 0;
    // The header's sum covers its first 24 bytes and is stored in the last 8. s0 and s1 are not
    // reset afterwards: the first frame's sum continues from the header's, and each later frame's
    // from the one before.
    walChecksum(bigEndian, p, 24, s0, s1);
    if (s0 != be32(p + 24) || s1 != be32(p + 28)) {
        out.damaged = true;
        out.reason = "journal header checksum";
        return out;
    }
    const uint32_t salt1 = be32(p + 16), salt2 = be32(p + 20);
    // A frame is a 24-byte header and one page, so 4096-byte pages give frames of 4120 bytes,
    // starting at offsets 32, 4152, 8272 and so on.
    const size_t frame = 24 + static_cast<size_t>(pageSize);
    size_t at = 32;
    out.wholeBytes = 32;
    for (; at + frame <= bytes.size(); at += frame) {
        const unsigned char* f = p + at;
        if (be32(f + 8) != salt1 || be32(f + 12) != salt2) return out;  // an earlier round
        // Only the first 8 bytes of the frame header and the page are summed; the salts and the
        // stored sum itself are left out. The salts are therefore compared separately, and before
        // this, so an old frame never disturbs the running sum.
        walChecksum(bigEndian, f, 8, s0, s1);
        walChecksum(bigEndian, f + 24, pageSize, s0, s1);
        if (s0 != be32(f + 16) || s1 != be32(f + 20)) break;
        out.wholeBytes = at + frame;
    }
    if (at + frame > bytes.size()) return out;  // the end, or a frame cut short
    // Starts at the bad frame itself, since that one may end the transaction. A nonzero second
    // word marks a frame that commits. If frame 2 fails its sum and frame 3 commits, the journal
    // is damaged and wholeBytes stays at 4152, the end of frame 1 with 4096-byte pages. Sums are
    // not checked here, because none can hold after the break.
    for (size_t later = at; later + frame <= bytes.size(); later += frame) {
        const unsigned char* f = p + later;
        if (be32(f + 8) != salt1 || be32(f + 12) != salt2) break;
        if (be32(f + 4) != 0) {
            out.damaged = true;
            out.reason = "journal frame " + std::to_string((at - 32) / frame + 1) + " damaged";
            return out;
        }
    }
    return out;
}

}  // namespace

// The object is allocated once and never deleted, so the exit handler set up in ensureOpenLocked
// can still use it while other statics are being destroyed.
KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore* s = new KeyValueStore();  // reachable from exit-time code
    return *s;
}

// Takes no lock, as nothing else may use an object that is being destroyed. Closing does not
// flush.
KeyValueStore::~KeyValueStore() {
    closeLocked();
}

// Releases everything tied to the connection but leaves values_ and dirty_ alone, so a failed open
// can fall back to memory. The statements go first, because a connection with live statements
// would stay open behind sqlite3_close_v2. It can be called with nothing open or half prepared:
// finalizing null does nothing.
void KeyValueStore::finalizeLocked() {
    for (sqlite3_stmt** s : {&upsert_, &erase_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) {
        // A clean close writes the journal back and leaves its two files in place, emptied, for
        // the next open: making and deleting them again at every launch costs more than the
        // launch's own reads of the store. Nothing unsaved depends on them; after a crash the
        // journal is whatever the last commits left, as before.
        int persist = 1;
        sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
        // With the journal kept on close, a limit of 0 is what makes SQLite cut it to no bytes.
        // checkJournalLocked then has nothing to read at the next open.
        sqlite3_exec(db_, "PRAGMA journal_size_limit=0", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
    }
    db_ = nullptr;
    unsynced_ = false;
}

// Forgets the in-memory values too, including changes not yet flushed, so a caller that wants them
// kept must flush first. Clearing opened_ makes the next access open and load the file again.
void KeyValueStore::closeLocked() {
    finalizeLocked();
    opened_ = false;
    path_.clear();
    values_.clear();
    dirty_.clear();
}

void KeyValueStore::close() {
    std::lock_guard<std::mutex> lock(mutex_);
    closeLocked();
}

// Closes and opens under one lock, so no other thread sees the store in between. This is also how
// a store that failed to open gets another try, as ensureOpenLocked does not retry by itself.
void KeyValueStore::reopen() {
    std::lock_guard<std::mutex> lock(mutex_);
    closeLocked();
    ensureOpenLocked();
}

namespace {
// Says whether the last error means the file's content is bad, as opposed to locked or unreadable.
// The mask drops the detail of an extended code: 779, a corrupt index, becomes 11, SQLITE_CORRUPT.
// Without a connection the answer is no, so such a file is never moved aside.
bool damageCode(sqlite3* db) {
    int code = db ? (sqlite3_extended_errcode(db) & 0xff) : SQLITE_CANTOPEN;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}
}  // namespace

// Must run before SQLite opens the database, because SQLite ends its replay at the first bad frame
// without reporting an error and may then overwrite what follows. The damaged journal is copied
// aside in full before anything is cut from it.
void KeyValueStore::checkJournalLocked(const std::string& path) {
    const std::string journal = path + "-wal";
    if (!fileExists(journal) || fileSize(journal) == 0) return;
    std::string bytes;
    {
        FILE* f = std::fopen(journal.c_str(), "rb");
        if (!f) return;  // unreadable now: SQLite reports it at open
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
        std::fclose(f);
    }
    const JournalCheck check = checkJournal(bytes);
    if (!check.damaged) return;
    // Takes the first free number, so copies from earlier damage are not overwritten: with
    // .corrupt-1 present this one becomes .corrupt-2.
    int n = 1;
    while (fileExists(journal + ".corrupt-" + std::to_string(n))) ++n;
    const std::string aside = journal + ".corrupt-" + std::to_string(n);
    FILE* out = std::fopen(aside.c_str(), "wb");
    bool kept = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // The result of fclose counts as well, because buffered bytes may reach the disk only there
    // and a full disk would show up at that point.
    if (out) kept = (std::fclose(out) == 0) && kept;
    if (!kept) {
        // Nothing is cut from a journal whose bytes could not be kept.
        log(LogLevel::Error, kTag, "damaged journal " + journal + " (" + check.reason + ") could not be kept aside");
        Trace::instance().record("kv.journal_corrupt", journal + " not kept");
        return;
    }
    // What is whole stays; the rest (and the index SQLite rebuilds) goes.
    if (check.wholeBytes <= 32) {
        // No whole frame precedes the damage, so there is nothing to replay. Otherwise the cut
        // falls right after the last whole frame.
        std::remove(journal.c_str());
    } else if (::truncate(journal.c_str(), static_cast<off_t>(check.wholeBytes)) != 0) {
        std::remove(journal.c_str());
    }
    std::remove((path + "-shm").c_str());
    log(LogLevel::Error, kTag,
        "damaged journal " + journal + " (" + check.reason + "): kept as " + aside +
            ", the store goes on with what was saved before the damage");
    Trace::instance().record("kv.journal_corrupt", aside);
}

// Opens, checks, loads and prepares, in that order. On failure it may leave db_ and some
// statements set, and the caller must run finalizeLocked. damaged tells the caller whether the
// file may be moved aside (true) or has to be left untouched (false).
bool KeyValueStore::openFileLocked(const std::string& path, std::string* error, bool* damaged) {
    *damaged = false;
    checkJournalLocked(path);
    // A new store holds nothing yet: turning it into a journaled one need not wait for the
    // disk (a crash there leaves a file that is not a store, which is set aside as damaged,
    // and nothing is lost). Its commits are synced as every store's are.
    const bool fresh = !fileExists(path) || fileSize(path) == 0;
    // The connection is opened without SQLite's own locking, so every use of db_ has to happen
    // under mutex_. An empty fileLayer_ selects SQLite's default file layer.
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             fileLayer_.empty() ? nullptr : fileLayer_.c_str());
    if (rc != SQLITE_OK) {
        *error = std::string("open: ") + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        return false;
    }
    // Another process holding the lock is waited for up to a second before a call fails as busy.
    sqlite3_busy_timeout(db_, 1000);
    sqlite3_extended_result_codes(db_, 1);
    // NORMAL comes last, and on every path, so that a fresh store does not go on with syncing off
    // and the setting agrees with sync_ below.
    if ((fresh && !exec(db_, "PRAGMA synchronous=OFF", error)) || !exec(db_, "PRAGMA journal_mode=WAL", error) ||
        !exec(db_, "PRAGMA synchronous=NORMAL", error)) {
        *damaged = damageCode(db_);
        return false;
    }
    {
        // The inner scope finalizes this statement before the table is made; left open after its
        // first row, it would keep a read transaction going.
        Stmt check(db_, "PRAGMA quick_check");
        if (!check.ok()) {
            *error = std::string("check: ") + sqlite3_errmsg(db_);
            *damaged = damageCode(db_);
            return false;
        }
        // A sound file gives a single row, "ok"; any other text describes damage. With no row at
        // all the check itself failed, and the error code decides whether that means damage.
        int step = sqlite3_step(check.get());
        const unsigned char* res = step == SQLITE_ROW ? sqlite3_column_text(check.get(), 0) : nullptr;
        if (!res || std::strcmp(reinterpret_cast<const char*>(res), "ok") != 0) {
            *error = std::string("check: ") + (res ? reinterpret_cast<const char*>(res) : sqlite3_errmsg(db_));
            *damaged = res != nullptr || damageCode(db_);
            return false;
        }
    }
    if (!exec(db_, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
              error)) {
        *damaged = damageCode(db_);
        return false;
    }
    sync_ = Sync::Normal;
    // The journal's length in pages after each commit: the file itself is not
    // cut after a write-back, so its size says nothing once it has grown.
    walPages_ = 0;
    // Installing this hook replaces SQLite's automatic checkpoint, which uses the same slot. From
    // here on the journal is written back only when commitDirty finds it over the limit, or by a
    // call to checkpoint or a close. The hook runs inside the commit, with mutex_ held by
    // commitDirty, so it must not lock.
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3*, const char*, int pages) {
            static_cast<KeyValueStore*>(self)->walPages_ = pages;
            return SQLITE_OK;
        },
        this);
    if (!loadLocked(error, damaged)) return false;
    if (!prepareLocked(error)) {
        *damaged = damageCode(db_);
        return false;
    }
    return true;
}

// Prepares the statements each flush reuses. The kv table must exist by now, or the first two
// would not compile. If one fails, those already made stay set for finalizeLocked to release.
bool KeyValueStore::prepareLocked(std::string* error) {
    struct Want {
        sqlite3_stmt** stmt;
        const char* sql;
    };
    const Want wants[] = {
        {&upsert_,
         "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&erase_, "DELETE FROM kv WHERE key = ?1"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const Want& w : wants) {
        if (sqlite3_prepare_v3(db_, w.sql, -1, SQLITE_PREPARE_PERSISTENT, w.stmt, nullptr) != SQLITE_OK || !*w.stmt) {
            *error = std::string("prepare: ") + sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

namespace {
// Runs a prepared statement that returns no rows (a pragma may return one).
bool run(sqlite3* db, sqlite3_stmt* s, std::string* error) {
    // Resetting first allows the statement to run again whatever its last run did; resetting
    // afterwards ends its hold on the database. The second reset leaves the error message in place
    // for the text below.
    sqlite3_reset(s);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {}
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) {
        if (error) *error = std::string(sqlite3_sql(s)) + ": " + sqlite3_errmsg(db);
        return false;
    }
    return true;
}
}  // namespace

// Must be called outside a transaction, where SQLite refuses to change this setting; commitDirty
// therefore calls it before BEGIN. sync_ changes only on success, so a failed change is tried
// again by the next flush that needs it.
bool KeyValueStore::setSyncLocked(Sync sync, std::string* error) {
    if (sync == sync_) return true;
    // Run as text, not prepared once: SQLite applies this setting while it
    // prepares the statement, so a kept statement would set it only once.
    if (!exec(db_, sync == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", error)) return false;
    sync_ = sync;
    return true;
}

bool KeyValueStore::syncJournalLocked(std::string* error) {
    // Earlier commits sit in the journal, written but maybe not on the disk;
    // syncing the journal's file makes all of them durable at once.
    sqlite3_file* journal = nullptr;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal) != SQLITE_OK) {
        *error = std::string("journal: ") + sqlite3_errmsg(db_);
        return false;
    }
    if (!journal || !journal->pMethods) return true;  // no journal open: nothing unsynced
    // Goes straight to the file's own sync method, so no empty transaction has to be written just
    // to force the disk.
    const int rc = journal->pMethods->xSync(journal, SQLITE_SYNC_NORMAL);
    if (rc != SQLITE_OK) *error = std::string("sync journal: ") + sqlite3_errstr(rc);
    return rc == SQLITE_OK;
}

// Fills values_ from the table. Either all usable rows are loaded or, after a read error, none: a
// half-filled map would pass missing keys off as never set.
bool KeyValueStore::loadLocked(std::string* error, bool* damaged) {
    Stmt q(db_, "SELECT key, type, value FROM kv");
    if (!q.ok()) {
        // A "kv" table of another shape: not a file this store can use.
        *error = std::string("read: ") + sqlite3_errmsg(db_);
        int code = sqlite3_extended_errcode(db_) & 0xff;
        *damaged = code == SQLITE_ERROR || damageCode(db_);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(q.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = q.get();
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // The byte count is passed along so that a key with a zero byte inside keeps its full
        // length; the text must be fetched before its length is asked for. String values below are
        // read the same way.
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        int type = sqlite3_column_int(s, 1);
        Entry e{Kind::Int, 0};
        // These numbers are on disk: commitDirty writes the Kind's integer value. Renumbering the
        // enum would make existing files load as other types.
        switch (type) {
            case 0:
                e = {Kind::Bool, sqlite3_column_int(s, 2) != 0};
                break;
            case 1: {
                // Only a damaged or altered file holds an int beyond 32 bits: it is clamped, not cut
                // to its low bits (2^63-1 would read as -1), and said once, here.
                const int64_t v = sqlite3_column_int64(s, 2);
                const int64_t clamped =
                    std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
                if (clamped != v) {
                    // The number is left out for a secret key, which works only if the key was
                    // marked before the store was opened.
                    warn("kv_range", secret_.count(key) ? key + " out of range"
                                                        : key + " holds " + std::to_string(v) + ", read as " +
                                                              std::to_string(clamped));
                }
                e = {Kind::Int, static_cast<int>(clamped)};
                break;
            }
            case 2:
                e = {Kind::Float, static_cast<float>(sqlite3_column_double(s, 2))};
                break;
            case 3:
                e = {Kind::Double, sqlite3_column_double(s, 2)};
                break;
            case 4: {
                const char* v = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
                e = {Kind::String, std::string(v ? v : "", static_cast<size_t>(sqlite3_column_bytes(s, 2)))};
                break;
            }
            case 5:
                e = {Kind::Int64, static_cast<int64_t>(sqlite3_column_int64(s, 2))};
                break;
            default:
                warn("kv_row", "skipping key of unknown type " + std::to_string(type));
                // The row is skipped in memory but stays in the file, since its key is not dirty;
                // it is replaced only if the key is set again.
                continue;
        }
        values_[key] = std::move(e);
    }
    if (rc != SQLITE_DONE) {
        *error = std::string("read: ") + sqlite3_errmsg(db_);
        *damaged = damageCode(db_);
        values_.clear();
        return false;
    }
    return true;
}

// Renames a damaged database and its side files under the first free .corrupt number. The
// connection must be closed already. Left under the old name, the old journal could be taken for
// the new database's own.
void KeyValueStore::moveAsideLocked(const std::string& path, const std::string& reason) {
    int n = 1;
    while (fileExists(path + ".corrupt-" + std::to_string(n))) ++n;
    std::string aside = path + ".corrupt-" + std::to_string(n);
    log(LogLevel::Error, kTag,
        "damaged store " + path + " (" + reason + "): moved to " + aside + ", starting with an empty store");
    Trace::instance().record("kv.corrupt", aside);
    std::rename(path.c_str(), aside.c_str());
    // The journal files belong to the damaged database, not to the fresh one.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string side = path + suffix;
        if (fileExists(side)) std::rename(side.c_str(), (aside + suffix).c_str());
    }
}

// Opens the store on first use; every path that needs values_ calls it. After a failure db_ is
// null while opened_ is true: gets and sets go on in memory and flushes of changes fail.
void KeyValueStore::ensureOpenLocked() {
    if (opened_) return;
    // Set before the attempt, so a failed open is not repeated, and logged again, on every later
    // access.
    opened_ = true;
    // At a normal exit what is still unsaved goes to the disk, and the journal
    // back into the main file.
    static const bool atExit = [] {
        // Registered once per process, at the first open, however often the store is reopened. The
        // check below gives up the lock before flush and checkpoint, as both take it themselves.
        std::atexit([] {
            KeyValueStore& store = KeyValueStore::instance();
            {
                // A closed store has nothing unsaved: opening it here would only make its
                // home's folder again (a home that may be gone by now).
                std::lock_guard<std::mutex> lock(store.mutex_);
                if (!store.opened_) return;
            }
            store.flush(Sync::Full);
            store.checkpoint();
        });
        return true;
    }();
    (void)atExit;
    values_.clear();
    dirty_.clear();
    std::string dir = homeDirectory() + "/prefs";
    path_ = dir + "/kv.sqlite3";
    if (!makeDirectories(dir)) {
        log(LogLevel::Error, kTag, "cannot create " + dir + ": " + std::strerror(errno) + "; values stay in memory");
        return;
    }
    std::string error;
    bool damaged = false;
    if (openFileLocked(path_, &error, &damaged)) return;
    // Drops the half-open connection before its file is judged or renamed. The values are cleared
    // too, because loading may have succeeded before a later step failed.
    finalizeLocked();
    values_.clear();
    if (!damaged || !fileExists(path_)) {
        // Locked by another process, an I/O error...: the file may be fine, so it
        // is left alone and nothing is written over it (flushes fail) until a reopen.
        log(LogLevel::Error, kTag, "cannot open " + path_ + ": " + error + "; values stay in memory");
        return;
    }
    moveAsideLocked(path_, error);
    error.clear();
    // The second try works on a path just vacated. It is the last one: if it fails as well, the
    // store stays in memory instead of looping.
    if (!openFileLocked(path_, &error, &damaged)) {
        finalizeLocked();
        values_.clear();
        log(LogLevel::Error, kTag,
            "cannot create a fresh store at " + path_ + ": " + error + "; values stay in memory");
    }
}

// The pointer leads into values_, so it holds only while the lock is kept and the map is
// unchanged; the getters copy the value out before unlocking. A value of another kind is not
// converted: it is reported and treated as absent, which gives the caller's default.
const KeyValueStore::Entry* KeyValueStore::findLocked(const std::string& key, Kind want) {
    ensureOpenLocked();
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (it->second.kind != want) {
        warn("kv_type", key + " holds " + kindName(it->second.kind) + ", read as " + kindName(want));
        return nullptr;
    }
    return &it->second;
}

bool KeyValueStore::getBool(const std::string& key, bool def) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Entry* e = findLocked(key, Kind::Bool);
    return e ? std::get<bool>(e->data) : def;
}
int KeyValueStore::getInt(const std::string& key, int def) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Entry* e = findLocked(key, Kind::Int);
    return e ? std::get<int>(e->data) : def;
}
// Also accepts a value stored as a plain int, so a key can be widened without losing old data: an
// int 7 reads as 7. The reverse does not hold, as getInt on an int64 warns and returns its
// default.
int64_t KeyValueStore::getInt64(const std::string& key, int64_t def) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureOpenLocked();
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (it->second.kind == Kind::Int) return std::get<int>(it->second.data);
    if (it->second.kind == Kind::Int64) return std::get<int64_t>(it->second.data);
    warn("kv_type", key + " holds " + kindName(it->second.kind) + ", read as int64");
    return def;
}
float KeyValueStore::getFloat(const std::string& key, float def) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Entry* e = findLocked(key, Kind::Float);
    return e ? std::get<float>(e->data) : def;
}
double KeyValueStore::getDouble(const std::string& key, double def) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Entry* e = findLocked(key, Kind::Double);
    return e ? std::get<double>(e->data) : def;
}
std::string KeyValueStore::getString(const std::string& key, const std::string& def) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Entry* e = findLocked(key, Kind::String);
    return e ? std::get<std::string>(e->data) : def;
}

// Changes memory and marks the key; nothing reaches the file until a flush. A key set three times
// in between is written once, with its last value. Setting another type replaces the old kind
// along with the value.
void KeyValueStore::setLocked(const std::string& key, Kind kind, Data data) {
    MainThread::expectMain("KeyValueStore::set");
    ensureOpenLocked();
    values_[key] = Entry{kind, std::move(data)};
    dirty_.insert(key);
}

void KeyValueStore::setBool(const std::string& key, bool v) {
    std::lock_guard<std::mutex> lock(mutex_);
    setLocked(key, Kind::Bool, v);
}
void KeyValueStore::setInt(const std::string& key, int v) {
    std::lock_guard<std::mutex> lock(mutex_);
    setLocked(key, Kind::Int, v);
}
void KeyValueStore::setInt64(const std::string& key, int64_t v) {
    std::lock_guard<std::mutex> lock(mutex_);
    setLocked(key, Kind::Int64, v);
}
void KeyValueStore::setFloat(const std::string& key, float v) {
    std::lock_guard<std::mutex> lock(mutex_);
    setLocked(key, Kind::Float, v);
}
void KeyValueStore::setDouble(const std::string& key, double v) {
    std::lock_guard<std::mutex> lock(mutex_);
    setLocked(key, Kind::Double, v);
}
void KeyValueStore::setString(const std::string& key, const std::string& v) {
    std::lock_guard<std::mutex> lock(mutex_);
    setLocked(key, Kind::String, v);
}

bool KeyValueStore::has(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureOpenLocked();
    return values_.count(key) != 0;
}

// The key goes into dirty_ although it is gone from values_: that combination is what tells
// commitDirty to delete the row. Removing a key that never existed costs one delete that matches
// nothing.
void KeyValueStore::remove(const std::string& key) {
    MainThread::expectMain("KeyValueStore::remove");
    std::lock_guard<std::mutex> lock(mutex_);
    ensureOpenLocked();
    values_.erase(key);
    dirty_.insert(key);
}

void KeyValueStore::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureOpenLocked();
    // The keys have to be marked before the map is emptied, or the flush would not know which rows
    // to delete. Keys removed earlier are still in dirty_ and stay there.
    for (const auto& kv : values_) dirty_.insert(kv.first);
    values_.clear();
}

std::vector<std::string> KeyValueStore::keys() {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureOpenLocked();
    std::vector<std::string> out;
    for (const auto& kv : values_) out.push_back(kv.first);
    return out;
}

// Returns a copy that later changes do not touch. Floats are widened to double, so 0.1f comes out
// as about 0.100000001.
std::map<std::string, Value> KeyValueStore::snapshot() {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureOpenLocked();
    std::map<std::string, Value> out;
    for (const auto& [key, e] : values_) {
        switch (e.kind) {
            case Kind::Bool:
                out[key] = Value(std::get<bool>(e.data));
                break;
            case Kind::Int:
                out[key] = Value(std::get<int>(e.data));
                break;
            case Kind::Float:
                out[key] = Value(static_cast<double>(std::get<float>(e.data)));
                break;
            case Kind::Double:
                out[key] = Value(std::get<double>(e.data));
                break;
            case Kind::String:
                out[key] = Value(std::get<std::string>(e.data));
                break;
            case Kind::Int64:
                out[key] = Value(std::get<int64_t>(e.data));
                break;
        }
    }
    return out;
}

// Makes the next commit of changed keys fail once. A flush with nothing dirty does not use it up.
void KeyValueStore::failNextFlush() {
    std::lock_guard<std::mutex> lock(mutex_);
    failNext_ = true;
}

// The layer is chosen when a connection opens, so the store is closed here and the next access
// opens it through the new one. Unflushed changes are dropped by that close.
void KeyValueStore::setFileLayer(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    closeLocked();
    fileLayer_ = name;
}

int KeyValueStore::flushCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return flushes_;
}

// Does not open the store, so the path is empty after a close until the next access. It is set
// even when opening the file failed.
std::string KeyValueStore::databasePath() {
    std::lock_guard<std::mutex> lock(mutex_);
    return path_;
}

// A pending listener request counts as unsaved too, so a caller that flushes only when this is
// true still gets the listener called.
bool KeyValueStore::hasUnsaved() {
    std::lock_guard<std::mutex> lock(mutex_);
    return !dirty_.empty() || listenerAsked_;
}

size_t KeyValueStore::dirtyCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return dirty_.size();
}

void KeyValueStore::setCommitListener(std::function<void()> listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    commitListener_ = std::move(listener);
}

// Asks for the listener at the next successful flush even if no key changed. A failed flush keeps
// the request.
void KeyValueStore::callListenerAtNextFlush() {
    std::lock_guard<std::mutex> lock(mutex_);
    listenerAsked_ = true;
}

bool KeyValueStore::flush(Sync sync) {
    bool wrote = false;
    const bool ok = commitDirty(sync, &wrote);
    std::function<void()> listener;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The listener is copied under the lock but called after it is released, so it may use the
        // store itself without locking up.
        if ((wrote || (ok && listenerAsked_)) && commitListener_) listener = commitListener_;
        if (ok) listenerAsked_ = false;
    }
    if (listener) listener();
    return ok;
}

// Does the database work of a flush and reports through wrote whether a transaction was committed.
// The lock is held throughout, so the keys and values bound below cannot change under SQLite.
bool KeyValueStore::commitDirty(Sync sync, bool* wrote) {
    MainThread::expectMain("KeyValueStore::flush");
    std::lock_guard<std::mutex> lock(mutex_);
    ensureOpenLocked();
    std::string error;
    if (dirty_.empty()) {
        // With nothing dirty, only a Full flush after commits that were not synced has work to do.
        // A Normal flush of one key followed by a Full flush with no changes gets past this line
        // and syncs the journal.
        if (sync != Sync::Full || !unsynced_ || !db_) return true;
        if (!syncJournalLocked(&error)) {
            log(LogLevel::Error, kTag, "durable flush failed: " + error);
            Trace::instance().record("kv.flush_failed", error);
            return false;
        }
        unsynced_ = false;
        Trace::instance().record("kv.durable", "");
        return true;
    }
    if (!db_) {
        log(LogLevel::Error, kTag, "flush failed: no database file");
        return false;
    }
    // The order matters: the sync setting has to be in place before the transaction begins. If
    // either fails, the loop below is skipped and the failure path runs.
    bool ok = setSyncLocked(sync, &error) && run(db_, begin_, &error);
    std::string traceText;
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const std::string& key = *it;
        auto found = values_.find(key);
        sqlite3_stmt* s;
        if (found == values_.end()) {
            // Dirty but not in the map means removed. The trace marks such a key with a minus
            // sign, so a flush might be recorded as "level=3 -name".
            s = erase_;
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            traceText += (traceText.empty() ? "-" : " -") + key;
        } else {
            s = upsert_;
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            const Entry& e = found->second;
            sqlite3_bind_int(s, 2, static_cast<int>(e.kind));
            switch (e.kind) {
                case Kind::Bool:
                    sqlite3_bind_int(s, 3, std::get<bool>(e.data) ? 1 : 0);
                    break;
                case Kind::Int:
                    sqlite3_bind_int(s, 3, std::get<int>(e.data));
                    break;
                case Kind::Float:
                    // Widening to double is exact, and the cast back in loadLocked gives the same
                    // float.
                    sqlite3_bind_double(s, 3, static_cast<double>(std::get<float>(e.data)));
                    break;
                case Kind::Double:
                    sqlite3_bind_double(s, 3, std::get<double>(e.data));
                    break;
                case Kind::String: {
                    const std::string& v = std::get<std::string>(e.data);
                    sqlite3_bind_text(s, 3, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
                    break;
                }
                case Kind::Int64:
                    sqlite3_bind_int64(s, 3, std::get<int64_t>(e.data));
                    break;
            }
            traceText += (traceText.empty() ? "" : " ") + key + "=" +
                         (secret_.count(key) ? std::string("********") : describe(e.kind, e.data));
        }
        if (sqlite3_step(s) != SQLITE_DONE) {
            error = "write " + key + ": " + sqlite3_errmsg(db_);
            ok = false;
        }
        // The bound texts belong to the map: nothing may point at them after this.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    // Placed after the writes and before the commit, so the test hook goes through a real rollback
    // with rows already changed.
    if (ok && failNext_) {
        failNext_ = false;
        error = "commit refused (test hook)";
        ok = false;
    }
    if (ok && !run(db_, commit_, &error)) ok = false;
    if (!ok) {
        // Autocommit is off only while a transaction is open. There is none if BEGIN failed, or if
        // SQLite rolled back by itself after a serious error. dirty_ is not touched on this path,
        // so the next flush tries the same keys again.
        if (!sqlite3_get_autocommit(db_)) run(db_, rollback_, nullptr);
        log(LogLevel::Error, kTag, "flush failed, " + std::to_string(dirty_.size()) + " keys stay unsaved: " + error);
        Trace::instance().record("kv.flush_failed", error);
        return false;
    }
    dirty_.clear();
    ++flushes_;
    *wrote = true;
    // A Full commit syncs the journal file, which makes earlier Normal commits durable with it; a
    // Normal commit leaves at least itself unsynced.
    unsynced_ = sync != Sync::Full;
    Trace::instance().record("kv.flush", traceText);
    if (sync == Sync::Full) Trace::instance().record("kv.durable", "");
    // Written back without waiting for readers and without emptying the journal:
    // emptying it costs every later commit a fresh file (done at background and exit).
    if (static_cast<uint64_t>(walPages_) * kPageBytes > journalLimit_) checkpointLocked(false);
    // The commit stands even if the write-back failed: the data is in the journal, and a later
    // commit over the limit tries again.
    return true;
}

// Copies journal pages into the main file. With truncate it waits for readers, up to the busy
// timeout, and empties the journal; without it, it copies what it can and may stop early without
// an error.
bool KeyValueStore::checkpointLocked(bool truncate) {
    if (!db_) return false;
    int logFrames = -1, done = -1;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, truncate ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE,
                                       &logFrames, &done);
    if (rc != SQLITE_OK) {
        log(LogLevel::Error, kTag, std::string("checkpoint failed: ") + sqlite3_errmsg(db_));
        Trace::instance().record("kv.checkpoint_failed", sqlite3_errmsg(db_));
        return false;
    }
    // A checkpoint syncs the journal before it copies it back.
    if (truncate || done == logFrames) unsynced_ = false;
    Trace::instance().record("kv.checkpoint", std::to_string(done) + " frames");
    return true;
}

bool KeyValueStore::checkpoint() {
    std::lock_guard<std::mutex> lock(mutex_);
    return checkpointLocked(true);
}

// Takes effect at the next commit and counts whole pages: with a limit of 1000000 bytes, 244 pages
// (999424) stay under it and 245 (1003520) trigger a write-back.
void KeyValueStore::setJournalLimit(uint64_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    journalLimit_ = bytes;
}

// Hides the key's value in flush traces and range warnings from now on; the value is still stored
// as it is. The mark is kept when the store is closed or reopened, and setting it does not open
// the store.
void KeyValueStore::markSecret(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    secret_.insert(key);
}

}  // namespace pf
