// The field catalogue of the summary export: names and values of the five source tables and the
// placeholder tags.
#include "core/amount_in_words.h"
#include "core/date_text.h"
#include "core/letterhead.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_rounding.h"
#include "core/system_data.h"
#include "core/tables_currency.h"
#include "core/tables_state.h"
#include "core/text_utils.h"
#include "core/users.h"
#include "documents/current_document.h"
#include "documents/document_gross_amounts.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_lines.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_texts.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/vat_routines.h"
#include "masters/analysis_categories.h"
#include "storage/field_access.h"
#include "summaries/summary_export.h"

namespace summaries {

namespace {

// Blank and Shown differ only in the flag they hand to FormatNumber. The totals in rows 15, 37 and
// 44 go through Shown and the other formatted amounts through Blank, so moving a row from one to
// the other changes what the file holds for it.
QString Blank(int code, double value) { return core::FormatNumber(code, true, value); }
QString Shown(int code, double value) { return core::FormatNumber(code, false, value); }

// Labels of the header rows whose wording depends on the document kind. "-" marks a row without a
// meaning for the kind; a null type tells HeaderName to build the label from the quote label at
// run time.
struct KindNames {
  const char *type, *number, *date, *registration, *competence;
};

// Kinds 1 and 5, 2 and 6, 3 and 7 share their labels, kind 4 has its own, and an unlisted kind
// gets "-" throughout. The pointers refer to string literals, so they stay valid after the return.
KindNames NamesOfKind(int kind) {
  switch (kind) {
    case 1:
    case 5: return {"Tipo Documento", "Numero Fattura", "Data Fattura", "Data di Registrazione", "Data di Competenza"};
    case 2:
    case 6: return {"Tipo Documento", "Numero Ddt", "Data Ddt", "-", "-"};
    case 3:
    case 7: return {"Tipo Documento", "Numero riferimento", "Data", "Data di Consegna", "-"};
    case 4: return {nullptr, "Numero documento trasferito", "Data", "Valido fino al...", "-"};
    default: return {"-", "-", "-", "-", "-"};
  }
}

// The row numbers here must match those of HeaderValue, because the name shown for row n and the
// value written for it are found separately. The tags [TSn] use the same numbers, so renumbering a
// row changes what existing tags resolve to. Numbers without a case, such as 46 to 50, give "-".
QString HeaderName(int kind, int n) {
  const documents::ExpenseLabels& l = documents::Labels();
  const KindNames k = NamesOfKind(kind);
  // Rows 5 to 7 exist only for kinds with a goods destination; HeaderValue makes the same test on
  // the document's own kind, so a "-" label goes with an empty value.
  const bool destination = documents::HasGoodsDestinationOf(kind);
  const auto t = [](const char* s) { return QString::fromUtf8(s); };
  switch (n) {
    case 1: return t("Nome destinatario");
    case 2: return t("Cont. Nome destinatario");
    case 3: return t("Indirizzo destinatario");
    case 4: return t("CAP/Città/Pr destinatario");
    case 5: return destination ? t("Nome dest. merce") : t("-");
    case 6: return destination ? t("Indirizzo dest. merce") : t("-");
    case 7: return destination ? t("Città dest. merce") : t("-");
    case 8: return k.type ? t(k.type) : QStringLiteral("Tipo ") + documents::GetQuoteLabel();
    case 9: return t(k.number);
    case 10: return t(k.date);
    case 11: return t("Numero progressivo");
    case 12: return t("Legenda codici codifica quantità");
    case 13: return t("Anno Doc");
    case 14: return t("Bollettario");
    case 15: return t("Elenco scadenze");
    case 16: return t("Sconto Aggiuntivo");
    case 17: return t("Sconto 1 %");
    case 18: return t("Sconro 2 %");
    case 19: return t("Sconto 3 %");
    case 20: return l.TransportLabel;
    case 21: return QStringLiteral("IVA ") + l.TransportLabel;
    case 22: return l.OtherExpensesLabel;
    case 23: return QStringLiteral("IVA ") + l.OtherExpensesLabel;
    case 24: return l.StampDutyLabel;
    case 25: return l.ContributionsLabel + QStringLiteral(" %");
    case 26: return l.WithholdingLabel + QStringLiteral(" %");
    case 27: return t("Partita IVA");
    case 28: return t("Codice Fiscale");
    // The label depends on the system setting alone, while the value also needs a document marked
    // for the scheme.
    case 29: return core::SystemData().CashVatScheme ? QStringLiteral("Annotazione IVA \"per cassa\"") : t("-");
    case 30: return t("Utente che ha inserito il doc.");
    case 31: return t("Trasporto %");
    case 32: return t("CAP destinatario");
    case 33: return t("Città destinatario");
    case 34: return t("Provincia destinatario");
    case 35: return t("N. Progressivo");
    case 36: return t(k.registration);
    case 37: return t(k.competence);
    case 38: return t("Ultimo Utente che ha modificato il doc.");
    case 39:
    case 40:
    // Rows 39, 40 and 41 stand for category lists 0, 1 and 2, the same lists HeaderValue passes to
    // GetExportCategoryText.
    case 41: return masters::GetCategoryListCaption(n - 39);
    case 42: return t("Nome + Cont. destinatario");
    case 43: return t("solo CAP destinatario");
    case 44: return t("solo Città destinatario");
    case 45: return t("solo Provincia destinatario");
    default: return t("-");
  }
}

// Gives the raw text of header row n; GetExportSourceValue trims it afterwards. Most rows come
// from the document head, but row 14 needs the document's reference and rows 9, 35 and 39 to 41
// depend on the run. An unknown row gives empty text.
QString HeaderValue(int n, const documents::Document& document, const ExportRunValues& run) {
  const documents::Rec_TestFatt2v& h = document.head();
  const core::SystemDataState& s = core::SystemData();
  const bool destination = documents::HasGoodsDestinationOf(document.ref.kind);
  switch (n) {
    case 1: return h.DestFattNom1;
    case 2: return h.DestFattNom2;
    case 3: return h.DestFattInd;
    // The two spaces are added even when a part is empty: "20100", "Milano" and "MI" give "20100
    // Milano MI", while an empty postcode leaves a leading space for the caller's trimming.
    case 4: return h.Cap + u' ' + h.DestFattCit + u' ' + h.Prov;
    case 5: return destination ? h.DestMercNom : QString();
    case 6: return destination ? h.DestMercInd : QString();
    case 7: return destination ? h.DestMercCit : QString();
    case 8: return h.NomeDoc;
    case 9: return documents::DocumentNumberTextOf(h, run.alphanumericNumbers);
    case 10: return core::DateText(h.DGG, h.DMM, h.DAA);
    case 11: return core::FormatIntegerBlankZero(h.NumDoc);
    case 12: return QStringLiteral("1=A,2=E,3=G,4=H,5=M,6=P,7=S,8=T,9=K,0=Z Legge 413/91");
    case 13: return QString::number(h.DAA);
    case 14: return QString(documents::SeriesLetterFromIndex(document.ref.series));
    case 15: return documents::FormatDeadlinesText(h.sScadDoc, 1000);
    case 16: return Blank(s.PercentPlusFormat, h.ScontoPercAgg);
    case 17: return Blank(s.PercentPlusFormat, h.ScontoPerc1);
    case 18: return core::FormatIntegerBlankZero(h.SCONTO2PERC);
    case 19: return core::FormatIntegerBlankZero(h.SCONTO3PERC);
    case 20: return Blank(s.TotalsFormat, h.TotTrasportoDoc);
    case 21: return Blank(core::Tables().VatRateFormat, h.IVATRASP);
    case 22: return Blank(s.TotalsFormat, h.SPEVARIE);
    case 23: return Blank(core::Tables().VatRateFormat, h.IVAVARIE);
    case 24: return Blank(s.TotalsFormat, h.SPEBOLLI);
    // The sign is dropped, so -4 is written as 4, and a value of 100.01 or more gives empty text.
    case 25: return h.PercContrb3 < 100.01 ? Blank(s.PercentPlusFormat, std::abs(h.PercContrb3)) : QString();
    case 26: return h.PercRitAcc > 0 ? Blank(s.PercentPlusFormat, h.PercRitAcc) : QString();
    case 27: return h.PartitaIva;
    case 28: return h.CodiceFisc;
    case 29:
      // Both conditions are needed: the scheme switched on in the system data and a positive
      // marker in this document.
      return s.CashVatScheme && h.TpIvaPerCassa > 0
                 ? QStringLiteral("Operazione con imposta ad esigibilità differita, ex art. 7, DL n. 185/2008")
                 : QString();
    case 30: return core::GetUserNameByNumber(h.NumUtenteIns5);
    case 31:
      // A transport below 0.5 is a fraction of the goods.
      return std::abs(h.TrasportoDoc) < 0.5 && h.TrasportoDoc != 0 ? Blank(s.PercentPlusFormat, h.TrasportoDoc * 100)
                                                                   : QString();
    case 32:
    case 43: return h.Cap;
    case 33:
    case 44: return h.DestFattCit;
    case 34:
    case 45: return h.Prov;
    // This counter comes from the run, not from the document, so the caller has to set it before
    // each record; row 11 is the number stored in the document.
    case 35: return QString::number(run.recordCounter);
    case 36: return core::DateText(h.RgG, h.RgM, h.RgA);
    case 37: return core::DateText(h.CpG, h.CpM, h.CpA);
    case 38: return core::GetUserNameByNumber(h.NumUtenteMod5);
    case 39: return GetExportCategoryText(0, h.CodCli1, run.categoryOption);
    case 40: return GetExportCategoryText(1, h.CodCli2, run.categoryOption);
    case 41: return GetExportCategoryText(2, h.CodCli3, run.categoryOption);
    case 42: return documents::DocumentPartyNameOf(h);
    default: return {};
  }
}

// Row n is at index n - 1, so the order is fixed by the cases of TotalValue. The null entries,
// rows 20 and 24 to 28, have labels made at run time and must each have a case in TotalName.
const char* kTotalNames[] = {"Aliquota IVA 1",
                             "Totale imponibile 1",
                             "Totale imposta 1",
                             "Aliquota IVA 2",
                             "Totale imponibile 2",
                             "Totale imposta 2",
                             "Aliquota IVA 3",
                             "Totale imponibile 3",
                             "Totale imposta 3",
                             "Aliquota IVA 4",
                             "Totale imponibile 4",
                             "Totale imposta 4",
                             "TOTALE imponibile",
                             "TOTALE imposta",
                             "TOTALE documento",
                             "TOTALE Sconto",
                             "Sconto cumulativo %",
                             "TOTALE IVA esente",
                             "Totale Numero Colli",
                             nullptr,
                             "TOTALE Lordo",
                             "TOTALE Netto",
                             "TOTALE Merce",
                             nullptr,
                             nullptr,
                             nullptr,
                             nullptr,
                             nullptr,
                             "Totale Peso",
                             "Descrizione IVA 1",
                             "Descrizione IVA 2",
                             "Descrizione IVA 3",
                             "Descrizione IVA 4",
                             "Quantità Totale",
                             "Acconti a detrarre",
                             "Totale Omaggio",
                             "Totale con Split Payment",
                             "Arrotondamento sul 1° Imp.",
                             "Arrotondamento sul 2° Imp.",
                             "Arrotondamento sul 3° Imp.",
                             "Arrotondamento sul 4° Imp.",
                             "Arrotondamento sul tot. doc.",
                             "TOTALE Netto IVA compresa",
                             "TOTALE doc. senza  IVA esente",
                             "TOTALE documento in lettere"};

QString TotalName(int n) {
  // The catalogue asks for 50 names and the array has 45, so this test must come before the array
  // is read; rows 46 to 50 get empty names.
  if (n < 1 || n > 45) return {};
  const documents::ExpenseLabels& l = documents::Labels();
  switch (n) {
    case 20: return QStringLiteral("TOTALE in ") + core::GetLireName();
    case 24: return QStringLiteral("TOTALE imponibile in ") + core::GetLireName();
    case 25: return QStringLiteral("TOTALE imposta in ") + core::GetLireName();
    case 26: return QStringLiteral("TOTALE ") + l.ContributionsLabel;
    case 27: return QStringLiteral("TOTALE ") + l.WithholdingLabel;
    case 28: return QStringLiteral("Totale con ") + l.WithholdingLabel;
    default: return QString::fromUtf8(kTotalNames[n - 1]);
  }
}

// Gives the text of totals row n, numbered as in TotalName. Rows 1 to 12 are worked out by
// arithmetic as four VAT groups of three, the others by case.
QString TotalValue(int n, const documents::Document& document, const ExportRunValues& run) {
  // Hiding the totals empties the whole table, including the parcels, the weight and the VAT
  // descriptions, not just the money amounts.
  if (run.noPrintTotals) return {};
  const documents::Rec_TestFatt2v& h = document.head();
  const core::SystemDataState& s = core::SystemData();
  const int t = s.TotalsFormat;
  if (n >= 1 && n <= 12) {
    // Each VAT slot takes three rows: rate label, taxable amount, tax. Row 8 gives slot 7 / 3 + 1
    // = 3 and part 7 % 3 = 1, the taxable amount of the third slot.
    const int slot = (n - 1) / 3 + 1;
    const int part = (n - 1) % 3;
    // With a gift VAT difference the fourth group is taken over: row 10 is empty, row 11 reads
    // "Omaggio" and row 12 holds the difference from the run.
    if (slot == 4 && run.hasGiftVatDifference) {
      if (part == 0) return {};
      if (part == 1) return QStringLiteral("Omaggio");
      return Blank(t, run.giftVatDifference);
    }
    if (part == 0) return documents::FormatVatCodeLabel(h.ALQ_IVA[slot]);
    if (part == 1) return Blank(t, h.TOTALI_IMP[slot]);
    return Blank(t, documents::VatSlotTaxOf(h, slot));
  }
  // Base of rows 21, 22 and 43. Taxable 1000, not subject 50, stamp duty 2 and advances 100 give
  // 1148. Row 22, the net total, writes it as it is; row 21, the gross total, adds the discount;
  // row 43 adds the tax.
  const double lordo = h.TOT_IMPONIBILE + h.TOT_NON_SOGG - h.SPEBOLLI + h.TotaleAcconti;
  switch (n) {
    case 13: return Blank(t, h.TOT_IMPONIBILE);
    case 14: return Blank(t, h.TOT_IMPOSTA);
    case 15: return Shown(t, h.TOT_FATTURA);
    case 16: return Blank(t, h.TOT_SCONTOF);
    // The discount is measured against the amount before it was taken off: 10 off with 90 left
    // gives 10 / (90 + 10) * 100 = 10. SafeDivide is used because both amounts can be zero.
    case 17: return Blank(s.PercentPlusFormat, core::SafeDivide(h.TOT_SCONTOF, h.TOT_IMPONIBILE + h.TOT_SCONTOF) * 100);
    case 18: return Blank(t, h.TOT_NON_SOGG);
    case 19: return Blank(1, documents::SumLineParcels(document.lines.first()));
    // The amounts in the second currency are converted from the euro totals at export time and use
    // their own number format, as in rows 24 and 25.
    case 20: return Blank(s.SecondCurrencyFormat, core::ConvertEuroToLire(h.TOT_FATTURA));
    case 21: return Blank(t, lordo + h.TOT_SCONTOF);
    case 22: return Blank(t, lordo);
    case 23: return Blank(t, h.TotaleMerce);
    case 24: return Blank(s.SecondCurrencyFormat, core::ConvertEuroToLire(h.TOT_IMPONIBILE));
    case 25: return Blank(s.SecondCurrencyFormat, core::ConvertEuroToLire(h.TOT_IMPOSTA));
    case 26: return Blank(t, h.TotaleContrb);
    case 27: return Blank(t, h.TotaleRitAcc);
    case 28: return Blank(t, documents::GrossAmountsOf(h, run.manageWithholding).total);
    // The weight has a print option of its own, which empties this row while the other totals are
    // still written.
    case 29: return run.noPrintWeight ? QString() : Blank(s.QuantityFormat, h.TotalePeso);
    case 30:
    case 31:
    case 32:
    // Rows 30 to 33 map to VAT slots 1 to 4, so row 31 reads slot 2.
    case 33: return documents::GetVatDescription(h.ALQ_IVA[n - 29]);
    case 34: return Blank(s.QuantityFormat, documents::SumLineQuantitiesFrom(document.lines.first()));
    case 35: return Blank(t, h.TotaleAcconti);
    case 36: return Blank(t, h.TotaleOmaggio);
    case 37: return Shown(t, documents::TotalWithSplitPaymentVatOf(h));
    case 38:
    case 39:
    case 40:
    // Rows 38 to 41 map to slots 1 to 4 of the rounding amounts, so row 40 reads slot 3.
    case 41: return Blank(30, h.ArrotVentIva[n - 37]);
    case 42: return Blank(t, h.ArrotTotDoc);
    case 43: return Blank(t, lordo + h.TOT_IMPOSTA);
    case 44: return Shown(t, h.TOT_FATTURA - h.TOT_NON_SOGG);
    case 45: return core::AmountInWords(t, 2, h.TOT_FATTURA);
    default: return {};
  }
}

// Gives a value only when the row's text holds a letterhead tag. A plain text in that column is
// just the constant's name and yields nothing; the fixed text itself is kept in the prefix, where
// InsertTargetFieldConstant puts it.
QString ConstantValue(int n, const ExportRunValues& run) {
  // Row 0 holds the titles, so it is refused together with rows past the end of the table.
  if (run.constants == nullptr || n < 1 || n >= run.constants->size()) return {};
  QString text = (*run.constants)[n].value(kExpField);
  bool tagged = false;
  for (int i = 1; i <= 8; ++i) {
    const QString tag = QStringLiteral("[RigaInd%1]").arg(i);
    const qsizetype at = text.indexOf(tag);
    if (at < 0) continue;
    // Set even when the letterhead line turns out empty, so the row still counts as tagged and the
    // text around the tag is kept.
    tagged = true;
    // The tags count from 1 and the stored lines from 0: [RigaInd3] takes entry 2.
    text.replace(at, tag.size(), core::Letterhead().UserDataLines[std::size_t(i - 1)]);
  }
  return tagged ? text : QString();
}

// Reads field n from the record currently held by the party archive. The document is not
// consulted, so the caller must have loaded that document's party first, or the values belong to
// another record.
QString PartyValue(int n, const ExportRunValues& run) {
  const storage::PArchivio a = run.partyArchive;
  if (a == nullptr || a->PElemtr == nullptr || n < 1 || n > a->Arita) return {};
  QString value = storage::GetElementFieldValue(a, a->PElemtr, n);
  // With option 0 the stored number goes out as it is. Otherwise a field tied to a category list
  // is translated, and a negative list number means the field is not a category.
  if (run.categoryOption != 0) {
    const int list = masters::GetCategoryListOfField(a, n, false);
    if (list >= 0) value = GetExportCategoryText(list, core::TextToIntDef0(value), run.categoryOption);
  }
  return value;
}

}  // namespace

// For category 3 with the description "Nord", option 0 gives "3", option 1 gives "Nord" and option
// 2 gives "3-Nord". Number 0 gives empty text, and a number or list outside the tables is never
// used as an index.
QString GetExportCategoryText(int list, int number, int option) {
  QString text;
  if (number >= 1 && number <= masters::kCategoryEntries && list >= 0 && list <= 6 && option != 0) {
    text = masters::Categories().CategoryTableItems[std::size_t(list)][std::size_t(number)];
    if (option == 2) text = QString::number(number) + u'-' + text;
  }
  // Falls back to the bare number, which covers option 0, an out-of-range number and a blank
  // description under option 1, so a category that is set does not vanish from the file.
  if (number != 0 && text.trimmed().isEmpty()) text = QString::number(number);
  return text;
}

// Name n lands at index n - 1. Tables 1 and 3 always give 50 names, padded with "-" or empty text;
// table 5 gives none because its rows are filled in by the user.
QStringList ExportFieldNamesOf(int kind, const QStringList& questionLabels, int table,
                               storage::PArchivio partyArchive) {
  QStringList names;
  switch (table) {
    case 1:
      for (int n = 1; n <= 50; ++n) names << HeaderName(kind, n);
      break;
    case 2:
      // value() returns empty text for a missing label, so a short list still gives 33 rows.
      for (int n = 0; n < 33; ++n) names << questionLabels.value(n);
      break;
    case 3:
      for (int n = 1; n <= 50; ++n) names << TotalName(n);
      break;
    case 4:
      if (partyArchive != nullptr)
        for (int n = 1; n <= partyArchive->Arita; ++n) names << storage::GetFieldName(partyArchive, n);
      break;
    default: break;
  }
  return names;
}

// Single entry point for the field values, used by the tags as well. Tables 1, 3 and 4 pass
// through TrimControls; the answers of table 2 and the constants of table 5 are returned as they
// are.
QString GetExportSourceValue(int table, int n, const documents::Document& document, const ExportRunValues& run) {
  switch (table) {
    case 1: return core::TrimControls(HeaderValue(n, document, run));
    // The answers are numbered from 1, and the range is tested first because n may come straight
    // from a tag typed by the user.
    case 2: return n >= 1 && n <= 33 ? document.head().RISPOSTE3[n] : QString();
    case 3: return core::TrimControls(TotalValue(n, document, run));
    case 4: return core::TrimControls(PartyValue(n, run));
    case 5: return ConstantValue(n, run);
    default: return {};
  }
}

// Replaces the tags one kind after another, so a value inserted for an earlier kind may itself
// hold a tag of a later kind, which is then resolved too.
QString ResolveExportTags(const QString& input, const documents::Document& document, const ExportRunValues& run) {
  QString text = core::TrimControls(input);
  if (text.isEmpty()) return text;
  const struct {
    const char* tag;
    int table;
  } kinds[] = {{"[CE", 4}, {"[TS", 1}, {"[TD", 2}, {"[TT", 3}};
  for (const auto& kind : kinds) {
    // The limit of 30 replacements a kind ends the loop when a value contains its own tag and
    // would otherwise be replaced for ever.
    for (int round = 0; round < 30; ++round) {
      const qsizetype start = text.indexOf(QLatin1String(kind.tag), 0, Qt::CaseInsensitive);
      const qsizetype end = text.indexOf(u']');
      if (start < 0 || end <= start) break;
      // The three characters of the tag are skipped: in "[TS12]" start is 0 and end is 5, so the
      // two characters from index 3 give 12.
      const int n = core::TextToIntDef0(text.mid(start + 3, end - start - 3));
      // A tag without a positive number is left in the text. The loop has to stop here, as the
      // next round would find the same tag again.
      if (n <= 0) break;
      text.replace(start, end - start + 1, GetExportSourceValue(kind.table, n, document, run).trimmed());
    }
  }
  return core::TrimControls(text);
}

}  // namespace summaries
