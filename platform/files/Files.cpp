/*
 * Finds, reads and writes files through ordered search folders and one writable folder, and turns
 * property lists into Value trees and back. Reads go from a name through resolve to readFile and
 * on to parsePlist; writes go through writeBytes, which swaps a finished temporary file into place
 * and counts the write. Those counts and the inotify notices feed the change tokens, by which a
 * caller learns that a path may have changed. mutex_ guards the search paths and write state,
 * watchMutex_ the notice state; where both are held, mutex_ is taken first.
 */
#include "files/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <limits.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>
#include <utility>

#include "base/Directories.h"
#include "base/Home.h"
#include "base/Log.h"
#include "base/Trace.h"

namespace pf {

namespace {

const char* kTag = "Files";

bool isAbsolute(const std::string& p) {
    return !p.empty() && p[0] == '/';
}

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

bool statPath(const std::string& p, struct stat* st) {
    return ::stat(p.c_str(), st) == 0;
}

// Compares whole path components: "a/../b" and "a/.." are caught, while "a..b" and "..." pass.
bool hasDotDot(const std::string& p) {
    size_t pos = 0;
    while (pos <= p.size()) {
        size_t end = p.find('/', pos);
        if (end == std::string::npos) end = p.size();
        if (p.compare(pos, end - pos, "..") == 0 && end - pos == 2) return true;
        pos = end + 1;
    }
    return false;
}

// An empty result means the path does not resolve, which includes any component that does not
// exist. Callers use it as their test for existence.
std::string realPath(const std::string& p) {
    char buf[PATH_MAX];
    return ::realpath(p.c_str(), buf) ? std::string(buf) : std::string();
}

// Both paths must already be resolved and carry no trailing slash. The character after the prefix
// has to be a slash: with area "/d/files", "/d/files/a" is inside and "/d/files2" is not.
bool within(const std::string& real, const std::string& area) {
    return real == area ||
           (real.size() > area.size() && real.compare(0, area.size(), area) == 0 && real[area.size()] == '/');
}

// Callback for nftw. A nonzero result stops the walk, so the first entry that cannot be removed
// ends it with part of the tree already gone.
int removeEntry(const char* path, const struct stat*, int, struct FTW*) {
    return ::remove(path) == 0 ? 0 : -1;
}

// Removes everything below dir (not following symlinks); dir itself stays.
bool removeContents(const std::string& dir) {
    bool ok = true;
    // nftw with FTW_DEPTH visits children before their parent; the top entry
    // (dir itself) is skipped by running over each child separately.
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            std::string n = e->d_name;
            if (n == "." || n == "..") continue;
            std::string child = joinPath(dir, n);
            struct stat st {};
            // lstat looks at the entry itself, so a symlink to a folder takes the unlink branch
            // and its target keeps its contents.
            if (::lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
                if (::nftw(child.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS) != 0) ok = false;
            } else if (::unlink(child.c_str()) != 0) {
                ok = false;
            }
        }
        ::closedir(d);
    } else {
        ok = false;
    }
    return ok;
}

// ---- plist text ----

std::string formatReal(double d) {
    if (std::isnan(d)) return "nan";
    // These spellings, like "nan", are ones strtod accepts, so readValue gets the same kind of
    // value back.
    if (std::isinf(d)) return d > 0 ? "+infinity" : "-infinity";
    char buf[64];
    // Takes the fewest digits that read back as the same double: 0.1 stops at one digit, while
    // 1.0/3 needs sixteen. Seventeen significant digits tell any two doubles apart, so the last
    // round is exact.
    for (int prec = 1; prec <= 17; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, d);
        if (std::strtod(buf, nullptr) == d) break;
    }
    return buf;
}

void writeValue(pugi::xml_node parent, const Value& v) {
    switch (v.type()) {
        // A null in a list is written as a string element rather than left out, so the items after
        // it keep their positions.
        case Value::Type::Null:
        case Value::Type::String:
            parent.append_child("string").text().set(v.toString().c_str());
            break;
        case Value::Type::Int:
            parent.append_child("integer").text().set(std::to_string(v.toInt64()).c_str());
            break;
        case Value::Type::Double:
            parent.append_child("real").text().set(formatReal(v.toDouble()).c_str());
            break;
        case Value::Type::Bool:
            parent.append_child(v.toBool() ? "true" : "false");
            break;
        case Value::Type::List: {
            pugi::xml_node a = parent.append_child("array");
            for (const Value& item : v.asList()) writeValue(a, item);
            break;
        }
        case Value::Type::Dict: {
            pugi::xml_node d = parent.append_child("dict");
            for (const auto& [k, item] : v.asDict()) {
                // A null entry is dropped together with its key; after reading back, the key is
                // absent instead of holding a string.
                if (item.isNull()) continue;
                d.append_child("key").text().set(k.c_str());
                writeValue(d, item);
            }
            break;
        }
    }
}

