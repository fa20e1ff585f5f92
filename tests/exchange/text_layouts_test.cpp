// The layout engine of the text imports: the delimiters, the field extractor, the records of a
// file, the layout's grid rules, reading a field with the question on a bad layout number, the
// conversions and the shared rules of the parameter files.
#include "exchange/text_layouts.h"

#include <gtest/gtest.h>

#include "core/text_file.h"
#include "exchange/text_layout_preview.h"
#include "support/data_folder_test.h"

using exchange::LayoutColumn;

namespace {

// Follows a text file through the import engine: lines are grouped into records, a record is split
// by delimiter and qualifier, a layout row says which piece to take and how long it may be, and
// the text is then converted. LayoutRunState is passed from one read to the next and carries the
// answer to the question on a bad layout number. Answers are queued in port before the call that
// asks. Parameter files are written and read back line by line, so both sides must keep the same
// order.
class TextLayoutsTest : public testing_support::DataFolderTest {};

// One call of the extractor and its expected result. Fields are counted from 1, and the qualifier
// is 0 for none, 1 for the double quote, 2 for the single quote and 3 for both.
struct ExtractCase {
  const char* name;
  const char* line;
  int n;
  const char* delimiter;
  int qualifier;
  const char* field;
};

TEST_F(TextLayoutsTest, TheExtractorTable) {
  // The same line shows what the qualifier changes. With 1 the comma inside "a,b" is plain text,
  // so field 2 is c; with 3 that comma splits, giving a and b with their quotes removed. Asking
  // for field 0 or for one past the end gives an empty text, not an error.
  const ExtractCase cases[] = {
      {"quoted, qualifier 1: field 1", "\"a,b\",c", 1, ",", 1, "a,b"},
      {"quoted, qualifier 1: field 2", "\"a,b\",c", 2, ",", 1, "c"},
      {"both quotes split inside: field 1", "\"a,b\",c", 1, ",", 3, "a"},
      {"both quotes split inside: field 2", "\"a,b\",c", 2, ",", 3, "b"},
      {"single quote qualifier", "'x;y';z", 1, ";", 2, "x;y"},
      {"unclosed quoted last field keeps the rest", "a,\"b,c d", 2, ",", 1, "b,c d"},
      {"niente: the whole line is field 1", "uno;due;tre", 1, "", 0, "uno;due;tre"},
      {"niente: no field 2", "uno;due;tre", 2, "", 0, ""},
      {"past the last field", "a;b", 3, ";", 0, ""},
      {"field 0", "a;b", 0, ";", 0, ""},
      {"empty middle field", "a;;c", 2, ";", 0, ""},
      {"tab, blanks trimmed", "  a \t b ", 2, "\t", 0, "b"},
  };
  for (const ExtractCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(
        exchange::ExtractDelimitedField(QString::fromUtf8(c.line), c.n, QString::fromUtf8(c.delimiter), c.qualifier),
        QString::fromUtf8(c.field));
  }
}

TEST_F(TextLayoutsTest, TheDelimiterOfEachIndex) {
  using exchange::DelimiterSet;
  // No delimiter at index 0: the extractor then takes the whole line as field 1.
  EXPECT_EQ(exchange::SelectFieldDelimiter(0, DelimiterSet::Documents), QString());
  EXPECT_EQ(exchange::SelectFieldDelimiter(2, DelimiterSet::Documents), QStringLiteral("\t"));
  EXPECT_EQ(exchange::SelectFieldDelimiter(9, DelimiterSet::Documents), QStringLiteral("^"));
  // Index 9 stands for another character here than in the documents set, so a stored index must be
  // used with the set it was chosen from.
  EXPECT_EQ(exchange::SelectFieldDelimiter(9, DelimiterSet::MasterData), QStringLiteral("|"));
  EXPECT_EQ(exchange::SelectFieldDelimiter(11, DelimiterSet::MasterData), QStringLiteral("\t"));
  // Twelve items, so the indices run from 0 to 11.
  EXPECT_EQ(exchange::FieldDelimiterItems(DelimiterSet::Documents).size(), 12);
}

TEST_F(TextLayoutsTest, RecordsOfAFile) {
  // The blank second line matters below: it is dropped, counted or kept as a field depending on
  // the options.
  const QStringList lines{"r1", "", "r2", "r3", "r4", "r5", "r6"};
  exchange::TextLayoutOptions o;
  EXPECT_EQ(exchange::ReadTextRecords(lines, o), (QStringList{"r1", "r2", "r3", "r4", "r5", "r6"}));
  // Lines are skipped before blank ones are dropped. The three skipped are r1, the blank and r2,
  // so r3 comes first; the other order would start at r4.
  o.skipLines = 3;
  EXPECT_EQ(exchange::ReadTextRecords(lines, o), (QStringList{"r3", "r4", "r5", "r6"}));
  // "invio", 3 lines a record, 7 lines: the last record is line 7 and two empty lines.
  o.skipLines = 0;
  o.delimiterIndex = exchange::kDelimiterInvio;
  o.linesPerRecord = 3;
  // Seven lines in groups of three make three records, the last one padded. Each line is followed
  // by a tab, and the blank line stays as an empty field; dropping it would shift the later fields
  // of its record.
  const QStringList records = exchange::ReadTextRecords(lines, o);
  ASSERT_EQ(records.size(), 3);
  EXPECT_EQ(records[0], QStringLiteral("r1\t\tr2\t"));
  EXPECT_EQ(records[2], QStringLiteral("r6\t\t\t"));
  EXPECT_EQ(exchange::ExtractDelimitedField(records[1], 2, o.delimiter(), 0), QStringLiteral("r4"));
  // Without skipping blank lines (the article import) every line is a record.
  exchange::TextLayoutOptions fixed;
  fixed.kind = exchange::kFixedWidthLayout;
  fixed.skipBlankLines = false;
  EXPECT_EQ(exchange::ReadTextRecords(lines, fixed).size(), 7);
}

// Builds a fresh layout of three rows. The second list, for archive lengths, is left empty, so the
// length falls back to the default.
exchange::FieldLayout DocumentLayout(int kind) {
  return exchange::DefaultFieldLayout(
      exchange::LayoutForm::Documents, kind,
      {{QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("Data")}, {}});
}

TEST_F(TextLayoutsTest, TheLayoutGridAndItsEditingRules) {
  exchange::FieldLayout layout = DocumentLayout(exchange::kDelimitedLayout);
  EXPECT_EQ(layout.columns.titles,
            (QStringList{"N", "Nome campo", "Posiz.", "Lungh.", "Leggi S/N", "Iniz.S/N", "al Valore"}));
  // With 9999 as the default, the length does not cut ordinary fields.
  EXPECT_EQ(layout.cell(0, LayoutColumn::Length), QStringLiteral("9999"));
  EXPECT_EQ(layout.cell(2, LayoutColumn::Read), QStringLiteral("S"));
  EXPECT_FALSE(exchange::IsLayoutFieldRead(layout, 0));  // no position yet
  const int position = layout.columns.indexOf(LayoutColumn::Position);
  // A "+" copies the position of the row above. With no such row it stays as typed, which is not a
  // number.
  exchange::EditLayoutCell(layout, 0, position, QStringLiteral("+"));  // the first row has nothing above
  EXPECT_EQ(layout.cell(0, LayoutColumn::Position), QStringLiteral("+"));
  // Blanks and tabs around the typed text are dropped, so the cell holds a clean 2.
  exchange::EditLayoutCell(layout, 0, position, QStringLiteral(" 2\t"));
  EXPECT_EQ(layout.cell(0, LayoutColumn::Position), QStringLiteral("2"));
  // The value above is copied, not increased: the row above has 2, and so does this one.
  exchange::EditLayoutCell(layout, 1, position, QStringLiteral("+"));
  EXPECT_EQ(layout.cell(1, LayoutColumn::Position), QStringLiteral("2"));
  // Flags are trimmed and put in upper case, so " s" is stored as S.
  exchange::EditLayoutCell(layout, 1, layout.columns.indexOf(LayoutColumn::Initial), QStringLiteral(" s"));
  EXPECT_EQ(layout.cell(1, LayoutColumn::Initial), QStringLiteral("S"));
  EXPECT_TRUE(exchange::IsLayoutFieldRead(layout, 0));
  EXPECT_FALSE(exchange::IsLayoutFieldInitialised(layout, 1));  // no value
  // This row gets a value but has no position, so the flags worked out from the cells turn it from
  // read to initialised. Row 0 has a position and no value, and stays a read field.
  layout.setCell(2, LayoutColumn::Value, QStringLiteral("AAAAMMGG"));
  exchange::SetLayoutFlagsFromCells(layout);
  EXPECT_EQ(layout.cell(2, LayoutColumn::Read), QStringLiteral("N"));
  EXPECT_EQ(layout.cell(2, LayoutColumn::Initial), QStringLiteral("S"));
  EXPECT_EQ(layout.cell(0, LayoutColumn::Initial), QStringLiteral("N"));
  // Master data: the archive's lengths, + 100 for delimited files.
  exchange::FieldLayout master = exchange::DefaultFieldLayout(
      exchange::LayoutForm::MasterImport, exchange::kDelimitedLayout, {{QStringLiteral("Ragione Sociale")}, {30}});
  EXPECT_EQ(master.cell(0, LayoutColumn::ArchiveLength), QStringLiteral("30"));
  EXPECT_EQ(master.cell(0, LayoutColumn::Length), QStringLiteral("130"));
  EXPECT_EQ(exchange::LayoutColumnsOf(exchange::LayoutForm::MasterUpdate, 1).titles.last(),
            QStringLiteral("S/N aggiorna"));
}

TEST_F(TextLayoutsTest, AFieldIsReadByPositionAndLength) {
  exchange::FieldLayout layout = DocumentLayout(exchange::kDelimitedLayout);
  // In a delimited layout the position is a field number and the length a limit on its characters.
  layout.setCell(0, LayoutColumn::Position, QStringLiteral("2"));
  layout.setCell(0, LayoutColumn::Length, QStringLiteral("4"));
  exchange::TextLayoutOptions o;
  o.delimiterIndex = 3;  // ;
  o.qualifier = exchange::kDoubleQuote;
  exchange::LayoutRunState run;
  // The quotes go before the cut to 4 characters: "Bulloni" gives Bull. Cutting first would leave
  // a quote and three letters.
  EXPECT_EQ(exchange::ReadLayoutField(QStringLiteral("x;\"Bulloni\";z"), layout, 0, o, false,
                                      exchange::LayoutQuestion::Documents, run),
            QStringLiteral("Bull"));
  layout.setCell(0, LayoutColumn::Length, QStringLiteral("20"));
  // With the numeric argument true the currency text is dropped, but the thousands point and
  // decimal comma stay for the later conversion.
  EXPECT_EQ(exchange::ReadLayoutField(QStringLiteral("x;EUR 1.234,50;z"), layout, 0, o, true,
                                      exchange::LayoutQuestion::Documents, run),
            QStringLiteral("1.234,50"));
  exchange::TextLayoutOptions fixed;
  fixed.kind = exchange::kFixedWidthLayout;
  // For fixed width the same two cells mean first character, counted from 1, and number of
  // characters: 3 from the fifth of 0001ABC is ABC.
  layout.setCell(0, LayoutColumn::Position, QStringLiteral("5"));
  layout.setCell(0, LayoutColumn::Length, QStringLiteral("3"));
  EXPECT_EQ(exchange::ReadLayoutField(QStringLiteral("0001ABC  X"), layout, 0, fixed, false,
                                      exchange::LayoutQuestion::Documents, run),
            QStringLiteral("ABC"));
  // Valid layout numbers never raised the question in the reads above.
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(TextLayoutsTest, ABadLayoutNumberAsksAndNoStopsTheRun) {
  exchange::FieldLayout layout = DocumentLayout(exchange::kDelimitedLayout);
  // Row 0 has a position that is not a number. Row 1 is valid, so an empty result from it can only
  // come from the stopped run.
  layout.setCell(0, LayoutColumn::Position, QStringLiteral("1x#"));
  layout.setCell(1, LayoutColumn::Position, QStringLiteral("1"));
  layout.setCell(1, LayoutColumn::Length, QStringLiteral("9"));
  // The default options split at the tab, which is why the records here are written with one.
  exchange::TextLayoutOptions o;
  exchange::LayoutRunState run;
  // The answer has to be waiting before the read, which asks the question and acts on the reply
  // within the same call.
  port.answerNext(2);  // No
  EXPECT_EQ(
      exchange::ReadLayoutField(QStringLiteral("a\tb"), layout, 0, o, false, exchange::LayoutQuestion::MasterData, run),
      QString());
  ASSERT_EQ(port.boxes().size(), 1);
  // The message counts fields from 1, so row 0 is "campo 1", and it quotes the cells as typed.
  EXPECT_TRUE(port.boxes().first().text.contains(
      QStringLiteral("Errore nei dati numerici (campo 1, da Pos=1x#   Lung=9999   ), continuo")));
  EXPECT_TRUE(run.stopped);
  // Once the run is stopped even a valid row reads as empty. A caller must look at run.stopped,
  // since the text alone looks like an empty field.
  EXPECT_EQ(
      exchange::ReadLayoutField(QStringLiteral("a\tb"), layout, 1, o, false, exchange::LayoutQuestion::MasterData, run),
      QString());
  // "Si": the run goes on without asking again.
  exchange::LayoutRunState again;
  port.answerNext(1);
  exchange::ReadLayoutField(QStringLiteral("a\tb"), layout, 0, o, false, exchange::LayoutQuestion::Documents, again);
  EXPECT_TRUE(again.continueWithoutAsking);
  // No answer is queued for this second bad read: the flag in the run state suppresses the
  // question, and the valid row after it still gives its text.
  exchange::ReadLayoutField(QStringLiteral("a\tb"), layout, 0, o, false, exchange::LayoutQuestion::Documents, again);
  EXPECT_EQ(exchange::ReadLayoutField(QStringLiteral("a\tb"), layout, 1, o, false, exchange::LayoutQuestion::Documents,
                                      again),
            QStringLiteral("a"));
  // Filling the preview grid of the master data, the line is named.
  exchange::LayoutRunState preview;
  preview.previewLine = 4;
  port.answerNext(1);
  exchange::ReadLayoutField(QStringLiteral("a\tb"), layout, 0, o, false, exchange::LayoutQuestion::MasterData, preview);
  EXPECT_TRUE(port.boxes().last().text.contains(QStringLiteral("(campo 1,  riga 4, da Pos=1x#")));
}

TEST_F(TextLayoutsTest, DatesAndFlags) {
  // In the formats A is the year, M the month and G the day, in either case. A two-digit year 20
  // becomes 2020, and with an empty format the text is taken as day, month and year.
  const std::pair<const char*, const char*> dates[] = {{"AAAAMMGG", "20201225"}, {"AAMMGG", "201225"},
                                                       {"GG/MM/AA", "25/12/20"}, {"", "25-12-2020"},
                                                       {"MMGGAAAA", "12252020"}, {"aaaa-mm-gg", "2020-12-25"}};
  for (const auto& [format, text] : dates) {
    SCOPED_TRACE(text);
    // Reset for each format, so that a conversion that leaves them alone cannot pass on the values
    // of the one before.
    quint16 d = 0, m = 0, y = 0;
    ASSERT_TRUE(exchange::LayoutDateValue(QString::fromUtf8(text), QString::fromUtf8(format), d, m, y));
    EXPECT_EQ(d, 25);
    EXPECT_EQ(m, 12);
    EXPECT_EQ(y, 2020);
  }
  // Picks the digits by the format and puts them in the order day, month, year: 2020, 12 and 25
  // become 25/12/2020.
  EXPECT_EQ(exchange::RearrangeDateDigits(QStringLiteral("20201225"), QStringLiteral("AAAAMMGG")),
            QStringLiteral("25/12/2020"));
  EXPECT_TRUE(exchange::LayoutFlagValue(QStringLiteral("s"), QString()));
  // When the layout gives its own text for yes, the comparison ignores case and the blanks around
  // it.
  EXPECT_TRUE(exchange::LayoutFlagValue(QStringLiteral("SI"), QStringLiteral(" si ")));
  EXPECT_FALSE(exchange::LayoutFlagValue(QStringLiteral("N"), QString()));
}

TEST_F(TextLayoutsTest, AParameterFileWritesZeroAsAnEmptyLineAndReadsItBack) {
  exchange::ImportParameterWriter w;
  w.text(QStringLiteral("Versione 2"));
  w.integer(exchange::kDelimitedLayout);  // layout kind
  // Chosen too large for the list of two items it is read back against below.
  w.integer(3);
  w.real(12.5);
  w.flag(true);
  w.text(QStringLiteral("  Codice\t"), true);
  // A marker is a line the reader can search for, letting it go past whatever stands between
  // without knowing how many lines there are.
  w.marker(QStringLiteral("ScNfilVx9Ukj"));
  w.text(QStringLiteral("dopo"));
  const QString path = dataFolder() + QStringLiteral("Fatture.pid");
  ASSERT_TRUE(exchange::SaveImportParameterFile(path, w.lines()));
  QStringList lines;
  ASSERT_TRUE(exchange::LoadImportParameterFile(path, lines));
  EXPECT_EQ(lines.value(1), QString());
  // Numbers are written with a decimal comma, and the reader must turn 12,5 back into 12.5.
  EXPECT_EQ(lines.value(3), QStringLiteral("12,5"));
  // The reader has no names to go by: each call takes the next line, so the calls follow the order
  // of the writer's.
  exchange::ImportParameterReader r(lines);
  r.text();  // the version, ignored
  EXPECT_EQ(r.integer(), 0);
  EXPECT_EQ(r.itemIndex(2), 1);  // 3 limited to the two items
  EXPECT_DOUBLE_EQ(r.real(), 12.5);
  EXPECT_TRUE(r.flag());
  EXPECT_EQ(r.text(), QStringLiteral("Codice"));
  r.skipPast(QStringLiteral("ScNfilVx9Ukj"));
  EXPECT_EQ(r.text(), QStringLiteral("dopo"));
  // Limiting the item index from 3 to 1 does not count as a load error.
  EXPECT_FALSE(r.loadError());
}

TEST_F(TextLayoutsTest, AParameterFileThatCannotBeWrittenIsReported) {
  // A plain file stands where the path below needs a folder, so the save fails whatever rights the
  // user has.
  writeFile(QStringLiteral("file"), "x");
  EXPECT_FALSE(
      exchange::SaveImportParameterFile(dataFolder() + QStringLiteral("file/Fatture.pid"), {QStringLiteral("1")}));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().first().contains(QStringLiteral("Nel salvataggio dei parametri d'importazione (")));
  QStringList lines;
  EXPECT_FALSE(exchange::LoadImportParameterFile(dataFolder() + QStringLiteral("manca.pid"), lines));
}

TEST_F(TextLayoutsTest, ThePreviewsCountsSamplesAndAid) {
  exchange::TextLayoutOptions o;
  o.delimiterIndex = 3;
  EXPECT_EQ(exchange::RecordsToReadText(12, o, {}), QStringLiteral("12 righe da leggere"));
  EXPECT_EQ(exchange::RecordsToReadText(0, o, {}), QString());
  // The skipped heading comes off the count, 12 - 1 = 11, and the name given replaces "righe".
  o.skipLines = 1;
  EXPECT_EQ(exchange::RecordsToReadText(12, o, QStringLiteral("Clienti")), QStringLiteral("11 Clienti da leggere"));
  o.skipLines = 0;
  o.delimiterIndex = exchange::kDelimiterInvio;
  o.linesPerRecord = 5;
  // 12 lines at 5 a record show as 2; the two lines left over are not counted.
  EXPECT_EQ(exchange::RecordsToReadText(12, o, {}), QStringLiteral("2 righe da leggere"));
  o.delimiterIndex = 3;
  exchange::FieldLayout layout = DocumentLayout(exchange::kDelimitedLayout);
  layout.setCell(0, LayoutColumn::Position, QStringLiteral("2"));
  const QStringList lines{QStringLiteral("Codice;Descrizione;Q.ta"), QStringLiteral("V1;Viti;10")};
  const QList<exchange::PositionSample> samples = exchange::PositionSamples(lines, o, 2, layout);
  ASSERT_EQ(samples.size(), 3);
  // The "<" marks a position some layout row reads. Row 0 points at 2, so position 1 stays
  // unmarked and unused.
  EXPECT_EQ(samples[1].position, QStringLiteral("2<"));
  EXPECT_EQ(samples[1].value, QStringLiteral("Viti"));
  EXPECT_EQ(samples[1].fieldName, QStringLiteral("Descrizione"));
  EXPECT_FALSE(samples[0].used);
  EXPECT_EQ(exchange::NameWithSample(QStringLiteral("Codice"), QStringLiteral("V1")), QStringLiteral("Codice - <V1>"));
  // A blank sample adds nothing to the name, not even empty brackets.
  EXPECT_EQ(exchange::NameWithSample(QStringLiteral("Codice"), QStringLiteral(" ")), QStringLiteral("Codice"));
  // Line and column both count from 1: the fourth character of V1;Viti;10 is the V of Viti, and
  // the rest of the line follows the ">".
  EXPECT_EQ(exchange::RowColumnAidText(lines, 2, 4), QStringLiteral(">Viti;10"));
  EXPECT_EQ(exchange::RowColumnAidText({}, 1, 1), QStringLiteral("-"));
}

}  // namespace
