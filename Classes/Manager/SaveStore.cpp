#include "Manager/SaveStore.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <limits>
#include <set>

#include "Manager/PlaySceneDataKey.h"
#include "Manager/UserDataKey.h"
#include "app/Stage.h"
#include "base/Log.h"
#include "base/Trace.h"
#include "base/Value.h"
#include "files/Files.h"
#include "store/KeyValueStore.h"
#include "time/Clock.h"

namespace SaveStore {
namespace {

const char* const kTag = "save";

int batchDepth = 0;  // main thread only, like every caller

std::string replaceNumbers(const std::string& format, const int* numbers, int count) {
    std::string out;
    out.reserve(format.size() + 8);
    int used = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 'd' && used < count) {
            out += std::to_string(numbers[used++]);
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

// Copies the bytes of a damaged file beside it before anything may replace it.
// The copy is made once per distinct content: re-reading the same damaged file
// every frame must not pile up copies.
bool keepAside(const std::string& path) {
    auto& files = pf::Files::instance();
    std::string raw;
    if (files.readFile(path, raw) != pf::ReadStatus::Ok) {
        return false;
    }
    std::string aside = path + ".damaged";
    for (int n = 2; n < 100; ++n) {
        if (!files.stamp(aside).exists) {
            if (!files.writeText(aside, raw)) {
                return false;
            }
            pf::log(pf::LogLevel::Error, kTag, "damaged save file kept aside: " + path + " -> " + aside);
            return true;
        }
        std::string earlier;
        if (files.readFile(aside, earlier) == pf::ReadStatus::Ok && earlier == raw) {
            return true;
        }
        aside = path + ".damaged" + std::to_string(n);
    }
    return false;
}

// A damaged file: report it, keep its bytes, and tell the caller whether it may
// now be replaced.
FileState handleDamaged(const std::string& path) {
    // Reported once per damaged version of a file: the owned lists are read on
    // every tap, and one line tells the story.
    static std::map<std::string, std::pair<uint64_t, int64_t>> reported;
    const pf::FileStamp stamp = pf::Files::instance().stamp(path);
    const auto version = std::make_pair(stamp.size, stamp.mtimeNs);
    auto it = reported.find(path);
    if (it == reported.end() || it->second != version) {
        reported[path] = version;
        pf::warn("save_damaged", path);
        pf::log(pf::LogLevel::Error, kTag, "save file cannot be read: " + path);
    }
    return keepAside(path) ? FileState::Recovered : FileState::Unsafe;
}

// Salvage from a damaged property list: the "<integer>N</integer>" elements that are
// still whole, in file order (a list cut short keeps everything before the cut).
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Reads "<integer> -123 </integer>" at pos; on success moves pos past it.
bool readIntegerElement(const std::string& raw, size_t& pos, int* out) {
    static const std::string kOpen = "<integer>";
    static const std::string kClose = "</integer>";
    if (raw.compare(pos, kOpen.size(), kOpen) != 0) {
        return false;
    }
    size_t i = pos + kOpen.size();
    while (i < raw.size() && isSpace(raw[i])) ++i;
    const size_t numberStart = i;
    if (i < raw.size() && raw[i] == '-') ++i;
    const size_t digitStart = i;
    while (i < raw.size() && raw[i] >= '0' && raw[i] <= '9' && i - digitStart < 11) ++i;
    if (i == digitStart || i - digitStart > 10) {
        return false;
    }
    const long long v = std::stoll(raw.substr(numberStart, i - numberStart));
    while (i < raw.size() && isSpace(raw[i])) ++i;
    if (raw.compare(i, kClose.size(), kClose) != 0 || v < std::numeric_limits<int>::min() ||
        v > std::numeric_limits<int>::max()) {
        return false;
    }
    *out = static_cast<int>(v);
    pos = i + kClose.size();
    return true;
}

std::vector<int> salvageInts(const std::string& path) {
    std::string raw;
    std::vector<int> out;
    if (pf::Files::instance().readFile(path, raw) != pf::ReadStatus::Ok) {
        return out;
    }
    for (size_t pos = raw.find("<integer>"); pos != std::string::npos; pos = raw.find("<integer>", pos + 1)) {
        int v = 0;
        size_t at = pos;
        if (readIntegerElement(raw, at, &v)) {
            out.push_back(v);
        }
    }
    return out;
}

std::map<std::string, int> salvageDict(const std::string& path) {
    std::string raw;
    std::map<std::string, int> out;
    if (pf::Files::instance().readFile(path, raw) != pf::ReadStatus::Ok) {
        return out;
    }
    for (size_t pos = raw.find("<key>"); pos != std::string::npos; pos = raw.find("<key>", pos + 1)) {
        const size_t keyStart = pos + 5;
        const size_t keyEnd = raw.find("</key>", keyStart);
        if (keyEnd == std::string::npos || keyEnd - keyStart > 64 || raw.find('<', keyStart) < keyEnd) {
            continue;
        }
        size_t at = keyEnd + 6;
        while (at < raw.size() && isSpace(raw[at])) ++at;
        int v = 0;
        if (readIntegerElement(raw, at, &v)) {
            out.emplace(raw.substr(keyStart, keyEnd - keyStart), v);
        }
    }
    return out;
}

bool isWholeInt(const pf::Value& v) {
    if (v.type() == pf::Value::Type::Int) {
        return true;
    }
    if (v.type() == pf::Value::Type::Double) {
        double d = v.toDouble();
        return std::isfinite(d) && d == std::trunc(d) && d >= std::numeric_limits<int>::min() &&
               d <= std::numeric_limits<int>::max();
    }
    return false;
}

// Before a rewrite: an existing damaged file is kept aside first; when that is
// impossible the rewrite is refused, because the new list may well be shorter.
bool mayReplace(const std::string& path) {
    pf::Value old;
    if (pf::Files::instance().readPlist(path, old) != pf::PlistStatus::Corrupt) {
        return true;
    }
    if (keepAside(path)) {
        return true;
    }
    pf::log(pf::LogLevel::Error, kTag, "refusing to replace a damaged save file: " + path);
    return false;
}

}  // namespace

std::string key(const std::string& format, int a) {
    const int n[] = {a};
    return replaceNumbers(format, n, 1);
}

std::string key(const std::string& format, int a, int b) {
    const int n[] = {a, b};
    return replaceNumbers(format, n, 2);
}

std::string key(const std::string& format, int a, int b, int c) {
    const int n[] = {a, b, c};
    return replaceNumbers(format, n, 3);
}

pf::KeyValueStore& store() {
    static const bool secretsMarked = [] {
        // The gift-code secret never shows in the trace or the log.
        pf::KeyValueStore::instance().markSecret(UserDataKey::SecretCode);
        return true;
    }();
    (void)secretsMarked;
    return pf::KeyValueStore::instance();
}

bool flush() {
    // Inside a frame step the step's end commits everything its handlers set,
    // as one transaction; a commit here would split a player action whose
    // writes go through several setters.
    if (batchDepth > 0 || pf::Stage::instance().isStepping()) {
        return true;
    }
    if (store().flush()) {
        return true;
    }
    pf::warn("save_flush", "store flush failed; changes stay pending");
    return false;
}

bool commitDurable() {
    if (store().flush(pf::KeyValueStore::Sync::Full)) {
        return true;
    }
    pf::warn("save_flush", "durable store commit failed; changes stay pending");
    return false;
}

Batch::Batch() {
    ++batchDepth;
}

Batch::~Batch() {
    if (!done_) {
        commit();
    }
}

bool Batch::commit() {
    if (done_) {
        return true;
    }
    done_ = true;
    if (--batchDepth > 0) {
        return true;
    }
    return flush();
}

int64_t now() {
    // Said once each time the clock goes wrong: it stays wrong for as long as it does.
    static bool warned = false;
    const int64_t t = pf::Clock::instance().wallSeconds();
    if (t >= 0) {
        warned = false;
        return t;
    }
    // Every saved time is seconds since 1970 and never below it: a device clock set before
    // then reads as 1970, else each start clamped to 0 would look "in the future" again at
    // every check.
    if (!warned) {
        warned = true;
        pf::warn("clock_before_epoch", std::to_string(t) + " s read as 0");
    }
    return 0;
}

size_t sweepTemporaries() {
    auto& files = pf::Files::instance();
    size_t removed = 0;
    for (const std::string& dir : {std::string(), UserDataFile::Dir, PlaySceneDataFile::Dir}) {
        removed += files.removeTemporaries(files.writablePath() + dir);
    }
    if (removed > 0) {
        pf::log(pf::LogLevel::Info, kTag, std::to_string(removed) + " unfinished save writes removed");
    }
    return removed;
}

double elapsedSince(int64_t start) {
    return static_cast<double>(now()) - static_cast<double>(start);
}

int64_t truncateTime(double saved) {
    // 2^62 is far beyond any real time and keeps later subtractions defined.
    constexpr double kLimit = 4.6e18;
    if (!std::isfinite(saved) || saved >= kLimit || saved <= -kLimit) {
        return 0;
    }
    return static_cast<int64_t>(saved);
}

std::string dirPath(const std::string& dir, bool create) {
    auto& files = pf::Files::instance();
    std::string path = files.writablePath() + dir;
    if (create && !files.isDirectory(path)) {
        files.makeDirectory(path);
    }
    return path;
}

std::string filePath(const std::string& dir, const std::string& file, bool create) {
    return dirPath(dir, create) + "/" + file;
}

namespace {

// Whole lists read back unchanged: the owned lives are asked for several times per tap
// and each answer would otherwise parse seven files. An entry holds only while the
// file's change token is the one seen when it was read; only clean reads are kept, so
// a damaged or odd file is still handled (reported, kept aside) on every read.
struct CachedList {
    pf::ChangeToken token;
    std::vector<int> list;
};

std::map<std::string, CachedList>& listCache() {
    static std::map<std::string, CachedList> cache;
    return cache;
}

}  // namespace

namespace {

// Save files beside the store join the store's transaction: a write is kept as
// the file's whole new content under one store key, committed with the rest of
// the action, and put on the disk after the commit. A crash between the two
// leaves the content in the store, and the next launch writes it. Reads see
// the content still waiting.

struct PendingFile {
    bool dict = false;  // the battle field: written once per step, not kept in the store
    std::vector<int> list;
    std::map<std::string, int> map;
};

struct PendingSet {
    std::string storePath;  // the store they belong to (tests and restarts switch homes)
    std::map<std::string, PendingFile> files;
};

std::map<std::string, PendingFile>& pendingFiles() {
    static PendingSet set;
    if (!set.files.empty()) {
        const std::string now = pf::KeyValueStore::instance().databasePath();
        if (now != set.storePath) {
            set.files.clear();
        }
    }
    if (set.files.empty()) {
        set.storePath = pf::KeyValueStore::instance().databasePath();
    }
    return set.files;
}

// Paths are kept relative to the writable folder: the home may move.
std::string relativePath(const std::string& path) {
    const std::string& root = pf::Files::instance().writablePath();
    return path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path;
}

std::string encodePending() {
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    w.StartObject();
    for (const auto& [path, file] : pendingFiles()) {
        if (file.dict) {
            continue;
        }
        const std::string rel = relativePath(path);
        w.Key(rel.data(), static_cast<rapidjson::SizeType>(rel.size()));
        if (file.dict) {
            w.StartObject();
            for (const auto& [k, v] : file.map) {
                w.Key(k.data(), static_cast<rapidjson::SizeType>(k.size()));
                w.Int(v);
            }
            w.EndObject();
        } else {
            w.StartArray();
            for (int v : file.list) w.Int(v);
            w.EndArray();
        }
    }
    w.EndObject();
    return std::string(buf.GetString(), buf.GetSize());
}

bool anyInStore() {
    for (const auto& [path, file] : pendingFiles()) {
        if (!file.dict) {
            return true;
        }
    }
    return false;
}

void savePendingKey() {
    if (!anyInStore()) {
        if (!store().has(UserDataKey::PendingSaveFiles)) {
            return;
        }
        store().remove(UserDataKey::PendingSaveFiles);
    } else {
        store().setString(UserDataKey::PendingSaveFiles, encodePending());
    }
}

bool writeDictFile(const std::string& path, const std::map<std::string, int>& dict) {
    pf::ValueDict values;
    for (const auto& [k, v] : dict) {
        values.emplace(k, pf::Value(v));
    }
    // Only the battle field is a dictionary: losing its last layout to a power
    // cut refills the field, so it is not worth a disk sync at every chain.
    return pf::Files::instance().writePlist(path, values, pf::Durability::Batched);
}

bool writeListFile(const std::string& path, const std::vector<int>& list) {
    pf::ValueList values;
    values.reserve(list.size());
    for (int v : list) {
        values.emplace_back(v);
    }
    return pf::Files::instance().writePlist(path, values);
}

// After a commit: the committed contents go to their files. One that cannot be
// written stays waiting (in the store too) for the next commit or launch.
void writePendingFiles() {
    auto& pending = pendingFiles();
    if (pending.empty()) {
        return;
    }
    bool changed = false;
    for (auto it = pending.begin(); it != pending.end();) {
        listCache().erase(it->first);
        const bool ok =
            it->second.dict ? writeDictFile(it->first, it->second.map) : writeListFile(it->first, it->second.list);
        if (ok) {
            changed = changed || !it->second.dict;
            it = pending.erase(it);
        } else {
            pf::warn("save_write", it->first + " (kept in the store for the next try)");
            ++it;
        }
    }
    if (changed) {
        savePendingKey();
    }
}

void listenToCommits() {
    static const bool listening = [] {
        pf::KeyValueStore::instance().setCommitListener(writePendingFiles);
        return true;
    }();
    (void)listening;
}

// Joins the file's new content to the store's transaction (committed at once
// outside a frame step, at the step's end inside one).
void queueFile(const std::string& path, PendingFile file) {
    listenToCommits();
    listCache().erase(path);
    const bool inStore = !file.dict;
    pendingFiles()[path] = std::move(file);
    if (inStore) {
        savePendingKey();
    }
    store().callListenerAtNextFlush();
    flush();
}

}  // namespace

void applyPendingFiles() {
    listenToCommits();
    // Files this process queued wait for the commit that carries them: written
    // now, a kill before that commit would leave a file ahead of its store.
    if (!pendingFiles().empty()) {
        return;
    }
    const std::string text = store().getString(UserDataKey::PendingSaveFiles, "");
    if (text.empty()) {
        return;
    }
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        pf::log(pf::LogLevel::Error, kTag, "damaged list of save files waiting to be written: dropped");
        store().remove(UserDataKey::PendingSaveFiles);
        flush();
        return;
    }
    const std::string root = pf::Files::instance().writablePath();
    for (auto m = doc.MemberBegin(); m != doc.MemberEnd(); ++m) {
        const std::string rel(m->name.GetString(), m->name.GetStringLength());
        if (rel.empty() || rel.find("..") != std::string::npos || rel[0] == '/') {
            pf::log(pf::LogLevel::Error, kTag, "waiting save file outside the save folder dropped: " + rel);
            continue;
        }
        PendingFile file;
        if (m->value.IsObject()) {
            file.dict = true;
            for (auto e = m->value.MemberBegin(); e != m->value.MemberEnd(); ++e) {
                if (e->value.IsInt())
                    file.map.emplace(std::string(e->name.GetString(), e->name.GetStringLength()), e->value.GetInt());
            }
        } else if (m->value.IsArray()) {
            for (const auto& v : m->value.GetArray()) {
                if (v.IsInt()) file.list.push_back(v.GetInt());
            }
        } else {
            continue;
        }
        pf::Files::instance().makeDirectory(root + rel.substr(0, rel.rfind('/')));
        pendingFiles()[root + rel] = std::move(file);
    }
    pf::log(pf::LogLevel::Info, kTag,
            "writing " + std::to_string(pendingFiles().size()) + " save files left by the last run");
    writePendingFiles();
    savePendingKey();
    flush();
}

std::vector<int> readIntList(const std::string& path, FileState* state) {
    if (auto p = pendingFiles().find(path); p != pendingFiles().end() && !p->second.dict) {
        if (state) {
            *state = FileState::Ok;
        }
        return p->second.list;
    }
    auto& cache = listCache();
    const pf::ChangeToken token = pf::Files::instance().changeToken(path);
    if (auto it = cache.find(path); it != cache.end()) {
        if (it->second.token == token) {
            if (state) {
                *state = FileState::Ok;
            }
            return it->second.list;
        }
        cache.erase(it);
    }
    bool clean = true;
    pf::Value root;
    FileState st = FileState::Ok;
    std::vector<int> out;
    switch (pf::Files::instance().readPlist(path, root)) {
        case pf::PlistStatus::Missing:
            st = FileState::Missing;
            break;
        case pf::PlistStatus::Corrupt:
            st = handleDamaged(path);
            out = salvageInts(path);
            break;
        case pf::PlistStatus::Ok:
            if (root.type() != pf::Value::Type::List) {
                st = handleDamaged(path);
                break;
            }
            for (const auto& v : root.asList()) {
                if (isWholeInt(v)) {
                    out.push_back(v.toInt());
                } else {
                    clean = false;
                    pf::warn("save_value", path + ": non-integer entry skipped");
                }
            }
            break;
    }
    if (st == FileState::Ok && clean) {
        cache[path] = CachedList{token, out};
    }
    if (state) {
        *state = st;
    }
    return out;
}

bool writeIntList(const std::string& path, const std::vector<int>& list) {
    listCache().erase(path);
    if (pendingFiles().count(path) == 0 && !mayReplace(path)) {
        return false;
    }
    PendingFile file;
    file.list = list;
    queueFile(path, std::move(file));
    return true;
}

std::map<std::string, int> readIntDict(const std::string& path, FileState* state) {
    if (auto p = pendingFiles().find(path); p != pendingFiles().end() && p->second.dict) {
        if (state) {
            *state = FileState::Ok;
        }
        return p->second.map;
    }
    pf::Value root;
    FileState st = FileState::Ok;
    std::map<std::string, int> out;
    switch (pf::Files::instance().readPlist(path, root)) {
        case pf::PlistStatus::Missing:
            st = FileState::Missing;
            break;
        case pf::PlistStatus::Corrupt:
            st = handleDamaged(path);
            out = salvageDict(path);
            break;
        case pf::PlistStatus::Ok:
            if (root.type() != pf::Value::Type::Dict) {
                st = handleDamaged(path);
                break;
            }
            for (const auto& [k, v] : root.asDict()) {
                if (isWholeInt(v)) {
                    out.emplace(k, v.toInt());
                } else {
                    pf::warn("save_value", path + ": non-integer entry skipped");
                }
            }
            break;
    }
    if (state) {
        *state = st;
    }
    return out;
}

bool writeIntDict(const std::string& path, const std::map<std::string, int>& dict) {
    if (pendingFiles().count(path) == 0 && !mayReplace(path)) {
        return false;
    }
    PendingFile file;
    file.dict = true;
    file.map = dict;
    queueFile(path, std::move(file));
    return true;
}

int saturatingAdd(int a, int b) {
    int64_t r = static_cast<int64_t>(a) + b;
    if (r > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (r < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

int saturatingSub(int a, int b) {
    int64_t r = static_cast<int64_t>(a) - b;
    if (r > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (r < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

}  // namespace SaveStore
