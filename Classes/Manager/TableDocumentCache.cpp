#include "Manager/TableDocumentCache.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

#include "base/Log.h"

namespace {

constexpr uint32_t kWatchMask = IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                                IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool sameSchema(const std::vector<JsonSchema::Field>& a, const std::vector<JsonSchema::Field>& b)
{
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

bool sameStamp(const pf::FileStamp& a, const pf::FileStamp& b)
{
    return a.exists == b.exists && a.size == b.size && a.mtimeNs == b.mtimeNs && a.writes == b.writes;
}

} // namespace

TableDocumentCache& TableDocumentCache::instance()
{
    static TableDocumentCache* cache = new TableDocumentCache();  // lives as long as the process
    return *cache;
}

TableDocumentCache::TableDocumentCache() : _fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

int TableDocumentCache::watchLocked(const std::string& folder)
{
    if (_fd < 0 || !_noticesEnabled) {
        return -1;
    }
    const auto it = _watches.find(folder);
    if (it != _watches.end()) {
        return it->second;
    }
    const int wd = inotify_add_watch(_fd, folder.c_str(), kWatchMask);
    if (wd >= 0) {
        _watches[folder] = wd;
    }
    return wd;
}

void TableDocumentCache::dropLocked(int wd, const std::string& baseName)
{
    ++_generation;
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.wd == wd && (baseName.empty() || it->second.baseName == baseName)) {
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _plists.begin(); it != _plists.end();) {
        if (it->second.wd == wd && (baseName.empty() || it->second.baseName == baseName)) {
            it = _plists.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _resolved.begin(); it != _resolved.end();) {
        const bool touched = (it->second.writableWd == wd || it->second.resourceWd == wd) &&
                             (baseName.empty() || it->second.name == baseName);
        it = touched ? _resolved.erase(it) : std::next(it);
    }
}

void TableDocumentCache::drainLocked()
{
    if (_fd < 0) {
        return;
    }
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(_fd, buffer, sizeof buffer);
        if (n <= 0) {
            break;  // EAGAIN: nothing changed since the last look
        }
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                // Notices were lost: nothing cached can be trusted.
                _entries.clear();
                _plists.clear();
                _resolved.clear();
                ++_generation;
                continue;
            }
            const bool folderGone = (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) != 0;
            if (folderGone) {
                dropLocked(event->wd, "");
                for (auto it = _watches.begin(); it != _watches.end(); ++it) {
                    if (it->second == event->wd) {
                        _watches.erase(it);
                        break;
                    }
                }
                continue;
            }
            dropLocked(event->wd, event->len > 0 ? std::string(event->name) : std::string());
        }
    }
}

std::string TableDocumentCache::resolveShipped(const std::string& writablePath, const std::string& name)
{
    const std::string key = writablePath + '\n' + pf::Files::instance().resourceRoot();
    std::unique_lock<std::mutex> lock(_mutex);
    drainLocked();
    return resolveLocked(key, writablePath, name, lock);
}

// Called with the lock held and notices drained; may drop the lock while it looks.
std::string TableDocumentCache::resolveLocked(const std::string& key, const std::string& writablePath,
                                              const std::string& name, std::unique_lock<std::mutex>& lock)
{
    const auto it = _resolved.find(key);
    if (it != _resolved.end()) {
        return it->second.path;
    }
    auto& files = pf::Files::instance();
    Resolution r;
    r.name = name;
    // Watch before looking, so that a copy written meanwhile is noticed.
    r.writableWd = watchLocked(folderOf(writablePath));
    const uint64_t generation = _generation;
    lock.unlock();
    const bool written = files.stamp(writablePath).exists;
    r.path = written ? writablePath : files.resolve(name);
    lock.lock();
    if (!written && !r.path.empty()) {
        r.resourceWd = watchLocked(folderOf(r.path));
    }
    drainLocked();
    if (_generation != generation) {
        return r.path;
    }
    // Only a found file whose folders are watched is remembered: a table that appears
    // later must still be found, and without notices nothing would tell us.
    if (!r.path.empty() && r.writableWd >= 0 && (written || r.resourceWd >= 0)) {
        _resolved[key] = r;
    }
    return r.path;
}

JsonTable TableDocumentCache::readShipped(const std::string& writablePath, const std::string& name,
                                          const JsonSchema& schema, bool record)
{
    const std::string key = writablePath + '\n' + pf::Files::instance().resourceRoot();
    std::unique_lock<std::mutex> lock(_mutex);
    drainLocked();
    const std::string path = resolveLocked(key, writablePath, name, lock);
    return readLocked(path, name, schema, record, lock);
}

