#pragma once
// The older fixed format of a layout file ("File parametri documento per Pelmar win"): fixed
// positions, no counts; read only, into the same model as the current format.
#include "core/settings_file.h"
#include "printing/pdp_layout.h"

namespace printing {

// The line of the file that holds the description.
inline constexpr int kOlderDescriptionLine = 6153;

// Reads the lines after the first; realLines is the length of the file itself (the reader
// gives empty lines past it).
void ReadOlderPdpLayout(core::SettingsReader& reader, PdpLayoutState& layout, int realLines);

}  // namespace printing
