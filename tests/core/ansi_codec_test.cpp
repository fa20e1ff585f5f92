/*
 * Checks the conversion between Windows-1252 bytes and Unicode text in both directions, for whole
 * texts and single characters, and the "?" written for what the code page can't hold.
 */
#include "core/ansi_codec.h"

#include <gtest/gtest.h>

using namespace core;

// Reading and writing back must lose nothing, even for bytes that stand for no printable
// character, or saving a file would alter it.
TEST(AnsiCodec, EveryByteRoundTrips) {
  QByteArray all(256, '\0');
  for (int i = 0; i < 256; ++i) all[i] = char(i);
  const QString text = DecodeAnsi(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(EncodeAnsi(text), all);
}

TEST(AnsiCodec, KnownCharacters) {
  struct Case {
    unsigned char byte;
    char16_t ch;
  };
  // Bytes such as 0x81 have no character in Windows-1252 and map to the control code of equal
  // value, which keeps them reversible.
  const Case cases[] = {
      {0x80, 0x20AC}, {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D}, {0x92, 0x2019},
      {0x96, 0x2013}, {0x9F, 0x0178}, {0xE0, 0x00E0}, {0xE8, 0x00E8}, {0xB0, 0x00B0}, {0x41, 0x0041},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.byte));
    EXPECT_EQ(AnsiCharOf(c.byte).unicode(), c.ch);
    EXPECT_EQ(quint8(AnsiByteOf(QChar(c.ch))), c.byte);
  }
}

TEST(AnsiCodec, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(EncodeAnsi(QStringLiteral("a\u0100b\u4E2D")), QByteArray("a?b?"));
  // A character beyond the 16-bit plane (two UTF-16 units) is one "?".
  EXPECT_EQ(EncodeAnsi(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
  EXPECT_EQ(EncodeAnsi(QStringLiteral("Perché € 10")), QByteArray("Perch\xE9 \x80 10"));
}
