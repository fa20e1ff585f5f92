// The document summary's totals, status line, analysis and totals print block.
#include "summaries/summary_totals.h"

#include <QStandardItemModel>
#include <algorithm>

#include "core/date_text.h"
#include "core/date_text_parse.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "documents/document_kinds.h"
#include "documents/long_description.h"
#include "printing/printing_services.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "summaries/summary_document_read.h"
#include "summaries/summary_tools.h"

namespace summaries {

namespace {

using C = SummaryColumn;

// Turns the cells of a summary list into totals, and those totals into table rows, a status line,
// an analysis grid, a print block and a printed report. ComputeSummaryTotals has to run first: it
// parses the cells, fills SummaryTotals and writes the running total back into the list. The text
// functions then work from that struct and do not parse the cells again. Amounts pass through a
// formatter that blanks zeros by default, and several callers take a blank text as the sign to
// leave a line or label out. The mail recipient is found separately, from the list and the stored
// party record.
QString TotalsAmount(double value, bool blankIfZero = true) {
  return core::FormatNumber(core::SystemData().TotalsFormat, blankIfZero, value);
}

// Reads the cells of one row by column id; a missing column reads as 0.
struct RowReader {
  // These are references, so a reader is built anew for each row and must not outlive it; text()
  // sees the row as it stands at that moment.
  const SummaryList& list;
  const QStringList& row;
  bool& error;
  QString text(C id) const {
    const int c = list.columnOf(id);
    // Column 0 counts as absent too. QStringList::value() gives an empty string when the row is
    // shorter than the titles, so a short row reads as blank instead of failing.
    return c > 0 ? row.value(c) : QString();
  }
  double amount(C id, int code) const { return core::TextToFloatFlag(text(id).trimmed(), code, error); }
};

// The five amounts share one type, so a swapped pair would still compile: callers must keep the
// order taxable, tax, total, withholding, contributions.
void Add(SummaryTotalsGroup& g, double taxable, double tax, double total, double withholding, double contributions) {
  g.taxable += taxable;
  g.tax += tax;
  g.total += total;
  g.withholding += withholding;
  g.contributions += contributions;
}

}  // namespace

// Adds the two groups afresh on each call, so nothing has to be kept in step. Part payments are
// not deducted: a partly collected row still counts here with its whole total.
SummaryTotalsGroup SummaryTotals::sums() const {
  SummaryTotalsGroup s;
  Add(s, done.taxable + notDone.taxable, done.tax + notDone.tax, done.total + notDone.total,
      done.withholding + notDone.withholding, done.contributions + notDone.contributions);
  return s;
}

// One pass over the rows below the titles: each row is counted, then its amounts go to the running
// total, the weights, its month and one of the two groups. The list is changed on the way, in its
// running total column, so it cannot be passed as const.
SummaryTotals ComputeSummaryTotals(SummaryList& list, int kind) {
  SummaryTotals t;
  const int amountCode = core::SystemData().TotalsFormat, weightCode = core::SystemData().QuantityFormat;
  const int progressive = list.columnOf(C::Progressive);
  // The running total needs both its source column and a column to be written to; without either
  // one, part payments are not summed.
  const bool collections = list.columnOf(C::ToCollect) > 0 && progressive > 0;
  const bool withholding = list.columnOf(C::Withholding) > 0;
  // Withholding and CONAI are exclusive views of the list: the same contributions field holds one
  // or the other, and t.withholding records which, for the labels.
  const C contributionColumn = withholding ? C::Contributions : C::Conai;
  t.withholding = withholding;
  t.contributions = list.columnOf(contributionColumn) > 0;
  t.conaiExemption = !withholding && list.columnOf(C::ConaiExemptWeight) > 0;
  double running = 0;
  for (int r = 1; r < list.rows.size(); ++r) {
    QStringList& row = list.rows[r];
    RowReader cells{list, row, t.numericError};
    // Counted before the amount test below, so a document with a date or a name but no amounts is
    // still in the number shown on the status line.
    if (!cells.text(C::Date).trimmed().isEmpty() || !cells.text(C::Name).trimmed().isEmpty()) ++t.documents;
    // A row with neither total nor taxable is left out of everything below, including weight and
    // running total, and its running total cell keeps what it had.
    if (cells.text(C::Total).trimmed().isEmpty() && cells.text(C::Taxable).trimmed().isEmpty()) continue;
    const double taxable = cells.amount(C::Taxable, amountCode), tax = cells.amount(C::Tax, amountCode),
                 total = cells.amount(C::Total, amountCode);
    if (collections) {
      // Amounts to collect of 100, 0 and 50 on three rows give running totals of 100, 100 and 150.
      // Formatting blanks a zero, so leading rows with nothing to collect show an empty cell.
      running += cells.amount(C::ToCollect, amountCode);
      row[progressive] = TotalsAmount(running);
    }
    const double held = withholding ? cells.amount(C::Withholding, amountCode) : 0;
    const double contributions = cells.amount(contributionColumn, amountCode);
    // Weights are parsed with the quantity format, not the amount format; the same code must be
    // used that wrote the cell.
    t.weight += cells.amount(C::Weight, weightCode);
    if (t.conaiExemption) {
      t.conaiExemptWeight += cells.amount(C::ConaiExemptWeight, weightCode);
      t.conaiAssessedWeight += cells.amount(C::ConaiAssessedWeight, weightCode);
      t.conaiGross += cells.amount(C::ConaiGross, amountCode);
      t.conaiExempt += cells.amount(C::ConaiExempt, amountCode);
    }
    quint16 d = 0, m = 0, y = 0;
    const QString date = cells.text(C::Date).trimmed();
    // The month test guards the array index, since m - 1 must stay within 0 to 11. The year is not
    // looked at, so March of two different years adds up in the same slot.
    if (core::ParseDateText(date, d, m, y) && m >= 1 && m <= 12) {
      t.months[m - 1][0] += taxable;
      t.months[m - 1][1] += tax;
      t.months[m - 1][2] += total;
    } else if (!date.isEmpty()) {
      // A date that is present but unreadable raises the error flag, while the row's amounts still
      // reach the groups below. The months can then add up to less than the sums.
      t.numericError = true;
    }
    // Whatever text stands in the mark column makes the row done; its content is not checked. For
    // kind 4 a filled state letters cell is enough as well.
    const bool done = !cells.text(C::Collected).trimmed().isEmpty() ||
                      (kind == 4 && !cells.text(C::StateLetters).trimmed().isEmpty());
    Add(done ? t.done : t.notDone, taxable, tax, total, held, contributions);
    // What was already collected on an open row is kept apart and not taken off notDone.total; the
    // display functions subtract it themselves.
    if (!done && collections) t.partPayments += cells.amount(C::CollectedAmount, amountCode);
  }
  return t;
}

// Weights and CONAI amounts are already formatted when they get here, so an empty text means zero
// and its label goes with it.
QStringList WeightLines(const SummaryTotals& t) {
  const QString weight = WeightText(t.weight);
  if (!t.conaiExemption) return weight.isEmpty() ? QStringList() : QStringList{QStringLiteral("Peso Totale ") + weight};
  // Joins the filled pairs with " - ". Values "12", "" and "8" on the weight line give "Peso = 12
  // - Assoggettato = 8", with no gap where the exempt weight would be.
  const auto joined = [](std::initializer_list<std::pair<const char*, QString>> parts) {
    QStringList shown;
    for (const auto& [label, value] : parts)
      if (!value.isEmpty()) shown << QString::fromUtf8(label) + u' ' + value;
    return shown.join(QStringLiteral(" - "));
  };
  QStringList lines{joined({{"Peso =", weight},
                            {"CONAI: Esente =", WeightText(t.conaiExemptWeight)},
                            {"Assoggettato =", WeightText(t.conaiAssessedWeight)}}),
                    joined({{"CONAI: Importo =", TotalsText(t.conaiGross)},
                            {"Esente =", TotalsText(t.conaiExempt)},
                            {"Contributo =", TotalsText(t.sums().contributions)}})};
  // A line whose values were all blank comes out of the join as an empty string and is dropped
  // here, so the result has zero to two lines.
  lines.removeAll(QString());
  return lines;
}

QString ContributionsLabel(bool withholding) {
  return withholding ? QStringLiteral("Contributi") : QStringLiteral("Quote CONAI");
}

// Kinds 1 and 5 have their own words and every other kind falls to the last one;
// NotDoneGroupCaption builds on this, so the two captions stay a pair.
QString DoneGroupCaption(int kind) {
  return kind == 1 ? QStringLiteral("Incassati") : kind == 5 ? QStringLiteral("Pagati") : QStringLiteral("Trasferiti");
}
QString NotDoneGroupCaption(int kind) { return QStringLiteral("NON ") + DoneGroupCaption(kind); }
QString ToCollectChoiceCaption(int kind) {
  return kind == 1   ? QStringLiteral("solo Tot. da incassare")
         : kind == 5 ? QStringLiteral("solo Totale da pagare")
                     : QStringLiteral("solo Tot. non trasferito");
}

// Three rows of five cells are returned in every case, so callers can index rows 0 to 2 without
// checking.
QList<QStringList> TotalsTableRows(const SummaryTotals& t) {
  const SummaryTotalsGroup s = t.sums();
  QList<QStringList> rows;
  if (t.computed) {
    rows << QStringList{TotalsAmount(t.done.taxable), TotalsAmount(t.done.tax), TotalsAmount(t.done.total),
                        TotalsAmount(t.done.withholding), TotalsAmount(t.done.contributions)};
    // Only the total loses the part payments; taxable and tax stay whole. With 100 done, 80 not
    // done and 30 of that already paid, the rows show 100, 50 and 180, and the missing 30 is the
    // part payment.
    rows << QStringList{TotalsAmount(t.notDone.taxable), TotalsAmount(t.notDone.tax),
                        TotalsAmount(t.notDone.total - t.partPayments), TotalsAmount(t.notDone.withholding),
                        TotalsAmount(t.notDone.contributions)};
  } else {
    // Five empty strings per group keep the table's shape while the groups cannot be told apart;
    // the sums row below is still filled.
    rows << QStringList(5) << QStringList(5);
  }
  rows << QStringList{TotalsAmount(s.taxable), TotalsAmount(s.tax), TotalsAmount(s.total), TotalsAmount(s.withholding),
                      TotalsAmount(s.contributions)};
  return rows;
}

QString OtherAmountsLine(const SummaryTotals& t) {
  const SummaryTotalsGroup s = t.sums();
  // The withholding is added back because it lowers the total without being taxable or tax. With
  // taxable 100, tax 22, withholding 20 and total 107, the remainder is 107 + 20 - 100 - 22 = 5.
  const double other = s.total + s.withholding - s.taxable - s.tax;
  // The test is made on the formatted text, so a remainder that the format shows as blank gives no
  // line.
  const QString value = TotalsAmount(other);
  return value.trimmed().isEmpty() ? QString() : QStringLiteral("Altri ") + value;
}

QString SummaryStatusLine(const SummaryTotals& t, const SummaryList& list, SummaryMode mode, bool withholding) {
  QString line = QStringLiteral("Totali: (") + QString::number(t.documents) + QStringLiteral(" doc)");
  // The electronic invoice modes show file counts from the list in place of amounts and return
  // before the sums are used.
  if (mode == SummaryMode::EInvoiceActions || mode == SummaryMode::EInvoicePosting) {
    line += QStringLiteral("      FE=") + QString::number(list.electronicFiles);
    line += QStringLiteral("      da Conservare=") + QString::number(list.filesToPreserve);
    if (list.missingFiles > 0)
      line += QStringLiteral("   >>> Non Trovati ") + QString::number(list.missingFiles) + QStringLiteral(" <<<");
    return line;
  }
  const SummaryTotalsGroup s = t.sums();
  line += QStringLiteral("         Imp  ") + TotalsAmount(s.taxable) + QStringLiteral("         IVA  ") +
          TotalsAmount(s.tax) + QStringLiteral("         Tot  ") + TotalsAmount(s.total);
  const QString held = TotalsAmount(s.withholding), contributions = TotalsAmount(s.contributions);
  if (!held.isEmpty()) line += QStringLiteral("        Rit.d'Acc. ") + held;
  if (!contributions.isEmpty())
    line += QStringLiteral("        ") + ContributionsLabel(withholding) + u' ' + contributions;
  // Net is taxable less contributions, shown just when both it and the contributions are
  // non-blank; without contributions it would repeat the taxable amount.
  const QString net = TotalsAmount(s.taxable - s.contributions);
  if (!contributions.isEmpty() && !net.isEmpty()) line += QStringLiteral("    Netto ") + net;
  return line;
}

QList<QStringList> SummaryAnalysis(const SummaryTotals& t, AnalysisPeriod period, AnalysisValues values) {
  // The span is the number of months in one column: 1, 3 or 6 gives 12, 4 or 2 columns, so the
  // spans divide the year evenly.
  const int span = period == AnalysisPeriod::Month ? 1 : period == AnalysisPeriod::Quarter ? 3 : 6;
  const int columns = 12 / span;
  QStringList titles{QString()};
  for (int p = 0; p < columns; ++p) {
    static const char* quarters[] = {"I° Trim.", "II° Trim.", "III° Trim.", "IV° Trim."};
    static const char* halves[] = {"I° Sem.", "II° Sem."};
    // MonthAbbreviation is given 1 to 12 while p starts at 0; the two caption arrays are indexed
    // by p directly and have exactly as many entries as columns.
    titles << (span == 1 ? core::MonthAbbreviation(p + 1) : QString::fromUtf8(span == 3 ? quarters[p] : halves[p]));
  }
  QList<QStringList> grid{titles};
  static const char* rowTitles[] = {"Imponibile", "Imposta", "Tot. Doc."};
  // The index v selects taxable, tax or total in t.months, so rowTitles must keep that order.
  for (int v = 0; v < 3; ++v) {
    QStringList row{QString::fromUtf8(rowTitles[v])};
    double cumulative = 0;
    for (int p = 0; p < columns; ++p) {
      double value = 0;
      // For the second quarter p is 1 and span 3, so m runs over 3, 4 and 5: April to June.
      for (int m = p * span; m < (p + 1) * span; ++m) value += t.months[m][v];
      cumulative += value;
      // The average is the cumulative sum over the periods so far, empty ones included. Partial
      // values of 100, 300 and 0 give cumulative 100, 400, 400 and averages 100, 200 and 133.33.
      const double shown = values == AnalysisValues::Partial      ? value
                           : values == AnalysisValues::Cumulative ? cumulative
                                                                  : cumulative / (p + 1);
      row << TotalsAmount(shown);
    }
    grid << row;
  }
  return grid;
}

// Builds the lines for one of four layouts. The two single-figure choices print a zero, while most
// other amounts are formatted blank for zero and tested before their line is added.
QStringList TotalsPrintBlock(const SummaryTotals& t, TotalsPrintChoice choice, int kind, int lineWidth) {
  const SummaryTotalsGroup s = t.sums();
  QStringList lines;
  const QString held = TotalsAmount(s.withholding), contributions = TotalsAmount(s.contributions),
                other = OtherAmountsLine(t);
  const QString contributionLabel = ContributionsLabel(t.withholding);
  const QStringList weights = WeightLines(t);
  switch (choice) {
    case TotalsPrintChoice::GrandTotal: lines << QStringLiteral("Totale   ") + TotalsAmount(s.total, false); break;
    case TotalsPrintChoice::ToCollect:
      lines << QStringLiteral("Totale da incassare   ") + TotalsAmount(t.notDone.total, false);
      break;
    case TotalsPrintChoice::List: {
      // The split is worth printing just when both groups have a total; with one of them at zero a
      // single total line says the same.
      if (t.done.total != 0 && t.notDone.total != 0) {
        lines << QStringLiteral("Totali: ");
        lines << DoneGroupCaption(kind) + QStringLiteral("   ") + TotalsAmount(t.done.total);
        if (t.partPayments != 0) lines << QStringLiteral("Acconti   ") + TotalsAmount(t.partPayments);
        // Done, part payments and this remainder add up to the sum on the next line, which is why
        // the part payments are subtracted here.
        lines << NotDoneGroupCaption(kind) + QStringLiteral("   ") + TotalsAmount(t.notDone.total - t.partPayments);
        lines << QStringLiteral("Sommano   ") + TotalsAmount(s.total) << QString();
      } else {
        lines << QStringLiteral("Totale   ") + TotalsAmount(s.total, false);
      }
      if (!other.isEmpty()) lines << other;
      if (!held.isEmpty()) lines << QStringLiteral("Rit.d'Acc.   ") + held;
      if (!contributions.isEmpty()) lines << contributionLabel + QStringLiteral("   ") + contributions;
      lines << weights;
      if (!t.commissionTotals.isEmpty()) lines << t.commissionTotals;
      if (!t.parcelTotal.isEmpty()) lines << t.parcelTotal;
      break;
    }
    case TotalsPrintChoice::Summary: {
      // Each of the four columns takes 12 percent of the line, between 13 and 120 characters. A
      // line of 200 gives 24; a line of 80 gives 9, raised to 13.
      const int width = std::clamp(lineWidth * 12 / 100, 13, 120);
      const auto cells = [&](const QString& a, const QString& b, const QString& c, const QString& d) {
        return a.leftJustified(width) + b.rightJustified(width) + c.rightJustified(width) + d.rightJustified(width);
      };
      const QList<QStringList> rows = TotalsTableRows(t);
      lines << QString() << QStringLiteral("Totali: ");
      lines << cells(QString(), QStringLiteral("Imponibile"), QStringLiteral("Imposta"), QStringLiteral("Totale"));
      // Looks at the whole group row, withholding and contributions included, though three cells
      // are printed; the blank rows of uncomputed totals are skipped this way.
      const auto filled = [](const QStringList& r) { return !r.join(QString()).trimmed().isEmpty(); };
      if (filled(rows[0])) lines << cells(DoneGroupCaption(kind), rows[0][0], rows[0][1], rows[0][2]);
      if (t.partPayments != 0)
        lines << cells(QStringLiteral("Acconti"), QString(), QString(), TotalsAmount(t.partPayments));
      if (filled(rows[1])) lines << cells(NotDoneGroupCaption(kind), rows[1][0], rows[1][1], rows[1][2]);
      // One character shorter than the column, so that right justification leaves a blank between
      // neighbouring rules.
      const QString rule = QStringLiteral("_______________").left(width - 1);
      lines << cells(QString(), rule, rule, rule);
      lines << cells(QString(), rows[2][0], rows[2][1], rows[2][2]);
      // Four column widths make up the full table line, so these texts end at the same right edge
      // as the total column.
      const auto right = [&](const QString& text) { return text.rightJustified(width * 4); };
      const QString net = TotalsAmount(s.taxable - s.contributions);
      if (!contributions.isEmpty() && !net.isEmpty()) lines << right(QStringLiteral("Netto ") + net);
      if (!other.isEmpty()) lines << right(other);
      if (!held.isEmpty()) lines << right(QStringLiteral("Rit.d'Acc. ") + held);
      if (!contributions.isEmpty()) lines << right(contributionLabel + u' ' + contributions);
      for (const QString& line : weights) lines << right(line);
      if (!t.commissionTotals.isEmpty()) lines << right(t.commissionTotals);
      if (!t.parcelTotal.isEmpty()) lines << right(t.parcelTotal);
      break;
    }
  }
  return lines;
}

// Copies the list into a temporary grid, describes it in a request and, when asked, stores the
// totals block as notes before the print starts. Positions follow the list's own columns, so
// titles and alignments stay matched.
void PrintSummaryList(const SummaryList& list, const SummaryTotals& totals, int kind, const SummaryListPrint& print) {
  static const C right[] = {C::Number,
                            C::PrintedNumber,
                            C::Taxable,
                            C::Tax,
                            C::Total,
                            C::CollectedAmount,
                            C::ToCollect,
                            C::Progressive,
                            C::Withholding,
                            C::Contributions,
                            C::Conai,
                            C::Weight,
                            C::ConaiExemptWeight,
                            C::ConaiAssessedWeight,
                            C::ConaiGross,
                            C::ConaiExempt,
                            C::GoodsTotal,
                            C::Commission,
                            C::Parcels};
  static const C centred[] = {C::Date,
                              C::Sent,
                              C::Collected,
                              C::StateLetters,
                              C::SdiDeliveryDate,
                              C::SdiFile,
                              C::EInvoiceMark,
                              C::Phases,
                              C::DocumentType,
                              C::CollectionDate,
                              C::DeliveryOrValidity,
                              C::ConaiPercent,
                              C::EnteredBy,
                              C::ChangedBy,
                              C::Series,
                              C::NumberYear,
                              C::VatRate,
                              C::PostCode,
                              C::Province,
                              C::Zone,
                              C::CommissionPercent};
  const int last = LastUsedSummaryRow(list);
  // The extra column stands for column 0, the row number, which list.columns does not count. The
  // model owns the items set in it and frees them when it goes out of scope.
  QStandardItemModel grid(last + 1, int(list.columns.size()) + 1);
  for (int r = 0; r <= last; ++r)
    for (int c = 0; c < list.rows[r].size(); ++c) grid.setItem(r, c, new QStandardItem(list.rows[r][c]));
  printing::GridReportRequest request;
  request.reportNumber = 8;
  request.firstCol = 1;
  request.lastRow = last;
  request.title = print.title;
  for (C id : right)
    if (list.columnOf(id) > 0) request.alignments.right.insert(list.columnOf(id));
  for (C id : centred)
    if (list.columnOf(id) > 0) request.alignments.centred.insert(list.columnOf(id));
  // The mask of the table print counts from column 0 ("N.", never printed).
  QString mask = QStringLiteral("N");
  for (int i = 0; i < list.columns.size(); ++i) mask += MaskTicks(print.mask, i) ? u'S' : u'N';
  // The request holds a pointer to the local mask, so the mask must stay alive and unchanged until
  // the print call below has returned.
  request.columnMask = &mask;
  if (print.printTotals) {
    // The notes buffer is shared, so it is emptied before the lines go in and saved before
    // printing; otherwise earlier lines would mix with the totals.
    documents::ClearNotesBuffer();
    for (const QString& line : TotalsPrintBlock(totals, print.choice, kind, printing::ComputeTextLineWidth()))
      documents::AddNotesLine(line);
    documents::SaveNotesBuffer(u'2');
  }
  request.hasEndNotes = print.printTotals;
  printing::PrintGridInChosenMode(grid, request);
}

// Checks first that the list is about a single party, then opens its first available document for
// the party code and looks the address up. Every step that fails gives an empty string, so the
// caller gets no address rather than a doubtful one.
QString SummaryPrintMailRecipient(const SummaryList& list) {
  const int name = list.columnOf(C::Name);
  const int last = LastUsedSummaryRow(list);
  if (name <= 0 || last < 1) return {};
  const QString party = list.rows[1].value(name).trimmed().toUpper();
  if (party.isEmpty()) return {};
  // One different name, or one blank name, among the used rows is enough to give up.
  for (int r = 2; r <= last; ++r)
    if (list.rows[r].value(name).trimmed().toUpper() != party) return {};
  const storage::PArchivio archive =
      documents::IsSupplierDocumentKind(list.kind) ? storage::SuppliersArchive() : storage::ClientsArchive();
  if (archive == nullptr || archive->DAT.iNcEmail <= 0) return {};
  for (int r = 1; r <= last; ++r) {
    // Row 0 holds the titles, so row r belongs to document r - 1; value() gives a default
    // reference past the end.
    const SummaryDocumentRef ref = list.documents.value(r - 1);
    if (!RowHasDocument(ref)) continue;
    documents::DocumentReaders readers;
    const std::optional<documents::Document> document = ReadRowDocument(readers, list.kind, ref);
    // A document that cannot be read ends the search; later rows are not tried.
    if (!document) return {};
    // The party by its code, as the document names it: no question when it is not there.
    const storage::PuntElem e = storage::FindElementByCode(archive->PE, document->head().NOMECLIFATT);
    return e ? storage::GetElementField(archive, e, archive->DAT.iNcEmail).trimmed() : QString();
  }
  return {};
}

QString TotalsText(double value) { return core::FormatNumber(core::SystemData().TotalsFormat, true, value); }
QString WeightText(double value) { return core::FormatNumber(core::SystemData().QuantityFormat, true, value); }

// An item beyond the end of a non-empty mask reads as an empty string and so is not ticked: with
// "SN", item 0 is ticked and items 1 and 2 are not.
bool MaskTicks(const QString& mask, int item) { return mask.isEmpty() || mask.mid(item, 1) == QStringLiteral("S"); }

// With 5 items the result is "NNSSN": positions count from 0, and ticks past the requested length
// are simply not produced.
QString DefaultPrintMask(int items) {
  QString mask;
  for (int i = 0; i < items; ++i) mask += (i == 2 || i == 3 || (i >= 7 && i <= 10)) ? u'S' : u'N';
  return mask;
}

}  // namespace summaries
