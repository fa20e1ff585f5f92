// Quick search, group search, bill-of-materials filter and the catalogue of the search's rows.
#include "masters/quick_search.h"

#include "core/messages.h"
#include "core/text_utils.h"
#include "core/value_tables.h"
#include "masters/account_hooks.h"
#include "masters/article_stock_hooks.h"
#include "masters/photo_catalogue.h"
#include "masters/search_dialog.h"
#include "masters/search_parameters.h"
#include "masters/search_results.h"
#include "masters/search_state.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/field_tables.h"

namespace masters {

namespace quick_search_detail {

// Without an installed dialog this does nothing, so the searches can call it without checking for
// one.
void CloseWhenRunning() {
  if (SearchDialog* d = InstalledSearchDialog()) d->closeDialog();
}

}  // namespace quick_search_detail

using namespace quick_search_detail;

// With the quick search not managed, every element is kept. With marks "A B" the test runs on A
// and B: a field "XB" is kept, while "xb" and "X" are not, because the comparison respects case
// and one matching mark is enough.
int MarkQuickSearchElements(storage::PArchivio a) {
  const bool managed = a->DAT.GestRicercaRapidaOk;
  const int field = a->DAT.iNcRicRapd;
  // A blank left among the marks would itself count as a mark and keep every value with a space
  // inside it.
  const QString marks = core::RemoveAllChar(u' ', a->DAT.StrRicercaRapida);
  int count = 0;
  for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
    bool keep = !managed;
    if (managed) {
      const QString value = core::TrimControls(storage::GetElementRawField(a, e, field));
      keep = !value.isEmpty();
      if (keep && !marks.isEmpty()) {
        keep = false;
        for (const QChar c : marks)
          if (value.contains(c, Qt::CaseSensitive)) {
            keep = true;
            break;
          }
      }
    }
    e->ValidoGrd = keep;
    count += keep ? 1 : 0;
  }
  return count;
}

// Filters the elements, fills and marks the grid, then offers the photo catalogue. A pick there
// sets s.confirmed, which EntryResult reads when the entry ends.
bool QuickSearch(bool closeDialog) {
  SearchState& s = Search();
  storage::PArchivio a = s.archive;
  if (a == nullptr) return false;
  if (a->DAT.GestRicercaRapidaOk && a->DAT.ChiediTabRicRapidaOk) {
    QString chosen;
    storage::PickQuickSearchValue(a, a->DAT.StrRicercaRapida, chosen);
    // Leaving the table without a choice ends here, before ValidoGrd or the stored marks have
    // changed.
    if (!core::ValueTables().TableChoiceMade) return false;
    a->DAT.StrRicercaRapida = chosen;
  }
  const int count = MarkQuickSearchElements(a);
  // With nothing found and closeDialog false, the grid keeps its rows, as the dialog is still to
  // be shown with them.
  if (count > 0 || closeDialog) {
    FillResultsGrid(true);
    if (s.grid.rowCount > 1) s.grid.cells[1][1].clear();
    ToggleMarksFrom(1);
    SyncSelectionFromMarks();
  }
  if (count > 0 && ShowPhotoCatalogue(a, false)) {
    s.confirmed = true;
    if (closeDialog) CloseWhenRunning();
    return true;
  }
  // This toggle pairs with the one after the fill, which has run whenever closeDialog is true.
  // When it is false, the marks stay and SearchArchiveFull clears them with ClearGridMarks.
  if (closeDialog) {
    ToggleMarksFrom(1);
    storage::SetAllSelected(a->PE, false);
  }
  if (count == 0)
    core::ShowTranslatedWarning(
        QStringLiteral("Non esistono elementi con il campo \"Ricerca Rapida\" contrassegnato."));
  if (SearchDialog* d = InstalledSearchDialog()) d->refreshGrid();
  return false;
}

// The bars on both sides keep one number from matching inside another: group 1 looks for "|1|",
// which "|12|" does not contain.
int KeepElementsOfGroup(storage::PArchivio a, int group) {
  const QString key = u'|' + QString::number(group) + u'|';
  int count = 0;
  for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
    e->ValidoGrd = core::TrimControls(storage::GetElementRawField(a, e, a->DAT.iNcCatRic)).contains(key);
    count += e->ValidoGrd ? 1 : 0;
  }
  return count;
}

bool SearchByGroup() {
  SearchState& s = Search();
  storage::PArchivio a = s.archive;
  if (a == nullptr || a->DAT.iNcCatRic == 0) return false;
  const int group = ChooseSearchCodeGroup(a->NUMARCH, true);
  // The chooser has two ways out without a group: -3 gives false, which makes SearchArchiveFull
  // give up the whole entry, while another negative number gives true and leaves the elements
  // unfiltered.
  if (group == -3) return false;
  if (group < 0) return true;
  const int count = KeepElementsOfGroup(a, group);
  FillResultsGrid(true);
  RecordSearchInHistory();
  if (count == 1) ConfirmSingleFound();
  return true;
}

void FilterBillOfMaterials(bool askWhenLarge) {
  SearchState& s = Search();
  storage::PArchivio a = s.archive;
  if (a == nullptr) return;
  // The count is tested before the question, so an archive of 5,999 elements is filtered without
  // asking.
  if (askWhenLarge && storage::ElementCount(a) >= 6000 &&
      !core::AskTranslatedYesNo(QStringLiteral("La ricerca potrebbe durare qualche minuto. Continuo")))
    return;
  for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc) e->ValidoGrd = ArticleHasBillOfMaterials(e->CodiceInt);
  FillResultsGrid(false);
}

bool ShowCurrentRowBomTree() {
  SearchState& s = Search();
  const storage::PuntElem article = RowToElement(s.grid.currentRow);
  if (s.archive == nullptr || article == nullptr) return false;
  OpenBomExplosionTree(s.archive, article);
  return true;
}

bool ShowSearchCatalogue() {
  SearchState& s = Search();
  storage::PArchivio a = s.archive;
  if (a == nullptr) return false;
  const int start = s.controls.goToTop ? 1 : s.grid.currentRow;
  // Remembers whether the marks are set by this method, so that after a catalogue closed without a
  // pick only those are toggled back, and marks the user had set stay.
  const bool markedHere = MarkedRowCount() == 0;
  if (markedHere) ToggleMarksFrom(start);
  // The catalogue is opened after the selection has been brought in line with the marks; without a
  // pick the selection is cleared again below.
  SyncSelectionFromMarks();
  if (ShowPhotoCatalogue(a, true)) {
    s.confirmed = true;
    CloseWhenRunning();
    return true;
  }
  storage::SetAllSelected(a->PE, false);
  if (markedHere) ToggleMarksFrom(start);
  if (SearchDialog* d = InstalledSearchDialog()) d->refreshGrid();
  return false;
}

bool RunQuickSearchFirst() { return QuickSearch(false); }

bool RunGroupSearchFirst() { return SearchByGroup(); }

}  // namespace masters