// A value inside more containers than this is no save file of ours: refused as
// damage rather than read by recursion as deep as the file.
constexpr int kMaxPlistDepth = 64;

// Reads one element and, through recursion, what it contains. The first bad element ends the whole
// read: false goes up through every level with the reason in error, which must not be null.
bool readValue(pugi::xml_node n, Value& out, std::string* error, int depth = 0) {
    // The top value has depth 0, so a value inside 64 containers is read and one inside 65 is
    // refused.
    if (depth > kMaxPlistDepth) {
        *error = "nested deeper than " + std::to_string(kMaxPlistDepth) + " levels";
        return false;
    }
    std::string name = n.name();
    std::string text = n.child_value();
    // Dates and data keep their raw text, undecoded. The element name is not remembered, so such a
    // value is a plain string from here on.
    if (name == "string" || name == "date" || name == "data") {
        out = Value(text);
    } else if (name == "integer") {
        char* end = nullptr;
        // strtoll sets errno only on failure and never clears it, so a leftover ERANGE would make
        // a good number look out of range.
        errno = 0;
        const char* s = text.c_str();
        while (*s == ' ' || *s == '\n' || *s == '\t' || *s == '\r') ++s;
        long long v = std::strtoll(s, &end, 10);
        while (end && (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r')) ++end;
        // Refuses text without digits, text with anything but whitespace after the number, and
        // numbers beyond 64 bits: " 12\n" gives 12, while "12x" is an error and not 12.
        if (end == s || *end || errno == ERANGE) {
            *error = "bad integer \"" + text + "\"";
            return false;
        }
        out = Value(static_cast<int64_t>(v));
    } else if (name == "real") {
        char* end = nullptr;
        const char* s = text.c_str();
        double v = std::strtod(s, &end);
        while (end && (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r')) ++end;
        if (end == s || *end) {
            *error = "bad real \"" + text + "\"";
            return false;
        }
        out = Value(v);
    } else if (name == "true" || name == "false") {
        out = Value(name == "true");
    } else if (name == "array") {
        ValueList list;
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            Value item;
            if (!readValue(c, item, error, depth + 1)) return false;
            list.push_back(std::move(item));
        }
        out = Value(std::move(list));
    } else if (name == "dict") {
        ValueDict dict;
        // Walks the children in pairs, a key and then the next element as its value. Text between
        // elements is skipped.
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            if (std::string(c.name()) != "key") {
                *error = std::string("dict entry without key: <") + c.name() + ">";
                return false;
            }
            std::string key = c.child_value();
            pugi::xml_node v = c.next_sibling();
            while (v && v.type() != pugi::node_element) v = v.next_sibling();
            // Two keys in a row mean the first one lost its value. Refusing here keeps the second
            // key from being taken as that value and shifting the later pairs.
            if (!v || std::string(v.name()) == "key") {
                *error = "key \"" + key + "\" without value";
                return false;
            }
            Value item;
            if (!readValue(v, item, error, depth + 1)) return false;
            // A repeated key overwrites the earlier entry, so the last one in the text wins.
            dict[key] = std::move(item);
            // Moves on to the value; the loop's own step then goes past it to the next key.
            c = v;
        }
        out = Value(std::move(dict));
    } else {
        *error = "unknown element <" + name + ">";
        return false;
    }
    return true;
}

}  // namespace

Files& Files::instance() {
    // Never deleted, so it stays usable by code that runs during static destruction.
    static Files* f = new Files();
    return *f;
}

// Non-blocking, because drainNoticesLocked reads until nothing is left and must not wait there. If
// this fails, the descriptor is negative and change tokens rest on file stamps instead of notices.
Files::Files() : notifyFd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
#ifdef ARDELANE_RESOURCE_DIR
    root_ = ARDELANE_RESOURCE_DIR;
#endif
}

void Files::setResourceRoot(const std::string& dir) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Counts as a change because the same name may now resolve to a different file, although no
    // file was written.
    ownChanges_.fetch_add(1, std::memory_order_acq_rel);
    root_ = dir;
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

const std::string& Files::resourceRoot() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return root_;
}

