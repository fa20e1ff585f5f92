// The deadline list window as the user meets it: the rows past due and due today in their
// colours, the columns placed and coloured, the search with "next" and its list, the commands
// shown, and the print with its alignments and totals.
#include "accounts/forms/deadline_list_form.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "accounts/cash_book_windows.h"
#include "accounts/deadline_list.h"
#include "accounts/deadline_store.h"
#include "accounts/forms/cash_book_forms.h"
#include "core/custom_parameters_state.h"
#include "core/folder_checks.h"
#include "core/forms/grid_column_widths_form.h"
#include "core/forms/grid_sort_form.h"
#include "core/grid_column_widths.h"
#include "core/grid_sort.h"
#include "core/grid_utilities.h"
#include "core/library_routines.h"
#include "core/packed_date.h"
#include "core/system_data.h"
#include "core/window_colours.h"
#include "masters/forms/table_form_widgets.h"
#include "printing/printing_services.h"
#include "printing/text_preview.h"
#include "support/child_process.h"
#include "support/data_folder_test.h"
#include "support/date_field_typing.h"
#include "support/form_shots.h"
#include "support/fresh_installation_test.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"

namespace {

class DeadlineListFormTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    accounts::LoadDeadlineCodes();
    accounts::SetCurrentLedger(1, QStringLiteral("Clienti"));
    // The working date is 12/12/2026.
    ASSERT_TRUE(accounts::AppendDeadline(1, 30, 11, 2026, QStringLiteral("Bianchi S.p.A. F 9 del 31/10/2026"),
                                         QStringLiteral("R.1"), 1500, true, core::PackDate(30, 11, 2026)));
    ASSERT_TRUE(accounts::AppendDeadline(1, 12, 12, 2026, QStringLiteral("Verdi Impianti F 11 del 12/11/2026"),
                                         QStringLiteral("R.1"), 244, false, 0));
    ASSERT_TRUE(accounts::AppendDeadline(1, 10, 1, 2027, QStringLiteral("Rossi Forniture F 12 del 10/12/2026"),
                                         QStringLiteral("R.1"), 610, false, 0));
    ASSERT_TRUE(accounts::AppendDeadline(1, 10, 2, 2027, QStringLiteral("Rossi Forniture F 12 del 10/12/2026"),
                                         QStringLiteral("R.2"), 610, false, 0));
    ASSERT_TRUE(accounts::LoadDeadlineList());
  }
};

// Where a cell's text stands and the colour it is drawn in, read off the grid's picture.
struct CellInk {
  int left = -1, right = -1;  // the margins beside the text; -1 when the cell shows none
  QColor pen;                 // the darkest pixel of the text
  QColor background;
};

CellInk InkOf(QTableView& grid, int row, int column) {
  QCoreApplication::sendPostedEvents();
  const QRect cell = grid.visualRect(grid.model()->index(row, column));
  const QImage picture = grid.viewport()->grab().toImage();
  const qreal ratio = picture.devicePixelRatio();
  const auto at = [&](int x, int y) { return picture.pixelColor(int(x * ratio), int(y * ratio)); };
  CellInk ink;
  ink.background = at(cell.right() - 2, cell.top() + 2);
  int first = -1, last = -1;
  for (int x = cell.left() + 1; x < cell.right(); ++x)
    for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y) {
      const QColor c = at(x, y);
      if (std::abs(c.lightness() - ink.background.lightness()) <= 60) continue;
      if (first < 0) first = x;
      last = x;
      if (!ink.pen.isValid() || c.lightness() < ink.pen.lightness()) ink.pen = c;
    }
  if (first >= 0) {
    ink.left = first - cell.left();
    ink.right = cell.right() - last;
  }
  return ink;
}

// The window as the user opens it, on the ledger's deadlines.
std::unique_ptr<accounts::TFormScaden> OpenDeadlineList() {
  auto form = std::make_unique<accounts::TFormScaden>(QStringLiteral("scadenze\\in_scadenza.html"));
  form->resize(900, 480);
  form->show();
  return form;
}

