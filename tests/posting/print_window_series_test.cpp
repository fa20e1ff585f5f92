// "Stampa documento" on the invoices of a company with two numbering books: "Bollettario" changed
// by the keys or the mouse brings the "Modulo" page with it, so that "Default" saves the layouts
// shown into the series chosen and leaves the other series' file as it was.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <array>
#include <cstdlib>

#include "core/text_file.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "posting/forms/print_post_dialog_form.h"
#include "posting/forms/print_post_modulo_page.h"
#include "print_post_fixture.h"
#include "printing/pdp_layout_file.h"
#include "support/print_fixture.h"
#include "support/print_window_script.h"
#include "support/selecting_controls.h"

namespace print_window_series_test {

using posting::TFormFattSt;
using posting::TFormFattStModulo;

// Each series' six layouts: "Fattura A1".."Fattura A6" described "Serie A 1".. and the B ones; the
// series A follows the invoice timing, the series B does not.
QString LayoutName(char series, int slot) { return QStringLiteral("Fattura %1%2").arg(QLatin1Char(series)).arg(slot); }
QString Description(char series, int slot) { return QStringLiteral("Serie %1 %2").arg(QLatin1Char(series)).arg(slot); }

enum class Road { KeysInTheOpenList, KeyOnTheClosedBox, Mouse };

class PrintWindowSeriesTest : public print_post_fixture::PrintPostRunTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PrintPostRunTest::SetUp());
    // Two numbering books for the invoices: the "Bollettario" box this test is about shows.
    documents::SlotSeriesCount(documents::SeriesSlotOf(1)) = 2;
    SaveInvoice(1);
    for (char series : {'A', 'B'})
      for (int slot = 1; slot <= 6; ++slot) {
        printing::PdpLayoutState layout = print_fixture::TenLineLayout();
        layout.Description = Description(series, slot);
        print_fixture::WriteLayout(LayoutName(series, slot) + QStringLiteral(".Pdp"), layout);
      }
    saveSeries(0, 'A', 1, true);
    saveSeries(1, 'B', 4, false);
  }
  static QString fileOf(int series) { return documents::DocumentParametersFileNameOf(1, series); }
  static void saveSeries(int series, char letter, int defaultSlot, bool timing) {
    documents::DocumentParameters p = documents::ReadDocumentParametersOf(1, series);
    std::array<QString*, 6> names{&p.DocPrintModule1, &p.DocPrintModule2, &p.DocPrintModule3,
                                  &p.DocPrintModule4, &p.DocPrintModule5, &p.DocPrintModule6};
    for (int slot = 1; slot <= 6; ++slot) *names[std::size_t(slot - 1)] = LayoutName(letter, slot);
    p.DocDefaultPrintModule = defaultSlot;
    p.DocModule1Deferred2Immediate = timing;
    p.DocPrintModuleSet = 0;
    ASSERT_TRUE(documents::SaveDocumentParametersOf(p, fileOf(series)));
  }
  static void clickTab(TFormFattSt& f, const QString& caption) {
    QTabBar* tabs = f.PageControl1->tabBar();
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->tabText(i) == caption) QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    QApplication::processEvents();
  }
  static void chooseSeries(TFormFattSt& f, Road road, int series) {
    QComboBox* combo = f.SeriesCombo;
    const int steps = series - combo->currentIndex();
    const int key = steps > 0 ? Qt::Key_Down : Qt::Key_Up;
    switch (road) {
      case Road::KeysInTheOpenList:
        testing_support::ClickToFocus(combo);  // the list opens
        for (int i = 0; i < std::abs(steps); ++i) testing_support::PressWhereFocus(key);
        testing_support::PressWhereFocus(Qt::Key_Return);
        break;
      case Road::KeyOnTheClosedBox:
        testing_support::ClickToFocus(combo);
        testing_support::PressWhereFocus(Qt::Key_Escape);  // the list closed, the box keeps the focus
        for (int i = 0; i < std::abs(steps); ++i) testing_support::PressWhereFocus(key);
        break;
      case Road::Mouse: EXPECT_TRUE(testing_support::ChooseComboItemByMouse(combo, series)); break;
    }
    QApplication::processEvents();
  }
  // What the page shows of a series: the six names and descriptions, the slot chosen, whether
  // the invoice timing's automatisms show.
  static void expectPageOf(TFormFattStModulo& page, char letter, int slot, bool timing) {
    for (int i = 1; i <= 6; ++i) {
      EXPECT_EQ(page.Edit[std::size_t(i - 1)]->text(), LayoutName(letter, i)) << letter << i;
      EXPECT_TRUE(page.Label[std::size_t(i - 1)]->text().endsWith(Description(letter, i)))
          << letter << i << ": " << page.Label[std::size_t(i - 1)]->text().toStdString();
    }
    EXPECT_TRUE(page.RadioButton[std::size_t(slot - 1)]->isChecked()) << letter << slot;
    EXPECT_EQ(page.Label13b->isVisibleTo(&page), timing) << letter;
  }
};

// Series A shown, then B chosen by each road: the page shows B's layouts and default; slot 3
// clicked and "Default" pressed writes B's own names with slot 3 into B's file; A's file keeps
// its bytes. Back on A by the same road, the page shows A's again.
TEST_F(PrintWindowSeriesTest, DefaultSavesTheLayoutsOfTheSeriesShown) {
  for (Road road : {Road::KeysInTheOpenList, Road::KeyOnTheClosedBox, Road::Mouse}) {
    SCOPED_TRACE(int(road));
    saveSeries(1, 'B', 4, false);
    QByteArray seriesA;
    ASSERT_TRUE(core::ReadFileBytes(fileOf(0), seriesA));
    testing_support::InPrintWindow(1, 1, posting::PrintPurpose::Print, [&](TFormFattSt& f) {
      f.activateWindow();
      QApplication::processEvents();
      clickTab(f, QStringLiteral("Modulo"));
      expectPageOf(*f.Modulo, 'A', 1, true);
      clickTab(f, QStringLiteral("Documento"));
      chooseSeries(f, road, 1);
      ASSERT_EQ(f.SeriesCombo->currentIndex(), 1);
      clickTab(f, QStringLiteral("Modulo"));
      expectPageOf(*f.Modulo, 'B', 4, false);
      QRadioButton* third = f.Modulo->RadioButton[2];
      QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(6, third->height() / 2));
      QTest::mouseClick(f.Modulo->Button_def, Qt::LeftButton);  // "Default"
      clickTab(f, QStringLiteral("Documento"));
      chooseSeries(f, road, 0);
      clickTab(f, QStringLiteral("Modulo"));
      expectPageOf(*f.Modulo, 'A', 1, true);
      QTest::mouseClick(f.BitBtn2, Qt::LeftButton);  // "Chiudi"
    });
    const documents::DocumentParameters b = documents::ReadDocumentParametersOf(1, 1);
    EXPECT_EQ(b.DocDefaultPrintModule, 3);
    EXPECT_EQ(b.DocPrintModule1, LayoutName('B', 1));
    EXPECT_EQ(b.DocPrintModule3, LayoutName('B', 3));
    EXPECT_EQ(b.DocPrintModule6, LayoutName('B', 6));
    QByteArray after;
    ASSERT_TRUE(core::ReadFileBytes(fileOf(0), after));
    EXPECT_EQ(after, seriesA) << "series A's file as it was";
  }
}

}  // namespace print_window_series_test
