// The article of a code or description typed into a grid.
#include "warehouse/typed_article.h"

#include "core/text_utils.h"
#include "documents/document_lookup.h"
#include "masters/search.h"
#include "storage/element_list.h"

namespace warehouse {

// Resolves typed text to an article, or to null when there is no articles archive, nothing to look
// up or blank text. A code is tried as an exact article before the wider search, while a
// description goes straight to the search.
storage::PuntElem FindTypedArticle(const QString& text, TypedArticleLookUp how, bool stockFilter) {
  storage::PArchivio a = storage::ArticlesArchive();
  if (a == nullptr || how == TypedArticleLookUp::kNone || core::IsBlank(text)) return nullptr;
  if (how == TypedArticleLookUp::kCode) {
    const QString code = documents::TrimVariableWeightBarcode(text.trimmed());
    if (documents::FindArticleForCode(code) && a->PElemtr != nullptr) return a->PElemtr;
    // Reset before the search, so no package factor stays set from the exact lookup.
    documents::Lookup().PackageFactor = 1;
    return masters::SearchArchiveByCode(a, code, true, stockFilter) ? a->PElemtr : nullptr;
  }
  return masters::SearchArchiveByCode(a, text.trimmed(), false, stockFilter) ? a->PElemtr : nullptr;
}

}  // namespace warehouse
