#pragma once
// The help texts of the predefined fields: a line that says what the field holds, given to the
// fields of a new company's archives as their help (LHELP, shown above the entry form's help
// panel, beside the field's help page of the help folder).
#include <QString>

#include "storage/archive_types.h"

namespace storage {

// The help of predefined field p of a layout (0 articles, 1 clients, 2 suppliers, as
// PredefinedNameOfLayout); empty for a number without a field.
QString PredefinedHelpOfLayout(int layout, int predefined);
// The help of predefined field p of the archive's own layout.
QString GetDefaultFieldHelp(PArchivio archive, int predefined);

}  // namespace storage
