// LevelUpMachineLayer: the level-up machines of the garden. The node made by its scene-file reader; the screens that own it fill
// it in.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Layer.h"

class LevelUpMachineLayer : public pf::Layer {
public:
    static LevelUpMachineLayer* create() { return pf::createObject<LevelUpMachineLayer>(); }

    bool init() override;

    LevelUpMachineLayer() = default;

protected:
    ~LevelUpMachineLayer() override = default;
};

class LevelUpMachineLayerReader : public T_NodeReader<LevelUpMachineLayerReader, LevelUpMachineLayer> {
public:
    LevelUpMachineLayerReader() {}
    ~LevelUpMachineLayerReader() override {}
};
