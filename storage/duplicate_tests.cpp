// Duplicate tests of elements by VAT number and fiscal code or by the control field.
#include "storage/duplicate_tests.h"

#include "core/text_utils.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace storage {

// The two parts are joined without a separator, so a key to compare must be built by this same
// function.
QString GetDuplicateKeyOfVatAndTaxCode(PArchivio archive, const QString& recordText) {
  const QString vat = core::TrimUpper(GetRawPredefinedField(archive, recordText, kPartyVatNumber));
  const QString taxCode = core::TrimUpper(GetRawPredefinedField(archive, recordText, kPartyFiscalCode));
  return vat != taxCode ? vat + taxCode : vat;
}

// The key must be of the kind the archive's setting asks for: the VAT and fiscal code key, or the
// control field's value. A blank key is never a duplicate. Each element of the list is compared, a
// stored copy of the tested one included.
bool ExistsDuplicateElement(PArchivio archive, const QString& key) {
  if (archive == nullptr) return false;
  const QString k = core::TrimUpper(key);
  if (k.isEmpty()) return false;
  const bool byVat = archive->DAT.ContrDuplPivaCodFiscOk;
  const int field = archive->DAT.CAMPO_EL_CONTR;
  if (!byVat && !IsFieldNumberValid(field, archive->Arita)) return false;
  for (PuntElem e = archive->PE; e != nullptr; e = e->Psucc) {
    const QString value = byVat ? GetDuplicateKeyOfVatAndTaxCode(archive, e->STR_ELEM.text())
                                : core::TrimUpper(GetElementRawField(archive, e, field));
    if (value == k) return true;
  }
  return false;
}

}  // namespace storage
