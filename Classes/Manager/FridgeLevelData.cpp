#include "Manager/FridgeLevelData.h"
