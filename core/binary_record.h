#pragma once
// A stored binary record read and written field by field at its documented offsets:
// little-endian integers, 8-byte doubles, 4-byte singles, one-byte Booleans, short strings
// (a length byte and a fixed capacity, unused bytes zero) and fixed character arrays,
// texts in Windows-1252. Never a copy of a C++ struct, so layouts stay byte for byte.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace core {

class BinaryRecord {
 public:
  explicit BinaryRecord(qsizetype size = 0);  // zero-filled
  explicit BinaryRecord(const QByteArray& bytes);

  const QByteArray& bytes() const { return data_; }
  qsizetype size() const { return data_.size(); }
  void clear();  // all bytes to zero

  quint8 u8(qsizetype offset) const;
  void setU8(qsizetype offset, quint8 value);
  bool boolean(qsizetype offset) const { return u8(offset) != 0; }
  void setBoolean(qsizetype offset, bool value) { setU8(offset, value ? 1 : 0); }
  qint16 i16(qsizetype offset) const;
  void setI16(qsizetype offset, qint16 value);
  quint16 u16(qsizetype offset) const;
  void setU16(qsizetype offset, quint16 value);
  qint32 i32(qsizetype offset) const;
  void setI32(qsizetype offset, qint32 value);
  quint32 u32(qsizetype offset) const;
  void setU32(qsizetype offset, quint32 value);
  qint64 i64(qsizetype offset) const;
  void setI64(qsizetype offset, qint64 value);
  double f64(qsizetype offset) const;
  void setF64(qsizetype offset, double value);
  float f32(qsizetype offset) const;
  void setF32(qsizetype offset, float value);

  // Short string of `capacity` characters stored in capacity + 1 bytes; a length byte larger
  // than the capacity (a damaged record) is read as the capacity. A longer text is cut.
  QString shortString(qsizetype offset, int capacity) const;
  void setShortString(qsizetype offset, int capacity, const QString& text);

  // Fixed array of `length` characters; the write pads with `pad` and cuts a longer text.
  QString chars(qsizetype offset, int length) const;
  void setChars(qsizetype offset, int length, const QString& text, char pad = ' ');

  QByteArray raw(qsizetype offset, qsizetype length) const;
  void setRaw(qsizetype offset, const QByteArray& bytes);

 private:
  bool fits(qsizetype offset, qsizetype length) const;
  QByteArray data_;
};

}  // namespace core
