/*
 * Downloads master tables, checks them and stores them as cache files, and reads them back through
 * the shared TableDocumentCache. A download goes from _load() through fetchTable() to the row
 * check and then writeFile(); only a body that passes the check reaches the disk. Reads depend on
 * useLocal: when set, the cache is given both the writable path and the shipped name, otherwise
 * the writable path alone. The base address and the size limit are shared by all managers, each
 * behind its own mutex.
 */
#include "Manager/BaseLoadDataManager.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

#include "Manager/TableDocumentCache.h"
#include "base/DeviceSettings.h"
#include "base/Home.h"
#include "base/Log.h"
#include "base/Trace.h"
#include "files/Files.h"
#include "net/HttpClient.h"
#include "time/Clock.h"

#ifndef ARDELANE_MASTER_DATA_URL
// Used only when the device setting of the same name is absent; a build can define its own value.
#define ARDELANE_MASTER_DATA_URL "https://storage.ardelane.example/master/"
#endif

namespace {

const char* const kLogTag = "master";

std::mutex& urlMutex() {
    static std::mutex m;
    return m;
}

// The first call reads the device setting. Callers must hold urlMutex() for as long as they use
// the reference.
std::string& baseUrlSetting() {
    static std::string url = [] {
        return pf::deviceSetting("ARDELANE_MASTER_DATA_URL").value_or(ARDELANE_MASTER_DATA_URL);
    }();
    return url;
}

// A downloaded body counts as a table only when every row is usable: storing anything
// less would replace the last good cache file with one the game cannot read. `table` is
// the body parsed once, with the rows checked against the table's schema.
bool checkDownloadedTable(const JsonTable& table, EmptyRows emptyRows, const std::string& name) {
    // A body that did not parse has no root to look at, so this comes before the other checks.
    if (!table.parsed()) {
        pf::log(pf::LogLevel::Debug, kLogTag, "parse error!!");
        for (const std::string& problem : table.problems()) {
            pf::log(pf::LogLevel::Warn, kLogTag, problem);
        }
        return false;
    }
    const JsonRow root = table.root();
    if (!root.isObject() || !root.has("data")) {
        pf::log(pf::LogLevel::Debug, kLogTag, "data error!!");
        return false;
    }
    const JsonRow data = root.member("data");
    if (!data.isArray()) {
        pf::log(pf::LogLevel::Debug, kLogTag, "data error!!");
        pf::log(pf::LogLevel::Warn, kLogTag, name + ": \"data\" is not an array");
        return false;
    }
    // One bad row refuses the whole table; only the first problem is logged.
    if (!table.problems().empty()) {
        pf::log(pf::LogLevel::Debug, kLogTag, "data error!!");
        pf::log(pf::LogLevel::Warn, kLogTag, table.problems().front());
        return false;
    }
    // An empty "data" array is well formed, so whether it counts is left to the caller: it fails
    // only under EmptyRows::Refused.
    if (data.size() == 0 && emptyRows == EmptyRows::Refused) {
        pf::log(pf::LogLevel::Debug, kLogTag, "data error!!");
        pf::log(pf::LogLevel::Warn, kLogTag, name + ": no rows in a table the game cannot run without");
        return false;
    }
    return true;
}

std::mutex& limitMutex() {
    static std::mutex m;
    return m;
}

size_t& maxBytesSetting() {
    static size_t bytes = [] {
        constexpr size_t kDefault = 4u * 1024u * 1024u;
        const std::optional<std::string> text = pf::deviceSetting("ARDELANE_MAX_TABLE_BYTES");
        if (!text) {
            return kDefault;
        }
        char* end = nullptr;
        const unsigned long long value = std::strtoull(text->c_str(), &end, 10);
        // The whole text must be a number above zero. "2097152" gives 2 MiB, while "12k", "0" and
        // an empty text fall back to the default of 4 MiB.
        return end != nullptr && *end == '\0' && value > 0 ? static_cast<size_t>(value) : kDefault;
    }();
    return bytes;
}

// The writable folder, kept per home folder and thread so that lookups build no new text
// for it.
const std::string& writableFolder() {
    // Each thread has its own pair, so no lock is needed. The returned reference changes its text
    // when the same thread calls again after the home folder has changed.
    thread_local std::string home;
    thread_local std::string folder;
    const std::string& current = pf::homeDirectory();
    if (folder.empty() || home != current) {
        folder = pf::Files::instance().writablePath();
        home = current;
    }
    return folder;
}

}  // namespace

