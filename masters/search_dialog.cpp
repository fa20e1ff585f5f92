// The search dialog installed by the forms library.
#include "masters/search_dialog.h"

#include "core/state.h"

namespace masters {

namespace search_dialog_detail {
struct InstalledDialog {
  SearchDialog* dialog = nullptr;
};
}  // namespace search_dialog_detail

void InstallSearchDialog(SearchDialog* dialog) {
  core::StateOf<search_dialog_detail::InstalledDialog>().dialog = dialog;
}

SearchDialog* InstalledSearchDialog() { return core::StateOf<search_dialog_detail::InstalledDialog>().dialog; }

}  // namespace masters
