// The first-entry frame kept when the line editor is left.
#include "entry/posting_frame_store.h"

#include "core/state.h"
#include "documents/current_document.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/field_updates.h"

namespace entry {

namespace {

// Keeps the last first-entry frame in shared state when the editor hands it over, and later writes
// its text to the supplier's defaults and the document header.
struct PostingFrameState {
  std::optional<PostingFrameView> Kept;
};
PostingFrameState& PostingFrame() { return core::StateOf<PostingFrameState>(); }

constexpr int kSupplierPostingDefaults = 22;  // the supplier's first-entry register

}  // namespace

// Passing an empty optional drops the kept frame, and StorePostingFrameData then does nothing.
void KeepPostingFrameView(std::optional<PostingFrameView> view) { PostingFrame().Kept = std::move(view); }

void StorePostingFrameData() {
  const std::optional<PostingFrameView>& view = PostingFrame().Kept;
  if (!view) return;
  const QString text = CashBookFrameText(view->lines);
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  if (h.NOMECLIFATT > 0) {
    storage::PArchivio suppliers = storage::SuppliersArchive();
    // The supplier's register is filled only while it is blank, so defaults already stored are
    // never overwritten here.
    if (suppliers && storage::HasPredefinedField(suppliers, kSupplierPostingDefaults))
      if (storage::PuntElem supplier = storage::FindElementByCode(suppliers->PE, h.NOMECLIFATT);
          supplier &&
          storage::GetElementRawPredefinedField(suppliers, supplier, kSupplierPostingDefaults).trimmed().isEmpty())
        storage::SetElementFieldAndSave(supplier, suppliers, kSupplierPostingDefaults, text);
  }
  // Independent of the supplier step: the header takes the text whenever the box was ticked, even
  // with no party.
  if (view->cashBookTicked) h.sRegPnotaDoc = text;
}

}  // namespace entry
