#include "Manager/TableDocumentCache.h"

#include "base/Log.h"
#include "time/Clock.h"

namespace {

bool sameSchema(const std::vector<JsonSchema::Field>& a, const std::vector<JsonSchema::Field>& b) {
    if (&a == &b) {
        return true;
    }
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].key != b[i].key) {
            return false;
        }
    }
    return true;
}

// Whether a file read under `token` may be cached: where notices cover the file a
// change during the read shows in the next token anyway, so only a newer table already
// cached wins; without notices the stamp must still be the same after the read.
bool unchangedMeanwhile(const pf::ChangeToken& token, const std::string& path) {
    return token.watched || pf::Files::instance().changeToken(path) == token;
}

bool newerThan(const pf::ChangeToken& cached, const pf::ChangeToken& token) {
    return cached.watched && token.watched && cached.sequence > token.sequence;
}

}  // namespace

TableDocumentCache& TableDocumentCache::instance() {
    static TableDocumentCache* cache = new TableDocumentCache();  // lives as long as the process
    return *cache;
}

std::string TableDocumentCache::resolveShipped(const std::string& writablePath, const std::string& name) {
    std::unique_lock<std::mutex> lock(_mutex);
    pf::ChangeToken token;
    return resolveLocked(writablePath, name, &token, lock);
}

// Called with the lock held; may drop it while it looks.
std::string TableDocumentCache::resolveLocked(const std::string& writablePath, const std::string& name,
                                              pf::ChangeToken* token, std::unique_lock<std::mutex>& lock) {
    auto& files = pf::Files::instance();
    const std::string& root = files.resourceRoot();
    const auto it = _resolved.find(writablePath);
    if (it != _resolved.end() && it->second.resourceRoot == root) {
        const Resolution& known = it->second;
        // Asked at one instant: the copy's path and, when none was written, the shipped one.
        if (known.written) {
            const pf::ChangeToken writable = files.changeToken(writablePath);
            if (writable == known.writable) {
                *token = writable;
                return known.path;
            }
        } else {
            const auto [writable, resource] = files.changeTokens(writablePath, known.path);
            if (writable == known.writable && resource == known.resource) {
                *token = resource;
                return known.path;
            }
        }
    }
    Resolution r;
    r.resourceRoot = root;
    // Asked before looking, so that a copy written meanwhile shows as a change.
    r.writable = files.changeToken(writablePath);
    lock.unlock();
    r.written = r.writable.watched ? files.stamp(writablePath).exists : r.writable.stamp.exists;
    r.path = r.written ? writablePath : files.resolve(name);
    if (!r.written && !r.path.empty()) {
        r.resource = files.changeToken(r.path);
    }
    lock.lock();
    *token = r.written ? r.writable : r.resource;
    // Only a found file whose folders are watched is remembered: a table that appears
    // later must still be found, and without notices nothing would tell us.
    if (!r.path.empty() && r.writable.watched && (r.written || r.resource.watched)) {
        _resolved[writablePath] = std::move(r);
        return _resolved[writablePath].path;
    }
    _resolved.erase(writablePath);
    return r.path;
}

TableDocumentCache::Stamp TableDocumentCache::now() {
    return Stamp{pf::Clock::instance().frame(), pf::Files::instance().ownChangeCount()};
}

bool TableDocumentCache::recentLocked(const std::unordered_map<std::string, Recent>& recent, const std::string& key,
                                      const JsonSchema& schema, JsonTable* out) const {
    const auto it = recent.find(key);
    if (it == recent.end()) {
        return false;
    }
    const Stamp stamp = now();
    if (it->second.frame != stamp.frame || it->second.changes != stamp.changes ||
        it->second.schemaVersion != schema.version()) {
        return false;
    }
    *out = it->second.table;
    return true;
}

namespace {

// A table file that is there but cannot be used as a table (damaged, cut short).
bool damaged(const JsonTable& table, bool record) {
    if (!table.parsed()) {
        return true;
    }
    if (record) {
        return !table.root().isObject();
    }
    const JsonRow root = table.root();
    return !root.isObject() || !root.member("data").isArray();
}

}  // namespace

JsonTable TableDocumentCache::readShipped(const std::string& writablePath, const std::string& name,
                                          const JsonSchema& schema, bool record) {
    std::unique_lock<std::mutex> lock(_mutex);
    auto& recent = record ? _recentRecords : _recentTables;
    JsonTable table;
    if (recentLocked(recent, writablePath, schema, &table)) {
        return table;
    }
    const Stamp stamp = now();
    pf::ChangeToken token;
    const std::string path = resolveLocked(writablePath, name, &token, lock);
    table = readLocked(path, token, name, schema, record, lock);
    // (The file is asked about only when the table is unusable: a good one was there.)
    if (path == writablePath && damaged(table, record) && pf::Files::instance().stamp(path).exists) {
        // A damaged copy counts as missing: the shipped table is used (and the next
        // download replaces the copy).
        lock.unlock();
        const std::string shipped = pf::Files::instance().resolve(name);
        const pf::ChangeToken shippedToken =
            shipped.empty() ? pf::ChangeToken{} : pf::Files::instance().changeToken(shipped);
        lock.lock();
        table = readLocked(shipped, shippedToken, name, schema, record, lock);
    }
    recent[writablePath] = Recent{stamp.frame, stamp.changes, schema.version(), table};
    return table;
}