void Files::addSearchPath(const std::string& relOrAbs) {
    std::lock_guard<std::mutex> lock(mutex_);
    ownChanges_.fetch_add(1, std::memory_order_acq_rel);
    std::string p = relOrAbs;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    // Trailing slashes are gone by now, so "img/" after "img" adds nothing and the first entry
    // keeps its place in the order. A relative path is stored as given and joined to the root at
    // each lookup, so it follows a later change of root.
    if (std::find(paths_.begin(), paths_.end(), p) == paths_.end()) paths_.push_back(p);
}

void Files::clearSearchPaths() {
    std::lock_guard<std::mutex> lock(mutex_);
    ownChanges_.fetch_add(1, std::memory_order_acq_rel);
    paths_.clear();
}

std::vector<std::string> Files::searchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    if (!root_.empty()) out.push_back(root_);
    for (const auto& p : paths_) out.push_back(isAbsolute(p) ? p : joinPath(root_, p));
    return out;
}

// The caller holds mutex_. The first folder with a match wins: with root "/r" and search path
// "img", "a.png" is tried as "/r/a.png" and then as "/r/img/a.png". Folders match as well as
// files, which isDirectory depends on. An empty result means nothing was found, and found is then
// left as it was.
std::string Files::resolveLocked(const std::string& name, FileStamp* found) const {
    if (name.empty()) return "";
    struct stat st {};
    // Fills the stamp from the same stat call that finds the file, so asking for both costs no
    // second call.
    auto hit = [&](const std::string& full) {
        if (!statPath(full, &st)) return false;
        if (found != nullptr) {
            found->exists = true;
            found->size = static_cast<uint64_t>(st.st_size);
            // Seconds and nanoseconds become one number: 5 s and 7 ns give 5000000007.
            found->mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
        }
        return true;
    };
    if (isAbsolute(name)) return hit(name) ? name : "";
    // The folders in search order, without building their list: this runs for every picture.
    if (!root_.empty()) {
        std::string full = joinPath(root_, name);
        if (hit(full)) return full;
    }
    for (const auto& p : paths_) {
        std::string full = joinPath(isAbsolute(p) ? p : joinPath(root_, p), name);
        if (hit(full)) return full;
    }
    return "";
}

std::string Files::resolve(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return resolveLocked(name);
}

std::string Files::resolve(const std::string& name, FileStamp* stamp) const {
    FileStamp found;
    std::lock_guard<std::mutex> lock(mutex_);
    std::string full = resolveLocked(name, &found);
    if (!full.empty()) {
        auto it = writeCounts_.find(full);
        // The write count reveals a rewrite through this class even when size and modification
        // time come out the same as before.
        found.writes = it == writeCounts_.end() ? 0 : it->second;
    }
    if (stamp != nullptr) *stamp = found;
    return full;
}

bool Files::exists(const std::string& name) const {
    return !resolve(name).empty();
}

bool Files::isDirectory(const std::string& path) const {
    std::string full = resolve(path);
    struct stat st {};
    return !full.empty() && statPath(full, &st) && S_ISDIR(st.st_mode);
}

std::string Files::writablePath() const {
    return homeDirectory() + "/files/";
}

ReadStatus Files::readFile(const std::string& name, std::string& out) const {
    out.clear();
    // An absolute name is opened as it is: asking whether it exists first would only
    // cost another file-system call.
    std::string full = isAbsolute(name) ? name : resolve(name);
    if (full.empty()) return ReadStatus::Missing;
    // O_NONBLOCK keeps the open from waiting for a writer when the name is a FIFO; the check for a
    // regular file below then refuses it.
    int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // ENOTDIR means that a file stands where the path needs a folder, so the name cannot exist and
    // counts as missing, not as unreadable.
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadStatus::Unreadable;
    }
    // Sized from the file, with one byte to spare: a regular file reads short only at
    // its end, so a file that did not grow meanwhile takes a single read.
    size_t want = static_cast<size_t>(st.st_size) + 1;
    size_t have = 0;
    for (;;) {
        out.resize(have + want);
        ssize_t n = ::read(fd, out.data() + have, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            out.clear();
            return ReadStatus::Unreadable;
        }
        have += static_cast<size_t>(n);
        // A 100-byte file is asked for 101 bytes and returns 100, which ends the loop. Getting all
        // 101 means that it has grown, and reading goes on.
        if (static_cast<size_t>(n) < want) break;
        want = 65536;  // it grew: read on to the end
    }
    // The buffer was sized for the request; this cuts it to the bytes that really arrived.
    out.resize(have);
    ::close(fd);
    return ReadStatus::Ok;
}

// Missing, unreadable and empty files all give an empty string. Use readFile where the difference
// matters.
std::string Files::readText(const std::string& name) const {
    std::string out;
    readFile(name, out);
    return out;
}

