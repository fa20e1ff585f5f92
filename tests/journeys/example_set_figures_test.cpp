// The example companies whose invoices carry the tax rules of their trade, checked against the
// figures worked out by hand: the studio's fund contribution (Inarcassa, 4 %, in the taxable
// amount) and withholding; the agent's Enasarco (8.5 %, withheld, so outside the taxable amount
// and taken off the amount to pay) and withholding on half the commissions; the packaging levy
// by material; the dealer's registration fees outside VAT with the stamp duty; the builder's
// reduced rate and reverse charge; the public body's order with its CIG. Each invoice is opened
// as the editor opens it, its FatturaPA created and its page printed.
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <vector>

#include "documents/document_parameters.h"
#include "documents/document_state.h"
#include "documents/document_totals.h"
#include "example_sets.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "support/pdf_text.h"
#include "support/required_tools.h"

namespace example_set_figures_test {

// A label on the printed page and the amount on its line.
struct PageLine {
  const char* label;
  const char* amount;
};

struct InvoiceFigures {
  const char* set;
  int invoice;
  double taxable;
  double vat;
  double contribution;  // negative when it is withheld (Enasarco), as the header keeps its percent
  double withholding;
  double levy;  // the other expenses: the CONAI levy
  double stampDuty;
  double netToPay;   // the document total: what the client pays
  const char* fund;  // the code of every fund block the FatturaPA writes (none when null)
  std::vector<const char*> inXml;
  std::vector<const char*> notInXml;
  std::vector<PageLine> page;
  std::vector<const char*> pageOrder;  // texts that follow one another on the page
  // Text lines of the invoice (no article, nothing sold), as their first page line shows them:
  // the text alone, no quantity or VAT beside it.
  std::vector<const char*> textLines;
};

// Studio, invoice 1: services 2,800.00 + 650.00 = 3,450.00; Inarcassa 4 % = 138.00; taxable
// 3,588.00; VAT 22 % = 789.36; withholding 20 % of the fees = 690.00; to pay 3,687.36.
// Invoice 2 (a private client, no withholding): 250.00 + 450.00 = 700.00; 28.00; 728.00; 160.16.
// Agent, invoice 1: commissions 3,850.00 + 2 x 250.00 = 4,350.00; VAT 957.00; withholding 23 % of
// half = 500.25; Enasarco 8.5 % = 369.75 withheld; to pay 4,350.00 + 957.00 - 500.25 - 369.75.
// Invoice 2: 2,140.00 + 610.00 = 2,750.00; VAT 605.00; 316.25; 233.75; to pay 2,805.00.
// CONAI, invoice 1: boxes 500 x 0.90 kg, film 20 x 2.50 kg, pallets 10 x 22 kg: paper 450 kg x
// 0.055 = 24.75, flexible plastic 50 kg x 0.15 = 7.50, wood 220 kg x 0.009 = 1.98: 34.23; taxable
// 825.00 + 250.00 + 140.00 + 34.23 = 1,249.23; VAT 274.83. Invoice 2: paper bags 1,000 x 0.06 kg
// and boxes 200 x 0.25 kg, 110 kg of paper x 0.055 = 6.05; taxable 356.00 + 6.05; VAT 79.65.
// Dealer, invoice 1: car 27,900.00, road delivery 230.00, towbar 590.00 at 22 % (VAT 6,318.40)
// and registration fees 420.00 outside VAT; stamp duty 2.00. Invoice 2: used car 15,800.00,
// transfer paperwork 100.00, warranty 690.00 (VAT 3,649.80), transfer fees 290.00 outside VAT.
// Builder, invoice 1 (subcontract to a builder, reverse charge): 3,040.00 + 11,475.00 + 5,670.00
// + 336.00 = 20,521.00, no VAT. Invoice 2 (renovation of a home, 10 %): 810.00 + 462.00 + 616.00
// + 608.00 = 2,496.00; VAT 249.60. Public body (split payment: the body pays the VAT): 4,595.00
// and 1,010.90, the document's total 5,605.90 (the FatturaPA's, VAT included) and 4,595.00 to pay;
// 272.00 and 59.84, 331.84 and 272.00 to pay.
const InvoiceFigures kFigures[] = {
    {"Arch_15",
     1,
     3588.00,
     789.36,
     138.00,
     690.00,
     0,
     0,
     3687.36,
     "TC04",
     {"<TipoCassa>TC04</TipoCassa>", "<AlCassa>4.00</AlCassa>",
      "<ImportoContributoCassa>138.00</ImportoContributoCassa>", "<TipoRitenuta>RT02</TipoRitenuta>",
      "<ImportoRitenuta>690.00</ImportoRitenuta>", "<CausalePagamento>A</CausalePagamento>"},
     {},
     {{"Contributo integrativo 4", "138,00"},
      {"Imponibile IVA", "3 588,00"},
      {"Totale fattura", "4 377,36"},
      {"Ritenuta d'acconto 20", "690,00"},
      {"Netto a pagare", "3 687,36"}},
     {},
     {"Acconto sull'incarico del 12/10/2026"}},
    {"Arch_15",
     2,
     728.00,
     160.16,
     28.00,
     0,
     0,
     0,
     888.16,
     "TC04",
     {"<TipoCassa>TC04</TipoCassa>", "<ImportoContributoCassa>28.00</ImportoContributoCassa>"},
     {"<DatiRitenuta>"},
     {{"Contributo integrativo 4", "28,00"}, {"Netto a pagare", "888,16"}},
     {}},
    // The agent's company writes the withheld Enasarco as a withholding of its own (RT04).
    {"Arch_24",
     1,
     4350.00,
     957.00,
     -369.75,
     500.25,
     0,
     0,
     4437.00,
     "TC07",
     {"<TipoRitenuta>RT01</TipoRitenuta>", "<ImportoRitenuta>500.25</ImportoRitenuta>",
      "<AliquotaRitenuta>23.00</AliquotaRitenuta>", "<CausalePagamento>R</CausalePagamento>",
      "<TipoRitenuta>RT04</TipoRitenuta>", "<ImportoRitenuta>369.75</ImportoRitenuta>",
      "<AliquotaRitenuta>8.50</AliquotaRitenuta>", "<ImponibileImporto>4350.00</ImponibileImporto>",
      "<Imposta>957.00</Imposta>"},
     {"<ImponibileImporto>4719.75</ImponibileImporto>"},
     {{"Imponibile IVA", "4 350,00"},
      {"Totale fattura", "5 307,00"},
      {"Ritenuta d'acconto 23", "500,25"},
      {"Enasarco 8,5", "369,75"},
      {"Netto a pagare", "4 437,00"}},
     {},
     {"Provvigioni ottobre-novembre 2026"}},
    {"Arch_24",
     2,
     2750.00,
     605.00,
     -233.75,
     316.25,
     0,
     0,
     2805.00,
     "TC07",
     {"<ImportoRitenuta>316.25</ImportoRitenuta>", "<TipoRitenuta>RT04</TipoRitenuta>",
      "<ImportoRitenuta>233.75</ImportoRitenuta>", "<ImponibileImporto>2750.00</ImponibileImporto>",
      "<Imposta>605.00</Imposta>"},
     {"<ImponibileImporto>2983.75</ImponibileImporto>"},
     {{"Imponibile IVA", "2 750,00"},
      {"Totale fattura", "3 355,00"},
      {"Ritenuta d'acconto 23", "316,25"},
      {"Enasarco 8,5", "233,75"},
      {"Netto a pagare", "2 805,00"}},
     {}},
    {"Arch_20",
     1,
     1249.23,
     274.83,
     0,
     0,
     34.23,
     0,
     1524.06,
     nullptr,
     {"<Descrizione>CONAI Carta e cartone</Descrizione>", "<Quantita>450.00</Quantita>",
      "<Descrizione>CONAI Plastica da imballaggi flessibili</Descrizione>", "<Descrizione>CONAI Legno</Descrizione>",
      "<Quantita>220.00</Quantita>", "<PrezzoUnitario>0.009</PrezzoUnitario>"},
     {"Spese Varie"},
     {{"Contributo CONAI", "34,23"}, {"Imponibile IVA", "1 249,23"}, {"Totale fattura", "1 524,06"}},
     {}},
    {"Arch_20",
     2,
     362.05,
     79.65,
     0,
     0,
     6.05,
     0,
     441.70,
     nullptr,
     {"<Descrizione>CONAI Carta e cartone</Descrizione>", "<Quantita>110.00</Quantita>",
      "<PrezzoUnitario>0.055</PrezzoUnitario>", "<PrezzoTotale>6.05</PrezzoTotale>"},
     {"Spese Varie"},
     {{"Contributo CONAI", "6,05"}, {"Totale fattura", "441,70"}},
     {},
     {"Contributo ambientale CONAI assolto ove"}},
    {"Arch_06",
     1,
     29140.00,
     6318.40,
     0,
     0,
     0,
     2.00,
     35460.40,
     nullptr,
     {"SUV compatto 1.5 ibrido (nuova) Telaio ZQB9S15H0T0048213 - Targa GH 123 KL</Descrizione>", "<Natura>N1</Natura>",
      "<ImponibileImporto>420.00</ImponibileImporto>", "<BolloVirtuale>SI</BolloVirtuale>",
      "<ImportoBollo>2.00</ImportoBollo>", "<ImponibileImporto>28720.00</ImponibileImporto>"},
     {},
     {{"Spese bolli", "2,00"}, {"TOTALE documento", "35 460,40"}},
     {"SUV compatto 1.5 ibrido", "Telaio ZQB9S15H0T0048213", "Immatricolazione"}},
    {"Arch_06",
     2,
     16880.00,
     3649.80,
     0,
     0,
     0,
     2.00,
     20531.80,
     nullptr,
     {"Berlina 1.6 diesel usata 2021 km 48.000 Telaio VQF1B16D0M1027345 - Targa FZ 456 RT</Descrizione>",
      "<Natura>N1</Natura>", "<ImponibileImporto>290.00</ImponibileImporto>", "<BolloVirtuale>SI</BolloVirtuale>"},
     {},
     {{"Spese bolli", "2,00"}, {"TOTALE documento", "20 531,80"}},
     {"Berlina 1.6 diesel", "Telaio VQF1B16D0M1027345", "Passaggio di proprietà"}},
    {"Arch_16",
     1,
     20521.00,
     0,
     0,
     0,
     0,
     0,
     20521.00,
     nullptr,
     {"<Natura>N6.3</Natura>", "<ImponibileImporto>20521.00</ImponibileImporto>", "<Imposta>0.00</Imposta>"},
     {"<AliquotaIVA>22.00</AliquotaIVA>", "<AliquotaIVA>10.00</AliquotaIVA>"},
     {{"TOTALE documento", "20 521,00"}},
     {},
     {"SAL n. 1 - Palazzina via dei Pini, lavori in", "Inversione contabile art. 17 c. 6 lett. a) DPR"}},
    {"Arch_16",
     2,
     2496.00,
     249.60,
     0,
     0,
     0,
     0,
     2745.60,
     nullptr,
     {"<AliquotaIVA>10.00</AliquotaIVA>", "<ImponibileImporto>2496.00</ImponibileImporto>",
      "<Imposta>249.60</Imposta>"},
     {"<AliquotaIVA>22.00</AliquotaIVA>"},
     {{"TOTALE documento", "2 745,60"}},
     {}},
    {"Arch_19",
     1,
     4595.00,
     1010.90,
     0,
     0,
     0,
     0,
     4595.00,
     nullptr,
     {"<IdDocumento>112/2026</IdDocumento>", "<CodiceCIG>B3F7A21C94</CodiceCIG>", "<EsigibilitaIVA>S</EsigibilitaIVA>",
      "<Denominazione>Consorzio Servizi Culturali Lucani Ufficio Economato</Denominazione>",
      "<ImportoTotaleDocumento>5605.90</ImportoTotaleDocumento>"},
     {},
     {{"Consorzio Servizi Culturali Lucani", ""},
      {"Ufficio Economato", ""},
      {"Imponibile IVA", "4 595,00"},
      {"IVA versata dall'ente", "1 010,90"},
      {"TOTALE documento", "5 605,90"},
      {"Netto a pagare", "4 595,00"}},
     {},
     {"Ordine n. 112/2026 del 16/11/2026 - CIG", "Scissione dei pagamenti art. 17-ter DPR"}},
    {"Arch_19",
     2,
     272.00,
     59.84,
     0,
     0,
     0,
     0,
     272.00,
     nullptr,
     {"<IdDocumento>318/2026</IdDocumento>", "<CodiceCIG>B4D0E57A16</CodiceCIG>", "<EsigibilitaIVA>S</EsigibilitaIVA>",
      "<ImportoTotaleDocumento>331.84</ImportoTotaleDocumento>"},
     {},
     {{"Provveditorato", ""}, {"TOTALE documento", "331,84"}, {"Netto a pagare", "272,00"}},
     {},
     {"Ordine n. 318/2026 del 02/12/2026 - CIG"}},
};

// The page's line that holds `label`; empty when none does.
QString LineWith(const QString& page, const QString& label) {
  for (const QString& line : page.split(u'\n'))
    if (line.contains(label)) return line;
  return {};
}

class ExampleSetFiguresTest : public journeys::JourneyTest {};

TEST_F(ExampleSetFiguresTest, TheTradesInvoicesShowTheFiguresWorkedOutByHand) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  QString open;
  for (const InvoiceFigures& f : kFigures) {
    const QString set = QString::fromLatin1(f.set);
    SCOPED_TRACE(set.toStdString() + " invoice " + std::to_string(f.invoice));
    if (set != open) ASSERT_NO_FATAL_FAILURE(journeys::OpenExampleSet(view, set));
    open = set;
    ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(1, f.invoice));
    documents::LoadCurrentDocumentParameters();  // the kind's own, as the editor loads them
    documents::RecalculateDocumentTotals();
    const documents::Rec_TestFatt2v& h = documents::DocHeader();
    EXPECT_NEAR(h.TOT_IMPONIBILE, f.taxable, 0.001);
    EXPECT_NEAR(h.TOT_IMPOSTA, f.vat, 0.001);
    EXPECT_NEAR(std::copysign(h.TotaleContrb, double(h.PercContrb3)), f.contribution, 0.001);
    EXPECT_NEAR(h.TotaleRitAcc, f.withholding, 0.001);
    EXPECT_NEAR(h.SPEVARIE, f.levy, 0.001);
    EXPECT_NEAR(h.SPEBOLLI, f.stampDuty, 0.001);
    EXPECT_NEAR(h.TOT_FATTURA, f.netToPay, 0.001);

