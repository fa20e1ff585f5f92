// The line editor with a hardware shop's invoice of several lines, saved to build/shots/ and
// checked for cut texts; and the window's close codes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "core/number_format.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "entry/forms/line_editor_form.h"
#include "entry/line_editor.h"
#include "entry/line_editor_deadlines.h"
#include "entry/line_editor_setup.h"
#include "entry/line_editor_totals.h"
#include "line_editor_fixture.h"
#include "masters/analysis_categories.h"
#include "storage/element_list.h"
#include "support/form_shots.h"

namespace {

using entry_testing::LineEditorTest;
using testing_support::CutTexts;
using testing_support::SaveFormShot;

class LineEditorShotsTest : public LineEditorTest {
 protected:
  void prepareInvoice() {
    startDocument(128, 1);
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.COPASC9 = 3;
    h.TrasportoDoc = 15;
    h.IVATRASP = 22;
    h.ALQ_IVA[1] = 22;
    h.ALQ_IVA[2] = 4;
    h.TOTALI_IMP[1] = 410.61;
    h.TOTALI_IMP[2] = 12;
    addHardwareLines();
    // Merchandise categories and brands for the analysis.
    auto& items = masters::Categories().CategoryTableItems;
    items[6][1] = QStringLiteral("Elettroutensili");
    items[6][2] = QStringLiteral("Minuteria");
    items[6][3] = QStringLiteral("Antinfortunistica");
    items[3][1] = QStringLiteral("Bosch");
    items[3][2] = QStringLiteral("Fischer");
    const int categories[][2] = {{1, 1}, {2, 2}, {2, 2}, {3, 0}, {0, 0}};
    int i = 0;
    for (documents::ARTC* l = documents::Doc().CurrentDocLines; l; l = l->Pasucc, ++i) {
      l->REC.CodProd0 = categories[i][0];
      l->REC.CodProd1 = categories[i][1];
    }
    entry::LineEditorDeadlines().InstalmentDatesOf = [](int, int, int, int, double total) {
      entry::InstalmentDates d;
      d.count = 3;
      double a = total / 3;
      d.amountText = core::RoundAndFormatNumber(a, 12, false);
      d.datesText = QStringLiteral("31/01/2027 28/02/2027 31/03/2027");
      return d;
    };
    entry::PrepareLineEditorForCurrentDocument();
  }
};

TEST_F(LineEditorShotsTest, InvoiceLines) {
  prepareInvoice();
  entry::TFormMfat3& form = entry::LineEditorForm();
  form.ShowPreparedDocument();
  EXPECT_EQ(form.JvSg->model()->index(0, entry::EditorColumnOf(entry::kFieldCode)).data().toString(),
            QStringLiteral("TRP-18"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Dati Fatture Emesse"));
  EXPECT_FALSE(form.TotalValues[0]->text().isEmpty());
  form.ShowRowCategories(1);
  EXPECT_EQ(form.CategoryCombos[0]->currentText(),
            masters::FormatCategoryItem(6, 1, 0));  // the first row's merchandise category
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormMfat3")));
  EXPECT_EQ(CutTexts(form), "");
  form.PageControl1->setCurrentIndex(entry::kPageDeadlines - 1);
  EXPECT_EQ(form.JvSg_scad->model()->index(2, 3).data().toString().isEmpty(), false);
  // Every page that shows for the invoice, and the first-entry page of a purchase invoice.
  form.PageControl1->setTabVisible(entry::kPageCashBook - 1, true);
  for (int page : {entry::kPageInfo, entry::kPageVarious, entry::kPageCashBook, entry::kPageDeadlines,
                   entry::kPageSummary, entry::kPageOptions}) {
    form.PageControl1->setCurrentIndex(page - 1);
    const QString title = form.PageControl1->tabText(page - 1).remove(QLatin1Char(' '));
    SCOPED_TRACE(title.toStdString());
    ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormMfat3-") + title));
    EXPECT_EQ(CutTexts(form), "");
  }
  form.close();
}

TEST_F(LineEditorShotsTest, TypingARowRecomputesItsAmountAndTheTotals) {
  prepareInvoice();
  entry::TFormMfat3& form = entry::LineEditorForm();
  form.ShowPreparedDocument();
  putRow(6, {{entry::kFieldCode, QStringLiteral("NAS-3")}, {entry::kFieldDescription, QStringLiteral("Nastro americano")},
             {entry::kFieldQuantity, QStringLiteral("4")}, {entry::kFieldVat, QStringLiteral("22")}});
  const double before = entry::GridTotals().GridTaxable;
  putRow(6, {{entry::kFieldPrice, QStringLiteral("2,50")}});
  form.FlushPendingEdits();  // the edit's rows and totals are recomputed once it is over
  EXPECT_EQ(cell(entry::kFieldAmount, 6), core::FormatNumber(core::SystemData().AmountFormat, true, 10));
  EXPECT_NEAR(entry::GridTotals().GridTaxable, before + 10, 1e-9);
  EXPECT_EQ(entry::LineEditorSetup().LastLineRow, 6);
  form.findChild<QPushButton*>(QStringLiteral("BitBtn_Salva"))->click();
  EXPECT_EQ(form.closeCode(), entry::kLinesSave);
}

}  // namespace