JsonTable TableDocumentCache::read(const std::string& path, const std::string& name, const JsonSchema& schema,
                                   bool record)
{
    std::unique_lock<std::mutex> lock(_mutex);
    drainLocked();
    return readLocked(path, name, schema, record, lock);
}

JsonTable TableDocumentCache::readLocked(const std::string& path, const std::string& name, const JsonSchema& schema,
                                         bool record, std::unique_lock<std::mutex>& lock)
{
    if (path.empty()) {
        return JsonTable();
    }
    const std::string key = record ? path + "\n(record)" : path;
    const auto it = _entries.find(key);
    if (it != _entries.end() && it->second.wd >= 0 && sameSchema(it->second.schema, schema.fields())) {
        return it->second.table;
    }
    const int wd = watchLocked(folderOf(path));
    const uint64_t generation = _generation;
    lock.unlock();
    auto& files = pf::Files::instance();
    // Without notices the stamp tells a changed file; with them the read alone will do.
    pf::FileStamp stamp{};
    if (wd < 0) {
        stamp = files.stamp(path);
        if (!stamp.exists) {
            return JsonTable();
        }
        lock.lock();
        const auto old = _entries.find(key);
        if (old != _entries.end() && sameStamp(old->second.stamp, stamp) &&
            sameSchema(old->second.schema, schema.fields())) {
            return old->second.table;
        }
        lock.unlock();
    }
    std::string text;
    const pf::ReadStatus status = files.readFile(path, text);
    if (status == pf::ReadStatus::Missing) {
        return JsonTable();
    }
    if (status != pf::ReadStatus::Ok) {
        text.clear();
    }
    JsonTable table = record ? JsonTable::parseRecord(text, &schema, name) : JsonTable::parse(text, &schema, name);
    for (const auto& problem : table.problems()) {
        pf::log(pf::LogLevel::Warn, "master", problem);
    }
    lock.lock();
    ++_parses;
    // A file changed while it was read may be older than what another thread cached.
    drainLocked();
    if (_generation == generation) {
        _entries[key] = Entry{wd, baseNameOf(path), stamp, schema.fields(), table};
    }
    return table;
}

std::shared_ptr<const pf::Value> TableDocumentCache::readPlist(const std::string& path)
{
    std::unique_lock<std::mutex> lock(_mutex);
    drainLocked();
    return readPlistLocked(path, lock);
}

std::shared_ptr<const pf::Value> TableDocumentCache::readShippedPlist(const std::string& writablePath,
                                                                      const std::string& name)
{
    const std::string key = writablePath + '\n' + pf::Files::instance().resourceRoot();
    std::unique_lock<std::mutex> lock(_mutex);
    drainLocked();
    const std::string path = resolveLocked(key, writablePath, name, lock);
    return readPlistLocked(path, lock);
}

std::shared_ptr<const pf::Value> TableDocumentCache::readPlistLocked(const std::string& path,
                                                                    std::unique_lock<std::mutex>& lock)
{
    static const auto none = std::make_shared<const pf::Value>();
    if (path.empty()) {
        return none;
    }
    const auto it = _plists.find(path);
    auto& files = pf::Files::instance();
    const int wd = watchLocked(folderOf(path));
    const uint64_t generation = _generation;
    if (it != _plists.end() && it->second.wd >= 0) {
        return it->second.value;
    }
    lock.unlock();
    const pf::FileStamp stamp = files.stamp(path);
    if (!stamp.exists) {
        return none;
    }
    if (wd < 0) {
        lock.lock();
        const auto old = _plists.find(path);
        if (old != _plists.end() && sameStamp(old->second.stamp, stamp)) {
            return old->second.value;
        }
        lock.unlock();
    }
    pf::Value value;
    if (files.readPlist(path, value) != pf::PlistStatus::Ok) {
        value = pf::Value();
    }
    auto shared = std::make_shared<const pf::Value>(std::move(value));
    lock.lock();
    ++_parses;
    drainLocked();
    if (_generation == generation) {
        _plists[path] = PlistEntry{wd, baseNameOf(path), stamp, shared};
    }
    return shared;
}

void TableDocumentCache::clear()
{
    // Where names were found is kept: notices drop it when a folder changes.
    std::lock_guard<std::mutex> lock(_mutex);
    drainLocked();
    _entries.clear();
    _plists.clear();
    if (_fd < 0) {
        _resolved.clear();
    }
}

void TableDocumentCache::setNoticesEnabled(bool enabled)
{
    std::lock_guard<std::mutex> lock(_mutex);
    drainLocked();
    _noticesEnabled = enabled;
    _entries.clear();
    _plists.clear();
    _resolved.clear();
}

uint64_t TableDocumentCache::parseCount() const
{
    std::lock_guard<std::mutex> lock(const_cast<std::mutex&>(_mutex));
    return _parses;
}
