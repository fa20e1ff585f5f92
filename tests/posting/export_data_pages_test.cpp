// The two "Dati Esporta" pages of "Esporta" typed into with real keys where the focus is: what
// the user typed stays on the page while another page is looked at, and "Salva parametri" then
// writes it (the next window shows it again from the file).
#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "posting/forms/print_post_dialog_form.h"
#include "posting/print_post_export.h"
#include "print_post_fixture.h"
#include "support/print_window_script.h"
#include "support/search_box_keys.h"

namespace export_data_pages_test {

using posting::TFormFattSt;

// Drives the export window by clicks and keys alone, so a text reaches a table only through the
// widget that has the focus.
class ExportDataPagesTest : public print_post_fixture::PrintPostRunTest {
 protected:
  // The window is made active and pending events are run before act, because the typing helpers
  // send keys to whatever has the focus. Both uses of it end act by clicking BitBtn2.
  static void inExportWindow(const std::function<void(TFormFattSt&)>& act) {
    testing_support::InPrintWindow(1, 1, posting::PrintPurpose::Export, [&](TFormFattSt& f) {
      QApplication::setActiveWindow(&f);
      QApplication::processEvents();
      act(f);
    });
  }
  // The page must be in the tab widget: for any other, indexOf answers -1 and there is no tab to
  // aim at.
  static void clickTab(TFormFattSt& f, QWidget* page) {
    QTabBar* bar = f.PageControl1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(f.PageControl1->indexOf(page)).center());
  }
  // Aimed near the left edge, not at the centre: a Qt radio button or check box wider than its
  // text takes clicks only on its indicator and text.
  static void clickFormat(TFormFattSt& f, int format) {
    QAbstractButton* b = f.ExportFormats->button(format);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
  }
  static void typeIn(QTableWidget& grid, int row, int column, const QString& text) {
    testing_support::ClickGridCell(grid, row, column);
    testing_support::TypeWhereTheFocusIs(text);
    testing_support::PressWhereTheFocusIs(Qt::Key_Return);
  }
  // A cell never written may have no item; it reads as empty.
  static QString cell(const QTableWidget& grid, int row, int column) {
    return grid.item(row, column) ? grid.item(row, column)->text() : QString();
  }
  // The index follows the order in which findChildren meets the page's tables, so adding or moving
  // a table on the page can shift it.
  static QTableWidget& grid(QWidget* page, int index) { return *page->findChildren<QTableWidget*>().at(index); }
  static QPushButton* saveButton(QWidget* page) {
    for (QPushButton* b : page->findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("Salva parametri")) return b;
    return nullptr;
  }
};

TEST_F(ExportDataPagesTest, WhatIsTypedStaysWhileAnotherPageIsLookedAtAndIsSaved) {
  // The window opens on invoice 1, so it must be stored first. Messages from saving it are then
  // cleared, as the check after "Salva parametri" expects exactly one.
  SaveInvoice(1);
  port.clear();
  inExportWindow([&](TFormFattSt& f) {
    clickFormat(f, posting::kExportTraf2000);
    clickTab(f, f.ExportDataPage);
    QTableWidget& vat = grid(f.ExportDataPage, 0);
    QTableWidget& accounts = grid(f.ExportDataPage, 2);
    typeIn(vat, 0, 0, QStringLiteral("22"));
    typeIn(vat, 0, 1, QStringLiteral("X22"));
    typeIn(accounts, 0, 3, QStringLiteral("5801"));
    // Moves to another table, so the cell typed last is no longer the current one when the page is
    // left.
    testing_support::ClickGridCell(vat, 3, 0);
    // A look at the documents, and at the other format's page, then back.
    clickTab(f, f.DocumentPage);
    clickFormat(f, posting::kExportDatev);
    clickTab(f, f.DatevDataPage);
    QTableWidget& datev = grid(f.DatevDataPage, 0);
    // Not read again in this window: the second window checks it, to show that saving from one
    // page also writes the other.
    typeIn(datev, 0, 1, QStringLiteral("5"));
    clickTab(f, f.DocumentPage);
    clickFormat(f, posting::kExportTraf2000);
    clickTab(f, f.ExportDataPage);
    EXPECT_EQ(cell(vat, 0, 0), QStringLiteral("22"));
    EXPECT_EQ(cell(vat, 0, 1), QStringLiteral("X22"));
    EXPECT_EQ(cell(accounts, 0, 3), QStringLiteral("5801"));
    // Clicked on this page while the other format's page is out of sight with its "5" typed.
    QTest::mouseClick(saveButton(f.ExportDataPage), Qt::LeftButton);
    ASSERT_EQ(port.messageTexts(), QStringList{QStringLiteral("I parametri \"Export\" sono stati salvati")});
    port.clear();
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
  });
  // A new window with tables of its own: the texts found here can come only from what was saved.
  inExportWindow([&](TFormFattSt& f) {
    clickFormat(f, posting::kExportTraf2000);
    clickTab(f, f.ExportDataPage);
    EXPECT_EQ(cell(grid(f.ExportDataPage, 0), 0, 1), QStringLiteral("X22")) << "saved";
    EXPECT_EQ(cell(grid(f.ExportDataPage, 2), 0, 3), QStringLiteral("5801"));
    clickFormat(f, posting::kExportDatev);
    clickTab(f, f.DatevDataPage);
    EXPECT_EQ(cell(grid(f.DatevDataPage, 0), 0, 1), QStringLiteral("5")) << "saved with the other page's";
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
  });
}

}  // namespace export_data_pages_test
