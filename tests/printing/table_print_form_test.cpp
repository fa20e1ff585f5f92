// The table print window offscreen with a clients' list.
#include "printing/forms/table_print_form.h"

#include <QComboBox>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "support/data_folder_test.h"
#include "support/form_shots.h"

using namespace printing;

namespace {

class TablePrintFormTest : public testing_support::FormsTest {};

TEST_F(TablePrintFormTest, ShowsTheGridAndGivesBackTheMask) {
  QStandardItemModel grid(4, 3);
  const QStringList cells = {"N.", "Ragione sociale", "Importo", "1", "Rossi Forniture S.r.l.", "1.250,00",
                             "2",  "Bianchi Mario",   "80,50",   "3", "Verdi & Figli S.n.c.",   "12,00"};
  for (int i = 0; i < cells.size(); ++i) grid.setItem(i / 3, i % 3, new QStandardItem(cells[i]));
  QString mask = QStringLiteral("SNS");
  GridPrintRequest request;
  request.columnMask = &mask;
  request.title = QStringLiteral("Elenco clienti");
  TablePrintWindowValues values;
  TFormAntStGrf form(grid, request, values);
  EXPECT_EQ(form.CheckListBox1->item(1)->checkState(), Qt::Unchecked);
  form.ComboLineSpacing->setEditText(QStringLiteral(" 1.05"));
  TablePrintSettingsState settings;
  QString back;
  form.takeValues(settings, values, back);
  EXPECT_EQ(back, QStringLiteral("SNS"));
  EXPECT_DOUBLE_EQ(settings.LineSpacing, 1.05);
  form.ComboLineSpacing->setEditText(QStringLiteral(" 1,50"));
  form.takeValues(settings, values, back);
  EXPECT_DOUBLE_EQ(settings.LineSpacing, 1.5);
  form.ComboLineSpacing->setEditText(QStringLiteral("abc"));
  form.takeValues(settings, values, back);
  EXPECT_EQ(port.messageTexts().filter(QStringLiteral("interlinea errata")).size(), 1);
  form.ComboLineSpacing->setEditText(QStringLiteral(" 1.05"));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormAntStGrf")));
  form.Tabs->setCurrentIndex(1);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormAntStGrf_Dati")));
}

}  // namespace
