// The line editor's small dialogs through scripted windows: assign total, line marks, multiple
// column fill, update fields and save as another kind; "Annulla" leaves everything as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <tuple>

#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/field_lists.h"
#include "core/number_format_state.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "documents/document_files.h"
#include "documents/document_series.h"
#include "entry/assign_total_dialog.h"
#include "entry/forms/assign_total_form.h"
#include "entry/forms/line_update_fields_form.h"
#include "entry/forms/save_as_other_kind_form.h"
#include "entry/line_dialogs_memory.h"
#include "entry/line_grid_articles.h"
#include "entry/line_grid_lines.h"
#include "entry/line_marks.h"
#include "entry/line_update_fields.h"
#include "entry/multiple_column_fill.h"
#include "entry/save_as_other_kind.h"
#include "line_editor_fixture.h"
#include "support/fresh_installation_test.h"
#include "support/search_box_keys.h"
#include "support/worker_processes.h"

namespace {

using entry_testing::LineEditorTest;

// A window that lets the test change the view, then confirms or cancels.
template <class Window, class View>
class ScriptedWindow : public Window {
 public:
  // The view is copied into `shown` before `change` runs, so a test that reads `shown` afterwards
  // sees what the dialog code prepared, never the script's own edits.
  bool run(View& view) override {
    shown = view;
    if (change) change(view);
    return confirm;
  }
  // Runs whether or not the window confirms, which lets a test edit the view and then cancel, to
  // see what is dropped and what is remembered. Left empty, the view goes back exactly as it came.
  std::function<void(View&)> change;
  bool confirm = true;
  // Holds the view of the latest run only; it is not cleared between runs, so read it before the
  // window opens again.
  View shown;
};

// Everything of the current document a dialog could touch.
struct DocumentSnapshot {
  // TakeSnapshot fills these four by position. They are all plain ints, so reordering them here
  // without changing the initialiser would compile and mix them up.
  int kind, year, number, series;
  documents::Rec_TestFatt2v header;
  std::vector<documents::Rec_DettFatt2v> lines;
  std::vector<QString> cells;
  // Compares every member, the grid's texts included. It needs the header and line records to be
  // comparable themselves, otherwise the defaulted operator is deleted.
  bool operator==(const DocumentSnapshot&) const = default;
};
// Copies records and texts by value, so a snapshot taken before a dialog does not follow the
// document when the dialog changes it.
DocumentSnapshot TakeSnapshot() {
  const documents::DocumentState& d = documents::Doc();
  DocumentSnapshot s{d.CurrentDocKind,
                     d.CurrentDocYear,
                     d.CurrentDocNumber,
                     documents::GetCurrentSeriesIndex(),
                     d.CurrentDocHeader.REC,
                     {},
                     {}};
  // Walks the chain of lines through `Pasucc` up to the null end; a document without lines gives
  // an empty list.
  for (documents::ARTC* n = d.CurrentDocLines; n; n = n->Pasucc) s.lines.push_back(n->REC);
  const entry::LineEditorGrid& g = entry::EditorLines();
  // Starts from row 0, the headings, so a changed caption counts as a difference too. The cells
  // are laid row after row: cell (c, r) ends up at r * columnCount + c.
  for (int r = 0; r < g.programRowCount(); ++r)
    for (int c = 0; c < g.columnCount(); ++c) s.cells.push_back(g.cell(c, r));
  return s;
}

class LineDialogsTest : public LineEditorTest {
 protected:
  // The separator is chosen before the lines are written into the grid, because from then on the
  // amounts exist as text. The lines must be in the grid for the snapshots to have cells worth
  // comparing.
  void SetUp() override {
    LineEditorTest::SetUp();
    core::NumberFormatGlobals().ThousandsSeparatorMode = 0;  // "."
    addHardwareLines();
    entry::ShowDocumentLinesInGrid();
  }
};

// The expected texts follow the order of the button table: cut to units, tens and hundreds, then
// round to the same three. From 1237,65 cutting gives 1.237, 1.230, 1.200 and rounding gives
// 1.238, 1.240, 1.200; the hundreds agree because 37,65 is under half a hundred.
TEST_F(LineDialogsTest, RoundingButtonsCutAndRoundTheCurrentTotal) {
  const char* const expected[] = {"1.237", "1.230", "1.200", "1.238", "1.240", "1.200"};
  for (std::size_t n = 0; n < 6; ++n) {
    SCOPED_TRACE(entry::kTotalRoundingButtons[n].hint);
    EXPECT_EQ(entry::TotalRoundingText(entry::kTotalRoundingButtons[n].rounding, 1237.65),
              QString::fromUtf8(expected[n]));
  }
  entry::AssignTotalView v = entry::PrepareAssignTotal(QStringLiteral("Assegna Totale Documento"),
                                                       QStringLiteral("Totale Documento"), 1237.65, {});
  EXPECT_EQ(v.totalText, QStringLiteral("1.237,65"));
  // The calculator's result must replace both the text and `currentTotal`: the cut that follows
  // works on the number and would still give 1.237 if only the text had changed. The opening total
  // is kept apart, so it can be restored afterwards.
  entry::TakeCalculatorResult(v, QStringLiteral("500"));
  EXPECT_EQ(v.totalText, QStringLiteral("500,00"));
  EXPECT_EQ(entry::TotalRoundingText(entry::TotalRounding::CutDecimals, v.currentTotal), QStringLiteral("500"));
  entry::RestoreInitialTotal(v);
  EXPECT_EQ(v.totalText, QStringLiteral("1.237,65"));
}

// Runs the dialog through four combinations of its options, then cancels once. `currentRowOnly` is
// the opposite of `allRows` only when the scope is both shown and enabled; otherwise the options
// decide it and the view's choice has no effect.
TEST_F(LineDialogsTest, AssignTotalScopeAnswersAndMemory) {
  ScriptedWindow<entry::AssignTotalWindow, entry::AssignTotalView> window;
  entry::InstallAssignTotalWindow(&window);
  struct Case {
    entry::AssignTotalOptions options;
    bool allRows;
    bool currentRowOnly;
  };
  const Case cases[] = {
      {{.scopeEnabled = true, .showScope = false}, true, true},    // one row: the scope as enabled
      {{.scopeEnabled = false, .showScope = true}, false, false},  // shown but disabled
      {{.scopeEnabled = true, .showScope = true}, false, true},
      {{.scopeEnabled = true, .showScope = true}, true, false},
  };
  for (const Case& c : cases) {
    window.change = [&](entry::AssignTotalView& v) {
      v.allRows = c.allRows;
      v.totalText = QStringLiteral("1.200,00");
    };
    // Starts with a total and a scope that differ from most expected results, so that an answer
    // left untouched by the dialog would be noticed.
    entry::AssignTotalAnswer answer{100, false, true, false};
    ASSERT_TRUE(entry::AssignTotalDialog(QStringLiteral("Assegna Totale"), QStringLiteral("Importo Totale"), answer,
                                         c.options));
    EXPECT_EQ(answer.currentRowOnly, c.currentRowOnly);
    EXPECT_DOUBLE_EQ(answer.total, 1200);
  }
  // The last case of the loop chose all the rows, and that is the choice found in the settings.
  EXPECT_TRUE(core::Customisation().AssignTotalAllRows);
  // Cancelling leaves the answer and the document, yet remembers the scope.
  window.confirm = false;
  window.change = [](entry::AssignTotalView& v) {
    v.allRows = false;
    v.totalText = QStringLiteral("5");
  };
  const DocumentSnapshot before = TakeSnapshot();
  // Each value differs from what the scripted window puts in the view or from the defaults of the
  // loop above, so the checks below show that a cancelled dialog writes none of them back.
  entry::AssignTotalAnswer answer{100, true, false, true};
  EXPECT_FALSE(entry::AssignTotalDialog({}, {}, answer, {.scopeEnabled = true, .showScope = true}));
  EXPECT_DOUBLE_EQ(answer.total, 100);
  EXPECT_TRUE(answer.currentRowOnly && !answer.byPrice && answer.integerDiscounts);
  EXPECT_FALSE(core::Customisation().AssignTotalAllRows);
  EXPECT_TRUE(TakeSnapshot() == before);
  // The window is a local object: its pointer has to be withdrawn before the test returns, or the
  // next dialog would call a destroyed window.
  entry::InstallAssignTotalWindow(nullptr);
}

// Modes 0 and 2 open on the price, 1 and 3 on the discount, and of these only mode 1 asks for
// whole percents. The whole-percent box is offered just when the price is not the one being
// changed, and a total of 0 opens as an empty text, not as "0,00".
TEST_F(LineDialogsTest, AssignTotalOpensByTheAmountEditMode) {
  for (auto [mode, byPrice, integers] :
       {std::tuple{0, true, false}, {1, false, true}, {2, true, false}, {3, false, false}}) {
    core::Customisation().AmountEditRecalcMode = mode;
    const entry::AssignTotalView v = entry::PrepareAssignTotal({}, {}, 0, {});
    EXPECT_EQ(v.byPrice, byPrice) << mode;
    EXPECT_EQ(v.integerDiscounts, integers) << mode;
    EXPECT_EQ(entry::IntegerDiscountsVisible(v), !byPrice);
    EXPECT_EQ(v.totalText, QString());
  }
}

TEST_F(LineDialogsTest, LineMarksReadWriteAndDescribe) {
  struct Case {
    const char* in;
    const char* ok;           // "OK" without changes
    const char* description;  // with the default labels
    bool selected;
  };
  // A mark is two signs, then optional kind letters. Blanks in front are dropped, "-/" is put in
  // the order "/-", letters become capitals and a letter that is no kind, such as X, is lost. Text
  // without two signs gives an empty mark.
  const Case cases[] = {
      {"/-", "/-", "NON Stampare e NON Trasferire", false},
      {"-/", "/-", "NON Stampare e NON Trasferire", false},
      {" //pf", "//PF", "NON Stampare: Preventivi, Fatture,", true},
      {"--X", "--", "NON Trasferire:", false},
      {"AB", "", "", false},
      {"/", "", "", false},
  };
  ScriptedWindow<entry::LineMarkWindow, entry::LineMarkChoice> window;
  entry::InstallLineMarkWindow(&window);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    QString result;
    // Pressing "OK" on an untouched window is enough to rewrite the mark in its regular form,
    // which is what the `ok` column checks.
    entry::EditLineMarks(QString::fromUtf8(c.in), result);
    EXPECT_EQ(result, QString::fromUtf8(c.ok));
    EXPECT_EQ(window.shown.selected, c.selected);
    EXPECT_EQ(entry::FormatLineMarkText(QString::fromUtf8(c.in)), QString::fromUtf8(c.description));
  }
  window.change = [](entry::LineMarkChoice& ch) { ch.selected = true; };  // no kind ticked
  QString result;
  // Limiting the mark to selected kinds while none is ticked leaves nothing to mark, so "//" comes
  // back empty.
  entry::EditLineMarks(QStringLiteral("//"), result);
  EXPECT_EQ(result, QString());
  // With both prohibitions off the kind letters O and D have nothing to refer to, and the whole
  // mark goes.
  window.change = [](entry::LineMarkChoice& ch) { ch.noPrint = ch.noTransfer = false; };
  entry::EditLineMarks(QStringLiteral("/-OD"), result);
  EXPECT_EQ(result, QString());
  EXPECT_FALSE(entry::LineMarkVisibilityOf(entry::ReadLineMark(QString())).groupVisible);
  // Cancelling hands the original text back as it was, without the tidying that "OK" does.
  // `result` was empty just before, so the text really is written and not merely left alone.
  window.confirm = false;
  entry::EditLineMarks(QStringLiteral("xx junk"), result);
  EXPECT_EQ(result, QStringLiteral("xx junk"));
  entry::InstallLineMarkWindow(nullptr);
}

