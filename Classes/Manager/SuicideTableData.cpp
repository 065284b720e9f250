#include "Manager/SuicideTableData.h"
