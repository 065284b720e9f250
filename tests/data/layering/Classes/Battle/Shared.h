#include "Manager/Rules.h"
