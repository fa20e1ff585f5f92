// In-place field updates of stored elements: read from the record file, change, run the
// formulas, rewrite, inside one open of the record file.
#include "storage/field_updates.h"

#include <cmath>
#include <functional>

#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/text_utils.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "storage/record_file.h"

namespace storage {

namespace field_updates_detail {

// Read, change, rewrite (formulas run there) of one element; the record file is open. True when rewritten.
bool RewriteInOpenArchive(PArchivio a, PuntElem e, const RecordChange& change) {
  QString text;
  // Found by its code first: a position taken before a compaction elsewhere would read
  // another element's record and write it back under this element.
  if (!ReadElementInOpenArchive(a, e, text)) return false;
  // A refusal by the change leaves the record unwritten and is reported as false, unlike in
  // RewriteSelected, where it just passes to the next element.
  if (!change(text)) return false;
  e->NumCodAuto = -1;
  return UpdateElementInOpenArchive(a, e, text);
}

// Every selected element from the current one on, inside one open. False when the record
// file could not be opened or a record could not be rewritten.
bool RewriteSelected(PArchivio a, const std::function<bool(QString&)>& change) {
  // Having no current element counts as success, and the record file is not even opened.
  if (a->PElemtr == nullptr) return true;
  ArchiveFileOpen open(a, ArchiveAccess::Write);
  if (!open) return false;
  bool ok = true;
  // The first read or rewrite that fails ends the loop; elements already rewritten by then keep
  // their new values.
  for (PuntElem e = a->PElemtr; e != nullptr && ok; e = e->Psucc) {
    if (!e->ValidoSel) continue;
    QString text;
    if (!ReadElementInOpenArchive(a, e, text)) {
      ok = false;
      break;
    }
    QString changed = text;
    // A false from the change means this element needs nothing, so it is skipped without touching
    // ok.
    if (!change(changed)) continue;
    e->NumCodAuto = -1;
    ok = UpdateElementInOpenArchive(a, e, changed);
  }
  // The file is closed here also after a failure, and explicitly, because a failed close must turn
  // the result to false too.
  const bool closed = open.close();
  return ok && closed;
}

// The null test stands first, so a null archive is reported like an unmapped field; showError
// decides just whether the message appears, not the result.
bool PredefinedMappedOrReport(PArchivio a, int predefined, bool showError) {
  if (a != nullptr && IsPredefinedFieldMapped(a, predefined)) return true;
  if (showError) core::ShowTranslatedError(QStringLiteral("Campo anagrafica non definito"));
  return false;
}

// Format code of a cost field: its own when numeric, else the purchase cost format.
int CostFormatOf(PArchivio a, int predefined) {
  const int field = GetPredefinedFieldNumber(a, predefined);
  if (field > 0 && a->DatiCampi[field].NUMOK == 1) return a->DatiCampi[field].ARRNM;
  return core::SystemData().PurchaseCostFormat;
}

// This copies, it does not clear: the source field keeps its text until something overwrites it,
// so a chain of moves has to start from its far end.
void MoveRaw(PArchivio a, QString& text, int from, int to) {
  SetPredefinedField(a, text, GetRawPredefinedField(a, text, from), to);
}

// Works on the record text alone and leaves the writing to the caller. The previous cost is read
// first, since the cost fields are overwritten further down and the comparison needs the old
// value.
void UpdateLastCostIn(PArchivio a, QString& text, const QString& supplierName, const QString& documentNumber,
                      double cost, int day, int month, int year) {
  const core::SystemDataState& sd = core::SystemData();
  const QString oldCost = GetRawPredefinedField(a, text, kArtLastCost);
  const bool bySupplier = sd.LastCostsBySupplier && IsPredefinedFieldMapped(a, kArtSuppliers);
  // The field holds up to three names parted by slashes, newest first. The padding below makes
  // indexes 0 to 2 valid even for a short field: "A/B" becomes "A", "B" and an empty name.
  QStringList suppliers = core::TrimControls(GetPredefinedField(a, text, kArtSuppliers)).split(QLatin1Char('/'));
  while (suppliers.size() < 3) suppliers.append(QString());

  double old = 0;
  // The history shifts just when the old cost can be read and really differs: 10.50 followed by
  // 11.00 shifts, 10.50 followed by 10.50 does not. The small tolerance keeps floating-point noise
  // from counting as a new cost.
  if (core::ParseNumber(core::TrimControls(oldCost), old, sd.PurchaseCostFormat) && std::fabs(cost - old) > 0.0000009) {
    // The order matters: 29 goes to 30 before 28 goes to 29, and 25 to 26 before 24 to 25.
    // Reversed, the same value would end up in both later fields.
    MoveRaw(a, text, 29, 30);
    MoveRaw(a, text, 28, 29);
    MoveRaw(a, text, 25, 26);
    MoveRaw(a, text, 24, 25);
    // The names shift in step with the costs, but in the list alone; the record receives them
    // further down, when suppliers are kept and a name was given.
    suppliers[2] = suppliers[1];
    suppliers[1] = suppliers[0];
  }
  if (bySupplier && !supplierName.isEmpty()) {
    QString name = supplierName;
    if (sd.LastSupplierMaxChars > 0) {
      const int field = GetPredefinedFieldNumber(a, kArtSuppliers);
      // Three names and two slashes share the field: a length of 32 leaves (32 - 2) / 3 = 10
      // characters each, and with a setting of 8 the larger, 10, is used. A setting of 0 leaves
      // the name uncut.
      const int width = std::max((a->DatiCampi[field].LunghCampo - 2) / 3, sd.LastSupplierMaxChars);
      name = core::TrimControls(core::LeftCharacters(name, width));
    }
    suppliers[0] = name;
    SetPredefinedField(a, text, suppliers[0] + QLatin1Char('/') + suppliers[1] + QLatin1Char('/') + suppliers[2],
                       kArtSuppliers);
  }
  // The new cost is written even when the history did not shift, each field in its own number
  // format.
  for (const int p : {kArtLastCost, kArtCostWithoutDiscount, kArtCommercialCost})
    SetPredefinedField(a, text, core::FormatNumber(CostFormatOf(a, p), false, cost), p);

  const int dateField = GetPredefinedFieldNumber(a, kArtLastSupplyDate);
  if (dateField > 0) {
    QString date = FormatDateForField(a, day, month, year, dateField);
    // The document number is appended after a dash just in fields longer than 12 characters, which
    // leave room beyond the date.
    if (a->DatiCampi[dateField].LunghCampo > 12 && !documentNumber.isEmpty()) date += QLatin1Char('-') + documentNumber;
    SetField(a, text, date, dateField);
  }
}

}  // namespace field_updates_detail

using namespace field_updates_detail;

// True needs every step to succeed: the open, the read, the change agreeing, the rewrite and the
// close.
bool RewriteStoredElement(PArchivio archive, PuntElem element, const RecordChange& change) {
  if (archive == nullptr || element == nullptr) return false;
  ArchiveFileOpen open(archive, ArchiveAccess::Write);
  if (!open) return false;
  const bool written = RewriteInOpenArchive(archive, element, change);
  const bool closed = open.close();
  return written && closed;
}

bool SetStoredElementFields(PArchivio archive, PuntElem element, const FieldValueList& values) {
  return RewriteStoredElement(archive, element, [&](QString& text) {
    for (const auto& [field, value] : values) SetField(archive, text, value, field);
    return true;
  });
}

// For example, with "A" before and "B" after, a current "C" becomes "B"; with "A" both before and
// after, the "C" written meanwhile stays. The archive must not be null, since its field count
// bounds the loop.
void MergeChangedFields(PArchivio archive, QString& current, const QString& before, const QString& after) {
  for (int n = 1; n <= archive->Arita; ++n) {
    const QString value = GetField(archive, after, n);
    if (value != GetField(archive, before, n)) SetField(archive, current, value, n);
  }
}

// The field number is checked before anything is opened, so an invalid one leaves the record file
// untouched.
bool SetElementFieldByNumberAndSave(PArchivio archive, PuntElem element, int field, const QString& value) {
  if (archive == nullptr || !IsFieldNumberValid(field, archive->Arita)) return false;
  return SetStoredElementFields(archive, element, {{field, value}});
}

bool SetElementFieldAndSave(PuntElem element, PArchivio archive, int predefined, const QString& value) {
  return SetElementFieldByNumberAndSave(archive, element, GetPredefinedFieldNumber(archive, predefined), value);
}

bool AddToElementNumericField(PArchivio archive, PuntElem element, int field, double amount) {
  if (archive == nullptr || !IsFieldNumberValid(field, archive->Arita)) return false;
  const INF_CAMPI& f = archive->DatiCampi[field];
  const int code = f.NUMOK == 1 ? f.ARRNM : 17;
  return RewriteStoredElement(archive, element, [&](QString& text) {
    // The old value is read inside the change, from the record as the file holds it now, so an
    // addition made meanwhile is not lost: 5 in the file and an amount of 2 give 7. A negative
    // amount subtracts.
    const double value = core::TextToFloatDef0(GetField(archive, text, field), code);
    SetField(archive, text, core::FormatNumber(code, true, value + amount), field);
    return true;
  });
}

bool AddToElementNumericPredefinedField(PuntElem element, PArchivio archive, int predefined, double amount) {
  return AddToElementNumericField(archive, element, GetPredefinedFieldNumber(archive, predefined), amount);
}

bool SetFieldOfSelectedElements(PArchivio archive, int predefined, const QString& value, bool showError) {
  if (!PredefinedMappedOrReport(archive, predefined, showError)) return false;
  // The predefined number is resolved once here, as the mapping belongs to the archive and is the
  // same for each element.
  const int field = GetPredefinedFieldNumber(archive, predefined);
  return RewriteSelected(archive, [&](QString& text) {
    SetField(archive, text, value, field);
    return true;
  });
}

bool BlankNegativeFieldOfSelected(PArchivio archive, int predefined, bool showError) {
  if (!PredefinedMappedOrReport(archive, predefined, showError)) return false;
  const int field = GetPredefinedFieldNumber(archive, predefined);
  return RewriteSelected(archive, [&](QString& text) {
    double value = 0;
    // Zero and positive values, and fields that give no number, return false, so those records are
    // not rewritten at all.
    if (!GetNumericField(archive, text, field, value) || value >= 0) return false;
    SetField(archive, text, QString(), field);
    return true;
  });
}

void UpdateArticleLastCost(QString& text, const QString& supplierName, const QString& documentNumber, double cost,
                           int day, int month, int year) {
  UpdateLastCostIn(ArticlesArchive(), text, supplierName, documentNumber, cost, day, month, year);
}

bool RecordProductionCost(PArchivio archive, PuntElem element, double cost) {
  return RewriteStoredElement(archive, element, [&](QString& text) {
    // The empty document number leaves the supply date without a suffix, and "Produzione" takes
    // the first supplier place as a real supplier would.
    UpdateLastCostIn(archive, text, QStringLiteral("Produzione"), QString(), cost, core::TodayDay(), core::TodayMonth(),
                     core::TodayYear());
    return true;
  });
}

}  // namespace storage