// The colours of a cell by the row's mark, its stripe and its column.
TEST_F(DeadlineListFormTest, ACellsColoursFollowItsRowsDueDateAndItsColumn) {
  const int stripe = 0xF0E0D0;
  struct Case {
    const char* name;
    int row, column;
    QString mark;
    int text, background;
  };
  const Case cases[] = {
      {"past due, odd row", 1, accounts::kDeadlineDescription, QStringLiteral("Lun <"), 0, 0xEAEAFF},
      {"past due, even row", 2, accounts::kDeadlineDescription, QStringLiteral("Lun <"), 0, 0xD2D2FF},
      {"due today, odd row", 3, accounts::kDeadlineNotes, QStringLiteral("Sab ="), 0, 0xE1FFE1},
      {"due today, even row", 4, accounts::kDeadlineType, QStringLiteral("Sab ="), 0, 0xCAFFCA},
      {"later, odd row", 5, accounts::kDeadlineMark, QStringLiteral("Dom"), 0, 0xFFFFFF},
      {"later, even row", 6, accounts::kDeadlineDescription, QStringLiteral("Dom"), 0, stripe},
      {"the date navy", 5, accounts::kDeadlineDate, QStringLiteral("Dom"), 0x800000, 0xFFFFFF},
      {"the amount maroon, 6 darker", 5, accounts::kDeadlineAmount, QStringLiteral("Dom"), 0x000080,
       int(core::AdjustColorBrightness(0xFFFFFF, -6))},
      {"the amount past due", 2, accounts::kDeadlineAmount, QStringLiteral("Lun <"), 0x000080,
       int(core::AdjustColorBrightness(0xD2D2FF, -6))},
      {"the paid mark red", 5, accounts::kDeadlinePaid, QStringLiteral("Dom"), 0x0000FF, 0xFFFFFF},
      {"the payment date red", 6, accounts::kDeadlinePayDate, QStringLiteral("Dom"), 0x0000FF, stripe},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const core::GridCellColours colours = accounts::DeadlineCellColours(c.row, c.column, c.mark, stripe);
    EXPECT_EQ(colours.text, c.text);
    EXPECT_EQ(colours.background, c.background);
  }
}

// On the screen: the row past due and the row due today stand out, the others white and the sales
// grid's colour by turns; the weekday, the dates and the paid mark are centred, the amount
// right-aligned; dates navy, amounts maroon, the paid mark red.
TEST_F(DeadlineListFormTest, TheWindowDrawsTheRowsByDueDateAndTheColumnsByKind) {
  const auto form = OpenDeadlineList();
  QTableView& grid = *form->JvSg;
  EXPECT_EQ(form->cellText(0, accounts::kDeadlineMark), QStringLiteral("Lun <"));
  EXPECT_EQ(form->cellText(1, accounts::kDeadlineMark), QStringLiteral("Sab ="));
  const QColor backgrounds[] = {core::ColourFromWindows(0xEAEAFF), core::ColourFromWindows(0xCAFFCA), QColor(Qt::white),
                                core::ColourFromWindows(core::SystemData().SalesGridColor)};
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(InkOf(grid, row, accounts::kDeadlineDescription).background, backgrounds[row]);
    for (int column : {int(accounts::kDeadlineMark), int(accounts::kDeadlineDate)}) {
      const CellInk ink = InkOf(grid, row, column);
      ASSERT_GE(ink.left, 0) << column;
      EXPECT_LE(std::abs(ink.left - ink.right), 2) << column << " centred";
    }
    const CellInk amount = InkOf(grid, row, accounts::kDeadlineAmount);
    EXPECT_LT(amount.right, amount.left) << "the amount right-aligned";
    EXPECT_GT(amount.pen.red(), amount.pen.blue() + 40) << "maroon";
    const CellInk date = InkOf(grid, row, accounts::kDeadlineDate);
    EXPECT_GT(date.pen.blue(), date.pen.red() + 40) << "navy";
  }
  const CellInk paid = InkOf(grid, 0, accounts::kDeadlinePaid);
  ASSERT_GE(paid.left, 0);
  EXPECT_LE(std::abs(paid.left - paid.right), 2) << "the paid mark centred";
  EXPECT_GT(paid.pen.red(), paid.pen.green() + 80) << "red";
  ASSERT_TRUE(testing_support::SaveFormShot(*form, QStringLiteral("TFormScaden-Colori")));
}

