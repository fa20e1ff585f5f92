// Field-by-field access to packed little-endian records.
#include "core/binary_record.h"

#include <QtEndian>
#include <cstring>

#include "core/ansi_codec.h"

namespace core {

// Reads and writes typed fields at byte offsets of one buffer whose size the setters never change.
// Each accessor first asks fits(); when the field does not lie inside the buffer, a read gives
// zero or an empty value and a write leaves the bytes alone. Integers pass through loadLe and
// storeLe, floating-point values travel as integers of the same width, and texts are converted to
// one byte per character before they are measured.
BinaryRecord::BinaryRecord(qsizetype size) : data_(size, '\0') {}
BinaryRecord::BinaryRecord(const QByteArray& bytes) : data_(bytes) {}

void BinaryRecord::clear() { data_.fill('\0'); }

// A field may end exactly at the end of the record: offset 6 with length 2 fits in 8 bytes, offset
// 7 does not.
bool BinaryRecord::fits(qsizetype offset, qsizetype length) const {
  const bool ok = offset >= 0 && length >= 0 && offset + length <= data_.size();
  if (!ok)
    qWarning("BinaryRecord: field at %lld (+%lld) outside a record of %lld bytes", qlonglong(offset), qlonglong(length),
             qlonglong(data_.size()));
  return ok;
}

namespace {
template <typename T>
T loadLe(const QByteArray& d, qsizetype off) {
  T v;
  // Copied byte by byte because a packed field may sit at an unaligned address, where reading
  // through a T pointer is undefined.
  std::memcpy(&v, d.constData() + off, sizeof(T));
  return qFromLittleEndian(v);
}
template <typename T>
void storeLe(QByteArray& d, qsizetype off, T v) {
  v = qToLittleEndian(v);
  // data() detaches a shared buffer, so a QByteArray copied earlier from bytes() keeps its old
  // content.
  std::memcpy(d.data() + off, &v, sizeof(T));
}
}  // namespace

quint8 BinaryRecord::u8(qsizetype o) const { return fits(o, 1) ? quint8(data_.at(o)) : 0; }
void BinaryRecord::setU8(qsizetype o, quint8 v) {
  if (fits(o, 1)) data_[o] = char(v);
}
qint16 BinaryRecord::i16(qsizetype o) const { return fits(o, 2) ? loadLe<qint16>(data_, o) : 0; }
void BinaryRecord::setI16(qsizetype o, qint16 v) {
  if (fits(o, 2)) storeLe(data_, o, v);
}
quint16 BinaryRecord::u16(qsizetype o) const { return fits(o, 2) ? loadLe<quint16>(data_, o) : 0; }
void BinaryRecord::setU16(qsizetype o, quint16 v) {
  if (fits(o, 2)) storeLe(data_, o, v);
}
qint32 BinaryRecord::i32(qsizetype o) const { return fits(o, 4) ? loadLe<qint32>(data_, o) : 0; }
void BinaryRecord::setI32(qsizetype o, qint32 v) {
  if (fits(o, 4)) storeLe(data_, o, v);
}
quint32 BinaryRecord::u32(qsizetype o) const { return fits(o, 4) ? loadLe<quint32>(data_, o) : 0; }
void BinaryRecord::setU32(qsizetype o, quint32 v) {
  if (fits(o, 4)) storeLe(data_, o, v);
}
qint64 BinaryRecord::i64(qsizetype o) const { return fits(o, 8) ? loadLe<qint64>(data_, o) : 0; }
void BinaryRecord::setI64(qsizetype o, qint64 v) {
  if (fits(o, 8)) storeLe(data_, o, v);
}

double BinaryRecord::f64(qsizetype o) const {
  if (!fits(o, 8)) return 0;
  // The bit pattern is read as an integer so that the byte order is put right before the bits
  // become a double.
  const quint64 bits = loadLe<quint64>(data_, o);
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}
void BinaryRecord::setF64(qsizetype o, double v) {
  if (!fits(o, 8)) return;
  quint64 bits;
  std::memcpy(&bits, &v, 8);
  storeLe(data_, o, bits);
}
float BinaryRecord::f32(qsizetype o) const {
  if (!fits(o, 4)) return 0;
  const quint32 bits = loadLe<quint32>(data_, o);
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}
void BinaryRecord::setF32(qsizetype o, float v) {
  if (!fits(o, 4)) return;
  quint32 bits;
  std::memcpy(&bits, &v, 4);
  storeLe(data_, o, bits);
}

QString BinaryRecord::shortString(qsizetype o, int capacity) const {
  if (!fits(o, capacity + 1)) return {};
  // The cast to quint8 matters where char is signed: a length of 200 would otherwise come out
  // negative.
  const int len = qMin<int>(quint8(data_.at(o)), capacity);
  return DecodeAnsi(data_.constData() + o + 1, len);
}
void BinaryRecord::setShortString(qsizetype o, int capacity, const QString& text) {
  if (!fits(o, capacity + 1)) return;
  // The cut is made after encoding, on bytes, and stops at 255 because the length has to fit in
  // one byte.
  const QByteArray b = EncodeAnsi(text).left(qMin(capacity, 255));
  // Clears the whole field first, so a shorter text leaves no tail of the old one: "ROMA" over
  // "MILANO" ends in two zero bytes.
  std::memset(data_.data() + o, 0, capacity + 1);
  data_[o] = char(b.size());
  std::memcpy(data_.data() + o + 1, b.constData(), b.size());
}

// The padding is returned with the text; trimming is up to the caller.
QString BinaryRecord::chars(qsizetype o, int length) const {
  if (!fits(o, length)) return {};
  return DecodeAnsi(data_.constData() + o, length);
}
void BinaryRecord::setChars(qsizetype o, int length, const QString& text, char pad) {
  if (!fits(o, length)) return;
  const QByteArray b = EncodeAnsi(text).left(length);
  std::memcpy(data_.data() + o, b.constData(), b.size());
  std::memset(data_.data() + o + b.size(), pad, length - b.size());
}

QByteArray BinaryRecord::raw(qsizetype o, qsizetype length) const {
  return fits(o, length) ? data_.mid(o, length) : QByteArray();
}
// Writes just as many bytes as it is given; what follows them in the record stays unchanged.
void BinaryRecord::setRaw(qsizetype o, const QByteArray& bytes) {
  if (fits(o, bytes.size())) std::memcpy(data_.data() + o, bytes.constData(), bytes.size());
}

}  // namespace core
