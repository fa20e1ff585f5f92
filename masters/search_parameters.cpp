// The search parameter file (37 lines) and its uses: configurations, the default of a kind,
// the "Blocca" lock of a slot and the history of the searches.
#include "masters/search_parameters.h"

#include <QFile>

#include "core/custom_parameters_state.h"
#include "core/dialog_services.h"
#include "core/io_check.h"
#include "core/number_format_parse.h"
#include "core/settings_file.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "masters/search_captions.h"
#include "masters/search_conditions.h"
#include "masters/search_dialog.h"
#include "masters/search_results.h"
#include "masters/search_state.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"

namespace masters {

namespace search_parameters_detail {

// Turns the search controls into a list of lines and back, and keeps such lists in files for
// several uses. Values are found by position alone, so SearchParameterLines and
// LoadSearchParameters must name them in the same order. The history pairs each file with one bit:
// RecordSearchInHistory marks the found elements with it, and ShowHistorySearch rebuilds the
// result from those marks without searching again. All of it works on the shared search state, and
// the dialog is told to refresh after changes when one is installed.
const QString kMarker = QStringLiteral("ScNfilVx9Ukj");
constexpr int kLockSlots = 9;

// Fields are saved by name, not by position, so a stored choice still finds its field after the
// search list is reordered. Index 0 is the all-fields item; an index outside the list gives an
// empty text.
QString FieldChooserText(storage::PArchivio a, int index) {
  if (a == nullptr || index < 0 || index > SearchListCount(a)) return QString();
  if (index == 0) return AllFieldsCaption();
  return a->DatiCampi[FieldOfListPosition(a, index)].NomeCampo;
}

// The item equal to the text; -1 (no item) when none is.
int FieldChooserIndex(storage::PArchivio a, const QString& text) {
  if (a == nullptr) return -1;
  // The count itself is included because item 0 comes before the fields. When two fields have the
  // same name, the lower position is returned.
  for (int k = 0; k <= SearchListCount(a); ++k)
    if (FieldChooserText(a, k) == text) return k;
  return -1;
}

// Reads the lines of the file one by one: a Boolean is true only for "1", an index is brought
// into its chooser's range, a bad number counts as 0 and is noted.
class ParameterLines {
 public:
  explicit ParameterLines(QStringList lines) : lines_(std::move(lines)) {}
  // Past the end every read gives an empty text, so a short file yields false, index 0 and empty
  // values instead of failing.
  QString text() { return next_ < lines_.size() ? lines_[next_++] : QString(); }
  bool boolean() { return text() == QStringLiteral("1"); }
  // With a count of 22, "30" becomes 21, "-4" becomes 0 and "7" stays 7.
  int index(int count) {
    const QString t = core::TrimControls(text());
    bool error = false;
    // A blank line is taken as 0 before any conversion, so it is not noted as a bad number.
    const int v = t.isEmpty() ? 0 : core::TextToIntFlag(t, error);
    if (error) bad = true;
    if (v <= 0) return 0;
    return v >= count ? count - 1 : v;
  }
  // Stays set after the first bad number, so the caller reports once when the reading is over.
  bool bad = false;

