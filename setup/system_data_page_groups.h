#pragma once
// The page groups of the system data dialog, one file each.
#include "setup/system_data_session.h"

namespace setup {

// Pages 40 "Archivi", 41 "Cartelle", 50 "Salvataggio (backup)", 51 "Cartelle di salvataggio".
const SystemDataPageGroup& NetworkFolderBackupPages();
// Pages 30 "Arrotondamenti" and 31 "Cifre decimali", with the measure settings' save rules.
const SystemDataPageGroup& RoundingPages();
// Page 90's switch of the reserved commands, which shows "Ripristina".
const SystemDataPageGroup& ReservedCommandsPage();

}  // namespace setup
