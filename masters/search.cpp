// The four entries of the search and the preparation of the dialog for an archive.
#include "masters/search.h"

#include "core/custom_parameters_state.h"
#include "core/number_format.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "core/text_utils.h"
#include "masters/master_records.h"
#include "masters/quick_search.h"
#include "masters/search_captions.h"
#include "masters/search_conditions.h"
#include "masters/search_dialog.h"
#include "masters/search_parameters.h"
#include "masters/search_results.h"
#include "masters/search_run.h"
#include "masters/search_services.h"
#include "masters/search_state.h"
#include "masters/search_widths.h"
#include "storage/archive_load.h"
#include "storage/archive_names.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace masters {

namespace search_entries_detail {

// The common start: false when the archive is nil or its kind cannot be loaded.
bool BeginEntry(storage::PArchivio archive) {
  if (archive == nullptr) return false;
  SearchState& s = Search();
  // Cleared before loading, so an entry whose archive cannot be loaded does not leave the result
  // of the previous search behind.
  s.confirmed = false;
  s.oneFound = false;
  s.insertRequested = false;
  s.foundByCode = false;
  if (!storage::EnsureArchivesLoaded(archive->TipoArc7)) return false;
  s.archive = archive;
  // From here on the current element is set only by a choice made in this search.
  archive->PElemtr = nullptr;
  return true;
}

// The remembered field position: clients, suppliers, staff, the rest.
int FieldMemorySlot(int kind) {
  switch (kind) {
    case storage::AClienti7: return 0;
    case storage::AFornitori7: return 1;
    case storage::APersonale78: return 2;
    default: return 3;
  }
}

// "Seleziona se trovato uno solo" takes a single element before the dialog shows.
bool TakeSingleBeforeShowing() {
  SearchState& s = Search();
  // Applies to one element found, or to an archive that holds just one. True tells the caller to
  // skip the dialog; an element confirmed earlier is not confirmed twice.
  if (!s.controls.selectIfOnlyOne || !ComputeSearchCaptions().confirmShown) return false;
  if (!s.oneFound && s.totalCount != 1) return false;
  if (!s.confirmed) ConfirmSingleFound();
  return true;
}

void RunDialog() {
  SearchState& s = Search();
  if (SearchDialog* d = InstalledSearchDialog()) {
    d->refreshControls();
    d->refreshGrid();
    d->runModal();
  }
  SaveSearchOptionsOnClose();
  // Callers read PElemtr as the chosen element, so one left over from browsing is dropped when
  // nothing was confirmed.
  if (!s.confirmed && s.archive) s.archive->PElemtr = nullptr;
}

// A new element asked for with "Nuovo" is inserted and chosen.
void InsertWhenRequested() {
  SearchState& s = Search();
  if (!s.insertRequested) return;
  storage::PArchivio a = s.archive;
  bool& inSuccession = core::Customisation().InsertInSuccession;
  const bool kept = inSuccession;
  // Switched off for this single insertion and put back right after it, so the user's setting
  // survives.
  inSuccession = false;
  // The last element before and after the call tells whether anything was inserted: the same one,
  // or none, means that there is nothing to choose.
  const storage::PuntElem before = storage::GetLastElement(a->PE);
  InsertMasterRecord(a, {});
  inSuccession = kept;
  const storage::PuntElem after = storage::GetLastElement(a->PE);
  if (after == nullptr || after == before) return;
  // The new element must be the only one selected, as EntryResult needs both the confirmation and
  // at least one selected element.
  storage::SetAllSelected(a->PE, false);
  a->PElemtr = after;
  after->ValidoSel = true;
  s.confirmed = true;
}

bool EntryResult() {
  const SearchState& s = Search();
  // The confirmation is tested first, so the archive is not touched when nothing was chosen.
  return s.confirmed && storage::CountSelectedElements(s.archive->PE) > 0;
}

// The start shared by the code search and the field pick: no photo tools, nothing chosen.
void PrepareForOneChoice(storage::PArchivio archive) {
  SearchState& s = Search();
  s.photoInsertAllowed = s.photoExportAllowed = false;
  s.controls.selectIfOnlyOne = core::Customisation().SearchSelectIfOnlyOne;
  // Prepared without the initial fill, because the caller runs its own search next. The chooser
  // setup and the clearing of the selection, which go with a new choice, are therefore done here.
  PrepareSearchForArchive(false, true);
  SetupActiveChooser();
  storage::SetAllSelected(archive->PE, false);
}

void OptimiseNow() { OptimiseColumnWidthsInDialog(InstalledSearchDialog()); }

// The first `shown` elements (the last ones with RicercaInversaOk) shown, the others hidden,
// and for a new choice none selected: one walk of the list, however long. Gives the elements
// shown in result order.
std::vector<storage::PuntElem> ShowInitialElements(storage::PArchivio a, int shown, bool clearSelection) {
  std::vector<storage::PuntElem> order;
  // A negative count would turn into an enormous size_t, hence the floor of 0.
  order.reserve(size_t(std::max(shown, 0)));
  const bool fromEnd = a->DAT.RicercaInversaOk;
  for (storage::ELEM* e = fromEnd ? storage::GetLastElement(a->PE) : a->PE; e != nullptr;
       e = fromEnd ? e->Pprec : e->Psucc) {
    // Written only when they change: most elements keep their flags from the last opening, and
    // an element left unwritten stays out of the memory written back.
    const bool show = int(order.size()) < shown;
    if (e->ValidoGrd != show) e->ValidoGrd = show;
    if (show) order.push_back(e);
    if (clearSelection && e->ValidoSel) e->ValidoSel = false;
  }
  return order;
}

}  // namespace search_entries_detail

