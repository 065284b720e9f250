// BossNode: the boss of a sin (its skeleton "boss<n>"), animated like a mid-boss.
#pragma once

#include "Battle/EnemyNode.h"

namespace pf {
class Skeleton;
}

class BossNode : public EnemyNode {
public:
    // Null when the skeleton's files are missing.
    static BossNode* create(int tsumi);

    bool createBody(int tsumi) override;

    pf::Skeleton* getSkeleton() const { return skeleton; }

    BossNode() = default;

protected:
    ~BossNode() override = default;

    void _show() override;
    void _hide(const std::function<void()>& callback) override;
    void _stop() override;
    void _stand() override;
    void _damage() override;
    void _die(const std::function<void()>& callback) override;

    pf::Skeleton* skeleton = nullptr;  // child
};
