// Long descriptions wrapped over continuation rows of the line editor's grid.
#include "entry/long_description_lines.h"

#include <gtest/gtest.h>

#include "core/help_files.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_parameters.h"
#include "documents/long_description.h"
#include "entry/line_editing_commands.h"
#include "entry/line_editor_setup.h"
#include "line_editor_fixture.h"

namespace {

using entry::kFieldCode;
using entry::kFieldDescription;
using entry::kFieldQuantity;
using entry_testing::LineEditorTest;

// The window answering with fixed lines and width.
class AnsweringWindow : public documents::LongDescriptionDialog {
 public:
  // What the window will answer; a test fills it in before the call.
  documents::LongDescriptionAnswer answer;
  // Keeps the request, so a test can check which text the window was opened with.
  documents::LongDescriptionRequest asked;
  documents::LongDescriptionAnswer run(const documents::LongDescriptionRequest& request) override {
    asked = request;
    return answer;
  }
};

// Every test starts with an article in row 1 and a second one, VTI, in row 2. The second serves as
// a marker: the row where it ends up tells how many continuation rows were inserted above it.
class LongDescriptionLinesTest : public LineEditorTest {
 protected:
  void SetUp() override {
    LineEditorTest::SetUp();
    documents::DocParams().DocLongDescriptionWidth = 60;
    putRow(1, {{kFieldCode, QStringLiteral("TRP-18")}, {kFieldQuantity, QStringLiteral("1")}});
    putRow(2, {{kFieldCode, QStringLiteral("VTI")}, {kFieldDescription, QStringLiteral("Viti")}});
  }
  void TearDown() override {
    // The tests install windows that are local to them and gone by now, so the pointer is dropped
    // here, even after a test that stopped early.
    documents::InstallLongDescriptionDialog(nullptr);
    LineEditorTest::TearDown();
  }
  // Both ends are included, so 1 to 4 gives four texts.
  static QStringList descriptions(int from, int to) {
    QStringList d;
    for (int r = from; r <= to; ++r) d << cell(kFieldDescription, r);
    return d;
  }
};

// Without a blank to break at, the text is cut at the width: 200 = 3 x 60 + 20. The first piece
// stays in row 1 and three rows are inserted for the others.
TEST_F(LongDescriptionLinesTest, TwoHundredCharactersWithoutBlanksBecomeFourRows) {
  const QString text = QString(200, QLatin1Char('x'));
  entry::EditorLines().setField(kFieldDescription, 1, text);
  ASSERT_TRUE(entry::NeedsDescriptionWrap(entry::EditorLines(), 1, 60));
  entry::EditRowLongDescription(entry::EditorLines(), 1, true, false, text);
  EXPECT_EQ(descriptions(1, 4), QStringList({text.left(60), text.left(60), text.left(60), text.left(20)}));
  EXPECT_EQ(cell(kFieldCode, 5), QStringLiteral("VTI"));  // three rows inserted above it
  EXPECT_TRUE(entry::IsDescriptionContinuationRow(entry::EditorLines(), 2));
  // The rows below the insertion are numbered again, so VTI shows 5 and no longer 2.
  EXPECT_EQ(entry::EditorLines().cell(entry::kRowNumberColumn, 5), QStringLiteral("5"));
}

TEST_F(LongDescriptionLinesTest, AShorterTextEmptiesTheRowsNoLongerNeededAndTheWidthIsKept) {
  entry::EditorLines().setField(kFieldDescription, 1, QStringLiteral("Trapano"));
  // Each line break starts a new row even though all three lines fit in 60 characters. Two rows
  // are inserted and VTI moves from 2 to 4.
  entry::EditRowLongDescription(entry::EditorLines(), 1, true, true, QStringLiteral("Riga uno\nRiga due\nRiga tre"));
  EXPECT_EQ(descriptions(1, 3),
            QStringList({QStringLiteral("Riga uno"), QStringLiteral("Riga due"), QStringLiteral("Riga tre")}));
  ASSERT_EQ(cell(kFieldCode, 4), QStringLiteral("VTI"));

  AnsweringWindow window;
  window.answer = {true, {QStringLiteral("Trapano avvitatore")}, 10};
  documents::InstallLongDescriptionDialog(&window);
  ASSERT_TRUE(entry::EditRowLongDescription(entry::EditorLines(), 1, false, false, QString()));
  // The window opens on the text of the row and its continuations together, and stops before VTI,
  // which has a code of its own.
  EXPECT_EQ(window.asked.lines,
            QStringList({QStringLiteral("Riga uno"), QStringLiteral("Riga due"), QStringLiteral("Riga tre")}));
  // Eighteen characters do not fit in the new width, so the text breaks at its blank into two
  // rows, and the third, no longer needed, is emptied.
  EXPECT_EQ(descriptions(1, 3), QStringList({QStringLiteral("Trapano"), QStringLiteral("avvitatore"), QString()}));
  EXPECT_EQ(cell(kFieldCode, 4), QStringLiteral("VTI"));          // emptied, not deleted
  EXPECT_EQ(documents::DocParams().DocLongDescriptionWidth, 15);  // 10 is stored as 15
}

// "Tabella delle Descrizioni": the chosen text takes the client's fields it names and, too long
// for the kind's width, opens the long-description window on it.
TEST_F(LongDescriptionLinesTest, ADescriptionFromTheTableTakesTheClientsFieldsAndWrapsWhenTooLong) {
  // The placeholder is filled from the client of the current document, so the document has to be
  // started first.
  startDocument(1, 1);  // Ferramenta Rossi
  ASSERT_TRUE(entry::TakeDescriptionFromTable(entry::EditorLines(), 1, QStringLiteral("Consegna a [Ragione Sociale]")));
  EXPECT_EQ(cell(kFieldDescription, 1), QStringLiteral("Consegna a Ferramenta Rossi S.r.l."));
  // The cell already holds this very text, so nothing is taken and the call says so.
  EXPECT_FALSE(entry::TakeDescriptionFromTable(entry::EditorLines(), 1, cell(kFieldDescription, 1)));

  AnsweringWindow window;
  documents::InstallLongDescriptionDialog(&window);
  // 10 + 70 = 80 characters, over the width of 60, so this text has to pass through the window;
  // the 34 of the one above did not.
  const QString longText = QStringLiteral("Montaggio ") + QString(70, QLatin1Char('x'));
  window.answer = {true, {longText}, 60};
  ASSERT_TRUE(entry::TakeDescriptionFromTable(entry::EditorLines(), 1, longText));
  EXPECT_EQ(window.asked.lines, QStringList{longText});
  // The first break falls at the blank after "Montaggio", because the run of 70 cannot share its
  // row. That run is then cut at 60, leaving 10 for a third row.
  EXPECT_EQ(descriptions(1, 3),
            (QStringList{QStringLiteral("Montaggio"), QString(60, QLatin1Char('x')), QString(10, QLatin1Char('x'))}));
  EXPECT_EQ(cell(kFieldCode, 4), QStringLiteral("VTI"));
}

TEST_F(LongDescriptionLinesTest, WidthLengthLabelAndPageNumbers) {
  // A first width that is too small, such as 10, gives way to the second, and a second of 0 to 60.
  // Nothing goes beyond 160, whichever argument it comes from, while a usable first width such as
  // 45 is kept as it is.
  EXPECT_EQ(entry::LongDescriptionWidth(10, 0), 60);
  EXPECT_EQ(entry::LongDescriptionWidth(10, 200), 160);
  EXPECT_EQ(entry::LongDescriptionWidth(200, 40), 160);
  EXPECT_EQ(entry::LongDescriptionWidth(45, 40), 45);
  const entry::DescriptionLengthView v = entry::DescriptionLengthOf(61, 60, 60);
  EXPECT_EQ(v.text, QStringLiteral("Lung. 61/60"));
  EXPECT_TRUE(v.overWidth && v.beep);
  // The same length beeps with 60 as the last argument and not with 62, so being counted does not
  // by itself make a sound.
  EXPECT_FALSE(entry::DescriptionLengthOf(61, 60, 62).beep);
  EXPECT_EQ(entry::GetActiveTabNumber(entry::kPageDeadlines), 1);
  EXPECT_EQ(entry::GetActiveTabNumber(entry::kPageCashBook), 4);
}

TEST_F(LongDescriptionLinesTest, ProofNotesFiles) {
  // The notes are written to the temporary folder, which is pointed at the test's own data first.
  core::WorkingFolders().TempFolder = dataFolder();
  // A reference to the shared header: what is set here is what WriteProofHeaderNotes reads.
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.DestFattNom1 = QStringLiteral("Ferramenta Rossi");
  h.DestFattCit = QStringLiteral("Bologna");
  h.Cap = QStringLiteral("40121");
  h.Prov = QStringLiteral("BO");
  ASSERT_TRUE(entry::WriteProofHeaderNotes());
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(core::GetPrintNotesTempFile(QLatin1Char('1')), lines));
  EXPECT_EQ(lines[1], QString(30, QLatin1Char(' ')) + QStringLiteral("Spett.le: Ferramenta Rossi"));
  EXPECT_EQ(lines[4], QString(40, QLatin1Char(' ')) + QStringLiteral("40121 Bologna BO"));
  // The third amount is empty and is left out of the sum together with its plus sign; the last one
  // goes after the equals sign.
  ASSERT_TRUE(entry::WriteProofTotalsNotes(
      {QStringLiteral("100,00"), QStringLiteral("22,00"), QString(), QStringLiteral("122,00")}));
  // The totals go to a file of their own, number 2, so they do not overwrite the header notes in
  // number 1.
  ASSERT_TRUE(core::ReadTextLines(core::GetPrintNotesTempFile(QLatin1Char('2')), lines));
  EXPECT_EQ(lines[1], QStringLiteral("Totale: 100,00 + 22,00 = 122,00"));
}

}  // namespace
