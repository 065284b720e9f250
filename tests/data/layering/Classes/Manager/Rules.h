#include "testing/Driver.h"
#include "Battle/Screen.h"