void Files::failNextWrite() {
    std::lock_guard<std::mutex> lock(mutex_);
    failWrite_ = true;
}
void Files::failNextRename() {
    std::lock_guard<std::mutex> lock(mutex_);
    failRename_ = true;
}
void Files::truncateNextWrite() {
    std::lock_guard<std::mutex> lock(mutex_);
    truncateWrite_ = true;
}

// Writes to a temporary file beside the target and renames it over the target at the end, so a
// reader sees the old contents or the new ones, never a mixture. Any failure up to and including
// the rename leaves the old file in place. mutex_ is held throughout, because two writes to one
// path would share the same temporary name.
bool Files::writeBytes(const std::string& pathIn, const std::string& data, Durability durability) {
    if (pathIn.empty() || pathIn.back() == '/') {
        log(LogLevel::Error, kTag, "write refused: no file name in \"" + pathIn + "\"");
        return false;
    }
    const std::string path = isAbsolute(pathIn) ? pathIn : writablePath() + pathIn;
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string tmp = path + ".tmp";
    // Takes and clears all three switches at once. Each acts on one write only, and a write that
    // fails for one of them uses up the others too.
    bool failWrite = std::exchange(failWrite_, false);
    bool failRename = std::exchange(failRename_, false);
    bool truncate = std::exchange(truncateWrite_, false);
    // Common exit for failures: records and logs the reason and removes the temporary file. The
    // error code is passed in as an argument because the calls made here may change errno.
    auto fail = [&](const std::string& what, int err) {
        lastWriteError_ = what + ": " + std::strerror(err);
        log(LogLevel::Error, kTag,
            "write " + path + " failed (" + what + "): " + std::strerror(err) + "; old file kept");
        ::unlink(tmp.c_str());
        return false;
    };
    int fd = failWrite ? -1 : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 && !failWrite && errno == ENOENT) {
        // The writable folder itself is made by the first write into it, not by asking its path.
        const std::string root = writablePath();
        // Only a file directly in the writable folder gets that folder made for it. A path with a
        // further subfolder still fails with ENOENT, so its folder has to be made first with
        // makeDirectory.
        if (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
            path.find('/', root.size()) == std::string::npos && makeDirectories(root.substr(0, root.size() - 1)))
            fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        else
            errno = ENOENT;
    }
    if (fd < 0) return fail("open", failWrite ? EIO : errno);
    // A simulated full disk: of 10 bytes, 5 are really written, and then the write is reported as
    // failed with ENOSPC.
    size_t want = truncate ? data.size() / 2 : data.size();
    size_t done = 0;
    while (done < want) {
        // write may take fewer bytes than it is offered, so the loop carries on from where it
        // stopped; an interrupted call is repeated.
        ssize_t n = ::write(fd, data.data() + done, want - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved before close, which may set errno itself.
            int err = errno;
            ::close(fd);
            return fail("write", err);
        }
        done += static_cast<size_t>(n);
    }
    if (truncate) {
        ::close(fd);
        return fail("short write", ENOSPC);
    }
    // The data must be on disk before the rename. Otherwise a crash could leave the final name
    // pointing at contents that never got there. A batched write skips this and leaves it to
    // syncBatchedWrites.
    if (durability == Durability::Now && ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return fail("fsync", err);
    }
    // Some file systems report a failed write only on close, so the result is checked while the
    // old file is still in place.
    if (::close(fd) != 0) return fail("close", errno);
    if (failRename || ::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename", failRename ? EIO : errno);
    if (durability == Durability::Now) {
        // The rename itself must reach the disk for the new name to survive a crash.
        std::string dir = path.substr(0, path.rfind('/'));
        // For a file directly under "/", cutting at the last slash leaves an empty string, which
        // stands for the root folder here.
        int dfd = ::open(dir.empty() ? "/" : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
        // This write has just been synced, so an earlier batched write to the same path needs
        // nothing more.
        batched_.erase(path);
    } else {
        // A set, so a path written many times between two syncs is synced once.
        batched_.insert(path);
    }
    ++writeCounts_[path];
    lastWriteError_.clear();
    {
        std::lock_guard<std::mutex> watchLock(watchMutex_);
        // Raises the path's sequence directly, so its next change token differs even where no
        // watch covers the folder.
        tracked_[path].touched = ++sequence_;
        ownChanges_.fetch_add(1, std::memory_order_acq_rel);
    }
    return true;
}

bool Files::writeText(const std::string& path, const std::string& data) {
    return writeBytes(path, data);
}

bool Files::writeText(const std::string& path, const std::string& data, Durability durability) {
    return writeBytes(path, data, durability);
}

bool Files::syncBatchedWrites() {
    std::set<std::string> paths;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Takes the whole batch under the lock and syncs outside it, so writers are not held up by
        // the disk. Writes made meanwhile go into a fresh batch.
        paths.swap(batched_);
    }
    bool ok = true;
    std::set<std::string> folders;
    for (const std::string& path : paths) {
        // fsync acts on the file and not on one descriptor's writes, so a new read-only descriptor
        // is enough to flush what writeBytes wrote earlier.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            if (errno != ENOENT) ok = false;  // removed since: nothing left to keep
            continue;
        }
        if (::fsync(fd) != 0) {
            log(LogLevel::Error, kTag, "sync " + path + " failed: " + std::strerror(errno));
            ok = false;
        }
        ::close(fd);
        // Folders are gathered first, so ten files in one folder cost one folder sync. It makes
        // their renames durable, as in writeBytes.
        folders.insert(path.substr(0, path.rfind('/')));
    }
    for (const std::string& dir : folders) {
        const int dfd = ::open(dir.empty() ? "/" : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd < 0) continue;
        if (::fsync(dfd) != 0) ok = false;
        ::close(dfd);
    }
    return ok;
}