TEST_F(LineDialogsTest, MultipleFillTakesThePartOfEachLine) {
  struct Case {
    int part;
    const char* lines;
    const char* prefix;
    const char* separator;
    const char* result;
  };
  // Each value is closed by "|", the last one too. A final line break adds no value, an empty line
  // in the middle gives an empty one, and a "|" inside the text becomes a blank so that it cannot
  // be taken for the end of a value. "A/B/C" cut at "/" gives C, while "ABC", without the
  // separator, is taken whole.
  const Case cases[] = {
      {entry::kFillFirstWord, "12 pz\n7 pz\n", "", "", "12|7|"},
      {entry::kFillLastWord, "A/B/C\nABC", "", "/", "C|ABC|"},
      {entry::kFillDigitsOnly, "cod. 00123-x", "", "", "00123|"},
      {entry::kFillPrefixSuffix, "10", "X-", "-Y", "X-10-Y|"},
      {entry::kFillAll, "a|b\n\nc", "", "", "a b||c|"},
  };
  ScriptedWindow<entry::MultiFillWindow, entry::MultiFillView> window;
  entry::InstallMultiFillWindow(&window);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    window.change = [&](entry::MultiFillView& v) {
      v.part = c.part;
      v.lines = QString::fromUtf8(c.lines);
      v.prefix = QString::fromUtf8(c.prefix);
      v.separator = QString::fromUtf8(c.separator);
    };
    QString result;
    ASSERT_TRUE(entry::MultiFillColumn(QStringLiteral("Q.t\u00e0"), result, true));
    EXPECT_EQ(result, QString::fromUtf8(c.result));
  }
  EXPECT_EQ(window.shown.caption, QStringLiteral("Inserimento Multiplo sulla Colonna \"Q.t\u00e0\""));
  // The choice and the zero-quantity box come back; "Annulla" remembers them too.
  window.confirm = false;
  // The column here is not the quantity, so the box ticked by the script must not order any
  // deletion: `DeleteZeroQuantityRows` stays false. The tick itself is remembered and shows again
  // at the next opening on the quantity.
  window.change = [](entry::MultiFillView& v) {
    v.part = entry::kFillLastWord;
    v.deleteZeroQuantity = true;
  };
  QString result = QStringLiteral("kept");
  EXPECT_FALSE(entry::MultiFillColumn(QStringLiteral("Codice"), result, false));
  EXPECT_EQ(result, QStringLiteral("kept"));
  EXPECT_FALSE(entry::LineDialogsMemory().DeleteZeroQuantityRows);
  window.change = nullptr;
  // Still a cancelled run, but with the last argument true: now the remembered tick does reach
  // `DeleteZeroQuantityRows`.
  entry::MultiFillColumn(QStringLiteral("Q.t\u00e0"), result, true);
  EXPECT_EQ(window.shown.part, entry::kFillLastWord);
  EXPECT_TRUE(window.shown.deleteZeroQuantity);
  EXPECT_TRUE(entry::LineDialogsMemory().DeleteZeroQuantityRows);
  // In the prefix and suffix choice the separator's box is used for the suffix and changes its
  // caption accordingly.
  const entry::MultiFillVisibility v = entry::MultiFillVisibilityOf(entry::kFillPrefixSuffix);
  EXPECT_TRUE(v.prefixVisible && v.separatorVisible);
  EXPECT_EQ(v.separatorCaption, QStringLiteral("Suffisso"));
  EXPECT_FALSE(entry::MultiFillVisibilityOf(entry::kFillAll).separatorVisible);
  entry::InstallMultiFillWindow(nullptr);
}

