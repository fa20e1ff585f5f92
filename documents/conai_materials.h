#pragma once
// The CONAI materials of a document: whether CONAI is charged on weight, its lines grouped by
// material class (or by CONAI amount when the articles keep no class), each group with its unit
// contribution and weight, and the party's exemption for each material. The grouping serves both
// the weighted exemption percent of the header and the split of the other expenses in the
// e-invoice.
#include <array>
#include <vector>

#include "documents/document_records.h"
#include "storage/archive_types.h"

namespace documents {

inline constexpr int kMaxConaiClasses = 15;

struct DocumentParameters;

// CONAI charged on weight: the articles map the other-expenses field and the parameters ask for it.
bool IsConaiOnWeightEnabled();
bool IsConaiOnWeightEnabledOf(const DocumentParameters& p);  // the same by the parameters given

// The CONAI an article gives a line (its contribution per weight unit, unit weight and the
// material class of the field after the CONAI field), marked kept; none without an article.
LineConai ArticleConaiOf(storage::PuntElem article);
// A line's CONAI: what the line keeps (taken from its article when the document was totalled),
// else its article's in today's archive (a line of an older file): a saved document keeps its
// materials once its article is deleted or recoded.
LineConai LineConaiOf(const ARTC* line);

// Lines with the same class (or the same CONAI amount) and their weight.
struct ConaiGroup {
  int conaiClass = 0;
  double amount = 0;  // CONAI per weight unit
  double weight = 0;  // sum of unit weight x quantity
};
// Sets each line of the current document's SpVarie3, Tp and Peso3 from its CONAI (LineConaiOf)
// and groups the lines, in order of first appearance; at most kMaxConaiClasses groups, the last one takes
// the overflow.
std::vector<ConaiGroup> GroupConaiLines(bool byClass);
// The same groups of the lines given (a document held as a value), the lines left as they are.
std::vector<ConaiGroup> GroupConaiLinesOf(const ARTC* lines, bool byClass);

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

// The CONAI materials of one document and its party's exemption for each: a value worked out
// from the document's own lines whenever it is needed, never kept for "the current document",
// so a file written for a document states that document's materials whatever was shown before.
struct DocumentConaiMaterials {
  std::vector<ConaiMaterial> Materials;  // in material order
  bool ExemptionPerMaterial = false;     // set by GetConaiMaterialCount
  ConaiExemptionTable Exemption{};
};

// The materials of the lines given by their kind's parameters, ordered by class (by table row
// when grouped by amount); materials with no contribution or no weight are left out; none when
// the parameters do not charge CONAI on weight. The lines are left as they are.
DocumentConaiMaterials ConaiMaterialsOf(const ARTC* lines, const DocumentParameters& params);
// The number of materials for the party; reads its exemption per material into the materials
// when its archive keeps more than one exemption field.
int GetConaiMaterialCount(DocumentConaiMaterials& conai, storage::PArchivio parties, storage::PuntElem party);
// The party's exemption percent for material 1..count (0 outside).
double GetConaiMaterialExemption(const DocumentConaiMaterials& conai, int material);

}  // namespace documents