    QFile xmlFile(journeys::CreateEInvoice());
    ASSERT_TRUE(xmlFile.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(xmlFile.readAll());
    for (const char* text : f.inXml)
      EXPECT_TRUE(xml.contains(QString::fromUtf8(text))) << "not in the FatturaPA: " << text;
    for (const char* text : f.notInXml)
      EXPECT_FALSE(xml.contains(QString::fromUtf8(text))) << "in the FatturaPA: " << text;
    const QString fund = f.fund == nullptr ? QString() : QStringLiteral("<TipoCassa>%1</TipoCassa>").arg(f.fund);
    EXPECT_EQ(xml.count(QStringLiteral("<TipoCassa>")), fund.isEmpty() ? 0 : xml.count(fund)) << "another fund code";

    const QString pdf = pathOf(QStringLiteral("%1_%2.pdf").arg(set).arg(f.invoice));
    port.clear();
    journeys::PrintAndPost(1, f.invoice, {}, pdf);
    EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
    const QString page = testing_support::PdfPageTexts(pdf).join(u'\f');
    for (const PageLine& l : f.page) {
      const QString line = LineWith(page, QString::fromUtf8(l.label));
      EXPECT_TRUE(!line.isEmpty() && line.contains(QString::fromUtf8(l.amount)))
          << l.label << " " << l.amount << " not on a line of the page:\n"
          << page.toStdString();
    }
    for (const char* text : f.textLines)
      EXPECT_EQ(LineWith(page, QString::fromUtf8(text)).trimmed().toStdString(), text)
          << "a text line prints more than its text:\n"
          << page.toStdString();
    qsizetype at = 0;
    for (const char* text : f.pageOrder) {
      const qsizetype next = page.indexOf(QString::fromUtf8(text), at);
      EXPECT_GE(next, at) << text << " not where it belongs on the page:\n" << page.toStdString();
      if (next >= 0) at = next;
    }
  }
}

}  // namespace example_set_figures_test
