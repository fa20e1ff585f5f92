// DatiGenerali (block 2.1): the document's general data with withholding, stamp duty, fund
// contribution, discounts on the whole document, total, rounding and reasons; then the
// reference tables, the transport data, the rule reference and the main invoice.
#include "einvoice/fatturapa_general_data.h"

#include <QString>

#include "core/date_text.h"
#include "core/number_format.h"
#include "core/system_data.h"
#include "core/tables_codes.h"
#include "documents/current_document.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_totals.h"
#include "documents/line_pricing.h"
#include "documents/vat_routines.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_data_items.h"
#include "einvoice/fatturapa_block_helpers.h"
#include "einvoice/fatturapa_lines.h"
#include "einvoice/fatturapa_options.h"
#include "einvoice/fatturapa_reference_tables.h"
#include "einvoice/xml_element_writing.h"
#include "einvoice/xml_party_checks.h"
#include "einvoice/xml_value_texts.h"

namespace einvoice {

namespace general_data {

// Writes one DatiRitenuta and serves both the withholding tax and a contribution treated as
// withholding, so a document can get two of these blocks. Type, amount and percentage come from
// the caller, but the payment reason is the form's single choice and is the same in both.
void WriteWithholding(XmlWriterContext& ctx, const QString& type, double amount, double percent,
                      const EInvoiceData& d) {
  OpenXmlBlock(ctx, 8, QStringLiteral("<DatiRitenuta>"), QStringLiteral("2.1.1.5"));
  WriteMandatoryElement(ctx, 10, QStringLiteral("TipoRitenuta"), type, 4, 4);
  WriteMandatoryElement(ctx, 10, QStringLiteral("ImportoRitenuta"), XmlNumberText(12, false, amount), 15, 4);
  WriteMandatoryElement(ctx, 10, QStringLiteral("AliquotaRitenuta"), XmlPercentText(ctx, false, percent), 6, 4);
  WriteMandatoryElement(ctx, 10, QStringLiteral("CausalePagamento"),
                        ListCode(EInvoiceList::WithholdingReason, d.Cb_CasPag4), 2, 1);
  AddXmlLine(ctx, 8, QStringLiteral("</DatiRitenuta>"));
}

// The contribution is summarised under its VAT code, and so under the nature the VAT table gives
// that code: a nature chosen apart from it names a summary the file has not got.
void CheckFundNature(XmlWriterContext& ctx, const QString& natura, double vatCode) {
  CheckGenericNature(ctx, natura);
  const QString codeNature = GetVatNature(vatCode).natura;
  // An empty codeNature differs from a chosen natura as well, so a VAT code without a nature also
  // reaches the error, where it is worded "senza Natura".
  if (natura == codeNature) return;
  AddXmlError(ctx, QStringLiteral("Codice 00419 - La Natura del contributo cassa previdenziale (") + natura +
                       QStringLiteral(") non è quella della sua aliquota IVA (") +
                       (codeNature.isEmpty() ? QStringLiteral("senza Natura") : codeNature) +
                       QStringLiteral("), sotto cui il contributo è riepilogato: scegliere la stessa Natura in "
                                      "\"Natura eventuale esenzione IVA\""));
}

// Writes the fund block and checks rate against nature. Exactly one outcome applies: a rate above
// zero with a nature gives 00414, no rate and no nature gives 00413, no rate with a nature goes on
// to CheckFundNature, and a rate above zero without a nature raises nothing here. With IvaContrb3
// at 22 and nature N4, for example, 00414 is reported and the table comparison is skipped.
void WriteFundContribution(XmlWriterContext& ctx, const documents::Rec_TestFatt2v& h, const EInvoiceData& d) {
  OpenXmlBlock(ctx, 8, QStringLiteral("<DatiCassaPrevidenziale>"), QStringLiteral("2.1.1.7"));
  WriteMandatoryElement(ctx, 10, QStringLiteral("TipoCassa"), ListCode(EInvoiceList::FundType, d.Cb_TpCas4), 4, 4);
  // The sign is dropped: a stored -4 is written as 4. WriteDocumentData does the same when the
  // contribution goes out as RT04.
  WriteMandatoryElement(ctx, 10, QStringLiteral("AlCassa"), XmlPercentText(ctx, false, std::abs(h.PercContrb3)), 6, 4);
  WriteMandatoryElement(ctx, 10, QStringLiteral("ImportoContributoCassa"), XmlNumberText(12, false, h.TotaleContrb), 15,
                        4);
  WriteMandatoryElement(ctx, 10, QStringLiteral("AliquotaIVA"), XmlVatRate(ctx, h.IvaContrb3), 6, 4);
  // An INPS contribution counts in the withholding's base: the totals withhold on it too.
  if (ContributionSubjectToWithholding(h))
    WriteMandatoryElement(ctx, 10, QStringLiteral("Ritenuta"), QStringLiteral("SI"), 2, 2);
  const QString natura = ListCode(EInvoiceList::FundExemption, d.Cb_EsCas4);
  WriteOptionalElement(ctx, 10, QStringLiteral("Natura"), natura, 4, 2);
  if (!(h.IvaContrb3 > 0) && natura.isEmpty())
    AddXmlError(ctx, QStringLiteral("Codice 00413 - Nel blocco DatiCassaPrevidenziale con AliquotaIVA pari a zero, "
                                    "deve essere presente il campo Natura."));
  if (h.IvaContrb3 > 0 && !natura.isEmpty())
    AddXmlError(ctx, QStringLiteral("Codice 00414 - Nel blocco DatiCassaPrevidenziale con AliquotaIVA diversa da zero, "
                                    "il campo Natura non deve essere presente."));
  // The table is asked only for a nature that passed both tests above, so one mistake does not
  // produce two errors.
  if (!(h.IvaContrb3 > 0) && !natura.isEmpty()) CheckFundNature(ctx, natura, h.IvaContrb3);
  WriteOptionalElement(ctx, 10, QStringLiteral("RiferimentoAmministrazione"), d.Ed_RifAmm4, 20, 1);
  AddXmlLine(ctx, 8, QStringLiteral("</DatiCassaPrevidenziale>"));
}

// The header's discounts that reach the document's amounts: with "Sommare gli sconti 1-2-3 della
// testata a quelli dettaglio documento" off, discounts 1 to 3 only fill in the discounts of new
// lines, and a file declaring them would promise a discount the total does not give. The first
// discount is also the one a lump-sum discount is solved into.
void WriteHeaderDiscounts(XmlWriterContext& ctx, const documents::Rec_TestFatt2v& h, double total) {
  const QString block = QStringLiteral("2.1.1.8");
  const bool toLines = core::SystemData().AddHeaderDiscountsToLines;
  // A lump-sum discount lets the first percentage through even when the header's discounts do not
  // reach the lines. With the setting off, ScontoForf3 at 50, ScontoPerc1 at 5 and SCONTO2PERC at
  // 3, first is 5 and second and third are 0. ScontoPercAgg does not depend on the setting and is
  // used in both forms below.
  const double first = toLines || h.ScontoForf3 != 0 ? h.ScontoPerc1 : 0;
  const double second = toLines ? h.SCONTO2PERC : 0, third = toLines ? h.SCONTO3PERC : 0;
  if (WrittenParameters(ctx).DocFeDiscountAsPercent) {
    // One call for each of the four percentages, in the order they apply, zeros included.
    for (const double percent : {first, second, third, h.ScontoPercAgg}) WritePercentDiscount(ctx, block, percent);
    return;
  }
  // The percentages are chained, not added. If the first three give a factor of 0.95 and
  // ScontoPercAgg is 10, the factor becomes 0.95 * 0.9 = 0.855, and a total of 1000 yields one
  // discount of 145.
  const double factor = documents::ComputeDiscountFactor(first, second, third) * (1 - h.ScontoPercAgg / 100);
  WriteAmountDiscount(ctx, block, total - total * factor);
}

// Writes block 2.1.1 in the order the FatturaPA schema prescribes: withholding, stamp duty, fund
// contribution, discounts, total, rounding, reasons, Art73. The schema defines a sequence, so
// moving a step makes the file invalid even when every value is right. Amounts come from the
// document header h, choices and typed texts from the form's data d.
void WriteDocumentData(XmlWriterContext& ctx, const documents::Rec_TestFatt2v& h, const EInvoiceData& d) {
  const FatturaPaOptionsState& o = FatturaPaOptions();
  OpenXmlBlock(ctx, 6, QStringLiteral("<DatiGeneraliDocumento>"), QStringLiteral("2.1.1"));
  // The simplified format does not look at the form's choice of type: the credit note flag alone
  // picks TD08 or TD07.
  const QString type = ctx.simplified ? (h.NotaCreditoOk ? QStringLiteral("TD08") : QStringLiteral("TD07"))
                                      : ListCode(EInvoiceList::DocumentType, d.Cb_TipDoc4);
  WriteMandatoryElement(ctx, 8, QStringLiteral("TipoDocumento"), type, 4, 4);
  WriteMandatoryElement(ctx, 8, QStringLiteral("Divisa"), d.Cbt_Divisa4, 3, 3);
  WriteMandatoryElement(ctx, 8, QStringLiteral("Data"), core::IsoDateText(h.DGG, h.DMM, h.DAA), 10, 10);
  const QString number = documents::DocumentNumberTextOf(h, WrittenParameters(ctx).DocAlphanumericNumber);
  WriteMandatoryElement(ctx, 8, QStringLiteral("Numero"), number, 20, 1);
  CheckInvoiceNumberHasDigit(ctx, number);
  // The simplified format ends the block after type, currency, date and number. The closing tag
  // has to be written here because the return skips the one at the end.
  if (ctx.simplified) {
    AddXmlLine(ctx, 6, QStringLiteral("</DatiGeneraliDocumento>"));
    return;
  }
  // Kept for the fund contribution further down, where a withheld contribution needs an option to
  // be written.
  const bool withheld = ContributionWithheld(h);
  if (!IsZeroAmount(h.TotaleRitAcc))
    WriteWithholding(ctx, ListCode(EInvoiceList::WithholdingType, d.Cb_TipRit4), h.TotaleRitAcc, h.PercRitAcc, d);
  // Independent of the test above: with both a withholding tax and such a contribution, two
  // DatiRitenuta blocks follow each other, the tax first.
  if (ContributionWrittenAsWithholding(h))
    WriteWithholding(ctx, QStringLiteral("RT04"), h.TotaleContrb, std::abs(h.PercContrb3), d);
  if (!d.CheckBox_BolVirt && !IsZeroAmount(h.SPEBOLLI)) {
    // Set by hand because no block is opened on this path, so the warning is filed under stamp
    // duty and not under whatever block came before.
    ctx.blockNumber = QStringLiteral("2.1.1.6");
    AddXmlWarning(
        ctx, QStringLiteral("Il documento addebita l'imposta di bollo (") +
                 core::FormatNumber(core::SystemData().TotalsFormat, false, h.SPEBOLLI).trimmed() +
                 QStringLiteral(") ma \"Bollo Virtuale\" non è spuntato: il file non dichiara il bollo (DatiBollo)"));
  }
  if (d.CheckBox_BolVirt) {
    OpenXmlBlock(ctx, 8, QStringLiteral("<DatiBollo>"), QStringLiteral("2.1.1.6"));
    // Rules level 0 identifies the stamp by a 14-character number; the other levels just declare
    // it with SI.
    if (ctx.rulesLevel == 0)
      WriteMandatoryElement(ctx, 10, QStringLiteral("NumeroBollo"), d.Ed_21161, 14, 14);
    else
      WriteMandatoryElement(ctx, 10, QStringLiteral("BolloVirtuale"), QStringLiteral("SI"), 2, 2);
    // A blank amount is passed on as an empty text without being parsed, so leaving the field
    // empty does not count as a wrong number.
    WriteOptionalElement(
        ctx, 10, QStringLiteral("ImportoBollo"),
        d.Ed_21162.trimmed().isEmpty() ? QString() : XmlNumberText(12, true, ParseXmlNumber(ctx, d.Ed_21162)), 15, 4);
    AddXmlLine(ctx, 8, QStringLiteral("</DatiBollo>"));
  }
  // A contribution that is not withheld is written whenever it is not zero. A withheld one also
  // needs CheckBox_EnCsPrv, otherwise its amount appears at most as the RT04 withholding above.
  if (!IsZeroAmount(h.TotaleContrb) && (o.CheckBox_EnCsPrv || !withheld)) WriteFundContribution(ctx, h, d);
  // The same total serves as the base of the discount amount and as ImportoTotaleDocumento, so the
  // two cannot drift apart.
  const double total = documents::DocumentTotalAmountOf(h, WrittenParameters(ctx));
  if (core::SystemData().HeaderDiscountsToXml) WriteHeaderDiscounts(ctx, h, total);
  WriteOptionalElement(ctx, 8, QStringLiteral("ImportoTotaleDocumento"), XmlNumberText(12, true, total), 15, 4);
  WriteOptionalElement(ctx, 8, QStringLiteral("Arrotondamento"), XmlNumberText(12, true, h.ArrotTotDoc), 15, 4);
  // Level 0 takes one reason from the single text field; the other levels write one Causale for
  // each grid row, each with its own limit of 200 characters, so a long reason is spread over
  // rows.
  if (ctx.rulesLevel == 0) {
    WriteOptionalElement(ctx, 8, QStringLiteral("Causale"), d.Ed_Causale, 200, 1);
  } else {
    for (int row = 0; row < d.StringGrid_Causale.rows.size(); ++row)
      WriteOptionalElement(ctx, 8, QStringLiteral("Causale"), d.StringGrid_Causale.cell(row, 0), 200, 1);
  }
  if (d.CheckBox_Art73) WriteOptionalElement(ctx, 8, QStringLiteral("Art73"), QStringLiteral("SI"), 2, 2);
  AddXmlLine(ctx, 6, QStringLiteral("</DatiGeneraliDocumento>"));
}

void WriteCarrier(XmlWriterContext& ctx, EInvoiceData& d) {
  OpenXmlBlock(ctx, 8, QStringLiteral("<DatiAnagraficiVettore>"), QStringLiteral("2.1.9.1"));
  // The normalized nation is stored back into the form's data, which is why d is not const. It has
  // to come first: the VAT identifier and the fiscal code check below both read it.
  d.Ed_ITV = core::NormalizeNationCode(d.Ed_ITV);
  WriteVatIdentifier(ctx, 10, QStringLiteral("2.1.9.1.1"), d.Ed_ITV, d.Ed_PivaV, d.Ed_ITV);
  WriteOptionalElement(ctx, 10, QStringLiteral("CodiceFiscale"), d.Ed_CodFiscV, 16, 11);
  CheckFiscalCodeElement(ctx, d.Ed_ITV, d.Ed_CodFiscV);
  OpenXmlBlock(ctx, 10, QStringLiteral("<Anagrafica>"), QStringLiteral("2.1.9.1.3"));
  // Runs before the names are written because it empties the fields that do not fit the natural
  // person tick, and WritePartyNames then reads those same fields.
  CheckPartyNames(ctx, d.CheckBox_FisV, d.Ed_NomeV, d.Ed_CognV, QStringLiteral("del Vettore"), d.Ed_RagSocV);
  WritePartyNames(ctx, 12, {d.CheckBox_FisV, d.Ed_NomeV, d.Ed_CognV, d.Ed_RagSocV, d.Ed_TitV, d.Ed_EoriV});
  AddXmlLine(ctx, 10, QStringLiteral("</Anagrafica>"));
  WriteOptionalElement(ctx, 10, QStringLiteral("NumeroLicenzaGuida"), d.Ed_21914, 20, 1);
  AddXmlLine(ctx, 8, QStringLiteral("</DatiAnagraficiVettore>"));
}

// A typed number written with a format, empty when blank or zero.
QString TypedNumber(XmlWriterContext& ctx, int formatCode, const QString& typed) {
  return typed.trimmed().isEmpty() ? QString() : XmlNumberText(formatCode, true, ParseXmlNumber(ctx, typed));
}

void WriteTransport(XmlWriterContext& ctx, EInvoiceData& d) {
  // At level 0 a date and time may take 16 to 20 characters. At the other levels both limits are
  // 19, the exact length of a text such as 2024-01-31T10:30:00.
  const int dateTimeLength = ctx.rulesLevel == 0 ? 20 : 19;
  const int dateTimeMinimum = ctx.rulesLevel == 0 ? 16 : 19;
  OpenXmlBlock(ctx, 6, QStringLiteral("<DatiTrasporto>"), QStringLiteral("2.1.9"));
  if (d.CheckBox_2191) WriteCarrier(ctx, d);
  WriteOptionalElement(ctx, 8, QStringLiteral("MezzoTrasporto"), d.Ed_2192, 80, 1);
  WriteOptionalElement(ctx, 8, QStringLiteral("CausaleTrasporto"), d.Ed_2193, 100, 1);
  WriteOptionalElement(ctx, 8, QStringLiteral("NumeroColli"), TypedNumber(ctx, 0, d.Ed_2194), 4, 1);
  WriteOptionalElement(ctx, 8, QStringLiteral("Descrizione"), d.Ed_2195, 100, 1);
  WriteOptionalElement(ctx, 8, QStringLiteral("UnitaMisuraPeso"), d.Ed_2196, 10, 1);
  WriteOptionalElement(ctx, 8, QStringLiteral("PesoLordo"), TypedNumber(ctx, 12, d.Ed_2197), 7, 4);
  WriteOptionalElement(ctx, 8, QStringLiteral("PesoNetto"), TypedNumber(ctx, 12, d.Ed_2198), 7, 4);
  WriteOptionalElement(ctx, 8, QStringLiteral("DataOraRitiro"),
                       XmlDateTimeText(ctx, d.Ed_2199d, d.Ed_2199o, d.Ed_2199m), dateTimeLength, dateTimeMinimum);
  WriteMandatoryElement(ctx, 8, QStringLiteral("DataInizioTrasporto"), XmlDateText(ctx, d.Ed_21910), 10, 10);
  // The tick governs TipoResa as well as the address: without it a delivery term typed in the form
  // is left out.
  if (d.CheckBox_21912) {
    WriteOptionalElement(ctx, 8, QStringLiteral("TipoResa"), d.Ed_21911, 10, 1);
    WriteSeat(ctx, 10, QStringLiteral("IndirizzoResa"), QStringLiteral("2.1.9.12"),
              {d.Ed_219121, d.Ed_219122, d.Ed_219123, d.Ed_219124, d.Ed_219125, d.Ed_219126, false});
  }
  WriteOptionalElement(ctx, 8, QStringLiteral("DataOraConsegna"),
                       XmlDateTimeText(ctx, d.Ed_21913d, d.Ed_21913o, d.Ed_21913m), dateTimeLength, dateTimeMinimum);
  AddXmlLine(ctx, 6, QStringLiteral("</DatiTrasporto>"));
}

}  // namespace general_data

void WriteFatturaPaGeneralData(XmlWriterContext& ctx) {
  using namespace general_data;
  EInvoiceData& d = EInvoicePage().Data;
  // The amounts come from the header the creation is writing, reached through ctx, while the
  // choices come from the page's data. The page must therefore already hold this document's data
  // when the function is called.
  const documents::Rec_TestFatt2v& h = WrittenHeader(ctx);
  WriteDocumentData(ctx, h, d);
  // WriteDocumentData has already closed its block, so the simplified format can stop here without
  // leaving a tag open.
  if (ctx.simplified) return;
  // The five reference tables share one writer and differ in grid, element name and block number.
  // Their ticks are handed over as arguments, unlike those of the transport and the main invoice,
  // which are tested here. The calls follow the schema's order.
  WriteDocumentReferenceTable(ctx, d.StringGrid_212, QStringLiteral("DatiOrdineAcquisto"), QStringLiteral("2.1.2"),
                              d.CheckBox_212);
  WriteDocumentReferenceTable(ctx, d.StringGrid_213, QStringLiteral("DatiContratto"), QStringLiteral("2.1.3"),
                              d.CheckBox_213);
  WriteDocumentReferenceTable(ctx, d.StringGrid_214, QStringLiteral("DatiConvenzione"), QStringLiteral("2.1.4"),
                              d.CheckBox_214);
  WriteDocumentReferenceTable(ctx, d.StringGrid_215, QStringLiteral("DatiRicezione"), QStringLiteral("2.1.5"),
                              d.CheckBox_215);
  WriteDocumentReferenceTable(ctx, d.StringGrid_216, QStringLiteral("DatiFattureCollegate"), QStringLiteral("2.1.6"),
                              d.CheckBox_216);
  WriteSalTable(ctx, d.StringGrid_217, d.CheckBox_217);
  WriteDdtTable(ctx, d.StringGrid_218, d.CheckBox_218);
  if (d.CheckBox_219) WriteTransport(ctx, d);
  // Both conditions count: at any level other than 0 the rule reference is left out even when
  // ticked.
  if (d.CheckBox_2110 && ctx.rulesLevel == 0)
    WriteOptionalElement(ctx, 6, QStringLiteral("NormaDiRiferimento"), d.Ed_2110, 100, 1);
  if (d.CheckBox_2111) {
    OpenXmlBlock(ctx, 6, QStringLiteral("<FatturaPrincipale>"), QStringLiteral("2.1.10"));
    WriteMandatoryElement(ctx, 8, QStringLiteral("NumeroFatturaPrincipale"), d.Ed_21111, 20, 1);
    WriteMandatoryElement(ctx, 8, QStringLiteral("DataFatturaPrincipale"), XmlEarlierDateText(ctx, d.Ed_21112), 10, 10);
    AddXmlLine(ctx, 6, QStringLiteral("</FatturaPrincipale>"));
  }
}

}  // namespace einvoice
