// "Ricevute Bancarie" offscreen on two invoices of a client: each page with its buttons.
#include <QApplication>
#include <QBrush>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "accounts/forms/riba_window.h"
#include "accounts/riba_rows.h"
#include "core/forms/grid_column_widths_form.h"
#include "core/grid_utilities.h"
#include "core/library_routines.h"
#include "core/system_data.h"
#include "printing/table_print_run.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/search_box_keys.h"

using namespace accounts;

namespace riba_window_shots_test {

// Opens the receipts window on made-up data and checks what a user sees and can do in it: the
// buttons of each page, grid colours and widths, printing, deleting, sorting and creating the bank
// file. Every test first calls FillThreeReceipts, which writes the shared state returned by
// RibaWindow(), and only then builds a TFormRiBa and calls Open(). Results are read from the
// grids, from that same state, and from RibaMemory(), which is checked after the window is left
// with reject(). Printing goes through a replaceable hook, which the print test must remove again
// before its local variables go.
class RibaWindowShotsTest : public testing_support::FormsTest {};

// Three receipts of two clients, in the file and in the summary.
void FillThreeReceipts() {
  // Must come before the filling below: the rows are written with [], which does not lengthen a
  // QStringList, so each needs at least 15 columns by now.
  PrepareRibaWindow(1, QString());
  RibaWindowState& w = RibaWindow();
  const QStringList debtors = {QStringLiteral("Rossi Forniture S.r.l."), QStringLiteral("Verdi Alimentari S.n.c.")};
  for (int i = 0; i < 3; ++i) {
    QStringList& d = w.detail[i];
    d[1] = QStringLiteral("28/0%1/2027").arg(i + 1);
    // The detail amount is in hundredths without a comma, the summary amount below has one; the
    // two formulas must move together. For i = 2 they give 14250 and "142,50".
    d[2] = QString::number(12250 + 1000 * i);
    d[3] = QStringLiteral("Fattura N.%1 del 12/12/2026").arg(41 + i);
    // With i % 2 the first and third receipts go to one debtor and the second to the other.
    d[5] = debtors[i % 2];
    d[6] = QStringLiteral("01234567890");
    d[7] = QStringLiteral("Via Roma 12");
    d[8] = QStringLiteral("20121");
    d[9] = QStringLiteral("Milano MI");
    d[11] = QStringLiteral("05034");
    d[12] = QStringLiteral("01600");
    d[14] = QStringLiteral("%1260%2").arg(41 + i).arg(1);
    QStringList& s = w.summary[i];
    s[0] = QString::number(i + 1);
    s[1] = d[1];
    s[2] = QStringLiteral("%1,50").arg(122 + 10 * i);
    s[3] = d[3];
    s[4] = d[5];
    s[5] = d[7];
    s[6] = d[8];
    s[7] = d[9];
    // The invoice numbers 41, 42 and 43 identify a line even after its position or date has
    // changed; the sort test relies on this.
    s[13] = QString::number(41 + i);
    s[14] = QStringLiteral("12/12/2026");
  }
  w.bank.values[0] = QStringLiteral("A1B2C");
  w.bank.values[9] = QStringLiteral("Bianchi Utensili");
  w.bank.fileName = QStringLiteral("riba.txt");
  w.bankDataName = QStringLiteral("Banca Intesa");
  w.summaryTotalText = QStringLiteral("Totale");
  // Called last, once the rows it totals are in place. The bare "Totale" set above would fail the
  // print test, which wants text starting with "Totale " and a blank.
  RecalculateRibaTotals();
}

TEST_F(RibaWindowShotsTest, EveryPageOfTheWindowIsShown) {
  FillThreeReceipts();
  TFormRiBa form;
  form.Open();
  EXPECT_EQ(form.PageControl1->currentWidget(), form.SummaryPage) << "the first opening shows the summary";
  // isVisibleTo answers for the button as if the form were on screen, so it works here although
  // show() is not called.
  EXPECT_TRUE(form.ButtonSort->isVisibleTo(&form));
  EXPECT_FALSE(form.ButtonCreate->isVisibleTo(&form));
  // In tab order, because the loop uses the page index to pick the name; a fifth page would need a
  // fifth name or names[i] would run past the end.
  const QStringList names = {QStringLiteral("FormRiBa_Parametri"), QStringLiteral("FormRiBa_File"),
                             QStringLiteral("FormRiBa_DatiBanca"), QStringLiteral("FormRiBa_Riepilogo")};
  for (int i = 0; i < form.PageControl1->count(); ++i) {
    form.PageControl1->setCurrentIndex(i);
    EXPECT_TRUE(testing_support::SaveFormShot(form, names[i])) << i;
    EXPECT_EQ(testing_support::CutTexts(form), "") << i;
  }
  // The loop ends on the last page, so the file page is chosen again: reject() is expected to
  // remember that the window was closed on it.
  form.PageControl1->setCurrentWidget(form.FilePage);
  EXPECT_TRUE(form.ButtonCreate->isVisibleTo(&form));
  EXPECT_TRUE(form.ButtonMerge->isVisibleTo(&form));
  form.reject();
  EXPECT_TRUE(RibaMemory().closedOnFilePage);
  EXPECT_EQ(RibaMemory().lastBankDataName, QStringLiteral("Banca Intesa"));
}

// Amounts red and right-aligned, debtors navy, lines alternating white and the alternate colour
// with column 10 a shade darker; widths frozen on a grid and the window's place come back.
TEST_F(RibaWindowShotsTest, GridsTakeTheirColoursAndKeepFrozenWidths) {
  FillThreeReceipts();
  {
    // The inner block destroys this form before the second one is built, so the width and size
    // found later must come from what was stored.
    TFormRiBa form;
    form.Open();
    form.show();
    const QAbstractItemModel& summary = *form.GridSummary->model();
    // A cell without a brush gives a default QBrush, whose colour is black, so a missing colour
    // fails the comparisons with red, navy and white.
    const auto colour = [](const QAbstractItemModel& m, int row, int c, int role) {
      return m.index(row, c).data(role).value<QBrush>().color();
    };
    // The mask drops the vertical part; a cell aligned right and centred vertically still compares
    // equal to Qt::AlignRight.
    const auto alignment = [](const QAbstractItemModel& m, int row, int c) {
      return Qt::Alignment(m.index(row, c).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(colour(summary, 0, 2, Qt::ForegroundRole), QColor(Qt::red));
    EXPECT_EQ(alignment(summary, 0, 2), Qt::AlignRight);
    EXPECT_EQ(colour(summary, 0, 4, Qt::ForegroundRole), QColor(0, 0, 0x80));
    EXPECT_EQ(colour(summary, 0, 3, Qt::BackgroundRole), QColor(Qt::white));
    EXPECT_EQ(colour(summary, 1, 3, Qt::BackgroundRole), core::ColourFromWindows(core::SystemData().SalesGridColor));
    // Row 0 is a white line, so its column 10 is expected to be white darkened by 6.
    EXPECT_EQ(colour(summary, 0, 10, Qt::BackgroundRole),
              core::ColourFromWindows(core::AdjustColorBrightness(0xFFFFFF, -6)));
    EXPECT_EQ(alignment(*form.GridDetail->model(), 0, 1), Qt::AlignHCenter);
    for (int c = 0; c < summary.columnCount(); ++c) {
      const QString title = summary.headerData(c, Qt::Horizontal).toString();
      EXPECT_GE(form.GridSummary->columnWidth(c), form.GridSummary->fontMetrics().horizontalAdvance(title)) << c;
    }
    form.GridSummary->setColumnWidth(3, 321);
    core::TableColumnWidths widths(form.GridSummary);
    // The second form finds the 321 only if it looks the widths up under this same key.
    core::SaveGridColumnWidths(widths, QStringLiteral("FormRiBa_GridSummary"));
    // Resized before reject(), so that the size left at closing is the one expected back.
    form.resize(760, 480);
    form.reject();
  }
  TFormRiBa again;
  again.Open();
  again.show();
  EXPECT_EQ(again.GridSummary->columnWidth(3), 321);
  EXPECT_EQ(again.size(), QSize(760, 480));
  again.reject();
}

TEST_F(RibaWindowShotsTest, ThePrintsAlignTheirColumnsAndTheSummaryEndsWithItsTotal) {
  FillThreeReceipts();
  TFormRiBa form;
  form.Open();
  struct Printed {
    printing::GridPrintRequest request;
    QStringList titles, lastLine, notes;
    bool endNotes = false;
  } printed;
  // Stands in for the print window: a click on ButtonPrint copies the request into `printed`. The
  // lambda holds `printed` by reference, so the empty hook installed at the end must replace it
  // before the test returns.
  printing::InstallGridPrintWindow([&printed](const QAbstractItemModel& grid, printing::GridPrintRequest& r,
                                              printing::TablePrintWindowValues& window) {
    printed.request = r;
    const QList<QStringList> rows = printing::GridRows(grid);
    // Row 0 holds the column titles, so lastRow 3 is the third receipt. value() gives an empty
    // list when the index is out of range, and the checks then fail without a crash.
    printed.titles = rows.value(0);
    printed.lastLine = rows.value(r.lastRow);
    printed.notes = window.notesLines;
    printed.endNotes = window.printNotes;
  });
  struct Case {
    QWidget* page;
    QSet<int> centred;
    QString title, lastAmount;
    bool endNotes;
  };
  const Case cases[] = {
      {form.SummaryPage, {0, 1, 6, 11, 12, 13, 14, 15}, QStringLiteral("Data Pag"), QStringLiteral("142,50"), true},
      {form.FilePage, {0, 1, 4, 8, 11, 12, 13, 14}, QString(), QStringLiteral("14250"), false}};
  for (const Case& c : cases) {
    form.PageControl1->setCurrentWidget(c.page);
    form.ButtonPrint->click();
    EXPECT_EQ(printed.request.lastRow, 3) << "the titles and three receipts";
    EXPECT_TRUE(printed.request.title.startsWith(QStringLiteral("Elenco Ri.Ba. del ")));
    EXPECT_EQ(printed.request.alignments.right, QSet<int>{2});
    EXPECT_EQ(printed.request.alignments.centred, c.centred);
    // The file page's case leaves the title empty, which skips this check.
    if (!c.title.isEmpty()) {
      EXPECT_EQ(printed.titles.value(1), c.title);
    }
    EXPECT_EQ(printed.lastLine.value(2), c.lastAmount);
    EXPECT_EQ(printed.endNotes, c.endNotes);
    EXPECT_TRUE(printed.request.columnMask->startsWith(QStringLiteral("SSSSSSSSSSSSSSSS"))) << "every column at first";
  }
  // The loop ended with a print of the file page, which overwrote `printed`; the summary is
  // printed again before its notes are read.
  form.PageControl1->setCurrentWidget(form.SummaryPage);
  form.ButtonPrint->click();
  EXPECT_EQ(printed.notes, QStringList({QString(), RibaWindow().summaryTotalText}));
  EXPECT_TRUE(RibaWindow().summaryTotalText.startsWith(QStringLiteral("Totale ")));
  EXPECT_TRUE(RibaWindow().printed);
  printing::InstallGridPrintWindow({});
  form.reject();
}

// The buttons on the lines, as the user presses them: "Cancella" empties the receipt under the
// cursor and the total drops to the two left; "Ordina" on the summary sorts its lines by payment
// date, the numbers staying in their places.
TEST_F(RibaWindowShotsTest, TheButtonsWorkOnTheLines) {
  FillThreeReceipts();
  RibaWindowState& w = RibaWindow();
  std::swap(w.summary[0][1], w.summary[2][1]);  // the first line falls due last
  TFormRiBa form;
  form.Open();
  form.show();
  form.PageControl1->setCurrentWidget(form.FilePage);
  // The click puts the cursor on the second receipt, the one ButtonDelete acts on.
  testing_support::ClickGridCell(*form.GridDetail, 1, 3);
  QTest::mouseClick(form.ButtonDelete, Qt::LeftButton);
  EXPECT_TRUE(w.detail[1][2].isEmpty());
  EXPECT_TRUE(w.detail[1][3].isEmpty());
  EXPECT_TRUE(form.GridDetail->model()->index(1, 3).data().toString().isEmpty());
  EXPECT_TRUE(form.LabelTotal->text().endsWith(QStringLiteral("su 2 RiBa"))) << form.LabelTotal->text().toStdString();
  // The receipt is emptied, not taken out: its row stays and the cursor with it.
  EXPECT_EQ(form.GridDetail->currentIndex().row(), 1);

  form.PageControl1->setCurrentWidget(form.SummaryPage);
  QTest::mouseClick(form.ButtonSort, Qt::LeftButton);
  QStringList dates, numbers;
  for (int r = 0; r < 3; ++r) {
    dates << form.GridSummary->model()->index(r, 1).data().toString();
    numbers << form.GridSummary->model()->index(r, 0).data().toString();
  }
  // All three dates are still here, 28/02/2027 included: deleting on the file page left the
  // summary line of that receipt alone.
  EXPECT_EQ(dates, (QStringList{"28/01/2027", "28/02/2027", "28/03/2027"}));
  EXPECT_EQ(numbers, (QStringList{"1", "2", "3"}));
  // Invoice 43 comes first, so whole lines moved with their dates and only column 0 kept its
  // order.
  EXPECT_EQ(form.GridSummary->model()->index(0, 13).data().toString(), QStringLiteral("43"));
  form.reject();
}

}  // namespace riba_window_shots_test

namespace riba_window_shots_test {

// A bank file name typed without a folder ("banca") is made in the data folder, where "Sfoglia ..."
// starts, not in whatever folder the program was started from.
TEST_F(RibaWindowShotsTest, ABankFileNamedWithoutAFolderIsMadeInTheDataFolder) {
  FillThreeReceipts();
  TFormRiBa form;
  form.Open();
  form.show();
  // The key helpers type into whatever has the focus, which needs an active window.
  QApplication::setActiveWindow(&form);
  form.PageControl1->setCurrentIndex(0);  // "Parametri"
  QTest::mouseClick(form.EditFile, Qt::LeftButton);
  // Selects the text already in the box, so that the typed name replaces it.
  testing_support::PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
  testing_support::TypeWhereTheFocusIs(QStringLiteral("banca"));
  form.PageControl1->setCurrentWidget(form.FilePage);
  ASSERT_TRUE(form.ButtonCreate->isVisible());
  QTest::mouseClick(form.ButtonCreate, Qt::LeftButton);
  EXPECT_TRUE(port.messageTexts().contains(QStringLiteral("Creazione file per la Banca terminata")));
  // The name was typed without an extension; the file is expected with ".txt" added.
  EXPECT_TRUE(QFile::exists(pathOf(QStringLiteral("banca.txt"))));
  EXPECT_TRUE(RibaWindow().fileCreated);
  form.reject();
}

}  // namespace riba_window_shots_test
