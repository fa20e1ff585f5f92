#pragma once
// The line records of the document files, byte for byte: the 350-byte packed line (numbers at
// fixed offsets, the texts joined with '~' in one short string, then the line's kept CONAI in what
// older files leave zero) and the 380-byte line record, also used by the line history file and the
// lines clipboard file.
#include <QByteArray>

#include "documents/document_records.h"

class QFile;

namespace documents {

inline constexpr int kPackedLineSize = 350;
inline constexpr int kLineRecordSize = 380;

QByteArray PackDocumentLine(const Rec_DettFatt2v& line);
// The line's texts joined with '~' before they are cut to the record's 162 characters.
QString PackedLineText(const Rec_DettFatt2v& line);
// False when the joined texts are longer than the record holds (the packed line cuts them).
bool PackedLineTextFits(const Rec_DettFatt2v& line);
Rec_DettFatt2v UnpackDocumentLine(const QByteArray& bytes);
QByteArray PackLineRecord(const FileRec_DettFatt2v& record);
FileRec_DettFatt2v UnpackLineRecord(const QByteArray& bytes);

bool ReadDocumentLineRecord(QFile& file, qint64 recordNumber, FileRec_DettFatt2v& record);
bool WriteDocumentLineRecord(QFile& file, qint64 recordNumber, const FileRec_DettFatt2v& record);

}  // namespace documents
