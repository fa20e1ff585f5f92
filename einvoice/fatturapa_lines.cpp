// DettaglioLinee (2.2.1) of the ordinary format, DatiBeniServizi of the simplified one, the
// expense lines, and DatiRiepilogo (2.2.2).
#include "einvoice/fatturapa_lines.h"

#include <QStringList>
#include <cmath>

#include "core/number_format.h"
#include "core/number_format_rounding.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "core/tables_vat.h"
#include "core/text_utils.h"
#include "core/value_tables.h"
#include "documents/conai_materials.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_lines.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "documents/document_system_links.h"
#include "documents/document_totals.h"
#include "documents/line_pricing.h"
#include "documents/line_routines.h"
#include "documents/vat_routines.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_data_items.h"
#include "einvoice/fatturapa_block_helpers.h"
#include "einvoice/xml_element_writing.h"
#include "einvoice/xml_value_texts.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/field_tables.h"
#include "storage/predefined_field_numbers.h"

namespace einvoice {

namespace fatturapa_lines {

// Of the values DocFeUnvaluedLinesMode can hold, only this one makes IsLineWritten keep a line
// whose quantity and price are both zero.
constexpr int kAlwaysWriteUnvaluedLines = 3;  // "Riportare sempre"

// Amounts follow the price convention of the document kind being written, so they are divided by
// the VAT factor only when that kind's prices include VAT: 122 with a factor of 1.22 gives 100.
// Otherwise the value passes through unchanged.
double NetOfVat(const XmlWriterContext& ctx, double value, double vatCode) {
  return documents::ArePricesVatInclusiveOf(WrittenKind(ctx))
             ? core::SafeDivide(value, core::GetVatFactorOfCode(vatCode))
             : value;
}

// An additional column of the line (1 to 6); empty for a column outside them.
QString ExtraColumn(const documents::ARTC& line, int column) {
  // ColAgg is indexed with the column number itself, without subtracting one. The range test comes
  // first, so a parameter left at 0 reads nothing from the array.
  return column >= 1 && column <= 6 ? line.REC.ColAgg[column].trimmed() : QString();
}

// Source 0 takes the code typed on the line, 1 the article's barcode, 2 its supplier code, and
// higher values the further supplier codes. With any source but 0, a line whose article isn't
// found leaves the code empty; there is no fallback to the line's own code.
QString ArticleCodeValue(const XmlWriterContext& ctx, const documents::ARTC& line) {
  const documents::DocumentParameters& params = WrittenParameters(ctx);
  const int source = params.DocFeArticleCodeSource;
  QString code;
  if (source == 0) {
    code = line.REC.CODART;
  } else {
    const storage::PuntElem article = documents::GetLineArticle(&line);
    const storage::PArchivio articles = storage::ArticlesArchive();
    if (article != nullptr && source <= 2) {
      code = storage::GetElementPredefinedField(articles, article,
                                                source == 1 ? storage::kArtBarcode : storage::kArtSupplierCode);
    } else if (article != nullptr) {
      // The further supplier codes repeat the first one's field at the archive's step.
      const int first = storage::GetPredefinedFieldNumber(articles, storage::kArtSupplierCode);
      // With a first field of 40, a step of 3 and source 4, the field read is 40 + 2 * 3 = 46.
      // When the archive holds no more than one supplier code the step is dropped, so every source
      // above 2 reads the first field.
      const int field = first + (articles->DAT.NumCodFornit > 1 ? (source - 2) * articles->DAT.PasCodFornit : 0);
      // Both tests are needed: without a first field the sum would point at an unrelated one, and
      // a high source could run past the archive's fields.
      if (first > 0 && storage::IsFieldNumberValid(field, articles->Arita))
        code = storage::GetElementField(articles, article, field);
    }
  }
  return core::StripProductionLotIf(code, params.DocFeLotOutOfCode);
}

// Number and date must arrive already formatted for the XML. The type is cut to 10 characters
// here, while the text is passed on whole. The two closing figures of each call match the format's
// longest and shortest length, such as 21 and 4 for a number.
void WriteOtherData(XmlWriterContext& ctx, const QString& type, const QString& text, const QString& number,
                    const QString& date) {
  OpenXmlBlock(ctx, 8, QStringLiteral("<AltriDatiGestionali>"), QStringLiteral("2.2.1.16"));
  WriteMandatoryElement(ctx, 10, QStringLiteral("TipoDato"), type.left(10), 10, 1);
  WriteOptionalElement(ctx, 10, QStringLiteral("RiferimentoTesto"), text, 60, 1);
  WriteOptionalElement(ctx, 10, QStringLiteral("RiferimentoNumero"), number, 21, 4);
  WriteOptionalElement(ctx, 10, QStringLiteral("RiferimentoData"), date, 10, 10);
  AddXmlLine(ctx, 8, QStringLiteral("</AltriDatiGestionali>"));
}

// "Altri  Dati  - 1" or "- 2" of the document parameters: columns of the line, or a fixed type.
struct OtherDataColumns {
  int type, text, number, date;
  QString fixedType;
};

// The block is written when at least one of text, number and date has content; a type alone, fixed
// or from a column, isn't enough. This lets both sets of columns be tried on every ordinary line.
void WriteOtherDataFromColumns(XmlWriterContext& ctx, const documents::ARTC& line, const OtherDataColumns& c) {
  // The fixed type applies only when no valid column is set. A valid column that is empty on this
  // line gives an empty type, not the fixed one.
  const QString type = c.type >= 1 && c.type <= 6 ? ExtraColumn(line, c.type) : c.fixedType;
  const QString text = ExtraColumn(line, c.text);
  const QString typedNumber = ExtraColumn(line, c.number);
  // An empty column stays empty and isn't parsed as a number, so it counts as absent in the test
  // below.
  const QString number = typedNumber.isEmpty() ? QString() : XmlNumberText(32, true, ParseXmlNumber(ctx, typedNumber));
  const QString date = XmlDateText(ctx, ExtraColumn(line, c.date));
  if (text.isEmpty() && number.isEmpty() && date.isEmpty()) return;
  WriteOtherData(ctx, type, text, number, date);
}

// Notes are entries separated by "|", each an optional type and a text. "Lotto: A12 | Consegna
// parziale" gives two blocks: type "Lotto" with text "A12", then type "Descriz." with text
// "Consegna parziale".
void WriteLineNotes(XmlWriterContext& ctx, const QString& notes) {
  if (notes.isEmpty()) return;  // most lines: no split, no entry
  for (const QString& raw : notes.split(QLatin1Char('|'))) {
    const QString entry = raw.trimmed();
    // Only the first colon separates, so "Ora: 10:30" keeps "10:30" as its text.
    const qsizetype colon = entry.indexOf(QLatin1Char(':'));
    const QString type = colon < 0 ? QStringLiteral("Descriz.") : entry.left(colon).trimmed();
    const QString text = colon < 0 ? entry : entry.mid(colon + 1).trimmed();
    // Skips empty entries, such as those left by a doubled or trailing "|", and entries with a
    // type but nothing after the colon.
    if (text.isEmpty()) continue;
    OpenXmlBlock(ctx, 8, QStringLiteral("<AltriDatiGestionali>"), QStringLiteral("2.2.1.16"));
    WriteMandatoryElement(ctx, 10, QStringLiteral("TipoDato"), type, 10, 1);
    WriteOptionalElement(ctx, 10, QStringLiteral("RiferimentoTesto"), text, 60, 1);
    AddXmlLine(ctx, 8, QStringLiteral("</AltriDatiGestionali>"));
  }
}

// `amount`: the line's amount (quantity, price and discounts).
void WriteSimplifiedLine(XmlWriterContext& ctx, const documents::ARTC& line, double amount) {
  const documents::Rec_DettFatt2v& r = line.REC;
  AddXmlLine(ctx, 4, QStringLiteral("<DatiBeniServizi>"));
  WriteMandatoryElement(ctx, 6, QStringLiteral("Descrizione"), r.DSCR, 1000, 1);
  // The simplified format states the amount with VAT, so the net is found first and the tax added
  // back. With a 22% rate and a factor of 1.22, a net price list's 100 becomes 122, and a
  // VAT-inclusive 122 goes to 100 and returns to 122.
  const double net = NetOfVat(ctx, amount, r.IVA3);
  const double tax = net * core::GetVatRateOfCode(r.IVA3) / 100;
  WriteMandatoryElement(ctx, 6, QStringLiteral("Importo"), XmlNumber(12, false, net + tax), 15, 4);
  OpenXmlBlock(ctx, 6, QStringLiteral("<DatiIVA>"), QStringLiteral("2.2.3"));
  WriteOptionalElement(ctx, 8, QStringLiteral("Aliquota"), XmlVatRate(ctx, r.IVA3), 6, 4);
  AddXmlLine(ctx, 6, QStringLiteral("</DatiIVA>"));
  // Natura stands beside DatiIVA, not inside it, so this call comes after the closing tag. It also
  // returns the reference that the next element needs.
  const QString reference = WriteNatura(ctx, 6, r.IVA3);
  WriteOptionalElement(ctx, 6, QStringLiteral("RiferimentoNormativo"), reference, 100, 1);
  AddXmlLine(ctx, 4, QStringLiteral("</DatiBeniServizi>"));
}

// The total price after the discounts of the line and, for a line that is no gift, of the header.
double WriteLineDiscounts(XmlWriterContext& ctx, const documents::ARTC& line, double amount, bool gift,
                          double unitPrice, double quantity) {
  const documents::Rec_DettFatt2v& r = line.REC;
  const QString lineBlock = QStringLiteral("2.2.1.10");
  double total;
  // A gift is shown as a 100% discount, but only if quantity and price both give it something to
  // cancel. The early return leaves header discounts out, since the total is already zero.
  if (gift) {
    if (!IsZeroAmount(r.QTA1) && !IsZeroAmount(r.PRZ)) WritePercentDiscount(ctx, lineBlock, 100);
    return 0;
  }
  // As percentages, the three line discounts are written separately and the total starts from the
  // line's amount, which already includes them. Otherwise they are merged into one discount per
  // unit and the total is rebuilt from the unit price.
  if (WrittenParameters(ctx).DocFeDiscountAsPercent) {
    WritePercentDiscount(ctx, lineBlock, r.SC1);
    WritePercentDiscount(ctx, lineBlock, r.SC2);
    WritePercentDiscount(ctx, lineBlock, r.SC_3);
    total = NetOfVat(ctx, amount, r.IVA3);
  } else {
    // The factor is the share of the price that remains. A unit price of 50 with factor 0.9 gives
    // a discount of 5, and for a quantity of 3 a total of (50 - 5) * 3 = 135.
    const double discount = unitPrice - unitPrice * documents::ComputeDiscountFactor(r.SC1, r.SC2, r.SC_3);
    total = (unitPrice - discount) * quantity;
    WriteAmountDiscount(ctx, lineBlock, discount);
  }
  const documents::Rec_TestFatt2v& h = WrittenHeader(ctx);
  const QString headerBlock = QStringLiteral("2.1.1.8");
  // The three header percentages reach the lines only if the system setting asks for it and at
  // least one of them is not zero.
  const bool headerDiscounts = core::SystemData().AddHeaderDiscountsToLines &&
                               !(IsZeroAmount(h.ScontoPerc1) && h.SCONTO2PERC == 0 && h.SCONTO3PERC == 0);
  if (headerDiscounts) {
    WritePercentDiscount(ctx, headerBlock, h.ScontoPerc1);
    WritePercentDiscount(ctx, headerBlock, h.SCONTO2PERC);
    WritePercentDiscount(ctx, headerBlock, h.SCONTO3PERC);
    // The discounts apply in cascade and are not summed: 10% and 5% leave 0.9 * 0.95 = 0.855, so
    // 200 becomes 171.
    total *= (1 - h.ScontoPerc1 / 100) * (1 - h.SCONTO2PERC / 100.0) * (1 - h.SCONTO3PERC / 100.0);
  }
  // The additional header discount doesn't depend on the system setting: a value other than zero
  // is applied even when the other three are left out.
  if (!IsZeroAmount(h.ScontoPercAgg) || headerDiscounts) {
    WritePercentDiscount(ctx, headerBlock, h.ScontoPercAgg);
    total *= 1 - h.ScontoPercAgg / 100;
  }
  return total;
}

// Elements are written in the sequence the format prescribes, so the order of these calls must be
// kept. ctx.lineNumber must already be this line's number, which WriteDocumentLine sees to.
void WriteOrdinaryLine(XmlWriterContext& ctx, const documents::ARTC& line, double amount, bool isDocumentLine) {
  const documents::Rec_DettFatt2v& r = line.REC;
  const documents::DocumentParameters& params = WrittenParameters(ctx);
  EInvoiceData& d = EInvoicePage().Data;
  const bool gift = documents::IsGiftLine(r.DSCR, WrittenHeader(ctx).DAA);
  OpenXmlBlock(ctx, 6, QStringLiteral("<DettaglioLinee>"), QStringLiteral("2.2.1"));
  WriteMandatoryElement(ctx, 8, QStringLiteral("NumeroLinea"), XmlNumber(0, false, ctx.lineNumber), 4, 1);
  // A gift line that still carries an amount doesn't get this mark.
  if (gift && IsZeroAmount(amount))
    WriteOptionalElement(ctx, 8, QStringLiteral("TipoCessionePrestazione"), QStringLiteral("SC"), 2, 2);
  // The line's own code decides whether the block appears, even when ArticleCodeValue then takes
  // the value from the article's record.
  if (d.CheckBox_CodArt5 && !core::IsBlank(r.CODART)) {
    OpenXmlBlock(ctx, 8, QStringLiteral("<CodiceArticolo>"), QStringLiteral("2.2.1.3"));
    // The default is stored in the page's data, not in a local copy, so the following lines find
    // it already set.
    if (d.Cbt_TipCod5.trimmed().isEmpty()) d.Cbt_TipCod5 = QStringLiteral("Codice Art. Cliente");
    WriteMandatoryElement(ctx, 10, QStringLiteral("CodiceTipo"), d.Cbt_TipCod5, 35, 1);
    WriteMandatoryElement(ctx, 10, QStringLiteral("CodiceValore"), ArticleCodeValue(ctx, line), 35, 1);
    AddXmlLine(ctx, 8, QStringLiteral("</CodiceArticolo>"));
  }
  // Names the line's block again after the nested CodiceArticolo one, for the elements that
  // follow.
  ctx.blockNumber = QStringLiteral("2.2.1 <DettaglioLinee>");
  WriteMandatoryElement(ctx, 8, QStringLiteral("Descrizione"), r.DSCR, ctx.rulesLevel == 0 ? 100 : 1000, 1);

  double quantity = r.QTA1;
  double unitPrice = EInvoiceUnitPrice(r.PRZ, r.IVA3, documents::ArePricesVatInclusiveOf(WrittenKind(ctx)));
  // The sign moves from quantity to price and the product stays the same: -2 at 10 becomes 2 at
  // -10, still -20.
  if (quantity < 0 && unitPrice > 0) {
    quantity = -quantity;
    unitPrice = -unitPrice;
  }
  // After the swap above, a quantity is still negative only when the price is zero or negative
  // too.
  if (quantity < 0) AddXmlError(ctx, QStringLiteral("Valorizzare in negativo il Prezzo Unitario, non la Quantità"));
  if (IsZeroAmount(quantity) && !IsZeroAmount(unitPrice))
    AddXmlError(ctx, QStringLiteral("La Quantità non risulta valorizzata mentre il Prezzo Unitario si"));
  WriteOptionalElement(ctx, 8, QStringLiteral("Quantita"), XmlNumber(32, true, quantity), 21, 4);
  WriteOptionalElement(ctx, 8, QStringLiteral("UnitaMisura"), r.UM3, 10, 1);
  WriteOptionalElement(ctx, 8, QStringLiteral("DataInizioPeriodo"),
                       XmlDateText(ctx, ExtraColumn(line, params.DocFeColStartDate)), 10, 10);
  WriteOptionalElement(ctx, 8, QStringLiteral("DataFinePeriodo"),
                       XmlDateText(ctx, ExtraColumn(line, params.DocFeColEndDate)), 10, 10);
  WriteMandatoryElement(ctx, 8, QStringLiteral("PrezzoUnitario"), XmlNumber(32, false, unitPrice), 21, 4);
  // This call writes the discount elements as well as computing the total, so it has to stay
  // between PrezzoUnitario and PrezzoTotale.
  const double total = WriteLineDiscounts(ctx, line, amount, gift, unitPrice, quantity);
  const XmlNumber totalText(32, false, total);
  WriteMandatoryElement(ctx, 8, QStringLiteral("PrezzoTotale"), totalText, 21, 4);
  // The recorded total is read back from the formatted text, so it equals the figure in the file
  // and not the unrounded one. It is kept under the line's own VAT value, even where the fallback
  // below is written.
  ctx.lineTotals.push_back({ctx.lineNumber, r.IVA3, XmlNumberValue(totalText)});

  // A line with only a description has no VAT value of its own. It borrows the fallback, because
  // WriteNatura reports an error for a zero value that has no nature.
  const bool noValues = IsZeroAmount(r.PRZ) && IsZeroAmount(amount) && IsZeroAmount(r.IVA3);
  const double vatCode = noValues ? ctx.fallbackVatCode : r.IVA3;
  WriteMandatoryElement(ctx, 8, QStringLiteral("AliquotaIVA"), XmlVatRate(ctx, vatCode), 6, 4);
  const documents::Rec_TestFatt2v& h = WrittenHeader(ctx);
  // Lines added through WriteExtraLine can pass isDocumentLine as false to stay out of the
  // withholding, as the CONAI expense lines do.
  if (isDocumentLine && (!IsZeroAmount(h.TotaleRitAcc) || ContributionWrittenAsWithholding(h)) &&
      documents::IsVatCodeSubjectToWithholdingOf(r.IVA3, params))
    WriteOptionalElement(ctx, 8, QStringLiteral("Ritenuta"), QStringLiteral("SI"), 2, 2);
  WriteNatura(ctx, 8, vatCode);
  // The page's reference is used only when no column is configured; a configured column that is
  // empty on this line doesn't fall back to it.
  const QString adminReference = params.DocFeColAdminRef >= 1 && params.DocFeColAdminRef <= 6
                                     ? ExtraColumn(line, params.DocFeColAdminRef)
                                     : d.Ed_Rif_22115;
  WriteOptionalElement(ctx, 8, QStringLiteral("RiferimentoAmministrazione"), adminReference, 20, 1);

  WriteOtherDataFromColumns(ctx, line,
                            {params.DocFeColOtherType1, params.DocFeColOtherText1, params.DocFeColOtherNumber1,
                             params.DocFeColOtherDate1, params.DocFeOtherType1Fixed});
  WriteOtherDataFromColumns(ctx, line,
                            {params.DocFeColOtherType2, params.DocFeColOtherText2, params.DocFeColOtherNumber2,
                             params.DocFeColOtherDate2, params.DocFeOtherType2Fixed});
  // The flag is cleared at once, so a single line carries the contribution: the first ordinary
  // line written after the flag is set.
  if (ctx.contributionInLines) {
    ctx.contributionInLines = false;
    WriteOtherData(ctx, QStringLiteral("CASSA-PREV"),
                   QStringLiteral("TC07 - ENASARCO (") + XmlPercentText(ctx, false, std::fabs(h.PercContrb3)) +
                       QStringLiteral("%)"),
                   XmlNumberText(12, false, h.TotaleContrb), QString());
  }
  WriteLineNotes(ctx, line.Note_FE);
  AddXmlLine(ctx, 6, QStringLiteral("</DettaglioLinee>"));
}

}  // namespace fatturapa_lines

using namespace fatturapa_lines;

// Covers lines that must never reach the file: those with neither code nor description, subtotals,
// and internal notes whose code begins with NOTE_INT in upper or lower case. Either a code or a
// description is enough to escape the first case.
bool IsFatturaPaNoteLine(const documents::ARTC& line, const QString& subtotalPrefix) {
  const QString& code = line.REC.CODART;
  return (core::IsBlank(code) && core::IsBlank(line.REC.DSCR)) ||
         documents::IsSubtotalLineCodeOf(code, subtotalPrefix) ||
         code.trimmed().startsWith(QStringLiteral("NOTE_INT"), Qt::CaseInsensitive);
}

// With VAT-inclusive prices, 12.20 and a factor of 1.22 give 10. The result is rounded here, so
// totals built from the unit price start from the rounded figure.
double EInvoiceUnitPrice(double price, double vatCode, bool pricesIncludeVat) {
  // The same format code is used when Quantita and PrezzoUnitario are written, so the rounding
  // agrees with the text.
  constexpr int kEightDecimals = 32;
  const double net = pricesIncludeVat ? core::SafeDivide(price, core::GetVatFactorOfCode(vatCode)) : price;
  return core::RoundByFormat(kEightDecimals, true, net);
}

bool IsLineWritten(const documents::ARTC& line, const documents::DocumentParameters& params) {
  return IsLineWritten(line, params.DocFeUnvaluedLinesMode, documents::SubtotalCodePrefixOf(params));
}

// Note lines are excluded first, whatever the mode. For the rest, a quantity of 1 at price 0 is
// written, while a line with both at zero needs the "always" mode.
bool IsLineWritten(const documents::ARTC& line, int unvaluedLinesMode, const QString& subtotalPrefix) {
  if (IsFatturaPaNoteLine(line, subtotalPrefix)) return false;
  return unvaluedLinesMode == kAlwaysWriteUnvaluedLines || !IsZeroAmount(line.REC.QTA1) || !IsZeroAmount(line.REC.PRZ);
}

// The nature code is expected as the first word of the VAT description and the rest is its legal
// reference: "N4 Esente art. 10" gives "N4" and "Esente art. 10". A description that starts
// otherwise gives an empty nature.
VatNature GetVatNature(double vatCode) {
  // The nature follows from the description alone. The writer asks once a VAT value a write
  // (fatturapa_lines::KnownNature), so nothing is kept here.
  const QString description = documents::GetVatDescription(vatCode);
  if (description.isEmpty()) return {};
  const QString trimmed = description.trimmed();
  const QString word = core::FirstWord(trimmed);
  VatNature nature;
  // Only the first two characters are tested, N and a digit from 1 to 7, so a longer first word is
  // accepted whole.
  if (word.size() >= 2 && word[0] == QLatin1Char('N') && word[1] >= QLatin1Char('1') && word[1] <= QLatin1Char('7')) {
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    // When no blank follows the code, the whole description also serves as the reference.
    nature = {word, blank < 0 ? trimmed : trimmed.mid(blank + 1).trimmed()};
  }
  return nature;
}

namespace fatturapa_lines {

// The nature of a VAT value, looked up once a creation: every line repeats one of a few values.
VatNature KnownNature(XmlWriterContext& ctx, double vatCode) {
  // Exact comparison suits these values because they are codes repeated from line to line, not
  // computed results. Values without a nature are remembered too, so they aren't looked up again
  // either.
  for (const KnownVatNature& k : ctx.vatNatures)
    if (k.vatCode == vatCode) return {k.natura, k.reference};
  VatNature nature = GetVatNature(vatCode);
  ctx.vatNatures.push_back({vatCode, nature.natura, nature.reference});
  return nature;
}

}  // namespace fatturapa_lines

// The match is on the whole code, so N2 is reported from 2021 on while a detailed code such as
// N2.1 is not.
void CheckGenericNature(XmlWriterContext& ctx, const QString& natura) {
  static const QStringList kGeneric = {QStringLiteral("N2"), QStringLiteral("N3"), QStringLiteral("N6")};
  if (WrittenYear(ctx) > 2020 && kGeneric.contains(natura))
    AddXmlError(ctx, QStringLiteral("Codice 00445 – Dal primo gennaio 2021 non è più ammesso il valore generico ") +
                         natura + QStringLiteral(" come codice natura dell’operazione."));
}

// Writes only the nature and hands the reference back, because each block places it differently or
// omits it. The checks add errors without stopping the writing, and ctx.naturaWritten keeps the
// outcome of the latest call.
QString WriteNatura(XmlWriterContext& ctx, int indent, double vatCode) {
  const VatNature nature = fatturapa_lines::KnownNature(ctx, vatCode);
  ctx.naturaWritten = !nature.natura.isEmpty();
  if (ctx.naturaWritten) WriteOptionalElement(ctx, indent, QStringLiteral("Natura"), nature.natura, 4, 2);
  // Testing with contains also catches the detailed codes, such as N6.1.
  if (nature.natura.contains(QStringLiteral("N6")) && WrittenHeader(ctx).SplitPaymentOk)
    AddXmlError(ctx, QStringLiteral("Codice 00420 - 2.2.2.2. natura con valore N6( inversione contabile) a fronte di "
                                    "2.2.2.7 Esigibilità iva uguale a S ( scissione pagamenti)"));
  CheckGenericNature(ctx, nature.natura);
  if (!(vatCode > 0) && nature.natura.isEmpty())
    AddXmlError(ctx, QStringLiteral("Codice 00400 - Sulla riga di dettaglio con aliquota IVA pari a zero deve essere "
                                    "presente il campo Natura (non sono ammesse righe solo descrittive)."));
  if (vatCode > 0 && !nature.natura.isEmpty())
    AddXmlError(ctx, QStringLiteral("Codice 00401 – Sulla riga di dettaglio con aliquota IVA diversa da zero non deve "
                                    "essere presente il campo Natura."));
  if (!nature.natura.isEmpty() && nature.reference.isEmpty())
    AddXmlError(ctx,
                QStringLiteral("Nella tabella IVA va specificato oltre al codice (N1..N7) anche norma di riferimento "
                               "della Natura dell'esenzione (escluse ex art. 15 ... regime del margine)"));
  return nature.reference;
}

// Lines from the document and extra lines both pass through here, which keeps one numbering.
// ctx.inLines is true only while a line is being handled.
void WriteDocumentLine(XmlWriterContext& ctx, const documents::ARTC& line, bool isDocumentLine) {
  ctx.inLines = true;
  if (IsLineWritten(line, WrittenParameters(ctx))) {
    // Counted only after the line is accepted, so skipped lines leave no gap, and before the
    // writers run, because they read the number.
    ++ctx.lineNumber;
    const double amount = documents::LineAmount(line.REC, WrittenHeader(ctx).DAA);
    if (ctx.simplified)
      WriteSimplifiedLine(ctx, line, amount);
    else
      WriteOrdinaryLine(ctx, line, amount, isDocumentLine);
  }
  ctx.inLines = false;
}

// Builds a temporary line and sends it down the ordinary path, so the same skipping rules apply.
// The price must follow the document kind's convention, VAT included or not, since the writers
// convert it to net.
void WriteExtraLine(XmlWriterContext& ctx, const QString& articleCode, const QString& description, const QString& unit,
                    bool isDocumentLine, double vatCode, double price, double quantity) {
  documents::ARTC line;
  line.REC.CODART = articleCode;
  line.REC.DSCR = description;
  line.REC.UM3 = unit;
  line.REC.IVA3 = vatCode;
  line.REC.PRZ = price;
  line.REC.QTA1 = quantity;
  WriteDocumentLine(ctx, line, isDocumentLine);
}

namespace fatturapa_lines {

// Contributions are looked up in the CONAI field's table written with three decimals.
constexpr int kConaiContributionFormat = 15;

// "CONAI " + the comment of the material in the table of the articles' CONAI field (the rows of
// its contribution, or the row recorded for it); empty when the table gives none.
QString ConaiLineDescription(const documents::ConaiMaterial& material, bool fromRecordedRow) {
  QString description;
  // A recorded row is read directly; otherwise the row is found by the contribution's text, which
  // must be formatted as the table writes it for the lookup to match.
  if (fromRecordedRow)
    core::GetTableRowComment(QStringLiteral("CONAI "), QString(), material.tableRow, description);
  else
    core::LookUpTableComment(QStringLiteral("CONAI "),
                             core::FormatNumber(kConaiContributionFormat, false, material.unitContribution), QString(),
                             description);
  return description;
}

// True when the articles' CONAI field has a value table with comments (loaded for the lookups).
bool LoadConaiTableWithComments() {
  // Besides answering, this loads the field's values into the shared value tables, so it has to
  // run before ConaiLineDescription looks anything up.
  const storage::PArchivio articles = storage::ArticlesArchive();
  if (!storage::FieldHasTable(articles, documents::kArtOtherExpenses)) return false;
  storage::GetFieldTableValueList(articles, documents::kArtOtherExpenses);
  return core::ValueTables().LoadedTableHasComments;
}

}  // namespace fatturapa_lines

// Writes one line per material, then one for whatever the materials don't explain, so together
// they add up to the given total. With a total of 100 and materials worth 60 and 30, the last line
// carries 10.
void WriteConaiExpenseLines(XmlWriterContext& ctx, double totalOtherExpenses) {
  const documents::Rec_TestFatt2v& h = WrittenHeader(ctx);
  const QString label = documents::Labels().OtherExpensesLabel;
  // The party's archive by the written document's kind (the page located the party in it).
  const storage::PArchivio parties =
      documents::IsSupplierDocumentKind(WrittenKind(ctx)) ? storage::SuppliersArchive() : storage::ClientsArchive();
  // The materials of the written document's own lines, whatever document was shown before.
  documents::DocumentConaiMaterials conai = documents::ConaiMaterialsOf(WrittenLines(ctx), WrittenParameters(ctx));
  // Without a current party the count is zero, and the whole total goes into the single closing
  // line.
  const int count =
      storage::HasCurrentElement(parties) ? documents::GetConaiMaterialCount(conai, parties, parties->PElemtr) : 0;
  double written = 0;
  if (h.PercEsenzCONAI < 100 && count > 0) {
    const bool withComments = fatturapa_lines::LoadConaiTableWithComments();
    const bool fromRecordedRow = core::SystemData().ConaiDescriptionFromTable;
    // The line writer takes prices that include VAT back to net.
    const double vatFactor =
        documents::ArePricesVatInclusiveOf(WrittenKind(ctx)) ? core::GetVatFactorOfCode(h.IVAVARIE) : 1;
    // Materials are numbered from 1 for the exemption lookup, while the container is indexed from
    // 0.
    for (int i = 1; i <= count; ++i) {
      const documents::ConaiMaterial& m = conai.Materials[std::size_t(i - 1)];
      const double exemption =
          conai.ExemptionPerMaterial ? documents::GetConaiMaterialExemption(conai, i) : h.PercEsenzCONAI;
      // A contribution of 0.20 with 25% exemption and a factor of 1.22 gives 0.20 * 0.75 * 1.22 =
      // 0.183. The line writer divides by the same factor and arrives at the net 0.15.
      const double unit = m.unitContribution * (1 - exemption / 100) * vatFactor;
      QString description = withComments ? fatturapa_lines::ConaiLineDescription(m, fromRecordedRow) : QString();
      if (description.isEmpty()) description = label;
      WriteExtraLine(ctx, QString(), description, QString(), false, h.IVAVARIE, unit, m.weight);
      written += unit * m.weight;
    }
  }
  // The difference can be negative, and is then written as one unit at a negative price. The
  // tolerance keeps floating-point residue from producing a line of its own.
  const double rest = totalOtherExpenses - written;
  if (std::fabs(rest) > 0.0001) WriteExtraLine(ctx, QString(), label, QString(), false, h.IVAVARIE, rest, 1);
}

void CheckExpenseVat(XmlWriterContext& ctx, const QString& label, double vatCode) {
  if (IsZeroAmount(vatCode))
    AddXmlError(ctx, QStringLiteral("Sul campo \"") + label + QStringLiteral("\" non è stata definita l'aliquota IVA"));
}

// Meaningful only once all lines have been through WriteDocumentLine, since the counter advances
// there.
void CheckLinesWritten(XmlWriterContext& ctx) {
  if (ctx.lineNumber == 0) AddXmlError(ctx, QStringLiteral("Non vi sono righe dettaglio"));
}

// A group is left out only when taxable amount and VAT value are both zero; a zero taxable amount
// under a real VAT value still gets its block.
void WriteVatSummary(XmlWriterContext& ctx, double taxable, double vatCode, double tax, double rounding) {
  if (IsZeroAmount(taxable) && IsZeroAmount(vatCode)) return;
  OpenXmlBlock(ctx, 6, QStringLiteral("<DatiRiepilogo>"), QStringLiteral("2.2.2"));
  WriteMandatoryElement(ctx, 8, QStringLiteral("AliquotaIVA"), XmlVatRate(ctx, vatCode), 6, 4);
  // Besides the reference, this sets ctx.naturaWritten, which is read further down. Another
  // WriteNatura call in between would change that decision.
  const QString reference = WriteNatura(ctx, 8, vatCode);
  WriteOptionalElement(ctx, 8, QStringLiteral("Arrotondamento"), XmlNumber(32, true, rounding), 21, 4);
  WriteMandatoryElement(ctx, 8, QStringLiteral("ImponibileImporto"), XmlNumber(12, false, taxable), 15, 4);
  WriteMandatoryElement(ctx, 8, QStringLiteral("Imposta"), XmlNumber(12, false, tax), 15, 4);
  // The chosen list entry begins with its one-letter code, and only that letter is written.
  WriteOptionalElement(
      ctx, 8, QStringLiteral("EsigibilitaIVA"),
      EInvoiceListItem(EInvoiceList::VatChargeability, EInvoicePage().Data.Cb_EsigIva5).left(1).trimmed(), 1, 1);
  // A nature makes its legal reference compulsory in the summary; without one the reference may be
  // missing.
  if (ctx.naturaWritten)
    WriteMandatoryElement(ctx, 8, QStringLiteral("RiferimentoNormativo"), reference, 100, 1);
  else
    WriteOptionalElement(ctx, 8, QStringLiteral("RiferimentoNormativo"), reference, 100, 1);
  AddXmlLine(ctx, 6, QStringLiteral("</DatiRiepilogo>"));
  // Set only when a block has really been written, so a skipped group leaves the flag as it was.
  ctx.summaryWritten = true;
}

}  // namespace einvoice
