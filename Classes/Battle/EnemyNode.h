// EnemyNode: the enemy the battle fights, with its small set of animations (appear, idle
// squash, shake when hit, flee in a puff of smoke, die). The ordinary enemy's body is one
// picture; MidBossNode and BossNode draw theirs as a skeleton. Once it flees or dies the node
// ignores every further animation call and removes itself from its parent.
#pragma once

#include <functional>

#include "scene/Node.h"

namespace pf {
class Sprite;
}

class EnemyNode : public pf::Node {
public:
    // Null when the enemy's picture is missing.
    static EnemyNode* create(int id);

    virtual bool init(int id);
    virtual bool initRare();
    virtual bool createBody(int id);
    virtual bool createRareBody();
    virtual pf::Point getBodyOriginalPostion() const { return pf::Point(); }

    void show();
    void hide(const std::function<void()>& callback);
    void stop();
    void stand();
    void damage();
    void die(const std::function<void()>& callback);
    // The smoke puff over the enemy; callback when it has ended.
    void showKemuri(const std::function<void()>& callback);

    bool isFinished() const { return finished; }
    bool isStanding() const { return standing; }
    pf::Sprite* getBody() const { return body; }

    EnemyNode() = default;

protected:
    ~EnemyNode() override = default;

    virtual void _show();
    virtual void _hide(const std::function<void()>& callback);
    virtual void _stop();
    virtual void _stand();
    virtual void _damage();
    virtual void _die(const std::function<void()>& callback);

    // The shake shared by every kind: five times 15 to the right and back, then stand().
    pf::Action* shake();

    pf::Sprite* body = nullptr;  // child
    bool finished = false;
    bool standing = false;
};