JsonTable TableDocumentCache::read(const std::string& path, const std::string& name, const JsonSchema& schema,
                                   bool record) {
    if (path.empty()) {
        return JsonTable();
    }
    std::unique_lock<std::mutex> lock(_mutex);
    auto& recent = record ? _recentRecords : _recentTables;
    JsonTable table;
    if (recentLocked(recent, path, schema, &table)) {
        return table;
    }
    const Stamp stamp = now();
    lock.unlock();
    const pf::ChangeToken token = pf::Files::instance().changeToken(path);
    lock.lock();
    table = readLocked(path, token, name, schema, record, lock);
    recent[path] = Recent{stamp.frame, stamp.changes, schema.version(), table};
    return table;
}

// `token` was taken before anything of the file was looked at: a file that changes
// while it is read gets another token.
JsonTable TableDocumentCache::readLocked(const std::string& path, const pf::ChangeToken& token, const std::string& name,
                                         const JsonSchema& schema, bool record, std::unique_lock<std::mutex>& lock) {
    if (path.empty() || (!token.watched && !token.stamp.exists)) {
        return JsonTable();
    }
    auto& entries = record ? _records : _entries;
    {
        const auto it = entries.find(path);
        if (it != entries.end() && it->second.token == token &&
            (it->second.schemaVersion == schema.version() || sameSchema(it->second.schema, schema.fields()))) {
            return it->second.table;
        }
    }
    lock.unlock();
    auto& files = pf::Files::instance();
    std::string text;
    const pf::ReadStatus status = files.readFile(path, text);
    if (status == pf::ReadStatus::Missing) {
        lock.lock();
        return JsonTable();
    }
    if (status != pf::ReadStatus::Ok) {
        text.clear();
    }
    JsonTable table = record ? JsonTable::parseRecord(std::move(text), &schema, name)
                             : JsonTable::parse(std::move(text), &schema, name);
    for (const auto& problem : table.problems()) {
        pf::log(pf::LogLevel::Warn, "master", problem);
    }
    const bool keep = unchangedMeanwhile(token, path);
    lock.lock();
    ++_parses;
    // A file changed while it was read may be older than what another thread cached.
    const auto it = entries.find(path);
    if (keep && (it == entries.end() || !newerThan(it->second.token, token))) {
        entries[path] = Entry{token, schema.version(), schema.fields(), table};
    }
    return table;
}

std::shared_ptr<const pf::Value> TableDocumentCache::readPlist(const std::string& path) {
    const pf::ChangeToken token = path.empty() ? pf::ChangeToken{} : pf::Files::instance().changeToken(path);
    std::unique_lock<std::mutex> lock(_mutex);
    return readPlistLocked(path, token, lock);
}

std::shared_ptr<const pf::Value> TableDocumentCache::readShippedPlist(const std::string& writablePath,
                                                                      const std::string& name) {
    std::unique_lock<std::mutex> lock(_mutex);
    pf::ChangeToken token;
    const std::string path = resolveLocked(writablePath, name, &token, lock);
    return readPlistLocked(path, token, lock);
}

std::shared_ptr<const pf::Value> TableDocumentCache::readPlistLocked(const std::string& path,
                                                                     const pf::ChangeToken& token,
                                                                     std::unique_lock<std::mutex>& lock) {
    static const auto none = std::make_shared<const pf::Value>();
    if (path.empty() || (!token.watched && !token.stamp.exists)) {
        return none;
    }
    const auto it = _plists.find(path);
    if (it != _plists.end() && it->second.token == token) {
        return it->second.value;
    }
    lock.unlock();
    auto& files = pf::Files::instance();
    pf::Value value;
    const pf::PlistStatus status = files.readPlist(path, value);
    if (status == pf::PlistStatus::Missing) {
        lock.lock();
        return none;
    }
    if (status != pf::PlistStatus::Ok) {
        value = pf::Value();
    }
    auto shared = std::make_shared<const pf::Value>(std::move(value));
    const bool keep = unchangedMeanwhile(token, path);
    lock.lock();
    ++_parses;
    const auto old = _plists.find(path);
    if (keep && (old == _plists.end() || !newerThan(old->second.token, token))) {
        _plists[path] = PlistEntry{token, shared};
    }
    return shared;
}

void TableDocumentCache::clear() {
    // Where names were found is kept: change tokens tell when that no longer holds.
    std::lock_guard<std::mutex> lock(_mutex);
    _entries.clear();
    _records.clear();
    _plists.clear();
    _recentTables.clear();
    _recentRecords.clear();
    _generation.fetch_add(1, std::memory_order_acq_rel);
}

uint64_t TableDocumentCache::parseCount() const {
    std::lock_guard<std::mutex> lock(const_cast<std::mutex&>(_mutex));
    return _parses;
}
