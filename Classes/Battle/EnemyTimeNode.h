// EnemyTimeNode: the time left to beat a timed enemy, as a bar and "12.3". The node made by
// its scene-file reader; its parts are children of the battle screen's file.
#pragma once

#include <string>

#include "Framework/T_NodeReader.h"
#include "scene/Node.h"
#include "scenefile/CallbackHandler.h"

class EnemyTimeNode : public pf::Node, public pf::CallbackHandler {
public:
    static EnemyTimeNode* create() { return pf::createObject<EnemyTimeNode>(); }

    bool init() override;
    pf::CallbackHandler::ClickFn onLocateClickCallback(const std::string&) override { return {}; }

    void setTime(float remaining, float total);

    EnemyTimeNode() = default;

protected:
    ~EnemyTimeNode() override = default;
};

class EnemyTimeNodeReader : public T_NodeReader<EnemyTimeNodeReader, EnemyTimeNode> {
public:
    EnemyTimeNodeReader() {}
    ~EnemyTimeNodeReader() override {}
};
