#include "model/m.h"
#include "left/left_services.h"
#include "top/top_services.h"
