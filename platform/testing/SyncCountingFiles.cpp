// An SQLite file layer (VFS) that hands every call to the system's default layer and
// counts, per kind of file, the syncs asked of it and whether it was written since its
// last sync: what a test needs to tell a commit that waits for the disk from one that
// does not. Reached only through testing/Hooks.h (countStoreFileSyncs and the rest).
#include <sqlite3.h>

#include <atomic>
#include <cstring>

#include "testing/Hooks.h"

namespace pf::testing::detail {

namespace {

enum Kind { kMain, kJournal, kOther, kKinds };

struct Counts {
    std::atomic<int> syncs{0};
    std::atomic<bool> unsynced{false};
};
Counts counts[kKinds];

sqlite3_vfs* base = nullptr;

// The layer's file: its own header, then the default layer's file in the same
// allocation (szOsFile covers both), which every call is handed to.
struct File {
    sqlite3_file header;
    Kind kind;
    sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
static_assert(sizeof(File) % 8 == 0, "the inner file must stay 8-byte aligned");

sqlite3_file* inner(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->inner();
}
const sqlite3_io_methods* real(sqlite3_file* f) {
    return inner(f)->pMethods;
}

int fileClose(sqlite3_file* f) {
    return real(f)->xClose(inner(f));
}
int fileRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
    return real(f)->xRead(inner(f), buf, n, at);
}
int fileWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    const int rc = real(f)->xWrite(inner(f), buf, n, at);
    if (rc == SQLITE_OK) counts[reinterpret_cast<File*>(f)->kind].unsynced = true;
    return rc;
}
// A cut file loses nothing that a sync would keep: not counted as a write.
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->xTruncate(inner(f), size);
}
int fileSync(sqlite3_file* f, int flags) {
    Counts& c = counts[reinterpret_cast<File*>(f)->kind];
    ++c.syncs;
    const int rc = real(f)->xSync(inner(f), flags);
    if (rc == SQLITE_OK) c.unsynced = false;
    return rc;
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->xFileSize(inner(f), size);
}
int fileLock(sqlite3_file* f, int level) {
    return real(f)->xLock(inner(f), level);
}
int fileUnlock(sqlite3_file* f, int level) {
    return real(f)->xUnlock(inner(f), level);
}
int fileReserved(sqlite3_file* f, int* out) {
    return real(f)->xCheckReservedLock(inner(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->xFileControl(inner(f), op, arg);
}
int fileSector(sqlite3_file* f) {
    return real(f)->xSectorSize(inner(f));
}
int fileDevice(sqlite3_file* f) {
    return real(f)->xDeviceCharacteristics(inner(f));
}
int fileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return real(f)->xShmMap(inner(f), region, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->xShmLock(inner(f), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f) {
    real(f)->xShmBarrier(inner(f));
}
int fileShmUnmap(sqlite3_file* f, int remove) {
    return real(f)->xShmUnmap(inner(f), remove);
}
int fileFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return real(f)->xFetch(inner(f), at, n, out);
}
int fileUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    return real(f)->xUnfetch(inner(f), at, p);
}

const sqlite3_io_methods methods = {
    3,           fileClose,      fileRead,     fileWrite,   fileTruncate, fileSync,   fileSize,
    fileLock,    fileUnlock,     fileReserved, fileControl, fileSector,   fileDevice, fileShmMap,
    fileShmLock, fileShmBarrier, fileShmUnmap, fileFetch,   fileUnfetch,
};

int layerOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    file->header.pMethods = nullptr;  // SQLite closes nothing that failed to open
    file->kind = (flags & SQLITE_OPEN_MAIN_DB) ? kMain : (flags & SQLITE_OPEN_WAL) ? kJournal : kOther;
    const int rc = base->xOpen(base, name, file->inner(), flags, outFlags);
    if (file->inner()->pMethods == nullptr) return rc;
    if (file->inner()->pMethods->iVersion < 3) {
        // Every call is handed on as is: a layer below without the shared-memory calls
        // would be called where it has none.
        file->inner()->pMethods->xClose(file->inner());
        return SQLITE_CANTOPEN;
    }
    file->header.pMethods = &methods;
    return rc;
}

int layerDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return base->xDelete(base, name, syncDir);
}
int layerAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return base->xAccess(base, name, flags, out);
}
int layerFullPath(sqlite3_vfs*, const char* name, int n, char* out) {
    return base->xFullPathname(base, name, n, out);
}
void* layerDlOpen(sqlite3_vfs*, const char* name) {
    return base->xDlOpen(base, name);
}
void layerDlError(sqlite3_vfs*, int n, char* out) {
    base->xDlError(base, n, out);
}
void (*layerDlSym(sqlite3_vfs*, void* lib, const char* sym))(void) {
    return base->xDlSym(base, lib, sym);
}
void layerDlClose(sqlite3_vfs*, void* lib) {
    base->xDlClose(base, lib);
}
int layerRandomness(sqlite3_vfs*, int n, char* out) {
    return base->xRandomness(base, n, out);
}
int layerSleep(sqlite3_vfs*, int micros) {
    return base->xSleep(base, micros);
}
int layerCurrentTime(sqlite3_vfs*, double* out) {
    return base->xCurrentTime(base, out);
}
int layerLastError(sqlite3_vfs*, int n, char* out) {
    return base->xGetLastError(base, n, out);
}
int layerCurrentTime64(sqlite3_vfs*, sqlite3_int64* out) {
    return base->xCurrentTimeInt64(base, out);
}

const char* const kName = "sync-counting";

}  // namespace

// Registers the layer once (not as SQLite's default) and answers its name ("" when
// it could not be registered).
const char* syncCountingLayer() {
    static sqlite3_vfs layer;
    static const bool registered = [] {
        base = sqlite3_vfs_find(nullptr);
        if (base == nullptr) return false;
        std::memset(&layer, 0, sizeof layer);
        // At most version 2: the system-call overrides of version 3 are not handed on.
        layer.iVersion = base->iVersion < 2 ? 1 : 2;
        layer.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
        layer.mxPathname = base->mxPathname;
        layer.zName = kName;
        layer.xOpen = layerOpen;
        layer.xDelete = layerDelete;
        layer.xAccess = layerAccess;
        layer.xFullPathname = layerFullPath;
        layer.xDlOpen = layerDlOpen;
        layer.xDlError = layerDlError;
        layer.xDlSym = layerDlSym;
        layer.xDlClose = layerDlClose;
        layer.xRandomness = layerRandomness;
        layer.xSleep = layerSleep;
        layer.xCurrentTime = layerCurrentTime;
        layer.xGetLastError = layerLastError;
        layer.xCurrentTimeInt64 = layerCurrentTime64;
        return sqlite3_vfs_register(&layer, 0) == SQLITE_OK;
    }();
    return registered ? kName : "";
}

StoreFileSyncs syncCounts() {
    StoreFileSyncs out;
    out.mainSyncs = counts[kMain].syncs;
    out.journalSyncs = counts[kJournal].syncs;
    out.mainUnsynced = counts[kMain].unsynced;
    out.journalUnsynced = counts[kJournal].unsynced;
    return out;
}

// The syncs go back to zero; a file written and not synced stays so.
void resetSyncCounts() {
    for (Counts& c : counts) c.syncs = 0;
}

}  // namespace pf::testing::detail
