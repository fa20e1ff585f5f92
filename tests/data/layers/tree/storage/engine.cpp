// Layer check fixture: a storage unit.
#include "core/unit.h"
#include "storage/forms/archive_window.h"
#include "masters/masters_services.h"
#include "masters/forms/masters_services.h"