// The window and its bottom panel take the colours of the settings, the panel under the gradient.
TEST_F(DeadlineListFormTest, TheWindowTakesTheWindowColours) {
  core::WindowColours().WindowColor = 0x00204060;      // Windows order: red 0x60, green 0x40, blue 0x20
  core::SystemData().GradientStartColor = 0x000000FF;  // red
  core::SystemData().GradientEndColor = 0x00FF0000;    // blue
  const auto form = OpenDeadlineList();
  QApplication::processEvents();
  EXPECT_EQ(form->palette().color(QPalette::Window), QColor(0x60, 0x40, 0x20));
  const QImage panel = form->Panel1->grab().toImage();
  const QColor top = panel.pixelColor(2, 1), bottom = panel.pixelColor(2, panel.height() - 2);
  EXPECT_GT(top.red(), 200);
  EXPECT_LT(top.blue(), 50);
  EXPECT_GT(bottom.blue(), 200);
  EXPECT_LT(bottom.red(), 50);
}

// With no widths kept the columns fit their titles and the deadlines (a long note shows whole);
// widths the user kept win over the fit.
TEST_F(DeadlineListFormTest, TheColumnsFitTheirTitlesAndTextsUnlessWidthsWereKept) {
  auto form = std::make_unique<accounts::TFormScaden>(QStringLiteral("scadenze\\in_scadenza.html"));
  accounts::DeadlineRows rows = form->rows();
  rows[0][accounts::kDeadlineNotes] = QStringLiteral("Bonifico ricevuto sul conto della Banca Popolare");
  form->setRows(rows);
  form->resize(1000, 480);
  form->show();
  QApplication::processEvents();
  QTableView& grid = *form->JvSg;
  const QFontMetrics titles(grid.horizontalHeader()->font()), texts(grid.font());
  for (int column = 0; column < grid.model()->columnCount(); ++column) {
    const QString title = grid.model()->headerData(column, Qt::Horizontal).toString();
    SCOPED_TRACE(title.toStdString());
    int widest = titles.horizontalAdvance(title);
    for (int row = 0; row < 4; ++row) widest = std::max(widest, texts.horizontalAdvance(form->cellText(row, column)));
    EXPECT_GE(grid.columnWidth(column), widest);
  }
  // Widths kept with "Blocca e Memorizza" show at the next opening instead of the fit.
  grid.setColumnWidth(accounts::kDeadlineNotes, 333);
  core::TableColumnWidths kept(&grid);
  core::SaveJvGridColumnWidths(kept, QStringLiteral("FormScaden"));
  form.reset();
  const auto next = OpenDeadlineList();
  QApplication::processEvents();
  EXPECT_EQ(next->JvSg->columnWidth(accounts::kDeadlineNotes), 333);
}

