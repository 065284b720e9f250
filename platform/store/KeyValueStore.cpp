#include "store/KeyValueStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/Directories.h"
#include "base/Home.h"
#include "base/Log.h"
#include "base/Trace.h"
#include "sched/MainThread.h"

namespace pf {

namespace {

const char* kTag = "KeyValueStore";

const char* kindName(KeyValueStore::Kind k) {
  switch (k) {
    case KeyValueStore::Kind::Bool: return "bool";
    case KeyValueStore::Kind::Int: return "int";
    case KeyValueStore::Kind::Float: return "float";
    case KeyValueStore::Kind::Double: return "double";
    case KeyValueStore::Kind::String: return "string";
  }
  return "?";
}

bool fileExists(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0;
}

// A statement that finalizes itself.
class Stmt {
 public:
  Stmt(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &s_, nullptr); }
  ~Stmt() { sqlite3_finalize(s_); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  bool ok() const { return rc_ == SQLITE_OK && s_; }
  int rc() const { return rc_; }
  sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_ = nullptr;
  int rc_;
};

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

std::string describe(const KeyValueStore::Kind kind, const std::variant<bool, int, float, double, std::string>& d) {
  char buf[64];
  switch (kind) {
    case KeyValueStore::Kind::Bool: return std::get<bool>(d) ? "true" : "false";
    case KeyValueStore::Kind::Int: return std::to_string(std::get<int>(d));
    case KeyValueStore::Kind::Float:
      std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(std::get<float>(d)));
      return buf;
    case KeyValueStore::Kind::Double:
      std::snprintf(buf, sizeof buf, "%.17g", std::get<double>(d));
      return buf;
    case KeyValueStore::Kind::String: return std::get<std::string>(d);
  }
  return "";
}

}  // namespace

KeyValueStore& KeyValueStore::instance() {
  static KeyValueStore* s = new KeyValueStore();  // reachable from exit-time code
  return *s;
}

KeyValueStore::~KeyValueStore() { closeLocked(); }

void KeyValueStore::closeLocked() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  opened_ = false;
  path_.clear();
  values_.clear();
  dirty_.clear();
}

void KeyValueStore::close() {
  std::lock_guard<std::mutex> lock(mutex_);
  closeLocked();
}

void KeyValueStore::reopen() {
  std::lock_guard<std::mutex> lock(mutex_);
  closeLocked();
  ensureOpenLocked();
}

namespace {
bool damageCode(sqlite3* db) {
  int code = db ? (sqlite3_extended_errcode(db) & 0xff) : SQLITE_CANTOPEN;
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}
}  // namespace

bool KeyValueStore::openFileLocked(const std::string& path, std::string* error, bool* damaged) {
  *damaged = false;
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    *error = std::string("open: ") + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    return false;
  }
  sqlite3_busy_timeout(db_, 1000);
  sqlite3_extended_result_codes(db_, 1);
  if (!exec(db_, "PRAGMA journal_mode=WAL", error) || !exec(db_, "PRAGMA synchronous=FULL", error)) {
    *damaged = damageCode(db_);
    return false;
  }
  {
    Stmt check(db_, "PRAGMA quick_check");
    if (!check.ok()) {
      *error = std::string("check: ") + sqlite3_errmsg(db_);
      *damaged = damageCode(db_);
      return false;
    }
    int step = sqlite3_step(check.get());
    const unsigned char* res = step == SQLITE_ROW ? sqlite3_column_text(check.get(), 0) : nullptr;
    if (!res || std::strcmp(reinterpret_cast<const char*>(res), "ok") != 0) {
      *error = std::string("check: ") + (res ? reinterpret_cast<const char*>(res) : sqlite3_errmsg(db_));
      *damaged = res != nullptr || damageCode(db_);
      return false;
    }
  }
  if (!exec(db_,
            "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
            error)) {
    *damaged = damageCode(db_);
    return false;
  }
  return loadLocked(error, damaged);
}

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
    std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    int type = sqlite3_column_int(s, 1);
    Entry e{Kind::Int, 0};
    switch (type) {
      case 0: e = {Kind::Bool, sqlite3_column_int(s, 2) != 0}; break;
      case 1: e = {Kind::Int, static_cast<int>(sqlite3_column_int64(s, 2))}; break;
      case 2: e = {Kind::Float, static_cast<float>(sqlite3_column_double(s, 2))}; break;
      case 3: e = {Kind::Double, sqlite3_column_double(s, 2)}; break;
      case 4: {
        const char* v = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
        e = {Kind::String, std::string(v ? v : "", static_cast<size_t>(sqlite3_column_bytes(s, 2)))};
        break;
      }
      default:
        warn("kv_row", "skipping key of unknown type " + std::to_string(type));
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

void KeyValueStore::ensureOpenLocked() {
  if (opened_) return;
  opened_ = true;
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
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  values_.clear();
  if (!damaged || !fileExists(path_)) {
    // Locked by another process, an I/O error...: the file may be fine, so it
    // is left alone and nothing is written over it (flushes fail) until a reopen.
    log(LogLevel::Error, kTag, "cannot open " + path_ + ": " + error + "; values stay in memory");
    return;
  }
  moveAsideLocked(path_, error);
  error.clear();
  if (!openFileLocked(path_, &error, &damaged)) {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    values_.clear();
    log(LogLevel::Error, kTag, "cannot create a fresh store at " + path_ + ": " + error + "; values stay in memory");
  }
}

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

std::map<std::string, Value> KeyValueStore::snapshot() {
  std::lock_guard<std::mutex> lock(mutex_);
  ensureOpenLocked();
  std::map<std::string, Value> out;
  for (const auto& [key, e] : values_) {
    switch (e.kind) {
      case Kind::Bool: out[key] = Value(std::get<bool>(e.data)); break;
      case Kind::Int: out[key] = Value(std::get<int>(e.data)); break;
      case Kind::Float: out[key] = Value(static_cast<double>(std::get<float>(e.data))); break;
      case Kind::Double: out[key] = Value(std::get<double>(e.data)); break;
      case Kind::String: out[key] = Value(std::get<std::string>(e.data)); break;
    }
  }
  return out;
}

void KeyValueStore::failNextFlush() {
  std::lock_guard<std::mutex> lock(mutex_);
  failNext_ = true;
}

int KeyValueStore::flushCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return flushes_;
}

