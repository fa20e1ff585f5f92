// The print-and-post dialog's run state and the copies other folders read of it.
#include "printing/printing_state.h"

#include "core/state.h"

namespace printing {

FilconadSettingsState& FilconadSettings() { return core::StateOf<FilconadSettingsState>(); }

AccountingExportSettingsState& AccountingExportSettings() { return core::StateOf<AccountingExportSettingsState>(); }

FilconadOptions CurrentFilconadOptions() { return FilconadSettings(); }

void SetFilconadLayoutType(int type) { FilconadSettings().FilconadLayoutType = type; }

AccountingExportTables CurrentAccountingExportTables() { return AccountingExportSettings(); }

}  // namespace printing
