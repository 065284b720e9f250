#include "Manager/EnemyTableData.h"
