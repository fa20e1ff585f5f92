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
#include "documents/conai_materials.h"
#include "documents/document_kinds.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters_state.h"
#include "documents/document_state.h"
#include "documents/document_totals.h"
#include "storage/field_access.h"

namespace documents {

bool IsConaiExemptionEnabled() { return IsConaiExemptionEnabledOf(DocParams()); }

bool IsConaiExemptionEnabledOf(const DocumentParameters& p) {
  return IsConaiOnWeightEnabledOf(p) && ArchiveHasPredefinedField(storage::ClientsArchive(), kPartyConaiExemption);
}

void MigrateOldConaiFields() { MigrateOldConaiFieldsOf(Doc().CurrentDocHeader.REC, IsConaiExemptionEnabled()); }

void MigrateOldConaiFieldsOf(Rec_TestFatt2v& h, bool conaiExemptionEnabled) {
  if (h.DAA > 2018 || h.PercContrb3 == 0 || !conaiExemptionEnabled || h.TotaleContrb != 0) return;
  h.PercEsenzCONAI = h.PercContrb3;
  h.PercContrb3 = 0;
  h.TotLordoCONAI = h.PercRitAcc;
  h.PercRitAcc = 0;
}

void ComputeConaiExemptionPercent(storage::PArchivio clients, storage::PuntElem client) {
  if (clients == nullptr || !IsClientDocument() || DocParams().DocOtherExpensesMode != 2) return;
  if (clients->DAT.NumEsenzConai <= 1 || !ArticlesHaveField(kArtOtherExpenses) || !ArticlesHaveField(kArtUnitWeight))
    return;
  if (storage::GetPredefinedFieldNumber(clients, kPartyConaiExemption) == 0) return;
  // 1. The client's exemption by class.
  clients->DAT.NumEsenzConai = core::ClampInt(clients->DAT.NumEsenzConai, 1, kMaxConaiClasses);
  bool badNumber = false;
  const ConaiExemptionTable exemption = ReadConaiExemptionTable(clients, client, clients->DAT.NumEsenzConai, badNumber);
  core::ReportNumericErrors(badNumber,
                            QStringLiteral("Nel campo dell'anagrafica Cliente con la percentuale di esenzione CONAI"));
  // 2-3. The lines grouped by class, or by CONAI amount.
  const std::vector<ConaiGroup> groups = GroupConaiLines(DocParams().DocConaiMaterialArticles);
  // 4-5. The weighted exemption.
  double total = 0, net = 0;
  for (const ConaiGroup& group : groups) {
    const double ex = ConaiClassExemption(exemption, group.conaiClass);
    total += group.amount * group.weight;
    net += (1 - ex / 100) * group.amount * group.weight;
  }
  Doc().CurrentDocHeader.REC.PercEsenzCONAI = float(total == 0 ? 100 : (1 - net / total) * 100);
}

}  // namespace documents
