#include "Shared.h"
#include "../Garden/Field.h"
