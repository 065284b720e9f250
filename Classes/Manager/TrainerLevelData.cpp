#include "Manager/TrainerLevelData.h"
