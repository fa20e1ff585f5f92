#pragma once
// Rows whose code the articles archive does not know ("New" in column 0): found as article
// code, barcode or supplier code, also with the supplier's code prefix in front.
#include <QString>

namespace entry {

class LineEditorGrid;

inline const QString kNewRowMark = QStringLiteral("New");

// In purchase documents the chosen supplier's "Prefisso Cod.Art. Fornitore", trimmed.
QString GetSupplierCodePrefix();

// Marks the used rows: "New" for an unknown code (and, with the kind's parameter, for a row
// with description and quantity but no code), the row number for the others. In an editable
// purchase document a found row takes the archive's own writing of the code. The rows marked.
int MarkNewArticleRows(LineEditorGrid& grid, const QString& supplierPrefix);

}  // namespace entry
