#pragma once
// This station's installation data: whether it works in network mode beside other stations on a
// shared company folder, and how many stations the installation has. They live in
// "Installazione.dat" of the data folder (each station keeps its own), one value a line:
//   line 1  network mode: "1" on, empty (or 0) off
//   line 2  number of stations: 1 to 11 (empty for 1)
// The first start writes the file with its defaults (off, 1 station).
#include <QString>

#include "core/settings_file.h"

namespace core {

inline const QString kInstallationDataFileName = QStringLiteral("Installazione.dat");

// The file's lines in their order (the tests and the documentation read it).
const SettingsTable& InstallationDataTable();

QString InstallationDataPath();  // DataFolder + "Installazione.dat"

// How the last load found the file.
enum class InstallationDataRead { Read, Made, Damaged };

// Reads the network mode and the number of stations into WS(), the count kept within 1 to
// MaxStationCount (a value beyond is read as the nearest limit). A missing file is written with
// the defaults. A file that cannot be read whole, or whose values cannot be read as numbers, is
// told naming it and left as it is; the defaults hold for the run.
InstallationDataRead LoadInstallationData();

// Writes WS()'s network mode and number of stations as the installation data. False, after the
// message, when the write failed or a damaged file stands there (it is never written over).
bool SaveInstallationData();

}  // namespace core
