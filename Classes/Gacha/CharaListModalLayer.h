// CharaListModalLayer: the garden's collection. Every life of the master data in the paged
// list ("nodes/eden/CharaListNode.csb": "page_view" and "detail"), lives not owned as dark
// silhouettes that do not react, and the detail panel of the selected owned life (the first
// owned one of the master list when the dialog opens).
#pragma once

#include "Framework/BaseModalLayer.h"

class CharaListPageView;
class CharaDetailNode;

class CharaListModalLayer : public BaseModalLayer {
public:
    static CharaListModalLayer* create() { return pf::createObject<CharaListModalLayer>(); }

    bool init() override;
    void onEnter() override;
    // The list fades in over 0.5 s.
    void show();
    void drawCharaDetail(int charaId);

    pf::Node* getListNode() const { return listNode; }
    CharaListPageView* getPageView() const;
    CharaDetailNode* getDetail() const;
    int getSelectedIndex() const { return selectedIndex; }

    CharaListModalLayer() = default;

protected:
    ~CharaListModalLayer() override = default;

private:
    void onSelect(int index, int charaId);

    pf::Node* listNode = nullptr;  // child
    int selectedIndex = -1;
};
