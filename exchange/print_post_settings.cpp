// The settings the print-and-post dialog keeps for the exports, and the copies the exports read.
#include "exchange/print_post_settings.h"

#include "core/state.h"
#include "core/system_data_state.h"

namespace exchange {

// Hands out the two settings states that core::StateOf holds, with small accessors over them. The
// functions named Current return copies, so an export keeps the values it started with, while the
// layout type setter changes the shared state. Whether the export is managed comes from the system
// data instead.
FilconadSettingsState& FilconadSettings() { return core::StateOf<FilconadSettingsState>(); }

AccountingExportSettingsState& AccountingExportSettings() { return core::StateOf<AccountingExportSettingsState>(); }

FilconadOptions CurrentFilconadOptions() { return FilconadSettings(); }

bool FilconadExportManaged() { return core::SystemData().FilconadExportEnabled; }

void SetFilconadLayoutType(int type) { FilconadSettings().FilconadLayoutType = type; }

AccountingExportTables CurrentAccountingExportTables() { return AccountingExportSettings(); }

QString FilconadSupplierCodeSetting() { return FilconadSettings().FilconadSupplierCode; }

bool FilconadMultipleSupplierCodes() { return FilconadSettings().EdiMultipleSupplierCodes; }

}  // namespace exchange
