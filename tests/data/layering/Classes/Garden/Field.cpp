#include "Manager/Rules.h"
#include "Battle/Shared.h"
#include "Battle/Screen.h"
