// The line editor's window as it shows: the program's window colour and the button panel's gradient.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "core/forms/grid_controls.h"
#include "core/system_data.h"
#include "core/value_tables.h"
#include "core/window_colours.h"
#include "documents/document_lines.h"
#include "entry/forms/line_grid_keys.h"
#include "entry/forms/totals_lock_group.h"
#include "entry/line_editor_deadline_code.h"
#include "entry/line_editor_deadlines.h"
#include "entry/line_grid_pages.h"
#include "line_editor_touch_fixture.h"
#include "support/form_shots.h"

namespace {

using LineEditorWindowTest = entry_testing::LineEditorTouchTest;

TEST_F(LineEditorWindowTest, ShowingTakesTheProgramsColours) {
  core::WindowColours().WindowColor = 0x00E0F0FF;  // Windows values: red in the low byte
  core::SystemData().GradientStartColor = 0x00FF0000;
  core::SystemData().GradientEndColor = 0x000000FF;
  entry::TFormMfat3& form = openInvoice();
  EXPECT_EQ(form.palette().color(QPalette::Window), QColor(0xFF, 0xF0, 0xE0));
  const QString gradient = form.Panel1->styleSheet();
  EXPECT_TRUE(gradient.contains(QStringLiteral("stop:0 #0000ff"))) << gradient.toStdString();
  EXPECT_TRUE(gradient.contains(QStringLiteral("stop:1 #ff0000"))) << gradient.toStdString();
}

// "Blocca i Totali": the totals typed in the three edits go into the header as they are; a total
// that is not taxable + VAT turns its edit light red.
TEST_F(LineEditorWindowTest, LockedTotalsAreTakenAsTyped) {
  entry::TFormMfat3& form = openInvoice();
  entry::TotalsLockGroup& lock = *form.TotalsLock;
  EXPECT_FALSE(lock.CheckBox_BloccaTot->isChecked());
  EXPECT_TRUE(lock.Edit_TotBl->isReadOnly());
  lock.CheckBox_BloccaTot->setChecked(true);
  EXPECT_EQ(documents::DocHeader().TpBloccaTot, 1);
  EXPECT_FALSE(lock.Edit_TotBl->isReadOnly());
  EXPECT_EQ(lock.Label_Blocco->text(), QStringLiteral("--------->  bloccato  <---------"));
  EXPECT_EQ(lock.title(), QStringLiteral(" Totali BLOCCATI "));
  EXPECT_TRUE(lock.CheckBox_IvaCent->isHidden());
  lock.Edit_ImpBl->setText(QStringLiteral("100,00"));
  lock.Edit_IvaBl->setText(QStringLiteral("22,00"));
  lock.Edit_TotBl->setText(QStringLiteral("125,00"));
  lock.CheckLockedTotalsConsistency();
  EXPECT_TRUE(lock.Edit_TotBl->styleSheet().contains(QStringLiteral("255, 210, 210")));
  lock.Edit_TotBl->setText(QStringLiteral("122,00"));
  lock.CheckLockedTotalsConsistency();
  EXPECT_TRUE(lock.Edit_TotBl->styleSheet().isEmpty());
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  ASSERT_TRUE(entry::StorePageFieldsInHeader(entry::ReadEditorPageFields(form), h));
  EXPECT_EQ(h.TpBloccaTot, 1);
  EXPECT_DOUBLE_EQ(h.TOT_IMPONIBILE, 100);
  EXPECT_DOUBLE_EQ(h.TOT_IMPOSTA, 22);
  EXPECT_DOUBLE_EQ(h.TOT_FATTURA, 122);
  lock.CheckBox_BloccaTot->setChecked(false);  // free again: the totals are the lines' once more
  EXPECT_EQ(documents::DocHeader().TpBloccaTot, 0);
  EXPECT_EQ(lock.title(), QStringLiteral(" Modifica Totali "));
}

// "Blocca il ricalcolo delle scadenze" shows the stored choice and goes back into the header.
TEST_F(LineEditorWindowTest, TheDeadlinesLockFollowsTheHeader) {
  entry::TFormMfat3& form = openInvoice();
  documents::DocHeader().BloccaScadOk = true;
  form.ShowPreparedDocument();
  auto* box = form.findChild<QCheckBox*>(QStringLiteral("CheckBox_BlocScad"));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isChecked());
  EXPECT_TRUE(entry::LineEditorDeadlines().LockRecalculation);
  box->setChecked(false);
  EXPECT_FALSE(entry::LineEditorDeadlines().LockRecalculation);
  ASSERT_TRUE(entry::StorePageFieldsInHeader(entry::ReadEditorPageFields(form), documents::DocHeader()));
  EXPECT_FALSE(documents::DocHeader().BloccaScadOk);
}

// The button beside the deadline code opens the deadline table on the code typed and shows
// the code chosen with its description.
class DeadlineTableChoosing : public core::ValueTableDialog {
 public:
  core::ValueTableChoice run(const core::ValueTableRequest& request) override {
    title = request.title;
    initial = request.initial;
    core::ValueTableChoice c;
    c.confirmed = true;
    c.rows = core::ValueTables().Rows;
    c.currentRow = 2;  // the second code of the table
    return c;
  }
  QString title, initial;
};

