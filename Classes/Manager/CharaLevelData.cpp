#include "Manager/CharaLevelData.h"
