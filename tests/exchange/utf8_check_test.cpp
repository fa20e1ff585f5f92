// A received e-invoice that is to be UTF-8 and is not is refused, naming the first byte that
// breaks the encoding, with its line and column: every malformed form (an overlong form, a
// surrogate, a code point past U+10FFFF, a lead byte that UTF-8 never uses, a sequence cut short,
// a continuation byte on its own) and no well-formed one.
#include <gtest/gtest.h>

#include "exchange/einvoice_xml_tree.h"
#include "support/data_folder_test.h"

namespace utf8_check_test {

using Utf8CheckTest = testing_support::DataFolderTest;

// The bytes in a description on the second line, from column 18 on; at the very end of the file
// when `atEnd`.
QByteArray InvoiceWith(const QByteArray& bytes, bool atEnd) {
  const QByteArray invoice =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Descrizione>Vite" + (atEnd ? "" : bytes) + " inox</Descrizione>\n";
  return atEnd ? invoice + bytes : invoice;
}

TEST_F(Utf8CheckTest, EveryMalformedFormIsRefusedNamingItsByte) {
  const struct Case {
    const char* what;
    QByteArray bytes;
    const char* named;  // the byte named, empty when the text is well formed
    bool atEnd = false;
    int column = 18;
  } cases[] = {
      {"overlong two-byte slash", "\xC0\xAF", "C0"},
      {"overlong two-byte, highest", "\xC1\xBF", "C1"},
      {"overlong three-byte", "\xE0\x80\xAF", "E0"},
      {"overlong three-byte, highest", "\xE0\x9F\xBF", "E0"},
      {"overlong four-byte", "\xF0\x80\x80\xAF", "F0"},
      {"overlong four-byte, highest", "\xF0\x8F\xBF\xBF", "F0"},
      {"high surrogate", "\xED\xA0\x80", "ED"},
      {"low surrogate", "\xED\xBF\xBF", "ED"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "F4"},
      {"lead F5", "\xF5\x80\x80\x80", "F5"},
      {"lead F7", "\xF7\xBF\xBF\xBF", "F7"},
      {"five-byte lead F8", "\xF8\x88\x80\x80\x80", "F8"},
      {"six-byte lead FC", "\xFC\x84\x80\x80\x80\x80", "FC"},
      {"lead FE", "\xFE", "FE"},
      {"lead FF", "\xFF", "FF"},
      {"two-byte cut short", "\xC3", "C3"},
      {"three-byte cut short", "\xE2\x82", "E2"},
      {"four-byte cut short", "\xF0\x9F\x98", "F0"},
      {"three-byte cut at the end of the file", "\xE2\x82", "E2", true},
      {"continuation on its own", "\x80", "80"},
      {"continuation after a whole character", "\xC3\xA0\xA0", "A0", false, 20},
      {"Windows-1252 letter", "\xE0", "E0"},
      {"a letter", "\xC3\xA0", ""},
      {"the euro sign", "\xE2\x82\xAC", ""},
      {"U+D7FF, before the surrogates", "\xED\x9F\xBF", ""},
      {"U+E000, after them", "\xEE\x80\x80", ""},
      {"U+FFFD", "\xEF\xBF\xBD", ""},
      {"U+10000", "\xF0\x90\x80\x80", ""},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool read = exchange::LoadXmlBytesIntoTree(InvoiceWith(c.bytes, c.atEnd), QStringLiteral("IT01_X.xml"));
    const std::string named(c.named);
    const std::string where = c.atEnd ? "riga 3, colonna 1" : "riga 2, colonna " + std::to_string(c.column);
    EXPECT_EQ(exchange::ImportXmlTree().LoadProblem.toStdString(),
              named.empty() ? "" : "il file non è in codifica UTF-8 (byte 0x" + named + " alla " + where + ")");
    EXPECT_EQ(read, named.empty());
  }
}

}  // namespace utf8_check_test