 private:
  QStringList lines_;
  qsizetype next_ = 0;
};

// The states that follow the choosers: the term rules and the highlighted column.
void RefreshTermStates() {
  SearchState& s = Search();
  for (int t = 0; t < 3; ++t) ApplyTermRules(t);
  if (s.active)
    if (const int column = MainFieldColumn(); column > 0) s.grid.highlightedColumn = column;
  if (SearchDialog* d = InstalledSearchDialog()) d->refreshControls();
}

// Last part of a history file's name: archives with different lock ids keep separate files for the
// same bit.
int LockNumber(storage::PArchivio a) { return a ? storage::GetArchiveLockId(a) : 52; }

void RefreshHistoryButtons(SearchState& s) {
  const int mask = s.archive ? s.archive->DAT.MaskNumPrecRic : 0;
  // Bit 1 is the oldest search, so there is nothing before it.
  s.historyBackEnabled = s.historyBit > 1;
  // The bit can reach 1073741824, whose double does not fit an int, hence the 64-bit comparison.
  // With mask 4, bit 2 allows a step forward (4 >= 4) and bit 4 does not (4 >= 8).
  s.historyForwardEnabled = qint64(mask) >= qint64(s.historyBit) * 2;
  if (SearchDialog* d = InstalledSearchDialog()) d->refreshControls();
}

}  // namespace search_parameters_detail

using namespace search_parameters_detail;

QStringList SearchParameterLines() {
  const SearchState& s = Search();
  const SearchControls& c = s.controls;
  core::SettingsWriter w;
  w.WriteParameterBoolean(c.showOriginalDuplicates);
  w.WriteParameterInteger(c.terms[1].conditionIndex);
  w.WriteParameterBoolean(c.singleSelection);
  w.WriteParameterInteger(c.stockChoice);
  w.WriteParameterInteger(c.terms[0].conditionIndex);
  w.WriteParameterText(FieldChooserText(s.archive, c.terms[0].fieldIndex));
  w.WriteParameterText(c.terms[0].value);
  w.WriteParameterInteger(c.terms[2].conditionIndex);
  w.WriteParameterText(c.terms[1].value);
  w.WriteParameterInteger(c.activeChoice);
  w.WriteParameterText(FieldChooserText(s.archive, c.terms[1].fieldIndex));
  w.WriteParameterText(FieldChooserText(s.archive, c.terms[2].fieldIndex));
  w.WriteParameterText(c.terms[2].value);
  w.WriteParameterBoolean(s.secondTermShown);
  w.WriteParameterBoolean(s.thirdTermShown);
  w.WriteParameterBoolean(c.onlyLettersDigits);
  // Sixteen values, these twenty empty lines and the marker make up the 37 lines.
  w.WriteEmptyLines(20);
  w.WriteRawLine(kMarker);
  return w.lines();
}

bool SaveSearchParameters(const QString& fileName) {
  if (core::IsBlank(fileName)) return false;
  if (core::WriteTextLines(fileName, SearchParameterLines())) return true;
  // WriteTextLines answers only true or false, so the error code is set here before the check is
  // called.
  core::SetIOResult(core::IOWriteFault);
  core::CheckWriteIOResult(QStringLiteral("SalvaIn"));
  return false;
}

void LoadSearchParameters(const QString& fileName) {
  if (core::IsBlank(fileName)) return;
  QStringList lines;
  if (!core::ReadTextLines(fileName, lines)) {
    // Tells a missing file from one that exists but cannot be read. Either way the controls are
    // left untouched.
    core::SetIOResult(QFile::exists(fileName) ? core::IOReadFault : core::IOFileNotFound);
    core::CheckReadIOResult(QStringLiteral("CaricaDa"));
    return;
  }
  SearchState& s = Search();
  SearchControls& c = s.controls;
  ParameterLines in(lines);
  // From here each read consumes the next line, so the order must stay that of
  // SearchParameterLines, with the three terms interleaved. Moving one read shifts every value
  // after it, also for files already stored.
  c.showOriginalDuplicates = in.boolean();
  c.terms[1].conditionIndex = in.index(kConditionCount);
  c.singleSelection = in.boolean();
  c.stockChoice = in.index(2);
  c.terms[0].conditionIndex = in.index(kConditionCount);
  // A name no longer in the archive's list gives -1, no item chosen.
  c.terms[0].fieldIndex = FieldChooserIndex(s.archive, in.text());
  c.terms[0].value = in.text();
  c.terms[2].conditionIndex = in.index(kConditionCount);
  c.terms[1].value = in.text();
  c.activeChoice = in.index(3);
  c.terms[1].fieldIndex = FieldChooserIndex(s.archive, in.text());
  c.terms[2].fieldIndex = FieldChooserIndex(s.archive, in.text());
  c.terms[2].value = in.text();
  s.secondTermShown = in.boolean();
  s.thirdTermShown = in.boolean();
  c.onlyLettersDigits = in.boolean();
  core::ReportNumericErrors(in.bad, fileName);
  // Comes last because the term rules and the highlighted column follow from the choosers just
  // loaded.
  RefreshTermStates();
}

QString SearchConfigurationExtension(int kind) {
  switch (kind) {
    case storage::AClienti7: return QStringLiteral("~12");
    case storage::AFornitori7: return QStringLiteral("~13");
    case storage::APersonale78: return QStringLiteral("~15");
    default: return QStringLiteral("~14");
  }
}

QString DefaultSearchConfigurationPath() {
  const storage::PArchivio a = Search().archive;
  return core::WorkingFolders().SysFolder + QStringLiteral("Default.") +
         SearchConfigurationExtension(a ? a->TipoArc7 : -1);
}

bool DefaultSearchConfigurationExists() {
  // More than a query: the answer is also kept in the state as defaultConfigurationShown.
  const bool exists = QFile::exists(DefaultSearchConfigurationPath());
  Search().defaultConfigurationShown = exists;
  return exists;
}

void StoreSearchConfiguration() {
  const storage::PArchivio a = Search().archive;
  if (a == nullptr) return;
  QString file;
  core::ChooseConfiguration(QStringLiteral("Memorizza gli attuali Parametri"), QString(),
                            core::WorkingFolders().SysFolder, SearchConfigurationExtension(a->TipoArc7), QString(),
                            QString(), QString(), {.storeMode = true}, file);
  // A file name left blank by the chooser makes this do nothing.
  SaveSearchParameters(file);
  // The file just stored may be the default one, so its presence is checked again before the
  // controls refresh.
  DefaultSearchConfigurationExists();
  if (SearchDialog* d = InstalledSearchDialog()) d->refreshControls();
}

void LoadSearchConfiguration() {
  const storage::PArchivio a = Search().archive;
  if (a == nullptr) return;
  QString file;
  core::ChooseConfiguration(QStringLiteral("Carica i Parametri memorizzati"), QString(),
                            core::WorkingFolders().SysFolder, SearchConfigurationExtension(a->TipoArc7), QString(),
                            QString(), QString(), {}, file);
  LoadSearchParameters(file);
}

void LoadDefaultSearchConfiguration() { LoadSearchParameters(DefaultSearchConfigurationPath()); }

QString LockedParametersPath(int slot) {
  return core::WorkingFolders().TempFolder + QStringLiteral("RicBlocca_") + QString::number(slot) +
         QStringLiteral(".tmp");
}

void LoadLockedParameters(int slot) {
  SearchControls& c = Search().controls;
  if (!c.lockShown) return;
  // The settings file trims the text it keeps: every slot keeps its position again.
  QString& flags = core::Customisation().SearchLockFlags;
  // One letter per slot, "S" for locked: "SN" is padded to "SNNNNNNNN". The reference makes the
  // padding permanent in the customisation.
  if (flags.size() < kLockSlots) flags = flags.leftJustified(kLockSlots, u'N');
  // The range test must come before the indexing; a slot outside 1 to 9 counts as not locked.
  c.lockTicked = slot >= 1 && slot <= kLockSlots && flags[slot - 1] == u'S';
  if (c.lockTicked) LoadSearchParameters(LockedParametersPath(slot));
}

void SaveLockedParameters(int slot) {
  const SearchControls& c = Search().controls;
  if (!c.lockShown) return;
  if (c.lockTicked) SaveSearchParameters(LockedParametersPath(slot));
  if (slot < 1 || slot > kLockSlots) return;
  QString& flags = core::Customisation().SearchLockFlags;
  if (flags.size() < kLockSlots) flags = flags.leftJustified(kLockSlots, u'N');
  // Unticking only changes the letter. A file from an earlier lock may remain, but
  // LoadLockedParameters reads it only for "S".
  flags[slot - 1] = c.lockTicked ? u'S' : u'N';
}

QString HistoryParametersPath(int bit) {
  return core::WorkingFolders().TempFolder + QStringLiteral("Ric_") + QString::number(bit) + u'_' +
         QString::number(LockNumber(Search().archive)) + QStringLiteral(".tmp");
}

void RecordSearchInHistory() {
  SearchState& s = Search();
  storage::PArchivio a = s.archive;
  if (a == nullptr) return;
  int& mask = a->DAT.MaskNumPrecRic;
  // Successive searches get 1, 2, 4 and so on. Doubling stops at 1073741824, the highest power of
  // two an int holds, and later searches use that bit again. The mask is a reference, so the
  // archive keeps the new value.
  if (mask < 1)
    mask = 1;
  else if (mask < kLastHistoryBit - 1)
    mask *= 2;
  s.historyBit = mask;
  SaveSearchParameters(HistoryParametersPath(s.historyBit));
  bool any = false;
  for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc)
    if (e->ValidoGrd) {
      storage::AddSearchHistoryMark(e, s.historyBit);
      any = true;
    }
  // A search that found nothing leaves the back button as it was.
  if (any) {
    s.historyBackEnabled = true;
    if (SearchDialog* d = InstalledSearchDialog()) d->refreshControls();
  }
}

