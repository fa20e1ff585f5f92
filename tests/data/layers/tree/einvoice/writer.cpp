// Layer check fixture: an upper subsystem and its peer.
#include "documents/totals.h"
#include "entry/entry_services.h"
#include "printing/layouts.h"
#include "printing/printing_services.h"