using namespace search_entries_detail;

// Brings the grid, the term rows and the shared search state to their starting values for
// s.archive, which BeginEntry must have set. With clearSelection it also fills the grid with the
// first elements; otherwise the caller fills it.
void PrepareSearchForArchive(bool clearSelection, bool multipleAllowed) {
  SearchState& s = Search();
  storage::PArchivio a = s.archive;
  if (a == nullptr) return;
  if (SearchDialog* d = InstalledSearchDialog()) d->prepareWindow();
  s.multipleAllowed = multipleAllowed;
  s.totalCount = storage::ElementCount(a);
  s.totalText = QStringLiteral(" / ") + core::FormatInteger(s.totalCount);
  const int initial = a->DAT.NumElemRicerca;
  // One row more than the elements, as the data rows start at 1. With 40 elements and an initial
  // number of 200 the grid gets 101 rows, at least 100 for data; with 500 elements it gets 201.
  const int rows = s.totalCount < initial ? std::max(s.totalCount, 100) + 1 : initial + 1;
  std::vector<storage::PuntElem> shown =
      ShowInitialElements(a, s.totalCount < initial ? s.totalCount : initial, clearSelection);
  s.controls.showResults = true;
  s.grid.rowCount = rows;
  ResizeResultsGrid(rows, SearchListCount(a) + 2);
  if (!clearSelection) ClearGridCells();  // a new choice clears them in the fill below
  s.grid.resultOrder.clear();
  s.foundCount = 0;
  s.sorted = false;
  s.grid.rowColour = storage::GetArchiveListColour(a->TipoArc7, false);
  ApplyArchiveViewOptions();
  LoadArchiveColumnWidths();
  s.secondTermShown = false;
  s.thirdTermShown = false;
  // Only the second and third terms are reset; the first is set by the entries themselves.
  for (int t = 1; t <= 2; ++t) s.controls.terms[size_t(t)] = SearchTermRow{};
  s.grid.topRow = 1;
  s.grid.currentRow = 1;
  s.grid.currentColumn = 2;
  if (clearSelection) {
    // The recent values are loaded again only when the archive differs from the one they were last
    // loaded for.
    if (a->NUMARCH != s.lastRecentArchive) {
      LoadRecentValues();
      s.lastRecentArchive = a->NUMARCH;
    }
    SetupActiveChooser();
    FillResultsGridFromShown(std::move(shown));
    if (!s.controls.optimiseColumns) OptimiseNow();  // the fill fitted them already when it optimises
  }
  PrepareHistoryForDialog();
  DefaultSearchConfigurationExists();
}

