#include "base/b.h"
#include "top/top_services.h"