// The selection is a text with one letter for each field, S for ticked and N for not, in the order
// of the list. Unticking index 2 therefore changes the third letter.
TEST_F(LineDialogsTest, UpdateFieldsSelection) {
  ScriptedWindow<entry::LineUpdateFieldsWindow, entry::LineUpdateFieldsView> window;
  entry::InstallLineUpdateFieldsWindow(&window);
  const QString list = entry::LineEditorUpdateFieldList();
  QString selection;
  bool byCode = true;
  window.change = [](entry::LineUpdateFieldsView& v) {
    v.checked[2] = false;
    v.searchByCode = false;
  };
  ASSERT_TRUE(entry::ChooseLineUpdateFields(list, selection, byCode));
  EXPECT_EQ(window.shown.fields.size(), 17);
  // `shown` was copied before the script unticked a field, which is why all seventeen are still
  // ticked here while the selection below already has its N.
  EXPECT_EQ(std::count(window.shown.checked.begin(), window.shown.checked.end(), true), 17);  // first use: all
  EXPECT_EQ(selection, QStringLiteral("SSNSSSSSSSSSSSSSS"));
  EXPECT_FALSE(byCode);
  window.change = nullptr;
  // A selection shorter than the list is accepted: the two letters given are kept and the other
  // fifteen fields count as ticked.
  selection = QStringLiteral("NN");
  entry::ChooseLineUpdateFields(list, selection, byCode);
  EXPECT_EQ(selection, QStringLiteral("NNSSSSSSSSSSSSSSS"));  // the missing letters selected
  window.confirm = false;
  // Unticks everything and cancels; the caller's selection must survive unchanged.
  window.change = [](entry::LineUpdateFieldsView& v) { v.checked.assign(v.checked.size(), false); };
  EXPECT_FALSE(entry::ChooseLineUpdateFields(list, selection, byCode));
  EXPECT_EQ(selection, QStringLiteral("NNSSSSSSSSSSSSSSS"));
  entry::InstallLineUpdateFieldsWindow(nullptr);
}

