// One detail line and one VAT summary as the line writer gives them: returns, prices with VAT,
// discounts as amounts or percentages, notes as other data, the exemption nature and its checks.
#include <functional>

#include "core/system_data.h"
#include "documents/document_parameters.h"
#include "documents/document_value.h"
#include "einvoice/einvoice_services.h"
#include "einvoice/xml_writer_context.h"
#include "invoice_fixture.h"
#include "masters/default_vat_table.h"

using namespace einvoice;
using namespace invoice_fixture;

namespace {

// Runs the detail line and VAT summary writers on their own, against a document held by the
// fixture. A test adds or edits a line in the session, then writeLine takes the session's document
// as a value and gives the writer a new context for it. The context points to the fixture's copy
// and to the live session parameters, so it stays usable after it is returned, but the next call
// of context() replaces the document under any earlier one. Changes to the session's document must
// therefore come before the context is made.
class FatturaPaLinesTest : public InvoiceTest {
 protected:
  // The lines written for one line of the document, and the entries of the error list: the
  // session's document written as a value, by the session's parameters.
  XmlWriterContext writeLine(documents::ARTC& line) {
    XmlWriterContext ctx = context();
    WriteDocumentLine(ctx, line, true);
    return ctx;
  }
  XmlWriterContext context() {
    written = documents::CurrentDocumentValue();
    XmlWriterContext ctx;
    ctx.document = &written;
    ctx.params = &documents::DocParams();
    return ctx;
  }
  documents::Document written;
};

}  // namespace

