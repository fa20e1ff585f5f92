// Agents' commissions: the rate by article, agent or client, the lines' amounts net of VAT and
// of the minimum price, and the posting to the agent's statement of account.
#include "documents/agent_commissions.h"

#include "core/messages.h"
#include "core/number_format.h"
#include "core/system_data.h"
#include "core/text_utils.h"
#include "documents/document_lookup.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/line_pricing.h"
#include "documents/line_routines.h"
#include "documents/posting_hooks.h"
#include "documents/vat_routines.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

namespace documents {

namespace agent_commissions {

// The first word of an answer of the header.
QString FirstWordOfAnswer(const Rec_TestFatt2v& h, int question) {
  // An answer such as "A12 North" gives "A12". A blank answer gives an empty text, on which
  // PostCommissionOf stops before it looks for anyone.
  return h.RISPOSTE3[question].trimmed().section(QLatin1Char(' '), 0, 0);
}

// A rate field of an element read as a non-zero number.
bool ReadRate(storage::PArchivio archive, storage::PuntElem element, int predefined, double& rate) {
  // The element is tested first, so the result of a failed lookup can be passed straight in. A
  // rate of zero counts as no rate; `rate` is to be used only when the answer is true.
  return element && storage::GetElementNumericPredefinedField(archive, element, predefined, rate) && rate != 0;
}

// The client whose "CODICE" is the code, leaving the archive's current element as it was.
storage::PuntElem FindPartyByCode(const QString& code) {
  // The search hands over its result by moving PElemtr, so the position is saved first, the result
  // is read from PElemtr, and only then is the position put back.
  storage::PArchivio clients = storage::ClientsArchive();
  const storage::PuntElem current = clients->PElemtr;
  storage::LocateElementByField(clients, code, kPartyCode);
  const storage::PuntElem found = clients->PElemtr;
  clients->PElemtr = current;
  return found;
}

// The lines' amounts the commission is computed on, a free gift judged by the document's year; in
// mode 1 each already at its article's rate.
double SumCommissionBase(int kind, int documentYear, ARTC* lines, int mode, int articleRateField) {
  // The sum means different things by mode. In mode 1 each line is already multiplied by its
  // article's rate, so the result is a commission; in the other modes it is a plain base to which
  // the caller applies one rate.
  const core::SystemDataState& sys = core::SystemData();
  storage::PArchivio articles = storage::ArticlesArchive();
  const bool vatIncluded = ArePricesVatInclusiveOf(kind);
  double sum = 0;
  for (ARTC* node = lines; node; node = node->Pasucc) {
    // Importo3 is set before any line is passed over, so every line of the chain has its amount
    // cached, even those that add nothing to the sum.
    double amount = node->Importo3 = LineAmount(node->REC, documentYear);
    // The article is looked up only when it is needed: for its rate in mode 1, or for its minimum
    // price when commissions are on the margin.
    const storage::PuntElem article = mode == 1 || sys.CommissionOnMargin ? GetLineArticle(node) : nullptr;
    double lineRate = 0;
    // In mode 1 a line without an article, or whose article has no readable rate, earns nothing
    // and does not stop the others.
    if (mode == 1 &&
        (!article || !storage::GetElementNumericPredefinedField(articles, article, articleRateField, lineRate)))
      continue;
    if (amount == 0) continue;
    if (sys.CommissionOnMargin && article) {
      // The commission is due on what exceeds the minimum price. With the minimum in percent, a
      // price of 50 and a minimum of 80 give 40; for a quantity of 3, a line amount of 150 becomes
      // 150 - 120 = 30. A line sold below its minimum gives a negative amount and lowers the sum.
      double minimum = GetArticleNumericField(article, kArtMinimumPrice);
      if (sys.MinimumPriceInPercent) minimum = node->REC.PRZ * minimum / 100;
      amount -= minimum * node->REC.QTA1;
    }
    // The VAT comes off after the minimum price, so with VAT-inclusive prices the minimum is taken
    // as VAT-inclusive too.
    RemoveVatInPlaceIf(vatIncluded, amount, node->REC.IVA3);
    if (mode == 1) amount *= lineRate / 100;
    sum += amount;
  }
  return sum;
}

// What the commission is computed from: where the document is stored, its header and its lines
// (whose amounts and articles are cached on them as they are read).
struct CommissionSource {
  DocumentRef ref;
  // The header is held by reference and the lines by pointer, so the document they come from must
  // outlive this value.
  const Rec_TestFatt2v& header;
  ARTC* lines;
};

// Declared here because the definition below stands outside this namespace under its qualified
// name, which the language allows only for a function already declared inside it.
double PostCommissionOf(const CommissionSource& source, bool isAgent, int day, int month, int year, double share,
                        const QString& prefixText, const QString& referenceText, const QString& extraText);

}  // namespace agent_commissions

using namespace agent_commissions;

AgentCommissionState& AgentCommissions() { return core::StateOf<AgentCommissionState>(); }

// Only gathers the parts of the document value; the source built here lives just for the call.
double PostAgentCommissionOf(Document& document, bool isAgent, int day, int month, int year, double share,
                             const QString& prefixText, const QString& referenceText, const QString& extraText) {
  return PostCommissionOf({document.ref, document.head(), document.lines.first()}, isAgent, day, month, year, share,
                          prefixText, referenceText, extraText);
}

// Checks come first, then the rate, the agent, the sum and the posting. Apart from a wrong code, a
// missing requirement returns 0 without a message from here. Sub-agent and agent calls are linked
// by SubAgentPrefix: the sub-agent's call leaves his name there, and the agent's call that follows
// puts it in its description.
double agent_commissions::PostCommissionOf(const CommissionSource& source, bool isAgent, int day, int month, int year,
                                           double share, const QString& prefixText, const QString& referenceText,
                                           const QString& extraText) {
  AgentCommissionState& state = AgentCommissions();
  // Cleared before the first return, so a call that posts nothing never leaves the text of an
  // earlier posting.
  state.AgentCommissionResult.clear();
  const int mode = core::SystemData().AgentCommissionMode;
  if (mode < 1 || mode > 3) return 0;
  storage::PArchivio clients = storage::ClientsArchive();
  storage::PArchivio articles = storage::ArticlesArchive();
  // Mode 1 takes the rate from a field of the articles, modes 2 and 3 from a field of the clients
  // archive, where agents are found too.
  const int rateField =
      mode == 1 ? (isAgent ? kArtAgentRate : kArtSubAgentRate) : (isAgent ? kPartyAgentRate : kPartySubAgentRate);
  if (!isAgent) state.SubAgentPrefix.clear();
  share = qAbs(share);
  const Rec_TestFatt2v& h = source.header;
  const QString code = FirstWordOfAnswer(h, isAgent ? 4 : 5);
  if (!storage::IsPredefinedFieldMapped(mode == 1 ? articles : clients, rateField) ||
      !storage::IsPredefinedFieldMapped(clients, kPartyCode) || share == 0 || code.isEmpty())
    return 0;
  double rate = 0;
  // Mode 3 uses the rate on the record of the document's client, mode 2 (below) the one on the
  // agent's own record. This test comes before the agent's lookup, so a client without a rate ends
  // the call with no warning about the code.
  if (mode == 3 && !ReadRate(clients, storage::FindElementByCode(clients->PE, h.NOMECLIFATT), rateField, rate))
    return 0;
  const storage::PuntElem agent = FindPartyByCode(code);
  if (!agent) {
    core::ShowWarning(QStringLiteral("Codice ") + (isAgent ? QStringLiteral("Agente") : QStringLiteral("Sub-Agente")) +
                      QStringLiteral(" non corretto"));
    return 0;
  }
  if (mode == 2 && !ReadRate(clients, agent, rateField, rate)) return 0;
  const double sum = SumCommissionBase(source.ref.kind, h.DAA, source.lines, mode, rateField);
  // With a share of 0.5, a sum of 1000 and a rate of 10, modes 2 and 3 give 0.5 * 1000 * 10 / 100
  // = 50. In mode 1 the rates are already in the sum, so only the share is applied.
  double commission = mode == 1 ? share * sum : share * sum * rate / 100;
  if (commission != 0) {
    const int amountCode = GetAmountFormatCode();
    QString detail;
    // The share and the rate are written after the base amount, so the statement shows how the
    // commission was reached; a share of 1 is not mentioned.
    if (share != 1) detail += QLatin1Char('*') + core::FormatNumber(10, false, share);
    if (mode != 1) detail += QLatin1Char('*') + core::FormatNumber(12, false, rate) + QLatin1Char('%');
    // A credit note takes the commission back as a negative debit; the credit side stays 0.
    if (h.NotaCreditoOk) {
      detail += QStringLiteral(" *Nota di Credito");
      commission = -commission;
    }
    const QString description = QStringLiteral("Prov.: ") + state.SubAgentPrefix + prefixText +
                                QStringLiteral(" [Imp=") + core::FormatNumber(amountCode, false, sum) + detail +
                                QStringLiteral("] ") + extraText;
    // A posting the accounts refuse has been reported there: no commission and no result text.
    const bool posted = PostStatementMovement({.archive = clients,
                                               .party = agent,
                                               .day = day,
                                               .month = month,
                                               .year = year,
                                               .documentYear = source.ref.year,
                                               .description = description,
                                               .reference = referenceText,
                                               .debit = commission,
                                               .credit = 0,
                                               .number = source.ref.number,
                                               .series = source.ref.series});
    if (posted)
      state.AgentCommissionResult =
          description + QStringLiteral(" --> ") + core::FormatNumber(amountCode, false, commission);
    else
      commission = 0;
  }
  // Reached even when the commission is zero or its posting was refused, so the agent's next
  // description still names the sub-agent. The agent's own call empties the prefix after using it.
  state.SubAgentPrefix = isAgent ? QString()
                                 : QStringLiteral("Sub ") +
                                       core::LeftCharacters(storage::GetElementMainName(clients, agent), 30) +
                                       QLatin1Char('/');
  return commission;
}

}  // namespace documents
