#pragma once
// "Aggiorna Costo Ultimo in Anagrafica": the purchase costs of the rows written back into the
// articles archive, the older costs and dates moving down the article's cost history.
#include <QString>

#include "storage/archive_types.h"

namespace entry {

// The costs one row gives its article, already divided by the article's conversion factor.
struct RowLastCost {
  double net = 0;                    // price x discount factor: the new "Costo Ultimo"
  double price = 0;                  // "Costo senza Sconto"
  double cost = 0;                   // the cost cell: "Costo Commerciale"
  int day = 0, month = 0, year = 0;  // the document date: "Data Ultima Fornitura"
};
// The costs written into an article's record text; a different last cost first moves the
// history down (penultimate to third-last, last to penultimate, with their dates). True when
// the history moved.
bool ApplyRowLastCost(storage::PArchivio articles, QString& text, const RowLastCost& costs);

// The menu command: every used row whose code finds an article updates it in the archive
// file; the number of articles updated (0 also when the field is missing or the file could
// not be opened).
int UpdateArticleLastCosts();

}  // namespace entry
