#pragma once
// The line tables of the system data files: wiSys.dat line by line, and wiSysMul.dat as the
// wiSys.dat lines it shares. Load and save are driven by these tables; a setting is found by
// name with FindSetting.
#include "core/settings_file.h"

namespace core {

const SettingsTable& SystemDataTable();        // wiSys.dat, 409 lines
const SettingsTable& SharedSystemDataTable();  // wiSysMul.dat, 279 lines

}  // namespace core