std::string KeyValueStore::databasePath() {
  std::lock_guard<std::mutex> lock(mutex_);
  return path_;
}

size_t KeyValueStore::dirtyCount() {
  std::lock_guard<std::mutex> lock(mutex_);
  return dirty_.size();
}

bool KeyValueStore::flush() {
  MainThread::expectMain("KeyValueStore::flush");
  std::lock_guard<std::mutex> lock(mutex_);
  ensureOpenLocked();
  if (dirty_.empty()) return true;
  if (!db_) {
    log(LogLevel::Error, kTag, "flush failed: no database file");
    return false;
  }
  std::string error;
  bool ok = exec(db_, "BEGIN IMMEDIATE", &error);
  std::string traceText;
  if (ok) {
    Stmt up(db_, "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    Stmt del(db_, "DELETE FROM kv WHERE key = ?1");
    ok = up.ok() && del.ok();
    if (!ok) error = std::string("prepare: ") + sqlite3_errmsg(db_);
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
      const std::string& key = *it;
      auto found = values_.find(key);
      sqlite3_stmt* s;
      if (found == values_.end()) {
        s = del.get();
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        traceText += (traceText.empty() ? "-" : " -") + key;
      } else {
        s = up.get();
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        const Entry& e = found->second;
        sqlite3_bind_int(s, 2, static_cast<int>(e.kind));
        switch (e.kind) {
          case Kind::Bool: sqlite3_bind_int(s, 3, std::get<bool>(e.data) ? 1 : 0); break;
          case Kind::Int: sqlite3_bind_int(s, 3, std::get<int>(e.data)); break;
          case Kind::Float: sqlite3_bind_double(s, 3, static_cast<double>(std::get<float>(e.data))); break;
          case Kind::Double: sqlite3_bind_double(s, 3, std::get<double>(e.data)); break;
          case Kind::String: {
            const std::string& v = std::get<std::string>(e.data);
            sqlite3_bind_text(s, 3, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
            break;
          }
        }
        traceText += (traceText.empty() ? "" : " ") + key + "=" + describe(e.kind, e.data);
      }
      if (sqlite3_step(s) != SQLITE_DONE) {
        error = "write " + key + ": " + sqlite3_errmsg(db_);
        ok = false;
      }
    }
  }
  if (ok && failNext_) {
    failNext_ = false;
    error = "commit refused (test hook)";
    ok = false;
  }
  if (ok && !exec(db_, "COMMIT", &error)) ok = false;
  if (!ok) {
    if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK", nullptr);
    log(LogLevel::Error, kTag, "flush failed, " + std::to_string(dirty_.size()) + " keys stay unsaved: " + error);
    Trace::instance().record("kv.flush_failed", error);
    return false;
  }
  dirty_.clear();
  ++flushes_;
  Trace::instance().record("kv.flush", traceText);
  return true;
}

}  // namespace pf
