// The label layout file: its 8374 lines, the reading of short, wrong and bad files, the fold of a
// one-label sheet, the default file of an archive, and the places of the labels on a sheet.
#include "printing/label_parameters.h"

#include <QDir>
#include <QFile>

#include "core/messages.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"

using namespace printing;

namespace {

// Checks the label sheet model in both directions: written out as a list of text lines, read back
// from files in the archives folder, and turned into places on the page. Loading and saving work
// on the one shared model that LabelSheet() returns, so a test first resets it, or loads a file
// into it, and then looks at it. The other tests build a model of their own and hand it to the
// function under test. The messages a load gives are collected in port, which is cleared between
// two loads whose messages are counted.
class LabelParametersTest : public testing_support::DataFolderTest {
 protected:
  QString archivesFile(const QString& name) const { return core::WorkingFolders().ArchivesFolder.file(name); }
  // A failed ASSERT here leaves only this helper: the test itself goes on, and its later checks
  // then fail on a file that was not written.
  void writeLines(const QString& name, const QStringList& lines) const {
    ASSERT_TRUE(core::WriteTextLines(archivesFile(name), lines));
  }
  // EXPECT, not ASSERT, because a function that returns a value cannot hold an ASSERT. When the
  // reading fails the list may be empty, so check its size before using at().
  QStringList fileLines(const QString& name) const {
    QStringList lines;
    EXPECT_TRUE(core::ReadTextLines(archivesFile(name), lines));
    return lines;
  }
};

TEST_F(LabelParametersTest, SavingTheDefaultsGivesTheFullLineLayout) {
  ResetLabelParameters();
  ASSERT_TRUE(SaveLabelParameterFile(QStringLiteral("Clienti")));
  // The raw bytes are read as well, since only they show that the lines end with CR LF.
  QByteArray bytes;
  ASSERT_TRUE(core::ReadFileBytes(archivesFile(QStringLiteral("Clienti.etc")), bytes));
  EXPECT_TRUE(bytes.startsWith("File etichette per Pelmar win\r\n288\r\n200\r\n"));
  const QStringList lines = fileLines(QStringLiteral("Clienti.etc"));
  // The exact count also guards the at() calls below, which need the last line to exist.
  ASSERT_EQ(lines.size(), 8374);
  const std::map<int, QString> expected = {{1, QStringLiteral("File etichette per Pelmar win")},
                                           {2, QStringLiteral("288")},
                                           {3, QStringLiteral("200")},
                                           {4, QString()},
                                           {5, QString()},
                                           {6, QStringLiteral("3")},
                                           {7, QStringLiteral("8")},
                                           {8, QStringLiteral("70")},
                                           {9, QStringLiteral("37")},
                                           {10, QStringLiteral("4")},
                                           {11, QStringLiteral("3")},
                                           {12, QStringLiteral("4")},
                                           {13, QStringLiteral("3")},
                                           {14, QStringLiteral("1")},
                                           {21, QStringLiteral("3")},
                                           {23, QStringLiteral("12")},
                                           {24, QStringLiteral("0,3")},
                                           {1760, QString()},
                                           {3442, QStringLiteral("1")},
                                           {8373, QStringLiteral("1")},
                                           {8374, QString()}};
  for (const auto& [line, text] : expected) EXPECT_EQ(lines.at(line - 1), text) << "line " << line;
}

TEST_F(LabelParametersTest, ItemsLandInTheirThreeFarApartBlocks) {
  ResetLabelParameters();
  LabelSheetModel& m = LabelSheet();
  m.FieldItems[2].Lung1 = 40;
  m.FieldItems[2].Alln1 = 3;
  // Blanks and a tab before the text and a blank after it: all of them must go when the suffix is
  // written.
  m.FieldItems[2].Suffisso = QStringLiteral("  \tcm ");
  m.ConstantTexts[1] = QStringLiteral("Spett.le");
  m.FieldItems[91].Cart1 = QStringLiteral("Arial");
  m.LineItems[1].Prefisso = QStringLiteral("Cod.");
  const QStringList lines = LabelParameterLines(m);
  EXPECT_EQ(lines.at(26 + 19 - 1), QStringLiteral("40")) << "field 2's main block after the first 19 lines";
  EXPECT_EQ(lines.at(26 + 18 - 1), QStringLiteral("Spett.le")) << "constant text 1";
  EXPECT_EQ(lines.at(3449 + 1 - 1), QStringLiteral("Arial")) << "field 91's font";
  EXPECT_EQ(lines.at(4800 + 10 - 1), QStringLiteral("3")) << "field 2's alignment in the extra blocks";
  EXPECT_EQ(lines.at(7534 - 1), QStringLiteral("cm")) << "suffix written trimmed";
  EXPECT_EQ(lines.at(8011 + 2 - 1), QStringLiteral("Cod.")) << "line item 1's prefix after header item 1";
  // A fresh model, so that a value found in it can only come from the lines.
  LabelSheetModel back;
  ASSERT_TRUE(ReadLabelParameterLines(lines, back).headerKnown);
  EXPECT_EQ(back.FieldItems[2].Lung1, 40);
  EXPECT_EQ(back.FieldItems[91].Cart1, QStringLiteral("Arial"));
  EXPECT_EQ(back.LineItems[1].Prefisso, QStringLiteral("Cod."));
  EXPECT_EQ(back.ConstantTexts[1], QStringLiteral("Spett.le"));
}

// A line missing at the end of the file reads as zero or off, not as the default: PageHeight
// becomes 0, not 288. BarcodeDigits is the exception and stays on. A short file is accepted
// without a message.
TEST_F(LabelParametersTest, AHeaderAloneReadsZerosExceptTheBarcodeDigits) {
  writeLines(QStringLiteral("Vuoto.etc"), {QStringLiteral("File etichette per Pelmar win")});
  LoadLabelParameterFile(QStringLiteral("Vuoto"));
  const LabelSheetModel& m = LabelSheet();
  EXPECT_EQ(m.PageHeight, 0);
  EXPECT_EQ(m.Columns, 0);
  EXPECT_EQ(m.PitchX, 0);
  EXPECT_EQ(m.CopiesExact, 0);
  EXPECT_EQ(m.ModuleWidth, 0);
  EXPECT_FALSE(m.HeaderNamesOn);
  EXPECT_EQ(m.SizeMultiplier, 0);
  EXPECT_TRUE(m.BarcodeDigits);
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

TEST_F(LabelParametersTest, AWrongHeaderStopsTheReadingAndBadNumbersAreReportedOnce) {
  // Only the first letter's case differs, which is enough to refuse the file. The 100 on the
  // second line must then not reach PageHeight.
  writeLines(QStringLiteral("Errato.etc"), {QStringLiteral("file etichette per Pelmar win"), QStringLiteral("100")});
  LoadLabelParameterFile(QStringLiteral("Errato"));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().first().contains(QStringLiteral("File parametri errato")));
  EXPECT_EQ(LabelSheet().PageHeight, 288) << "the defaults stay";
  port.clear();

  // The lines of a default model, with two of them spoilt. The indexes count from 0, so 7 is the
  // file's eighth line.
  QStringList lines = LabelParameterLines(LabelSheetModel{});
  lines[7] = QStringLiteral("3,5");  // PitchX
  lines[5] = QStringLiteral("abc");  // Columns
  writeLines(QStringLiteral("Numeri.etc"), lines);
  LoadLabelParameterFile(QStringLiteral("Numeri"));
  // The comma is read as the decimal sign, so "3,5" is a good number. Only "abc" is reported, and
  // it reads as 0.
  EXPECT_EQ(LabelSheet().PitchX, 3.5);
  EXPECT_EQ(LabelSheet().Columns, 0);
  ASSERT_EQ(port.messageTexts().size(), 1);
  const QString message = port.messageTexts().first();
  EXPECT_TRUE(message.contains(QStringLiteral("Dati numerici errati"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("Numeri.etc"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("[abc]"))) << message.toStdString();
  port.clear();

  // A file that does not exist gives its own message, different from the one for a wrong header.
  LoadLabelParameterFile(QStringLiteral("Manca"));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().first().contains(QStringLiteral("non trovato")));
}

// A sheet of more columns or rows than the sheet can hold (30) is a damaged file: two thousand
// million columns would overflow the label count and draw lines for hours.
TEST_F(LabelParametersTest, ACountBeyondTheSheetIsADamagedFile) {
  for (const int line : {5, 6}) {  // Columns, Rows
    // Both passes expect exactly one message, with the same text, so everything kept from the
    // first is emptied before the second.
    port.clear();
    core::MessagesGlobals().LastErrorText.clear();
    QStringList lines = LabelParameterLines(LabelSheetModel{});
    // The largest 32-bit signed integer: it still reads as a number, so it is the limit on the
    // count that must refuse it.
    lines[line] = QStringLiteral("2147483647");
    writeLines(QStringLiteral("Enorme.etc"), lines);
    LoadLabelParameterFile(QStringLiteral("Enorme"));
    ASSERT_EQ(port.messageTexts().size(), 1) << line;
    EXPECT_TRUE(port.messageTexts().first().contains(QStringLiteral("File parametri errato")));
    EXPECT_EQ(LabelSheet().Columns, 3) << "the defaults stay";
  }
}

// On a sheet of one label, loading adds the first margins to the spaces: left 5 + 3 = 8, top 2 + 4
// = 6. The margins must become 0 in the same step, or saving and loading again would add them
// twice and give 11 and 10.
TEST_F(LabelParametersTest, AOneLabelSheetFoldsItsFirstMarginsIntoTheSpaces) {
  LabelSheetModel one;
  one.Columns = one.Rows = 1;
  one.LeftSpace = 5;
  one.TopSpace = 2;
  one.ColumnMargins[1] = 3;
  one.RowMargins[1] = 4;
  writeLines(QStringLiteral("Una.etc"), LabelParameterLines(one));
  LoadLabelParameterFile(QStringLiteral("Una"));
  EXPECT_EQ(LabelSheet().LeftSpace, 8);
  EXPECT_EQ(LabelSheet().TopSpace, 6);
  EXPECT_EQ(LabelSheet().ColumnMargins[1], 0);
  EXPECT_EQ(LabelSheet().RowMargins[1], 0);
  ASSERT_TRUE(SaveLabelParameterFile(QStringLiteral("Una")));
  const QStringList lines = fileLines(QStringLiteral("Una.etc"));
  // In the file the top space comes before the left one: index 3 holds 6 and index 4 holds 8. The
  // two margins, now zero, are written as empty lines.
  EXPECT_EQ(lines.at(3), QStringLiteral("6"));
  EXPECT_EQ(lines.at(4), QStringLiteral("8"));
  EXPECT_EQ(lines.at(1761), QString());
  EXPECT_EQ(lines.at(1762), QString());
}

// Both files are there for the first two calls, so only the flag decides between them. Once A1 is
// removed the answer is empty: Clienti does not take its place.
TEST_F(LabelParametersTest, TheDefaultFileFollowsTheArchiveKind) {
  writeLines(QStringLiteral("A1.etc"), {QStringLiteral("File etichette per Pelmar win")});
  writeLines(QStringLiteral("Clienti.etc"), {QStringLiteral("File etichette per Pelmar win")});
  EXPECT_EQ(FindDefaultLabelFile(false), QStringLiteral("Clienti"));
  EXPECT_EQ(FindDefaultLabelFile(true), QStringLiteral("A1"));
  QFile::remove(archivesFile(QStringLiteral("A1.etc")));
  EXPECT_EQ(FindDefaultLabelFile(true), QString());
}

TEST_F(LabelParametersTest, PositionsFollowPitchesAndMarginsFromTheSecondColumnAndRow) {
  LabelSheetModel m;
  m.LeftSpace = 5;
  m.TopSpace = 10;
  m.ColumnMargins[1] = 9;  // never added on a sheet of several labels
  m.ColumnMargins[2] = 1;
  m.RowMargins[3] = 2;
  struct Case {
    int n;
    double x, y;
  };
  // With a pitch of 70 by 37, label 2 is at x = 5 + 70 + 1 = 76. Label 3 is at 5 + 140 = 145,
  // since a margin moves its own column only and does not add up. Label 7 opens the third row at y
  // = 10 + 74 + 2 = 86. Numbers outside 1 to 24, here 25 and 0, give the first place.
  for (const Case& c : {Case{1, 5, 10}, Case{2, 76, 10}, Case{3, 145, 10}, Case{7, 5, 86}, Case{9, 145, 86},
                        Case{25, 5, 10}, Case{0, 5, 10}}) {
    const LabelOrigin o = LabelPosition(m, c.n);
    EXPECT_EQ(o.x, c.x) << c.n;
    EXPECT_EQ(o.y, c.y) << c.n;
  }
  m.Columns = 0;
  // The call is made for its effect on the model it is given: a column count of 0 is corrected to
  // 1 in place.
  LabelPosition(m, 1);
  EXPECT_EQ(m.Columns, 1);
}

TEST_F(LabelParametersTest, PitchesAreCalculatedFromThePage) {
  LabelSheetModel m;
  m.PitchX = 0;
  m.PitchY = 0;
  FillMissingPitches(m);
  // Without spaces the page is simply shared out: 200 over 3 columns, and 288 / 8 = 36 for the
  // rows.
  EXPECT_DOUBLE_EQ(m.PitchX, 200.0 / 3);
  EXPECT_DOUBLE_EQ(m.PitchY, 36);
  // The space is taken off both sides of the page: (200 - 2 * 5) / 3. A count of 0 gives 0 instead
  // of a division by zero.
  EXPECT_DOUBLE_EQ(CalculatedPitch(200, 5, 3), 190.0 / 3);
  EXPECT_EQ(CalculatedPitch(200, 5, 0), 0);
}

}  // namespace
