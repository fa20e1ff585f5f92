#pragma once
// The line tables of the system data files: wiSys.dat line by line, and wiSysMul.dat as the
// wiSys.dat lines it shares. Load and save are driven by these tables; a setting is found by
// name with FindSetting.
#include "core/settings_file.h"

namespace core {

inline constexpr int kSystemDataLineCount = 410;
inline constexpr int kSharedSystemDataLineCount = 279;

const SettingsTable& SystemDataTable();        // wiSys.dat, kSystemDataLineCount lines
const SettingsTable& SharedSystemDataTable();  // wiSysMul.dat, kSharedSystemDataLineCount lines

}  // namespace core
