// The list filters "Attivi" and "Giacenza" of a search.
#include "masters/search_list_filters.h"

#include "core/number_format_parse.h"
#include "core/text_utils.h"
#include "masters/search_state.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace masters {

// Narrows a finished search by clearing ValidoGrd on elements already in the result; it never sets
// the flag, so both passes can only remove. The first pass judges the active field, the second the
// current quantity of what the first one left. Without an archive, or with neither filter shown,
// nothing changes.
void ApplyListFilters() {
  SearchState& s = Search();
  storage::PArchivio a = s.archive;
  if (a == nullptr) return;
  const SearchControls& c = s.controls;
  if (c.activeShown && (c.activeChoice == 0 || c.activeChoice == 1)) {
    for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
      if (!e->ValidoGrd) continue;
      const QString v = core::TrimControls(storage::GetElementRawField(a, e, a->DAT.iNcAttivo));
      // An empty field counts as active, so such an element stays with choice 0 and drops out with
      // choice 1.
      const bool isActive = v.isEmpty() || core::IsYesText(v);
      if (isActive != (c.activeChoice == 0)) e->ValidoGrd = false;
    }
  }
  if (c.stockShown && c.stockChoice == 1 && storage::IsPredefinedFieldMapped(a, storage::kArtCurrentQuantity)) {
    // Composed articles may stay at zero stock only when the option is ticked and the archive maps
    // that field.
    const bool composed = c.composedZeroStock && storage::IsPredefinedFieldMapped(a, storage::kArtComposed);
    for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
      if (!e->ValidoGrd) continue;
      if (core::TextToFloatDef0(storage::GetElementRawPredefinedField(a, e, storage::kArtCurrentQuantity), 30) > 0)
        continue;
      if (composed && core::IsYesText(storage::GetElementRawPredefinedField(a, e, storage::kArtComposed))) continue;
      e->ValidoGrd = false;
    }
  }
}

}  // namespace masters