BaseLoadDataManager::BaseLoadDataManager() : useLocal(false) {}

bool BaseLoadDataManager::getUseLocal() const {
    return useLocal;
}

void BaseLoadDataManager::setUseLocal(bool value) {
    useLocal = value;
}

// Does nothing and calls neither callback.
void BaseLoadDataManager::load(const std::function<void()>&, const std::function<void()>&) const {}

void BaseLoadDataManager::_load(std::string serverFile, std::string cacheName, const std::function<void()>& onSuccess,
                                const std::function<void()>& onFailure, const JsonSchema& rowSchema,
                                EmptyRows emptyRows) const {
    // A shipped table's full path is a bare resource name; its downloaded copy goes to the
    // writable directory, where lookups prefer it.
    const std::string fullPath = getWritePath(cacheName);
    // The path is fixed before the request goes out. The store function uses this object when the
    // answer arrives, so the manager must still exist then.
    fetchTable(
        serverFile, true, rowSchema,
        [this, fullPath](const JsonTable&, const std::string& body) {
            // Batched writes are made durable later by syncDownloadedTables().
            return writeFile(fullPath, body, pf::Durability::Batched);
        },
        onSuccess, onFailure, emptyRows);
}

// Returns once the request is handed to the client. When the callback runs, it calls either
// onSuccess or onFailure, never both, and either may be empty.
void BaseLoadDataManager::fetchTable(const std::string& serverFile, bool setTimeOuts, const JsonSchema& rowSchema,
                                     StoreTable store, const std::function<void()>& onSuccess,
                                     const std::function<void()>& onFailure, EmptyRows emptyRows) const {
    auto& client = pf::HttpClient::getInstance();
    // The timeouts are set on the shared client, not on this request alone.
    if (setTimeOuts) {
        client.setConnectTimeout(30);
        client.setReadTimeout(30);
    }

    const int64_t now = pf::Clock::instance().wallSeconds();
    // The time in the query makes the address differ from second to second, so a cache on the way
    // does not answer with an old copy: at 1700000000 it ends in "?nocache=1700000000".
    const std::string url = baseUrl() + "vivane/" + serverFile + "?nocache=" + std::to_string(now);

    pf::HttpRequest* request = pf::HttpRequest::create();
    request->setUrl(url);
    request->setTag(serverFile);
    // The client stops the transfer once the body passes the limit, so an oversized answer
    // is never held whole in memory; it arrives as a failed request.
    request->setMaxBodyBytes(maxDownloadBytes());
    // Everything is captured by value, the schema included, because the caller's arguments may be
    // gone when the answer arrives.
    request->setCallback([serverFile, rowSchema, store = std::move(store), onSuccess, onFailure, emptyRows](
                             pf::HttpClient*, pf::HttpResponse* response) {
        bool good = false;
        if (response == nullptr || !response->succeeded()) {
            pf::log(pf::LogLevel::Warn, kLogTag,
                    serverFile + ": download failed" +
                        (response != nullptr && !response->error().empty() ? ": " + response->error() : ""));
        } else if (response->code() != 200) {
            pf::log(pf::LogLevel::Warn, kLogTag, serverFile + ": HTTP status " + std::to_string(response->code()));
        } else {
            const JsonTable table = JsonTable::parse(response->body(), &rowSchema, serverFile);
            if (checkDownloadedTable(table, emptyRows, serverFile)) {
                // Without a store function a table that passes the check is a success; with one, a
                // failed write turns the download into a failure.
                good = store ? store(table, response->body()) : true;
            }
        }
        if (good) {
            if (onSuccess) {
                onSuccess();
            }
        } else if (onFailure) {
            onFailure();
        }
    });
    client.enableCookies();
    client.send(request);
}

// Plain concatenation, so the writable folder has to end in a slash.
std::string BaseLoadDataManager::getFileFullPath(std::string name) const {
    if (useLocal) {
        return name;
    }
    return writableFolder() + name;
}

// Ignores useLocal: a download goes to the writable folder even for a shipped table.
std::string BaseLoadDataManager::getWritePath(const std::string& name) const {
    return writableFolder() + name;
}

