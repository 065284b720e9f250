#include "Manager/GodLevelData.h"
