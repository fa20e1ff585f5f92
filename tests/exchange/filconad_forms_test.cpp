#include "exchange/forms/filconad_forms.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "core/grid_utilities.h"
#include "core/library_routines.h"
#include "core/placeholder.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/users.h"
#include "euritmo_fixture.h"
#include "support/form_shots.h"
#include "support/full_disk.h"
#include "support/logged_user.h"

using namespace euritmo_testing;

namespace {

class FilconadFormsTest : public EuritmoTest {};

TEST_F(FilconadFormsTest, ListWindowClearsANameAndKeepsItsNumber) {
  ASSERT_TRUE(exchange::SaveFilconadLayoutList(
      {QStringLiteral("Conad Emilia"), QStringLiteral("Sma Centro"), QStringLiteral("Coop Nord")}));
  exchange::TFormLegPfc form;
  ASSERT_EQ(form.Grid->rowCount(), 3);
  EXPECT_EQ(form.Grid->item(2, 0)->text(), QStringLiteral("103"));
  EXPECT_TRUE(form.PanelEdit->isHidden());
  EXPECT_EQ(form.BitBtn3->text(), QStringLiteral("Chiudi"));
  // "Tipo" takes 16 % of the grid's width and "Nome File" the rest, at every size.
  for (const QSize size : {QSize(560, 360), QSize(720, 420)}) {
    form.resize(size);
    form.show();
    QCoreApplication::processEvents();  // the window system's resize reaches the grid
    const int width = form.Grid->viewport()->width();
    EXPECT_EQ(form.Grid->columnWidth(0), int(width * 0.16)) << size.width() << " " << width;
    EXPECT_EQ(form.Grid->columnWidth(0) + form.Grid->columnWidth(1), width) << size.width();
  }
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormLegPfc")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  form.BitBtn2->click();  // "Stampa" reaches the grid report of the printing subsystem
  EXPECT_TRUE(core::Placeholders().ReachedPlaceholders.contains(QStringLiteral("PrintGridReport")));
  form.Button1_Mod->click();
  EXPECT_EQ(form.BitBtn3->text(), QStringLiteral("Annulla"));
  form.Grid->setCurrentCell(1, 1);
  form.BitBtn_Canc->click();
  form.BitBtn1_Sav->click();
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(exchange::FilconadLayoutListPath(), lines));
  EXPECT_EQ(lines, (QStringList{QStringLiteral("Vrs_22-08-2017"), QStringLiteral("3"), QStringLiteral("Conad Emilia"),
                                QString(), QStringLiteral("Coop Nord")}));
}

