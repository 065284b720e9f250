// EdenLevelUpNode: the upgrade panel of one garden facility (trees, storehouse or the machines'
// building): the facility's preview, its level and value now and after, and one of four
// buttons (level up with its prices, locked by the god level, complete the construction, or
// the last level reached).
#pragma once

#include <functional>
#include <string>

#include "Core/ConstEnum.h"
#include "Framework/T_NodeReader.h"
#include "scene/Node.h"
#include "scenefile/CallbackHandler.h"

class EdenLevelUpNode : public pf::Node, public pf::CallbackHandler {
public:
    static EdenLevelUpNode* create() { return pf::createObject<EdenLevelUpNode>(); }

    bool init() override;
    void onEnter() override;

    virtual ConstEnum::EdenLevelUpType getType() const { return type; }
    virtual void setType(ConstEnum::EdenLevelUpType t) { type = t; }
    virtual const std::function<void()>& getOnClickLevelUp() const { return onClickLevelUpFn; }
    virtual void setOnClickLevelUp(std::function<void()> fn) { onClickLevelUpFn = std::move(fn); }
    virtual const std::function<void()>& getOnClickComplate() const { return onClickComplateFn; }
    virtual void setOnClickComplate(std::function<void()> fn) { onClickComplateFn = std::move(fn); }
    pf::CallbackHandler::ClickFn onLocateClickCallback(const std::string& callbackName) override;

    void onClickLevelUp(pf::Node* sender);
    void onClickComplate(pf::Node* sender);

    void drawFarm();
    void drawFridge();
    void drawTrainer();
    void drawTextTitle(const std::string& text);
    void drawTextLevel(const std::string& text);
    void drawTextLevelBefore(const std::string& text);
    void drawTextLevelAfter(const std::string& text);
    void drawTextValue(const std::string& text);
    void drawTextValueBefore(const std::string& text);
    void drawTextValueAfter(const std::string& text);
    void drawTextBtnTitle(const std::string& text);
    void drawTextCoin(const std::string& text, bool enough);
    void drawTextApple(const std::string& text, bool enough);
    void setVisibleDoing(bool visible);
    void showBtn();
    void showBtnLock();
    void showBtnComplate();
    void showBtnMax();

    EdenLevelUpNode() = default;

protected:
    ~EdenLevelUpNode() override = default;

private:
    // What one facility's drawing needs, read from its level rows.
    struct Facility {
        std::string name;
        std::string titleSuffix;
        std::string valueLabel;
        int level;
        bool isMax;
        int value;
        int nextLevel;
        int nextValue;
        int coin;
        int apple;  // -1: the facility takes no apples
        bool building;
        int cap;
    };
    void drawFacility(const Facility& f);
    void addPreview(pf::Node* preview);

    ConstEnum::EdenLevelUpType type = ConstEnum::EdenLevelUpType::Fridge;
    std::function<void()> onClickLevelUpFn;
    std::function<void()> onClickComplateFn;
};

class EdenLevelUpNodeReader : public T_NodeReader<EdenLevelUpNodeReader, EdenLevelUpNode> {
public:
    EdenLevelUpNodeReader() {}
    ~EdenLevelUpNodeReader() override {}
};
