#pragma once
// The condensing of the current document's lines (MergeEqualDocumentLines, declared with the
// warehouse services) and the small line routines of the print layouts and the line editor.
#include <QString>

#include "documents/document_lines.h"
#include "documents/document_records.h"
#include "warehouse/warehouse_services.h"

namespace warehouse {

// MergeEqualDocumentLines on the lines given (a print's copy of a document's lines), of a document
// of that year: a free gift and a line's amount are judged by it; with no year (0), lines of
// several documents, each judged by its own document's year (ecAnno).
void MergeEqualLinesOf(documents::LineChain lines, MergePrices prices, GroupArticlesMode mode, int prefixLength,
                       int documentYear);

// The line's quantity and packages; both 0 for no line.
inline void GetLineQuantities(const documents::ARTC* line, double& quantity, double& packages) {
  quantity = line ? line->REC.QTA1 : 0;
  packages = line ? line->REC.Ncolli : 0;
}

inline void CopyLineText(const QString& text, QString& target) { target = text; }

}  // namespace warehouse
