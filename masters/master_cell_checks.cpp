// Checks of a value left in the master-record form's grid.
#include "masters/master_cell_checks.h"

#include "core/char_filters.h"
#include "core/date_text_parse.h"
#include "core/messages.h"
#include "core/number_format_texts.h"
#include "core/text_utils.h"
#include "masters/master_form_state.h"
#include "masters/municipalities.h"
#include "storage/archive_names.h"
#include "storage/case_rules.h"
#include "storage/check_characters.h"
#include "storage/duplicate_tests.h"
#include "storage/field_access.h"
#include "storage/field_formulas.h"
#include "storage/record_file.h"

namespace masters {

namespace master_cell_checks {

// Predefined numbers, not positions: GetPredefinedFieldNumber turns them into the archive's own
// field numbers.
constexpr int kVatNumber = 9, kTaxCode = 10, kColour = 51, kCountryPrefix = 50;
constexpr int kTown = 4, kProvince = 5, kPostcode = 6, kRegion = 7;
// Edit modes of a field in the entry form.
constexpr int kConfirmChange = 1, kLockedField = 2, kMandatory = 3, kNotToInsert = 4;

QString QuotedFieldName(storage::PArchivio a, int field) {
  const QChar quote(u'"');
  return QStringLiteral("Campo ") + quote + a->DatiCampi[field].NomeCampo.trimmed() + quote;
}

// A found town's name into the cell, its province, postcode and region into their fields.
void LookUpTown(storage::PArchivio a, int field, const QString& town) {
  // A town that is not found changes nothing, so the cell keeps what was typed.
  if (town.isEmpty() || !LookUpMunicipality(town, true, false)) return;
  const MunicipalitiesState& m = Municipalities();
  // Fields the archive does not have are skipped, and each value is cut to the length of its
  // target field.
  const auto put = [&](int target, const QString& value) {
    if (storage::IsFieldNumberValid(target, a->Arita))
      SetMasterFieldValue(target, value.trimmed().left(a->DatiCampi[target].LunghCampo));
  };
  put(field, m.FoundTown);
  put(storage::GetPredefinedFieldNumber(a, kProvince), m.FoundProvince);
  put(storage::GetPredefinedFieldNumber(a, kPostcode), m.FoundTownCode);
  put(storage::GetPredefinedFieldNumber(a, kRegion), m.FoundRegion);
}

// The VAT and fiscal-code fields checked by the grid; 0 when the archive checks none.
struct FiscalFields {
  int vat = 0;
  int tax = 0;
};
FiscalFields FiscalFieldsOf(storage::PArchivio a) {
  if (storage::IsArticleTypeArchive(a)) return {};
  // The duplicate test on the pair needs both fields, so this option switches both roles on even
  // when their own check flags are off.
  const bool both = a->DAT.ContrDuplPivaCodFiscOk;
  return {a->DAT.ControllarePivaOk || both ? storage::GetPredefinedFieldNumber(a, kVatNumber) : 0,
          a->DAT.ControllareCFisOk || both ? storage::GetPredefinedFieldNumber(a, kTaxCode) : 0};
}

// Ditto marks: "+" takes the row above, "++n" the value of row n.
QString ResolveDitto(const QString& value, int row, const QList<int>& gridFields) {
  // On the first row there is nothing above, so "+" stays as typed.
  if (value == QLatin1String("+")) return row > 0 ? MasterFieldValue(gridFields[row - 1]) : value;
  if (value.contains(QLatin1String("++"))) {
    // Rows are counted from 1: "++3" gives index 2, the third grid row. Text that is not a number
    // makes toInt answer 0, hence index -1, and the value is left as typed.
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
    // Only a number too long for its field gives up its dots and spaces: "1.234.567" in a field of
    // 8 becomes "1234567".
    if (text.size() > d.LunghCampo) text.replace(QLatin1Char('.'), QLatin1Char(' ')).remove(QLatin1Char(' '));
    return text;
  }
  if (d.NUMOK == 2) {
    QString text = core::NormalizeDateField(value);
    if (d.LunghCampo == 8 && text.size() == 10) text.remove(6, 2);  // dd/mm/yyyy -> dd/mm/yy
    return text;
  }
  // ARRNM has two uses: for number fields it is handed to the number formatting, while for text
  // fields a value above 0 switches the case rule on.
  if (d.ARRNM > 0) return storage::ApplyFieldCaseRule(a, value, field);
  return value;
}

// The record's country prefix as typed; empty when the archive has none.
QString CountryPrefix(storage::PArchivio a) {
  const int prefix = storage::GetPredefinedFieldNumber(a, kCountryPrefix);
  return prefix > 0 ? MasterFieldValue(prefix).trimmed() : QString();
}

// An empty prefix counts as domestic, and "it" is accepted in either case.
bool IsForeign(storage::PArchivio a) {
  const QString value = CountryPrefix(a);
  return !value.isEmpty() && value.compare(QLatin1String("IT"), Qt::CaseInsensitive) != 0;
}

// Empty text answers true; CheckFiscalValue has already left by then.
bool IsDigitsOnly(const QString& text) {
  for (QChar c : text)
    if (!c.isDigit()) return false;
  return true;
}

// The fiscal checks of step 9; false when an error was shown.
bool CheckFiscalValue(storage::PArchivio a, int field, const FiscalFields& roles) {
  QString value = MasterFieldValue(field);
  // Spaces are removed from the local copy only; the cell keeps them.
  value.remove(QLatin1Char(' '));
  // Empty cells, foreign records and these two eleven-digit values pass without a checksum.
  if (value.isEmpty() || IsForeign(a) || value == QLatin1String("00000000000") || value == QLatin1String("99999999999"))
    return true;
  const bool isVat = field == roles.vat, isTax = field == roles.tax;
  // The cell is upper-cased even if the code then proves wrong, so the user sees it in the form
  // that was checked.
  if (isTax) SetMasterFieldValue(field, MasterFieldValue(field).toUpper());
  const bool vatWrong = isVat && !storage::IsValidVatNumber(value);
  // A code made only of digits is not reported here, even when its checksum as a fiscal code
  // fails.
  const bool taxWrong = isTax && !storage::IsValidTaxCodeChecksum(value.toUpper()) && !IsDigitsOnly(value);
  // One field may serve both roles. Then it is enough that the value passes as either code or is
  // all digits, and a single message covers both.
  if (isVat && isTax) {
    if (!storage::IsValidVatNumber(value) && !storage::IsValidTaxCodeChecksum(value.toUpper()) &&
        !IsDigitsOnly(value)) {
      core::ShowError(QStringLiteral("Dati Fiscali errati") +
                      storage::FiscalDataFaultDetail(a->DatiCampi[field].NomeCampo.trimmed(), value.toUpper()));
      return false;
    }
    return true;
  }
  // As "Dati Fiscali errati": the field, the code and why, so the user knows what to mend.
  const QString name = a->DatiCampi[field].NomeCampo.trimmed();
  // At most one of the two messages appears, because a field with both roles has already returned
  // above.
  if (vatWrong)
    core::ShowError(QStringLiteral("Partita IVA errata") +
                    storage::CodeFaultDetail(name, value, storage::VatNumberFault(value)));
  if (taxWrong)
    core::ShowError(QStringLiteral("Codice Fiscale errato") +
                    storage::CodeFaultDetail(name, value.toUpper(), storage::TaxCodeFault(value.toUpper())));
  return !vatWrong && !taxWrong;
}

// The duplicate test of step 12; false when an error was shown.
bool CheckDuplicate(storage::PArchivio a, int field, const FiscalFields& roles) {
  QString key;
  if (a->DAT.ContrDuplPivaCodFiscOk) {
    if (field != roles.vat && field != roles.tax) return true;
    const QString vat = MasterFieldValue(roles.vat).trimmed(), tax = MasterFieldValue(roles.tax).trimmed();
    // Equal codes or a missing fiscal code leave the VAT number alone as the key; two different
    // codes are joined, so "123" and "ABC" give "123ABC".
    key = vat == tax || tax.isEmpty() ? vat : vat + tax;
  } else {
    // Without the pair option, only the archive's chosen control field is tested, and only if its
    // own option is on.
    if (!a->DAT.ContrDuplInserOk || field != a->DAT.CAMPO_EL_CONTR) return true;
    key = MasterFieldValue(field).trimmed();
  }
  // An empty key is not looked up, so records without a code do not count as duplicates of each
  // other.
  if (key.isEmpty() || !storage::ExistsDuplicateElement(a, key.toUpper())) return true;
  const QChar quote(u'"');
  core::ShowError(QStringLiteral("ATTENZIONE, ") + quote + storage::GetElementNameSingular(a) + quote +
                  QStringLiteral(" duplicato"));
  return false;
}

}  // namespace master_cell_checks

// Only a VAT number too long for its field is replaced by its plain form. ValidateFieldCell still
// cuts the result if it does not fit.
QString KeptTypedValue(storage::PArchivio a, int field, const QString& value, const QString& country) {
  // A value that fits is kept as typed: one cut by an earlier save still tells its number.
  if (storage::IsArticleTypeArchive(a) ||
      field != storage::GetPredefinedFieldNumber(a, master_cell_checks::kVatNumber) ||
      value.size() <= a->DatiCampi[field].LunghCampo)
    return value;
  return storage::PlainVatNumber(value, country);
}

// Answers 0 when no lookup is wanted. The archive must have a province or a postcode field to
// fill; a region field alone is not enough.
int TownFieldOf(storage::PArchivio a) {
  if (a == nullptr || storage::IsArticleTypeArchive(a) || !a->DAT.AggiornareCapOk) return 0;
  namespace c = master_cell_checks;
  const int town = storage::GetPredefinedFieldNumber(a, c::kTown);
  const bool fills =
      storage::GetPredefinedFieldNumber(a, c::kProvince) > 0 || storage::GetPredefinedFieldNumber(a, c::kPostcode) > 0;
  return town > 0 && fills ? town : 0;
}

// Builds a record from the form's values, runs the formulas on a copy and brings back the
// differences. Field n sits at index n - 1 of FieldValues.
void ApplyGridFormulas() {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  if (a == nullptr) return;
  QString before;
  storage::InitRecordText(before, true);
  for (int n = 1; n <= a->Arita && n <= f.FieldValues.size(); ++n)
    storage::SetField(a, before, f.FieldValues[n - 1], n);
  QString after = before;
  storage::ApplyFieldFormulas(a, after, storage::FormulaRules::EntryForm);
  // Only the computed fields change: the others keep what the user typed, untrimmed.
  for (int n = 1; n <= a->Arita && n <= f.FieldValues.size(); ++n) {
    // Both sides are read back from record text, so whatever storing does to a value affects them
    // alike and is not mistaken for a computed change.
    const QString value = storage::GetField(a, after, n);
    if (value != storage::GetField(a, before, n)) f.FieldValues[n - 1] = value;
  }
}

// Normalizes the cell, stores it and then checks it. The stored value stays even when the answer
// is false, so the user can correct it. A row or field that does not exist counts as right.
bool ValidateFieldCell(int row, const QList<int>& gridFields, CellCheck check) {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  if (a == nullptr || row < 0 || row >= gridFields.size()) return true;
  const int field = gridFields[row];
  if (!storage::IsFieldNumberValid(field, a->Arita)) return true;
  namespace c = master_cell_checks;
  // Ditto marks are resolved first, so a copied value goes through the same formatting and checks
  // as a typed one.
  QString value = c::ResolveDitto(MasterFieldValue(field), row, gridFields);
  if (check.markModified) f.Modified = true;
  if (check.lookUpTown && field == TownFieldOf(a) && !c::IsForeign(a)) {
    // The typed town is stored before the lookup and read back after it: the cell then holds the
    // found name, or the typed one if nothing was found.
    SetMasterFieldValue(field, value);
    c::LookUpTown(a, field, value);
    value = MasterFieldValue(field);
  }
  value = c::FormatByKind(a, field, value);
  value = KeptTypedValue(a, field, value, c::CountryPrefix(a));
  const c::FiscalFields roles = c::FiscalFieldsOf(a);
  const int length = a->DatiCampi[field].LunghCampo;
  const bool packs = field == roles.vat || field == roles.tax ||
                     (storage::IsArticleTypeArchive(a) && field == storage::GetPredefinedFieldNumber(a, c::kColour));
  // Spaces go before the cut so that they do not cost real characters: "AB 12 CD" in a field of 6
  // becomes "AB12CD" instead of "AB 12 ".
  if (packs && value.size() > length) value.remove(QLatin1Char(' '));
  // Must come before the checks below, which read the cell and not this variable.
  SetMasterFieldValue(field, value.left(length));
  bool right = true;
  if (field == roles.vat || field == roles.tax) right = c::CheckFiscalValue(a, field, roles);
  // Runs before the duplicate test, so that a control field computed by a formula is compared with
  // its new value.
  if (f.Mode == MasterFormMode::Insert || f.Mode == MasterFormMode::Modify) ApplyGridFormulas();
  // CheckDuplicate stands on the left so that it runs even when the fiscal check has failed; the
  // other way round, && would skip it.
  if (f.Mode == MasterFormMode::Insert) right = c::CheckDuplicate(a, field, roles) && right;
  return right;
}

// Applies the field's edit mode when the user leaves it. A locked field or a refused change gets
// "previous" back, so the caller must pass the value the cell had before editing.
bool CheckFieldEditRules(int field, const QString& previous, bool movingToAnotherRow) {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  if (a == nullptr || !storage::IsFieldNumberValid(field, a->Arita)) return true;
  if (f.Mode != MasterFormMode::Insert && f.Mode != MasterFormMode::Modify) return true;
  namespace c = master_cell_checks;
  const int mode = a->DatiCampi[field].MODIF;
  // Spaces added or removed at the ends do not count as a change.
  const bool changed = MasterFieldValue(field).trimmed() != previous.trimmed();
  if (mode == c::kLockedField) {  // always, even with the checks off
    if (!changed) return true;
    SetMasterFieldValue(field, previous);
    core::ShowError(c::QuotedFieldName(a, field) +
                    QStringLiteral(" non modificabile (sbloccabile da Archivi ... Dati Campi)"));
    return false;
  }
  if (!f.CheckFieldsOption) return true;
  // While modifying, a field not to be inserted acts like one that asks for confirmation; its ban
  // on insertion is kept by CheckFieldNotToInsert.
  if ((mode == c::kConfirmChange || mode == c::kNotToInsert) && f.Mode == MasterFormMode::Modify && changed &&
      !core::AskYesNo(QStringLiteral("Confermi variazione"))) {
    SetMasterFieldValue(field, previous);
    return false;
  }
  // Tested only on the way to another row. Nothing is restored, since the cell is simply still
  // blank.
  if (mode == c::kMandatory && movingToAnotherRow && core::IsBlank(MasterFieldValue(field))) {
    core::ShowError(c::QuotedFieldName(a, field) + QStringLiteral(" obbligatorio"));
    return false;
  }
  return true;
}

// Works only while inserting and with the field checks on. A filled cell is emptied before the
// message, so the refused value cannot reach the new record.
bool CheckFieldNotToInsert(int field) {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  if (a == nullptr || !storage::IsFieldNumberValid(field, a->Arita) || !f.CheckFieldsOption) return true;
  if (f.Mode != MasterFormMode::Insert || a->DatiCampi[field].MODIF != master_cell_checks::kNotToInsert) return true;
  if (core::IsBlank(MasterFieldValue(field))) return true;
  SetMasterFieldValue(field, QString());
  core::ShowError(master_cell_checks::QuotedFieldName(a, field) + QStringLiteral(" da non inserire"));
  return false;
}

}  // namespace masters
