// The keys of the line editor's pages: the instalments' grid, the totals and the roundings typed on
// "Vari", and the commands that name the cursor's column.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <utility>

#include "core/library_routines.h"
#include "core/number_format.h"
#include "core/small_choosers.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "entry/deadline_hooks.h"
#include "entry/forms/totals_lock_group.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_setup.h"
#include "entry/line_marks.h"
#include "line_editor_touch_fixture.h"
#include "support/search_box_keys.h"

namespace line_editor_page_keys_test {

using LineEditorPageKeysTest = entry_testing::LineEditorTouchTest;

// The cell of the instalments' grid (program row, column) typed as the user does, left by Enter.
void TypeIntoDeadlineCell(entry::TFormMfat3& form, int row, int column, const QString& text) {
  QCoreApplication::sendPostedEvents();
  QTableView& view = *form.JvSg_scad;
  const QModelIndex index = view.model()->index(row - 1, column);
  view.setCurrentIndex(index);
  view.edit(index);
  QLineEdit* editor = nullptr;
  for (QLineEdit* e : view.viewport()->findChildren<QLineEdit*>())
    if (!e->isHidden()) editor = e;
  ASSERT_NE(editor, nullptr);
  editor->clear();
  QTest::keyClicks(editor, text);
  QTest::keyClick(editor, Qt::Key_Return);
}

QString Amount(double value) { return core::FormatNumber(core::SystemData().TotalsFormat, false, value); }

// Enter in "Scadenze": the date typed shows its weekday, the amount its format; Enter goes to the
// amount and from it to the next instalment's date.
TEST_F(LineEditorPageKeysTest, TheInstalmentsGridTakesTypedDatesAndAmounts) {
  entry::TFormMfat3& form = openInvoice();
  showPage(form, entry::kPageDeadlines);
  TypeIntoDeadlineCell(form, 1, 2, QStringLiteral("16/03/2026"));
  EXPECT_EQ(entry::DeadlineGrid().cell(1, 1), QStringLiteral("Lun"));
  EXPECT_EQ(form.JvSg_scad->currentIndex().column(), 3);
  EXPECT_EQ(form.JvSg_scad->currentIndex().row(), 0);
  TypeIntoDeadlineCell(form, 1, 3, QStringLiteral("1234,5"));
  EXPECT_EQ(entry::DeadlineGrid().cell(3, 1), Amount(1234.5));
  EXPECT_EQ(form.JvSg_scad->currentIndex().column(), 2);
  EXPECT_EQ(form.JvSg_scad->currentIndex().row(), 1);
}

// The totals typed while locked show in the totals' format once left.
TEST_F(LineEditorPageKeysTest, ALockedTotalTypedIsShownInTheTotalsFormat) {
  entry::TFormMfat3& form = openInvoice();
  showPage(form, entry::kPageVarious);
  entry::TotalsLockGroup& lock = *form.TotalsLock;
  lock.CheckBox_BloccaTot->setChecked(true);
  lock.Edit_ImpBl->clear();
  QTest::keyClicks(lock.Edit_ImpBl, QStringLiteral("1234,5"));
  QTest::keyClick(lock.Edit_ImpBl, Qt::Key_Return);
  EXPECT_EQ(lock.Edit_ImpBl->text(), Amount(1234.5));
}

// The document's rounding typed on "Vari" is taken into the total as it is left.
TEST_F(LineEditorPageKeysTest, TheDocumentRoundingLeftChangesTheTotal) {
  entry::TFormMfat3& form = openInvoice();
  entry::LineEditorSetup().Controls[QStringLiteral("CheckBox_CalTot")].checked = true;
  form.ApplyControlStates();
  form.ShowTotals();
  showPage(form, entry::kPageVarious);
  const double before = documents::DocHeader().TOT_FATTURA;
  form.Edit_ArrtoTot->clear();
  QTest::keyClicks(form.Edit_ArrtoTot, QStringLiteral("0,5"));
  QTest::keyClick(form.Edit_ArrtoTot, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_NEAR(documents::DocHeader().TOT_FATTURA, before + 0.5, 1e-6);
  EXPECT_EQ(form.TotalValues[5]->text(), Amount(before + 0.5));
  EXPECT_EQ(form.Edit_ArrtoTot->text(), Amount(0.5));
}

// "Inserimento Multiplo", "Digita fino a" and "Modifica dati colonna" name the column clicked.
TEST_F(LineEditorPageKeysTest, TheColumnCommandsNameTheColumnClicked) {
  entry::TFormMfat3& form = openInvoice();
  for (const int field : {entry::kFieldQuantity, entry::kFieldDescription}) {
    const QString heading = entry::EditorLines().cell(entry::EditorColumnOf(field), 0);
    SCOPED_TRACE(heading.toStdString());
    clickCell(form, field, 2);
    const QString quoted = QLatin1Char('"') + heading + QLatin1Char('"');
    for (const auto& [name, caption] : {std::pair{"Inserisci2", QStringLiteral("Inserimento Multiplo ")},
                                        std::pair{"Inserisci21", QStringLiteral("Inserimento Multiplo ")},
                                        std::pair{"Digitafinoa1", QStringLiteral("Digita fino a ")},
                                        std::pair{"Modificadaticolonna2", QStringLiteral("Modifica dati colonna ")}}) {
      auto* action = form.findChild<QAction*>(QLatin1String(name));
      ASSERT_NE(action, nullptr) << name;
      EXPECT_EQ(action->text(), caption + quoted) << name;
    }
  }
}

// "Cancella righe con" names the cell the rows would be deleted by: the cell the cursor is on,
// moved to another row, to another column of the same row by a click, or by an arrow key.
TEST_F(LineEditorPageKeysTest, DeleteRowsWithNamesTheCellTheCursorIsOn) {
  entry::TFormMfat3& form = openInvoice();
  form.activateWindow();
  QCoreApplication::processEvents();
  auto* action = form.findChild<QAction*>(QStringLiteral("CancellaRigheCon1"));
  ASSERT_NE(action, nullptr);
  auto names = [](int field, int row) {
    return QStringLiteral("Cancella le righe con \"") +
           core::ShortenWithEllipsis(entry::EditorLines().field(field, row), 30) + QLatin1Char('"');
  };
  ASSERT_NE(entry::EditorLines().field(entry::kFieldCode, 2), entry::EditorLines().field(entry::kFieldQuantity, 2));
  clickCell(form, entry::kFieldCode, 2);
  EXPECT_EQ(action->text(), names(entry::kFieldCode, 2)) << "another row";
  clickCell(form, entry::kFieldQuantity, 2);
  EXPECT_EQ(action->text(), names(entry::kFieldQuantity, 2)) << "clicked in the same row";
  testing_support::PressWhereTheFocusIs(Qt::Key_Left);
  ASSERT_EQ(form.CurrentColumn(), entry::EditorColumnOf(entry::kFieldQuantity) - 1);
  EXPECT_EQ(action->text(), names(entry::kFieldDescription, 2)) << "left arrow";
}

// "Trova succ." is offered while the last search found something.
TEST_F(LineEditorPageKeysTest, FindNextIsOfferedWhileTheSearchFinds) {
  entry::TFormMfat3& form = openInvoice();
  auto* find = form.findChild<QAction*>(QStringLiteral("Trova1"));
  auto* next = form.findChild<QAction*>(QStringLiteral("TrovaSucc1"));
  ASSERT_NE(find, nullptr);
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->isEnabled());
  core::PhraseSearch().SearchPhrase = QStringLiteral("VITI");  // the phrase the prompt proposes
  find->trigger();
  EXPECT_EQ(form.CurrentRow(), 2);
  EXPECT_TRUE(next->isEnabled());
  next->trigger();  // no second row holds it
  EXPECT_FALSE(next->isEnabled());
  EXPECT_EQ(form.CurrentRow(), 2);
}

// "Scadenze" shows the total its instalments share out, as "Info" does, and beside "Scadenzario"
// the name of the schedule a purchase document posts its deadlines to.
TEST_F(LineEditorPageKeysTest, TheDeadlinesPageShowsTheTotalAndTheScheduleName) {
  entry::DeadlineHooks& hooks = entry::InstalledDeadlineHooks();
  const auto kept =
      std::exchange(hooks.codeDescription, [](int number) { return QStringLiteral("Scadenzario n. %1").arg(number); });
  use(5, 2026);
  entry::TFormMfat3& form = openInvoice();
  showPage(form, entry::kPageDeadlines);
  auto* total = form.findChild<QLabel*>(QStringLiteral("Label_TotScad"));
  ASSERT_NE(total, nullptr);
  EXPECT_FALSE(total->text().isEmpty());
  EXPECT_EQ(total->text(), form.findChild<QLabel*>(QStringLiteral("Label_InfoTotale"))->text());
  auto* schedule = form.findChild<QSpinBox*>(QStringLiteral("SpinEdit5"));
  auto* name = form.findChild<QLabel*>(QStringLiteral("Label_DescScadenzario"));
  ASSERT_NE(schedule, nullptr);
  ASSERT_NE(name, nullptr);
  const int book = schedule->value();
  EXPECT_EQ(name->text(), QStringLiteral("Scadenzario n. %1").arg(book));
  schedule->setFocus();
  QTest::keyClick(schedule, Qt::Key_Up);
  EXPECT_EQ(schedule->value(), book + 1);
  EXPECT_EQ(name->text(), QStringLiteral("Scadenzario n. %1").arg(book + 1));
  hooks.codeDescription = kept;
}

// The total line of "Info" and "Scadenze" stays while the cursor moves from row to row (a move
// does not compute the totals again); a change of a quantity shows the new total.
TEST_F(LineEditorPageKeysTest, TheTotalLineStaysWhileTheCursorMovesAmongTheRows) {
  entry::TFormMfat3& form = openInvoice();
  form.activateWindow();
  QCoreApplication::processEvents();
  auto* info = form.findChild<QLabel*>(QStringLiteral("Label_InfoTotale"));
  auto* deadlines = form.findChild<QLabel*>(QStringLiteral("Label_TotScad"));
  ASSERT_NE(info, nullptr);
  ASSERT_NE(deadlines, nullptr);
  const QString opened = info->text();
  ASSERT_FALSE(opened.isEmpty());
  for (int row : {2, 1, 2}) {
    clickCell(form, entry::kFieldCode, row);
    ASSERT_EQ(form.CurrentRow(), row);
    EXPECT_EQ(info->text(), opened) << "row " << row;
    EXPECT_EQ(deadlines->text(), opened) << "row " << row;
  }
  clickCell(form, entry::kFieldQuantity, 1);
  testing_support::TypeWhereTheFocusIs(QStringLiteral("7"));
  testing_support::PressWhereTheFocusIs(Qt::Key_Return);
  clickCell(form, entry::kFieldCode, 2);
  const QString changed = info->text();
  EXPECT_NE(changed, opened);
  EXPECT_TRUE(
      changed.endsWith(QStringLiteral(" = ") + form.findChild<QLineEdit*>(QStringLiteral("Edit_TotBl"))->text()))
      << changed.toStdString();
  clickCell(form, entry::kFieldCode, 1);
  EXPECT_EQ(info->text(), changed);
}

// "Vari" names the cursor row's print and transfer mark; "Contrassegna riga attiva del dettaglio"
// changes it and the page follows.
class NoPrintMark : public entry::LineMarkWindow {
 public:
  bool run(entry::LineMarkChoice& choice) override {
    choice.noPrint = true;
    choice.noTransfer = false;
    return true;
  }
};

TEST_F(LineEditorPageKeysTest, VariousNamesTheRowsPrintAndTransferMark) {
  entry::TFormMfat3& form = openInvoice();
  showPage(form, entry::kPageVarious);
  auto* mark = form.findChild<QLabel*>(QStringLiteral("Label_Contrassegno"));
  ASSERT_NE(mark, nullptr);
  clickCell(form, entry::kFieldQuantity, 2);
  EXPECT_TRUE(mark->text().isEmpty());
  NoPrintMark window;
  entry::InstallLineMarkWindow(&window);
  form.findChild<QAction*>(QStringLiteral("ContrassegnaRiga1"))->trigger();
  entry::InstallLineMarkWindow(nullptr);
  EXPECT_EQ(mark->text(), QStringLiteral("NON Stampare"));
  clickCell(form, entry::kFieldQuantity, 3);
  EXPECT_TRUE(mark->text().isEmpty());
  clickCell(form, entry::kFieldQuantity, 2);
  EXPECT_EQ(mark->text(), QStringLiteral("NON Stampare"));
}

}  // namespace line_editor_page_keys_test
