#pragma once
// The plain A4 layouts a new company starts with, so that every document kind prints and
// makes its PDF from the first day: letterhead, document data, recipient, detail lines and
// totals, in millimetres; and the invoices' and the quotes' layouts for withholding tax.
#include <QString>

#include "printing/pdp_layout.h"

namespace printing {

// The default layout (the same for every kind: the captions follow the kind when printing).
PdpLayoutState DefaultLayout();
// The default layout with the withholding's rows: a contribution charged on top, the taxable
// amount, the VAT, the document's total, the withholding and a withheld contribution taken off
// it, and the net to pay. The invoices' (kinds 1 and 5) reads "Totale fattura", the quotes' (kind
// 4, a professional's pro-forma invoice) "Totale documento".
PdpLayoutState WithholdingLayout(int kind = 1);
// Its name: slot 6 (which prints a document with withholding tax) of the invoices takes the first
// layout named "FAT058...", of the quotes the first named "PRE058..."; empty for the other kinds.
QString WithholdingLayoutName(int kind = 1);
// Writes, into the documents folder, the default layout of every document kind under the name
// the kind's default document parameters give layout slot 1, and the two withholding layouts,
// unless a file of that name is there; false when one could not be written (reported).
bool InstallDefaultLayouts();

}  // namespace printing
