// What the parts of the player's progress share to save: the store, a write that
// is committed by the rules of SaveStore::flush (inside a frame step the step's
// end commits the whole player action), and the announcement of a change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Manager/SaveStore.h"
#include "app/Stage.h"
#include "base/Value.h"
#include "events/Events.h"
#include "store/KeyValueStore.h"

namespace PlayerSave {

inline pf::KeyValueStore& kv() {
    return SaveStore::store();
}

inline void announce(const std::string& event) {
    pf::Stage::instance().events().dispatch(event);
}

inline void saveInt(const std::string& k, int v) {
    kv().setInt(k, v);
    SaveStore::flush();
}

inline void saveBool(const std::string& k, bool v) {
    kv().setBool(k, v);
    SaveStore::flush();
}

inline int64_t readTime(const std::string& k) {
    return SaveStore::truncateTime(kv().getDouble(k, 0.0));
}

inline pf::ValueList toValues(const std::vector<int>& ids) {
    pf::ValueList out;
    out.reserve(ids.size());
    for (int id : ids) {
        out.emplace_back(id);
    }
    return out;
}

}  // namespace PlayerSave