size_t Files::batchedWriteCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return batched_.size();
}

std::string Files::lastWriteError() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastWriteError_;
}

bool Files::makeDirectory(const std::string& pathIn) {
    // Parts that do not exist yet cannot be resolved by realPath, so a ".." among them would
    // escape the check below. It is refused up front.
    if (pathIn.empty() || hasDotDot(pathIn)) {
        warn("files_refused", "makeDirectory \"" + pathIn + "\"");
        return false;
    }
    const std::string root = writablePath();
    // The writable folder has to exist before realPath can resolve it for the comparison. The
    // substr drops its trailing slash.
    if (!makeDirectories(root.substr(0, root.size() - 1))) {
        log(LogLevel::Error, kTag, "cannot create the writable folder " + root + ": " + std::strerror(errno));
        return false;
    }
    std::string area = realPath(root);
    std::string path = isAbsolute(pathIn) ? pathIn : root + pathIn;
    // Judge the deepest folder that exists already, with its symlinks resolved.
    std::string probe = path;
    // Cuts one component at a time until something exists. With only "/h/files" present,
    // "/h/files/a/b" is tried, then "/h/files/a", then "/h/files", which is what gets judged.
    while (!probe.empty() && realPath(probe).empty()) {
        size_t slash = probe.find_last_of('/');
        probe = slash == std::string::npos || slash == 0 ? std::string() : probe.substr(0, slash);
    }
    std::string real = realPath(probe.empty() ? "/" : probe);
    if (area.empty() || !within(real, area)) {
        warn("files_refused", "makeDirectory outside the writable area: " + pathIn);
        return false;
    }
    if (!makeDirectories(path)) {
        log(LogLevel::Error, kTag, "makeDirectory " + path + " failed: " + std::strerror(errno));
        return false;
    }
    return true;
}

