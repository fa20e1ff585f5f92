// The articles' code and barcode indexes.
#include "documents/document_lookup_index.h"

#include "core/state.h"
#include "core/text_utils.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

namespace documents {

namespace document_lookup_index {

struct CodeIndexState {
  ArticleFieldIndex index;
};
struct BarcodeIndexState {
  ArticleFieldIndex index;
};

QString Chopped(QString text) {
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1) == QLatin1Char(' ')) --end;
  text.truncate(end);
  return text;
}

}  // namespace document_lookup_index

ArticleFieldForm ArticleFieldFormOf(storage::PArchivio archive, int field) {
  ArticleFieldForm form;
  if (archive == nullptr || !storage::IsFieldNumberValid(field, archive->Arita)) return form;
  const storage::INF_CAMPI& f = archive->DatiCampi[std::size_t(field)];
  form.start = f.InizioCampo - 1;
  form.length = f.LunghCampo;
  // Text fields without the upper-case rule compare in capitals; the others as stored.
  form.upper = !(f.NUMOK == 1 || (f.NUMOK == 0 && f.ARRNM == 1));
  form.valid = form.start >= 0 && form.length > 0;
  return form;
}

ArticleFieldIndex& ArticleCodeIndex() { return core::StateOf<document_lookup_index::CodeIndexState>().index; }
ArticleFieldIndex& ArticleBarcodeIndex() { return core::StateOf<document_lookup_index::BarcodeIndexState>().index; }

ArticleFieldIndex::Signature ArticleFieldIndex::current(int field) {
  const storage::PArchivio a = storage::ArticlesArchive();
  if (a == nullptr) return {};
  return {a, a->PE, a->NUM_EL_ARCH, a->MAX_NUMCOD_EL, field};
}

void ArticleFieldIndex::rebuild(int field) {
  using document_lookup_index::Chopped;
  byText_.clear();
  signature_ = current(field);
  const storage::PArchivio a = storage::ArticlesArchive();
  const ArticleFieldForm form = ArticleFieldFormOf(a, field);
  if (!form.valid) return;
  byText_.reserve(a->NUM_EL_ARCH);
  for (storage::PuntElem e = a->PE; e; e = e->Psucc) {
    QString text = Chopped(e->STR_ELEM.mid(form.start, form.length));
    if (form.upper) text = core::UpperText(text);
    // The first article in list order keeps a text several hold, as the scan finds it.
    if (!text.isEmpty() && !byText_.contains(text)) byText_.insert(text, e->CodiceInt);
  }
}

storage::PuntElem ArticleFieldIndex::find(int field, const QString& key) {
  using document_lookup_index::Chopped;
  const QString wanted = Chopped(key);
  if (wanted.isEmpty()) return nullptr;
  if (!(signature_ == current(field))) rebuild(field);
  const auto it = byText_.constFind(wanted);
  if (it == byText_.constEnd()) return nullptr;
  const storage::PArchivio a = storage::ArticlesArchive();
  storage::PuntElem e = storage::FindElementByCode(a->PE, it.value());
  if (e == nullptr) return nullptr;
  // An article changed since the index was built: trust only a field that still holds the key.
  const ArticleFieldForm form = ArticleFieldFormOf(a, field);
  QString text = Chopped(e->STR_ELEM.mid(form.start, form.length));
  if (form.upper) text = core::UpperText(text);
  return text == wanted ? e : nullptr;
}

}  // namespace documents
