// A new user's first invoice on paper: a fresh installation, the invoice kind's own layout as
// the first start writes it, an invoice with a discounted line, a line at a second rate, an
// exempt line and its payment terms printed to PDF and read back: every figure is there and
// the figures add up.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "documents/document_records.h"
#include "documents/document_texts.h"
#include "documents/document_totals.h"
#include "documents/vat_routines.h"
#include "printing/document_print_engine.h"
#include "printing/print_run.h"
#include "shell/program_start_fixture.h"
#include "storage/archive_names.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"
#include "support/pdf_text.h"
#include "support/required_tools.h"

namespace invoice_on_paper_test {

using testing_support::PdfPageTexts;

class InvoiceOnPaperTest : public testing_support::ProgramStartFixture<testing_support::DataFolderTest> {
 protected:
  // The first start of the program on the empty data folder, as a new user's.
  void firstStart() {
    testing_support::RecordingMainWindowView view;
    ASSERT_TRUE(startRun(view));
  }

  // The VAT value the table of a fresh installation gives to the nature N4 (exempt); where the
  // table has none, the row a user adds in "Tabella IVA".
  static double ExemptVatValue() {
    QList<documents::VatTableRow> rows;
    if (documents::LoadVatTableRows(rows))
      for (const documents::VatTableRow& row : rows)
        if (row.comment.trimmed().startsWith(QStringLiteral("N4")))
          return core::TextToFloatDef0(row.value, core::Tables().VatRateFormat);
    const storage::PArchivio articles = storage::ArticlesArchive();
    const int field = storage::GetPredefinedFieldNumber(articles, documents::kArtVat);
    EXPECT_GT(field, 0);
    const QString table = articles->DatiCampi[std::size_t(field)].NFTAB.trimmed();
    EXPECT_FALSE(table.isEmpty());
    const QString path = core::WorkingFolders().ArchivesFolder.file(table + QStringLiteral(".tab"));
    QStringList lines;
    core::ReadTextLines(path, lines);
    lines << QStringLiteral("-14") << QStringLiteral("N4 Esente art. 10 D.P.R. 633/72");
    EXPECT_TRUE(core::WriteTextLines(path, lines));
    return -14;
  }

  static void AddLine(const char* code, const char* description, double quantity, double price, double discount,
                      double vat) {
    documents::ARTC* node = documents::NewDocumentLine();
    node->REC.CODART = QString::fromUtf8(code);
    node->REC.DSCR = QString::fromUtf8(description);
    node->REC.UM3 = QStringLiteral("PZ");
    node->REC.QTA1 = quantity;
    node->REC.PRZ = price;
    node->REC.SC1 = discount;
    node->REC.IVA3 = vat;
    documents::AppendDocumentLine(node);
  }
};

// The amounts of a printed text ("1.234,56" or "90,00"), in order.
QList<double> AmountsIn(const QString& text) {
  QList<double> amounts;
  static const QRegularExpression kAmount(QStringLiteral("(?<![\\d,.])\\d{1,3}(?:\\.\\d{3})*,\\d{2}(?![\\d])"));
  for (auto it = kAmount.globalMatch(text); it.hasNext();)
    amounts << it.next().captured(0).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
  return amounts;
}

// The printed row holding the text, trimmed; empty when none.
QString RowWith(const QString& page, const QString& text) {
  for (const QString& row : page.split(QLatin1Char('\n')))
    if (row.contains(text)) return row.simplified();
  return {};
}

TEST_F(InvoiceOnPaperTest, TheFirstInvoiceAddsUpOnPaper) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  firstStart();
  documents::Doc().CurrentDocKind = 1;
  documents::LoadCurrentDocumentParameters();
  const double exempt = ExemptVatValue();
  const QString exemptDescription = documents::GetVatDescription(exempt).trimmed();
  ASSERT_TRUE(exemptDescription.startsWith(QStringLiteral("N4"))) << exemptDescription.toStdString();

  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.NUM_FATT = 1;
  h.ALFN_FATT2 = QStringLiteral("1");
  h.DGG = 12;
  h.DMM = 12;
  h.DAA = 2026;
  h.NomeDoc = QStringLiteral("Fattura");
  h.DestFattNom1 = QStringLiteral("Edilizia Moretti S.p.A.");
  h.DestFattInd = QStringLiteral("Via dei Mille 8");
  h.Cap = QStringLiteral("24122");
  h.DestFattCit = QStringLiteral("Bergamo");
  h.Prov = QStringLiteral("BG");
  h.PartitaIva = QStringLiteral("01234560165");
  documents::FreeDocumentLines();
  AddLine("TRP-18", "Trapano avvitatore 18V", 1, 100, 10, 22);
  AddLine("PUN-10", "Punte per legno (set)", 3, 10, 0, 10);
  AddLine("CORSO", "Corso di formazione sicurezza", 1, 50, 0, exempt);
  documents::RecalculateDocumentTotals();
  ASSERT_DOUBLE_EQ(h.TOT_FATTURA, 192.80);
  // The payment terms as the editor fills them from the client's terms: the answer of the
  // payment question and the instalments.
  h.RISPOSTE3[1] = QStringLiteral("Bonifico bancario 30 gg d.f.");
  h.sScadDoc = QStringLiteral("2|11/01/2027|96,40|11/02/2027|96,40|");

