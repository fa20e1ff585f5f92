// The typed-code index of the sale screen.
#include "retail/sale_article_index.h"

#include "core/state.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

namespace retail {

namespace {
// Finds an article from typed text through a hash of codes and barcodes to internal codes. lookUp
// compares the stored signature with the archive's present one, rebuilds the hash when they
// differ, then fetches the element and reads its fields again before returning it. The order of
// these two fields matters: the code comes first because findByCode stops after it.
constexpr int kIndexedFields[] = {1, 2};  // "Codice Articolo", "Codice a Barre"
}

SaleArticleIndex& SaleArticles() { return core::StateOf<SaleArticleIndex>(); }

// A change in the element count, first element or highest code shows up here; an edited code or
// barcode alone does not, which is why lookUp reads the fields again.
SaleArticleIndex::Signature SaleArticleIndex::current() {
  const storage::PArchivio a = storage::ArticlesArchive();
  if (a == nullptr) return {};
  return {a, a->PE, a->NUM_EL_ARCH, a->MAX_NUMCOD_EL};
}

void SaleArticleIndex::rebuild() {
  byText_.clear();
  signature_ = current();
  const storage::PArchivio a = storage::ArticlesArchive();
  if (a == nullptr) return;
  byText_.reserve(a->NUM_EL_ARCH * 2);
  QString buffer;
  for (storage::PuntElem e = a->PE; e; e = e->Psucc)
    for (int field : kIndexedFields) {
      const QString text = storage::GetElementPredefinedField(a, e, field).trimmed();
      if (!text.isEmpty() && !byText_.contains(text)) byText_.insert(text, e->CodiceInt);  // the first article keeps it
    }
}

storage::PuntElem SaleArticleIndex::find(const QString& code) { return lookUp(code, false); }
storage::PuntElem SaleArticleIndex::findByCode(const QString& code) { return lookUp(code, true); }

storage::PuntElem SaleArticleIndex::lookUp(const QString& code, bool codeOnly) {
  const QString key = code.trimmed();
  if (key.isEmpty()) return nullptr;
  if (!(signature_ == current()) || byText_.isEmpty()) rebuild();
  const auto it = byText_.constFind(key);
  if (it == byText_.constEnd()) return nullptr;
  const storage::PArchivio a = storage::ArticlesArchive();
  storage::PuntElem e = storage::FindElementByCode(a->PE, it.value());
  if (e == nullptr) return nullptr;
  // An article changed since the index was built: trust only a field that still holds the key.
  for (int field : kIndexedFields) {
    if (storage::GetElementPredefinedField(a, e, field).trimmed() == key) return e;
    if (codeOnly) break;
  }
  return nullptr;
}

}  // namespace retail
