// EnemyStatusNode: the current enemy's name, its place in the stage ("3体目 残り7体"), its hit
// points as text and bar, and its attribute ball. The node made by its scene-file reader; its
// parts are children of the battle screen's file.
#pragma once

#include <string>

#include "Core/ConstEnum.h"
#include "Framework/T_NodeReader.h"
#include "bigint/BigInteger.h"
#include "scene/Node.h"
#include "scenefile/CallbackHandler.h"

class EnemyStatusNode : public pf::Node, public pf::CallbackHandler {
public:
    static EnemyStatusNode* create() { return pf::createObject<EnemyStatusNode>(); }

    bool init() override;
    pf::CallbackHandler::ClickFn onLocateClickCallback(const std::string&) override { return {}; }

    void setEnemyName(std::string name);
    void setCount(int number, int total);
    // The bar shows the whole per cent of current in max; 0 when max is not positive.
    void setHp(const pf::BigInteger& max, const pf::BigInteger& current, bool animated);
    void setAttribute(ConstEnum::Attribute attribute);

    EnemyStatusNode() = default;

protected:
    ~EnemyStatusNode() override = default;
};

class EnemyStatusNodeReader : public T_NodeReader<EnemyStatusNodeReader, EnemyStatusNode> {
public:
    EnemyStatusNodeReader() {}
    ~EnemyStatusNodeReader() override {}
};