bool Files::removeDirectory(const std::string& pathIn) {
    if (pathIn.empty() || hasDotDot(pathIn)) {
        warn("files_refused", "removeDirectory \"" + pathIn + "\"");
        return false;
    }
    std::string area = realPath(writablePath());
    std::string path = isAbsolute(pathIn) ? pathIn : writablePath() + pathIn;
    // Resolved before the check, so a link inside the writable area that leads outside is judged
    // by its target and refused.
    std::string real = realPath(path);
    if (real.empty()) return false;  // nothing there
    if (area.empty() || !within(real, area)) {
        warn("files_refused", "removeDirectory outside the writable area: " + pathIn);
        return false;
    }
    struct stat st {};
    if (::lstat(real.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    bool removed;
    // The writable folder itself is emptied but kept.
    if (real == area) {
        removed = removeContents(real);
    } else {
        // A symlink to a folder inside the area: the link goes, not its target.
        struct stat lst {};
        if (::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode))
            removed = ::unlink(path.c_str()) == 0;
        else
            removed = ::nftw(real.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS) == 0;
    }
    // Whatever was below may be gone, even where the removal stopped half-way.
    std::lock_guard<std::mutex> watchLock(watchMutex_);
    // The removed files are not listed one by one, so every watched path is treated as possibly
    // changed: this number is above all earlier ones and lifts each of their tokens.
    lostSince_ = ++sequence_;
    ownChanges_.fetch_add(1, std::memory_order_acq_rel);
    return removed;
}

bool Files::removeFile(const std::string& path) {
    if (path.empty()) return false;
    std::string full = isAbsolute(path) ? path : writablePath() + path;
    if (::unlink(full.c_str()) != 0) return false;
    // Reached only after a successful unlink; a failed removal leaves the path's token alone.
    noteChanged(full);
    return true;
}

// Clears out temporary files that interrupted writes left behind, in this one folder and not below
// it. Returns how many were removed; a folder that does not exist gives 0.
size_t Files::removeTemporaries(const std::string& folderIn) {
    if (folderIn.empty() || hasDotDot(folderIn)) {
        warn("files_refused", "removeTemporaries \"" + folderIn + "\"");
        return 0;
    }
    std::string folder = isAbsolute(folderIn) ? folderIn : writablePath() + folderIn;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    const std::string real = realPath(folder);
    if (real.empty()) return 0;  // no such folder: nothing left behind
    const std::string area = realPath(writablePath());
    if (area.empty() || !within(real, area)) {
        warn("files_refused", "removeTemporaries outside the writable area: " + folderIn);
        return 0;
    }
    static const std::string kSuffix = ".tmp";
    size_t removed = 0;
    // Held so that no write through Files has its temporary file open meanwhile.
    std::lock_guard<std::mutex> lock(mutex_);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // Something must stand before the suffix: "a.plist.tmp" matches, a file named just ".tmp"
        // does not.
        if (name.size() <= kSuffix.size() || name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
            continue;
        const std::string path = folder + "/" + name;
        struct stat st {};
        // Only regular files go; folders and symlinks that happen to end in the suffix are left.
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

// tracked_ is keyed by the path as text, so fullPath must be spelled the way it is in calls to
// changeToken.
void Files::noteChanged(const std::string& fullPath) {
    std::lock_guard<std::mutex> watchLock(watchMutex_);
    tracked_[fullPath].touched = ++sequence_;
    ownChanges_.fetch_add(1, std::memory_order_acq_rel);
}

namespace {

// The watch is set on folders, not on single files, so it also reports names that do not exist yet
// and files replaced by a rename. The two SELF events tell that the folder itself went away.
constexpr uint32_t kWatchMask = IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                                IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

}  // namespace

// The caller holds watchMutex_. A result of -1 means that paths in this folder have to be compared
// by stamp. Failures are not remembered, so a folder created later is picked up on a later ask.
int Files::watchFolderLocked(const std::string& folder) const {
    if (notifyFd_ < 0 || !noticesEnabled_) return -1;
    auto it = folderWatches_.find(folder);
    if (it != folderWatches_.end()) return it->second;
    const int wd = ::inotify_add_watch(notifyFd_, folder.c_str(), kWatchMask);
    if (wd < 0) return -1;  // no such folder (yet), or no watch left: stamps will do
    folderWatches_.emplace(folder, wd);
    // Two spellings of one folder get the same watch from the kernel.
    auto [w, made] = watches_.try_emplace(wd);
    // What happened before the watch began is unknown, so the watch starts with a new number,
    // higher than any handed out so far.
    if (made) w->second.since = ++sequence_;
    return wd;
}

void Files::dropWatchLocked(int wd) const {
    auto it = watches_.find(wd);
    if (it == watches_.end()) return;
    for (auto& [path, t] : tracked_) {
        // Tracked entries point into the Watch that is about to be erased, so they are cleared
        // first. The touched number stays, which keeps earlier writes counted.
        if (t.watch == &it->second) t = Tracked{nullptr, nullptr, t.touched};
    }
    // Several spellings of one folder can share the watch, so all entries with this number go.
    std::erase_if(folderWatches_, [wd](const auto& entry) { return entry.second == wd; });
    watches_.erase(it);
}

void Files::drainNoticesLocked() const {
    if (notifyFd_ < 0 || watches_.empty()) return;
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(notifyFd_, buffer, sizeof buffer);
        if (n <= 0) break;  // EAGAIN: nothing changed since the last look
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Events vary in length: a fixed header followed by len bytes of name. The position
            // moves on before the event is handled, so the continue branches below cannot get
            // stuck on it.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                // The kernel's queue was full and notices were dropped. Nobody can tell which
                // paths they concerned, so all watched ones count as changed.
                lostSince_ = ++sequence_;
                continue;
            }
            auto it = watches_.find(event->wd);
            // Notices can still arrive for a watch that was already dropped, such as the
            // IN_IGNORED that follows its removal.
            if (it == watches_.end()) continue;
            if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
                // The folder went (or moved away): the next ask watches whatever is there then.
                if (event->mask & IN_MOVE_SELF) ::inotify_rm_watch(notifyFd_, event->wd);
                dropWatchLocked(event->wd);
                continue;
            }
            if (event->len == 0) {
                // A notice without a name concerns the folder itself, so it raises every path
                // watched in it.
                it->second.since = ++sequence_;
                continue;
            }
            auto name = it->second.names.find(event->name);
            // Names nobody has asked about are skipped: no token exists yet that would have to
            // change.
            if (name != it->second.names.end()) name->second = ++sequence_;
        }
    }
}

