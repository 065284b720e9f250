#include "Manager/BaseLoadDataManager.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

#include "base/Log.h"
#include "files/Files.h"
#include "net/HttpClient.h"
#include "time/Clock.h"

#ifndef ARDELANE_MASTER_DATA_URL
#define ARDELANE_MASTER_DATA_URL "https://storage.ardelane.example/master/"
#endif

namespace {

const char* const kLogTag = "master";

std::mutex& urlMutex()
{
    static std::mutex m;
    return m;
}

std::string& baseUrlSetting()
{
    static std::string url = [] {
        const char* env = std::getenv("ARDELANE_MASTER_DATA_URL");
        return std::string(env != nullptr && *env != '\0' ? env : ARDELANE_MASTER_DATA_URL);
    }();
    return url;
}

struct CacheEntry {
    pf::FileStamp stamp{};
    std::vector<JsonSchema::Field> schema;
    JsonTable table;
};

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

std::mutex& cacheMutex()
{
    static std::mutex m;
    return m;
}

std::unordered_map<std::string, CacheEntry>& cache()
{
    static std::unordered_map<std::string, CacheEntry> c;
    return c;
}

std::atomic<uint64_t> g_parseCount{0};

// A downloaded body counts as a table only when every row is usable: storing anything
// less would replace the last good cache file with one the game cannot read.
bool checkDownloadedTable(const std::string& body, const JsonSchema& schema, const std::string& name)
{
    rapidjson::Document doc;
    if (!jsonNestingWithin(body, kMaxJsonNesting)) {
        pf::log(pf::LogLevel::Debug, kLogTag, "parse error!!");
        pf::log(pf::LogLevel::Warn, kLogTag, name + ": nested too deeply");
        return false;
    }
    doc.Parse<rapidjson::kParseIterativeFlag>(body.data(), body.size());
    if (doc.HasParseError()) {
        pf::log(pf::LogLevel::Debug, kLogTag, "parse error!!");
        return false;
    }
    if (!doc.IsObject() || !doc.HasMember("data")) {
        pf::log(pf::LogLevel::Debug, kLogTag, "data error!!");
        return false;
    }
    const auto& data = doc["data"];
    if (!data.IsArray()) {
        pf::log(pf::LogLevel::Debug, kLogTag, "data error!!");
        pf::log(pf::LogLevel::Warn, kLogTag, name + ": \"data\" is not an array");
        return false;
    }
    for (rapidjson::SizeType i = 0; i < data.Size(); ++i) {
        std::string why;
        JsonRow row(&data[i]);
        const bool ok = schema.empty() ? row.isObject() : schema.check(row, &why);
        if (!ok) {
            pf::log(pf::LogLevel::Debug, kLogTag, "data error!!");
            pf::log(pf::LogLevel::Warn, kLogTag,
                    name + ": row " + std::to_string(i) + ": " + (why.empty() ? "row is not an object" : why));
            return false;
        }
    }
    return true;
}

} // namespace

BaseLoadDataManager::BaseLoadDataManager() : useLocal(false) {}

bool BaseLoadDataManager::getUseLocal() const { return useLocal; }

void BaseLoadDataManager::setUseLocal(bool value) { useLocal = value; }

void BaseLoadDataManager::load(const std::function<void()>&, const std::function<void()>&) const {}

void BaseLoadDataManager::_load(std::string serverFile, std::string cacheName,
                                const std::function<void()>& onSuccess,
                                const std::function<void()>& onFailure,
                                const JsonSchema& rowSchema) const
{
    // A shipped table's full path is a bare resource name; its downloaded copy goes to the
    // writable directory, where lookups prefer it.
    const std::string fullPath = getWritePath(cacheName);
    fetchTable(
        serverFile, true, rowSchema,
        [this, fullPath](const JsonTable&, const std::string& body) { return writeFile(fullPath, body); },
        onSuccess, onFailure);
}

