// Everything of actions/ in one include.
#pragma once

#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "actions/CompositeActions.h"
#include "actions/Ease.h"
#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