// Called with the notices drained; a token without a watch still needs its stamp.
ChangeToken Files::tokenLocked(const std::string& fullPath) const {
    auto found = tracked_.find(fullPath);
    Tracked& t = found != tracked_.end() ? found->second : tracked_[fullPath];
    // A path without a watch tries again on each ask, since its folder may have appeared meanwhile
    // or its old watch may have been dropped.
    if (!t.watch) {
        const auto slash = fullPath.find_last_of('/');
        // "/x/y.png" gives "/x", "/a" gives "/", and a bare "b.txt" gives the current folder.
        const std::string folder = slash == std::string::npos ? std::string(".")
                                   : slash == 0               ? std::string("/")
                                                              : fullPath.substr(0, slash);
        const int wd = watchFolderLocked(folder);
        if (wd >= 0) {
            Watch& w = watches_[wd];
            // A name first asked about now has seen no notice since the watch began.
            t.watch = &w;
            t.named = &w.names.try_emplace(slash == std::string::npos ? fullPath : fullPath.substr(slash + 1), w.since)
                           .first->second;
        }
    }
    ChangeToken token;
    token.sequence = t.touched;
    if (t.watch) {
        token.watched = true;
        // The newest of the events that can concern this path counts: touched 3, named 7, since 2
        // and lostSince_ 5 give 7. Each event takes the next higher sequence_, so a new one always
        // lifts the result above earlier tokens.
        token.sequence = std::max({t.touched, *t.named, t.watch->since, lostSince_});
    }
    return token;
}

ChangeToken Files::changeToken(const std::string& fullPath) const {
    ChangeToken t;
    {
        std::lock_guard<std::mutex> watchLock(watchMutex_);
        drainNoticesLocked();
        t = tokenLocked(fullPath);
    }
    // stamp locks mutex_, so it is called after watchMutex_ is released. writeBytes takes the two
    // in the opposite order, and holding both here could deadlock.
    if (!t.watched) t.stamp = stamp(fullPath);
    return t;
}

std::pair<ChangeToken, ChangeToken> Files::changeTokens(const std::string& first, const std::string& second) const {
    std::pair<ChangeToken, ChangeToken> t;
    {
        // One lock and one drain serve both paths, so their sequences reflect the same moment.
        std::lock_guard<std::mutex> watchLock(watchMutex_);
        drainNoticesLocked();
        t.first = tokenLocked(first);
        t.second = tokenLocked(second);
    }
    if (!t.first.watched) t.first.stamp = stamp(first);
    if (!t.second.watched) t.second.stamp = stamp(second);
    return t;
}

void Files::setChangeNoticesEnabled(bool enabled) {
    std::lock_guard<std::mutex> watchLock(watchMutex_);
    ownChanges_.fetch_add(1, std::memory_order_acq_rel);
    drainNoticesLocked();
    noticesEnabled_ = enabled;
    if (!enabled) {
        for (const auto& [wd, w] : watches_) ::inotify_rm_watch(notifyFd_, wd);
        // Cleared before watches_, for the same reason as in dropWatchLocked. Tokens rest on
        // stamps until notices are enabled again and the folders get new watches.
        for (auto& [path, t] : tracked_) t = Tracked{nullptr, nullptr, t.touched};
        watches_.clear();
        folderWatches_.clear();
    }
}