// The search box, in upper case, finds the text from the first row; "next" goes on from the row after the hit and
// keeps the text in the box's list; a search that finds nothing turns the box light red and stops
// "next".
TEST_F(DeadlineListFormTest, TheSearchGoesOnWithNextAndSaysAMiss) {
  const auto form = OpenDeadlineList();
  QTableView& grid = *form->JvSg;
  QToolButton& next = *form->JvXPButton_Ric;
  EXPECT_EQ(next.toolTip(), QStringLiteral("Consente di continuare la ricerca"));
  EXPECT_FALSE(next.isEnabled());
  QLineEdit& box = *form->ComboBox_Ric->lineEdit();
  QTest::mouseClick(&box, Qt::LeftButton);
  QTest::keyClicks(&box, QStringLiteral("rossi"));
  EXPECT_EQ(box.text(), QStringLiteral("ROSSI"));
  EXPECT_EQ(grid.currentIndex().row(), 2);
  EXPECT_EQ(grid.currentIndex().column(), accounts::kDeadlineDescription);
  EXPECT_TRUE(next.isEnabled());
  QTest::mouseClick(&next, Qt::LeftButton);
  EXPECT_EQ(grid.currentIndex().row(), 3);
  EXPECT_EQ(grid.currentIndex().column(), accounts::kDeadlineDescription);
  EXPECT_EQ(form->ComboBox_Ric->findText(QStringLiteral("ROSSI"), Qt::MatchExactly), 0);
  EXPECT_TRUE(form->ComboBox_Ric->styleSheet().isEmpty());
  QTest::mouseClick(&next, Qt::LeftButton);  // no third deadline of Rossi
  EXPECT_FALSE(next.isEnabled());
  EXPECT_TRUE(form->ComboBox_Ric->styleSheet().contains(QStringLiteral("#FF8080"))) << "light red";
  // Another search gives the box its colour back; the list keeps both texts, in order.
  QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&box, QStringLiteral("bianchi"));
  EXPECT_EQ(grid.currentIndex().row(), 0);
  EXPECT_TRUE(form->ComboBox_Ric->styleSheet().isEmpty());
  QTest::mouseClick(&next, Qt::LeftButton);
  ASSERT_EQ(form->ComboBox_Ric->count(), 2);
  EXPECT_EQ(form->ComboBox_Ric->itemText(0), QStringLiteral("BIANCHI"));
  EXPECT_EQ(form->ComboBox_Ric->itemText(1), QStringLiteral("ROSSI"));
  EXPECT_EQ(box.text(), QStringLiteral("BIANCHI"));
  QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&box, QStringLiteral("neri"));
  EXPECT_FALSE(next.isEnabled());
  EXPECT_TRUE(form->ComboBox_Ric->styleSheet().contains(QStringLiteral("#FF8080")));
}

// The totals under the grid follow the user: a click on a row shows the partials down to it, an
// amount typed, "Segna Pagata" and "Cancella" move the sums and the counts at once.
TEST_F(DeadlineListFormTest, TheTotalsFollowTheRowsTheUserChangesAndTheCursor) {
  const auto form = OpenDeadlineList();
  QTableView& grid = *form->JvSg;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  const auto shown = [&form] {
    return QStringList({form->Label7->text(), form->Label9->text(), form->Label11->text(), form->Label_nPag->text(),
                        form->Label_nNon->text(), form->Label1->text(), form->Label6->text(), form->Label8->text(),
                        form->Label10->text()});
  };
  const auto click = [&grid](int row, int column) {
    const QModelIndex index = grid.model()->index(row, column);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
  };
  EXPECT_EQ(shown(), QStringList({"1 500,00", "1 464,00", "2 964,00", "1", "3", "", "", "", ""}));
  click(1, accounts::kDeadlineDescription);
  EXPECT_EQ(shown(),
            QStringList({"1 500,00", "1 464,00", "2 964,00", "1", "3", "Parziali", "1 500,00", "244,00", "1 744,00"}));
  testing_support::TypeIntoGridCell(grid, 2, accounts::kDeadlineAmount, testing_support::GridCellEntry::Typing,
                                    QStringLiteral("300"), Qt::Key_Return);
  EXPECT_EQ(form->cellText(2, accounts::kDeadlineAmount), QStringLiteral("300,00"));
  EXPECT_EQ(form->Label9->text(), QStringLiteral("1 154,00"));
  click(2, accounts::kDeadlineDescription);
  QTest::mouseClick(form->Button_Pag, Qt::LeftButton);
  EXPECT_EQ(shown(),
            QStringList({"1 800,00", "854,00", "2 654,00", "2", "2", "Parziali", "1 800,00", "244,00", "2 044,00"}));
  click(3, accounts::kDeadlineDescription);
  QTest::mouseClick(form->BitBtn5, Qt::LeftButton);  // "Cancella"
  EXPECT_EQ(shown(), QStringList({"1 800,00", "244,00", "2 044,00", "2", "1", "", "", "", ""}));
}

