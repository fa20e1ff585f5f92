#pragma once
// The program's own document exchange format: one document (header, its party's master record
// and its lines) in a Windows-1252 text file, one value a line with the characters of each pair
// exchanged, every part closed by empty lines and an end marker so an older reader skips the
// values a newer writer added. Written by the export of a document and by an off-line
// installation at every save; read by the document import.
#include <QString>
#include <QStringList>

#include "storage/archive_types.h"

namespace documents {
struct Document;
}

namespace exchange {

inline const QString kOwnFormatEndMarker = QStringLiteral("FineListaSalvaDoc15102012");

// The 1st character exchanged with the 2nd, the 3rd with the 4th and so on ("abcde" <-> "badce").
QString SwapCharPairs(const QString& text);

// The document into fileName, noted as exported; false (after "Scrittura su " + path and the log
// line) when the file cannot be written. Without a document: the editing session's one made a
// value at the call.
bool WriteOwnFormatFile(const documents::Document& document, storage::PArchivio partyArchive, const QString& fileName);
// The file into a document (header and lines read anew, its ref and key kept; the preset queue
// of its party), which the import then saves; newParty is set when its party is not recognised
// in the archive. False when the file cannot be opened.
bool ReadOwnFormatFileInto(documents::Document& document, storage::PArchivio partyArchive, bool& newParty,
                           const QString& fileName);

// The off-line file of the document given: prefix of its kind, series letter, year and internal
// number in the off-line folder, with the kind's export extension.
QString OffLineDocumentFileNameOf(const documents::Document& document);
// The folder the off-line files live in.
QString OffLineFolderPath();

}  // namespace exchange