TEST_F(FatturaPaLinesTest, OneLineAsTheFileTellsIt) {
  struct Case {
    const char* name;
    std::function<void(documents::ARTC&)> change;
    // Only the presence of these lines is checked, whereas the errors must match in full and in
    // order.
    QStringList expected;  // lines of the file, trimmed
    QStringList errors;    // entries, without their numbers
  };
  const Case cases[] = {
      {"a return: positive quantity at a negative price",
       [](documents::ARTC& l) { l.REC.QTA1 = -2; },
       {"<Quantita>2.00</Quantita>", "<PrezzoUnitario>-10.00</PrezzoUnitario>", "<PrezzoTotale>-20.00</PrezzoTotale>"},
       {}},
      {"both negative: the quantity is wrong",
       [](documents::ARTC& l) {
         l.REC.QTA1 = -2;
         // With both signs negative there is nothing to move. The quantity stays -2.00 in the file
         // and the error asks for the minus on the price.
         l.REC.PRZ = -10;
       },
       {"<Quantita>-2.00</Quantita>"},
       {"2.2.1 <DettaglioLinee> - Valorizzare in negativo il Prezzo Unitario, non la Quantità sulla linea 1"}},
      {"prices with VAT are written net",
       [](documents::ARTC& l) {
         core::SystemData().SalePricesIncludeVat = true;
         // At 22 % the net price is 122 / 1.22 = 100.00.
         l.REC.PRZ = 122;
       },
       {"<PrezzoUnitario>100.00</PrezzoUnitario>"},
       {}},
      {"discounts 10 and 5 as one amount",
       [](documents::ARTC& l) {
         documents::DocParams().DocFeDiscountAsPercent = false;
         l.REC.PRZ = 100;
         l.REC.SC1 = 10;
         // The discounts are chained: 100 x 0.90 x 0.95 = 85.50, so the single amount per unit is
         // 14.50 and two units give 171.00.
         l.REC.SC2 = 5;
       },
       {"<Importo>14.50</Importo>", "<PrezzoTotale>171.00</PrezzoTotale>"},
       {}},
      {"notes become other data",
       [](documents::ARTC& l) { l.Note_FE = QStringLiteral("Lotto:A12|colore rosso| :"); },
       {"<TipoDato>Lotto</TipoDato>", "<RiferimentoTesto>A12</RiferimentoTesto>", "<TipoDato>Descriz.</TipoDato>",
        "<RiferimentoTesto>colore rosso</RiferimentoTesto>"},
       {}},
      {"an exempt line has its nature",
       [](documents::ARTC& l) { l.REC.IVA3 = kExemptCode; },
       {"<AliquotaIVA>0.00</AliquotaIVA>", "<Natura>N4</Natura>"},
       {}},
      {"a positive code with a nature",
       [](documents::ARTC& l) {
         // Gives the 22 % code a description that begins with a nature, so the writer finds N2 at
         // a positive rate. That breaks two rules at once: N2 is too generic, and a rate other
         // than zero admits no nature. The code must be formatted as the table expects for the
         // entry to be found.
         core::WriteTextLines(masters::VatTableFilePath(storage::ArticlesArchive()),
                              {core::TrimControls(core::FormatNumber(core::Tables().VatRateFormat, false, 22)),
                               QStringLiteral("N2 non soggetto")});
         (void)l;
       },
       {"<Natura>N2</Natura>"},
       {"2.2.1 <DettaglioLinee> - Codice 00445 – Dal primo gennaio 2021 non è più ammesso il valore generico N2 come "
        "codice natura dell’operazione. sulla linea 1",
        "2.2.1 <DettaglioLinee> - Codice 00401 – Sulla riga di dettaglio con aliquota IVA diversa da zero non deve "
        "essere presente il campo Natura. sulla linea 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshInvoice();
    // These two settings belong to the session and some cases change them, so each case sets them
    // back before its line is added.
    core::SystemData().SalePricesIncludeVat = false;
    documents::DocParams().DocFeDiscountAsPercent = true;
    documents::ARTC* line = addLine(QStringLiteral("VITI8"), QStringLiteral("Viti"), 2, 10, 22);
    c.change(*line);
    const XmlWriterContext ctx = writeLine(*line);
    QStringList written;
    for (const QString& l : ctx.lines()) written << l.trimmed();
    for (const QString& e : c.expected)
      EXPECT_TRUE(written.contains(e)) << e.toStdString() << "\n" << ctx.text.toStdString();
    QStringList entries;
    for (const QString& e : ctx.errors) entries << e.mid(e.indexOf(QStringLiteral(" -> ")) + 4);
    EXPECT_EQ(entries, c.errors) << ctx.errors.join(QLatin1Char('\n')).toStdString();
  }
}

TEST_F(FatturaPaLinesTest, LinesOfTextOnlyAreWrittenOnlyWhenAlwaysAsked) {
  documents::ARTC* note = addLine(QStringLiteral("INFO"), QStringLiteral("Consegna al piano"), 0, 0, 0);
  // With no quantity and no price the line is left out and the counter stays at 0, which
  // CheckLinesWritten then turns into the single error.
  XmlWriterContext ctx = writeLine(*note);
  EXPECT_EQ(ctx.lineNumber, 0);
  CheckLinesWritten(ctx);
  EXPECT_EQ(ctx.errors.size(), 1);
  documents::DocParams().DocFeUnvaluedLinesMode = 3;  // "Riportare sempre"
  // A new context starts without the earlier error and with the line counter at 0, so the checks
  // below concern the second writing alone.
  ctx = context();
  // The note's own VAT code is 0, so the nature has to come from here.
  ctx.fallbackVatCode = kExemptCode;
  WriteDocumentLine(ctx, *note, true);
  EXPECT_EQ(ctx.lineNumber, 1);
  EXPECT_TRUE(ctx.text.contains(QStringLiteral("<Natura>N4</Natura>")));  // the fallback code's nature
  EXPECT_TRUE(ctx.errors.isEmpty()) << ctx.errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FatturaPaLinesTest, ASummaryWithoutAmountAndCodeIsSkipped) {
  XmlWriterContext ctx;
  // Everything is zero, so nothing is written. The next call differs only in its code, 22, and
  // that is enough for a summary with a taxable amount of 0.00.
  WriteVatSummary(ctx, 0, 0, 0, 0);
  EXPECT_FALSE(ctx.summaryWritten);
  WriteVatSummary(ctx, 0, 22, 0, 0);
  EXPECT_TRUE(ctx.summaryWritten);
  EXPECT_TRUE(ctx.text.contains(QStringLiteral("<ImponibileImporto>0.00</ImponibileImporto>")));
  // The rounding keeps its third decimal, since at two it would read 0.00. The exempt code also
  // brings the legal reference into the summary.
  WriteVatSummary(ctx, 80, kExemptCode, 0, 0.004);
  EXPECT_TRUE(ctx.text.contains(QStringLiteral("<Arrotondamento>0.004</Arrotondamento>")));
  EXPECT_TRUE(
      ctx.text.contains(QStringLiteral("<RiferimentoNormativo>Esenti art. 10 DPR 633/72</RiferimentoNormativo>")));
}
