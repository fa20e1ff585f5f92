#pragma once
// The articles the sale screen creates through the new-article entry: one article an entry (the
// entry's "Inserisci in successione" waits for another time), preset with what the sale gives it,
// and the article the entry appended made current and selected.
#include <QString>

#include "storage/archive_types.h"

namespace retail {

// The marks of every article (chosen and shown) cleared.
void ClearArticleMarks();
// The new-article entry with the presets queued (or none), shown or, when automatic, saved at once.
bool InsertArticleWithPresets(bool applyPresets, bool automatic);
// A code typed that finds no article: the entry opened preset with it as "Riporta su cod...",
// "articolo", "a barre" and "fornitore" say (an EAN code to the barcode when none is ticked; no
// preset with "Riporta su cod..." unticked). The article it appended, current and selected, or
// null when none was saved.
storage::PuntElem CreateArticleForTypedCode(const QString& code);

}  // namespace retail
