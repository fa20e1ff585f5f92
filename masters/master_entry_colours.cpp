// The colours of the element in the master-record form.
#include "masters/master_entry_colours.h"

#include "core/char_filters.h"
#include "core/packed_date.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "masters/master_form_state.h"
#include "storage/field_access.h"

namespace masters {

namespace master_entry_colours {

constexpr int kExpiringColour = 0xCCCEFF;
constexpr int kLeastColour = 100;  // numbers up to here are no colour

// The null test comes first, so Arita is read only from an existing archive. Callers below lean on
// this: MasterArticleColour passes its archive straight in, without a null test of its own.
bool ValidField(storage::PArchivio a, int field) {
  return a != nullptr && storage::IsFieldNumberValid(field, a->Arita);
}

}  // namespace master_entry_colours

using namespace master_entry_colours;

int ColourOfFieldText(const QString& text) {
  bool ok = false;
  // Digits anywhere in the text are joined, so "Rosso #255" gives 255. At most nine are kept,
  // because 999999999 still fits an int; a text without digits fails the conversion and gives -1.
  const int colour = core::KeepDigits(text).left(9).toInt(&ok);
  return ok && colour > kLeastColour ? colour : -1;
}

int MasterGridColour(storage::PArchivio a) {
  if (a == nullptr) return -1;
  const int own = a->DAT.GestColoreOk && ValidField(a, a->DAT.iNcColSfo)
                      ? ColourOfFieldText(MasterFieldValue(a->DAT.iNcColSfo))
                      : -1;
  if (!a->DAT.GestScadenzaOk || !ValidField(a, a->DAT.iNcScadenza)) return own;
  const int due = core::PackDateText(MasterFieldValue(a->DAT.iNcScadenza).trimmed());
  // The last warning day still counts: with today at 1000 and 30 warning days, 1030 goes on to the
  // colour below and 1031 returns -1.
  if (due > core::TodayPacked() + a->DAT.ggAvvisoScadenza) return -1;
  return own > 0 ? own : kExpiringColour;
}

int MasterArticleColour(storage::PArchivio a) {
  return ValidField(a, a->DAT.iNcColArt) ? ColourOfFieldText(MasterFieldValue(a->DAT.iNcColArt)) : -1;
}

bool BackgroundColourCommandShown(storage::PArchivio a, MasterFormMode mode) {
  return (mode == MasterFormMode::Insert || mode == MasterFormMode::Modify) && a != nullptr && a->DAT.GestColoreOk &&
         ValidField(a, a->DAT.iNcColSfo);
}

bool ArticleColourCommandShown(storage::PArchivio a) {
  return a != nullptr && storage::IsArticleTypeArchive(a) && core::SystemData().SizeColourEntryMode > 0 &&
         ValidField(a, a->DAT.iNcColArt);
}

int MasterColourFieldValue(int field) { return ColourOfFieldText(MasterFieldValue(field)); }

// Only the part after the last "#" is replaced: "Rosso #255" with colour 500 becomes "Rosso #500".
// A text with no "#", or with it in first place, has no description to keep and becomes the bare
// number.
QString ColourFieldText(const QString& current, int colour) {
  const QString number = QString::number(colour);
  const qsizetype hash = current.lastIndexOf(QLatin1Char('#'));
  const QString text = hash > 0 ? current.left(hash).trimmed() : QString();
  // A description made only of digits is dropped, since ColourOfFieldText would read it together
  // with the colour: "300 #500" would come back as 300500.
  if (text.isEmpty() || core::KeepDigits(text) == text) return number;
  return text + QStringLiteral(" #") + number;
}

bool SetMasterColourField(int field, int colour) {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  if (!ValidField(a, field) || colour < 0) return false;
  const QString before = MasterFieldValue(field).trimmed();
  const QString value = ColourFieldText(before, colour).left(a->DatiCampi[field].LunghCampo);
  // An unchanged text leaves Modified as it was, so choosing the same colour again doesn't cause a
  // save question.
  if (value == before) return false;
  SetMasterFieldValue(field, value);
  f.Modified = true;
  return true;
}

}  // namespace masters
