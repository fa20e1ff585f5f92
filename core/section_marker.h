#pragma once
// The section marker of settings text files: a section is closed by spare blank lines and the
// marker line, so a later version can add values to a section and an older reader still
// finds the next one. A reader skips at most 1000 lines looking for the marker.
#include <QString>

#include "core/settings_file.h"

namespace core {

inline constexpr char kSectionMarker[] = "ScNfilVx9Ukj";
inline constexpr int kSectionMarkerMaxSkip = 1000;

// Writes blankLines empty lines, then the marker line.
void WriteSectionMarker(SettingsWriter& writer, int blankLines);

// Reads lines up to and including the marker line; gives up after 1000 skipped lines (or at
// the end of the file) and answers false.
bool SkipToSectionMarker(SettingsReader& reader);

}  // namespace core
