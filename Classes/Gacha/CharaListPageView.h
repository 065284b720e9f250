// CharaListPageView: the paged list of lives. The node made by its scene-file reader; the screens that own it fill
// it in.
#pragma once

#include "Framework/T_NodeReader.h"
#include "ui/PageView.h"

class CharaListPageView : public pf::ui::PageView {
public:
    static CharaListPageView* create() { return pf::createObject<CharaListPageView>(); }

    bool init() override;

    CharaListPageView() = default;

protected:
    ~CharaListPageView() override = default;
};

class CharaListPageViewReader : public T_NodeReader<CharaListPageViewReader, CharaListPageView> {
public:
    CharaListPageViewReader() {}
    ~CharaListPageViewReader() override {}
};