// Invio goes on across the row: one column right, and after the amount or the last column to the
// date of the next deadline with the totals counted again, typed cells written first.
TEST_F(DeadlineListFormTest, InvioGoesAcrossTheRowAndOnToTheNextDeadline) {
  const auto form = OpenDeadlineList();
  QTableView& grid = *form->JvSg;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  grid.setFocus();
  const auto at = [&grid] { return std::pair(grid.currentIndex().row(), grid.currentIndex().column()); };
  struct Step {
    int row, column;
    std::pair<int, int> after;
  };
  for (const Step& step : {Step{0, accounts::kDeadlineMark, {0, accounts::kDeadlineDate}},
                           Step{0, accounts::kDeadlineDate, {0, accounts::kDeadlineDescription}},
                           Step{0, accounts::kDeadlineAmount, {1, accounts::kDeadlineDate}},
                           Step{1, accounts::kDeadlineType, {1, accounts::kDeadlinePaid}},
                           Step{1, accounts::kDeadlinePayDate, {1, accounts::kDeadlineNotes}},
                           Step{1, accounts::kDeadlineNotes, {2, accounts::kDeadlineDate}}}) {
    SCOPED_TRACE(testing::Message() << "row " << step.row << ", column " << step.column);
    form->setCurrentCell(step.row, step.column);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(at(), step.after);
  }
  // An amount typed into a new row: Invio writes it, counts it and starts the row after.
  testing_support::TypeIntoGridCell(grid, 4, accounts::kDeadlineAmount, testing_support::GridCellEntry::Typing,
                                    QStringLiteral("100"), Qt::Key_Return);
  EXPECT_EQ(form->cellText(4, accounts::kDeadlineAmount), QStringLiteral("100,00"));
  EXPECT_EQ(at(), std::pair(5, int(accounts::kDeadlineDate)));
  EXPECT_EQ(form->Label9->text(), QStringLiteral("1 564,00"));
  EXPECT_EQ(form->Label_nNon->text(), QStringLiteral("4"));
}

// The window opens where the user left it, as large as it was, in the next run of the program.
TEST_F(DeadlineListFormTest, OpensInTheNextRunWhereItWasLeft) {
  const accounts::CashBookWindows before = accounts::InstalledCashBookWindows();
  accounts::InstallCashBookForms();
  QList<QRect> shown;
  const QRect left(60, 40, 1200, 640);
  testing_support::LeaveModalWindowAt(shown, left);
  accounts::ShowDeadlineList(QStringLiteral("scadenze\\in_scadenza.html"));
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(testing_support::InChildProcess([] {
              QList<QRect> next;
              testing_support::LeaveModalWindowAt(next);
              accounts::ShowDeadlineList(QStringLiteral("scadenze\\in_scadenza.html"));
              return next.size() == 1 && next[0] == QRect(60, 40, 1200, 640) ? 0 : 1;
            }),
            0);
  accounts::InstalledCashBookWindows() = before;
}

// "+1 anno" on a paid deadline takes its paid mark away: the totals move it among the unpaid ones
// and "Segna Pagata" is offered on it at once, the cursor never moved.
TEST_F(DeadlineListFormTest, NextYearMovesThePaidDeadlineAmongTheUnpaidAtOnce) {
  const auto form = OpenDeadlineList();
  QTableView& grid = *form->JvSg;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  const QModelIndex bianchi = grid.model()->index(0, accounts::kDeadlineDescription);
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(bianchi).center());
  EXPECT_FALSE(form->Button_Pag->isEnabled()) << "paid already";
  EXPECT_EQ(form->Label7->text(), QStringLiteral("1 500,00"));
  QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);  // "+1 anno"
  EXPECT_EQ(form->cellText(0, accounts::kDeadlineDate), QStringLiteral("30/11/2027"));
  EXPECT_EQ(form->cellText(0, accounts::kDeadlinePaid).trimmed(), QString());
  EXPECT_EQ(QStringList({form->Label7->text(), form->Label9->text(), form->Label11->text(), form->Label_nPag->text(),
                         form->Label_nNon->text()}),
            QStringList({"0,00", "2 964,00", "2 964,00", "", "4"}));
  EXPECT_EQ(QStringList({form->Label1->text(), form->Label6->text(), form->Label8->text()}),
            QStringList({"Parziali", "0,00", "1 500,00"}));
  EXPECT_TRUE(form->Button_Pag->isEnabled());
}

