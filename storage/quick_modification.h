#pragma once
// The quick modification in series (TFormArModR): one field of every selected element of an
// archive rewritten in one pass by a constant, a progressive or random number, a copy of
// another field, a formula, a replacement or the region of the province. A record whose new
// value cannot be computed is left as it was and counted; automatic barcodes are taken under
// the archive's counter lock like every other automatic code.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "core/state.h"
#include "storage/archive_types.h"

namespace storage {

// Kept for the run: the target chosen last per kind (articles, clients, suppliers, other; -1
// none) and "Sostituire solo i campi...".
struct QuickModificationState {
  std::array<int, 4> LastTargetIndex{-1, -1, -1, -1};
  bool SubstituteOnly = true;
};
QuickModificationState& QuickModificationMemory();
int QuickModificationKindSlot(PArchivio archive);

enum class QuickMode { Constant = 0, Progressive, Random, Copy, Formula, Replace, Region };

// Copy kinds, numbered as RadioGroup2 from 1.
enum CopyKind {
  kCopyAll = 1,
  kCopyFirstWord,
  kCopyLastWord,
  kMoveFirstWord,
  kMoveLastWord,
  kPrefixSuffix,
  kUpper,
  kLower,
  kCapitalized,
  kDigitsOnly,
  kTableDecode
};

struct QuickModification {
  QuickMode mode = QuickMode::Constant;
  int target = 0;  // field numbers
  int source = 0;  // copy and region: the source field; otherwise the target
  QString constant;
  double start = 0, increment = 1;  // progressive
  int minimumLength = 0;
  bool internalCode = false, barcode = false;
  double lower = 0, upper = 0;  // random
  int copyKind = kCopyAll;
  QString separator = QStringLiteral(" ");
  QString prefix, suffix;
  bool insertSpace = true, removeBlanks = false;
  QString formula;
  bool substituteOnly = true;  // "Sostituire solo i campi dell'anagrafica senza calcolare il risultato"
  bool convertLire = false;
  QString search, replacement;
};

// The items of the field lists: one per field active in the entry form, in its order,
// "01  Name"; and the field of an item (0 when none).
QStringList QuickModificationFieldItems(PArchivio archive);
int FieldOfQuickItem(PArchivio archive, const QString& item);

// The button beside the constant: for the search-group field of an archive with search groups
// the group chooser, for the first-entry postings field their editor, else the field's value
// table from the present text; true with the value to put in the constant.
bool PickQuickConstant(PArchivio archive, int target, const QString& present, QString& value);

// "Sei sicuro di voler modificare ..." for the code, description, name, VAT number and fiscal
// code fields; empty for the others.
QString QuickModificationQuestion(PArchivio archive, int target);

struct QuickModificationResult {
  int changed = 0;
  int failed = 0;  // records left as they were (formula errors, refused writes, no barcode)
  bool completed = false;
};
// The pass over the selected elements from PElemtr; random gives numbers in [0, 1); advance,
// when given, hears the count of selected elements reached (1 before the first is read).
// Parameters that cannot work are reported and nothing is changed (completed false).
QuickModificationResult RunQuickModification(PArchivio archive, const QuickModification& how,
                                             const std::function<double()>& random,
                                             const std::function<void(int reached)>& advance = {});

}  // namespace storage
