// The VAT register of the document summary.
#include "summaries/summary_vat_register.h"

#include <QSet>

#include "core/custom_parameters.h"
#include "core/custom_parameters_shared_state.h"
#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/library_routines.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_index.h"
#include "documents/document_numbers.h"
#include "documents/document_series.h"
#include "documents/document_totals.h"
#include "documents/vat_routines.h"

namespace summaries {

namespace {

// Builds the VAT register as a grid of text: a title row, the rows of each document, then the
// totals. BuildVatRegister drives it, walking the document index for the documents in the summary
// list, and AddDocumentToRegister and AddRegisterTotals extend the same VatRegister, whose first
// row fixes the width of the later ones. Cells are placed by logical column, so one code path
// serves the VAT-only, normal and all-data views. The options must therefore stay the same from
// titles to totals. The remaining functions colour the cells and read or store the register's
// settings.
enum Col { DateReg, DocType, Party, Protocol, DocNumber, DocDate, Vat, Taxable, Tax, Total, Held, Contrib, Questions };

QString RegisterAmount(double v, bool blankIfZero = true) {
  return core::FormatNumber(core::SystemData().TotalsFormat, blankIfZero, v);
}

// The column of a cell in the normal view (-1 when the view has none).
int RegisterColumnOf(const VatRegisterOptions& o, Col c) {
  if (o.onlyVat) return c == Party ? 0 : c == Vat ? 1 : c == Taxable ? 2 : c == Tax ? 3 : -1;
  // The enum values from DateReg to Tax are themselves the column numbers 0 to 8, so reordering
  // the enum would move cells away from their titles.
  if (c <= Tax) return c;
  if (!o.allData) return -1;
  if (c == Total) return 9;
  if (c == Held || c == Contrib) return o.withholding ? (c == Held ? 10 : 11) : -1;
  // Questions come last, after the total and, if shown, the two withholding columns: they start at
  // 12 or at 10.
  return o.withholding ? 12 : 10;
}

// Takes its width from the title row, which must already be in place; with no rows the result
// would have no cells.
QStringList NewRegisterRow(const VatRegister& r) { return QStringList(QList<QString>(r.rows.value(0).size())); }

// A cell whose column is not in the view is dropped silently, so callers can write every value
// without asking which view is on.
void PutRegisterCell(QStringList& row, const VatRegisterOptions& o, Col c, const QString& text) {
  const int at = RegisterColumnOf(o, c);
  if (at >= 0 && at < row.size()) row[at] = text;
}

void AddToVatCode(VatRegister& r, double code, double taxable, double tax) {
  // Code 0 goes to the exempt sum and its tax is not kept, so r.codes holds non-zero codes alone.
  if (code == 0) {
    r.exempt += taxable;
    return;
  }
  // A linear search on exact equality; codes stay in the order in which they first appear, and the
  // totals are listed in that order.
  for (VatCodeSum& s : r.codes)
    if (s.code == code) {
      s.taxable += taxable;
      s.tax += tax;
      return;
    }
  r.codes.append({code, taxable, tax});
}

}  // namespace

core::GridCellColours VatRegisterCellColours(int row, int column, bool onlyVat, int salesColour) {
  constexpr int kNavy = 0x800000, kMaroon = 0x000080, kRed = 0x0000FF;
  // The columns of "%IVA", "Imponibile", "Imposta" and "N.Doc" (none in the VAT-only view).
  const int rate = onlyVat ? 1 : 6, taxable = rate + 1, tax = rate + 2, number = onlyVat ? -1 : 4;
  core::GridCellColours c;
  // Row parity sets the base colour, white on odd rows, so the first row under the titles is
  // white.
  c.background = row % 2 == 1 ? 0xFFFFFF : salesColour;
  if (column == rate || column == tax) {
    c.text = kNavy;
    // The shade starts from the row's own background, so the rate and tax columns still alternate
    // from row to row.
    c.background = int(core::AdjustColorBrightness(quint32(c.background), -6));
  } else if (column == taxable) {
    c.text = kMaroon;
  } else if (column == number) {
    c.text = kRed;
  }
  return c;
}

QString DefaultRegisterTitle(int kind) {
  return kind == 5 ? QStringLiteral("Registro degli Acquisti") : QStringLiteral("Registro delle Vendite");
}
QString DefaultSettlementTitle(int kind) {
  return kind == 5 ? QStringLiteral("Liquidazione IVA Acquisti") : QStringLiteral("Liquidazione IVA Vendite");
}

// Row 0 of the register. Its order must match RegisterColumnOf, and blank questions are skipped
// here just as when the answers are written, or the answers would stand under the wrong titles.
QStringList VatRegisterTitles(const VatRegisterOptions& o) {
  if (o.onlyVat)
    return {QStringLiteral("Descrizione"), QStringLiteral("%IVA"), QStringLiteral("Imponibile"),
            QStringLiteral("Imposta")};
  QStringList t{QStringLiteral("Data Reg"), QStringLiteral("Tipo Doc"),   QStringLiteral("Ragione Sociale"),
                QStringLiteral("N.Prot"),   QStringLiteral("N.Doc"),      QStringLiteral("Data Doc"),
                QStringLiteral("%IVA"),     QStringLiteral("Imponibile"), QStringLiteral("Imposta")};
  if (o.allData) {
    t << QStringLiteral("Totale");
    if (o.withholding) t << QStringLiteral("Rit.Acc.") << QStringLiteral("Contrib.");
    for (const QString& q : o.questions)
      if (!q.trimmed().isEmpty()) t << q;
  }
  return t;
}

// Gives one row for each VAT slot in use, with the document's own data on the first of them. The
// sums in the register are updated even in the VAT-only view, where the rows themselves are thrown
// away.
void AddDocumentToRegister(VatRegister& r, const VatRegisterOptions& o, const documents::Rec_TestFatt2v& h, int number,
                           const QString& seriesSuffix) {
  // Credit notes are subtracted everywhere: one with taxable 100 and tax 22 shows -100 and -22 and
  // lowers the sums by as much.
  const double sign = h.NotaCreditoOk ? -1 : 1;
  QList<QStringList> rows;
  for (int slot = 1; slot <= 4; ++slot) {
    // Slots count from 1. A slot with code 0 but a taxable amount still gets its row and goes to
    // the exempt sum.
    if (h.ALQ_IVA[slot] == 0 && h.TOTALI_IMP[slot] == 0) continue;
    const double tax = documents::VatSlotTaxOf(h, slot);
    if (h.SplitPaymentOk) r.splitPaymentTax += sign * tax;
    QStringList row = NewRegisterRow(r);
    PutRegisterCell(row, o, Vat, documents::FormatVatCodeLabel(h.ALQ_IVA[slot]));
    PutRegisterCell(row, o, Taxable, RegisterAmount(sign * h.TOTALI_IMP[slot]));
    PutRegisterCell(row, o, Tax, RegisterAmount(sign * tax));
    rows << row;
    AddToVatCode(r, h.ALQ_IVA[slot], sign * h.TOTALI_IMP[slot], sign * tax);
  }
  // The second condition gives a document without any slot one row all the same, which
  // rows.first() below relies on.
  if (h.TOT_NON_SOGG != 0 || rows.isEmpty()) {
    QStringList row = NewRegisterRow(r);
    PutRegisterCell(row, o, Vat, documents::FormatVatCodeLabel(0));
    PutRegisterCell(row, o, Taxable, RegisterAmount(sign * h.TOT_NON_SOGG));
    rows << row;
    r.exempt += sign * h.TOT_NON_SOGG;
  }
  r.documentsTotal += sign * h.TOT_FATTURA;
  r.withholdingTotal += sign * h.TotaleRitAcc;
  r.contributionsTotal += sign * h.TotaleContrb;
  // The VAT-only view lists codes, not documents, so it needs just the sums gathered so far.
  if (o.onlyVat) return;
  QStringList& first = rows.first();
  // Day, month and year must come from the same choice of date; the document's own date is the
  // fallback for any other value.
  const int day = o.date == RegisterDate::Registration ? h.RgG : o.date == RegisterDate::Competence ? h.CpG : h.DGG;
  const int month = o.date == RegisterDate::Registration ? h.RgM : o.date == RegisterDate::Competence ? h.CpM : h.DMM;
  const int year = o.date == RegisterDate::Registration ? h.RgA : o.date == RegisterDate::Competence ? h.CpA : h.DAA;
  PutRegisterCell(first, o, DateReg, core::DateText(day, month, year));
  PutRegisterCell(first, o, DocType, h.NotaCreditoOk ? QStringLiteral("Nota credito") : QStringLiteral("Fattura"));
  PutRegisterCell(first, o, Party, documents::DocumentPartyNameOf(h));
  PutRegisterCell(first, o, Protocol, core::FormatInteger(number) + seriesSuffix);
  PutRegisterCell(first, o, DocNumber, documents::DocumentNumberTextOf(h, o.alphanumericNumbers));
  PutRegisterCell(first, o, DocDate, core::DateText(h.DGG, h.DMM, h.DAA));
  if (o.allData) {
    PutRegisterCell(first, o, Total, RegisterAmount(sign * h.TOT_FATTURA));
    PutRegisterCell(first, o, Held, RegisterAmount(sign * h.TotaleRitAcc));
    PutRegisterCell(first, o, Contrib, RegisterAmount(sign * h.TotaleContrb));
    // The target column moves on for non-blank questions only, while the answer index follows q
    // and starts at 1. Questions "A", "" and "B" with withholding put answer 1 in column 12 and
    // answer 3 in column 13.
    int at = RegisterColumnOf(o, Questions);
    for (int q = 0; q < o.questions.size(); ++q)
      if (!o.questions[q].trimmed().isEmpty()) first[at++] = h.RISPOSTE3[q + 1];
  }
  r.rows << rows;
  // Marks the last document row, row 0 being the titles, so that column sums do not pick up the
  // total rows appended later.
  r.documentRows = int(r.rows.size()) - 1;
}

// Appends to r.rows, so it belongs after the last document and must run once. The VAT-only view
// gets its totals even when o.totals is off, since they are its whole content.
void AddRegisterTotals(VatRegister& r, const VatRegisterOptions& o) {
  if (!o.totals && !o.onlyVat) return;
  const int width = int(r.rows.value(0).size());
  const int code = core::SystemData().TotalsFormat;
  // Adds the figures as shown in the cells, so the total agrees with the column above it. One
  // unreadable cell clears ok for the whole column, though the sum goes on.
  const auto columnSum = [&](int column, bool& ok) {
    double sum = 0;
    ok = true;
    for (int row = 1; row <= r.documentRows; ++row) {
      bool error = false;
      sum += core::TextToFloatFlag(r.rows[row].value(column).trimmed(), code, error);
      ok = ok && !error;
    }
    return sum;
  };
  const auto dashes = [&](Col label, const QString& text) {
    QStringList row(QList<QString>(width, QStringLiteral("---")));
    PutRegisterCell(row, o, label, text);
    r.rows << row;
  };
  if (!o.onlyVat) {
    dashes(Party, QStringLiteral("--- TOTALI ---"));
    QStringList sums = NewRegisterRow(r);
    bool ok = false;
    const double taxable = columnSum(RegisterColumnOf(o, Taxable), ok);
    // With an unreadable cell in the column the total is left blank instead of showing a partial
    // figure.
    if (ok) PutRegisterCell(sums, o, Taxable, RegisterAmount(taxable, false));
    const double tax = columnSum(RegisterColumnOf(o, Tax), ok);
    if (ok) PutRegisterCell(sums, o, Tax, RegisterAmount(tax, false));
    r.rows << sums;
    dashes(Party, QStringLiteral("--- per codici IVA ---"));
  }
  // Remembered so that the VAT-only totals start at the first code row, after the titles.
  const int firstSummaryRow = int(r.rows.size());
  for (const VatCodeSum& s : r.codes) {
    QStringList row = NewRegisterRow(r);
    PutRegisterCell(row, o, Party, documents::GetVatDescription(s.code));
    PutRegisterCell(row, o, Vat, documents::FormatVatCodeLabel(s.code));
    PutRegisterCell(row, o, Taxable, RegisterAmount(s.taxable, false));
    PutRegisterCell(row, o, Tax, RegisterAmount(s.tax, false));
    r.rows << row;
  }
  if (r.exempt != 0) {
    QStringList row = NewRegisterRow(r);
    PutRegisterCell(row, o, Party, QStringLiteral("Esente"));
    PutRegisterCell(row, o, Vat, QStringLiteral("0"));
    PutRegisterCell(row, o, Taxable, RegisterAmount(r.exempt, false));
    r.rows << row;
  }
  if (o.onlyVat) {
    // The VAT of split-payment invoices is paid by the public body, not by the company.
    if (r.splitPaymentTax != 0) {
      // The amount is entered with its sign reversed and so comes off the tax total: codes with
      // tax 220, of which 44 is split payment, end at 176.
      QStringList row = NewRegisterRow(r);
      PutRegisterCell(row, o, Party, QStringLiteral("IVA scissione dei pagamenti (versata dall'ente)"));
      PutRegisterCell(row, o, Tax, RegisterAmount(-r.splitPaymentTax, false));
      r.rows << row;
    }
    double taxable = 0, tax = 0;
    for (int row = firstSummaryRow; row < r.rows.size(); ++row) {
      // Columns 2 and 3 are taxable and tax in the four-column VAT-only view. The split payment
      // row has a blank taxable cell, which adds 0.
      taxable += core::TextToFloatDef0(r.rows[row][2].trimmed(), code);
      tax += core::TextToFloatDef0(r.rows[row][3].trimmed(), code);
    }
    r.rows << QStringList{QStringLiteral("--- TOTALI ---"), QStringLiteral("---"), QStringLiteral("---"),
                          QStringLiteral("---")};
    r.rows << QStringList{QString(), QString(), RegisterAmount(taxable, false), RegisterAmount(tax, false)};
    return;
  }
  if (!o.allData) return;
  QStringList other = NewRegisterRow(r);
  bool anyQuestion = false;
  // Any question column may hold numbers or free text. Answers of 10 and 5 give 15, while a text
  // answer that cannot be read as a number leaves the cell blank.
  for (int c = RegisterColumnOf(o, Questions); c < width; ++c) {
    bool ok = false;
    const double sum = columnSum(c, ok);
    if (ok && sum != 0) {
      other[c] = RegisterAmount(sum, false);
      anyQuestion = true;
    }
  }
  // The row is added when at least one figure is non-zero; otherwise the register ends with the
  // code totals.
  if (r.documentsTotal == 0 && r.withholdingTotal == 0 && r.contributionsTotal == 0 && !anyQuestion) return;
  PutRegisterCell(other, o, Party, QStringLiteral("Altri Totali"));
  PutRegisterCell(other, o, Total, RegisterAmount(r.documentsTotal));
  PutRegisterCell(other, o, Held, RegisterAmount(r.withholdingTotal));
  PutRegisterCell(other, o, Contrib, RegisterAmount(r.contributionsTotal));
  r.rows << other;
}

// The rows follow the order of the index walk, not that of the list, which serves only as a set of
// permitted documents. Totals come last because they read the finished rows.
VatRegister BuildVatRegister(const SummaryList& list, documents::DocumentIndexNode* index, const SummaryFilter& filter,
                             const VatRegisterOptions& o) {
  VatRegister r;
  r.rows << VatRegisterTitles(o);
  QSet<QString> listed;
  // The separators keep keys apart: number 1 with series 12 and number 11 with series 2 would
  // otherwise run together.
  const auto key = [](int number, int series, int year) {
    return QString::number(number) + u'/' + QString::number(series) + u'/' + QString::number(year);
  };
  for (const SummaryDocumentRef& d : list.documents) listed.insert(key(d.number, d.series, d.year));
  // The series letter is added to the protocol number only when the filter spans more than one
  // series, where equal numbers could be confused.
  const bool severalSeries = filter.SeriesLetters.size() > 1;
  ForEachIndexedHeader(
      list.kind, index, filter, [&](documents::DocumentIndexNode& n, const documents::FileRec_TestFatt2v& rec) {
        if (!listed.contains(key(n.number, n.series, n.year))) return;
        if (rec.Stato2 == 'A' || !documents::MayAccessDocument(rec.REC)) return;
        const QString suffix = severalSeries ? u'/' + QString(documents::SeriesLetterFromIndex(n.series)) : QString();
        AddDocumentToRegister(r, o, rec.REC, n.number, suffix);
      });
  AddRegisterTotals(r, o);
  return r;
}

// Gathers the settings for one side, sales below kind 5 and purchases from there on. The VAT-only
// mask is common to both, and the all-data flag comes from a different parameter set than the
// rest.
RegisterSettings ReadRegisterSettings(int kind) {
  const bool sales = kind < 5;
  const core::SharedCustomisationState& p = core::SharedCustomisation();
  // A text of blanks alone counts as missing, but a usable text is returned as stored, without
  // trimming.
  const auto orDefault = [](const QString& text, const QString& fallback) {
    return text.trimmed().isEmpty() ? fallback : text;
  };
  RegisterSettings r;
  r.title = orDefault(sales ? p.SalesRegisterTitle : p.PurchaseRegisterTitle, DefaultRegisterTitle(kind));
  r.settlementTitle =
      orDefault(sales ? p.SalesVatSettlementTitle : p.PurchaseVatSettlementTitle, DefaultSettlementTitle(kind));
  r.mask = sales ? p.SalesRegisterMask : p.PurchaseRegisterMask;
  r.vatOnlyMask = p.RegisterVatOnlyMask;
  r.dateChoice = sales ? p.SalesRegisterDateChoice : p.PurchaseRegisterDateChoice;
  r.allData = sales ? core::Customisation().SalesRegisterAllData : core::Customisation().PurchaseRegisterAllData;
  return r;
}

// Changes the parameters in memory and does not save them; the date choice reaches the file
// through SaveRegisterTitlesAndMasks.
void StoreRegisterOptions(int kind, int dateChoice, bool allData) {
  const bool sales = kind < 5;
  (sales ? core::SharedCustomisation().SalesRegisterDateChoice
         : core::SharedCustomisation().PurchaseRegisterDateChoice) = dateChoice;
  (sales ? core::Customisation().SalesRegisterAllData : core::Customisation().PurchaseRegisterAllData) = allData;
}

// Reloads, changes its own fields and saves, so that the other shared parameters go back as the
// file had them. The date choice and all-data flag inside settings are not used.
void SaveRegisterTitlesAndMasks(int kind, const RegisterSettings& settings) {
  const bool sales = kind < 5;
  core::SharedCustomisationState& p = core::SharedCustomisation();
  // The date choice stored at the last build goes to the file too: the reload would put back
  // the one of the file.
  const int dateChoice = sales ? p.SalesRegisterDateChoice : p.PurchaseRegisterDateChoice;
  // Must come before the assignments below, since loading afterwards would overwrite the new
  // titles and masks.
  core::LoadSharedCustomisationParameters();
  (sales ? p.SalesRegisterDateChoice : p.PurchaseRegisterDateChoice) = dateChoice;
  (sales ? p.SalesRegisterTitle : p.PurchaseRegisterTitle) = settings.title;
  (sales ? p.SalesVatSettlementTitle : p.PurchaseVatSettlementTitle) = settings.settlementTitle;
  (sales ? p.SalesRegisterMask : p.PurchaseRegisterMask) = settings.mask;
  p.RegisterVatOnlyMask = settings.vatOnlyMask;
  core::SaveSharedCustomisationParameters();
}

}  // namespace summaries
