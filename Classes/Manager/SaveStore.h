// Shared plumbing of the player-state managers: per-item keys, saving (write and
// flush), the save-folder path rule, and reading and writing the small property-list
// save files so that a damaged file is never mistaken for "no data" and never lost.
// Main thread only, like every manager that uses it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pf {
class KeyValueStore;
}

namespace SaveStore {

// A key format with its "%d" replaced by the numbers in order ("has_ticket_%d", 3 ->
// "has_ticket_3"). Our formats hold nothing but "%d", so no printf is involved.
std::string key(const std::string& format, int a);
std::string key(const std::string& format, int a, int b);
std::string key(const std::string& format, int a, int b, int c);

pf::KeyValueStore& store();

// Saving: inside a frame step (every event handler, timer and delivery) the
// setters only change the store's memory and the step's end commits them all
// in one transaction, so a player action is saved whole or not at all. Outside
// a step (launch, the runner's preparation, tests) flush() commits at once.
// A failed flush keeps the keys dirty (the next flush retries) and is logged,
// since the callers of a setter have no error path. Inside a Batch it only
// leaves the keys for the batch's one flush.
bool flush();

// Commits everything set so far now and waits until it is on the disk, with
// every earlier commit. For the moments something outside the game acts on the
// save: before a paid order is consumed, going to the background, exit. It
// commits at once, inside a Batch too: call it once the action's writes are
// all set. False (logged) when the commit or the sync failed: the keys stay
// pending and the caller must not act as if they were saved.
bool commitDurable();

// Groups the saves of several setters into one store transaction outside a
// frame step: while a Batch lives, the setters' flushes wait, and commit() (or
// the end of the outermost batch) writes everything in one flush (inside a
// step, the step's end). Nested batches join the outer one;
// their commit() answers true and leaves the flush to it.
class Batch {
public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // The one flush; false when it failed (the keys stay dirty, as for flush()).
    bool commit();

private:
    bool done_ = false;
};

// Whole seconds since the epoch from the platform's wall clock; a clock before the
// epoch reads as the epoch (warned once).
int64_t now();

// At start, before anything is read: removes the temporary files of save and cache writes
// that the end of an earlier process cut short. Answers how many went.
size_t sweepTemporaries();

// The elapsed seconds between a saved start and now, as a double difference.
double elapsedSince(int64_t start);

// Double seconds saved in the store, truncated toward zero into 64 bits; NaN and
// values out of range read as 0 so that a damaged time never becomes undefined.
int64_t truncateTime(double saved);

// Path rule: the writable path followed directly by dir; created when asked.
std::string dirPath(const std::string& dir, bool create);
// dirPath(dir, create) + "/" + file.
std::string filePath(const std::string& dir, const std::string& file, bool create);

enum class FileState {
    Ok,         // read whole
    Missing,    // no file: no data yet
    Recovered,  // the file was damaged; what could be read is returned, the
                // original bytes are kept aside as "<file>.damaged"
    Unsafe      // damaged and could not be kept aside: it must not be overwritten
};

// The save files beside the store (owned lives, deck, route, battle field) are
// part of the store's transaction: a write keeps the file's new content in the
// store, committed with the action's other keys, and writes the file after the
// commit. applyPendingFiles(), at launch, writes what a crash left waiting.
void applyPendingFiles();

// An array of integers. A damaged file yields the integers that can still be read.
std::vector<int> readIntList(const std::string& path, FileState* state = nullptr);
// Saves the list with the store's next commit and writes the file (atomically)
// after it; refuses (false, logged) to replace a damaged file whose bytes could
// not be kept aside.
bool writeIntList(const std::string& path, const std::vector<int>& list);

// A dictionary from text to integer (the battle-field file).
std::map<std::string, int> readIntDict(const std::string& path, FileState* state = nullptr);
bool writeIntDict(const std::string& path, const std::map<std::string, int>& dict);

// Saturating arithmetic for amounts held in 32-bit ints.
int saturatingAdd(int a, int b);
int saturatingSub(int a, int b);

}  // namespace SaveStore
