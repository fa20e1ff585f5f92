#pragma once
// The options of the transfer dialog kept per mode ("TrasfDupl_05.dat" in the Sys folder): 28
// lines of ticks, item indexes, the answer row and the ticked source series, 60 blank lines and
// the section marker on line 89. The year, ranges, state filter, parties, starting number and
// new-document date are not kept.
#include <QString>

#include "documents/transfer_settings.h"

namespace documents {

inline constexpr int kTransferParameterLines = 89;

QString TransferParameterFileName(TransferMode mode);
bool TransferParameterFileExists(TransferMode mode);
// The 89 lines of the settings' kept options.
QStringList TransferParameterLines(const TransferSettings& s);
// Writes the file whole (a failure logs "SalvaIn" and leaves the old file); true when written.
bool SaveTransferParameters(const TransferSettings& s);
// Reads lines 1..28 into the settings (series beyond the line unticked, the ticks list keeping
// its length); a missing or unreadable file logs "CaricaDa" and leaves them; a bad number reads
// as 0 and is reported once with the file name. None of the sort choices ticked means "Nome".
// True when a file was read.
bool LoadTransferParameters(TransferSettings& s);
// Removes the file; true when it is gone.
bool DeleteTransferParameters(TransferMode mode);

}  // namespace documents
