#include "Manager/ChainTableData.h"