  const QString layout = documents::DefaultPrintModuleName(1) + QStringLiteral(".Pdp");
  const QString pdf = QDir::temp().filePath(QStringLiteral("fattura-%1.pdf").arg(QCoreApplication::applicationPid()));
  printing::PrintRun().PdfFileName = pdf;
  ASSERT_EQ(
      printing::PrintDocumentWithLayout(
          documents::CurrentDocumentValue(),
          {.layoutName = layout, .device = printing::PrintDeviceKind::Pdf, .parameters = &documents::DocParams()}),
      printing::PrintOutcome::Printed);
  const QStringList pages = PdfPageTexts(pdf);
  QFile::remove(pdf);
  ASSERT_EQ(pages.size(), 1);
  const QString& page = pages.first();

  // The discounted line: quantity, price, discount and amount, 1 x 100,00 less 10 % = 90,00.
  const QString drill = RowWith(page, QStringLiteral("Trapano avvitatore"));
  EXPECT_EQ(AmountsIn(drill), (QList<double>{100, 90})) << drill.toStdString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("100,00 +10 +22 +90,00")).match(drill).hasMatch())
      << drill.toStdString();
  EXPECT_EQ(AmountsIn(RowWith(page, QStringLiteral("Punte per legno"))), (QList<double>{10, 30}));
  EXPECT_EQ(AmountsIn(RowWith(page, QStringLiteral("Corso di formazione"))), (QList<double>{50, 50}));

  // Every VAT row: taxable and tax at 22 % and 10 %, the exempt taxable with its nature and law.
  struct VatRow {
    double value;
    QString taxable;
    QList<double> amounts;
  };
  const VatRow vatRows[] = {{22, "90,00", {90, 19.80}}, {10, "30,00", {30, 3}}, {exempt, "50,00", {50}}};
  double taxable = 0, tax = 0;
  for (const VatRow& v : vatRows) {
    const QString label = documents::FormatVatCodeLabel(v.value);
    QString row;
    for (const QString& r : page.split(QLatin1Char('\n')))
      if (r.simplified().startsWith(label + QLatin1Char(' ') + v.taxable)) row = r.simplified();
    SCOPED_TRACE(label.toStdString());
    ASSERT_FALSE(row.isEmpty()) << page.toStdString();
    const QList<double> amounts = AmountsIn(row);
    EXPECT_EQ(amounts, v.amounts) << row.toStdString();  // the exempt row has no tax
    ASSERT_FALSE(amounts.isEmpty());
    taxable += amounts.at(0);
    if (amounts.size() > 1) tax += amounts.at(1);
    if (v.value == exempt) {
      EXPECT_TRUE(row.contains(exemptDescription.simplified())) << row.toStdString();
    }
  }
  for (const QString& r : page.split(QLatin1Char('\n')))
    EXPECT_NE(r.simplified(), QStringLiteral("0")) << "the unused fourth slot prints nothing";
  EXPECT_NEAR(taxable, 170, 0.001);
  EXPECT_NEAR(tax, 22.80, 0.001);
  const QString totals = RowWith(page, QStringLiteral("TOTALE documento"));
  EXPECT_EQ(AmountsIn(totals), (QList<double>{170, 22.80, 192.80})) << "taxable, tax and total side by side";
  EXPECT_NEAR(taxable + tax, 192.80, 0.001) << "the VAT rows add up to the total";

  // The payment terms: the way to pay and each instalment.
  EXPECT_TRUE(page.contains(QStringLiteral("Pagamento: Bonifico bancario 30 gg d.f.")));
  const QString instalments = RowWith(page, QStringLiteral("Scadenze:"));
  EXPECT_TRUE(instalments.contains(QStringLiteral("11/01/2027 - 96,40")) &&
              instalments.contains(QStringLiteral("11/02/2027 - 96,40")))
      << instalments.toStdString();
  EXPECT_EQ(port.messageTexts(), QStringList());
}

}  // namespace invoice_on_paper_test
