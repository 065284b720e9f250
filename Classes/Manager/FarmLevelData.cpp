#include "Manager/FarmLevelData.h"