void BaseLoadDataManager::fetchTable(const std::string& serverFile, bool setTimeOuts,
                                     const JsonSchema& rowSchema, StoreTable store,
                                     const std::function<void()>& onSuccess,
                                     const std::function<void()>& onFailure) const
{
    auto& client = pf::HttpClient::getInstance();
    if (setTimeOuts) {
        client.setConnectTimeout(30);
        client.setReadTimeout(30);
    }

    const int64_t now = pf::Clock::instance().wallSeconds();
    const std::string url = baseUrl() + "vivane/" + serverFile + "?nocache=" + std::to_string(now);

    pf::HttpRequest* request = pf::HttpRequest::create();
    request->setUrl(url);
    request->setTag(serverFile);
    request->setCallback([serverFile, rowSchema, store = std::move(store), onSuccess,
                          onFailure](pf::HttpClient*, pf::HttpResponse* response) {
        bool good = false;
        if (response == nullptr || !response->succeeded()) {
            pf::log(pf::LogLevel::Warn, kLogTag,
                    serverFile + ": download failed" +
                        (response != nullptr && !response->error().empty() ? ": " + response->error() : ""));
        } else if (response->code() != 200) {
            pf::log(pf::LogLevel::Warn, kLogTag,
                    serverFile + ": HTTP status " + std::to_string(response->code()));
        } else if (checkDownloadedTable(response->body(), rowSchema, serverFile)) {
            const JsonTable table = JsonTable::parse(response->body(), &rowSchema, serverFile);
            good = store ? store(table, response->body()) : true;
            if (!good) {
                pf::log(pf::LogLevel::Warn, kLogTag, serverFile + ": cache file could not be written");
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

std::string BaseLoadDataManager::getFileFullPath(std::string name) const
{
    if (useLocal) {
        return name;
    }
    return pf::Files::instance().writablePath() + name;
}

std::string BaseLoadDataManager::getWritePath(const std::string& name) const
{
    return pf::Files::instance().writablePath() + name;
}

std::string BaseLoadDataManager::getReadPath(const std::string& name) const
{
    auto& files = pf::Files::instance();
    if (!useLocal) {
        return getFileFullPath(name);
    }
    const std::string written = getWritePath(name);
    if (files.stamp(written).exists) {
        return written;
    }
    return files.resolve(name);
}

bool BaseLoadDataManager::writeFile(const std::string& fullPath, const std::string& data) const
{
    auto& files = pf::Files::instance();
    const auto slash = fullPath.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !files.makeDirectory(fullPath.substr(0, slash))) {
        return false;
    }
    return files.writeText(fullPath, data);
}

namespace {
enum class FileKind { Table, Record };
}

static JsonTable readCached(const std::string& path, const std::string& name,
                            const JsonSchema& schema, FileKind kind);

JsonTable BaseLoadDataManager::readTable(const std::string& name, const JsonSchema& rowSchema) const
{
    return readCached(getReadPath(name), name, rowSchema, FileKind::Table);
}

JsonTable BaseLoadDataManager::readDocument(const std::string& name, const JsonSchema& recordSchema) const
{
    return readCached(getReadPath(name), name, recordSchema, FileKind::Record);
}

static JsonTable readCached(const std::string& path, const std::string& name,
                            const JsonSchema& rowSchema, FileKind kind)
{
    if (path.empty()) {
        return JsonTable();
    }
    auto& files = pf::Files::instance();
    const std::string key = kind == FileKind::Record ? path + "\n(record)" : path;
    const pf::FileStamp stamp = files.stamp(path);
    if (!stamp.exists) {
        return JsonTable();
    }
    {
        std::lock_guard<std::mutex> lock(cacheMutex());
        auto it = cache().find(key);
        if (it != cache().end() && sameStamp(it->second.stamp, stamp) &&
            sameSchema(it->second.schema, rowSchema.fields())) {
            return it->second.table;
        }
    }
    std::string text;
    if (files.readFile(path, text) != pf::ReadStatus::Ok) {
        text.clear();
    }
    JsonTable table = kind == FileKind::Table ? JsonTable::parse(text, &rowSchema, name)
                                              : JsonTable::parseRecord(text, &rowSchema, name);
    ++g_parseCount;
    for (const auto& problem : table.problems()) {
        pf::log(pf::LogLevel::Warn, kLogTag, problem);
    }
    std::lock_guard<std::mutex> lock(cacheMutex());
    cache()[key] = CacheEntry{stamp, rowSchema.fields(), table};
    return table;
}

void BaseLoadDataManager::setBaseUrl(const std::string& url)
{
    std::lock_guard<std::mutex> lock(urlMutex());
    baseUrlSetting() = url;
}

std::string BaseLoadDataManager::baseUrl()
{
    std::lock_guard<std::mutex> lock(urlMutex());
    std::string url = baseUrlSetting();
    if (!url.empty() && url.back() != '/') {
        url.push_back('/');
    }
    return url;
}

void BaseLoadDataManager::clearDocumentCache()
{
    std::lock_guard<std::mutex> lock(cacheMutex());
    cache().clear();
}

uint64_t BaseLoadDataManager::parseCount() { return g_parseCount.load(); }
