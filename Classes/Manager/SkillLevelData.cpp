#include "Manager/SkillLevelData.h"