// Runs in a fixed order: preparation, the searches that may choose without the dialog, the dialog
// itself, then writing the options back and inserting a requested new element. A choice made at an
// early stage skips the later ones.
bool SearchArchiveFull(storage::PArchivio archive, const QString& caption, const QString& initialValue,
                       SearchEntryOptions options, int predefinedField, int conditionIndex) {
  const bool singleOnly = options.singleOnly;
  const bool multipleAllowed = options.multipleAllowed;
  const bool allowNew = options.allowNew;
  const bool photoTools = options.photoTools;
  const bool billOfMaterialsOnly = options.billOfMaterialsOnly;
  const bool quickSearchFirst = options.quickSearchFirst;
  const bool lockVisible = options.lockVisible;
  if (!BeginEntry(archive)) return false;
  SearchState& s = Search();
  SearchControls& c = s.controls;
  core::CustomisationState& custom = core::Customisation();
  s.photoInsertAllowed = s.photoExportAllowed = photoTools;
  c.selectIfOnlyOne = custom.SearchSelectIfOnlyOne;
  PrepareSearchForArchive(true, multipleAllowed);
  // 0 means that no field was asked for: the remembered field position is used and no search runs
  // on a given value.
  const int preset = predefinedField > 0 ? storage::GetPredefinedFieldNumber(archive, predefinedField) : 0;
  SetSearchTitles(caption, false, allowNew);
  c.singleSelection = singleOnly || custom.SearchSingleSelection;
  c.goToTop = custom.SearchGoToTop;
  c.optimiseColumns = custom.SearchOptimiseColumns;
  SearchTermRow& main = c.terms[0];
  const int memory = FieldMemorySlot(archive->TipoArc7);
  if (preset == 0) {
    const int remembered = s.fieldPositionByKind[size_t(memory)];
    // Several kinds share the last memory slot, so a position remembered from an archive with a
    // longer field list may not exist here; the first field is taken then.
    main.fieldIndex = remembered <= SearchListCount(archive) ? remembered : 0;
  } else {
    main.value = initialValue;
    main.fieldIndex = ListPositionOfField(archive, preset);
    main.conditionIndex = core::ClampInt(conditionIndex, 0, kConditionCount - 1);
  }
  ResolveConditionCode();
  SetupArchiveControls();

  bool chosenBeforeDialog = false;
  // The quick search goes first when the caller asks for it, or when the group search is set to go
  // first but only the quick button is available.
  if (quickSearchFirst || (c.groupCheckShown && c.groupSearchFirst && !c.groupButtonShown && c.quickButtonShown)) {
    chosenBeforeDialog = RunQuickSearchFirst();
    if (!chosenBeforeDialog) ClearGridMarks();
  }
  if (!chosenBeforeDialog) {
    if (preset != 0) RunSearch({.wholeArchive = true});
    // For a single choice the archive's own RicGruppiNeiDocOk decides, otherwise the
    // groupSearchFirst option. Closing the chooser ends the entry at once, before the options are
    // written back.
    if (c.groupButtonShown && ((singleOnly && archive->DAT.RicGruppiNeiDocOk) || (c.groupSearchFirst && !singleOnly)))
      if (!RunGroupSearchFirst()) return false;
    // Set once the early searches are over and cleared again after the dialog.
    s.active = true;
    if (billOfMaterialsOnly && core::IsProductionEnabled() && archive->TipoArc7 == storage::AArticoli78 &&
        s.totalCount < 300)
      FilterBillOfMaterials(false);
    // The group search may already have confirmed a single element, so s.confirmed is tested as
    // well.
    if (!TakeSingleBeforeShowing() && !s.confirmed) {
      c.lockShown = lockVisible;
      // PickArchiveFieldValue adds 5 instead of 1, so the two entries keep separate locked
      // parameters for the same group.
      const int slot = storage::GetSearchGroupOfKind(archive->TipoArc7) + 1;
      LoadLockedSearchParameters(slot);
      if (core::SystemData().SequentialSearch && s.historyBackEnabled) StepHistory(true);
      RunDialog();
      SaveLockedSearchParameters(slot);
    }
  }
  s.active = false;
  s.fieldPositionByKind[size_t(memory)] = c.terms[0].fieldIndex;
  // With singleOnly the value was forced by the caller, so it must not replace the user's own
  // preference.
  if (!singleOnly) custom.SearchSingleSelection = c.singleSelection;
  custom.SearchGoToTop = c.goToTop;
  custom.SearchSelectIfOnlyOne = c.selectIfOnlyOne;
  custom.SearchOptimiseColumns = c.optimiseColumns;
  SaveArchiveColumnWidths();
  // Comes after the dialog, which clears PElemtr when nothing was confirmed; the insertion then
  // sets the new element and confirms it.
  InsertWhenRequested();
  return EntryResult();
}

