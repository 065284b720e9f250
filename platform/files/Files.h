#pragma once
// The file service: ordered resource search paths, the writable area
// (<home>/files/), whole-file reads that tell a missing file from an
// unreadable one, atomic writes (temporary file in the same folder, fsync,
// rename) and XML property lists. Internally locked.
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "base/Value.h"

namespace pf {

enum class ReadStatus { Ok, Missing, Unreadable };
enum class PlistStatus { Ok, Missing, Corrupt };

struct FileStamp {
  bool exists = false;
  uint64_t size = 0;
  int64_t mtimeNs = 0;
  uint64_t writes = 0;  // bumps on every write through Files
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
  bool exists(const std::string& name) const;
  bool isDirectory(const std::string& path) const;

  std::string writablePath() const;  // <home>/files/, created on demand

  std::string readText(const std::string& name) const;  // "" when missing or unreadable
  ReadStatus readFile(const std::string& name, std::string& out) const;
  // Atomic: the old file survives any failure. False on failure.
  bool writeText(const std::string& path, const std::string& data);
  bool makeDirectory(const std::string& path);  // with parents
  // Only inside writablePath() (judged after resolving ".." and symlinks);
  // of writablePath() itself only the contents go. Refuses "" and "..".
  bool removeDirectory(const std::string& path);
  bool removeFile(const std::string& path);
  FileStamp stamp(const std::string& fullPath) const;

  // Standard XML property lists. A missing file reads as empty; a damaged
  // one is reported (Corrupt, warn.plist_corrupt) and never overwritten by a read.
  PlistStatus readPlist(const std::string& path, Value& out) const;
  ValueDict readPlistMap(const std::string& path) const;
  ValueList readPlistList(const std::string& path) const;
  bool writePlist(const std::string& path, const ValueDict& dict);
  bool writePlist(const std::string& path, const ValueList& list);
  static std::string plistText(const Value& root);
  static PlistStatus parsePlist(const std::string& text, Value& out, std::string* error = nullptr);

  // Test hooks for the next write through Files.
  void failNextWrite();      // the temporary file cannot be written
  void failNextRename();     // the final rename fails
  void truncateNextWrite();  // only half the bytes reach the temporary file, then it fails

 private:
  Files();
  bool writeBytes(const std::string& path, const std::string& data);
  std::string resolveLocked(const std::string& name) const;

  mutable std::mutex mutex_;
  std::string root_;
  std::vector<std::string> paths_;
  bool failWrite_ = false;
  bool failRename_ = false;
  bool truncateWrite_ = false;
  std::map<std::string, uint64_t> writeCounts_;
  mutable std::set<std::string> corruptSeen_;  // damaged plists: kept aside before a rewrite
};

}  // namespace pf
