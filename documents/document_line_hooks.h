#pragma once
// What a transfer or a partial fulfilment asks of the subsystems above the document model for
// the current document's lines: merging equal lines, copying the bills of materials of the
// marked lines and finding a line's bill-of-materials component (warehouse), and removing the lines marked to stay
// behind (exchange). Each installs its own at start (<folder>::RegisterSeams); a hook not installed answers as its
// placeholder does: the lines stay as they are.
#include <QString>
#include <functional>

#include "documents/document_lines.h"
#include "storage/archive_types.h"

namespace documents {

// Which later lines of an article MergeEqualLines adds into its first line: only those with the
// same price, discounts, VAT and gift state, or every one (the price then averaged by amount).
enum class MergePrices { SameOnly, Any };
// What MergeEqualLines does with the lines without a code, numbered as the document parameter
// DocGroupArticlesMode stores it ("Nel raggruppamento articoli ...").
enum class GroupArticlesMode : int {
  ArticlesOnly = 0,  // "raggruppa solo gli articoli"
  DropUncoded = 1,   // "elimina quelli senza codice" (those without a quantity)
  UncodedFirst = 2,  // "sposta quelli senza codice all'inizio"
  UncodedLast = 3,   // "sposta quelli senza codice alla fine"
};
// The stored number as a mode; an unknown number only groups the articles.
GroupArticlesMode GroupArticlesModeFromNumber(int number);

struct DocumentLineHooks {
  // documentYear: the year of the document whose lines they are (a free gift is judged by it).
  std::function<void(LineChain lines, MergePrices prices, GroupArticlesMode mode, int prefixLength, int documentYear)>
      mergeEqualLines;
  std::function<void()> duplicateMarkedLineBoms;
  std::function<storage::PuntElem(int internalCode, int productionKind)> bomComponentOfKind;
  // kind: the document's, whose letter a mark may name.
  std::function<bool(LineChain lines, int kind, bool forTransfer, bool deliveredQuantity, const QString& filter)>
      removeHiddenLines;
};
// Not part of the reset state: the hooks stay installed for the whole run.
DocumentLineHooks& InstalledDocumentLineHooks();

// Merges later lines of the current document into earlier ones with the same code (or the same
// first prefixLength characters, 1..34), summing quantities; drops the lines left empty and
// places the lines without a code as the mode says.
void MergeEqualLines(MergePrices prices, GroupArticlesMode mode, int prefixLength);
// The same on the lines given (a print's copy of a document's lines), of a document of that year.
void MergeEqualLinesIn(LineChain lines, MergePrices prices, GroupArticlesMode mode, int prefixLength, int documentYear);
// The same as the editor, the save, the print and the transfer group articles: same prices only,
// the kind's DocGroupArticlesMode and the system's GroupArticlesCodeLength.
void MergeEqualLinesAsSet();
// The same on the lines of a document given, by its kind's parameters and its year.
void MergeEqualLinesAsSet(LineChain lines, const DocumentParameters& p, int documentYear);
// Gives every current line marked for it (negative record number) its own copy of its bill of
// materials.
void DuplicateMarkedLineBoms();
// The article of the first component of the production kind in the master bill of materials of
// the article with the internal code; nullptr when there is none.
storage::PuntElem BomComponentOfKind(int internalCode, int productionKind);
// Deletes from the current lines those marked to stay behind (for a transfer, or for printing);
// with deliveredQuantity also the fully delivered lines; true when any was deleted.
bool RemoveHiddenLines(bool forTransfer, bool deliveredQuantity, const QString& filter);
bool RemoveHiddenLinesIn(LineChain lines, int kind, bool forTransfer, bool deliveredQuantity, const QString& filter);

}  // namespace documents
