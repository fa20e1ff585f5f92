#pragma once
// The header and key records of the document files, byte for byte: the 5,121-byte packed
// header (numbers at fixed offsets, the texts joined with '~' into 18 slots of 255 bytes),
// the 5,126-byte header record and the 50-byte key record.
#include <QByteArray>
#include <QString>

#include "documents/document_records.h"

class QFile;

namespace documents {

struct DocumentParameters;

// The key and header records a header save writes for a document, byte for byte, in place of
// its key and header records (main and mirror alike).
struct HeaderSaveRecords {
  QByteArray key, header;
};

inline constexpr int kPackedHeaderSize = 5121;
inline constexpr int kHeaderRecordSize = 5126;
inline constexpr int kKeyRecordSize = 50;
inline constexpr int kHeaderTextSlots = 18;
inline constexpr int kHeaderTextSlotChars = 254;
inline constexpr int kHeaderTextCapacity = kHeaderTextSlots * kHeaderTextSlotChars;  // 4,572
inline constexpr int kHeaderTextOffset = 275;

// The joined text of the header strings as it is packed (LungStrDoc is its length).
QString JoinHeaderTexts(const Rec_TestFatt2v& header);

QByteArray PackDocumentHeader(Rec_TestFatt2v& header);  // sets LungStrDoc
// A header that stores no contribution kind takes the one of the session's parameters; the Of
// forms take unsetContributionKind (1..3, the document's kind's, ContributionKindOf) instead.
Rec_TestFatt2v UnpackDocumentHeader(const QByteArray& bytes);
Rec_TestFatt2v UnpackDocumentHeaderOf(const QByteArray& bytes, int unsetContributionKind);
int ContributionKindOf(const DocumentParameters& p);
QByteArray PackHeaderRecord(FileRec_TestFatt2v& record);
FileRec_TestFatt2v UnpackHeaderRecord(const QByteArray& bytes);
FileRec_TestFatt2v UnpackHeaderRecordOf(const QByteArray& bytes, int unsetContributionKind);

QByteArray PackKeyRecord(const FILEKEY_TESTFATT2f& key);
FILEKEY_TESTFATT2f UnpackKeyRecord(const QByteArray& bytes);
// The fields of a whole key record (kKeyRecordSize bytes at `record`) read in place, all but
// the filler, which is left as it is: the scans of a key file read nothing else.
void UnpackKeyFields(const char* record, FILEKEY_TESTFATT2f& key);

// What of a header's texts the record cannot hold: empty when everything fits; otherwise an
// Italian description of the e-invoice data that would be lost.
QString HeaderTextLossReport(const Rec_TestFatt2v& header);

// Record n of an open file; false when the file is too short or the write fails.
bool ReadDocumentHeaderRecord(QFile& file, qint64 recordNumber, FileRec_TestFatt2v& record);
bool ReadDocumentHeaderRecordOf(QFile& file, qint64 recordNumber, FileRec_TestFatt2v& record,
                                int unsetContributionKind);
bool WriteDocumentHeaderRecord(QFile& file, qint64 recordNumber, FileRec_TestFatt2v& record);
bool ReadDocumentKeyRecord(QFile& file, qint64 recordNumber, FILEKEY_TESTFATT2f& key);
bool WriteDocumentKeyRecord(QFile& file, qint64 recordNumber, const FILEKEY_TESTFATT2f& key);

}  // namespace documents
