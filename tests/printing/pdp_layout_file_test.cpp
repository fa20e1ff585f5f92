// The layout file: current and older formats, the encoding of its values, the adjustments after
// reading, the write that leaves the old file whole, the layout's questions.
#include "printing/pdp_layout_file.h"

#include <QFile>
#include <algorithm>
#include <string_view>

#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "printing/layout_questions.h"
#include "printing/pdp_layout_lines.h"
#include "printing/printing_services.h"
#include "support/data_folder_test.h"
#include "support/full_disk.h"

using namespace printing;
using testing_support::TestDataPath;

namespace {

// Reads and writes layout files in a temporary data folder, mostly by round trips: a layout is
// turned into lines or a file, read back and compared. ReadPdpLayout and WritePdpLayout work on
// the shared PdpLayout(), while PdpLayoutLines and ReadPdpLayoutLines take a layout of their own,
// which lets a test alter single lines in between.
class PdpLayoutFileTest : public testing_support::DataFolderTest {
 protected:
  // Copies the fixture into the data folder, so that tests may overwrite it, and returns the
  // copy's path. It uses EXPECT_TRUE because a fatal assertion needs a function returning void.
  QString copyFixture(const QString& name) {
    QByteArray bytes;
    EXPECT_TRUE(core::ReadFileBytes(TestDataPath(QStringLiteral("printing/") + name), bytes));
    return writeFile(name, bytes);
  }
};

// The position of the first line after the 51 value lines: the shapes count.
constexpr int kShapesCountLine = 52;

// Indexes here count from 0: the header line is 0, the 51 values are 1 to 51 and the shapes count
// is 52. The shapes end at 53 + 180 * 10 = 1853, ten empty counts and 45 more lines follow, and
// the last block of 4 lines brings the total to 1912.
TEST_F(PdpLayoutFileTest, EmptyLayoutWritesEveryReset180ShapesAndNoPlacements) {
  PdpLayoutState layout;
  const QStringList lines = PdpLayoutLines(layout);
  EXPECT_EQ(lines.first(), QStringLiteral("File parametri documento per Pelmar dal 27/10/2016"));
  EXPECT_EQ(lines.at(kShapesCountLine), QStringLiteral("180")) << "a reset shape has Thickness 1";
  // 180 shapes of presence "1", kind, colour, thickness "1", four corners, fill and note.
  int line = kShapesCountLine + 1;
  // Steps ten lines a shape and leaves line on the first one after the shapes, where the checks
  // below carry on.
  for (int s = 0; s < 180; ++s, line += 10) {
    ASSERT_EQ(lines.at(line), QStringLiteral("1"));
    ASSERT_EQ(lines.at(line + 3), QStringLiteral("1"));
  }
  // Additional data count 0, names 0, header, totals, detail, names, articles, party, constants 0, texts 0.
  // (a count of 0 is an integer 0: an empty line).
  for (int k = 0; k < 10; ++k) EXPECT_EQ(lines.at(line + k), QString()) << k;
  line += 10;
  line += 4 * 8 + 13;
  EXPECT_EQ(lines.at(line), QString()) << "the e-invoice block";
  EXPECT_EQ(lines.size(), line + 4);
}

TEST_F(PdpLayoutFileTest, ValuesAreEncodedByTheirKind) {
  PdpLayoutState layout;
  layout.AutoReduceFonts = false;
  layout.OnlyExemptVatDescriptions = false;
  layout.SplitLongDescriptions = false;
  layout.SheetWidth = 210;
  layout.SeparatorX1 = 10.5;
  layout.StretchImages = true;
  const QStringList lines = PdpLayoutLines(layout);
  struct Case {
    int line;
    QString text;
  } cases[] = {{2, ""},      {3, ""},   {4, "210"}, {10, ""},  {14, ""},  {15, "1"},
               {26, "10,5"}, {42, "1"}, {45, "3"},  {50, "1"}, {51, "1"}, {52, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(lines.at(c.line - 1), c.text);
  }
  layout = PdpLayoutState{};
  const QStringList defaults = PdpLayoutLines(layout);
  for (int line : {42, 50, 51}) EXPECT_EQ(defaults.at(line - 1), QString()) << "true inverted flags are empty lines";
}

// Lines past the end of the file count as empty, with no message. Because three flags are stored
// inverted, the same rule makes them true, so a file that ends before them gets the default
// behaviour.
TEST_F(PdpLayoutFileTest, CurrentFileEndingEarlyReadsMissingValuesAsEmpty) {
  ASSERT_TRUE(ReadPdpLayout(copyFixture(QStringLiteral("short.Pdp")), false));
  const PdpLayoutState& l = PdpLayout();
  struct Case {
    const char* what;
    bool holds;
  } cases[] = {
      {"description read", l.Description == QStringLiteral("Fattura A4 cliente")},
      {"separator read", l.SeparatorEnabled},
      {"missing real 0", l.SeparatorX1 == 0},
      {"missing integer 0", l.CategoryMode == 0 && l.DocumentNumberMinDigits == 0},
      {"missing Boolean false", !l.YearAfterNumber && !l.Image3PartyPhoto},
      {"missing text empty", l.FullDiscountText.isEmpty() && l.ConstantTexts[1].isEmpty()},
      {"inverted flags true", l.AutoReduceFonts && l.OnlyExemptVatDescriptions && l.SplitLongDescriptions},
      {"empty pitch becomes 3", l.AnnotationPitch == 3},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.holds) << c.what;
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

// Saving an unchanged layout must not alter the file, so values with no visible effect, such as
// Reserved3, have to be carried through as well.
TEST_F(PdpLayoutFileTest, CurrentFileReadsAndWritesBackByteForByte) {
  const QString path = copyFixture(QStringLiteral("current.Pdp"));
  // Taken before the write, which goes to the same path.
  const QByteArray before = readFile(QStringLiteral("current.Pdp"));
  ASSERT_TRUE(ReadPdpLayout(path, false));
  const PdpLayoutState& l = PdpLayout();
  EXPECT_EQ(l.SheetWidth, 210);
  EXPECT_EQ(l.Reserved3, 7);
  EXPECT_DOUBLE_EQ(l.SeparatorSpaceBelow, 0.75);
  EXPECT_FALSE(l.AutoReduceFonts);
  EXPECT_FALSE(l.SplitLongDescriptions);
  EXPECT_EQ(l.ShapeNotes[1], QStringLiteral("Cornice dettaglio"));
  EXPECT_EQ(l.AdditionalDataNames[3], QStringLiteral("Annotazioni"));
  EXPECT_EQ(l.HeaderFields[9].Cart2, QStringLiteral("Courier New"));
  EXPECT_EQ(l.HeaderFields[9].Colr2, 16711680);
  EXPECT_EQ(l.HeaderFields[5].Prefisso, QStringLiteral("Dest."));
  EXPECT_TRUE(l.ConstantFields[2].DisParamOk);
  EXPECT_FALSE(l.Images[1].CentreX);
  EXPECT_EQ(l.FullDiscountText, QStringLiteral("Omaggio"));
  ASSERT_TRUE(WritePdpLayout(path));
  const QList<QByteArray> was = before.split('\n'), now = readFile(QStringLiteral("current.Pdp")).split('\n');
  // Runs only to the shorter length and stops at the first difference, so a failure names the
  // line; missing or surplus lines are caught by the size check after it.
  for (qsizetype i = 0; i < std::min(was.size(), now.size()); ++i)
    ASSERT_EQ(now.at(i).toStdString(), was.at(i).toStdString()) << "line " << i + 1;
  EXPECT_EQ(now.size(), was.size());
}

// The return value tells only whether the file could be opened, so a wrong first line still gives
// true, with a message and a reset layout. Values after that line, such as 297, are not taken
// over.
TEST_F(PdpLayoutFileTest, WrongFirstLineLeavesTheLayoutReset) {
  writeFile(QStringLiteral("wrong.Pdp"), "Altro file\r\nDescrizione\r\n297\r\n");
  ASSERT_TRUE(ReadPdpLayout(pathOf(QStringLiteral("wrong.Pdp")), false)) << "the file could be opened";
  EXPECT_TRUE(port.messageTexts().join(u'|').contains(QStringLiteral("File parametri errato")));
  PdpLayoutState reset;
  // Reading ends with this adjustment even for a rejected file, so the expected layout goes
  // through it too.
  AdjustVatDescriptions(reset);
  EXPECT_TRUE(PdpLayout() == reset);
  EXPECT_FALSE(ReadPdpLayout(pathOf(QStringLiteral("missing.Pdp")), false));
}

// The block runs up to the last placement with either width, here number 4 by its Lung2. Each
// placement starts with a code for what follows: empty for nothing, 1 for a first width, 2 for
// barcode data only and 4 for a second width only. Number 5 has only a suffix, so it lies beyond
// the end and is lost.
TEST_F(PdpLayoutFileTest, PlacementWithOnlyBarcodeDataIsWrittenBeforeTheLastWidth) {
  PdpLayoutState layout;
  layout.HeaderFields[2].hCodBar = 8;
  layout.HeaderFields[3].Lung1 = 40;
  layout.HeaderFields[5].Suffisso = QStringLiteral("kg");
  layout.HeaderFields[3].DisParamOk = true;
  layout.HeaderFields[4].Lung2 = 20;
  // The switch is written only along with a first width, so it survives on placement 3 and reads
  // back false on placement 4.
  layout.HeaderFields[4].DisParamOk = true;  // not written: Lung1 is 0
  const QStringList lines = PdpLayoutLines(layout);
  PdpLayoutState back;
  ASSERT_TRUE(ReadPdpLayoutLines(lines, back).headerKnown);
  EXPECT_EQ(back.HeaderFields[2].hCodBar, 8) << "code 2 before the last placement with a width";
  EXPECT_TRUE(back.HeaderFields[3].DisParamOk);
  EXPECT_FALSE(back.HeaderFields[4].DisParamOk);
  EXPECT_EQ(back.HeaderFields[4].Lung2, 20);
  EXPECT_TRUE(back.HeaderFields[5].Suffisso.isEmpty()) << "after the last width nothing is written";
  // The header block: count 4, codes "", "2", "1", "4".
  const qsizetype at = lines.indexOf(QStringLiteral("4"), 60);
  ASSERT_GT(at, 0);
  EXPECT_EQ(lines.at(at + 1), QString());
  EXPECT_EQ(lines.at(at + 2), QStringLiteral("2"));
}

TEST_F(PdpLayoutFileTest, OlderFileLoadsAndIsWrittenBackInTheCurrentFormat) {
  const QString path = copyFixture(QStringLiteral("older.Pdp"));
  ASSERT_TRUE(ReadPdpLayout(path, false));
  // A copy, since the reads further down replace the shared layout and the comparison needs the
  // values as first read.
  PdpLayoutState l = PdpLayout();
  EXPECT_EQ(l.SheetWidth, 2100);
  EXPECT_EQ(l.Description, QStringLiteral("Fattura vecchio formato"));
  EXPECT_EQ(l.HeaderFields[1].Alln1, 1);
  EXPECT_EQ(l.HeaderFields[1].Styl1t, 1);
  EXPECT_EQ(l.Images[1].FileName, QStringLiteral(" logo.bmp ")) << "the first picture's name as it stands";
  EXPECT_EQ(l.ShapeNotes[2], QStringLiteral("Orizzontale"));
  EXPECT_TRUE(l.YearAfterNumber);
  EXPECT_EQ(l.DocumentNumberMinDigits, 4);
  EXPECT_EQ(l.AnnotationPitch, 3) << "an empty pitch";
  EXPECT_EQ(l.DetailFields[31].Lung1, 780) << "detail datum 31 from datum 2";
  EXPECT_EQ(l.AdditionalDataNames[1], QStringLiteral("Pagamento"));
  EXPECT_FALSE(l.SplitLongDescriptions) << "ended before its line, with a detail pitch above 7";
  EXPECT_TRUE(l.ConstantTexts[2].contains(QStringLiteral("norme vigenti")));
  QString description;
  ReadPdpLayoutDescription(path, description);
  EXPECT_EQ(description, QStringLiteral("Fattura vecchio formato"));

  ASSERT_TRUE(ReadPdpLayout(path, false));
  // Written to another name, so the older file stays as it was and the two formats can be
  // compared.
  ASSERT_TRUE(WritePdpLayout(pathOf(QStringLiteral("written.Pdp"))));
  QStringList written;
  ASSERT_TRUE(core::ReadTextLines(pathOf(QStringLiteral("written.Pdp")), written));
  EXPECT_EQ(written.first(), QString::fromLatin1(kPdpCurrentHeader));
  ASSERT_TRUE(ReadPdpLayout(pathOf(QStringLiteral("written.Pdp")), false));
  // What the older file held reads back from the current one (unused shapes apart: the
  // current format keeps only the shapes up to the last drawn one).
  PdpLayoutState& back = PdpLayout();
  l.Images[1].FileName = l.Images[1].FileName.trimmed();  // written trimmed
  // The fixture draws only the first two shapes, so the rest are taken from the layout read back
  // and do not count in the comparison.
  for (int i = 3; i <= kLayoutShapes; ++i) l.Shapes[i] = back.Shapes[i];
  EXPECT_TRUE(back == l);
  // Saved once more it is stable (the first save of an older file also writes its unused
  // shapes as reset ones), and reads back the same.
  ASSERT_TRUE(WritePdpLayout(pathOf(QStringLiteral("again.Pdp"))));
  // Copied before the next read replaces it, to show that reading the second save gives the same
  // layout.
  const PdpLayoutState saved = PdpLayout();
  ASSERT_TRUE(ReadPdpLayout(pathOf(QStringLiteral("again.Pdp")), false));
  EXPECT_TRUE(PdpLayout() == saved);
  ASSERT_TRUE(WritePdpLayout(pathOf(QStringLiteral("third.Pdp"))));
  EXPECT_EQ(readFile(QStringLiteral("third.Pdp")), readFile(QStringLiteral("again.Pdp")));
}

// An older file that ends before the split flag gets it worked out from its detail: descriptions
// are split with a pitch of 5 and no separator, but not with a pitch of 8, nor with a separator at
// pitch 5.
TEST_F(PdpLayoutFileTest, OlderFileEndingAfterVatDescriptionsSplitsByItsDetail) {
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(TestDataPath(QStringLiteral("printing/older.Pdp")), lines));
  struct Case {
    QString pitch;
    QString separator;
    bool split;
  } cases[] = {{"5", "", true}, {"8", "", false}, {"5", "1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE((c.pitch + c.separator).toStdString());
    lines[5] = c.pitch;
    // The older format has fixed positions, so the index can be computed: 6152 + 6 + 90 * 29 + 1 =
    // 8769. Each pass sets both this line and the pitch, so nothing is left over from the case
    // before.
    lines[6152 + 6 + 90 * 29 + 1] = c.separator;  // SeparatorEnabled
    PdpLayoutState l;
    ASSERT_TRUE(ReadPdpLayoutLines(lines, l).headerKnown);
    EXPECT_EQ(l.SplitLongDescriptions, c.split);
  }
}

// A write that runs out of space must leave the file on disk byte for byte as it was and show a
// message. The description is changed first, so that a write that got through would show in the
// comparison.
TEST_F(PdpLayoutFileTest, FailedWriteLeavesTheOldLayoutAndSaysSo) {
  const QString path = copyFixture(QStringLiteral("current.Pdp"));
  const QByteArray before = readFile(QStringLiteral("current.Pdp"));
  ASSERT_TRUE(ReadPdpLayout(path, false));
  PdpLayout().Description = QStringLiteral("Cambiata");
  {
    // The simulated shortage lasts only for this block and is over before the file is read back.
    testing_support::FullDisk disk(100);
    EXPECT_FALSE(WritePdpLayout(path));
  }
  EXPECT_EQ(readFile(QStringLiteral("current.Pdp")), before);
  EXPECT_TRUE(port.messageTexts().join(u'|').contains(QStringLiteral("non è stato salvato")));
}

// The header questions are the layout's additional data names. A missing layout and one that names
// no row both give false, which tells the caller to keep the questions it has.
TEST_F(PdpLayoutFileTest, CurrentLayoutQuestionsComeFromItsAdditionalDataNames) {
  copyFixture(QStringLiteral("current.Pdp"));
  const QString target = core::WorkingFolders().DocumentsFolder.file(QStringLiteral("Fattura Def.Pdp"));
  QByteArray bytes;
  ASSERT_TRUE(core::ReadFileBytes(pathOf(QStringLiteral("current.Pdp")), bytes));
  ASSERT_TRUE(core::WriteFileBytes(target, bytes));
  // Written in lower case while the file is Fattura Def.Pdp: the layout must be found whatever the
  // case, even on a file system that tells them apart.
  documents::DocParams().DocPrintModule1 = QStringLiteral("fattura def");
  QStringList questions;
  ASSERT_TRUE(ReadCurrentLayoutQuestions(questions));
  // The list counts from 0 and the names from 1, so AdditionalDataNames[1] is the first entry, and
  // rows without a name keep their place as empty strings.
  ASSERT_EQ(questions.size(), 33);
  EXPECT_EQ(questions.mid(0, 4), (QStringList{"Pagamento", "Banca", "Annotazioni", ""}));
  documents::DocParams().DocPrintModule1 = QStringLiteral("Mancante");
  EXPECT_FALSE(ReadCurrentLayoutQuestions(questions));
  PdpLayoutState unnamed;
  ASSERT_TRUE(WritePdpLayoutFile(core::WorkingFolders().DocumentsFolder.file(QStringLiteral("Vuoto.Pdp")), unnamed));
  documents::DocParams().DocPrintModule1 = QStringLiteral("Vuoto");
  EXPECT_FALSE(ReadCurrentLayoutQuestions(questions)) << "a layout naming no row leaves the header's questions";

  // While the labels are locked the call returns false and touches nothing. The same call after
  // unlocking fills question 2, so it was the lock that stopped it and not the file.
  documents::DocParams().DocLockQuestionLabels = true;
  EXPECT_FALSE(
      LoadLayoutQuestionNamesInto(documents::DocParams(), QStringLiteral("Fattura Def"), QStringLiteral("Pdp"), false));
  EXPECT_TRUE(documents::DocParams().DocParamQuestions[2].isEmpty()) << "locked questions keep their names";
  documents::DocParams().DocLockQuestionLabels = false;
  LoadLayoutQuestionNamesInto(documents::DocParams(), QStringLiteral("Fattura Def"), QStringLiteral("Pdp"), false);
  EXPECT_EQ(documents::DocParams().DocParamQuestions[2], QStringLiteral("Banca"));
}

// A kind whose parameters are read for the first time gets its print layouts and, from module 1's
// layout, its free header questions with the answers their words suggest; the file keeps them.
TEST_F(PdpLayoutFileTest, ParametersReadTheFirstTimeTakeTheQuestionsOfModuleOnesLayout) {
  QByteArray bytes;
  ASSERT_TRUE(core::ReadFileBytes(TestDataPath(QStringLiteral("printing/current.Pdp")), bytes));
  // The layout must be in place before the parameters are loaded, because the questions are taken
  // during that first load.
  ASSERT_TRUE(
      core::WriteFileBytes(core::WorkingFolders().DocumentsFolder.file(QStringLiteral("Fattura Def.Pdp")), bytes));
  documents::Doc().CurrentDocKind = 1;
  documents::SetCurrentSeriesIndex(0);
  const QString file = documents::GetDocumentParametersFileName(1);
  // The questions are taken from the layout only while the kind has no parameters file, so an
  // existing one would make the test prove nothing.
  ASSERT_FALSE(QFile::exists(file));
  documents::LoadCurrentDocumentParameters();
  EXPECT_EQ(documents::DocParams().DocParamQuestions[1], QStringLiteral("Pagamento"));
  EXPECT_EQ(documents::DocParams().DocParamQuestions[3], QStringLiteral("Annotazioni"));
  ASSERT_TRUE(QFile::exists(file));
  // Resets the parameters in memory, so that the name found after the second load can only have
  // been read back.
  documents::SetDocumentParameterDefaults();
  documents::LoadCurrentDocumentParameters();
  EXPECT_EQ(documents::DocParams().DocParamQuestions[2], QStringLiteral("Banca")) << "kept in the file";
}

// A number that cannot be read becomes 0 and is reported with its text, and reading goes on at the
// next line: the height after it is still 297, and so is the text near the end.
TEST_F(PdpLayoutFileTest, BadNumbersAreReportedOnceWithTheFileAndTheValuesReadStay) {
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(TestDataPath(QStringLiteral("printing/current.Pdp")), lines));
  lines[3] = QStringLiteral("duecento");  // SheetWidth
  ASSERT_TRUE(core::WriteTextLines(pathOf(QStringLiteral("bad.Pdp")), lines));
  ASSERT_TRUE(ReadPdpLayout(pathOf(QStringLiteral("bad.Pdp")), false));
  EXPECT_EQ(PdpLayout().SheetWidth, 0);
  EXPECT_EQ(PdpLayout().SheetHeight, 297);
  EXPECT_EQ(PdpLayout().FullDiscountText, QStringLiteral("Omaggio")) << "the rest is read";
  const QString shown = port.messageTexts().join(u'|');
  EXPECT_TRUE(shown.contains(QStringLiteral("Dati numerici errati"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("duecento")));
}

// A count read from a file may be larger than the section's array. The surplus placements must
// still be read, to keep the following lines in step, but not stored.
TEST_F(PdpLayoutFileTest, CountsBeyondTheirSectionStoreNothingBeyondIt) {
  PdpLayoutState layout;
  // Number 33 is the last place in the section. Giving it a width makes the block run through all
  // 33, the first 32 with a single empty line each.
  layout.AdditionalDataFields[33].Lung1 = 10;
  layout.AdditionalDataNames[33] = QStringLiteral("Ultima");
  QStringList lines = PdpLayoutLines(layout);
  // The additional-data block follows the 180 shapes: its count, then 33 placements.
  const int countLine = kShapesCountLine + 1 + 180 * 10;
  ASSERT_EQ(lines.at(countLine), QStringLiteral("33"));
  lines[countLine] = QStringLiteral("34");
  // Lands just after the last placement: 32 empty ones of one line and ten lines for number 33. If
  // this line were not consumed as number 34, it would be taken for the count of names, and Ultima
  // would be lost.
  lines.insert(countLine + 1 + 32 * 1 + 10, QStringLiteral(""));  // a 34th placement, code 0
  PdpLayoutState back;
  ASSERT_TRUE(ReadPdpLayoutLines(lines, back).headerKnown);
  EXPECT_EQ(back.AdditionalDataFields[33].Lung1, 10);
  EXPECT_EQ(back.AdditionalDataNames[33], QStringLiteral("Ultima")) << "the surplus placement was consumed";

  // A count far beyond the file ends the reading at the file's end.
  QStringList huge = PdpLayoutLines(layout);
  huge[countLine] = QStringLiteral("999999999");
  // Cuts the file inside the placements, which take 32 + 10 = 42 lines, so the reader must stop at
  // the last line and not go on for the count it was given.
  huge = huge.mid(0, countLine + 40);
  PdpLayoutState cut;
  EXPECT_TRUE(ReadPdpLayoutLines(huge, cut).headerKnown);
}

// The width of 123 is a marker: it differs from the 210 in the file, so a full read into the
// shared layout would show.
TEST_F(PdpLayoutFileTest, DescriptionOnlyReadLeavesTheRestOfTheLayout) {
  PdpLayout().SheetWidth = 123;
  QString description;
  ReadPdpLayoutDescription(copyFixture(QStringLiteral("current.Pdp")), description);
  EXPECT_EQ(description, QStringLiteral("Fattura A4 cliente"));
  EXPECT_EQ(PdpLayout().SheetWidth, 123);
  // The variable still holds the description read before, so the empty result shows that a missing
  // file clears it.
  ReadPdpLayoutDescription(pathOf(QStringLiteral("missing.Pdp")), description);
  EXPECT_EQ(description, QString());
}

// Totals 3, 6, 9 and 12 are copied to 30, 31, 32 and 33, in that order. This happens only while
// OnlyExemptVatDescriptions is true and none of the four targets is placed; a single coordinate,
// such as y2 = 1 on number 33, is enough to count as placed.
TEST_F(PdpLayoutFileTest, UnplacedVatDescriptionsTakeThePlacesOfTheSlotTaxes) {
  PdpLayoutState layout;
  for (int n : {3, 6, 9, 12}) layout.TotalFields[n].Lung1 = n;
  AdjustVatDescriptions(layout);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(layout.TotalFields[30 + k].Lung1, 3 + 3 * k);
  PdpLayoutState placed;
  placed.TotalFields[3].Lung1 = 3;
  placed.TotalFields[33].y2 = 1;
  AdjustVatDescriptions(placed);
  EXPECT_EQ(placed.TotalFields[30].Lung1, 0) << "one of them placed: none is copied";
  PdpLayoutState everyVat;
  everyVat.OnlyExemptVatDescriptions = false;
  everyVat.TotalFields[3].Lung1 = 3;
  AdjustVatDescriptions(everyVat);
  EXPECT_EQ(everyVat.TotalFields[30].Lung1, 0);
}

// A current file written by another program with the pitch line left empty: the description's
// placement, read further down than the pitch, becomes the annotations' placement.
TEST_F(PdpLayoutFileTest, EmptyAnnotationPitchCopiesTheDescriptionPlacementOfACurrentFile) {
  PdpLayoutState written;
  // A reference into the layout, so the values set through it are the ones PdpLayoutLines writes
  // out.
  RecParDoc2& description = written.DetailFields[2];
  description.Cart1 = QStringLiteral("Arial");
  description.Lung1 = 78;
  description.x1 = 40;
  description.y1 = 1.5;
  description.Size1 = 9;
  QStringList lines = PdpLayoutLines(written);
  const auto head = LayoutHeadLines();
  const auto pitch = std::find_if(head.begin(), head.end(),
                                  [](const LayoutLine& l) { return std::string_view(l.name) == "AnnotationPitch"; });
  ASSERT_NE(pitch, head.end());
  // The line is found by its name in LayoutHeadLines(), so the test still hits the pitch if lines
  // are added before it; the assertion on 3, the default, confirms the place.
  const qsizetype pitchLine = 1 + (pitch - head.begin());  // after the header line
  ASSERT_EQ(lines.at(pitchLine), QStringLiteral("3"));
  lines[pitchLine].clear();
  // The copy can be made only once the whole file is read: when the empty pitch is met, the
  // description's placement is not known yet and copying at once would give an empty one.
  PdpLayoutState read;
  ASSERT_TRUE(ReadPdpLayoutLines(lines, read).headerKnown);
  EXPECT_EQ(read.AnnotationPitch, 3);
  const RecParDoc2& annotation = read.DetailFields[31];
  EXPECT_EQ(annotation.Lung1, 78);
  EXPECT_EQ(annotation.x1, 40);
  EXPECT_EQ(annotation.Cart1, QStringLiteral("Arial"));
  EXPECT_EQ(annotation.Size1, 9);
  EXPECT_EQ(annotation.y1, 0) << "its Y cleared";
  EXPECT_EQ(read.DetailFields[2].y1, 1.5) << "the description keeps its own";
  // A placed annotation is kept as it is.
  written.DetailFields[31].Lung1 = 50;
  written.DetailFields[31].x1 = 12;
  lines = PdpLayoutLines(written);
  lines[pitchLine].clear();
  ASSERT_TRUE(ReadPdpLayoutLines(lines, read).headerKnown);
  EXPECT_EQ(read.DetailFields[31].Lung1, 50);
  EXPECT_EQ(read.DetailFields[31].x1, 12);
}

// A caption is the kind's number, a hyphen and its name, and the way back relies on the number
// alone. Kinds outside 1 to 6 have no caption, and a text without a leading number, or an empty
// one, gives 0.
TEST_F(PdpLayoutFileTest, ShapeKindsAndTheirCaptions) {
  EXPECT_EQ(ShapeKindCaption(3), QStringLiteral("3-Rettangolo arrotondato"));
  EXPECT_EQ(ShapeKindCaption(0), QString());
  EXPECT_EQ(ShapeKindCaption(7), QString());
  EXPECT_EQ(ShapeKindFromCaption(QStringLiteral("6-Rettangolo arrotondato pieno")), 6);
  EXPECT_EQ(ShapeKindFromCaption(QStringLiteral("Linea")), 0);
  EXPECT_EQ(ShapeKindFromCaption(QString()), 0);
}

}  // namespace
