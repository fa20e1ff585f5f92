#include "model/m.h"
#include "base/b.h"
