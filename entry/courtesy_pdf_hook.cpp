// The installed maker of the courtesy PDF, or its placeholder.
#include "entry/courtesy_pdf_hook.h"

#include <utility>

#include "core/placeholder.h"

namespace entry {

namespace {
CourtesyPdfMaker& Maker() {
  static CourtesyPdfMaker maker;  // installed once for the run
  return maker;
}
}  // namespace

void InstallCourtesyPdfMaker(CourtesyPdfMaker maker) { Maker() = std::move(maker); }
bool CourtesyPdfMakerInstalled() { return bool(Maker()); }

QString MakeCourtesyPdf(const documents::DocumentRef& document) {
  if (Maker()) return Maker()(document);
  core::NotYetAvailable(QStringLiteral("MakeCourtesyPdfForAttachment"));
  return {};
}

}  // namespace entry
