// The levels of the god's ten abilities, kept in memory and in the save store.
#pragma once

#include <string>
#include <vector>

#include "Core/ConstEnum.h"
#include "Template/TemplateSingleton.h"
#include "base/RefCounted.h"

namespace GodDataKey {
// Level of god ability %d (0 ... 10), int, default 1.
inline const std::string AbilityLevel = "ability_level_%d";
}  // namespace GodDataKey

// Main thread only: no locks; the life-level table reads ability 2 from here while
// it converts rows, so setup() runs before every other player-state manager.
class GodDataManager : public Singleton<GodDataManager>, public pf::RefCounted {
public:
    GodDataManager();
    ~GodDataManager() override;

    // Loads the levels of abilities 0 ... 10 from the store (default 1 each).
    void setup();

    // The level of an ability. Before setup(), or for a type outside 0 ... 10,
    // the saved value (default 1) is answered rather than reading past the list.
    int getAbilityLevel(ConstEnum::GodAbilityType type) const;
    // Saves the level, then keeps it in memory. A type outside 0 ... 10 is ignored.
    void setAbilityLevel(ConstEnum::GodAbilityType type, int level);
    // setAbilityLevel(type, level + 1); the garden checks the maximum first.
    void incrementAbilityLevel(ConstEnum::GodAbilityType type);

    static constexpr int kAbilityCount = 11;

private:
    std::vector<int> _levels;
};
