// MidBossNode: a mid-boss, or (made by createRare) the rare diamond enemy. Its body is a
// looping skeleton; it pops in, flees and dies like an ordinary enemy but never shakes when
// hit, and its death waits for the skeleton to settle (the callback 1.2 s after die()).
#pragma once

#include "Battle/EnemyNode.h"

namespace pf {
class Skeleton;
}

class MidBossNode : public EnemyNode {
public:
    // Null when the skeleton's files are missing.
    static MidBossNode* create(int id);
    static MidBossNode* createRare();

    bool createBody(int id) override;
    bool createRareBody() override;

    pf::Skeleton* getSkeleton() const { return skeleton; }

    MidBossNode() = default;

protected:
    ~MidBossNode() override = default;

    void _show() override;
    void _hide(const std::function<void()>& callback) override;
    void _stop() override;
    void _stand() override;
    void _damage() override;
    void _die(const std::function<void()>& callback) override;

    pf::Skeleton* skeleton = nullptr;  // child
};

namespace EnemySkeleton {
// Makes the looping skeleton body of base ("mid-boss3", "boss1" …) for node at scale 0 and
// returns it, or null when its files are missing. The numeric locale is kept as it was.
pf::Skeleton* createBody(EnemyNode* node, const std::string& base);
// The animations shared by the skeleton classes.
void show(pf::Skeleton* skeleton);
void hide(EnemyNode* node, pf::Skeleton* skeleton, const std::function<void()>& callback);
void stop(EnemyNode* node, pf::Skeleton* skeleton);
void die(EnemyNode* node, pf::Skeleton* skeleton, const std::function<void()>& callback);
}  // namespace EnemySkeleton
