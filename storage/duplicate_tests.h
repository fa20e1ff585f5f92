#pragma once
// Duplicate tests of a new or changed element: the same VAT number and fiscal code, or the
// same value of the archive's control field, already in the list.
#include <QString>

#include "storage/archive_types.h"

namespace storage {

// VAT number, then the fiscal code when it differs from it (both trimmed, in capitals).
QString GetDuplicateKeyOfVatAndTaxCode(PArchivio archive, const QString& recordText);
// True when an element of the list has the key (VAT and fiscal code, or the control field).
bool ExistsDuplicateElement(PArchivio archive, const QString& key);

}  // namespace storage
