#include "model/m.h"
#include "base/b.h"
#include "right/right_services.h"
