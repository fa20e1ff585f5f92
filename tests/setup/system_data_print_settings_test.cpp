// The print and grid settings of "Personalizza" as the user sets them in "Dati di Sistema", and
// what each changes: "Stampare la data odierna nelle stampe" the working date in front of every
// list's title, "Dimensioni carattere di stampa" the font of a text window's print, "Margini
// testo nelle celle" where the program's grids put a cell's text, "Programma visualizzato su
// monitor touch-screen" the height of their rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/grid_utilities.h"
#include "core/system_data.h"
#include "core/tables_dates.h"
#include "support/data_folder_test.h"
#include "support/modal_script.h"
#include "support/pdf_text.h"
#include "support/required_tools.h"
#include "support/system_data_clicks.h"
#include "utilities/forms/text_viewer_forms.h"

namespace system_data_print_settings_test {

using testing_support::ChangeSystemData;
using testing_support::ClickSystemDataControl;
using testing_support::ClickSystemDataNode;
using testing_support::TypeIntoSystemDataSpin;

class SystemDataPrintSettingsTest : public testing_support::FormsTest {};

TEST_F(SystemDataPrintSettingsTest, TheDateInFrontOfTheListsTitles) {
  EXPECT_EQ(core::FormatPrintDateTag(), QStringLiteral("[12/12/2026] "));  // a new installation
  ASSERT_TRUE(ChangeSystemData([](setup::TFormDatSys& f) {
    ClickSystemDataNode(f, {}, QStringLiteral("Personalizza"));
    ASSERT_TRUE(f.findChild<QCheckBox*>(QStringLiteral("CheckBox6"))->isChecked());
    ClickSystemDataControl(f, QStringLiteral("CheckBox6"));
  }));
  EXPECT_FALSE(core::SystemData().PrintTodayOnPrints);
  EXPECT_EQ(core::FormatPrintDateTag(), QString());
}

TEST_F(SystemDataPrintSettingsTest, TheFontOfATextWindowsPrint) {
  utilities::TFormAgg window;
  EXPECT_EQ(window.PrintFont().pointSize(), 9);  // a new installation
  ASSERT_TRUE(ChangeSystemData([](setup::TFormDatSys& f) {
    ClickSystemDataNode(f, QStringLiteral("Personalizza"), QStringLiteral("Interfaccia"));
    TypeIntoSystemDataSpin(f, QStringLiteral("SpinEdit9"), QStringLiteral("12"));
  }));
  EXPECT_EQ(core::SystemData().PrintFontSize, 12);
  EXPECT_EQ(window.PrintFont().pointSize(), 12);
  EXPECT_EQ(window.PrintFont().family(), window.Memo1->font().family());
}

// The same seen on paper: a text window's "Stampa", printed to a PDF file from the print dialog,
// takes twice the pages for its 150 lines at 18 points as at a new installation's 9.
TEST_F(SystemDataPrintSettingsTest, ATextWindowPrintsInTheChosenSize) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext missing");
  const auto printedPages = [this](const QString& name) {
    utilities::TextWindowRequest request;
    for (int n = 1; n <= 150; ++n) request.lines << QStringLiteral("Riga di controllo %1").arg(n);
    request.printShown = true;
    utilities::TFormAgg window;
    window.Show(request);
    window.show();
    const QString pdf = pathOf(name);
    testing_support::ModalScript script({[&pdf](QWidget* modal) {
      auto* dialog = qobject_cast<QPrintDialog*>(modal);
      if (!dialog) return false;
      dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
      dialog->printer()->setOutputFileName(pdf);
      dialog->done(QDialog::Accepted);  // "Stampa" as the dialog's own button, on the file chosen
      return true;
    }});
    script.start();
    QTest::mouseClick(window.BitBtn_Stampa, Qt::LeftButton);
    const QStringList pages = testing_support::PdfPageTexts(pdf);
    EXPECT_TRUE(!pages.isEmpty() && pages.first().contains(QStringLiteral("Riga di controllo 1")));
    return int(pages.size());
  };
  const int plain = printedPages(QStringLiteral("nove.pdf"));
  ASSERT_TRUE(ChangeSystemData([](setup::TFormDatSys& f) {
    ClickSystemDataNode(f, QStringLiteral("Personalizza"), QStringLiteral("Interfaccia"));
    TypeIntoSystemDataSpin(f, QStringLiteral("SpinEdit9"), QStringLiteral("18"));
  }));
  const int large = printedPages(QStringLiteral("diciotto.pdf"));
  EXPECT_GE(plain, 2);
  EXPECT_GE(large, 2 * plain - 1);
  EXPECT_LE(large, 2 * plain + 1);
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(SystemDataPrintSettingsTest, TheCellMarginsOfTheGrids) {
  const QRect cell(10, 0, 100, 20);
  const QSize text(30, 12);
  auto left = [&](bool alignRight) {
    core::GridCellPlace place;
    place.row = 2;
    place.column = 1;
    place.alignRight = alignRight;
    return core::LookOfGridCell(place, cell, text, Qt::white).textRect.left();
  };
  EXPECT_EQ(left(false), 10 + 2);       // a new installation: no margin
  EXPECT_EQ(left(true), 110 - 30 - 3);  // figures against the right edge
  ASSERT_TRUE(ChangeSystemData([](setup::TFormDatSys& f) {
    ClickSystemDataNode(f, QStringLiteral("Personalizza"), QStringLiteral("Interfaccia"));
    TypeIntoSystemDataSpin(f, QStringLiteral("SpinEdit_sxTab"), QStringLiteral("4"));
    TypeIntoSystemDataSpin(f, QStringLiteral("SpinEdit_dxTab"), QStringLiteral("6"));
  }));
  EXPECT_EQ(left(false), 10 + 4 + 2);
  EXPECT_EQ(left(true), 110 - 30 - 6 - 3);
}

// The same margins as a grid of the program draws its cells on screen: a description starts 4
// pixels further right, a figure ends 6 pixels further left.
TEST_F(SystemDataPrintSettingsTest, TheCellMarginsAsTheGridsDrawTheirCells) {
  const auto inkEdges = [] {
    std::unique_ptr<QTableWidget> grid(
        core::NewGrid({.titles = {QStringLiteral("Descrizione"), QStringLiteral("Importo")},
                       .amountColumns = {1},
                       .styled = true,
                       .selection = core::GridSelection::None}));
    grid->setRowCount(2);
    grid->setItem(1, 0, new QTableWidgetItem(QStringLiteral("Viti")));
    grid->setItem(1, 1, new QTableWidgetItem(QStringLiteral("12,50")));
    grid->setColumnWidth(0, 120);
    grid->setColumnWidth(1, 120);
    grid->resize(300, 120);
    grid->show();
    QApplication::processEvents();
    const QImage picture = grid->viewport()->grab().toImage();
    // The first and the last column of dark pixels inside a cell.
    const auto ink = [&picture](const QRect& cell, bool fromLeft) {
      for (int i = 0; i < cell.width(); ++i) {
        const int x = fromLeft ? cell.left() + i : cell.right() - i;
        for (int y = cell.top() + 1; y < cell.bottom(); ++y)
          if (qGray(picture.pixel(x, y)) < 110) return x - cell.left();
      }
      return -1;
    };
    const QPair<int, int> edges{ink(grid->visualItemRect(grid->item(1, 0)), true),
                                ink(grid->visualItemRect(grid->item(1, 1)), false)};
    return edges;
  };
  const QPair<int, int> plain = inkEdges();
  ASSERT_GE(plain.first, 0);
  ASSERT_GE(plain.second, 0);
  ASSERT_TRUE(ChangeSystemData([](setup::TFormDatSys& f) {
    ClickSystemDataNode(f, QStringLiteral("Personalizza"), QStringLiteral("Interfaccia"));
    TypeIntoSystemDataSpin(f, QStringLiteral("SpinEdit_sxTab"), QStringLiteral("4"));
    TypeIntoSystemDataSpin(f, QStringLiteral("SpinEdit_dxTab"), QStringLiteral("6"));
  }));
  const QPair<int, int> wide = inkEdges();
  EXPECT_EQ(wide.first, plain.first + 4);
  EXPECT_EQ(wide.second, plain.second - 6);
}

// "Programma visualizzato su monitor touch-screen" (after "Modifica"): the program's grids get
// rows a finger hits, 36 pixels high, or higher when "Altezza righe tabelle" asks more.
TEST_F(SystemDataPrintSettingsTest, OnATouchScreenTheGridsRowsAreFingerHigh) {
  QTableWidget grid(3, 2);
  core::ApplyGridStyle(grid);
  const int plain = grid.verticalHeader()->defaultSectionSize();
  EXPECT_LT(plain, core::kTouchGridRowHeight);
  ASSERT_TRUE(ChangeSystemData([](setup::TFormDatSys& f) {
    ClickSystemDataNode(f, QStringLiteral("Personalizza"), QStringLiteral("Interfaccia"));
    ClickSystemDataControl(f, QStringLiteral("CheckBox_AttPar"));
    ClickSystemDataControl(f, QStringLiteral("CheckBox_touch"));
  }));
  EXPECT_TRUE(core::SystemData().TouchScreenMode);
  QTableWidget touched(3, 2);
  core::ApplyGridStyle(touched);
  EXPECT_EQ(touched.verticalHeader()->defaultSectionSize(), core::kTouchGridRowHeight);
  core::SystemData().GridRowHeight = 45;
  EXPECT_EQ(core::GridRowHeightOf(false), 45);
}

}  // namespace system_data_print_settings_test
