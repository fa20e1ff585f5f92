// Layer check fixture: a core unit.
#include "core/unit.h"

#include <QString>

#include "documents/document_store.h"
#include "setup/setup_services.h"
#include "support/data_folder_test.h"
#include "unit_detail.h"
