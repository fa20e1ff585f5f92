/*
 * Supplies a set of block writers and matching sample data, so that the FatturaPA writer can
 * produce a whole invoice. UseSampleInvoice fills the shared document header and data page and
 * then installs the blocks in the shared writer. The blocks capture nothing: they read the header
 * and the data page when they run, so a value changed after the setup still reaches the XML. Line
 * number and progress flags travel in the XmlWriterContext, which the blocks of one invoice share.
 * Document lines are not part of the setup and come from the caller.
 */
#pragma once
// The smallest ordinary invoice the FatturaPA schema accepts, written from the current document
// and the e-invoice data page through the element writers: the test's and the benchmark's own
// blocks while the real ones are not built.
#include <QString>

#include "documents/current_document.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/fatturapa_writer.h"
#include "einvoice/xml_element_writing.h"
#include "einvoice/xml_value_texts.h"

namespace sample_invoice {

using namespace einvoice;

// Used both as the transmitter's code and as the seller's VAT number, so the two agree in the XML.
inline const QString kSellerVat = QStringLiteral("01234560017");

// Writes the seller or the customer with one routine. The block name decides the section number
// and whether the tax regime is written; idTag decides the form of the identifier. The address is
// the same for both parties. The elements must keep this order, because the schema defines them as
// a sequence.
inline void WriteParty(XmlWriterContext& ctx, const QString& block, const QString& idTag, const QString& id,
                       const QString& name) {
  OpenXmlBlock(ctx, 4, QLatin1Char('<') + block + QLatin1Char('>'),
               block == QStringLiteral("CedentePrestatore") ? QStringLiteral("1.2") : QStringLiteral("1.4"));
  AddXmlLine(ctx, 6, QStringLiteral("<DatiAnagrafici>"));
  // A VAT number needs a nested element with the country before the code. Any other idTag takes
  // the second branch and is written as CodiceFiscale, whatever its text.
  if (idTag == QStringLiteral("IdFiscaleIVA")) {
    AddXmlLine(ctx, 8, QStringLiteral("<IdFiscaleIVA>"));
    WriteMandatoryElement(ctx, 10, QStringLiteral("IdPaese"), QStringLiteral("IT"), 2, 2);
    WriteMandatoryElement(ctx, 10, QStringLiteral("IdCodice"), id, 28, 1);
    AddXmlLine(ctx, 8, QStringLiteral("</IdFiscaleIVA>"));
  } else {
    // The last two arguments are the longest and the shortest length allowed: here 16 down to 11
    // characters.
    WriteMandatoryElement(ctx, 8, QStringLiteral("CodiceFiscale"), id, 16, 11);
  }
  AddXmlLine(ctx, 8, QStringLiteral("<Anagrafica>"));
  WriteMandatoryElement(ctx, 10, QStringLiteral("Denominazione"), name, 80, 1);
  AddXmlLine(ctx, 8, QStringLiteral("</Anagrafica>"));
  // The schema has this element for the seller alone; in the customer's block it would make the
  // file invalid.
  if (block == QStringLiteral("CedentePrestatore"))
    WriteMandatoryElement(ctx, 8, QStringLiteral("RegimeFiscale"), QStringLiteral("RF01"), 4, 4);
  AddXmlLine(ctx, 6, QStringLiteral("</DatiAnagrafici>"));
  AddXmlLine(ctx, 6, QStringLiteral("<Sede>"));
  WriteMandatoryElement(ctx, 8, QStringLiteral("Indirizzo"), QStringLiteral("Via Garibaldi 3"), 60, 1);
  WriteMandatoryElement(ctx, 8, QStringLiteral("CAP"), QStringLiteral("40121"), 5, 5);
  WriteMandatoryElement(ctx, 8, QStringLiteral("Comune"), QStringLiteral("Bologna"), 60, 1);
  WriteMandatoryElement(ctx, 8, QStringLiteral("Nazione"), QStringLiteral("IT"), 2, 2);
  AddXmlLine(ctx, 6, QStringLiteral("</Sede>"));
  AddXmlLine(ctx, 4, QLatin1String("</") + block + QLatin1Char('>'));
}

// Returns the complete set of blocks by value, including those that write nothing, so installing
// it leaves no block of an earlier set in place.
inline FatturaPaBlockWriters SampleBlocks() {
  FatturaPaBlockWriters b;
  b.header = [](XmlWriterContext& ctx) {
    const EInvoiceData& d = EInvoicePage().Data;
    OpenXmlBlock(ctx, 4, QStringLiteral("<DatiTrasmissione>"), QStringLiteral("1.1"));
    AddXmlLine(ctx, 6, QStringLiteral("<IdTrasmittente>"));
    WriteMandatoryElement(ctx, 8, QStringLiteral("IdPaese"), QStringLiteral("IT"), 2, 2);
    WriteMandatoryElement(ctx, 8, QStringLiteral("IdCodice"), kSellerVat, 28, 1);
    AddXmlLine(ctx, 6, QStringLiteral("</IdTrasmittente>"));
    WriteMandatoryElement(ctx, 6, QStringLiteral("ProgressivoInvio"), d.Ed_ProgrFile1, 10, 1);
    WriteMandatoryElement(ctx, 6, QStringLiteral("FormatoTrasmissione"), QStringLiteral("FPR12"), 5, 5);
    WriteMandatoryElement(ctx, 6, QStringLiteral("CodiceDestinatario"), d.Ed_CodUf1, 7, 6);
    AddXmlLine(ctx, 4, QStringLiteral("</DatiTrasmissione>"));
    // The ampersand in this name, as in the sample customer's, is not allowed raw in XML, so the
    // output also exercises the escaping of element values.
    WriteParty(ctx, QStringLiteral("CedentePrestatore"), QStringLiteral("IdFiscaleIVA"), kSellerVat,
               QStringLiteral("Ferramenta Àlfa & Figli"));
    const documents::Rec_TestFatt2v& h = documents::DocHeader();
    WriteParty(ctx, QStringLiteral("CessionarioCommittente"), QStringLiteral("CodiceFiscale"), h.CodiceFisc,
               h.DestFattNom1);
  };
  b.generalData = [](XmlWriterContext& ctx) {
    const documents::Rec_TestFatt2v& h = documents::DocHeader();
    OpenXmlBlock(ctx, 6, QStringLiteral("<DatiGeneraliDocumento>"), QStringLiteral("2.1.1"));
    WriteMandatoryElement(ctx, 8, QStringLiteral("TipoDocumento"), QStringLiteral("TD01"), 4, 4);
    WriteMandatoryElement(ctx, 8, QStringLiteral("Divisa"), EInvoicePage().Data.Cbt_Divisa4, 3, 3);
    // The date is put together without padding, for example 15/3/2026, and XmlDateText turns it
    // into the ten characters that the element demands: 2026-03-15.
    WriteMandatoryElement(ctx, 8, QStringLiteral("Data"),
                          XmlDateText(ctx, QStringLiteral("%1/%2/%3").arg(h.DGG).arg(h.DMM).arg(h.DAA)), 10, 10);
    WriteMandatoryElement(ctx, 8, QStringLiteral("Numero"), h.ALFN_FATT2, 20, 1);
    AddXmlLine(ctx, 6, QStringLiteral("</DatiGeneraliDocumento>"));
  };
  b.documentLine = [](XmlWriterContext& ctx, const documents::ARTC& line, bool) {
    // Marks that a document line is being written, and is cleared at the end of the block. A
    // return added in between would leave it set for the blocks that follow.
    ctx.inLines = true;
    // Raised before writing, so the first line is number 1, and a count still at 0 tells
    // checkLinesWritten that no line was written.
    ++ctx.lineNumber;
    OpenXmlBlock(ctx, 6, QStringLiteral("<DettaglioLinee>"), QStringLiteral("2.2.1 <DettaglioLinee>"));
    WriteMandatoryElement(ctx, 8, QStringLiteral("NumeroLinea"), QString::number(ctx.lineNumber), 4, 1);
    WriteMandatoryElement(ctx, 8, QStringLiteral("Descrizione"), line.REC.DSCR, 1000, 1);
    WriteOptionalElement(ctx, 8, QStringLiteral("Quantita"), XmlNumberText(32, true, line.REC.QTA1), 21, 4);
    WriteMandatoryElement(ctx, 8, QStringLiteral("PrezzoUnitario"), XmlNumberText(32, false, line.REC.PRZ), 21, 4);
    // Price times quantity with no discount: a price of 2.5 and a quantity of 4 give 10.
    WriteMandatoryElement(ctx, 8, QStringLiteral("PrezzoTotale"),
                          XmlNumberText(32, false, line.REC.PRZ * line.REC.QTA1), 21, 4);
    WriteMandatoryElement(ctx, 8, QStringLiteral("AliquotaIVA"), XmlVatRate(ctx, line.REC.IVA3), 6, 4);
    AddXmlLine(ctx, 6, QStringLiteral("</DettaglioLinee>"));
    ctx.inLines = false;
  };
  // The sample has no extra lines, CONAI expenses, payment data or attachments, so the blocks for
  // them accept their arguments and leave the context untouched.
  b.extraLine = [](XmlWriterContext&, const QString&, const QString&, const QString&, bool, double, double, double) {};
  b.conaiExpenseLines = [](XmlWriterContext&, double) {};
  b.checkExpenseVat = [](XmlWriterContext&, const QString&, double) {};
  b.checkLinesWritten = [](XmlWriterContext& ctx) {
    if (ctx.lineNumber == 0) AddXmlError(ctx, QStringLiteral("Non vi sono righe dettaglio"));
  };
  b.vatSummary = [](XmlWriterContext& ctx, double taxable, double code, double tax, double) {
    // Skips an entry with neither an amount nor a code. An amount of 100 with code 0 is still
    // written, and so is an amount of 0 with code 22.
    if (taxable == 0 && code == 0) return;
    OpenXmlBlock(ctx, 6, QStringLiteral("<DatiRiepilogo>"), QStringLiteral("2.2.2"));
    WriteMandatoryElement(ctx, 8, QStringLiteral("AliquotaIVA"), XmlVatRate(ctx, code), 6, 4);
    WriteMandatoryElement(ctx, 8, QStringLiteral("ImponibileImporto"), XmlNumberText(12, false, taxable), 15, 4);
    WriteMandatoryElement(ctx, 8, QStringLiteral("Imposta"), XmlNumberText(12, false, tax), 15, 4);
    AddXmlLine(ctx, 6, QStringLiteral("</DatiRiepilogo>"));
    // Reached only when a summary has really been written; skipped entries leave the flag as it
    // was.
    ctx.summaryWritten = true;
  };
  b.paymentData = [](XmlWriterContext&) {};
  b.attachments = [](XmlWriterContext&) {};
  return b;
}

// The client, date and number of the sample invoice, the data page's codes and the blocks.
inline void UseSampleInvoice() {
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.DestFattNom1 = QStringLiteral("Rossi Mario & C. s.n.c.");
  // Sixteen characters, within the 11 to 16 that WriteParty allows for this element.
  h.CodiceFisc = QStringLiteral("RSSMRA80A01H501U");
  h.DGG = 15;
  h.DMM = 3;
  h.DAA = 2026;
  h.ALFN_FATT2 = QStringLiteral("1/A");
  EInvoiceData& d = EInvoicePage().Data;
  d.Ed_CodUf1 = QStringLiteral("0000000");
  d.Ed_ProgrFile1 = QStringLiteral("00A01");
  d.RadioButton_UPA6 = false;
  // Replaces the blocks of the shared writer, and they stay installed until others are assigned.
  FatturaPaWriter().Blocks = SampleBlocks();
}

}  // namespace sample_invoice
