// Agents' commissions of the listed documents.
#include "summaries/agent_commissions_summary.h"

#include <cmath>
#include <optional>

#include "core/clock.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/question_box.h"
#include "core/system_data.h"
#include "core/tables_vat.h"
#include "documents/agent_commissions.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/line_pricing.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "summaries/summary_document_read.h"

namespace summaries {

namespace agent_commissions_summary_detail {

// Works out agents' commissions for the documents of a summary and, separately, posts them.
// CommissionRowsOf takes the needed texts from the list, ComputeCommissions turns them into
// percentages, amounts and totals, and WriteCommissions puts these back by row position, so the
// list must keep its order in between. CheckCommissionSettings belongs before the calculation,
// which does not repeat its checks. PostCommissionsOf uses none of these settings: it reads each
// document and hands it to the agent commission routine with the share to pay.
constexpr int kAgentAnswer = 4, kSubAgentAnswer = 5;
// Field numbers RowPercent uses in the suppliers archive, in place of the party constants used for
// clients.
constexpr int kSupplierAgentRate = 44, kSupplierSubAgentRate = 45;

// A blank text is a plain 0 and leaves the error flag as it was; any other text goes to the
// parser, which gets the flag.
double Number(const QString& text, int code, bool& error) {
  return text.trimmed().isEmpty() ? 0 : core::TextToFloatFlag(text, code, error);
}

int TotalsCode() { return core::SystemData().TotalsFormat; }
int PercentCode() { return core::SystemData().PercentPlusFormat; }

// A percentage field of an element: blank 0; not a number sets the error.
double PercentField(storage::PArchivio a, storage::PuntElem e, int predefined, bool& error) {
  return Number(storage::GetElementPredefinedFieldValue(a, e, predefined), PercentCode(), error);
}

// Sources 1 and 3: the percentage of the row's party or agent, from its header.
double RowPercent(const CommissionSettings& s, const documents::Document& document, bool& error) {
  const documents::Rec_TestFatt2v& h = document.head();
  const bool supplier = documents::IsSupplierDocumentKind(document.ref.kind);
  if (s.source == 3) {
    storage::PArchivio clients = storage::ClientsArchive();
    // Only the first word of the header answer is the code: "A12 North area" gives "A12". The
    // agent is looked up among the clients even when the document is a supplier's.
    const QString code = h.RISPOSTE3[s.subAgent ? kSubAgentAnswer : kAgentAnswer].trimmed().section(u' ', 0, 0);
    // The lookup leaves its find in the archive's own current element, which other code shares.
    // The old one is kept here and put back below, so the search does not move it.
    const storage::PuntElem kept = clients->PElemtr;
    storage::LocateElementByField(clients, code, documents::kPartyCode);
    // With an empty code, whatever the lookup left is ignored and the agent counts as not found.
    const storage::PuntElem agent = code.isEmpty() ? nullptr : clients->PElemtr;
    clients->PElemtr = kept;
    if (agent == nullptr) {
      core::ShowError(QStringLiteral("Codice ") +
                      (s.subAgent ? QStringLiteral("Sub-Agente") : QStringLiteral("Agente")) + QStringLiteral(" [") +
                      code + QStringLiteral("]") + QStringLiteral(" non trovato"));
      return 0;
    }
    return PercentField(clients, agent, s.subAgent ? documents::kPartySubAgentRate : documents::kPartyAgentRate, error);
  }
  // Source 1: the rate belongs to the document's party, found by the code in the header. A missing
  // party shows a message and gives 0 percent, without setting the numeric error flag.
  storage::PArchivio parties = supplier ? storage::SuppliersArchive() : storage::ClientsArchive();
  const storage::PuntElem party = storage::FindElementByCode(parties->PE, h.NOMECLIFATT);
  if (party == nullptr) {
    core::ShowError(u'"' + documents::DocumentPartyNameOf(h) + QStringLiteral("\" non trovato"));
    return 0;
  }
  const int field = supplier ? (s.subAgent ? kSupplierSubAgentRate : kSupplierAgentRate)
                             : (s.subAgent ? documents::kPartySubAgentRate : documents::kPartyAgentRate);
  return PercentField(parties, party, field, error);
}

}  // namespace agent_commissions_summary_detail
using namespace agent_commissions_summary_detail;

// Row 0 of the list is skipped as it has no document, so list row r goes with document r - 1 and
// becomes result r - 1. A column absent from the summary gives empty texts, which later count as
// 0.
QList<CommissionRow> CommissionRowsOf(const SummaryList& list, const CommissionSettings& s) {
  using C = SummaryColumn;
  auto cellOf = [&](int row, C id) {
    const int column = list.columnOf(id);
    return column > 0 ? list.rows.value(row).value(column) : QString();
  };
  // Question rows count from 1: n = 3 gives Question1 + 2. This needs the question columns to stay
  // consecutive in the enumeration.
  const auto question = [](int n) { return C(int(C::Question1) + n - 1); };
  QList<CommissionRow> rows;
  for (int r = 1; r < list.rows.size(); ++r) {
    CommissionRow row;
    row.document = list.documents.value(r - 1);
    row.taxable = cellOf(r, C::Taxable);
    row.weight = cellOf(r, C::Weight);
    row.collected = cellOf(r, C::CollectedAmount);
    row.total = cellOf(r, C::Total);
    if (s.headerRow > 0) row.headerPercent = cellOf(r, question(s.headerRow));
    if (s.fixedAmountRow > 0) row.fixedAmount = cellOf(r, question(s.fixedAmountRow));
    const QString phase = cellOf(r, C::Phases).trimmed();
    row.phaseDone = phase == QLatin1String("Fx") || phase == QLatin1String("Lq");
    rows.append(row);
  }
  return rows;
}

// The results must come from the rows of this same list, in the same order. A column that is not
// shown is skipped, and a row without a result gets an empty text.
void WriteCommissions(SummaryList& list, const CommissionResult& result) {
  const int percent = list.columnOf(SummaryColumn::CommissionPercent);
  const int commission = list.columnOf(SummaryColumn::Commission);
  for (int r = 1; r < list.rows.size(); ++r) {
    if (percent > 0) list.rows[r][percent] = result.percents.value(r - 1);
    if (commission > 0) list.rows[r][commission] = result.commissions.value(r - 1);
  }
}

// Only a zero setting is refused, for sources 0, 4 and 5; the other sources pass. A line column
// outside 1 to 6 is dealt with in LineBasedPercent.
bool CheckCommissionSettings(const CommissionSettings& s) {
  if (s.source == 0 && s.fixedPercent == 0) {
    core::ShowError(QStringLiteral("Inserire prima del calcolo la percentuale di provvigione"));
    return false;
  }
  if (s.source == 4 && s.headerRow == 0) {
    core::ShowError(
        QStringLiteral("Indicare prima la riga dei dati aggiuntivi della testata documento che contiene la "
                       "percentuale della provvigione"));
    return false;
  }
  if (s.source == 5 && s.lineColumn == 0) {
    core::ShowError(
        QStringLiteral("Indicare prima la colonna aggiuntiva del dettaglio documento che contiene la "
                       "percentuale della provvigione"));
    return false;
  }
  return true;
}

// Returns one percentage for the whole document, so that the caller can apply it to whatever base
// it chose. Each line's commission is added up and related to the taxable total: 600 at 10% and
// 400 at 5% give 60 + 20 = 80, which on 1000 is 8%. The p passed in is the rate of the lines when
// the source is neither 2 nor 5.
double LineBasedPercent(const CommissionSettings& s, const documents::Document& document, double p, bool& error) {
  const documents::Rec_TestFatt2v& h = document.head();
  const core::SystemDataState& sys = core::SystemData();
  storage::PArchivio articles = storage::ArticlesArchive();
  const bool vatIncluded = documents::ArePricesVatInclusiveOf(document.ref.kind);
  double sum = 0;
  for (const documents::ARTC* node = document.lines.first(); node != nullptr; node = node->Pasucc) {
    documents::ARTC copy = *node;  // the article lookup keeps its find on the line
    documents::ARTC* line = &copy;
    const documents::Rec_DettFatt2v& l = line->REC;
    if (documents::IsGiftLine(l.DSCR, h.DAA)) continue;
    double net = documents::ComputeDiscountFactor(l.SC1, l.SC2, l.SC_3) * l.PRZ * l.QTA1;
    if (net == 0) continue;
    double percent = p;
    // The article is looked up only when its rate or its minimum price is needed.
    const storage::PuntElem article = s.source == 2 || s.priceDifference ? documents::GetLineArticle(line) : nullptr;
    if (s.source == 2 || s.source == 5) {
      QString text;
      if (s.source == 2 && article != nullptr)
        text = storage::GetElementPredefinedFieldValue(
            articles, article, s.subAgent ? documents::kArtSubAgentRate : documents::kArtAgentRate);
      else if (s.source == 5 && s.lineColumn >= 1 && s.lineColumn <= 6)
        text = l.ColAgg[s.lineColumn];
      // A column outside 1 to 6 starts as bad, and a text that cannot be parsed becomes so; either
      // way the line is left out and the error reported. A blank rate, or a missing article for
      // source 2, is a valid 0.
      bool bad = s.source == 5 && (s.lineColumn < 1 || s.lineColumn > 6);
      percent = bad ? 0 : Number(text, PercentCode(), bad);
      if (bad) {
        error = true;
        continue;
      }
    }
    // The commission falls on what exceeds the minimum price. At price 50, quantity 3 and no
    // discount, a minimum of 80 percent is 40, so 150 - 120 = 30 remains. The discount lowers the
    // net but not the minimum.
    if (s.priceDifference && article != nullptr) {
      double minimum =
          Number(storage::GetElementPredefinedFieldValue(articles, article, documents::kArtMinimumPrice), 17, error);
      if (sys.MinimumPriceInPercent) minimum = l.PRZ * minimum / 100;
      net -= minimum * l.QTA1;
    }
    // VAT comes off after the subtraction, so price and minimum must be on the same footing, both
    // with VAT or both without.
    net = core::RemoveVatIf(vatIncluded, net, l.IVA3);
    sum += percent / 100 * net;
  }
  const double taxable = h.TOT_IMPONIBILE + (sys.ExemptInTaxableTotal ? h.TOT_NON_SOGG : 0);
  // Absolute values keep the percentage positive for negative documents: -80 on -1000 is still 8%,
  // and the sign of the commission comes from the caller's base. Lines of opposite sign offset
  // each other before that. A zero total gives 0 instead of a division.
  return taxable == 0 ? 0 : std::abs(sum) / std::abs(taxable) * 100;
}

// Each row goes through base, percentage and amount, and always adds one entry to both result
// lists, even when all is 0, because WriteCommissions matches them by position.
CommissionResult ComputeCommissions(const QList<CommissionRow>& rows, const CommissionSettings& s) {
  CommissionResult r;
  // The rows are of the summary's kind; each document whose data the source needs is read as a value.
  const int kind = s.kind;
  const bool fromHeader = s.source == 1 || s.source == 3;
  // Price difference and line amounts need the document's lines whatever the source of the rate.
  const bool fromLines = s.source == 2 || s.source == 5 || s.priceDifference || s.onlyLineAmounts;
  documents::DocumentReaders readers;
  for (const CommissionRow& row : rows) {
    double base = Number(s.weightBase ? row.weight : row.taxable, TotalsCode(), r.numericError);
    if (s.onlyCollected) {
      const double total = Number(row.total, TotalsCode(), r.numericError);
      // The base shrinks to the collected part: taxable 1000, total 1220 and collected 610 give
      // 500.
      base = total == 0 ? 0 : base * Number(row.collected, TotalsCode(), r.numericError) / total;
    }
    double commission = 0, p = 0;
    // A zero base skips everything, the reading of the document and the fixed amount included.
    if (base != 0) {
      if (s.source == 0) p = s.fixedPercent;
      std::optional<documents::Document> document;
      if (fromHeader || fromLines) document = ReadRowDocument(readers, kind, row.document);
      if (fromHeader) p = document ? RowPercent(s, *document, r.numericError) : 0;
      // Must follow the two assignments above, since the fixed or header rate in p is the input
      // for the lines. A document that cannot be read gives 0 percent.
      if (fromLines) p = document ? LineBasedPercent(s, *document, p, r.numericError) : 0;
      if (s.source == 4) p = Number(row.headerPercent, PercentCode(), r.numericError);
      const double fixed = s.fixedAmountRow == 0 ? 0 : Number(row.fixedAmount, TotalsCode(), r.numericError);
      // The fixed amount is added whole, not scaled by the percentage or the collected part: 500
      // at 8% plus 5 is 45.
      commission = base * p / 100 + fixed;
    }
    r.percents << core::FormatPercentOf(true, p, 100);
    r.commissions << core::RoundAndFormatNumber(commission, TotalsCode(), false);
    // The totals add the unrounded amounts, so they can differ slightly from the sum of the
    // rounded texts.
    r.total += commission;
    if (row.phaseDone) r.liquidated += commission;
  }
  r.label = QStringLiteral("Totale Provvigioni ") + core::FormatNumber(TotalsCode(), false, r.total);
  if (s.workPhases && r.total != 0)
    r.label += QStringLiteral(" (") + QStringLiteral("Liquidate ") +
               core::FormatNumber(TotalsCode(), false, r.liquidated) + QStringLiteral(" - ") +
               QStringLiteral("da Liquidare ") + core::FormatNumber(TotalsCode(), false, r.total - r.liquidated) + u')';
  // Reported once after all rows rather than for each bad number.
  core::ReportNumericErrors(r.numericError, QString());
  return r;
}

bool CommissionPostingOffered(int kind, SummaryMode mode) {
  return mode == SummaryMode::Summary && kind >= 1 && kind <= 4 && core::SystemData().AgentCommissionMode > 0;
}

// With `all`, one confirmation covers the whole list and a refusal returns 0; otherwise each
// document is asked about. Returns the number of documents that produced a commission text, not
// the number of postings.
int PostCommissionsOf(int kind, const QList<SummaryDocumentRef>& list, bool all) {
  if (all && !core::AskYesNo(
                 QStringLiteral("Confermi il calcolo della provvigione su tutti i documenti contenuti nel riepilogo"),
                 core::DefaultButton::No))
    return 0;
  // The rows are of the summary's kind; each document is read as a value and posted from it.
  documents::DocumentReaders readers;
  bool asking = !all;
  int posted = 0;
  QString results;
  const QDate today = core::CurrentDate();
  for (const SummaryDocumentRef& d : list) {
    if (asking) {
      const int answer = core::AskQuestion(
          QStringLiteral("Calcolo Provvigione Agenti"),
          QStringLiteral("Confermi il calcolo della provvigione sul documento N. ") + QString::number(d.number), true,
          false, core::DefaultButton::No);
      // Answer 3 accepts this document and all that follow without asking again; answer 1 accepts
      // only this one, and anything else skips it.
      if (answer == 3) asking = false;
      if (answer != 1 && answer != 3) continue;
    }
    std::optional<documents::Document> document = ReadRowDocument(readers, kind, d);
    if (!document) continue;
    const documents::Rec_TestFatt2v& h = document->head();
    const double sign = h.TOT_FATTURA < 0 ? -1 : 1;
    double share = 1;
    // The question appears only when the collected amount is neither zero nor, in absolute value,
    // the whole total, and also when `all` is set. If it is declined, share stays 1. For 250
    // collected of 1000 it becomes 0.25.
    if (h.ImpIncasso != 0 && std::abs(h.TOT_FATTURA) - std::abs(h.ImpIncasso) != 0 &&
        core::AskYesNo(QStringLiteral("Vuoi il calcolo delle provvigioni sull’acconto")))
      share = h.ImpIncasso / (sign * h.TOT_FATTURA);
    const QString reference = QString(documents::DocumentTypeLetterOf(kind)) + u'.' + h.ALFN_FATT2.trimmed();
    const QString party = QStringLiteral("Cl:") + documents::DocumentPartyNameOf(h);
    QStringList texts;
    for (bool agent : {true, false}) {
      // The result text is shared state that the posting leaves behind. It is emptied before each
      // of the two passes so that a pass that writes nothing does not repeat the previous text.
      documents::AgentCommissions().AgentCommissionResult.clear();
      documents::PostAgentCommissionOf(*document, agent, today.day(), today.month(), today.year(), share,
                                       QStringLiteral("-Registrato Manualmente"), reference, party);
      texts << documents::AgentCommissions().AgentCommissionResult;
    }
    // Two empty texts join to a single blank, which the trim removes, so such a document is not
    // counted.
    const QString text = texts.join(u' ').trimmed();
    if (!text.isEmpty()) {
      ++posted;
      results += text;
    }
  }
  // Tests the original choice, not `asking`: after answer 3 the texts are still shown instead of
  // the count.
  if (all)
    core::ShowMessageText(posted > 0 ? QStringLiteral("Provvigione calcolata su: ") + QString::number(posted) +
                                           QStringLiteral(" doc.")
                                     : QStringLiteral("Nessuna provvigione liquidata"));
  else
    core::ShowMessageText(results.isEmpty() ? QStringLiteral("Nessuna provvigione liquidata")
                                            : QStringLiteral("Riepilogo provvigione calcolata: \n") + results);
  return posted;
}

}  // namespace summaries
