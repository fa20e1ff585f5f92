#include "left/l.h"
