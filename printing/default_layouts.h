#pragma once
// The plain A4 layouts a new company starts with, so that every document kind prints and
// makes its PDF from the first day: letterhead, document data, recipient, detail lines and
// totals, in millimetres; and the invoices' layout for withholding tax.
#include <QString>

#include "printing/pdp_layout.h"

namespace printing {

// The default layout (the same for every kind: the captions follow the kind when printing).
PdpLayoutState DefaultLayout();
// The default layout with the withholding's rows: the contribution, the taxable amount, the VAT,
// the invoice's total, the withholding taken off it and the net to pay.
PdpLayoutState WithholdingLayout();
// Its name: the invoices' slot 6 (which prints a document with withholding tax) takes the first
// layout named "FAT058...".
QString WithholdingLayoutName();
// Writes, into the documents folder, the default layout of every document kind under the name
// the kind's default document parameters give layout slot 1, and the withholding layout, unless
// a file of that name is there; false when one could not be written (reported).
bool InstallDefaultLayouts();

}  // namespace printing
