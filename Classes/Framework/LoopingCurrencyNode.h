// LoopingCurrencyNode: what the coin, crystal and diamond icons share — a node that loops
// the timeline of its own scene file from the first time it is on screen.
#pragma once

#include <string>

#include "Framework/NodeTimeline.h"
#include "scene/Node.h"
#include "scenefile/Timeline.h"

class LoopingCurrencyNode : public pf::Node {
public:
    bool init() override;
    void onEnter() override;

    pf::Timeline* getTimeline() const { return timeline.get(); }

    // The scene file whose root is this node and whose timeline it loops.
    const std::string& csbPath() const { return csb; }

protected:
    explicit LoopingCurrencyNode(std::string csbPath) : csb(std::move(csbPath)) {}
    ~LoopingCurrencyNode() override;

    // The root of the file at `path` when it is an N, else null (say, when N's reader is
    // not registered).
    template <class N>
    static N* loadAs(const char* path) {
        return dynamic_cast<N*>(loadRoot(path));
    }

private:
    static pf::Node* loadRoot(const char* path);

    std::string csb;
    pf::Ref<pf::Timeline> timeline;  // made on the first entry (again only after a cleanup)
};
