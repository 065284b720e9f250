#pragma once
// The file service: ordered resource search paths, the writable area
// (<home>/files/), whole-file reads that tell a missing file from an
// unreadable one, atomic writes (temporary file in the same folder, fsync,
// rename), XML property lists and cheap change tokens for files that callers
// keep parsed copies of. Internally locked.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Value.h"

namespace pf {

namespace testing {
struct Hooks;
}

enum class ReadStatus { Ok, Missing, Unreadable };
// How a whole-file write reaches the disk. Both are atomic (temporary file, rename). Now:
// the file and its folder are synced before the write returns (the player's data).
// Batched: synced only by syncBatchedWrites(), for files fetched again at every start.
enum class Durability { Now, Batched };
enum class PlistStatus { Ok, Missing, Corrupt };

struct FileStamp {
    bool exists = false;
    uint64_t size = 0;
    int64_t mtimeNs = 0;
    uint64_t writes = 0;  // bumps on every write through Files
    bool operator==(const FileStamp&) const = default;
};

// What a file looked like when asked; two equal tokens of one path mean it did not
// change in between.
struct ChangeToken {
    bool watched = false;   // the kernel's notices cover the file's folder: `sequence` tells a change
    uint64_t sequence = 0;  // the latest change known for the path (writes, removals, notices)
    FileStamp stamp{};      // only when not watched: the file as it is now
    bool operator==(const ChangeToken&) const = default;
};

class Files {
public:
    static Files& instance();

    // The resource root is searched first, then the added paths in order.
    // A relative search path is taken below the resource root.
    void setResourceRoot(const std::string& dir);
    const std::string& resourceRoot() const;
    void addSearchPath(const std::string& relOrAbs);
    void clearSearchPaths();
    std::vector<std::string> searchPaths() const;

    // Full path of the first search folder holding name, or "". An absolute
    // name is used as it is (when it exists). Nothing is cached.
    std::string resolve(const std::string& name) const;
    // The same, with the found file's stamp taken from the one look that found it (so a
    // caller that checks a file's stamp on every use pays one disk check, not two). A name
    // not found gives "" and a stamp that does not exist.
    std::string resolve(const std::string& name, FileStamp* stamp) const;
    bool exists(const std::string& name) const;
    bool isDirectory(const std::string& path) const;

    // <home>/files/: only the path, no file-system call. The folder is made by the first
    // write or makeDirectory into it.
    std::string writablePath() const;

    std::string readText(const std::string& name) const;  // "" when missing or unreadable
    ReadStatus readFile(const std::string& name, std::string& out) const;
    // Atomic: the old file survives any failure. False on failure.
    bool writeText(const std::string& path, const std::string& data);
    bool writeText(const std::string& path, const std::string& data, Durability durability);
    // Makes every Batched write since the last call durable (each file, then each folder).
    // False when one could not be synced.
    bool syncBatchedWrites();
    size_t batchedWriteCount() const;  // written Batched and not synced yet
    // Why the last failed write through Files failed ("open: Permission denied"); ""
    // when the last write succeeded.
    std::string lastWriteError() const;
    bool makeDirectory(const std::string& path);  // with parents
    // Only inside writablePath() (judged after resolving ".." and symlinks);
    // of writablePath() itself only the contents go. Refuses "" and "..".
    bool removeDirectory(const std::string& path);
    bool removeFile(const std::string& path);
    // Removes the "<name>.tmp" files a write cut short by the end of the process left in a
    // folder inside writablePath() (not below it); answers how many went.
    size_t removeTemporaries(const std::string& folder);
    FileStamp stamp(const std::string& fullPath) const;

    // Cheap enough to ask on every lookup. Writes and removals through Files count at
    // once; changes made behind the service's back are learnt from the kernel's notices
    // on the file's folder (watched from the first ask on), or, where no notice can be
    // had (no such folder yet, no watch left), from the file's size and modification time.
    ChangeToken changeToken(const std::string& fullPath) const;
    // Bumps with every change made through Files (writes, removals, search paths): a
    // caller that saw the same count and the same frame step may trust what it learnt
    // then without asking again. Lock-free.
    uint64_t ownChangeCount() const { return ownChanges_.load(std::memory_order_acquire); }
    // The tokens of two paths with one look at the notices.
    std::pair<ChangeToken, ChangeToken> changeTokens(const std::string& first, const std::string& second) const;

    // Standard XML property lists. A missing file reads as empty; a damaged
    // one is reported (Corrupt, warn.plist_corrupt) and never overwritten by a read.
    PlistStatus readPlist(const std::string& path, Value& out) const;
    ValueDict readPlistMap(const std::string& path) const;
    ValueList readPlistList(const std::string& path) const;
    bool writePlist(const std::string& path, const ValueDict& dict, Durability durability = Durability::Now);
    bool writePlist(const std::string& path, const ValueList& list);
    static std::string plistText(const Value& root);
    static PlistStatus parsePlist(const std::string& text, Value& out, std::string* error = nullptr);

    // The faults below are reached only through the test library (testing/Hooks.h).
    friend struct testing::Hooks;

private:
    // Faults for the next write through Files.
    void failNextWrite();      // the temporary file cannot be written
    void failNextRename();     // the final rename fails
    void truncateNextWrite();  // only half the bytes reach the temporary file, then it fails
    // Run as where the kernel gives no change notices (stamps compared instead).
    void setChangeNoticesEnabled(bool enabled);

    Files();
    bool writeBytes(const std::string& path, const std::string& data, Durability durability = Durability::Now);
    // With found: the size and modification time of the file found (the writes are the caller's).
    std::string resolveLocked(const std::string& name, FileStamp* found = nullptr) const;
    void noteChanged(const std::string& fullPath);
    void drainNoticesLocked() const;
    int watchFolderLocked(const std::string& folder) const;

    mutable std::mutex mutex_;
    std::string root_;
    std::vector<std::string> paths_;
    bool failWrite_ = false;
    bool failRename_ = false;
    bool truncateWrite_ = false;
    std::map<std::string, uint64_t> writeCounts_;
    std::string lastWriteError_;
    std::set<std::string> batched_;              // written Batched, not synced yet
    mutable std::set<std::string> corruptSeen_;  // damaged plists: kept aside before a rewrite

    // Change tokens. Their own lock, never held while mutex_ is taken, so that a lookup
    // does not wait for a write's fsync. Every change is numbered from one sequence.
    struct Watch {
        uint64_t since = 0;                               // watch made, or the folder itself changed
        std::unordered_map<std::string, uint64_t> names;  // names asked about → their last notice
    };
    struct Tracked {                      // a path asked about or written through Files
        Watch* watch = nullptr;           // its folder's watch, once made
        const uint64_t* named = nullptr;  // its name's last notice there
        uint64_t touched = 0;             // its last write or removal through Files
    };
    ChangeToken tokenLocked(const std::string& fullPath) const;
    void dropWatchLocked(int wd) const;
    std::atomic<uint64_t> ownChanges_{0};
    mutable std::mutex watchMutex_;
    int notifyFd_ = -1;
    bool noticesEnabled_ = true;
    mutable uint64_t sequence_ = 0;
    mutable uint64_t lostSince_ = 0;  // notices were lost: nothing watched can be trusted
    mutable std::unordered_map<std::string, int> folderWatches_;
    mutable std::unordered_map<int, Watch> watches_;
    mutable std::unordered_map<std::string, Tracked> tracked_;
};

}  // namespace pf
