#include "support/document_generator.h"

namespace bench_support {

void AppendVariedDocumentLines(int lines, int first, std::span<const double> vatRates,
                               const std::function<void(documents::ARTC&, int)>& more) {
  for (int i = first; i < first + lines; ++i) {
    documents::ARTC* node = documents::NewDocumentLine();
    node->REC.CODART = QStringLiteral("ART%1").arg(i % 500);
    node->REC.DSCR = QStringLiteral("Articolo %1").arg(i);
    node->REC.QTA1 = 1 + i % 7;
    node->REC.PRZ = 3.15 + (i % 13) * 1.7;
    node->REC.IVA3 = vatRates[size_t(i) % vatRates.size()];
    node->REC.SC1 = i % 3 == 0 ? 10 : 0;
    if (more) more(*node, i);
    documents::AppendDocumentLine(node);
  }
}

}  // namespace bench_support
