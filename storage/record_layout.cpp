// Record classes of the record file and the conversion of one record to and from its bytes.
#include "storage/record_layout.h"

#include <QtEndian>
#include <cstring>

#include "core/ansi_codec.h"
#include "core/binary_record.h"

namespace storage {

namespace record_layout_detail {

constexpr int kPieceCapacity = 254;
constexpr int kPieceStride = kPieceCapacity + 1;

// size = 5 + the pieces, each capacity + 1 bytes.
constexpr RecordClass kClasses[] = {
    {0, 33, 1, 27, 27},        {8, 38, 1, 32, 32},      {1, 56, 1, 50, 50},        {2, 106, 1, 100, 100},
    {3, 136, 1, 130, 130},     {4, 166, 1, 160, 160},   {5, 196, 1, 190, 190},     {6, 226, 1, 220, 220},
    {7, 260, 1, 254, 254},     {101, 391, 2, 130, 384}, {102, 515, 2, 254, 508},   {103, 646, 3, 130, 638},
    {104, 770, 3, 254, 762},   {105, 901, 4, 130, 892}, {106, 1025, 4, 254, 1016}, {107, 1535, 6, 254, 1524},
    {108, 2045, 8, 254, 2032},
};

// Upper bounds of the text length of each class, in the order the classes grow.
struct Bound {
  int upTo;
  int tpArc;
};
constexpr Bound kBounds[] = {{27, 0},    {32, 8},    {50, 1},     {100, 2},   {130, 3},   {160, 4},
                             {190, 5},   {220, 6},   {254, 7},    {384, 101}, {508, 102}, {638, 103},
                             {762, 104}, {892, 105}, {1016, 106}, {1524, 107}};

// The used length of each piece (at most its capacity) of a text starting at `text` (the
// length byte of piece k just before its first byte); their sum.
inline int PieceLengths(PieceShape shape, const char* text, int (&lengths)[8]) {
  int total = 0;
  for (int k = 0; k < shape.pieces; ++k) {
    const int capacity = k == shape.pieces - 1 ? shape.lastCapacity : kPieceCapacity;
    lengths[k] = qMin<int>(quint8(text[kPieceStride * k - 1]), capacity);
    total += lengths[k];
  }
  return total;
}

inline int CapacityOf(const RecordClass& cls, int piece) {
  return piece == cls.pieces - 1 ? cls.lastCapacity : kPieceCapacity;
}

inline const char* TextStart(const char* data) { return data + kFirstPieceOffset + 1; }

}  // namespace record_layout_detail

using namespace record_layout_detail;

const RecordClass* FindRecordClass(int tpArc) {
  for (const RecordClass& c : kClasses)
    if (c.tpArc == tpArc) return &c;
  return nullptr;
}

int RecordSizeOf(int tpArc) {
  const RecordClass* c = FindRecordClass(tpArc);
  return c != nullptr ? c->recordSize : 0;
}

int GetRecordClassForLength(int length) {
  if (length <= 0) return 108;
  for (const Bound& b : kBounds)
    if (length <= b.upTo) return b.tpArc;
  return 108;
}

QByteArray EncodeArchiveRecord(const RecordClass& cls, int code, char status, const QString& text) {
  core::BinaryRecord r(cls.recordSize);
  r.setI32(kCodeOffset, code);
  r.setU8(kStatusOffset, quint8(status));
  const QString kept = text.left(cls.longestText);
  for (int k = 0; k < cls.pieces; ++k)
    r.setShortString(kFirstPieceOffset + kPieceStride * k, CapacityOf(cls, k),
                     kept.mid(kPieceCapacity * k, CapacityOf(cls, k)));
  return r.bytes();
}

int DecodeRecordCode(const char* data) {
  qint32 v;
  std::memcpy(&v, data + kCodeOffset, 4);  // the files are little-endian, as this machine
  return qFromLittleEndian(v);
}

QString DecodeRecordText(const RecordClass& cls, const char* data) {
  const PieceShape shape = PieceShapeOf(cls);
  const char* text = TextStart(data);
  const int total = PiecedTextSize(shape, text);
  QString decoded(total, Qt::Uninitialized);
  DecodePiecedText(shape, text, 0, total, decoded.data());
  return decoded;
}

int CopyRecordTextBytes(const RecordClass& cls, const char* data, char* out) {
  int lengths[8];
  const char* text = TextStart(data);
  const int total = PieceLengths(PieceShapeOf(cls), text, lengths);
  for (int k = 0; k < cls.pieces; ++k) {
    std::memcpy(out, text + kPieceStride * k, std::size_t(lengths[k]));
    out += lengths[k];
  }
  return total;
}

int PiecedTextSize(PieceShape shape, const char* text) {
  int lengths[8];
  return PieceLengths(shape, text, lengths);
}

void DecodePiecedText(PieceShape shape, const char* text, qsizetype start, qsizetype length, QChar* out) {
  int lengths[8];
  PieceLengths(shape, text, lengths);
  qsizetype pieceStart = 0;  // where piece k starts in the joined text
  for (int k = 0; k < shape.pieces && length > 0; ++k) {
    const qsizetype pieceEnd = pieceStart + lengths[k];
    if (start < pieceEnd) {
      const qsizetype n = qMin(length, pieceEnd - start);
      core::DecodeAnsiInto(text + kPieceStride * k + (start - pieceStart), n, out);
      out += n;
      start += n;
      length -= n;
    }
    pieceStart = pieceEnd;
  }
}

int JoinPiecesInPlace(PieceShape shape, char* text) {
  int lengths[8];
  const int total = PieceLengths(shape, text, lengths);
  char* out = text + lengths[0];
  // Each piece moves towards the start, over the length bytes before it: never onto bytes still to move.
  for (int k = 1; k < shape.pieces; ++k) {
    std::memmove(out, text + kPieceStride * k, std::size_t(lengths[k]));
    out += lengths[k];
  }
  return total;
}

ArchiveRecord DecodeArchiveRecord(const RecordClass& cls, const QByteArray& bytes) {
  ArchiveRecord rec;
  if (bytes.size() < cls.recordSize) return rec;
  const core::BinaryRecord r(bytes);
  rec.code = r.i32(kCodeOffset);
  rec.status = char(r.u8(kStatusOffset));
  for (int k = 0; k < cls.pieces; ++k)
    rec.text += r.shortString(kFirstPieceOffset + kPieceStride * k, CapacityOf(cls, k));
  return rec;
}

}  // namespace storage
