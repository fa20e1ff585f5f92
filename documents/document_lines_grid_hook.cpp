// The installed lines grid, or the placeholder.
#include "documents/document_lines_grid_hook.h"

#include "core/placeholder.h"

namespace documents {

namespace {

// Holds the one installed function that fills a grid with document lines and forwards each request
// to it, or to a quiet placeholder while none is installed.
DocumentLinesGridFiller& InstalledDocumentLinesGridFiller() {
  static DocumentLinesGridFiller filler;  // installed once for the run
  return filler;
}

}  // namespace

void InstallDocumentLinesGridFiller(DocumentLinesGridFiller filler) {
  InstalledDocumentLinesGridFiller() = std::move(filler);
}
bool DocumentLinesGridFillerInstalled() { return bool(InstalledDocumentLinesGridFiller()); }

void FillDocumentLinesGridOf(QAbstractItemModel& grid, const ARTC* first, int kind) {
  // An empty std::function tests false, so installing an empty one brings the placeholder back.
  if (const DocumentLinesGridFiller& filler = InstalledDocumentLinesGridFiller()) {
    filler(grid, first, kind);
    return;
  }
  core::NotYetAvailableQuietly(QStringLiteral("FillDocumentLinesGrid"));
}

}  // namespace documents