// The environment variable that hands the settings folder to the worker process. The worker also
// uses it to tell whether it was really started by its parent test.
constexpr char kChoicesSysFolder[] = "BRISOVAL_LINE_DIALOGS_SYS";

// Runs `act` on the window of type Form once it shows modally.
template <class Form>
void WhenShown(const std::function<void(Form&)>& act) {
  // The caller returns before the timer fires, so the function that polls cannot be a local. It is
  // held by a shared pointer that the function itself also captures, and `act` is captured as a
  // copy for the same reason.
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [act, poll] {
    // The cast gives null both when no modal window is open and when another one is in front. In
    // either case the check is queued again. Call this just before the code that opens the window,
    // since that code blocks until the window closes.
    auto* form = dynamic_cast<Form*>(QApplication::activeModalWidget());
    if (form == nullptr || !form->isVisible()) return QTimer::singleShot(0, *poll);
    act(*form);
  };
  QTimer::singleShot(0, *poll);
}

// What the two windows show when they open: the scope of "Assegna Totale" and the fields
// ticked in "Aggiorna Dettaglio".
QString ChoicesShownByTheWindows() {
  // Opens both windows, notes what they show and cancels them, so reading the choices does not
  // change them. The result reads "scope|field|field|". The real forms must be installed first.
  // Capturing `shown` by reference is fine because both scripts run while this function is still
  // waiting on the windows.
  QString shown;
  WhenShown<entry::TFormLegTot>([&](entry::TFormLegTot& form) {
    shown = form.RadioGroup1Buttons->checkedButton()->text() + u'|';
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);  // "Annulla"
  });
  entry::AssignTotalAnswer answer;
  entry::AssignTotalDialog(QStringLiteral("Assegna Totale Documento"), QStringLiteral("Totale Documento"), answer,
                           {.scopeEnabled = true, .showScope = true});
  WhenShown<entry::TFormpAggDet>([&](entry::TFormpAggDet& form) {
    for (int i = 0; i < form.CheckListBox1->count(); ++i)
      if (form.CheckListBox1->item(i)->checkState() == Qt::Checked) shown += form.CheckListBox1->item(i)->text() + u'|';
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
  });
  entry::UpdateRowsFromArticles(entry::EditorLines());
  return shown;
}

