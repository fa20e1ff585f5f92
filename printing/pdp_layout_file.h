#pragma once
// The layout file (".Pdp" in the documents folder): Windows-1252 text, one value a line,
// lines ended by CR LF. Written in the current format; files of the older fixed format are
// still read into the same model.
#include <QString>
#include <QStringList>

#include "printing/pdp_layout.h"

namespace printing {

inline constexpr char kPdpCurrentHeader[] = "File parametri documento per Pelmar dal 27/10/2016";
inline constexpr char kPdpOlderHeader[] = "File parametri documento per Pelmar win";

// descriptionOnly false: resets PdpLayout and reads the whole file into it; true: clears and
// reads only Description. True when the file could be opened, also when its first line is wrong.
bool ReadPdpLayout(const QString& fileName, bool descriptionOnly);
// ReadPdpLayout(fileName, false), the result ignored.
void LoadPdpLayout(const QString& fileName);
// The description of a layout file (empty when it is missing or cannot be read); it
// overwrites Description of the layout in memory.
void ReadPdpLayoutDescription(const QString& fileName, QString& description);
// Writes PdpLayout in the current format, replacing the file only when the whole of it was
// written; false after telling the user that the layout was not saved (the old file stays).
bool WritePdpLayout(const QString& fileName);
// The same for a layout other than the one in memory.
bool WritePdpLayoutFile(const QString& fileName, PdpLayoutState& layout);

// The lines of a layout in the current format (the annotation adjustment applied to it first).
QStringList PdpLayoutLines(PdpLayoutState& layout);
// Reads the lines of a layout file (its first line included) into a reset layout; false when
// the first line is neither header (the layout then stays reset). numericError tells whether a
// number could not be read.
struct PdpLinesRead {
  bool headerKnown = false;
  bool numericError = false;
};
PdpLinesRead ReadPdpLayoutLines(const QStringList& lines, PdpLayoutState& layout);

// The adjustments that keep older layouts printing as they did.
void AdjustAnnotations(PdpLayoutState& layout);      // pitch 0 becomes 3; detail datum 31 from datum 2
void AdjustVatDescriptions(PdpLayoutState& layout);  // totals data 30..33 from data 3, 6, 9, 12
void AdjustPrivacyNotice(PdpLayoutState& layout);    // the old law's privacy notice replaced

}  // namespace printing
