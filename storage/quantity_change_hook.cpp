// The installed posting of a quantity change, or the placeholder.
#include "storage/quantity_change_hook.h"

#include "core/placeholder.h"

namespace storage {

namespace {

QuantityChangePosting& InstalledQuantityChangePosting() {
  static QuantityChangePosting posting;  // installed once for the run
  return posting;
}

}  // namespace

void InstallQuantityChangePosting(QuantityChangePosting posting) {
  InstalledQuantityChangePosting() = std::move(posting);
}
bool QuantityChangePostingInstalled() { return bool(InstalledQuantityChangePosting()); }

void PostArticleQuantityChange(const QuantityAdjustment& adjustment) {
  if (const QuantityChangePosting& posting = InstalledQuantityChangePosting()) {
    posting(adjustment);
    return;
  }
  core::NotYetAvailableQuietly(QStringLiteral("PostQuantityAdjustment"));
}

}  // namespace storage
