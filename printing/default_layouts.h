#pragma once
// The plain A4 layouts a new company starts with, so that every document kind prints and
// makes its PDF from the first day: letterhead, document data, recipient, detail lines and
// totals, in millimetres.
#include <QString>

#include "printing/pdp_layout.h"

namespace printing {

// The default layout (the same for every kind: the captions follow the kind when printing).
PdpLayoutState DefaultLayout();
// Writes, into the documents folder, the default layout of every document kind under the name
// the kind's default document parameters give layout slot 1, unless a file of that name is
// there; false when one could not be written (reported).
bool InstallDefaultLayouts();

}  // namespace printing
