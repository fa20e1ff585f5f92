// The "New" rows of the line editor.
#include "entry/new_article_rows.h"

#include "core/number_format.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "documents/document_texts.h"
#include "entry/document_recipient.h"
#include "entry/header_editor.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace entry {

namespace {
// Looks up the code of each used grid row in the articles archive and writes either the new-row
// mark or the row number in the number column. A code that is not found as typed is tried again
// behind the supplier prefix, which the caller obtains beforehand and passes in. Running it again
// refreshes the earlier marks, since every used row is rewritten.
constexpr int kArticleSearchAnyCode = 6;  // code, barcode, then the supplier codes
}  // namespace

QString GetSupplierCodePrefix() {
  if (documents::IsSalesSideKind()) return {};
  const storage::PArchivio suppliers = RecipientArchive();
  // Without a chosen supplier the prefix is empty, and MarkNewArticleRows then skips its second
  // search.
  if (suppliers == nullptr || suppliers->PElemtr == nullptr) return {};
  return storage::GetElementRawPredefinedField(suppliers, suppliers->PElemtr, storage::kSupplierCodePrefix).trimmed();
}

int MarkNewArticleRows(LineEditorGrid& grid, const QString& supplierPrefix) {
  const bool withoutCode = documents::DocParams().DocNewArticlesWithoutCode;
  const bool renameCodes = !documents::IsSalesSideKind() && HeaderEditor().DocumentEditable;
  const storage::PArchivio articles = storage::ArticlesArchive();
  int marked = 0;
  const int last = grid.lastFilledRow();
  for (int r = 1; r <= last; ++r) {
    const QString code = grid.field(kFieldCode, r).trimmed();
    bool isNew = false;
    if (!code.isEmpty()) {
      storage::PuntElem found = documents::FindArticle(code, kArticleSearchAnyCode);
      if (found == nullptr && !supplierPrefix.isEmpty())
        found = documents::FindArticle(supplierPrefix + code, kArticleSearchAnyCode);
      isNew = found == nullptr;
      if (found != nullptr && renameCodes) {
        const QString own = storage::GetElementRawPredefinedField(articles, found, documents::kArtCode).trimmed();
        // Only a difference in letter case is corrected: "ab1" becomes "AB1". A row found through
        // a barcode or a supplier code keeps what was typed, because the article's own code
        // differs by more than case.
        if (!own.isEmpty() && own != code && own.compare(code, Qt::CaseInsensitive) == 0) {
          grid.setField(kFieldCode, r, own);
          MarkHeaderModified();
        }
      }
    } else {
      // Without the parameter, a row with no code is never marked, whatever else it holds.
      isNew = withoutCode && !grid.field(kFieldDescription, r).trimmed().isEmpty() &&
              !grid.field(kFieldQuantity, r).trimmed().isEmpty();
    }
    grid.setCell(kRowNumberColumn, r, isNew ? kNewRowMark : core::FormatIntegerBlankZero(r));
    if (isNew) ++marked;
  }
  return marked;
}

}  // namespace entry
