// Field access by field number and by predefined field number.
#include "storage/field_access.h"

#include "core/ansi_codec.h"
#include "core/char_filters.h"
#include "core/date_text.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/text_utils.h"
#include "storage/element_list.h"
#include "storage/predefined_field_numbers.h"

namespace storage {

namespace field_access_detail {

// Reads and writes fixed-position fields inside a record's text, taking each field's 1-based
// start, length and format code from the archive's DatiCampi. A predefined number is first turned
// into the archive's own field number by GetPredefinedFieldNumber, where 0 stands for none;
// FieldOf answers nullptr for 0, and the getters turn that into an empty text, 0 or false. Text
// getters work on a QString the caller holds, element getters on the bytes stored in STR_ELEM.
// Numeric getters trim the field first and then parse it.
const INF_CAMPI* FieldOf(PArchivio a, int field) {
  if (a == nullptr || !IsFieldNumberValid(field, a->Arita)) return nullptr;
  return &a->DatiCampi[field];
}

// The field's characters decoded from the element's stored bytes alone.
QString ElementRawField(PArchivio a, PuntElem e, int field) {
  const INF_CAMPI* f = FieldOf(a, field);
  // InizioCampo counts from 1 and mid from 0, hence the -1 below; a start under 1 is treated as a
  // field with no place in the record.
  if (e == nullptr || f == nullptr || f->InizioCampo < 1) return {};
  return e->STR_ELEM.mid(f->InizioCampo - 1, f->LunghCampo);
}

// The number is zeroed before the parse and again after a failed one, so the caller sees 0
// whatever ParseNumber left in it.
bool ParseFieldNumber(const INF_CAMPI* f, const QString& value, double& number) {
  number = 0;
  if (f == nullptr) return false;
  if (!core::ParseNumber(value, number, f->ARRNM)) {
    number = 0;
    return false;
  }
  return true;
}

// Compares the archive itself, not its kind: another archive of the same type does not count.
bool IsClientsOrSuppliers(PArchivio a) { return a != nullptr && (a == ClientsArchive() || a == SuppliersArchive()); }

// The predefined numbers of the payment fields: deadline code, payment conditions, e-invoice payment.
bool IsPaymentPredefined(PArchivio a, int p) {
  if (a == ClientsArchive()) return p == 19 || p == 37 || p == 66;
  // Any archive other than the clients gets these numbers, so both callers test
  // IsClientsOrSuppliers first.
  return p == 19 || p == 29 || p == 53;
}

}  // namespace field_access_detail

using namespace field_access_detail;

bool IsFieldNumberValid(int number, int count) { return number >= 1 && number <= count; }

int GetPredefinedFieldNumber(PArchivio a, int p) {
  if (a == nullptr || p < 1 || p > kPredefinedSlots - 1) return 0;
  const int field = a->DAT.CorrCampiDef3[p];
  // A mapping that points past the last field counts as none: with 12 fields, a stored 15 gives 0.
  return field > a->Arita ? 0 : field;
}

bool HasPredefinedField(PArchivio a, int p) {
  // Null is tested first because the number lookup accepts it, but reading a->Arita does not.
  return a != nullptr && IsFieldNumberValid(GetPredefinedFieldNumber(a, p), a->Arita);
}
bool IsPredefinedFieldMapped(PArchivio a, int p) { return HasPredefinedField(a, p); }

QString GetRawField(PArchivio a, const QString& text, int field) {
  const INF_CAMPI* f = FieldOf(a, field);
  if (f == nullptr || f->InizioCampo < 1) return {};
  return text.mid(f->InizioCampo - 1, f->LunghCampo);
}

// An unmapped number becomes field 0, which FieldOf rejects, so the predefined wrappers need no
// test of their own.
QString GetRawPredefinedField(PArchivio a, const QString& text, int p) {
  return GetRawField(a, text, GetPredefinedFieldNumber(a, p));
}
QString GetField(PArchivio a, const QString& text, int field) {
  return core::TrimControls(GetRawField(a, text, field));
}
QString GetPredefinedField(PArchivio a, const QString& text, int p) {
  return GetField(a, text, GetPredefinedFieldNumber(a, p));
}
QString GetPredefinedFieldValue(PArchivio a, const QString& text, int p) { return GetPredefinedField(a, text, p); }

QString GetFieldBeforeComment(PArchivio a, const QString& text, int field) {
  const QString raw = GetRawField(a, text, field);
  const qsizetype at = raw.indexOf(QLatin1String("//"));
  // The cut comes before the trim, so the part kept is trimmed at its new end; a field that begins
  // with "//" gives an empty text.
  return core::TrimControls(at >= 0 ? raw.left(at) : raw);
}
QString GetPredefinedFieldBeforeComment(PArchivio a, const QString& text, int p) {
  return GetFieldBeforeComment(a, text, GetPredefinedFieldNumber(a, p));
}

QString GetElementRawField(PArchivio a, PuntElem e, int field) { return ElementRawField(a, e, field); }

QByteArrayView ElementFieldBytes(PArchivio a, const ELEM* e, int field) {
  if (e == nullptr || a == nullptr || field < 1 || field > a->Arita) return {};
  const INF_CAMPI& f = a->DatiCampi[std::size_t(field)];
  const qsizetype size = e->STR_ELEM.bytes().size();
  const qsizetype start = f.InizioCampo - 1;
  if (f.InizioCampo < 1 || start >= size) return {};
  // Clips the field to the bytes present: in a text of 50 bytes, a field starting at 41 with
  // length 20 has start 40 and gets length 10. A negative length takes the rest of the text.
  const qsizetype length = f.LunghCampo >= 0 && f.LunghCampo < size - start ? f.LunghCampo : size - start;
  // The view points into the element's own bytes, so it must not be used once that text changes.
  return QByteArrayView(e->STR_ELEM.bytes().constData() + start, length);
}

QStringView DecodeElementField(PArchivio a, const ELEM* e, int field, QString& buffer) {
  const QByteArrayView bytes = ElementFieldBytes(a, e, field);
  if (bytes.isNull()) return {};
  const qsizetype length = bytes.size();
  // A buffer that is too short grows to at least 256 characters and is never shrunk, so a loop
  // over many elements seldom allocates. Characters past the length are leftovers, which is why
  // the view carries its own length.
  if (buffer.size() < length) buffer.resize(qMax<qsizetype>(length, 256));
  QChar* out = buffer.data();
  core::DecodeAnsiInto(bytes.data(), length, out);
  return QStringView(out, length);
}

QStringView DecodeElementText(const ELEM* e, QString& buffer) {
  if (e == nullptr) return {};
  const QByteArray& bytes = e->STR_ELEM.bytes();
  if (buffer.size() < bytes.size()) buffer.resize(bytes.size());
  core::DecodeAnsiInto(bytes.constData(), bytes.size(), buffer.data());
  return QStringView(buffer.constData(), bytes.size());
}
QString GetElementRawPredefinedField(PArchivio a, PuntElem e, int p) {
  return ElementRawField(a, e, GetPredefinedFieldNumber(a, p));
}
QString GetElementField(PArchivio a, PuntElem e, int field) { return core::TrimControls(ElementRawField(a, e, field)); }
QString GetElementFieldValue(PArchivio a, PuntElem e, int field) { return GetElementField(a, e, field); }
QString GetElementPredefinedField(PArchivio a, PuntElem e, int p) {
  return GetElementField(a, e, GetPredefinedFieldNumber(a, p));
}
QString GetElementPredefinedFieldValue(PArchivio a, PuntElem e, int p) { return GetElementPredefinedField(a, e, p); }

bool GetNumericField(PArchivio a, const QString& text, int field, double& value) {
  return ParseFieldNumber(FieldOf(a, field), GetField(a, text, field), value);
}
bool GetNumericPredefinedField(PArchivio a, const QString& text, int p, double& value) {
  return GetNumericField(a, text, GetPredefinedFieldNumber(a, p), value);
}
bool GetElementNumericField(PArchivio a, PuntElem e, int field, double& value) {
  return ParseFieldNumber(FieldOf(a, field), GetElementField(a, e, field), value);
}
bool GetElementNumericPredefinedField(PArchivio a, PuntElem e, int p, double& value) {
  return GetElementNumericField(a, e, GetPredefinedFieldNumber(a, p), value);
}
// A field that is missing or does not parse gives the same 0 as one that holds 0; GetNumericField
// tells them apart.
double GetNumericFieldValue(PArchivio a, const QString& text, int field) {
  double v = 0;
  GetNumericField(a, text, field, v);
  return v;
}
double GetNumericPredefinedFieldValue(PArchivio a, const QString& text, int p) {
  return GetNumericFieldValue(a, text, GetPredefinedFieldNumber(a, p));
}

QString GetFieldName(PArchivio a, int field) {
  const INF_CAMPI* f = FieldOf(a, field);
  return f != nullptr ? f->NomeCampo : QString();
}
QString GetPredefinedFieldName(PArchivio a, int p) { return GetFieldName(a, GetPredefinedFieldNumber(a, p)); }

void FitFieldValue(PArchivio a, QString& value, int field) {
  const INF_CAMPI* f = FieldOf(a, field);
  if (f == nullptr) return;
  // A damaged schema may give any length: no value is made longer than a whole record.
  value = core::FitTextLeft(value, qMin(f->LunghCampo, kRecordTextLength));
}

void SetField(PArchivio a, QString& text, const QString& value, int field) {
  const INF_CAMPI* f = FieldOf(a, field);
  // A field starting beyond the longest record (a damaged schema) has nowhere to be stored.
  if (f == nullptr || f->InizioCampo < 1 || f->InizioCampo > kRecordTextLength) return;
  // The value as the record file keeps it: one character a position (a character the code
  // page lacks, one beyond the 16-bit plane too, is one "?"), so the fields after it keep
  // their places in memory as on disk.
  QString fitted = core::DecodeAnsi(core::EncodeAnsi(core::RemoveControlChars(core::TrimControls(value))));
  // Fitting must follow the round trip through the code page, which can change the length: a
  // character outside the 16-bit plane takes two QChars before it and one "?" after it.
  FitFieldValue(a, fitted, field);
  // A text shorter than the field's start is padded, so the value lands at its place.
  if (text.size() < f->InizioCampo - 1) text.append(QString(f->InizioCampo - 1 - text.size(), QLatin1Char(' ')));
  // With a start of 11, a length of 5 and a text of 6 characters, 4 blanks have been added,
  // nothing lies at index 10 to remove, and the text ends up 15 long. In a longer text, taking out
  // and putting in the same number of characters keeps later fields in place.
  text.remove(f->InizioCampo - 1, f->LunghCampo);
  text.insert(f->InizioCampo - 1, fitted);
}
void SetPredefinedField(PArchivio a, QString& text, const QString& value, int p) {
  SetField(a, text, value, GetPredefinedFieldNumber(a, p));
}

int FindFieldByName(PArchivio a, const QString& name) {
  const QString wanted = core::UpperText(name);
  for (int i = 1; i <= a->Arita; ++i)
    if (core::UpperText(a->DatiCampi[i].NomeCampo) == wanted) return i;
  // With 12 fields, not found is 13, so a test for 0 would miss it; IsFieldNumberValid does reject
  // it.
  return a->Arita + 1;
}

int FindFieldContainingName(PArchivio a, const QString& name) {
  const QString wanted = core::UpperText(name.trimmed());
  // A blank name is turned away because every name contains the empty text, and field 1 would
  // always match.
  if (a == nullptr || wanted.isEmpty()) return 0;
  for (int i = 1; i <= a->Arita; ++i)
    if (core::UpperText(a->DatiCampi[i].NomeCampo.trimmed()).contains(wanted)) return i;
  return 0;
}

int GetFieldFormatCode(PArchivio a, int field, int defaultCode) {
  const INF_CAMPI* f = FieldOf(a, field);
  // The schema's code counts only where NUMOK is 1; other fields, and numbers outside the archive,
  // get the caller's default.
  return f != nullptr && f->NUMOK == 1 ? f->ARRNM : defaultCode;
}
int GetPredefinedFieldFormatCode(int p, int defaultCode, PArchivio a) {
  return GetFieldFormatCode(a, GetPredefinedFieldNumber(a, p), defaultCode);
}
int GetArticleFieldDecimals(int field, int defaultCode) {
  return GetFieldFormatCode(ArticlesArchive(), field, defaultCode);
}
int GetArticlePredefinedFieldFormatCode(int p, int defaultCode) {
  return GetPredefinedFieldFormatCode(p, defaultCode, ArticlesArchive());
}

QString GetElementMainName(PArchivio a, PuntElem e) { return GetElementPredefinedField(a, e, kMainField); }
// The separators stay even around empty parts: "ROSSI" with no continuation and the town "ROMA"
// gives "ROSSI  / ROMA", with two blanks before the slash.
QString GetNameAndTown(PArchivio a, PuntElem e) {
  return GetElementPredefinedField(a, e, kPartyName) + QLatin1Char(' ') +
         GetElementPredefinedField(a, e, kPartyNameContinuation) + QStringLiteral(" / ") +
         GetElementPredefinedField(a, e, kPartyTown);
}
QString GetNameSlashDescription(PArchivio a, PuntElem e) {
  return GetElementPredefinedField(a, e, kArtCode) + QStringLiteral(" / ") +
         GetElementPredefinedField(a, e, kArtDescription);
}
void GetNameAndAddressLines(PArchivio a, PuntElem e, QString& name, QString& nameContinuation, QString& address,
                            QString& townLine) {
  name = GetElementPredefinedField(a, e, kPartyName);
  nameContinuation = GetElementPredefinedField(a, e, kPartyNameContinuation);
  address = GetElementPredefinedField(a, e, kPartyAddress);
  // Three empty parts still leave two blanks, so isEmpty does not reveal a missing town line.
  townLine = GetElementPredefinedField(a, e, kPartyPostcode) + QLatin1Char(' ') +
             GetElementPredefinedField(a, e, kPartyTown) + QLatin1Char(' ') +
             GetElementPredefinedField(a, e, kPartyProvince);
}

QString GetFieldOfCode(PArchivio a, int code, int field) {
  // Starting from the list's first element gives the constant-time lookup by code. The archive
  // must not be null, as a->PE is read at once.
  const PuntElem e = FindElementByCode(a->PE, code);
  return e != nullptr ? GetElementFieldValue(a, e, field) : QString();
}

QString FormatDateForField(PArchivio a, int day, int month, int year, int field) {
  const INF_CAMPI* f = FieldOf(a, field);
  // A field under 10 characters cannot hold a date with a four-digit year, so 2024 is passed on as
  // 24. An unknown field keeps the full year.
  if (f != nullptr && f->LunghCampo < 10) year %= 100;
  return core::DateText(day, month, year);
}

bool IsDeadlineCodeField(PArchivio a, int field) {
  // The validity test matters for field 0: an unmapped deadline code also gives 0, and the two
  // would compare equal.
  return IsClientsOrSuppliers(a) && IsFieldNumberValid(field, a->Arita) &&
         GetPredefinedFieldNumber(a, kPartyDeadlineCode) == field;
}

bool IsSizeOrColourField(PArchivio a, int field) {
  // Field 0 is turned away here too, or it would match an unmapped size or colour.
  if (!IsArticleTypeArchive(a) || !IsFieldNumberValid(field, a->Arita)) return false;
  return GetPredefinedFieldNumber(a, kArtSize) == field || GetPredefinedFieldNumber(a, kArtColour) == field;
}

bool IsPaymentTableField(PArchivio a, int field) {
  if (!core::SystemData().SinglePaymentDeadlineTable || !IsClientsOrSuppliers(a)) return false;
  if (!IsFieldNumberValid(field, a->Arita)) return false;
  // The list joins the numbers of both archives, and IsPaymentPredefined drops those that belong
  // to the other one: for clients, 29 and 53 are skipped.
  for (int p : {19, 29, 37, 53, 66})
    if (IsPaymentPredefined(a, p) && GetPredefinedFieldNumber(a, p) == field) return true;
  return false;
}

bool IsPaymentTablePredefined(PArchivio a, int p) {
  // The predefined number is judged as given, without asking whether the archive maps it to a
  // field.
  return core::SystemData().SinglePaymentDeadlineTable && IsClientsOrSuppliers(a) && IsPaymentPredefined(a, p);
}

}  // namespace storage
