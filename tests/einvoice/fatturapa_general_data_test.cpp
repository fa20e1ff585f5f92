// The general data block alone: withholding and a withheld fund contribution by the form's
// options, the fund's nature checks, stamp duty by rules level, the discounts on the whole
// document, the reasons and the transport start date.
#include "einvoice/fatturapa_general_data.h"

#include <functional>

#include "core/system_data.h"
#include "documents/document_parameters.h"
#include "documents/document_value.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_services.h"
#include "einvoice/fatturapa_options.h"
#include "einvoice/xml_writer_context.h"
#include "invoice_fixture.h"

using namespace einvoice;
using namespace invoice_fixture;

// Drives the general data writer through a table of cases, one invoice situation each, without
// creating a whole file. Every case starts from a fresh invoice and default form options, then its
// change function edits the header, the e-invoice data, the writer context or the session's
// parameters. Only afterwards is the document taken as a value and handed to the writer, so the
// edits reach it. The trimmed lines are searched for those that must and must not be there, while
// the error entries must match the case's list exactly, so an empty list means no error at all.
TEST_F(InvoiceTest, GeneralDataAsTheOptionsAndTheDocumentSay) {
  struct Case {
    const char* name;
    std::function<void(documents::Rec_TestFatt2v&, EInvoiceData&, XmlWriterContext&)> change;
    QStringList expected;  // lines of the file, trimmed
    QStringList absent;
    QStringList errors;  // entries without their numbers
  };
  const auto withheldContribution = [](documents::Rec_TestFatt2v& h, EInvoiceData& d) {
    h.TotaleContrb = 85;
    // The minus sign marks the contribution as withheld, where addedFund uses a plus. The file
    // shows the rate without it: -8.5 is expected as AlCassa 8.50. The amount 85 is 8.5 % of
    // 1000.00.
    h.PercContrb3 = -8.5;
    h.IvaContrb3 = kExemptCode;
    d.Cb_TpCas4 = 6;  // TC07 ENASARCO
    d.Cb_EsCas4 = 4;  // an exemption nature
  };
  // A fund contribution of 4 % on 1000.00, added to the document (not withheld).
  const auto addedFund = [](documents::Rec_TestFatt2v& h, EInvoiceData& d, float vat, int nature) {
    h.TotaleContrb = 40;
    h.PercContrb3 = 4;
    h.IvaContrb3 = vat;
    // Nature 0 stands for none chosen, and 4 picks the same exemption nature as the withheld
    // contribution. Pairing it with the wrong rate brings out the two opposite checks, 00413 and
    // 00414.
    d.Cb_EsCas4 = nature;
  };
  const Case cases[] = {
      {"withholding of 20 % with reason A",
       [](documents::Rec_TestFatt2v& h, EInvoiceData&, XmlWriterContext&) {
         // The document total is net of the withholding, but the file must state the gross one:
         // 1020 + 200 = 1220.00. The 200 is 20 % of 1000.00.
         h.TOT_FATTURA = 1020;
         h.TotaleRitAcc = 200;
         h.PercRitAcc = 20;
       },
       {"<TipoRitenuta>RT01</TipoRitenuta>", "<ImportoRitenuta>200.00</ImportoRitenuta>",
        "<AliquotaRitenuta>20.00</AliquotaRitenuta>", "<CausalePagamento>A</CausalePagamento>",
        "<ImportoTotaleDocumento>1220.00</ImportoTotaleDocumento>"},
       {},
       {}},
      {"a withheld contribution with both options",
       [&](documents::Rec_TestFatt2v& h, EInvoiceData& d, XmlWriterContext&) {
         withheldContribution(h, d);
         // Each option governs its own block: this one lets the contribution appear as a
         // withholding of type RT04, the next one lets it appear as a fund. With both on, the same
         // contribution is written in both blocks.
         FatturaPaOptions().CheckBox_EnRitAc = true;
         FatturaPaOptions().CheckBox_EnCsPrv = true;
       },
       {"<TipoRitenuta>RT04</TipoRitenuta>", "<AlCassa>8.50</AlCassa>", "<TipoCassa>TC07</TipoCassa>"},
       {},
       {}},
      {"a withheld contribution with neither option",
       [&](documents::Rec_TestFatt2v& h, EInvoiceData& d, XmlWriterContext&) {
         withheldContribution(h, d);
         // Both are set to false outright, so the case does not lean on the defaults. The
         // contribution then appears in neither block, and no error is expected for it.
         FatturaPaOptions().CheckBox_EnRitAc = false;
         FatturaPaOptions().CheckBox_EnCsPrv = false;
       },
       {},
       {"<DatiCassaPrevidenziale>", "<DatiRitenuta>"},
       {}},
      {"a fund at rate zero without nature",
       [&](documents::Rec_TestFatt2v& h, EInvoiceData& d, XmlWriterContext&) { addedFund(h, d, kExemptCode, 0); },
       {"<AliquotaIVA>0.00</AliquotaIVA>"},
       {"<Natura>"},
       {"2.1.1.7 - Codice 00413 - Nel blocco DatiCassaPrevidenziale con AliquotaIVA pari a zero, deve essere presente "
        "il campo Natura."}},
      {"a fund at 22 % with a nature",
       [&](documents::Rec_TestFatt2v& h, EInvoiceData& d, XmlWriterContext&) { addedFund(h, d, 22, 4); },
       {},
       {},
       {"2.1.1.7 - Codice 00414 - Nel blocco DatiCassaPrevidenziale con AliquotaIVA diversa da zero, il campo Natura "
        "non deve essere presente."}},
      {"a fund contribution is not withheld: no RT04 even with the Enasarco option",
       [&](documents::Rec_TestFatt2v& h, EInvoiceData& d, XmlWriterContext&) {
         addedFund(h, d, 22, 0);
         // The option alone must not create an RT04 block. The rate is positive here, so the 40.00
         // stays a plain fund contribution, 4 % of 1000.00.
         FatturaPaOptions().CheckBox_EnRitAc = true;
       },
       {"<DatiCassaPrevidenziale>", "<AlCassa>4.00</AlCassa>",
        "<ImportoContributoCassa>40.00</ImportoContributoCassa>"},
       {"<DatiRitenuta>", "<TipoRitenuta>RT04</TipoRitenuta>"},
       {}},
      {"stamp duty at rules level 0",
       [](documents::Rec_TestFatt2v&, EInvoiceData& d, XmlWriterContext& ctx) {
         // At this level the stamp is told by its number, and the BolloVirtuale element must be
         // missing although the box is ticked.
         ctx.rulesLevel = 0;
         d.CheckBox_BolVirt = true;
         d.Ed_21161 = QStringLiteral("01234567890123");
       },
       {"<NumeroBollo>01234567890123</NumeroBollo>"},
       {"<BolloVirtuale>SI</BolloVirtuale>"},
       {}},
      {"header discounts 10 and 5 % as one amount",
       [](documents::Rec_TestFatt2v& h, EInvoiceData&, XmlWriterContext&) {
         // Only discounts the totals apply are declared: these reach them through the option.
         core::SystemData().AddHeaderDiscountsToLines = true;
         documents::DocParams().DocFeDiscountAsPercent = false;
         // The two discounts are chained, not added: 0.90 x 0.95 = 0.855, so 14.5 % is taken off.
         // The expected amount is that share of this total, 855 x 0.145 = 123.975, written with
         // its third decimal.
         h.TOT_FATTURA = 855;
         h.ScontoPerc1 = 10;
         h.SCONTO2PERC = 5;
       },
       {"<Tipo>SC</Tipo>", "<Importo>123.975</Importo>"},
       {},
       {}},
      {"a lump-sum discount is declared with the header discounts kept off the lines",
       [](documents::Rec_TestFatt2v& h, EInvoiceData&, XmlWriterContext&) {
         // The option this case is about: the header discounts kept off the lines. The lump sum
         // is solved into the first discount, which the totals then apply.
         core::SystemData().AddHeaderDiscountsToLines = false;
         // This field is what separates this case from the next one, which has the same 5 % and
         // the same option but no lump sum, and declares nothing. The 5 % corresponds to 50 on
         // 1000.00.
         h.ScontoForf3 = 50;
         h.ScontoPerc1 = 5;
       },
       {"<ScontoMaggiorazione>", "<Tipo>SC</Tipo>", "<Percentuale>5.00</Percentuale>"},
       {},
       {}},
      {"header discounts kept off the lines are not declared",
       [](documents::Rec_TestFatt2v& h, EInvoiceData&, XmlWriterContext&) {
         core::SystemData().AddHeaderDiscountsToLines = false;  // the option this case is about
         h.ScontoPerc1 = 5;
       },
       {},
       {"<ScontoMaggiorazione>"},
       {}},
      {"a negative additional discount is a markup",
       [](documents::Rec_TestFatt2v& h, EInvoiceData&, XmlWriterContext&) { h.ScontoPercAgg = -2; },
       {"<Tipo>MG</Tipo>", "<Percentuale>2.00</Percentuale>"},
       {},
       {}},
      {"reasons with an empty row between",
       [](documents::Rec_TestFatt2v&, EInvoiceData& d, XmlWriterContext&) {
         d.StringGrid_Causale.clear(3);
         d.StringGrid_Causale.rows[0][0] = QStringLiteral("Prima causale");
         // Row 1 stays empty, so this text is only found if the writer goes past an empty row
         // instead of stopping there.
         d.StringGrid_Causale.rows[2][0] = QStringLiteral("Terza causale");
       },
       {"<Causale>Prima causale</Causale>", "<Causale>Terza causale</Causale>"},
       {},
       {}},
      {"transport without a start date",
       [](documents::Rec_TestFatt2v&, EInvoiceData& d, XmlWriterContext&) {
         d.CheckBox_219 = true;
         d.Ed_2192 = QStringLiteral("Furgone");
         // Typed with a decimal comma, the weight must come out with a point and two decimals,
         // 12.50. The missing start date still leaves its empty element in the file and adds one
         // error.
         d.Ed_2197 = QStringLiteral("12,5");
       },
       {"<MezzoTrasporto>Furgone</MezzoTrasporto>", "<PesoLordo>12.50</PesoLordo>",
        "<DataInizioTrasporto></DataInizioTrasporto>"},
       {},
       {"2.1.9 - Dato obbligatorio -> DataInizioTrasporto"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshInvoice();
    // The options belong to the session, so a case that ticks a box would otherwise pass it on to
    // the following ones.
    FatturaPaOptions() = FatturaPaOptionsState();
    documents::DocParams().DocFeDiscountAsPercent = true;
    XmlWriterContext ctx;
    c.change(documents::DocHeader(), EInvoicePage().Data, ctx);
    // The context keeps only a pointer to this value, so it must be taken after the change and
    // live until the writer has finished.
    const documents::Document document = documents::CurrentDocumentValue();
    ctx.document = &document;
    ctx.params = &documents::DocParams();
    WriteFatturaPaGeneralData(ctx);
    QStringList written;
    for (const QString& l : ctx.lines()) written << l.trimmed();
    for (const QString& e : c.expected)
      EXPECT_TRUE(written.contains(e)) << e.toStdString() << "\n" << ctx.text.toStdString();
    for (const QString& e : c.absent) EXPECT_FALSE(written.contains(e)) << e.toStdString();
    QStringList entries;
    // Cuts at the first arrow, the one after the entry's number. An arrow inside the message
    // survives: "2.1.9 - Dato obbligatorio -> DataInizioTrasporto" is compared whole.
    for (const QString& e : ctx.errors) entries << e.mid(e.indexOf(QStringLiteral(" -> ")) + 4);
    EXPECT_EQ(entries, c.errors) << ctx.errors.join(QLatin1Char('\n')).toStdString();
  }
}