// A user who may only look at the invoices lists and reads the layouts: the list cannot be
// changed, the editor says so in its title and saves nothing, its grids take no typing.
TEST_F(FilconadFormsTest, AReadOnlyUserReadsTheLayoutsAndChangesNone) {
  testing_support::LogInUserWith({{6, 'N'}});
  exchange::TFormLegPfc list;
  EXPECT_FALSE(list.Button1_Mod->isEnabled());
  EXPECT_TRUE(list.windowTitle().endsWith(QStringLiteral(" (sola lettura)")));
  const QString path = exchange::LayoutFileOfName(QStringLiteral("Conad Emilia"));
  ASSERT_TRUE(exchange::SaveFilconadLayout(path, exchange::FilconadLayout{}));
  exchange::TFormModPfc editor(path);
  EXPECT_TRUE(editor.windowTitle().endsWith(QStringLiteral(" (sola lettura)")));
  for (QPushButton* b : {editor.Button_Sav1, editor.Button_Sav, editor.Button_Iniz, editor.Button_Imp})
    EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
  EXPECT_EQ(editor.Records[exchange::kHeaderRecord].grid->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// A click on a row title puts the cursor on that row's Lunghezza, with the row buttons shown;
// showing another page leaves no row current there, and the row buttons go.
TEST_F(FilconadFormsTest, RowTitleClickAndPageChangeSetTheRowButtons) {
  const QString path = exchange::LayoutFileOfName(QStringLiteral("Conad Emilia"));
  ASSERT_TRUE(exchange::SaveFilconadLayout(path, exchange::FilconadLayout{}));
  exchange::TFormModPfc form(path);
  form.show();
  QTableWidget* header = form.Records[exchange::kHeaderRecord].grid;
  QHeaderView* titles = header->verticalHeader();
  QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                    QPoint(titles->width() / 2, titles->sectionViewportPosition(4) + titles->sectionSize(4) / 2));
  EXPECT_EQ(header->currentRow(), 4);
  EXPECT_EQ(header->currentColumn(), exchange::kColLength);
  EXPECT_TRUE(form.Button_InsRiga->isVisible());
  QTabBar* tabs = form.Pages->findChild<QTabBar*>();
  ASSERT_NE(tabs, nullptr);
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(exchange::kDetailRecord).center());
  ASSERT_EQ(form.Pages->currentIndex(), int(exchange::kDetailRecord));
  EXPECT_EQ(form.Records[exchange::kDetailRecord].grid->currentRow(), -1);
  EXPECT_FALSE(form.Button_InsRiga->isVisible());
  EXPECT_FALSE(form.Button_Arr->isVisible());
}

TEST_F(FilconadFormsTest, EditorShowsTheLayoutAndSavesWithOptionThree) {
  const QString path = exchange::LayoutFileOfName(QStringLiteral("Conad Emilia"));
  exchange::FilconadLayout layout;
  layout.numericOption = 1;
  ASSERT_TRUE(exchange::SaveFilconadLayout(path, layout));
  exchange::TFormModPfc form(path);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Personalizzazione tracciato FILCONAD"));
  EXPECT_EQ(form.Label_nf->text(), QStringLiteral("Conad Emilia"));
  EXPECT_FALSE(form.Pages->isTabVisible(3));
  form.Button_Iniz->click();
  EXPECT_FALSE(form.Records[exchange::kTotalsRecord].used->isChecked());
  QTableWidget* header = form.Records[exchange::kHeaderRecord].grid;
  EXPECT_EQ(header->item(0, 0)->text(), QStringLiteral("301  Tipo Record"));
  EXPECT_EQ(header->item(2, 1)->text(), QStringLiteral("8"));
  // The catalogue entry 315 on row 15.
  form.SetCurrentCell(exchange::kHeaderRecord, 14, 3);
  header->item(14, 3)->setText(QStringLiteral("4"));
  form.Records[exchange::kHeaderRecord].names->setCurrentIndex(15);
  form.Records[exchange::kHeaderRecord].apply->click();
  EXPECT_EQ(header->item(14, 0)->text(), QStringLiteral("315  Costante"));
  EXPECT_EQ(header->item(14, 3)->text(), QStringLiteral("4"));
  EXPECT_EQ(header->item(14, 6)->text(), QStringLiteral("3"));
  EXPECT_EQ(header->item(14, 11)->text(), QStringLiteral("Inserire il valore costante nella colonna default"));
  // Typing "+" below row 1 copies the cell above.
  header->item(4, 8)->setText(QStringLiteral("X"));
  header->item(5, 8)->setText(QStringLiteral("+"));
  EXPECT_EQ(header->item(5, 8)->text(), QStringLiteral("X"));
  form.SetCurrentCell(exchange::kHeaderRecord, 1, 3);
  EXPECT_EQ(form.Button_Arr->text(), QStringLiteral("Arrotond."));
  form.Button_cp->click();
  EXPECT_TRUE(port.clipboard().startsWith(QStringLiteral("-2-5-6-6-6-6-15"))) << port.clipboard().toStdString();
  // Odd rows white, even rows the alternate colour; the first three columns 12 steps darker,
  // "Tipo Dato" and "Riempi con" 6.
  const int alternate = core::SystemData().SalesGridColor;
  const struct {
    int row, column, background;
  } cells[] = {{0, 0, int(core::AdjustColorBrightness(0xFFFFFF, -12))},
               {1, 2, int(core::AdjustColorBrightness(quint32(alternate), -12))},
               {0, 4, int(core::AdjustColorBrightness(0xFFFFFF, -6))},
               {1, 7, int(core::AdjustColorBrightness(quint32(alternate), -6))},
               {0, 3, 0xFFFFFF},
               {1, 8, alternate}};
  for (const auto& c : cells)
    EXPECT_EQ(header->item(c.row, c.column)->background().color(), core::ColourFromWindows(c.background))
        << c.row << " " << c.column;
  EXPECT_EQ(header->item(0, 3)->foreground().color(), QColor(Qt::red));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormModPfc")));
  form.show();
  form.resize(form.minimumSizeHint().expandedTo(QSize(700, 460)));
  QCoreApplication::processEvents();
  const QSize kept = form.size();
  form.Button_Sav->click();
  EXPECT_TRUE(form.Saved);
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(path, lines));
  EXPECT_EQ(lines.value(0), QStringLiteral("3"));
  // The next opening finds the size it was closed at.
  exchange::TFormModPfc again(path);
  again.show();
  EXPECT_EQ(again.size(), kept);
  again.reject();
}