// The scope chosen in "Assegna Totale" and the fields chosen in "Aggiorna Dettaglio" are the
// user's: chosen with the mouse, they come back the next day, in a new process.
TEST_F(LineDialogsTest, ChoicesOfTotalAndUpdateWindowsComeBackAfterARestart) {
  entry::InstallAssignTotalForm();
  entry::InstallLineUpdateFieldsForm();
  WhenShown<entry::TFormLegTot>([](entry::TFormLegTot& form) {
    // A radio button reacts on its indicator and label, not on the whole widget, so the click is
    // aimed near the left edge and not at the default centre, which may be empty space.
    QTest::mouseClick(form.RadioGroup1Buttons->button(1), Qt::LeftButton, {}, QPoint(6, 6));  // "tutte le righe"
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
  });
  entry::AssignTotalAnswer answer;
  entry::AssignTotalDialog(QStringLiteral("Assegna Totale Documento"), QStringLiteral("Totale Documento"), answer,
                           {.scopeEnabled = true, .showScope = true});
  WhenShown<entry::TFormpAggDet>([](entry::TFormpAggDet& form) {
    for (const int unticked : {2, 3}) {  // "Prezzo", "Sconti"
      QListWidget& list = *form.CheckListBox1;
      // The click only makes the row current; the tick is changed by the Space key sent to the
      // widget that has the focus.
      QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(unticked)).center());
      QTest::keyClick(testing_support::WhereTheFocusIs(), Qt::Key_Space);
    }
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);  // "Aggiorna"
  });
  ASSERT_TRUE(entry::UpdateRowsFromArticles(entry::EditorLines()));
  // First check in the same process: the windows are opened a second time and must already show
  // the choices. This text is then what the new process has to reproduce.
  const QString left = ChoicesShownByTheWindows();
  EXPECT_TRUE(left.startsWith(u"tutte le righe|")) << left.toStdString();
  // The bars around the names make the search match a whole field name; the scope in front
  // supplies the bar before the first field.
  EXPECT_FALSE(left.contains(u"|Prezzo|") || left.contains(u"|Sconti|")) << left.toStdString();
  ASSERT_TRUE(core::SaveCustomisationParameters());  // as the program's end saves them
  // The worker gets the settings folder and the expected text through its environment. The
  // parameters must be on disk by now, because nothing in memory passes to the new process.
  ASSERT_TRUE(testing_support::RunWorkerProcesses(
      QStringLiteral("LineDialogsTest.DISABLED_ChoicesComeBackInANewProcess"),
      {{{QString::fromLatin1(kChoicesSysFolder), core::WorkingFolders().SysFolder}, {"BRISOVAL_CHOICES", left}}}));
}

