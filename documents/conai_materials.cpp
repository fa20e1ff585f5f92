// The CONAI grouping of the lines, the party's exemption table and the materials of a document
// for the e-invoice's CONAI lines.
#include "documents/conai_materials.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_rounding.h"
#include "core/system_data.h"
#include "core/text_utils.h"
#include "core/value_tables.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters_state.h"
#include "documents/document_state.h"
#include "storage/field_access.h"

namespace documents {

// Sums the weight of a document's lines by material class or by CONAI amount and turns the groups
// into an ordered list of materials with the party's exemptions. LineConaiOf supplies each line's
// values to GroupConaiLinesOf, whose groups ConaiMaterialsOf filters, matches to table rows and
// sorts. GetConaiMaterialCount must then run before GetConaiMaterialExemption, because it fills
// the exemption table the latter reads. GroupConaiLines is the variant that also writes the values
// onto the current document's lines.
bool IsConaiOnWeightEnabled() { return IsConaiOnWeightEnabledOf(DocParams()); }

bool IsConaiOnWeightEnabledOf(const DocumentParameters& p) {
  return ArticlesHaveField(kArtOtherExpenses) && p.DocOtherExpensesMode == 2;
}

namespace conai_materials {

// Contributions are matched to the rows of the CONAI table written with three decimals.
constexpr int kContributionFormat = 15;

// The rows of the CONAI field's table, read without touching the table window's state (the
// totals run while it may be open); empty when the field names no table.
core::ValueTableRows ConaiTableRows() {
  const storage::PArchivio articles = storage::ArticlesArchive();
  const int field = storage::GetPredefinedFieldNumber(articles, kArtOtherExpenses);
  // The number indexes DatiCampi below, so an unmapped field or one beyond Arita ends here with no
  // rows.
  if (field < 1 || field > articles->Arita) return {};
  const QString table = core::TrimControls(articles->DatiCampi[std::size_t(field)].NFTAB);
  if (table.isEmpty()) return {};
  const QString path = core::ValueTableFilePath(table, false);
  bool opened = false;
  core::ValueTableRows rows = core::ReadValueTableFile(path, false, opened);
  // The default table is tried only when the first file does not open; a file that opens without
  // rows is kept as the answer.
  if (!opened) rows = core::ReadValueTableFile(core::DefaultTableFilePath(path), false, opened);
  return rows;
}

// Row (from 1) of the table whose value is the contribution; 0 when none.
int TableRowOfContribution(const core::ValueTableRows& rows, double amount) {
  // The match is on text, not on value: amounts that differ only past the third decimal, such as
  // 0.0501 and 0.0504, look for the same row even though they form separate groups. With duplicate
  // values in the table the first row wins.
  const QString key = core::TrimUpper(core::FormatNumber(kContributionFormat, false, amount));
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (core::TrimUpper(rows[r].value) == key) return int(r) + 1;
  return 0;
}

// Key 0 means no class or no table row; mapping it to INT_MAX puts such materials last, so keys 3,
// 0, 1 sort as 1, 3, 0.
int OrderKey(int key) { return key > 0 ? key : INT_MAX; }

// Grouped by amount, a line's class plays no part.
LineConai GroupedConaiOf(const ARTC* line, bool byClass) {
  LineConai conai = LineConaiOf(line);
  // Without this reset a group by amount would carry the class of whichever line opened it.
  if (!byClass) conai.materialClass = 0;
  return conai;
}

}  // namespace conai_materials

LineConai ArticleConaiOf(storage::PuntElem article) {
  if (article == nullptr) return {};
  const storage::PArchivio articles = storage::ArticlesArchive();
  const int conaiField = storage::GetPredefinedFieldNumber(articles, kArtOtherExpenses);
  // Stays 0, meaning no class, when the CONAI field is not mapped.
  double materialClass = 0;
  if (conaiField > 0) storage::GetElementNumericField(articles, article, conaiField + 1, materialClass);
  return {true, GetArticleNumericField(article, kArtOtherExpenses), GetArticleNumericField(article, kArtUnitWeight),
          core::RoundToInt(materialClass)};
}

LineConai LineConaiOf(const ARTC* line) {
  return line->REC.Conai.kept ? line->REC.Conai : ArticleConaiOf(GetLineArticle(line));
}

std::vector<ConaiGroup> GroupConaiLines(bool byClass) {
  for (ARTC* p = Doc().CurrentDocLines; p; p = p->Pasucc) {
    const LineConai values = conai_materials::GroupedConaiOf(p, byClass);
    // These three fields are output for later readers of the lines; the grouping below works the
    // values out again through LineConaiOf and does not read them.
    p->SpVarie3 = values.amount;
    p->Tp = values.materialClass;
    p->Peso3 = values.unitWeight;
  }
  return GroupConaiLinesOf(Doc().CurrentDocLines, byClass);
}

std::vector<ConaiGroup> GroupConaiLinesOf(const ARTC* lines, bool byClass) {
  std::vector<ConaiGroup> groups;
  for (const ARTC* p = lines; p; p = p->Pasucc) {
    const LineConai line = conai_materials::GroupedConaiOf(p, byClass);
    std::size_t g = 0;
    // Amounts are doubles, so they match within 0.00001 instead of exactly. The group keeps the
    // class and amount of the line that opened it; later lines add only weight, even if their
    // amount differs within the same class.
    while (g < groups.size() && !(byClass ? groups[g].conaiClass == line.materialClass
                                          : std::fabs(groups[g].amount - line.amount) < 0.00001))
      ++g;
    if (g == groups.size()) {
      // With 15 groups present, a line of a sixteenth class adds its weight to groups[14], whose
      // own class and amount stay unchanged.
      if (groups.size() < kMaxConaiClasses)
        groups.push_back({line.materialClass, line.amount, 0});
      else
        g = kMaxConaiClasses - 1;  // the last group takes the overflow
    }
    // A unit weight of 0.25 and a quantity of 40 add 10; a negative quantity lowers the sum.
    groups[g].weight += line.unitWeight * p->REC.QTA1;
  }
  return groups;
}

ConaiExemptionTable ReadConaiExemptionTable(storage::PArchivio parties, storage::PuntElem party, int count,
                                            bool& badNumber) {
  // Starts as all zeros. Entry 0 is never filled, so that a class number can index the table
  // directly.
  ConaiExemptionTable exemption{};
  const int firstField = storage::GetPredefinedFieldNumber(parties, kPartyConaiExemption);
  if (firstField == 0) return exemption;
  // A count of at least 1 guarantees that entry 1 is read before it is copied. With count 3,
  // classes 1 to 3 come from firstField to firstField + 2 and classes 4 to 15 repeat class 1.
  count = core::ClampInt(count, 1, kMaxConaiClasses);
  for (int c = 1; c <= kMaxConaiClasses; ++c) {
    if (c > count) {
      exemption[std::size_t(c)] = exemption[1];
      continue;
    }
    const QString text = party ? storage::GetElementField(parties, party, firstField + c - 1) : QString();
    bool error = false;
    exemption[std::size_t(c)] = core::TextToFloatFlag(text, core::SystemData().PercentPlusFormat, error);
    if (error) exemption[std::size_t(c)] = 0;
    // An error is added to the flag and never cleared, so the caller must set badNumber to false
    // beforehand.
    badNumber = badNumber || error;
  }
  return exemption;
}

double ConaiClassExemption(const ConaiExemptionTable& table, int conaiClass) {
  return conaiClass >= 1 && conaiClass <= kMaxConaiClasses ? table[std::size_t(conaiClass)] : 0;
}

DocumentConaiMaterials ConaiMaterialsOf(const ARTC* lines, const DocumentParameters& params) {
  DocumentConaiMaterials s;
  if (!IsConaiOnWeightEnabledOf(params)) return s;
  const bool byClass = params.DocConaiMaterialArticles;
  const std::vector<ConaiGroup> groups = GroupConaiLinesOf(lines, byClass);
  // Grouped by amount, a material is known by the row of its contribution in the CONAI table.
  const core::ValueTableRows rows = byClass ? core::ValueTableRows() : conai_materials::ConaiTableRows();
  for (const ConaiGroup& g : groups) {
    if (core::IsZero(g.amount) || core::IsZero(g.weight)) continue;
    // By class, the class number itself serves as the row: class 4 gives row 4, and a negative
    // class becomes row 0 below.
    const int row = byClass ? g.conaiClass : conai_materials::TableRowOfContribution(rows, g.amount);
    s.Materials.push_back({std::max(row, 0), g.amount, g.weight, g.conaiClass});
  }
  // The sort is stable so that materials with equal keys, such as several amounts missing from the
  // table, keep the order in which the lines introduced them.
  std::stable_sort(s.Materials.begin(), s.Materials.end(), [byClass](const ConaiMaterial& a, const ConaiMaterial& b) {
    using conai_materials::OrderKey;
    return byClass ? OrderKey(a.conaiClass) < OrderKey(b.conaiClass) : OrderKey(a.tableRow) < OrderKey(b.tableRow);
  });
  return s;
}

int GetConaiMaterialCount(DocumentConaiMaterials& s, storage::PArchivio parties, storage::PuntElem party) {
  s.ExemptionPerMaterial = parties != nullptr && parties->DAT.NumEsenzConai > 1 &&
                           storage::GetPredefinedFieldNumber(parties, kPartyConaiExemption) != 0;
  // Cleared first, so that counting again for another party leaves nothing of the previous one.
  // With a single exemption field the table stays at zero and GetConaiMaterialExemption returns 0.
  s.Exemption = {};
  if (s.ExemptionPerMaterial) {
    bool badNumber = false;  // already reported when the header's percent was computed
    s.Exemption = ReadConaiExemptionTable(parties, party, parties->DAT.NumEsenzConai, badNumber);
  }
  return int(s.Materials.size());
}

double GetConaiMaterialExemption(const DocumentConaiMaterials& s, int material) {
  if (material < 1 || material > int(s.Materials.size())) return 0;
  // The position only finds the material; the table is read by its class. If the first material
  // has class 4, the result is Exemption[4].
  return ConaiClassExemption(s.Exemption, s.Materials[std::size_t(material - 1)].conaiClass);
}

}  // namespace documents