FileStamp Files::stamp(const std::string& fullPath) const {
    FileStamp s;
    struct stat st {};
    // The file is looked at before the lock is taken, so a slow disk does not hold up other users
    // of mutex_. A missing file still reports its write count.
    if (statPath(fullPath, &st)) {
        s.exists = true;
        s.size = static_cast<uint64_t>(st.st_size);
        s.mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = writeCounts_.find(fullPath);
    s.writes = it == writeCounts_.end() ? 0 : it->second;
    return s;
}

// ---- plists ----

std::string Files::plistText(const Value& root) {
    pugi::xml_document doc;
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    writeValue(plist, root);
    std::ostringstream out;
    // The declaration is left out here because the line below puts its own in front.
    doc.save(out, "\t", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + out.str();
}

PlistStatus Files::parsePlist(const std::string& text, Value& out, std::string* error) {
    out = Value();
    std::string err;
    pugi::xml_document doc;
    // No end-of-line normalisation, and lone whitespace kept: strings come back byte for byte.
    unsigned flags = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute |
                     pugi::parse_ws_pcdata_single | pugi::parse_doctype | pugi::parse_declaration;
    pugi::xml_parse_result res = doc.load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8);
    if (!res) {
        err = std::string("XML error: ") + res.description() + " at offset " + std::to_string(res.offset);
    } else {
        pugi::xml_node plist = doc.child("plist");
        pugi::xml_node value;
        if (plist)
            for (pugi::xml_node c = plist.first_child(); c; c = c.next_sibling())
                if (c.type() == pugi::node_element) {
                    // Only the first element under plist is the value; anything after it is
                    // ignored.
                    value = c;
                    break;
                }
        if (!plist)
            err = "no <plist> element";
        else if (!value)
            out = Value(ValueDict{});  // an empty plist is an empty dictionary
        else
            readValue(value, out, &err);
    }
    // The result of readValue needs no check of its own: it sets the error text whenever it fails.
    // A half-read value is never handed out, because out is reset here.
    if (!err.empty()) {
        out = Value();
        if (error) *error = err;
        return PlistStatus::Corrupt;
    }
    return PlistStatus::Ok;
}

// Missing is kept apart from Corrupt, so a caller can tell a file that was never written from a
// damaged one. A file that exists but cannot be read counts as corrupt.
PlistStatus Files::readPlist(const std::string& path, Value& out) const {
    out = Value();
    std::string text;
    ReadStatus rs = readFile(path, text);
    if (rs == ReadStatus::Missing) return PlistStatus::Missing;
    std::string error;
    PlistStatus st = rs == ReadStatus::Unreadable ? PlistStatus::Corrupt : parsePlist(text, out, &error);
    if (rs == ReadStatus::Unreadable) error = "unreadable";
    if (st == PlistStatus::Corrupt) {
        std::string full = resolve(path);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Remembered so that writePlist, when it replaces this file, first puts the damaged
            // one aside.
            corruptSeen_.insert(full);
        }
        warn("plist_corrupt", full + ": " + error);
    }
    return st;
}

// A missing file, a damaged one and one whose top value is no dictionary all give an empty result;
// only the last two are logged as warnings.
ValueDict Files::readPlistMap(const std::string& path) const {
    Value v;
    if (readPlist(path, v) != PlistStatus::Ok) return {};
    if (v.type() != Value::Type::Dict) {
        warn("plist_shape", path + " holds no dictionary");
        return {};
    }
    // v is local and about to go, so its contents are moved out instead of copying the whole tree.
    return std::move(v.asDict());
}

ValueList Files::readPlistList(const std::string& path) const {
    Value v;
    if (readPlist(path, v) != PlistStatus::Ok) return {};
    if (v.type() != Value::Type::List) {
        warn("plist_shape", path + " holds no array");
        return {};
    }
    return std::move(v.asList());
}

namespace {
// A damaged file read earlier is kept aside before it is replaced, so a
// rewrite of defaults never destroys what might still be recovered.
void keepDamaged(const std::string& full, std::set<std::string>& seen, std::mutex& m) {
    {
        std::lock_guard<std::mutex> lock(m);
        // Files not seen damaged are left alone. Erasing also takes the mark away, so one damaged
        // read leads to one attempt to keep the file.
        if (!seen.erase(full)) return;
    }
    struct stat st {};
    if (!statPath(full, &st)) return;
    int n = 1;
    while (statPath(full + ".corrupt-" + std::to_string(n), &st)) ++n;
    // Uses the first free number: if ".corrupt-1" exists, the file becomes ".corrupt-2", and
    // copies kept earlier are not overwritten.
    std::string aside = full + ".corrupt-" + std::to_string(n);
    if (::rename(full.c_str(), aside.c_str()) == 0)
        log(LogLevel::Error, "Files", "damaged property list " + full + " kept as " + aside);
}
}  // namespace

bool Files::writePlist(const std::string& path, const ValueDict& dict, Durability durability) {
    std::string full = isAbsolute(path) ? path : writablePath() + path;
    // Has to come before writeBytes, whose rename would replace the damaged file. It locks mutex_
    // itself, so it must be called without that lock held.
    keepDamaged(full, corruptSeen_, mutex_);
    return writeBytes(full, plistText(Value(dict)), durability);
}

bool Files::writePlist(const std::string& path, const ValueList& list) {
    std::string full = isAbsolute(path) ? path : writablePath() + path;
    keepDamaged(full, corruptSeen_, mutex_);
    return writeBytes(full, plistText(Value(list)));
}

}  // namespace pf
