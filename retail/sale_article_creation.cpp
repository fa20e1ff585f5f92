// The articles the sale screen creates through the new-article entry.
#include "retail/sale_article_creation.h"

#include "core/custom_parameters_state.h"
#include "masters/master_records.h"
#include "storage/element_list.h"

namespace retail {

// Creates an article through the new-article entry and finds out whether one was appended.
// CreateArticleForTypedCode clears the marks and old presets, queues the typed code, runs
// InsertArticleWithPresets and compares the archive's last element before and after. The steps
// work on the shared articles archive and masters state, so the clearing must come before the
// presets.
void ClearArticleMarks() {
  if (storage::PArchivio a = storage::ArticlesArchive()) storage::SetAllShownAndSelected(a->PE, false);
}

bool InsertArticleWithPresets(bool applyPresets, bool automatic) {
  masters::MasterRecordsState& m = masters::MasterRecords();
  const bool succession = m.InsertInSuccession;
  m.InsertInSuccession = false;  // one article per creation
  const bool saved = masters::InsertMasterRecord(storage::ArticlesArchive(),
                                                 {.applyPresets = applyPresets, .saveWithoutShowing = automatic});
  // The user's setting is put back whether or not an article was saved, so later entries still
  // follow it.
  m.InsertInSuccession = succession;
  return saved;
}

storage::PuntElem CreateArticleForTypedCode(const QString& code) {
  if (storage::ArticlesArchive() == nullptr) return nullptr;
  const core::CustomisationState& o = core::Customisation();
  ClearArticleMarks();
  masters::ClearMasterPresetValues();
  const bool preset = masters::PresetTypedArticleCode(code.trimmed(), {.keepCode = o.RetailSaleCopyToCode,
                                                                       .articleCode = o.RetailSaleSearchArticle,
                                                                       .barcode = o.RetailSaleSearchBarcode,
                                                                       .supplierCode = o.RetailSaleSearchSupplier});
  const storage::PuntElem before = storage::GetLastElement(storage::ArticlesArchive()->PE);
  InsertArticleWithPresets(preset, false);
  const storage::PuntElem after = storage::GetLastElement(storage::ArticlesArchive()->PE);
  // On an empty archive before is null and the first article still differs from it; an entry
  // closed without saving leaves both equal.
  if (after == nullptr || after == before) return nullptr;
  storage::ArticlesArchive()->PElemtr = after;
  after->ValidoSel = true;
  return after;
}

}  // namespace retail
