// The articles the sale screen creates through the new-article entry.
#include "retail/sale_article_creation.h"

#include "core/custom_parameters_state.h"
#include "masters/master_records.h"

namespace retail {

namespace {

storage::PuntElem LastArticleElement() {
  storage::PuntElem e = storage::ArticlesArchive() ? storage::ArticlesArchive()->PE : nullptr;
  while (e != nullptr && e->Psucc != nullptr) e = e->Psucc;
  return e;
}

}  // namespace

void ClearArticleMarks() {
  if (storage::PArchivio a = storage::ArticlesArchive())
    for (storage::PuntElem e = a->PE; e != nullptr; e = e->Psucc) e->ValidoGrd = e->ValidoSel = false;
}

bool InsertArticleWithPresets(bool applyPresets, bool automatic) {
  masters::MasterRecordsState& m = masters::MasterRecords();
  const bool succession = m.InsertInSuccession;
  m.InsertInSuccession = false;  // one article per creation
  const bool saved = masters::InsertMasterRecord(storage::ArticlesArchive(),
                                                 {.applyPresets = applyPresets, .saveWithoutShowing = automatic});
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
  const storage::PuntElem before = LastArticleElement();
  InsertArticleWithPresets(preset, false);
  const storage::PuntElem after = LastArticleElement();
  if (after == nullptr || after == before) return nullptr;
  storage::ArticlesArchive()->PElemtr = after;
  after->ValidoSel = true;
  return after;
}

}  // namespace retail
