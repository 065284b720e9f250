// FooterNode: the bottom bar with a left, a centre and a right button, each with a badge.
// It reports its buttons to the screen through FooterNodeDelegate; the screen shows and
// hides the badges.
#pragma once

#include <string>

#include "Framework/T_NodeReader.h"
#include "base/Geometry.h"
#include "scene/Node.h"
#include "scenefile/CallbackHandler.h"

class FooterNodeDelegate {
public:
    virtual void onLeft_FooterNodeDelegate() = 0;
    virtual void onCenter_FooterNodeDelegate() = 0;
    virtual void onRight_FooterNodeDelegate() = 0;

protected:
    ~FooterNodeDelegate() = default;
};

class FooterNode : public pf::Node, public pf::CallbackHandler {
public:
    static FooterNode* create() { return pf::createObject<FooterNode>(); }

    bool init() override;

    virtual FooterNodeDelegate* getDelegate() const { return delegate; }
    virtual void setDelegate(FooterNodeDelegate* d) { delegate = d; }

    pf::CallbackHandler::ClickFn onLocateClickCallback(const std::string& callbackName) override;

    void onClickLeft(pf::Node* sender);
    void onClickCenter(pf::Node* sender);
    void onClickRight(pf::Node* sender);

    // World positions of the buttons; the origin of the footer when a button is missing.
    pf::Point getPosLeftBtn() const;
    pf::Point getPosCenterBtn() const;
    pf::Point getPosRightBtn() const;

    void showBatchLeft(bool keep);
    void showBatchCenter(bool keep);
    void showBatchRight(bool keep);
    void hideBatchLeft();
    void hideBatchCenter();
    void hideBatchRight();

    FooterNode() = default;

protected:
    ~FooterNode() override = default;

private:
    pf::Point buttonPosition(const std::string& name) const;
    void showBatch(const std::string& name, bool keep, bool& flag);
    void hideBatch(const std::string& name, bool flag);

    FooterNodeDelegate* delegate = nullptr;
    bool keepBatchCenter = false;
    bool keepBatchRight = false;
    bool keepBatchLeft = false;
};

class FooterNodeReader : public T_NodeReader<FooterNodeReader, FooterNode> {
public:
    FooterNodeReader() {}
    ~FooterNodeReader() override {}
};
