// The header data of a printed document: captions by document kind and caller, and texts
// from the document's header.
#include <QtGlobal>
#include <cmath>

#include "core/date_text.h"
#include "core/number_format.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/text_utils.h"
#include "core/users.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters_state.h"
#include "documents/document_series.h"
#include "documents/document_texts.h"
#include "documents/document_value.h"
#include "masters/analysis_categories.h"
#include "printing/layout_field_texts.h"
#include "printing/layout_print_state.h"
#include "printing/pdp_layout.h"

namespace printing {

namespace layout_header_fields {

// The captions that depend on the kind; "-" for the kinds a row does not list.
QString KindCaption(int n, int kind) {
  // Kinds 1/5, 2/6 and 3/7 go in pairs that share their captions; kind 4 belongs to no pair, so
  // the rows that serve it test it on its own.
  const bool invoice = documents::IsDocumentKindIn(kind, {1, 5}), ddt = documents::IsDocumentKindIn(kind, {2, 6}),
             order = documents::IsDocumentKindIn(kind, {3, 7});
  // Two results must stay apart: "-" means the row depends on the kind but has no datum for this
  // one, while the empty default tells DocumentCaption to go on to its general captions. A row
  // added here must return "-" rather than an empty text for the kinds it does not serve.
  switch (n) {
    case 5: return documents::HasGoodsDestinationOf(kind) ? QStringLiteral("Nome Dest. Merce") : QStringLiteral("-");
    case 6:
      return documents::HasGoodsDestinationOf(kind) ? QStringLiteral("Indirizzo Dest. Merce") : QStringLiteral("-");
    case 7: return documents::HasGoodsDestinationOf(kind) ? QStringLiteral("Città Dest. Merce") : QStringLiteral("-");
    case 8: return kind == 4 ? QStringLiteral("Tipo ") + documents::GetQuoteLabel() : QStringLiteral("Tipo Documento");
    case 9:
      if (invoice) return QStringLiteral("Numero Fattura");
      if (ddt) return QStringLiteral("Numero Ddt");
      if (order) return QStringLiteral("Numero riferimento");
      return kind == 4 ? QStringLiteral("Numero documento trasferito") : QStringLiteral("-");
    case 10:
      if (invoice) return QStringLiteral("Data Fattura");
      if (ddt) return QStringLiteral("Data Ddt");
      return documents::IsDocumentKindIn(kind, {3, 4, 7}) ? QStringLiteral("Data") : QStringLiteral("-");
    case 36:
      if (invoice) return QStringLiteral("Data di Registrazione");
      if (order) return QStringLiteral("Data di Consegna");
      return kind == 4 ? QStringLiteral("Valido fino al...") : QStringLiteral("-");
    case 37: return invoice ? QStringLiteral("Data di Competenza") : QStringLiteral("-");
    default: return {};
  }
}

// Looks in three places in order: the fixed captions of rows 1 to 4, the captions by kind, then
// the general list. Row 9 of a kind that KindCaption does not serve therefore ends at "-" without
// reaching the last switch.
QString DocumentCaption(int kind, int n) {
  const documents::ExpenseLabels& labels = documents::Labels();
  static const char* const kFixed[] = {"Nome Destinatario", "Cont. Nome Destinatario", "Indirizzo Destinatario",
                                       "CAP/Città/Pr Destinatario"};
  // The range test guards the array index. The captions are narrow strings with an accented letter
  // in row 4, hence the UTF-8 decoding.
  if (n >= 1 && n <= 4) return QString::fromUtf8(kFixed[n - 1]);
  const QString byKind = KindCaption(n, kind);
  if (!byKind.isEmpty()) return byKind;
  switch (n) {
    case 11: return QStringLiteral("Numero progressivo");
    case 12: return QStringLiteral("Legenda codici codifica quantità");
    case 13: return QStringLiteral("Numero Pagina");
    case 14: return QStringLiteral("Scritta * * * SEGUE * * *");
    case 15: return QStringLiteral("Elenco scadenze con importi");
    case 16: return QStringLiteral("Sconto Aggiuntivo");
    case 17: return QStringLiteral("Sconto 1 %");
    case 18: return QStringLiteral("Sconro 2 %");
    case 19: return QStringLiteral("Sconto 3 %");
    case 20: return labels.TransportLabel;
    case 21: return QStringLiteral("IVA ") + labels.TransportLabel;
    case 22: return labels.OtherExpensesLabel;
    case 23: return QStringLiteral("IVA ") + labels.OtherExpensesLabel;
    case 24: return labels.StampDutyLabel;
    case 25: return labels.ContributionsLabel + QStringLiteral(" %");
    case 26: return labels.WithholdingLabel + QStringLiteral(" %");
    case 27: return QStringLiteral("Partita IVA");
    case 28: return QStringLiteral("Codice Fiscale");
    // Without the cash VAT scheme the row shows "-", and Text leaves its datum empty under the
    // same setting.
    case 29:
      return core::SystemData().CashVatScheme ? QStringLiteral("Annotazione IVA \"per cassa\"") : QStringLiteral("-");
    case 30: return QStringLiteral("Utente che ha inserito il doc.");
    case 31: return QStringLiteral("Trasporto %");
    case 32: return QStringLiteral("CAP Destinatario");
    case 33: return QStringLiteral("Città Destinatario");
    case 34: return QStringLiteral("Provincia Destinatario");
    case 35: return QStringLiteral("Totale Pagine (sull'ultima pag.)");
    case 38: return QStringLiteral("Ultimo Utente che ha modificato il doc.");
    // Rows 39 to 41 stand for category lists 0 to 2, the same lists that Text hands to
    // CategoryText: row 40 gives list 1 in both places.
    case 39:
    case 40:
    case 41: return masters::GetCategoryListCaption(n - 39);
    case 42: return QStringLiteral("Elenco solo scadenze");
    case 43: return QStringLiteral("Importo Sconto Aggiuntivo");
    // The contribution by what it does: charged to the client on top of the taxable amount, or
    // withheld from what the client pays (Enasarco), each in its own place on the sheet.
    case 44: return QStringLiteral("Rivalsa ") + labels.ContributionsLabel + QStringLiteral(" %");
    case 45: return QStringLiteral("Ritenuta ") + labels.ContributionsLabel + QStringLiteral(" %");
    default: return QStringLiteral("-");
  }
}

// A retail sale or a money receipt prints only a few header data.
QString CallerCaption(int n, LayoutCaller caller) {
  // Row numbers keep their place but can change meaning with the caller: row 5 is the amount in
  // words on a money receipt and the zone otherwise. The rows not listed show "-".
  switch (n) {
    case 1: return QStringLiteral("Nome");
    case 2: return caller == LayoutCaller::MoneyReceipt ? QStringLiteral("Cont. Nome") : QStringLiteral("-");
    case 3: return QStringLiteral("Indirizzo");
    case 4: return QStringLiteral("Città");
    case 5: return caller == LayoutCaller::MoneyReceipt ? QStringLiteral("Importo in lettere") : QStringLiteral("Zona");
    case 9: return QStringLiteral("Numero");
    case 10: return QStringLiteral("Data");
    case 13: return QStringLiteral("Numero Pagina");
    case 14: return QStringLiteral("Scritta * * * SEGUE * * *");
    default: return QStringLiteral("-");
  }
}

// The document number as the layout asks: zero-padded, with year and book letter, after "N. ".
QString NumberText(const documents::Document& document, const PdpLayoutState& layout) {
  // The order of the steps matters: padding comes first, so the minimum digits count the number
  // alone and not the year, the letter or the prefix. With everything switched on, number 42, a
  // minimum of 5, year 2024 and series letter B, the text grows from "00042" to "00042/2024" to
  // "00042/2024/B" and ends as "N. 00042/2024/B".
  const documents::Rec_TestFatt2v& h = document.head();
  QString text = documents::DocumentNumberTextOf(h, PrintedParameters().DocAlphanumericNumber).trimmed();
  // A number already longer than the minimum is kept whole, since rightJustified does not cut by
  // default. A minimum of 0 or 1 adds nothing.
  if (layout.DocumentNumberMinDigits > 1) text = text.rightJustified(layout.DocumentNumberMinDigits, QLatin1Char('0'));
  if (layout.YearAfterNumber) text += QLatin1Char('/') + QString::number(h.DAA);
  if (layout.SeriesAfterNumber)
    text += QLatin1Char('/') + QString(documents::SeriesLetterFromIndex(document.ref.series));
  if (layout.NumberPrefixN) text = QStringLiteral("N. ") + text;
  return text;
}

QString Amount(double v) { return core::FormatNumber(core::SystemData().TotalsFormat, true, v); }
QString Percent(double v) { return core::FormatNumber(core::SystemData().PercentPlusFormat, true, v); }
QString VatRate(double v) { return core::FormatNumber(core::Tables().VatRateFormat, true, v); }
// The sign of PercContrb3 only tells how the contribution is applied, so the rate is printed
// without it: -4 is formatted as 4. A magnitude of 100.01 or more gives an empty text.
QString ContributionRate(const documents::Rec_TestFatt2v& h) {
  return std::abs(h.PercContrb3) < 100.01 ? Percent(std::abs(h.PercContrb3)) : QString();
}

// The row numbers are those of DocumentCaption, so a row added or moved in one must follow in the
// other. Most rows read the header record, but rows 13 and 35 read the page number and page count
// of the print state and show what it holds at the moment of the call.
QString Text(const documents::Document& document, int n) {
  const documents::Rec_TestFatt2v& h = document.head();
  // Rows 5 to 7 are left empty for kinds without a goods destination, even if the header holds
  // values there; the same test gives their caption "-".
  const bool destination = documents::HasGoodsDestinationOf(document.ref.kind);
  switch (n) {
    case 1: return documents::ReplaceNameSeparators(h.DestFattNom1);
    case 2: return documents::ReplaceNameSeparators(h.DestFattNom2);
    case 3: return h.DestFattInd;
    // The two blanks are put in whatever the parts hold, so an empty Cap or Prov still leaves its
    // blank in the joined text.
    case 4: return h.Cap + QLatin1Char(' ') + h.DestFattCit + QLatin1Char(' ') + h.Prov;
    case 5: return destination ? documents::ReplaceNameSeparators(h.DestMercNom) : QString();
    case 6: return destination ? h.DestMercInd : QString();
    case 7: return destination ? h.DestMercCit : QString();
    case 8: return h.NomeDoc;
    case 9: return NumberText(document, PdpLayout());
    case 10: return core::DateText(h.DGG, h.DMM, h.DAA);
    case 11: return core::FormatIntegerBlankZero(h.NumDoc);
    case 12: return QStringLiteral("1=A,2=E,3=G,4=H,5=M,6=P,7=S,8=T,9=K,0=Z Legge 413/91");
    case 13: return QString::number(LayoutPrint().PageNumber);
    case 14: return QStringLiteral("* * * SEGUE * * *");
    case 15: return documents::FormatDeadlinesText(h.sScadDoc, 1000);
    case 16: return Percent(h.ScontoPercAgg);
    case 17: return Percent(h.ScontoPerc1);
    case 18: return core::FormatIntegerBlankZero(h.SCONTO2PERC);
    case 19: return core::FormatIntegerBlankZero(h.SCONTO3PERC);
    case 20: return Amount(h.TotTrasportoDoc);
    case 21: return VatRate(h.IVATRASP);
    case 22: return Amount(h.SPEVARIE);
    case 23: return VatRate(h.IVAVARIE);
    case 24: return Amount(h.SPEBOLLI);
    // Row 25 gives the contribution rate whatever its sign, while rows 44 and 45 split it by sign.
    // With withholding managed, a PercContrb3 of -8 prints 8 in rows 25 and 45 and leaves row 44
    // empty; a zero leaves both 44 and 45 empty.
    case 25: return ContributionRate(h);
    // Unlike the discount percentages, a rate of zero or below leaves the row empty instead of
    // being formatted.
    case 26: return h.PercRitAcc > 0 ? Percent(h.PercRitAcc) : QString();
    case 27: return h.PartitaIva;
    case 28: return h.CodiceFisc;
    case 29:
      return core::SystemData().CashVatScheme && h.TpIvaPerCassa != 0
                 ? QStringLiteral("Operazione con imposta ad esigibilità differita, ex art. 7, DL n. 185/2008")
                 : QString();
    case 30: return core::GetUserNameByNumber(h.NumUtenteIns5);
    // TrasportoDoc is a fraction here, so 0.05 is printed as 5 percent. Zero, and any magnitude of
    // 0.5 or more, leaves the row empty.
    case 31: return h.TrasportoDoc != 0 && std::abs(h.TrasportoDoc) < 0.5 ? Percent(h.TrasportoDoc * 100) : QString();
    case 32: return h.Cap;
    case 33: return h.DestFattCit;
    case 34: return h.Prov;
    case 35: return QString::number(LayoutPrint().PageCount);
    case 36: return core::DateText(h.RgG, h.RgM, h.RgA);
    case 37: return core::DateText(h.CpG, h.CpM, h.CpA);
    case 38: return core::GetUserNameByNumber(h.NumUtenteMod5);
    case 39: return CategoryText(0, h.CodCli1);
    case 40: return CategoryText(1, h.CodCli2);
    case 41: return CategoryText(2, h.CodCli3);
    case 42: return documents::FormatDeadlineDatesText(h.sScadDoc, 1000);
    // The discount amount is derived from the totals: goods of 1000, a taxable amount of 900 and
    // no advances give 100. TotaleAcconti enters with its own sign.
    case 43: return Amount(h.TotaleMerce - h.TOT_IMPONIBILE + h.TotaleAcconti);
    // The two split rows need DocManageWithholding in the parameters of the print under way; row
    // 25 does not look at it.
    case 44: return PrintedParameters().DocManageWithholding && h.PercContrb3 > 0 ? ContributionRate(h) : QString();
    case 45: return PrintedParameters().DocManageWithholding && h.PercContrb3 < 0 ? ContributionRate(h) : QString();
    default: return {};
  }
}

}  // namespace layout_header_fields

using namespace layout_header_fields;

// The caller of the print decides first: for a retail sale or a money receipt the document kind
// plays no part in the caption.
QString HeaderCaption(int kind, int n) {
  const LayoutCaller caller = LayoutPrint().CallerKind;
  return caller == LayoutCaller::Document ? DocumentCaption(kind, n) : CallerCaption(n, caller);
}

// Control characters are dealt with here, once for all rows, so the cases of Text can return
// header fields as they are stored.
QString HeaderText(const documents::Document& document, int n) { return core::TrimControls(Text(document, n)); }

}  // namespace printing