// A disk that takes nothing more: "Salva" of the list and "Salva+Chiudi" of the editor tell that
// the file was not written, leave it as it was and keep their windows open with what was typed.
TEST_F(FilconadFormsTest, ALayoutThatCannotBeWrittenIsToldAndItsWindowStays) {
  ASSERT_TRUE(exchange::SaveFilconadLayoutList({QStringLiteral("Conad Emilia"), QStringLiteral("Coop Nord")}));
  const QString path = exchange::LayoutFileOfName(QStringLiteral("Conad Emilia"));
  ASSERT_TRUE(exchange::SaveFilconadLayout(path, exchange::FilconadLayout{}));
  QStringList listBefore, layoutBefore;
  ASSERT_TRUE(core::ReadTextLines(exchange::FilconadLayoutListPath(), listBefore));
  ASSERT_TRUE(core::ReadTextLines(path, layoutBefore));
  exchange::TFormLegPfc list;
  exchange::TFormModPfc editor(path);
  list.Button1_Mod->click();
  list.Grid->setCurrentCell(1, 1);
  list.BitBtn_Canc->click();
  editor.Button_Iniz->click();
  {
    const testing_support::FullDisk full(16);
    list.BitBtn1_Sav->click();
    editor.Button_Sav->click();
  }
  const QStringList told = port.messageTexts();
  ASSERT_EQ(told.size(), 2) << told.join(u'\n').toStdString();
  EXPECT_TRUE(told[0].contains(QStringLiteral("Impossibile scrivere il file ") + exchange::FilconadLayoutListPath()))
      << told[0].toStdString();
  EXPECT_TRUE(told[1].contains(QStringLiteral("Impossibile scrivere il file ") + path)) << told[1].toStdString();
  EXPECT_NE(list.result(), QDialog::Accepted);
  EXPECT_NE(editor.result(), QDialog::Accepted);
  EXPECT_FALSE(editor.Saved);
  QStringList listAfter, layoutAfter;
  ASSERT_TRUE(core::ReadTextLines(exchange::FilconadLayoutListPath(), listAfter));
  ASSERT_TRUE(core::ReadTextLines(path, layoutAfter));
  EXPECT_EQ(listAfter, listBefore);
  EXPECT_EQ(layoutAfter, layoutBefore);
  // With room again the same clicks save and close.
  editor.Button_Sav->click();
  EXPECT_TRUE(editor.Saved);
  EXPECT_EQ(editor.result(), QDialog::Accepted);
}

}  // namespace
