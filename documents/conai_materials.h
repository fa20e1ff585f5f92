#pragma once
// The CONAI materials of the current document: whether CONAI is charged on weight, its lines
// grouped by material class (or by CONAI amount when the articles keep no class), each group
// with its unit contribution and weight, and the party's exemption for each material. The
// grouping serves both the weighted exemption percent of the header and the split of the other
// expenses in the e-invoice.
#include <array>
#include <vector>

#include "core/state.h"
#include "storage/archive_types.h"

namespace documents {

struct ARTC;

inline constexpr int kMaxConaiClasses = 15;

struct DocumentParameters;

// CONAI charged on weight: the articles map the other-expenses field and the parameters ask for it.
bool IsConaiOnWeightEnabled();
bool IsConaiOnWeightEnabledOf(const DocumentParameters& p);  // the same by the parameters given

// Lines with the same class (or the same CONAI amount) and their weight.
struct ConaiGroup {
  int conaiClass = 0;
  double amount = 0;  // CONAI per weight unit
  double weight = 0;  // sum of unit weight x quantity
};
// Sets each line's SpVarie3, Tp and Peso3 from its article and groups the lines, in order of
// first appearance; at most kMaxConaiClasses groups, the last one takes the overflow.
std::vector<ConaiGroup> GroupConaiLines(bool byClass);
// The same on the lines given (a document held as a value).
std::vector<ConaiGroup> GroupConaiLinesOf(ARTC* lines, bool byClass);

// The party's exemption percent of classes 1..15 from its fields from "Esenzione CONAI in %"
// on (count of them, clamped to 1..15; classes beyond the count repeat the first). A field that
// is not a number counts 0 and sets badNumber.
using ConaiExemptionTable = std::array<double, kMaxConaiClasses + 1>;
ConaiExemptionTable ReadConaiExemptionTable(storage::PArchivio parties, storage::PuntElem party, int count,
                                            bool& badNumber);
// Entry of the class, 0 for a class outside 1..15.
double ConaiClassExemption(const ConaiExemptionTable& table, int conaiClass);

struct ConaiMaterial {
  int tableRow = 0;             // row in the value table of the articles' CONAI field, 0 when none
  double unitContribution = 0;  // per weight unit
  double weight = 0;
  int conaiClass = 0;
};

struct ConaiMaterialsState {
  std::vector<ConaiMaterial> Materials;  // in material order
  bool ExemptionPerMaterial = false;     // set by GetConaiMaterialCount
  ConaiExemptionTable Exemption{};
};
ConaiMaterialsState& ConaiMaterials();

// With the totals: the materials of the current document's lines, ordered by class (by table
// row when grouped by amount); materials with no contribution or no weight are left out.
void ComputeConaiMaterials();
// The same from the lines given (a document held as a value) by their kind's parameters.
void ComputeConaiMaterialsOf(ARTC* lines, const DocumentParameters& params);
// The number of materials for the party; reads its exemption per material when its archive
// keeps more than one exemption field.
int GetConaiMaterialCount(storage::PArchivio parties, storage::PuntElem party);
// The party's exemption percent for material 1..count (0 outside).
double GetConaiMaterialExemption(int material);

}  // namespace documents