// The worker of the test above: the settings read as a start reads them, the windows opened.
TEST_F(LineDialogsTest, DISABLED_ChoicesComeBackInANewProcess) {
  const QString sys = qEnvironmentVariable(kChoicesSysFolder);
  // The DISABLED_ prefix keeps this test out of ordinary runs. If disabled tests are asked for by
  // hand, the variable is missing and the test skips itself instead of failing.
  if (sys.isEmpty()) GTEST_SKIP() << "started only by the test of the choices kept across a restart";
  // The folder is set before loading, because it is where the parent process saved the settings to
  // be read.
  core::WorkingFolders().SysFolder = sys;
  ASSERT_TRUE(core::LoadCustomisationParameters());
  entry::InstallAssignTotalForm();
  entry::InstallLineUpdateFieldsForm();
  EXPECT_EQ(ChoicesShownByTheWindows().toStdString(), qEnvironmentVariable("BRISOVAL_CHOICES").toStdString());
}

class SaveAsKindTest : public LineDialogsTest {
 protected:
  void SetUp() override {
    LineDialogsTest::SetUp();
    // Invoices in three series, default A; the document being edited is number 7 of series C.
    for (int& c : core::Customisation().SeriesCounts) c = 3;
    documents::SetCurrentSeriesIndex(2);
    documents::Doc().CurrentDocNumber = 7;
    // The last number is written for whatever kind and series are current, so both are set before
    // each write. After this the next numbers are 42 for invoices of series A, 8 for series C and
    // 13 for kind 6.
    for (auto [kind, series, last] : {std::tuple{1, 0, 41}, {1, 2, 7}, {6, 0, 12}}) {
      documents::Doc().CurrentDocKind = kind;
      documents::SetCurrentSeriesIndex(series);
      ASSERT_TRUE(documents::WriteLastDocumentNumber(last));
    }
    // The loop left kind 6 as current; the invoice of series C is made current again, as the tests
    // expect to start from it.
    documents::Doc().CurrentDocKind = 1;
    documents::SetCurrentSeriesIndex(2);
    entry::InstallSaveAsKindWindow(&window);
  }
  // Withdraws the window before the fixture, which owns it, is destroyed. It also removes the real
  // form that one of the tests installs in its place.
  void TearDown() override {
    entry::InstallSaveAsKindWindow(nullptr);
    LineDialogsTest::TearDown();
  }
  ScriptedWindow<entry::SaveAsKindWindow, entry::SaveAsKindView> window;
};

// The window opens on the default series A although the document belongs to C, hence 42, the
// number after 41. The script moves to another kind before cancelling, so the snapshot comparison
// shows that kind, year, number and series all return.
TEST_F(SaveAsKindTest, ProposesTheDefaultSeriesAndAnnullaPutsTheContextBack) {
  const DocumentSnapshot before = TakeSnapshot();
  window.confirm = false;
  window.change = [](entry::SaveAsKindView& v) {
    v.kindItem = 5;  // "DdT Fornitori"
    entry::RefreshSaveAsTarget(v);
  };
  EXPECT_FALSE(entry::ChooseOtherKindForSave(QString()));
  EXPECT_EQ(window.shown.series, 0);
  EXPECT_EQ(window.shown.numberText, QStringLiteral("42"));
  // An empty argument lets the dialog pick the help page from the document's kind; a page that is
  // given is passed on as it is, as the next test shows.
  EXPECT_EQ(window.shown.helpPage, QStringLiteral("vendite\\test3_fatture.html"));
  EXPECT_TRUE(TakeSnapshot() == before);
}

