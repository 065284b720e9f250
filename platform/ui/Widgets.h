// The UI widgets in one include.
#pragma once

#include "ui/BitmapText.h"
#include "ui/Button.h"
#include "ui/EditBox.h"
#include "ui/ImageView.h"
#include "ui/LayoutParams.h"
#include "ui/ListView.h"
#include "ui/LoadingBar.h"
#include "ui/NineSlice.h"
#include "ui/PageView.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/TableCell.h"
#include "ui/TableView.h"
#include "ui/Text.h"
#include "ui/Widget.h"
