// PresentBoxNode: the angel carrying a present box across the battle field. It comes down,
// wanders for a while and flies off again 20 s after show(); a tap on its box calls onClick.
#pragma once

#include <functional>

#include "scene/Node.h"

class PresentBoxNode : public pf::Node {
public:
    static constexpr const char* kCsb = "nodes/play/PresentBox.csb";
    static constexpr const char* kAngelCsb = "nodes/AngelMichaelNode.csb";
    static constexpr int kContentTag = 99;
    static constexpr float kStaySeconds = 20.f;

    static PresentBoxNode* create() { return pf::createObject<PresentBoxNode>(); }

    bool init() override;
    virtual const std::function<void()>& getOnClick() const { return onClick; }
    virtual void setOnClick(const std::function<void()>& fn) { onClick = fn; }

    void show();
    void hide();
    void setEnableClick(bool enabled);

    PresentBoxNode() = default;

protected:
    ~PresentBoxNode() override = default;

private:
    std::function<void()> onClick;
};
