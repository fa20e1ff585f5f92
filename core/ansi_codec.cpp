// Windows-1252: Latin-1 everywhere but 0x80..0x9F (the table in the header).
#include "core/ansi_codec.h"

#include <array>

namespace core {
using ansi_codec_table::kHighControls;

char AnsiByteOf(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return char(u);
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == u) return char(0x80 + i);
  return '?';
}

QString DecodeAnsi(const char* data, qsizetype size) {
  QString out(size, Qt::Uninitialized);
  DecodeAnsiInto(data, size, out.data());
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