// "Ordina" opens the sort window on the deadlines, titled after the window, with the column of
// the cursor and its kind preset: the amounts sort by their value, the dates by their day, and
// each row moves whole.
TEST_F(DeadlineListFormTest, OrdinaSortsInTheSortWindowAmountsAndDatesByValue) {
  core::InstallGridSortForm();  // as the program installs it
  const auto form = OpenDeadlineList();
  const auto sortBy = [&](int column, const char* kind, const char* order) {
    form->setCurrentCell(0, column);
    QString title, preset;
    testing_support::ModalScript script({testing_support::On<core::TFormTabOrd>([&](core::TFormTabOrd& sort) {
      title = sort.windowTitle();
      for (QAbstractButton* b : sort.RadioGroup_Tp->findChildren<QAbstractButton*>())
        if (b->isChecked()) preset = b->text();
      for (QAbstractButton* b : sort.RadioGroup_Cre->findChildren<QAbstractButton*>())
        if (b->text().startsWith(QLatin1String(order))) b->click();
      QTest::mouseClick(sort.BitBtn1, Qt::LeftButton);  // "Ordina"
    })});
    script.start();
    QTest::mouseClick(form->Button_Ordina, Qt::LeftButton);
    EXPECT_EQ(script.done(), 1u) << "no sort window";
    EXPECT_EQ(title, QStringLiteral("Ordina Scadenzario Clienti"));
    EXPECT_EQ(preset, QString::fromUtf8(kind));
  };
  const auto column = [&form](int c) {
    QStringList texts;
    for (int r = 0; r < 5; ++r) texts << form->cellText(r, c);
    return texts;
  };
  sortBy(accounts::kDeadlineAmount, "Numerica", "Crescente");
  EXPECT_EQ(column(accounts::kDeadlineAmount), QStringList({"244,00", "610,00", "610,00", "1 500,00", ""}));
  EXPECT_EQ(column(accounts::kDeadlineDate), QStringList({"12/12/2026", "10/01/2027", "10/02/2027", "30/11/2026", ""}));
  EXPECT_EQ(form->cellText(3, accounts::kDeadlineMark), QStringLiteral("Lun <")) << "the row moved whole";
  sortBy(accounts::kDeadlineDate, "Data (gg/mm/aaaa)", "Crescente");
  EXPECT_EQ(column(accounts::kDeadlineDate), QStringList({"30/11/2026", "12/12/2026", "10/01/2027", "10/02/2027", ""}));
  EXPECT_EQ(column(accounts::kDeadlineAmount), QStringList({"1 500,00", "244,00", "610,00", "610,00", ""}));
  EXPECT_EQ(form->Label11->text(), QStringLiteral("2 964,00"));
  core::InstallGridSortDialog(nullptr);
  port.answerNext(2);                                // the sorted rows not kept: "Salvare le modifiche?" No
  QTest::mouseClick(form->BitBtn1, Qt::LeftButton);  // "Chiudi"
  EXPECT_EQ(port.boxes().size(), 1u);
}

// "Copia" stands where the conversion to lire does: it shows exactly when the conversion does not,
// which is only with the reserved commands on.
TEST_F(DeadlineListFormTest, CopiaShowsExactlyWhenTheConversionDoesNot) {
  for (const bool reserved : {false, true}) {
    SCOPED_TRACE(reserved ? "reserved commands" : "plain");
    core::CompanyNaming().ReservedCommandsEnabled = reserved;
    const auto form = OpenDeadlineList();
    EXPECT_EQ(!form->Button_Conv->isHidden(), reserved);
    EXPECT_EQ(!form->Button_Copy->isHidden(), !reserved);
  }
}

