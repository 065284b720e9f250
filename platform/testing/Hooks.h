// What tests and the runner may do to the platform's services that the game never does:
// swap the network, make a write fail, start the stage over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Value.h"

namespace pf {

class HttpTransport;

namespace testing {

// ---- HTTP client ----
// The transport requests go through from now on; null is libcurl again.
void setHttpTransport(std::shared_ptr<HttpTransport> transport);
// Blocks until every request sent so far has been performed; their answers are still
// delivered by the next step, not here.
void waitForHttpTransfers();
// Default time-outs, no rewrites, no cookies, libcurl, nothing pending.
void resetHttp();

// ---- Files (each fault holds for the next write only) ----
void failNextWrite();      // the temporary file cannot be written
void failNextRename();     // the final rename fails
void truncateNextWrite();  // half the bytes reach the temporary file, then it fails
// Runs as where the kernel gives no change notices (stamps compared instead).
void setChangeNoticesEnabled(bool enabled);

// ---- Save store ----
std::vector<std::string> storeKeys();
// Every key with its value as it reads now (flushed or not).
std::map<std::string, Value> storeSnapshot();
void clearStore();          // removes every key (written at the next flush)
void failNextStoreFlush();  // the next flush's commit fails
int storeFlushCount();      // successful flushes since start
size_t storeDirtyCount();   // keys set or removed since the last flush

// What the store asked of its files' syncs since the counting began (or the last reset).
struct StoreFileSyncs {
    int mainSyncs = 0;          // syncs of the database file
    int journalSyncs = 0;       // syncs of its write-ahead journal
    bool mainUnsynced = false;  // written since its last sync: a power cut may lose it
    bool journalUnsynced = false;
};
// On: the store's files are opened through a layer over SQLite's default that counts
// their syncs; off: through the default again. Either way the store closes (sets not
// flushed are lost) and its next use opens the file again.
void countStoreFileSyncs(bool on);
StoreFileSyncs storeFileSyncs();
void resetStoreFileSyncs();  // the counts go back to zero; unsynced writes stay unsynced

// ---- Stage and main thread ----
// Exits and releases every scene, drops pending work and services' entries, and starts
// over with a fresh loop.
void resetStage();
// Drops the work queued for the main thread.
void clearMainThreadQueue();

// ---- Random ----
// The stand-in device's secure source (secrets, ids, order tokens) follows this seed from
// now on, so that a run with one seed repeats them.
void seedSecureSource(uint64_t seed);

// The friend the services above let in.
struct Hooks;

}  // namespace testing
}  // namespace pf
