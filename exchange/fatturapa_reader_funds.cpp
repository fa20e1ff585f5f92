// The FatturaPA reader: the fund contributions (every DatiCassaPrevidenziale block) and the
// withholdings (every DatiRitenuta block) of the general data, into the header's one
// contribution and one withholding.
#include <algorithm>
#include <cmath>

#include "documents/document_records.h"
#include "documents/document_totals.h"
#include "documents/einvoice_data_lists.h"
#include "documents/einvoice_data_record.h"
#include "exchange/einvoice_xml_tree.h"
#include "exchange/fatturapa_reader_steps.h"

namespace exchange::fatturapa_reader {

namespace {

using Data = documents::EInvoiceData;

const QString& GeneralDocumentData() {
  static const QString g = QStringLiteral("FatturaElettronicaBody,DatiGenerali,DatiGeneraliDocumento,");
  return g;
}

// The fund a withheld contribution stands for among the kinds of DatiCassaPrevidenziale: INPS
// (RT03, TC22), Enasarco (RT04, TC07), ENPAM (RT05, TC09); another fund's (RT06) any kind the
// three do not name.
bool WithheldFundOfKind(const QString& withheld, const QString& fundKind) {
  static constexpr std::pair<const char*, const char*> kPairs[] = {
      {"RT03", "TC22"}, {"RT04", "TC07"}, {"RT05", "TC09"}};
  bool named = false;
  for (const auto& [withheldType, fundType] : kPairs) {
    if (withheld == QLatin1String(withheldType)) return fundKind == QLatin1String(fundType);
    named = named || fundKind == QLatin1String(fundType);
  }
  return withheld == QLatin1String("RT06") && !named && !fundKind.isEmpty();
}

// Whether a withheld fund's block is a declared fund block: of its kind and of its amount.
bool WithheldFundIsBlock(const QString& withheld, double withheldAmount, const QString& fundKind, double amount) {
  return WithheldFundOfKind(withheld, fundKind) && std::abs(withheldAmount - amount) < 0.005;
}

// A fund's share withheld from the payee (RT03 to RT06), as a DatiRitenuta block states it.
struct WithheldFund {
  QString type;
  double amount = 0;
};

bool IsWithheldFundType(const QString& type) {
  return type.startsWith(QStringLiteral("RT")) && type != QLatin1String("RT01") && type != QLatin1String("RT02");
}

// One DatiCassaPrevidenziale block.
struct FundBlock {
  QString prefix;  // the block's path, ending in ','
  QString kind;    // TipoCassa, trimmed and upper-cased
  double amount = 0;
  double vatRate = 0;
  bool charged = true;  // on the invoice (in its VAT summaries), not withheld from the payee
};

constexpr int kLargestBlockCount = 100;

QList<WithheldFund> ReadWithheldFunds(Reading& r) {
  QList<WithheldFund> funds;
  for (int n = 1; n <= kLargestBlockCount; ++n) {
    const QString p = GeneralDocumentData() + QStringLiteral("DatiRitenuta") + OccurrenceSuffix(n) + QLatin1Char(',');
    const QString type = r.text(p + QStringLiteral("TipoRitenuta")).trimmed().toUpper();
    const double amount = r.number(p + QStringLiteral("ImportoRitenuta"));
    if (type.isEmpty() && amount == 0) break;
    if (IsWithheldFundType(type)) funds.append({type, amount});
  }
  return funds;
}

// How much the VAT summaries of the rate hold beyond the lines of that rate: the contributions
// the invoice charges at it.
double SummaryExcessAt(Reading& r, double rate) {
  const QString goods = QStringLiteral("FatturaElettronicaBody,DatiBeniServizi,");
  const auto atRate = [&r, rate](const QString& block) {
    return std::abs(r.number(block + QStringLiteral("AliquotaIVA")) - rate) < 0.005;
  };
  double excess = 0;
  for (int n = 1; n <= 10000; ++n) {
    const QString p = goods + QStringLiteral("DettaglioLinee") + OccurrenceSuffix(n) + QLatin1Char(',');
    if (r.text(p + QStringLiteral("NumeroLinea")).isEmpty() && r.text(p + QStringLiteral("PrezzoTotale")).isEmpty())
      break;
    if (atRate(p)) excess -= r.number(p + QStringLiteral("PrezzoTotale"));
  }
  for (int n = 1; n <= 1000; ++n) {
    const QString p = goods + QStringLiteral("DatiRiepilogo") + OccurrenceSuffix(n) + QLatin1Char(',');
    if (r.text(p + QStringLiteral("ImponibileImporto")).isEmpty()) break;
    if (atRate(p))
      excess += r.number(p + QStringLiteral("ImponibileImporto")) - r.number(p + QStringLiteral("Arrotondamento"));
  }
  return excess;
}

// Every DatiCassaPrevidenziale block. A block of a fund withheld from the payee (a withheld fund
// of its kind and amount) is withheld unless the summaries of its VAT rate charge every block at
// that rate; any other block is charged.
QList<FundBlock> ReadFundBlocks(Reading& r, const QList<WithheldFund>& withheld) {
  QList<FundBlock> blocks;
  for (int n = 1; n <= kLargestBlockCount; ++n) {
    FundBlock b;
    b.prefix =
        GeneralDocumentData() + QStringLiteral("DatiCassaPrevidenziale") + OccurrenceSuffix(n) + QLatin1Char(',');
    b.kind = r.text(b.prefix + QStringLiteral("TipoCassa")).trimmed().toUpper();
    const QString amount = r.text(b.prefix + QStringLiteral("ImportoContributoCassa"));
    if (b.kind.isEmpty() && amount.isEmpty()) break;
    b.amount = r.number(b.prefix + QStringLiteral("ImportoContributoCassa"));
    b.vatRate = r.number(b.prefix + QStringLiteral("AliquotaIVA"));
    blocks.append(b);
  }
  for (FundBlock& b : blocks) {
    const bool paired = std::any_of(withheld.cbegin(), withheld.cend(), [&b](const WithheldFund& w) {
      return WithheldFundIsBlock(w.type, w.amount, b.kind, b.amount);
    });
    if (!paired) continue;
    double atRate = 0;
    for (const FundBlock& o : blocks)
      if (std::abs(o.vatRate - b.vatRate) < 0.005) atRate += o.amount;
    b.charged = std::abs(SummaryExcessAt(r, b.vatRate) - atRate) < std::abs(b.amount) / 2;
  }
  return blocks;
}

// The header's contribution: the charged blocks together (the first one names the fund, its rate
// and nature), or, when none is charged, the first block, which the withholdings then withhold.
void ReadDeclaredContribution(Reading& r, Data& d, const QList<FundBlock>& blocks) {
  documents::Rec_TestFatt2v& h = r.head();
  QList<FundBlock> declared;
  for (const FundBlock& b : blocks)
    if (b.charged) declared.append(b);
  if (declared.isEmpty() && !blocks.isEmpty()) declared.append(blocks.front());
  const QString p =
      declared.isEmpty() ? GeneralDocumentData() + QStringLiteral("DatiCassaPrevidenziale,") : declared.front().prefix;
  const auto list = [&r, &p](documents::EInvoiceList l, const char* element) {
    return SelectComboByValue(documents::EInvoiceListItems(l), r.text(p + QLatin1String(element)));
  };
  d.Cb_TpCas4 = list(documents::EInvoiceList::FundType, "TipoCassa");
  h.TotaleContrb = 0;
  h.PercContrb3 = 0;
  for (const FundBlock& b : declared) {
    h.TotaleContrb += b.amount;
    h.PercContrb3 += float(r.number(b.prefix + QStringLiteral("AlCassa")));
  }
  if (h.TotaleContrb == 0) h.PercContrb3 = 0;
  // A contribution subject to withholding is the INPS kind, whose amount the totals withhold on;
  // any other is the fund kind, so the total does not hang on the parameters' default kind.
  constexpr quint8 kFundContribution = 1, kInpsContribution = 2;
  if (h.TotaleContrb != 0)
    h.TpContributi_123 = r.yes(p + QStringLiteral("Ritenuta")) ? kInpsContribution : kFundContribution;
  h.IvaContrb3 = float(r.number(p + QStringLiteral("AliquotaIVA")));
  d.Cb_EsCas4 = list(documents::EInvoiceList::FundExemption, "Natura");
  if (h.IvaContrb3 == 0 && d.Cb_EsCas4 >= 0)
    h.IvaContrb3 = float(documents::ParseVatNatureCode(
        documents::EInvoiceListItem(documents::EInvoiceList::FundExemption, d.Cb_EsCas4).left(2)));
  d.Ed_RifAmm4 = r.text(p + QStringLiteral("RiferimentoAmministrazione"));
}

// Every DatiRitenuta block. The withholding proper (RT01 of a person, RT02 of a company) is the
// document's withholding; a fund's share withheld from the payee (RT03 INPS, RT04 Enasarco, RT05
// ENPAM, RT06 another fund) is its withheld contribution, kept as the header keeps one (the
// Enasarco kind, a negative percentage) and taken off the amount to pay. The same fund declared in
// DatiCassaPrevidenziale too (of its kind and amount, and in no VAT summary) is that one
// contribution, withheld. A withheld fund beside a contribution the summaries charge has no field
// of its own and is withheld with the withholding, so the declared contribution stays charged and
// the amount to pay stays the file's.
void ReadWithholdings(Reading& r, Data& d, const QString& fundKind, bool declaredCharged) {
  documents::Rec_TestFatt2v& h = r.head();
  const QString w = GeneralDocumentData() + QStringLiteral("DatiRitenuta");
  constexpr quint8 kWithheldContribution = 3;  // the Enasarco kind
  bool withholdingRead = false, contributionWithheld = false;
  float withholdingRate = 0;
  h.TotaleRitAcc = 0;
  for (int n = 1; n <= kLargestBlockCount; ++n) {
    const QString p = w + OccurrenceSuffix(n) + QLatin1Char(',');
    const QString type = r.text(p + QStringLiteral("TipoRitenuta")).trimmed().toUpper();
    const double amount = r.number(p + QStringLiteral("ImportoRitenuta"));
    if (type.isEmpty() && amount == 0) break;
    const double rate = r.number(p + QStringLiteral("AliquotaRitenuta"));
    const bool fund = IsWithheldFundType(type);
    const bool declaredIsThisFund = !declaredCharged && WithheldFundIsBlock(type, amount, fundKind, h.TotaleContrb);
    if (fund && !contributionWithheld && (h.TotaleContrb == 0 || declaredIsThisFund)) {
      h.TotaleContrb = amount;
      h.PercContrb3 = -float(std::abs(rate));
      h.TpContributi_123 = kWithheldContribution;
      contributionWithheld = true;
      continue;
    }
    h.TotaleRitAcc += amount;
    if (fund || withholdingRead) continue;
    withholdingRead = true;
    withholdingRate = float(rate);
    d.Cb_TipRit4 = SelectComboByValue(documents::EInvoiceListItems(documents::EInvoiceList::WithholdingType), type);
    d.Cb_CasPag4 = SelectComboByValue(documents::EInvoiceListItems(documents::EInvoiceList::WithholdingReason),
                                      r.text(p + QStringLiteral("CausalePagamento")));
  }
  h.PercRitAcc = h.TotaleRitAcc == 0 ? 0.f : withholdingRate;
  if (std::abs(h.PercRitAcc - 23.0) <= 0.1) h.PercRitAcc = 11.5f;
  r.withholdingPresent = h.TotaleRitAcc != 0 || contributionWithheld;
}

}  // namespace

void ReadFundsAndWithholdings(Reading& r) {
  const QList<FundBlock> blocks = ReadFundBlocks(r, ReadWithheldFunds(r));
  ReadDeclaredContribution(r, *r.data, blocks);
  const bool charged = std::any_of(blocks.cbegin(), blocks.cend(), [](const FundBlock& b) { return b.charged; });
  const QString kind = blocks.isEmpty() ? QString() : blocks.front().kind;
  ReadWithholdings(r, *r.data, kind, charged && r.head().TotaleContrb != 0);
}

}  // namespace exchange::fatturapa_reader
