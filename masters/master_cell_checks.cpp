// Checks of a value left in the master-record form's grid.
#include "masters/master_cell_checks.h"

#include "core/char_filters.h"
#include "core/date_text_parse.h"
#include "core/messages.h"
#include "core/number_format_texts.h"
#include "masters/master_entry.h"
#include "storage/archive_names.h"
#include "storage/case_rules.h"
#include "storage/check_characters.h"
#include "storage/duplicate_tests.h"
#include "storage/field_access.h"

namespace masters {

namespace master_cell_checks {

constexpr int kVatNumber = 9, kTaxCode = 10, kColour = 51, kCountryPrefix = 50;
constexpr int kLockedField = 2;

// The VAT and fiscal-code fields checked by the grid; 0 when the archive checks none.
struct FiscalFields {
  int vat = 0;
  int tax = 0;
};
FiscalFields FiscalFieldsOf(storage::PArchivio a) {
  if (storage::IsArticleTypeArchive(a)) return {};
  const bool both = a->DAT.ContrDuplPivaCodFiscOk;
  return {a->DAT.ControllarePivaOk || both ? storage::GetPredefinedFieldNumber(a, kVatNumber) : 0,
          a->DAT.ControllareCFisOk || both ? storage::GetPredefinedFieldNumber(a, kTaxCode) : 0};
}

// Ditto marks: "+" takes the row above, "++n" the value of row n.
QString ResolveDitto(const QString& value, int row, const QList<int>& gridFields) {
  if (value == QLatin1String("+")) return row > 0 ? MasterFieldValue(gridFields[row - 1]) : value;
  if (value.contains(QLatin1String("++"))) {
    const int source = QString(value).remove(QLatin1String("++")).trimmed().toInt() - 1;
    return source >= 0 && source < gridFields.size() ? MasterFieldValue(gridFields[source]) : value;
  }
  return core::RemoveControlChars(value).trimmed();
}

// Number, date and case formatting by the field's kind.
QString FormatByKind(storage::PArchivio a, int field, const QString& value) {
  const storage::INF_CAMPI& d = a->DatiCampi[field];
  if (d.NUMOK == 1) {
    QString text = core::NormalizeNumberField(value, d.ARRNM);
    if (text.size() > d.LunghCampo) text.replace(QLatin1Char('.'), QLatin1Char(' ')).remove(QLatin1Char(' '));
    return text;
  }
  if (d.NUMOK == 2) {
    QString text = core::NormalizeDateField(value);
    if (d.LunghCampo == 8 && text.size() == 10) text.remove(6, 2);  // dd/mm/yyyy -> dd/mm/yy
    return text;
  }
  if (d.ARRNM > 0) return storage::ApplyFieldCaseRule(a, value, field);
  return value;
}

bool IsForeign(storage::PArchivio a) {
  const int prefix = storage::GetPredefinedFieldNumber(a, kCountryPrefix);
  if (prefix <= 0) return false;
  const QString value = MasterFieldValue(prefix).trimmed();
  return !value.isEmpty() && value.compare(QLatin1String("IT"), Qt::CaseInsensitive) != 0;
}

bool IsDigitsOnly(const QString& text) {
  for (QChar c : text)
    if (!c.isDigit()) return false;
  return true;
}

// The fiscal checks of step 9; false when an error was shown.
bool CheckFiscalValue(storage::PArchivio a, int field, const FiscalFields& roles) {
  QString value = MasterFieldValue(field);
  value.remove(QLatin1Char(' '));
  if (value.isEmpty() || IsForeign(a) || value == QLatin1String("00000000000") || value == QLatin1String("99999999999"))
    return true;
  const bool isVat = field == roles.vat, isTax = field == roles.tax;
  if (isTax) SetMasterFieldValue(field, MasterFieldValue(field).toUpper());
  const bool vatWrong = isVat && !storage::IsValidVatNumber(value);
  const bool taxWrong = isTax && !storage::IsValidTaxCodeChecksum(value.toUpper()) && !IsDigitsOnly(value);
  if (isVat && isTax) {
    if (!storage::IsValidVatNumber(value) && !storage::IsValidTaxCodeChecksum(value.toUpper()) && !IsDigitsOnly(value)) {
      core::ShowError(QStringLiteral("Dati Fiscali errati"));
      return false;
    }
    return true;
  }
  if (vatWrong) core::ShowError(QStringLiteral("Partita IVA errata"));
  if (taxWrong) core::ShowError(QStringLiteral("Codice Fiscale errato"));
  return !vatWrong && !taxWrong;
}

// The duplicate test of step 12; false when an error was shown.
bool CheckDuplicate(storage::PArchivio a, int field, const FiscalFields& roles) {
  QString key;
  if (a->DAT.ContrDuplPivaCodFiscOk) {
    if (field != roles.vat && field != roles.tax) return true;
    const QString vat = MasterFieldValue(roles.vat).trimmed(), tax = MasterFieldValue(roles.tax).trimmed();
    key = vat == tax || tax.isEmpty() ? vat : vat + tax;
  } else {
    if (!a->DAT.ContrDuplInserOk || field != a->DAT.CAMPO_EL_CONTR) return true;
    key = MasterFieldValue(field).trimmed();
  }
  if (key.isEmpty() || !storage::ExistsDuplicateElement(a, key.toUpper())) return true;
  const QChar quote(u'"');
  core::ShowError(QStringLiteral("ATTENZIONE, ") + quote + storage::GetElementNameSingular(a) + quote +
                  QStringLiteral(" duplicato"));
  return false;
}

}  // namespace master_cell_checks

bool ValidateFieldCell(int row, const QList<int>& gridFields, bool markModified) {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  if (a == nullptr || row < 0 || row >= gridFields.size()) return true;
  const int field = gridFields[row];
  if (!storage::IsFieldNumberValid(field, a->Arita)) return true;
  namespace c = master_cell_checks;
  QString value = c::ResolveDitto(MasterFieldValue(field), row, gridFields);
  if (markModified) f.Modified = true;
  value = c::FormatByKind(a, field, value);
  const c::FiscalFields roles = c::FiscalFieldsOf(a);
  const int length = a->DatiCampi[field].LunghCampo;
  const bool packs = field == roles.vat || field == roles.tax ||
                     (storage::IsArticleTypeArchive(a) && field == storage::GetPredefinedFieldNumber(a, c::kColour));
  if (packs && value.size() > length) value.remove(QLatin1Char(' '));
  SetMasterFieldValue(field, value.left(length));
  bool right = true;
  if (field == roles.vat || field == roles.tax) right = c::CheckFiscalValue(a, field, roles);
  if (f.Mode == MasterFormMode::Insert) right = c::CheckDuplicate(a, field, roles) && right;
  return right;
}

bool CheckFieldEditRules(int field, const QString& previous) {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  if (a == nullptr || !storage::IsFieldNumberValid(field, a->Arita)) return true;
  if (a->DatiCampi[field].MODIF != master_cell_checks::kLockedField || MasterFieldValue(field) == previous) return true;
  SetMasterFieldValue(field, previous);
  const QChar quote(u'"');
  core::ShowError(QStringLiteral("Campo ") + quote + a->DatiCampi[field].NomeCampo.trimmed() + quote +
                  QStringLiteral(" non modificabile (sbloccabile da Archivi ... Dati Campi)"));
  return false;
}

}  // namespace masters
