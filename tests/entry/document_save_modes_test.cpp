// Saving under another number, book or kind from the editing cycle: the copy read back from
// the files, the original kept, the copy reopened, and no document overwritten unasked.
#include <optional>

#include "core/command_routines.h"
#include "core/messages.h"
#include "core/system_data.h"
#include "documents/document_records.h"
#include "documents/document_series.h"
#include "documents/document_state_before_edit.h"
#include "editing_cycle_fixture.h"
#include "entry/document_save_as.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"
#include "entry/line_grid_lines.h"
#include "entry/save_as_other_kind.h"
#include "storage/archive_types.h"
#include "support/full_disk.h"

namespace {

using entry_testing::AddLine;
using entry_testing::EditingCycleTest;

// "Salva documento su altro tipo ...": the user picks the kind (and 2026, first book), then
// "OK" or "Annulla".
class ScriptedKindWindow : public entry::SaveAsKindWindow {
 public:
  // The kind counts from 1, while the window's list counts from 0: kind 2 becomes item 1 in run.
  int kind = 2;
  bool confirm = true;
  int shown = 0;
  bool run(entry::SaveAsKindView& view) override {
    ++shown;
    view.kindItem = kind - 1;
    view.year = 2026;
    entry::RefreshSaveAsTarget(view);
    // The book is set after the first refresh, so whatever that refresh leaves in the series is
    // replaced by the first book; the second refresh then works out the target for the complete
    // choice.
    view.series = 0;
    entry::RefreshSaveAsTarget(view);
    return confirm;
  }
};

class SaveModesTest : public EditingCycleTest {
 protected:
  // The installed window is a member of this fixture, so it is taken out before the fixture goes
  // and no dangling pointer is left behind.
  void TearDown() override {
    entry::InstallSaveAsKindWindow(nullptr);
    EditingCycleTest::TearDown();
  }
  void SetUp() override {
    EditingCycleTest::SetUp();
    // Two books for each entry, so that index 1, book B, exists as a target.
    for (int& c : core::Customisation().SeriesCounts) c = 2;
    // Stands in for the choice of a book. A negative chosenBook makes it return false, which is
    // how a test cancels the choice.
    core::CommandRoutines().Routines[QStringLiteral("ChooseDocumentSeries")] = [this](const QStringList&) {
      ++bookChoices;
      documents::SetCurrentSeriesIndex(chosenBook);
      return chosenBook >= 0;
    };
    entry::InstallSaveAsKindWindow(&kinds);
  }
  // The invoice opened, a line added, the save-as command given; the reopened copy then closed.
  void saveInvoiceAs(entry::SaveModeCode mode) {
    // The scripted screens use shown as the index of their next step. Without the reset, a second
    // call in the same test would run past the steps and get -10 as close code.
    lines.shown = header.shown = 0;
    // The first showing edits and asks for the mode; showLineEditor hands that request over and
    // clears it, so the second showing, on the reopened copy, closes with no save mode.
    lines.steps = {[this, mode] {
                     AddLine(QStringLiteral("DADO8"), 50);
                     lines.asked.saveMode = mode;
                     return int(entry::kLinesSave);
                   },
                   [] { return int(entry::kLinesClose); }};
    header.steps = {[] { return int(entry::kHeaderClose); }};
    saved = modifyInvoice();
  }
  bool saved = false;  // the last saveInvoiceAs saved
  int chosenBook = 1;  // series B; -1 cancels the choice
  ScriptedKindWindow kinds;
  int bookChoices = 0;
};

// The 100 pieces from writeInvoice and the 50 added in the editor, in the code=quantity form that
// storedLines returns.
const QStringList kSavedLines = {QStringLiteral("VITE8=100"), QStringLiteral("DADO8=50")};

struct SaveAsCase {
  const char* name;
  entry::SaveModeCode mode;
  int answer;  // to the mode's own question, 0 none
  // Where the copy is expected; series counts from 0, so 1 is book B.
  int kind, series, number;
  bool keepsDate;
};

class EachSaveAsModeTest : public SaveModesTest, public testing::WithParamInterface<SaveAsCase> {};

TEST_P(EachSaveAsModeTest, WritesTheCopyReopensItAndKeepsTheOriginal) {
  const SaveAsCase& c = GetParam();
  writeInvoice();
  const QMap<QString, QByteArray> original = invoiceFiles();
  // Queued only for a mode that asks. The check that no answer is left pending then proves the
  // question was really put.
  if (c.answer) port.answerNext(c.answer);
  saveInvoiceAs(c.mode);
  EXPECT_TRUE(saved);
  EXPECT_EQ(lines.shown, 2) << "the copy is opened at once";
  EXPECT_EQ(port.pendingAnswers(), 0);
  EXPECT_EQ(documents::StateBeforeEdit().number, c.number) << "the copy's opened state";
  EXPECT_EQ(storedLines(c.kind, c.series, c.number), kSavedLines);
  // This refers to the current header, which storedLines has just filled from the copy's files.
  // Reading another document changes it, so the copy's checks come before the original is read
  // again below.
  const documents::Rec_TestFatt2v& copy = documents::DocHeader();
  EXPECT_EQ(copy.NOMECLIFATT, 1);
  EXPECT_EQ(copy.DGG == 10 && copy.DMM == 2, c.keepsDate);
  // A copy in the same book shares the FT_26A prefix, so the file set has grown and cannot equal
  // the snapshot; only the original's lines are compared. Elsewhere the original's files must
  // match byte for byte.
  if (c.kind == 1 && c.series == 0) {
    EXPECT_EQ(storedLines(), QStringList{QStringLiteral("VITE8=100")}) << "the original stays as it was";
  } else {
    EXPECT_EQ(invoiceFiles(), original) << "the original stays as it was";
  }
}

// Number 1 of book A is taken, so a new document there gets 2; book B and kind 2 are still empty,
// so their copies get 1. The two duplicates alone keep the date 10/2.
INSTANTIATE_TEST_SUITE_P(Modes, EachSaveAsModeTest,
                         testing::Values(SaveAsCase{"SalvaComeNuovo", entry::kSaveAsNew, 1, 1, 0, 2, false},
                                         SaveAsCase{"NuovoNumeroEData", entry::kSaveInOtherBook, 0, 1, 1, 1, false},
                                         SaveAsCase{"AltroTipo", entry::kSaveAsOtherKind, 0, 2, 0, 1, false},
                                         SaveAsCase{"Duplicato", entry::kSaveAsDuplicate, 0, 1, 1, 1, true},
                                         SaveAsCase{"DuplicatoRaggruppato", entry::kSaveAsGroupedDuplicate, 0, 1, 1, 1,
                                                    true}),
                         [](const testing::TestParamInfo<SaveAsCase>& info) { return std::string(info.param.name); });

// Three refusals by three routes: a message box, the book routine returning false and the kind
// window returning false. Each time the added line must still reach invoice 1.
TEST_F(SaveModesTest, ADeclinedOrCancelledSaveAsSavesTheDocumentInPlace) {
  writeInvoice();
  port.answerNext(2);  // "No" to "Confermi salvataggio come nuovo doc."
  saveInvoiceAs(entry::kSaveAsNew);
  EXPECT_EQ(lines.shown, 1) << "nothing to reopen";
  EXPECT_EQ(storedLines(), kSavedLines);
  EXPECT_TRUE(port.boxes().first().text.contains(QStringLiteral("Confermi salvataggio come nuovo doc.")));

  // Written afresh to drop the DADO8 line saved by the previous part, which would otherwise appear
  // twice.
  writeInvoice();
  chosenBook = -1;
  saveInvoiceAs(entry::kSaveInOtherBook);
  EXPECT_EQ(storedLines(), kSavedLines);
  EXPECT_TRUE(invoiceFiles(QStringLiteral("FT_26B")).isEmpty());

  writeInvoice();
  kinds.confirm = false;  // "Annulla" on the other kind
  saveInvoiceAs(entry::kSaveAsOtherKind);
  EXPECT_EQ(kinds.shown, 1);
  EXPECT_EQ(lines.shown, 1) << "nothing to reopen";
  EXPECT_EQ(storedLines(), kSavedLines);
  EXPECT_TRUE(invoiceFiles(QStringLiteral("DT_26A")).isEmpty());
}

TEST_F(SaveModesTest, ACopyTakesTheRowsTypedInTheGrid) {
  entry::EditorLines().setProgramRowCount(20);
  // The fixture's set-up removes the grid-to-document hook; this test needs it, because its rows
  // exist only in the grid.
  entry::InstallLineGridHooks();
  writeInvoice();
  lines.steps = {[this] {
                   entry::EditorLines().setField(entry::kFieldCode, 2, QStringLiteral("DADO8"));
                   entry::EditorLines().setField(entry::kFieldQuantity, 2, QStringLiteral("50"));
                   // AddLine marks the change itself, but here the cells are filled directly, so
                   // the step has to do it.
                   entry::MarkHeaderModified();
                   lines.asked.saveMode = entry::kSaveAsNew;
                   return int(entry::kLinesSave);
                 },
                 [] { return int(entry::kLinesClose); }};
  port.answerNext(1);  // "Confermi salvataggio come nuovo doc."
  modifyInvoice();
  // Removed before the read-back, so that the lines compared come from the files and not from the
  // grid.
  entry::InstallGridToDocument(nullptr);
  EXPECT_EQ(storedLines(1, 0, 2), kSavedLines);
  EXPECT_EQ(storedLines(), QStringList{QStringLiteral("VITE8=100")});
}

TEST_F(SaveModesTest, AFailedCopyPutsBackTheLinesBillOfMaterialsLinks) {
  core::SystemData().BomDuplicateInDocuments = true;
  writeInvoice();
  documents::Doc().CurrentDocLines->REC.nRecDbase = 7;  // the line's bill of materials
  ASSERT_TRUE(documents::SaveCurrentDocument(false));
  // Optional, so that the disk can become full inside the first step and be released in the
  // second, with only the save between them failing.
  std::optional<testing_support::FullDisk> full;
  qint32 linkOnReturn = 0;
  lines.steps = {[&] {
                   lines.asked.saveMode = entry::kSaveAsNew;
                   full.emplace(1);  // nothing can be written
                   return int(entry::kLinesSave);
                 },
                 [&] {
                   full.reset();
                   // Read while the editor is open again after the failed save. The initial 0
                   // makes the test fail if that second showing never comes.
                   linkOnReturn = documents::Doc().CurrentDocLines->REC.nRecDbase;
                   return int(entry::kLinesClose);
                 }};
  port.answerNext(1);  // "Confermi salvataggio come nuovo doc."
  modifyInvoice();
  EXPECT_EQ(lines.shown, 2);
  EXPECT_EQ(linkOnReturn, 7);
}

TEST_F(SaveModesTest, SaveAsOtherSideMarksThePartyToReplaceAndReopensOnTheHeader) {
  writeInvoice();
  storage::ClientsArchive()->DAT.NomeElemento1s = QStringLiteral("Paziente");  // the shop's own word
  kinds.kind = 5;                                                              // a purchase invoice from a sales one
  saveInvoiceAs(entry::kSaveAsOtherKind);
  EXPECT_EQ(header.shown, 1) << "the copy opens on its header";
  EXPECT_EQ(storedLines(5, 0, 1), kSavedLines);
  const documents::Rec_TestFatt2v& copy = documents::DocHeader();
  // Client 1 means nothing on the purchase side, so a placeholder code stands in both header and
  // key until the user picks the party; the old name stays readable behind the warning.
  EXPECT_EQ(copy.NOMECLIFATT, 9999993);
  EXPECT_EQ(documents::Doc().CurrentDocKey.REC.NOMECLIFATT, 9999993);
  EXPECT_EQ(copy.DestFattNom1, QStringLiteral("N.B. >>> sostituire >>> Ferramenta Rossi S.r.l."));
  EXPECT_TRUE(port.messageTexts()
                  .join(QLatin1Char('|'))
                  .contains(QStringLiteral("Ricordarsi di sostituire il Paziente nel documento creato")));
}

TEST_F(SaveModesTest, DuplicateOnABookFurtherOnAsksToKeepItsNumber) {
  // These leave book B current, so the plain writeInvoice must come last to return to invoice 1 of
  // book A, the one being edited.
  writeInvoice(1, 1, QStringLiteral("ALTRO"));
  writeInvoice(1, 2, QStringLiteral("ALTRO"));  // book B's next number is 3
  writeInvoice();
  port.answerNext(1);  // keep number 1 ...
  port.answerNext(1);  // ... and overwrite the document there
  saveInvoiceAs(entry::kSaveAsDuplicate);
  // Two questions are due: number 1 is behind the book's next number 3, and it already holds a
  // document. The assertion also guards the indexing below.
  ASSERT_GE(port.boxes().size(), 2) << port.boxes().first().text.toStdString();
  EXPECT_TRUE(port.boxes()[0].text.contains(
      QStringLiteral("Confermi salvataggio sul progressivo precedente 1 invece del nuovo progressivo 3")));
  EXPECT_EQ(storedLines(1, 1, 1), kSavedLines);
}

// Both duplicates keep their number: in another book it may already hold a document.
class DuplicateOntoTakenNumberTest : public SaveModesTest, public testing::WithParamInterface<entry::SaveModeCode> {};

TEST_P(DuplicateOntoTakenNumberTest, AsksFirstAndNoLeavesThatDocumentByteIdentical) {
  writeInvoice(1, 1, QStringLiteral("ALTRO"));  // book B's number 1 is taken
  // Book B is still current here, so the 0 goes to its counter; after the next writeInvoice it
  // would go to book A's.
  documents::Doc().CurrentDocNumber = 0;
  documents::WriteLastDocumentNumber();  // while its counter says it is free
  writeInvoice();
  const QMap<QString, QByteArray> bookB = invoiceFiles(QStringLiteral("FT_26B"));
  // The book's next number skips the live document, so keeping number 1 is asked first.
  port.answerNext(1);  // keep number 1 ...
  port.answerNext(2);  // ... "No": keep the document there
  saveInvoiceAs(GetParam());
  ASSERT_EQ(port.boxes().size(), 2) << port.boxes().last().text.toStdString();
  EXPECT_TRUE(port.boxes().first().text.contains(
      QStringLiteral("Confermi salvataggio sul progressivo precedente 1 invece del nuovo progressivo 2")));
  const QString question = port.boxes().last().text;
  EXPECT_TRUE(
      question.contains(QStringLiteral("Il documento N.1 del 10/02/2026 di Ferramenta Rossi S.r.l. esiste già")))
      << question.toStdString();
  // Compared as whole files, so even a rewrite with the same lines but other bytes would be
  // caught.
  EXPECT_EQ(invoiceFiles(QStringLiteral("FT_26B")), bookB);
  EXPECT_EQ(storedLines(1, 1, 1), QStringList{QStringLiteral("ALTRO=100")});
  EXPECT_EQ(storedLines(), kSavedLines) << "the edited document is saved in place";
}

INSTANTIATE_TEST_SUITE_P(Modes, DuplicateOntoTakenNumberTest,
                         testing::Values(entry::kSaveAsDuplicate, entry::kSaveAsGroupedDuplicate));

TEST_F(SaveModesTest, ACopyAsAnotherKindMovesItsDatesIntoTheDocumentYear) {
  struct Case {
    quint16 day, month;
    int year;
    quint16 movedDay;
  };
  // From 29/2/2024, the year 2025 has no such day and gives 28/2, while 2028 is a leap year and
  // keeps the 29th. An ordinary day such as 10/2 changes only its year.
  for (const Case& c : {Case{29, 2, 2025, 28}, Case{29, 2, 2028, 29}, Case{10, 2, 2025, 10}}) {
    SCOPED_TRACE(c.year);
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    // Both dates of the header start equal, so each must show the same move.
    h.DGG = h.IncG = c.day;
    h.DMM = h.IncM = c.month;
    h.DAA = h.IncA = 2024;
    documents::Doc().CurrentDocYear = c.year;
    entry::MoveDocumentDatesIntoDocumentYear();
    EXPECT_EQ(h.DGG, c.movedDay);
    EXPECT_EQ(h.IncG, c.movedDay);
    EXPECT_EQ(h.DMM, c.month);
    EXPECT_EQ(h.DAA, c.year);
    EXPECT_EQ(h.IncA, c.year);
  }
}

}  // namespace