void ShowHistorySearch(int bit) {
  SearchState& s = Search();
  storage::PArchivio a = s.archive;
  if (a == nullptr) return;
  s.historyBit = bit;
  // An element can belong to several searches: marks of 5 (1 + 4) show it for bits 1 and 4 but not
  // for 2.
  for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc) e->ValidoGrd = (e->NumPrecRic & bit) != 0;
  // Loaded before the grid is filled, since loading may change the highlighted column.
  LoadSearchParameters(HistoryParametersPath(bit));
  FillResultsGrid(false);
}

void StepHistory(bool back) {
  SearchState& s = Search();
  if (s.archive == nullptr) return;
  if (back) {
    // Halving goes to the search before: bit 8 shows 4. ShowHistorySearch stores the new bit, so
    // the buttons are worked out after it.
    if (s.historyBit > 1) ShowHistorySearch(s.historyBit / 2);
  } else if (s.historyBit < s.archive->DAT.MaskNumPrecRic) {
    ShowHistorySearch(s.historyBit * 2);
  }
  RefreshHistoryButtons(s);
}

void PrepareHistoryForDialog() {
  SearchState& s = Search();
  storage::PArchivio a = s.archive;
  if (a == nullptr) return;
  const int mask = a->DAT.MaskNumPrecRic;
  // With mask 4 the bit becomes 8, so the first step back shows search 4, the latest. At
  // 1073741824 it is not doubled, which would overflow an int.
  s.historyBit = mask > kLastHistoryBit - 2 ? mask : mask * 2;
  // Also ends the loop below, which stops at the first marked element.
  s.historyBackEnabled = false;
  // The list knows when none of its elements has a mark: no walk of a long list for nothing.
  if (storage::MayCarrySearchHistoryMarks(a))
    for (storage::ELEM* e = a->PE; e != nullptr && !s.historyBackEnabled; e = e->Psucc)
      s.historyBackEnabled = e->NumPrecRic != 0;
  s.historyForwardEnabled = false;
}

void LoadLockedSearchParameters(int slot) { LoadLockedParameters(slot); }

void SaveLockedSearchParameters(int slot) { SaveLockedParameters(slot); }

void MemoriseSearchInHistory() { RecordSearchInHistory(); }

}  // namespace masters