TEST_F(LineEditorWindowTest, TheDeadlineTableButtonTakesTheChosenCodeAndItsDescription) {
  entry::TFormMfat3& form = openInvoice();
  QFile table(core::ValueTableFilePath(entry::GetDeadlineTableFileName().chopped(4), false));
  ASSERT_TRUE(table.open(QIODevice::WriteOnly));
  table.write("30\r\nRimessa diretta 30 gg\r\n60\r\nRi.Ba. 60 gg\r\n");
  table.close();
  core::SystemData().SinglePaymentDeadlineTable = false;
  auto* button = form.findChild<QPushButton*>(QStringLiteral("SpeedButton_Scad"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->toolTip(), QStringLiteral("Visualizza tabella associata alle scadenze"));
  form.Edit1->setText(QStringLiteral("30"));
  DeadlineTableChoosing dialog;
  core::InstallValueTableDialog(&dialog);
  button->click();
  core::InstallValueTableDialog(nullptr);
  EXPECT_EQ(dialog.title, QStringLiteral("Codice Scadenze"));
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("60"));
  EXPECT_EQ(documents::DocHeader().COPASC9, 60);
  EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label_DescScad"))->text(), QStringLiteral("Ri.Ba. 60 gg"));
}

// A new document opens its grid at the first row and column, whatever the previous document's
// grid showed.
TEST_F(LineEditorWindowTest, ANewDocumentOpensAtItsFirstRow) {
  entry::TFormMfat3& form = openInvoice();
  for (int i = 0; i < 11; ++i) addLine({QStringLiteral("GUA-L"), QStringLiteral("Guanti da lavoro taglia L"), 1, 3.75});
  entry::PrepareLineEditorForCurrentDocument();
  form.ShowPreparedDocument();
  form.SetCursor(entry::EditorColumnOf(entry::kFieldVat), 10);
  form.JvSg->verticalScrollBar()->setValue(form.JvSg->verticalScrollBar()->maximum());
  form.JvSg->horizontalScrollBar()->setValue(form.JvSg->horizontalScrollBar()->maximum());
  form.close();
  documents::FreeDocumentLines();
  startDocument(42, 1);  // a new invoice, no lines yet
  entry::PrepareLineEditorForCurrentDocument();
  form.ShowPreparedDocument();
  form.show();
  EXPECT_EQ(form.CurrentRow(), 1);
  EXPECT_EQ(form.CurrentColumn(), entry::EditorColumnOf(entry::kFieldCode));
  EXPECT_EQ(form.JvSg->rowAt(0), 0);
  EXPECT_EQ(form.JvSg->horizontalScrollBar()->value(), 0);
}

// A closed editor reacts to nothing: the next document's lines are filled and changed without
// the window recomputing them.
TEST_F(LineEditorWindowTest, AClosedEditorLeavesTheLinesAlone) {
  entry::TFormMfat3& form = openInvoice();
  const QString amount = cell(entry::kFieldAmount, 2);
  form.close();
  entry::EditorLines().setField(entry::kFieldQuantity, 2, QStringLiteral("100"));
  QApplication::processEvents();
  EXPECT_EQ(cell(entry::kFieldAmount, 2), amount);
  // Shown again, it follows the lines once more.
  form.ShowPreparedDocument();
  form.show();
  entry::EditorLines().setField(entry::kFieldQuantity, 2, QStringLiteral("10"));
  QApplication::processEvents();
  EXPECT_NE(cell(entry::kFieldAmount, 2), amount);
}

// At the window's default size the columns from "N." to the unit fill the grid: each shows its
// title and values whole, the description takes what is left; a column the user widens takes
// its room from the description (down to its title), so the VAT and the unit stay in view.
TEST_F(LineEditorWindowTest, TheColumnsUpToTheUnitFillTheGridAndStayInView) {
  // The window as a run first opens it: no widths frozen, the grid's plain look.
  entry::LineEditorForm().JvSg->setProperty("HelpContext", 0);
  core::ApplyGridLook(*entry::LineEditorForm().JvSg, false);
  entry::TFormMfat3& form = openInvoice();
  QApplication::processEvents();
  QTableView& grid = *form.JvSg;
  const int unit = entry::EditorColumnOf(entry::kFieldUnit);
  auto rightEdgeOf = [&](int column) { return grid.columnViewportPosition(column) + grid.columnWidth(column); };
  EXPECT_EQ(rightEdgeOf(unit), grid.viewport()->width());
  EXPECT_EQ(testing_support::CutTexts(form), "");  // titles and values of the money columns too
  const int code = entry::EditorColumnOf(entry::kFieldCode);
  grid.setColumnWidth(code, grid.columnWidth(code) + 40);  // as a drag of its edge
  EXPECT_EQ(rightEdgeOf(unit), grid.viewport()->width());
}

}  // namespace
