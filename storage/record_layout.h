#pragma once
// The record of a master archive's record file, byte for byte: the internal code (4 bytes,
// little-endian), the status byte ("R" live, "A" deleted) and the record text in
// length-prefixed pieces of 254 or 130 characters in Windows-1252. The record class fixes the
// size and the pieces.
#include <QByteArray>
#include <QString>

namespace storage {

constexpr char kLiveStatus = 'R';
constexpr char kDeletedStatus = 'A';
constexpr int kCodeOffset = 0;
constexpr int kStatusOffset = 4;
constexpr int kFirstPieceOffset = 5;

struct RecordClass {
  int tpArc;         // the class number (TP_ARC)
  int recordSize;    // bytes of one record
  int pieces;        // number of pieces
  int lastCapacity;  // capacity of the last piece (the others hold 254)
  int longestText;   // characters a record can hold
};

// The class's layout, or nullptr for a number outside the table.
const RecordClass* FindRecordClass(int tpArc);
// Record size of the class, 0 for an unknown class.
int RecordSizeOf(int tpArc);
// The smallest class that holds a text of that length (0, negative or above 1524 -> 108).
int GetRecordClassForLength(int length);

// One record decoded.
struct ArchiveRecord {
  int code = 0;
  char status = kLiveStatus;
  QString text;
};

// The record's bytes; the text is cut at the class's longest text, unused bytes are zero.
QByteArray EncodeArchiveRecord(const RecordClass& cls, int code, char status, const QString& text);
// Decodes one record of `cls.recordSize` bytes.
ArchiveRecord DecodeArchiveRecord(const RecordClass& cls, const QByteArray& bytes);
// Only the text of a record starting at `data` (the whole-archive load uses it in place).
QString DecodeRecordText(const RecordClass& cls, const char* data);
int DecodeRecordCode(const char* data);
// The text's bytes as stored, its pieces joined, into `out` (room for cls.longestText bytes);
// returns their count.
int CopyRecordTextBytes(const RecordClass& cls, const char* data, char* out);
inline char* RecordTextStart(char* data) { return data + kFirstPieceOffset + 1; }

// A text left in its pieces where its record was read, from RecordTextStart(data) on: how many
// pieces (0: none, the text is not pieced) and the last one's capacity (the others hold 254).
// Its length bytes are read only when the text is.
struct PieceShape {
  quint8 pieces = 0;
  quint8 lastCapacity = 0;
};
inline PieceShape PieceShapeOf(const RecordClass& cls) { return {quint8(cls.pieces), quint8(cls.lastCapacity)}; }
// The pieced text's length in bytes.
int PiecedTextSize(PieceShape shape, const char* text);
// The pieced text's bytes [start, start + length) decoded into `out` (the range within the text).
void DecodePiecedText(PieceShape shape, const char* text, qsizetype start, qsizetype length, QChar* out);
// The pieces joined where they lie (each moves towards the start, over the length bytes before
// it): the text is then the returned count of bytes from `text` on.
int JoinPiecesInPlace(PieceShape shape, char* text);

}  // namespace storage
