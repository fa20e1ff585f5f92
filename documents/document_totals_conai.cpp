// The CONAI contribution of the totals: whether it is charged on weight, the exemption of
// the client by material class, and the conversion of older headers that kept the exemption
// in the contribution and withholding fields.
#include <array>
#include <cmath>
#include <vector>

#include "core/number_format_parse.h"
#include "core/number_format_rounding.h"
#include "core/system_data.h"
#include "core/text_utils.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "documents/document_totals.h"
#include "storage/field_access.h"

namespace documents {

namespace document_totals_conai {

inline constexpr int kMaxClasses = 15;

// Lines with the same class (or the same CONAI amount) and their weight.
struct ConaiGroup {
  int conaiClass = 0;
  double amount = 0;  // CONAI per weight unit
  double weight = 0;  // sum of weight x quantity
};

}  // namespace document_totals_conai

bool IsConaiOnWeightEnabled() {
  return ArticlesHaveField(kArtOtherExpenses) && DocParams().DocOtherExpensesMode == 2;
}

bool IsConaiExemptionEnabled() {
  return IsConaiOnWeightEnabled() && ArchiveHasPredefinedField(storage::ClientsArchive(), kPartyConaiExemption);
}

void MigrateOldConaiFields() {
  Rec_TestFatt2v& h = Doc().CurrentDocHeader.REC;
  if (h.DAA > 2018 || h.PercContrb3 == 0 || !IsConaiExemptionEnabled() || h.TotaleContrb != 0) return;
  h.PercEsenzCONAI = h.PercContrb3;
  h.PercContrb3 = 0;
  h.TotLordoCONAI = h.PercRitAcc;
  h.PercRitAcc = 0;
}

void ComputeConaiExemptionPercent(storage::PArchivio clients, storage::PuntElem client) {
  using document_totals_conai::ConaiGroup;
  using document_totals_conai::kMaxClasses;
  if (clients == nullptr || !IsClientDocument() || DocParams().DocOtherExpensesMode != 2) return;
  if (clients->DAT.NumEsenzConai <= 1 || !ArticlesHaveField(kArtOtherExpenses) || !ArticlesHaveField(kArtUnitWeight))
    return;
  const int firstField = storage::GetPredefinedFieldNumber(clients, kPartyConaiExemption);
  if (firstField == 0) return;
  // 1. The client's exemption by class.
  const int count = core::ClampInt(clients->DAT.NumEsenzConai, 1, kMaxClasses);
  clients->DAT.NumEsenzConai = count;
  std::array<double, kMaxClasses + 1> exemption{};
  bool badNumber = false;
  for (int c = 1; c <= kMaxClasses; ++c) {
    if (c > count) {
      exemption[std::size_t(c)] = exemption[1];
      continue;
    }
    const QString text = client ? storage::GetElementField(clients, client, firstField + c - 1) : QString();
    bool error = false;
    exemption[std::size_t(c)] = core::TextToFloatFlag(text, core::SystemData().PercentPlusFormat, error);
    if (error) exemption[std::size_t(c)] = 0;
    badNumber = badNumber || error;
  }
  core::ReportNumericErrors(badNumber,
                            QStringLiteral("Nel campo dell'anagrafica Cliente con la percentuale di esenzione CONAI"));
  // 2-3. The lines grouped by class, or by CONAI amount.
  const bool byClass = DocParams().DocConaiMaterialArticles;
  const storage::PArchivio articles = storage::ArticlesArchive();
  const int classField = storage::GetPredefinedFieldNumber(articles, kArtOtherExpenses) + 1;
  std::vector<ConaiGroup> groups;
  for (ARTC* p = Doc().CurrentDocLines; p; p = p->Pasucc) {
    storage::PuntElem article = GetLineArticle(p);
    p->SpVarie3 = GetArticleNumericField(article, kArtOtherExpenses);
    double conaiClass = 0;
    if (byClass && article != nullptr) storage::GetElementNumericField(articles, article, classField, conaiClass);
    p->Tp = byClass ? core::RoundToInt(conaiClass) : 0;
    p->Peso3 = GetArticleNumericField(article, kArtUnitWeight);
    std::size_t g = 0;
    while (g < groups.size() && !(byClass ? groups[g].conaiClass == p->Tp
                                          : std::fabs(groups[g].amount - p->SpVarie3) < 0.00001))
      ++g;
    if (g == groups.size()) {
      if (groups.size() < kMaxClasses)
        groups.push_back({p->Tp, p->SpVarie3, 0});
      else
        g = kMaxClasses - 1;  // the last group takes the overflow
    }
    groups[g].weight += p->Peso3 * p->REC.QTA1;
  }
  // 4-5. The weighted exemption.
  double total = 0, net = 0;
  for (const ConaiGroup& group : groups) {
    const double ex = group.conaiClass >= 1 && group.conaiClass <= kMaxClasses
                          ? exemption[std::size_t(group.conaiClass)] : 0;
    total += group.amount * group.weight;
    net += (1 - ex / 100) * group.amount * group.weight;
  }
  Doc().CurrentDocHeader.REC.PercEsenzCONAI = float(total == 0 ? 100 : (1 - net / total) * 100);
}

}  // namespace documents
