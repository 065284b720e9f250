// An SQLite file layer (VFS) that hands every call to the system's default layer and
// counts, per kind of file, the syncs asked of it and whether it was written since its
// last sync: what a test needs to tell a commit that waits for the disk from one that
// does not. Reached through testing/Hooks.h.
#pragma once

namespace pf::testing {

struct StoreFileSyncs;

namespace detail {

// Registers the layer once (not as SQLite's default) and answers its name.
const char* syncCountingLayer();
StoreFileSyncs syncCounts();
// The syncs go back to zero; a file written and not synced stays so.
void resetSyncCounts();

}  // namespace detail
}  // namespace pf::testing
