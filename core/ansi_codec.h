#pragma once
// The one Windows-1252 codec ("ANSI code page") of the program: every stored text goes through it.
#include <QByteArray>
#include <QString>
#include <array>

namespace core {

namespace ansi_codec_table {

// Windows-1252: Latin-1 everywhere but 0x80..0x9F. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their C1 code points, as on Windows.
inline constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

constexpr std::array<char16_t, 256> MakeDecodeTable() {
  std::array<char16_t, 256> t{};
  for (int b = 0; b < 256; ++b)
    t[std::size_t(b)] = b >= 0x80 && b <= 0x9F ? kHighControls[std::size_t(b - 0x80)] : char16_t(b);
  return t;
}

// Byte -> character, one look-up: the whole-archive load decodes every stored byte with it.
inline constexpr std::array<char16_t, 256> kDecode = MakeDecodeTable();

}  // namespace ansi_codec_table

// Bytes of a stored file to text. Every byte has a character.
QString DecodeAnsi(const QByteArray& bytes);
QString DecodeAnsi(const char* data, qsizetype size);

// Decodes `size` bytes into `out`, which holds at least `size` characters (hot loops: inline).
inline void DecodeAnsiInto(const char* data, qsizetype size, QChar* out) {
  const auto* src = reinterpret_cast<const unsigned char*>(data);
  for (qsizetype i = 0; i < size; ++i) out[i] = QChar(ansi_codec_table::kDecode[src[i]]);
}

// Text to bytes; a character outside the code page becomes "?".
QByteArray EncodeAnsi(const QString& text);

// One character to its byte, or '?' when the code page lacks it.
char AnsiByteOf(QChar c);
inline QChar AnsiCharOf(unsigned char byte) { return QChar(ansi_codec_table::kDecode[byte]); }

}  // namespace core
