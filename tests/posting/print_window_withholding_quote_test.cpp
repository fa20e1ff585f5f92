// A quote with withholding tax (a professional's pro-forma invoice) on a fresh installation, made
// into a PDF from "Stampa documento" by mouse clicks as the window opens: slot 6, which prints a
// document with withholding tax, holds the quotes' withholding layout, so the PDF shows the fund's
// contribution, the withholding and the net to pay; so too after the "Ritenuta d'acconto"
// activity, whose "Fattura Proforma" keeps its own layout in slot 1. A kind that does not manage
// withholding prints with the slot chosen.
#include <QFileInfo>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_totals.h"
#include "posting/forms/print_post_dialog_form.h"
#include "posting/forms/print_post_modulo_page.h"
#include "print_post_fixture.h"
#include "printing/default_layouts.h"
#include "printing/pdp_layout_file.h"
#include "setup/activity_presets.h"
#include "support/form_shots.h"
#include "support/kind_parameters_fixture.h"
#include "support/modal_script.h"
#include "support/pdf_text.h"
#include "support/required_tools.h"

namespace print_window_withholding_quote_test {

using posting::TFormFattSt;
using testing_support::ModalScript;
using testing_support::On;

constexpr int kQuote = 4;

class PrintWindowWithholdingQuoteTest : public print_post_fixture::PrintPostRunTest {
 protected:
  // A quote of 500.00 of fees to client 7, named as its kind's parameters name it, with the fund's
  // 4 % (20.00) charged on top at 22 % VAT and the withholding of 20 % on the fees (100.00).
  void saveProfessionalsQuote(int n) {
    SaveInvoice(n, 12, 12, kQuote, [] {
      documents::DocHeader().NomeDoc = documents::ReadDocumentParametersOf(kQuote, 0).DocParamName;
      for (documents::ARTC* line = documents::Doc().CurrentDocLines; line != nullptr; line = line->Pasucc)
        line->REC.PRZ = 125;
      documents::Rec_TestFatt2v& h = documents::DocHeader();
      h.PercRitAcc = 20;
      h.PercContrb3 = 4;
      h.IvaContrb3 = 22;
      documents::RecalculateDocumentTotals();
    });
  }
  // "-> PDF" on quote n in the window opened as the main window's command opens it; the PDF's text.
  QString pdfOfQuote(int n, const std::function<void(TFormFattSt&)>& before = {}) {
    const QString pdf = pathOf(QStringLiteral("preventivo%1.pdf").arg(n));
    port.chooseNextFile(pdf);
    port.answerNext(2);  // "... creato. Lo visualizzo": No
    posting::InstallPrintPostWindow([](const posting::PrintPostOpening& opening) {
      TFormFattSt form(opening);
      form.RunOpening();
    });
    ModalScript script({On<TFormFattSt>([&](TFormFattSt& f) {
      if (before) before(f);
      QTest::mouseClick(f.BitBtn_Pdf, Qt::LeftButton);
      QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    })});
    script.start();
    posting::RunDocumentPrintDialog({.kind = kQuote, .number = n, .purpose = posting::PrintPurpose::Print});
    posting::InstallPrintPostWindow({});
    EXPECT_EQ(script.done(), 1u) << "the print window did not open";
    QStringList boxes;
    for (const core::BoxRequest& box : port.boxes()) boxes << box.text;
    EXPECT_EQ(boxes, QStringList{"File " + pdf + " creato. Lo visualizzo"});
    // Without the deadlines, which stand on the left of the totals.
    static const QRegularExpression deadlines(QStringLiteral("Scadenze: [^;]*; "));
    return QFileInfo::exists(pdf) ? testing_support::PdfPageTexts(pdf).join(u'\n').simplified().remove(deadlines)
                                  : QString();
  }
  // The "Modulo" page, shown by a click on its tab.
  static posting::TFormFattStModulo* moduloPage(TFormFattSt& f) {
    QTabBar* tabs = f.PageControl1->tabBar();
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Modulo"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    return static_cast<posting::TFormFattStModulo*>(f.PageControl1->currentWidget());
  }
};

// The fund's contribution charged, the taxable amount with it, the VAT, the quote's total, the
// withholding taken off it and the net to pay, top to bottom.
const QRegularExpression kWithholdingRows(QStringLiteral(
    "Rivalsa Contributi % 4 20,00 Imponibile 520,00 IVA 114,40 Totale documento 634,40 Ritenuta d'Acc\\. % 20 - "
    "100,00 Netto a pagare 534,40"));

TEST_F(PrintWindowWithholdingQuoteTest, ANewInstallationsQuoteWithWithholdingPrintsTheNetToPay) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  saveProfessionalsQuote(1);
  ASSERT_DOUBLE_EQ(documents::DocHeader().TOT_FATTURA, 534.40);
  const QString text = pdfOfQuote(1, [](TFormFattSt& f) {
    posting::TFormFattStModulo* page = moduloPage(f);
    EXPECT_EQ(page->Edit[5]->text(), printing::WithholdingLayoutName(kQuote));
    EXPECT_EQ(page->Label[5]->text(), QStringLiteral("Ritenuta d'acconto e netto a pagare"));
    EXPECT_FALSE(page->Label13c->isHidden()) << "6=con Ritenuta d'acconto";
    EXPECT_TRUE(page->RadioButton[0]->isChecked()) << "the quote's own layout chosen; slot 6 by the automatism";
  });
  EXPECT_TRUE(text.contains(kWithholdingRows)) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Preventivo Rossi"))) << text.toStdString();
}

// The "Ritenuta d'acconto" activity turns the quotes into pro-forma invoices printed with its own
// layout in slot 1; one with withholding tax prints with slot 6 as the invoices do.
TEST_F(PrintWindowWithholdingQuoteTest, TheStudiosProFormaWithWithholdingPrintsTheNetToPay) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  ASSERT_TRUE(setup::ApplyActivityType(setup::ActivityChoice::Ritenuta, QString()));
  port.clear();  // the box naming the set loaded
  const documents::DocumentParameters proforma = documents::ReadDocumentParametersOf(kQuote, 0);
  ASSERT_EQ(proforma.DocParamName, QStringLiteral("Fattura Proforma"));
  ASSERT_EQ(proforma.DocPrintModule1, QStringLiteral("Ritenuta_Acc"));
  EXPECT_EQ(proforma.DocPrintModule6, printing::WithholdingLayoutName(kQuote));
  saveProfessionalsQuote(1);
  const QString text = pdfOfQuote(1);
  EXPECT_TRUE(text.contains(kWithholdingRows)) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Fattura Proforma Rossi"))) << text.toStdString();
}

// With withholding not managed by the quotes (the parameters' box off), the quote prints with the
// layout chosen, the plain one, whatever rate its header holds.
TEST_F(PrintWindowWithholdingQuoteTest, AQuoteWhoseKindDoesNotManageWithholdingPrintsWithTheSlotChosen) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  saveProfessionalsQuote(1);
  ASSERT_TRUE(kind_parameters_fixture::SaveKindParameters(
      kQuote, [](documents::DocumentParameters& p) { p.DocManageWithholding = false; }));
  const QString text = pdfOfQuote(1);
  EXPECT_FALSE(text.isEmpty());
  EXPECT_FALSE(text.contains(QStringLiteral("Netto a pagare"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Ritenuta"))) << text.toStdString();
}

}  // namespace print_window_withholding_quote_test