// Item 5 of the list is kind 6, since items count from 0. A kind with a single series hides the
// choice of the series.
TEST_F(SaveAsKindTest, OkLeavesTheChosenContext) {
  core::Customisation().SeriesCounts[4] = 1;  // supplier DdT: one series
  window.change = [](entry::SaveAsKindView& v) {
    v.kindItem = 5;
    entry::RefreshSaveAsTarget(v);
    EXPECT_FALSE(v.seriesVisible);
    v.year = 2025;  // another year: its own numbering
    entry::RefreshSaveAsTarget(v);
    EXPECT_EQ(v.numberText, QStringLiteral("01"));
    // The year goes back without a refresh, so the view still shows "01". The final number is
    // nevertheless 13, which means that it is worked out from the chosen kind, year and series and
    // not read from the text on the window.
    v.year = 2026;
  };
  EXPECT_TRUE(entry::ChooseOtherKindForSave(QStringLiteral("mia.html")));
  EXPECT_EQ(window.shown.helpPage, QStringLiteral("mia.html"));
  EXPECT_EQ(documents::Doc().CurrentDocKind, 6);
  EXPECT_EQ(documents::Doc().CurrentDocYear, 2026);
  EXPECT_EQ(documents::GetCurrentSeriesIndex(), 0);
  EXPECT_EQ(documents::Doc().CurrentDocNumber, 13);
}

TEST_F(SaveAsKindTest, SevenSeriesOrMoreShowInTwoColumns) {
  entry::SaveAsKindView v;
  v.kindItem = 0;
  v.year = 2026;
  entry::RefreshSaveAsTarget(v);
  EXPECT_EQ(v.seriesColumns, 1);
  // Slot 2 holds the series of item 0. Three series, as set up by the fixture, fit in one column;
  // seven need two.
  core::Customisation().SeriesCounts[2] = 7;
  entry::RefreshSaveAsTarget(v);
  EXPECT_EQ(v.seriesColumns, 2);
  EXPECT_EQ(entry::SaveAsKindItems().value(4), QStringLiteral("Fatture Fornitori"));
}

// The window itself: series C clicked, then only the year changed with the keys: the series stays C
// and the number shown is the next of C in that year; "OK" leaves that context for the save.
TEST_F(SaveAsKindTest, TheWindowKeepsTheSeriesChosenWhenOnlyTheYearChanges) {
  // Replaces the scripted window of the fixture, because this test is about the real form's own
  // handling of clicks and keys.
  entry::InstallSaveAsKindForm();
  documents::Doc().CurrentDocKind = 1;
  documents::SetCurrentSeriesIndex(2);
  ASSERT_TRUE(documents::WriteLastDocumentNumber(3));  // series C of 2026: number 3 used
  // Numbers are also kept by year, so the year is changed around the second write and then put
  // back. The next numbers of series C become 04 in 2026 and 20 in 2025.
  documents::Doc().CurrentDocYear = 2025;
  ASSERT_TRUE(documents::WriteLastDocumentNumber(19));  // series C of 2025: 19 used
  documents::Doc().CurrentDocYear = 2026;
  QString shownBefore, shownAfter;
  testing_support::ModalScript script({testing_support::On<entry::TFormExpDoc>([&](entry::TFormExpDoc& w) {
    QTest::mouseClick(w.SeriesButtons->button(2), Qt::LeftButton);
    shownBefore = w.Label3->text();
    w.SpinEdit2->setFocus();
    QTest::keyClick(w.SpinEdit2, Qt::Key_Down);  // 2025
    shownAfter = w.Label3->text();
    EXPECT_TRUE(w.SeriesButtons->button(2)->isChecked());
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
  })});
  script.start();
  EXPECT_TRUE(entry::ChooseOtherKindForSave(QString()));
  // The checks inside the script only count if the window really opened; this proves that its one
  // step was run.
  EXPECT_EQ(script.done(), 1u);
  EXPECT_EQ(shownBefore, QStringLiteral("04"));
  EXPECT_EQ(shownAfter, QStringLiteral("20"));
  EXPECT_EQ(documents::Doc().CurrentDocYear, 2025);
  EXPECT_EQ(documents::GetCurrentSeriesIndex(), 2);
  EXPECT_EQ(documents::Doc().CurrentDocNumber, 20);
}

}  // namespace
