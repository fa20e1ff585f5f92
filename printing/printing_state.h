#pragma once
// What the print-and-post dialog keeps for the run: the FILCONAD settings and the accounting
// export tables of its pages, in memory until the dialog stores them (read from other folders
// through printing_services.h).
#include "printing/printing_services.h"

namespace printing {

struct FilconadSettingsState : FilconadOptions {};
FilconadSettingsState& FilconadSettings();

struct AccountingExportSettingsState : AccountingExportTables {};
AccountingExportSettingsState& AccountingExportSettings();

}  // namespace printing
