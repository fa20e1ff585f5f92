// Layer check fixture: a core window.
#include "core/forms/window.h"
#include "core/unit.h"
#include "storage/forms/archive_window.h"
