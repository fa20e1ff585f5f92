// The print and grid settings of "Personalizza" as the user sets them in "Dati di Sistema", and
// what each changes: "Stampare la data odierna nelle stampe" the working date in front of every
// list's title, "Dimensioni carattere di stampa" the font of a text window's print, "Margini
// testo nelle celle" where the program's grids put a cell's text, "Programma visualizzato su
// monitor touch-screen" the height of their rows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "core/forms/grid_controls.h"
#include "core/grid_utilities.h"
#include "core/system_data.h"
#include "core/tables_dates.h"
#include "support/data_folder_test.h"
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