// "Stampa": the deadlines under their titles, the amounts right-aligned, the weekday, the dates
// and the paid mark centred, then "Totali: " with the captions and the sums of the window, each
// right-aligned in a fifth of the report's line.
TEST_F(DeadlineListFormTest, ThePrintPlacesTheColumnsAndEndsWithTheTotals) {
  const auto form = OpenDeadlineList();
  core::Customisation().ReportPrintModes = QString(20, u'N');  // the text report
  printing::InstallTextPreviewWindow([](const QString&) { return false; });
  QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
  printing::InstallTextPreviewWindow({});
  const QStringList& lines = printing::TextPreview().lines;
  const auto lineWith = [&lines](const QString& text) {
    for (const QString& l : lines)
      if (l.contains(text)) return l;
    return QString();
  };
  const QString titles = lineWith(QStringLiteral("Descrizione"));
  const QString past = lineWith(QStringLiteral("Bianchi"));
  const QString later = lineWith(QStringLiteral("10/01/2027"));
  ASSERT_FALSE(titles.isEmpty() || past.isEmpty() || later.isEmpty()) << lines.join(u'\n').toStdString();
  // "Data" centred over its dates; "Dom" centred where "Lun <" fills the column.
  EXPECT_EQ(titles.indexOf(QStringLiteral("Data ")), past.indexOf(QStringLiteral("30/11/2026")) + 3);
  EXPECT_EQ(later.indexOf(QStringLiteral("Dom")), past.indexOf(QStringLiteral("Lun <")) + 1);
  // The amounts end together.
  EXPECT_EQ(later.indexOf(QStringLiteral("610,00")) + 6, past.indexOf(QStringLiteral("1 500,00")) + 8);
  qsizetype head = -1;
  for (qsizetype i = 0; i < lines.size() && head < 0; ++i)
    if (lines[i].trimmed() == QStringLiteral("Totali:")) head = i;
  ASSERT_GT(head, 0) << lines.join(u'\n').toStdString();
  EXPECT_TRUE(lines.value(head - 1).trimmed().isEmpty());
  const qsizetype margin = lines[head].indexOf(u'T');
  const int field = qRound(printing::ComputeTextLineWidth() / 5.0);
  const QStringList captions = {QStringLiteral("Pagate"), QStringLiteral("Non pagate"), QStringLiteral("Sommano")};
  const QStringList sums = {QStringLiteral("1 500,00"), QStringLiteral("1 464,00"), QStringLiteral("2 964,00")};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines.value(head + 1).mid(margin + (i + 1) * field, field), captions[i].rightJustified(field));
    EXPECT_EQ(lines.value(head + 2).mid(margin + (i + 1) * field, field), sums[i].rightJustified(field));
  }
  EXPECT_EQ(lines.value(head + 2).size(), margin + 4 * field);
  EXPECT_EQ(form->Label11->text(), sums[2]);
}

}  // namespace

namespace deadline_row_commands {

// Each row command clicked gives the focus back to the table: the arrow key the user presses next
// moves the table's cursor, one row down from the row the command acted on.
TEST_F(DeadlineListFormTest, ARowCommandGivesTheFocusBackToTheTable) {
  const auto form = OpenDeadlineList();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  QApplication::setActiveWindow(form.get());
  QTableView& grid = *form->JvSg;
  const struct {
    const char* command;
    QAbstractButton* button;
    int row;
  } commands[] = {
      {"Segna Pagata", form->Button_Pag, 1},
      {"+1 anno", form->SpeedButton1, 0},
      {"Annuale", form->SpeedButton2, 2},
      {"Cancella", form->BitBtn5, 3},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.command);
    testing_support::ClickGridCell(grid, c.row, accounts::kDeadlineDescription);
    ASSERT_TRUE(c.button->isEnabled());
    QTest::mouseClick(c.button, Qt::LeftButton);
    testing_support::PressWhereTheFocusIs(Qt::Key_Down);
    EXPECT_EQ(grid.currentIndex().row(), c.row + 1);
    EXPECT_TRUE(form->isVisible());
  }
}

}  // namespace deadline_row_commands