bool SearchArchive(storage::PArchivio archive, const QString& caption, SearchEntryOptions options) {
  options.lockVisible = true;
  return SearchArchiveFull(archive, caption, QString(), options, 0, 0);
}

bool SearchArchiveByCode(storage::PArchivio archive, const QString& text, bool byCode, bool stockFilter) {
  if (!BeginEntry(archive)) return false;
  PrepareForOneChoice(archive);
  SearchState& s = Search();
  SearchControls& c = s.controls;
  const int field = storage::GetPredefinedFieldNumber(archive, byCode ? storage::kArtCode : storage::kArtDescription);
  SetSearchTitles(storage::GetArticleNamePlural(), stockFilter, true);
  const int keptActive = c.activeChoice;
  // Choice 2 holds only while the search runs; the user's own choice is back before the dialog
  // shows. PickArchiveFieldValue does the same.
  c.activeChoice = 2;
  c.terms[0].value = text;
  c.singleSelection = true;
  c.terms[0].fieldIndex = ListPositionOfField(archive, field);
  c.terms[0].conditionIndex = 1;
  ResolveConditionCode();
  RunSearch({.wholeArchive = true});
  c.activeChoice = keptActive;
  // With nothing found no dialog appears and the result is false. foundByCode, read through
  // LastSearchByCodeFoundAny, lets the caller tell this from a dialog closed without a choice.
  if (s.foundCount > 0) {
    s.foundByCode = true;
    SetupArchiveControls();
    s.active = true;
    c.lockShown = false;
    if (!TakeSingleBeforeShowing() && !s.confirmed) RunDialog();
    s.active = false;
    SaveArchiveColumnWidths();
    if (stockFilter) core::Customisation().SearchOnlyInStock = c.stockChoice == 1;
    InsertWhenRequested();
  }
  // The text belongs to this call only and would otherwise remain in the first term for the next
  // search.
  c.terms[0].value.clear();
  return EntryResult();
}

bool LastSearchByCodeFoundAny() { return Search().foundByCode; }

bool PickArchiveFieldValue(int predefinedField, storage::PArchivio archive, const QString& initialText, QString& value,
                           bool allowNew) {
  // Set before the first return, so the caller gets its own text back when nothing is chosen or
  // the archive cannot be loaded.
  value = initialText;
  if (!BeginEntry(archive)) return false;
  PrepareForOneChoice(archive);
  SearchState& s = Search();
  SearchControls& c = s.controls;
  SetSearchTitles(storage::GetArchiveDisplayName(archive), false, allowNew);
  c.terms[0].value = initialText;
  const int keptActive = c.activeChoice;
  c.activeChoice = 2;
  c.singleSelection = true;
  c.terms[0].fieldIndex = ListPositionOfField(archive, storage::GetPredefinedFieldNumber(archive, predefinedField));
  c.terms[0].conditionIndex = 1;
  ResolveConditionCode();
  // A blank text is searched only in an archive of fewer than 1,000 elements; in a larger one the
  // grid is just filled from the elements flagged during preparation.
  if (core::IsFilled(initialText) || s.totalCount < 1000)
    RunSearch({.wholeArchive = true});
  else
    FillResultsGrid(true);
  c.activeChoice = keptActive;
  SetupArchiveControls();
  s.active = true;
  if (!TakeSingleBeforeShowing() && !s.confirmed) {
    const int slot = storage::GetSearchGroupOfKind(archive->TipoArc7) + 5;
    LoadLockedSearchParameters(slot);
    RunDialog();
    SaveLockedSearchParameters(slot);
  }
  s.active = false;
  SaveArchiveColumnWidths();
  // Must come before the value is read, so that a newly inserted element supplies it.
  InsertWhenRequested();
  c.terms[0].value.clear();
  if (s.confirmed && archive->PElemtr != nullptr)
    value = storage::GetElementPredefinedField(archive, archive->PElemtr, predefinedField);
  return EntryResult();
}

}  // namespace masters
