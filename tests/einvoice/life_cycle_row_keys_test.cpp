// The notifications of an invoice's life-cycle record: a row reached in the grid with the keys
// (Down, Up, PgDn, Ctrl+Home, Ctrl+End) is shown in the row's fields as a click on it shows it,
// and "Cancella Riga" clears that row and no other; a column reached with Left, Right, Home or End
// within the row shows the column's help as a click on that cell does.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <functional>
#include <vector>

#include "core/form_page_help_hook.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_numbers.h"
#include "documents/document_system_links.h"
#include "einvoice/forms/life_cycle_record_form.h"
#include "einvoice/life_cycle_window.h"
#include "einvoice_fixture.h"
#include "support/modal_script.h"
#include "support/selecting_controls.h"

namespace life_cycle_row_keys_test {

using namespace einvoice;
using testing_support::ModalScript;

// What the row's fields show.
struct RowFields {
  QString number, date, file, note;
  int kind = 0;
  bool operator==(const RowFields&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RowFields& r) {
  return out << r.number.toStdString() << " | " << r.date.toStdString() << " | " << r.kind << " | "
             << r.file.toStdString() << " | " << r.note.toStdString();
}

RowFields FieldsOf(const TFormConXml& f) {
  return {f.Label_N->text(), f.Edit_DataNotifica->text(), f.Edit_FileNotifica->text(), f.Edit_Annotazioni->text(),
          f.ComboBox_Esito->currentIndex()};
}

class LifeCycleRowKeysTest : public EInvoiceTest {
 protected:
  void TearDown() override {
    SetLifeCycleWindowOpener(nullptr);
    EInvoiceTest::TearDown();
  }
  // Invoice 7's record with three notifications, its window opened as the summaries open it.
  static void openWithThreeNotifications(const std::function<void(TFormConXml&)>& act) {
    UseElectronicInvoice({});
    const QString path = PrepareLifeCycleRecordOf(documents::CurrentDocumentRef(), documents::DocHeader(),
                                                  documents::AlphanumericNumbering());
    LifeCycleRecord& r = LifeCycle().record;
    r.rows.clear();
    for (int i = 1; i <= 3; ++i)
      r.rows.push_back({QString::number(i), QStringLiteral("0%1/03/2026").arg(i + 2), QString::number(i + 1),
                        QStringLiteral("IT01234567890_0000%1_RC_00%1.xml").arg(i), QStringLiteral("Nota %1").arg(i)});
    ASSERT_TRUE(SaveLifeCycleRecord(path));
    InstallLifeCycleRecordForm();
    ModalScript script({[act](QWidget* w) {
      auto* form = qobject_cast<TFormConXml*>(w);
      if (form == nullptr) return false;
      act(*form);
      static_cast<QDialog*>(form)->reject();
      return true;
    }});
    script.start();
    ShowLifeCycleRecordWindowOf(documents::CurrentDocumentRef(), documents::DocHeader());
    EXPECT_EQ(script.done(), 1u) << "the record window did not open";
  }
};

TEST_F(LifeCycleRowKeysTest, ARowReachedWithTheKeysIsTheRowShownAndCleared) {
  const struct {
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;  // pressed in the grid after a click on row 1
    int row;                                                  // the row reached, from 1
  } cases[] = {
      {{{Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Down, Qt::NoModifier}}, 3},
      {{{Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Up, Qt::NoModifier}}, 2},
      {{{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Down, Qt::NoModifier}}, 2},
      {{{Qt::Key_PageDown, Qt::NoModifier}, {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Down, Qt::NoModifier}}, 2},
      {{{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Up, Qt::NoModifier}}, 0},  // a spare row: the last less one
  };
  int caseNumber = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(++caseNumber);
    openWithThreeNotifications([&](TFormConXml& f) {
      QTableWidget* grid = f.Grid_Notifiche;
      ASSERT_GE(grid->rowCount(), 3);
      const int row = c.row > 0 ? c.row : grid->rowCount() - 1;
      // The other road to the same row: a click on it.
      testing_support::ClickGridRow(grid, row - 1);
      const RowFields clicked = FieldsOf(f);
      testing_support::ClickGridRow(grid, 0);
      EXPECT_EQ(f.Label_N->text(), QStringLiteral("N. 1"));
      for (const auto& [key, modifiers] : c.keys) testing_support::PressWhereFocus(key, modifiers);
      ASSERT_EQ(grid->currentRow(), row - 1);
      EXPECT_EQ(FieldsOf(f), clicked);
      QTest::mouseClick(f.Button_CancellaRiga, Qt::LeftButton);
      const auto& rows = LifeCycle().record.rows;
      for (int i = 1; i <= 3; ++i) {
        ASSERT_GE(int(rows.size()), i);
        EXPECT_EQ(rows[std::size_t(i - 1)].note.isEmpty(), i == row) << "row " << i;
      }
      if (c.row > 0) port.answerNext(2);  // a notification cleared: "Salvare le modifiche", No
    });
  }
}

TEST_F(LifeCycleRowKeysTest, AColumnReachedWithTheKeysInOneRowShowsItsHelpAsAClickOnIt) {
  const struct {
    std::vector<int> keys;  // pressed in the grid after a click on row 2's first cell
    int column;             // the column reached
  } cases[] = {
      {{Qt::Key_Right}, 1},
      {{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}, 3},
      {{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left}, 1},
      {{Qt::Key_End}, 4},
      {{Qt::Key_End, Qt::Key_Home}, 0},
  };
  int caseNumber = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(++caseNumber);
    openWithThreeNotifications([&](TFormConXml& f) {
      QTableWidget* grid = f.Grid_Notifiche;
      ASSERT_GE(grid->columnCount(), 5);
      // The other road to the same cell: a click on it.
      testing_support::ClickItem(grid, grid->model()->index(1, c.column));
      const int clickedPage = core::HelpPanel().LoadedHelpPage;
      const QString clickedHelp = f.RichEdit_Help->toPlainText();
      const RowFields clickedRow = FieldsOf(f);
      testing_support::ClickItem(grid, grid->model()->index(0, 2));  // another row and column between
      testing_support::ClickItem(grid, grid->model()->index(1, 0));
      for (const int key : c.keys) testing_support::PressWhereFocus(key);
      ASSERT_EQ(grid->currentRow(), 1);
      ASSERT_EQ(grid->currentColumn(), c.column);
      EXPECT_EQ(core::HelpPanel().LoadedHelpPage, clickedPage);
      EXPECT_EQ(f.RichEdit_Help->toPlainText(), clickedHelp);
      EXPECT_EQ(FieldsOf(f), clickedRow);
    });
  }
}

}  // namespace life_cycle_row_keys_test