std::string BaseLoadDataManager::getReadPath(const std::string& name) const {
    if (!useLocal) {
        return getFileFullPath(name);
    }
    // The cache chooses between the downloaded copy and the shipped resource.
    return TableDocumentCache::instance().resolveShipped(getWritePath(name), name);
}

bool BaseLoadDataManager::writeFile(const std::string& fullPath, const std::string& data,
                                    pf::Durability durability) const {
    auto& files = pf::Files::instance();
    // Most downloads bring the table the cache already holds: keeping that file costs a
    // look at its size (and bytes) instead of a write, and leaves nothing to sync.
    if (const pf::FileStamp old = files.stamp(fullPath); old.exists && old.size == data.size()) {
        std::string held;
        if (files.readFile(fullPath, held) == pf::ReadStatus::Ok && held == data) {
            return true;
        }
    }
    // The write makes the writable folder itself; only a folder below it is made here.
    const auto slash = fullPath.find_last_of('/');
    const std::string& root = writableFolder();
    // With the root "/data/files/" (12 characters), "/data/files/dla" has its last slash at 11 and
    // lies in the root, so no folder is made. For "/data/files/x/dla" the folder "/data/files/x"
    // is made first. A path without a slash skips the step.
    const bool inRoot = slash + 1 == root.size() && fullPath.compare(0, root.size(), root) == 0;
    if (slash != std::string::npos && slash > 0 && !inRoot && !files.makeDirectory(fullPath.substr(0, slash))) {
        pf::warn("table_storage", "cache file " + fullPath + " could not be written: its folder could not be made");
        return false;
    }
    if (!files.writeText(fullPath, data, durability)) {
        // Fetched straight after the failed write, before another write can replace the message.
        const std::string why = files.lastWriteError();
        pf::warn("table_storage",
                 "cache file " + fullPath + " could not be written: " + (why.empty() ? "unknown error" : why));
        return false;
    }
    return true;
}

JsonTable BaseLoadDataManager::readTable(const std::string& name, const JsonSchema& rowSchema) const {
    auto& cache = TableDocumentCache::instance();
    return useLocal ? cache.readShipped(getWritePath(name), name, rowSchema, false)
                    : cache.read(getFileFullPath(name), name, rowSchema, false);
}

// Same choice of paths as readTable(); only the last argument to the cache differs.
JsonTable BaseLoadDataManager::readDocument(const std::string& name, const JsonSchema& recordSchema) const {
    auto& cache = TableDocumentCache::instance();
    return useLocal ? cache.readShipped(getWritePath(name), name, recordSchema, true)
                    : cache.read(getFileFullPath(name), name, recordSchema, true);
}

// Replaces the device setting for later downloads; requests already sent keep their address.
void BaseLoadDataManager::setBaseUrl(const std::string& url) {
    std::lock_guard<std::mutex> lock(urlMutex());
    baseUrlSetting() = url;
}

std::string BaseLoadDataManager::baseUrl() {
    std::lock_guard<std::mutex> lock(urlMutex());
    std::string url = baseUrlSetting();
    // The slash goes onto the returned copy, not the stored setting, so "master" comes back as
    // "master/". An empty address stays empty.
    if (!url.empty() && url.back() != '/') {
        url.push_back('/');
    }
    return url;
}

void BaseLoadDataManager::setMaxDownloadBytes(size_t bytes) {
    std::lock_guard<std::mutex> lock(limitMutex());
    maxBytesSetting() = bytes;
}

// Read when a request is built, so a changed limit applies to later downloads only.
size_t BaseLoadDataManager::maxDownloadBytes() {
    std::lock_guard<std::mutex> lock(limitMutex());
    return maxBytesSetting();
}

// Meant to follow a run of downloads, so that one sync covers the files written as Batched. A
// false answer says nothing about which table is affected.
bool BaseLoadDataManager::syncDownloadedTables() {
    if (pf::Files::instance().syncBatchedWrites()) {
        return true;
    }
    pf::warn("table_storage", "downloaded tables could not be made durable");
    return false;
}

// The cache is shared, so this affects the documents of every manager, not just one table.
void BaseLoadDataManager::clearDocumentCache() {
    TableDocumentCache::instance().clear();
}

uint64_t BaseLoadDataManager::parseCount() {
    return TableDocumentCache::instance().parseCount();
}

uint64_t BaseLoadDataManager::documentCacheGeneration() {
    return TableDocumentCache::instance().generation();
}
