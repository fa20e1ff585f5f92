// Windows-1252: Latin-1 everywhere but 0x80..0x9F, which holds the table below.
#include "core/ansi_codec.h"

#include <array>

namespace core {
namespace {

constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

}  // namespace

QChar AnsiCharOf(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return QChar(kHighControls[byte - 0x80]);
  return QChar(char16_t(byte));
}

char AnsiByteOf(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return char(u);
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == u) return char(0x80 + i);
  return '?';
}

QString DecodeAnsi(const char* data, qsizetype size) {
  QString out(size, Qt::Uninitialized);
  QChar* dst = out.data();
  for (qsizetype i = 0; i < size; ++i) dst[i] = AnsiCharOf(static_cast<unsigned char>(data[i]));
  return out;
}

QString DecodeAnsi(const QByteArray& bytes) { return DecodeAnsi(bytes.constData(), bytes.size()); }

QByteArray EncodeAnsi(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  const QChar* src = text.constData();
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = src[i].unicode();
    if (u < 0x80) {
      out.append(char(u));
    } else {
      // A character beyond the 16-bit plane is one "?", not two.
      if (src[i].isHighSurrogate() && i + 1 < n && src[i + 1].isLowSurrogate()) ++i;
      out.append(AnsiByteOf(src[i]));
    }
  }
  return out;
}

}  // namespace core
