#include "Manager/StageTableData.h"
