// Counters, captions and enabled states of the search dialog, its titles for an archive, the
// recent values of the value boxes and the options remembered when it closes.
#include "masters/search_captions.h"

#include "core/custom_parameters_state.h"
#include "core/number_format.h"
#include "core/tables_document.h"
#include "core/text_utils.h"
#include "masters/search_conditions.h"
#include "masters/search_results.h"
#include "masters/search_services.h"
#include "masters/search_state.h"
#include "storage/archive_names.h"
#include "storage/archive_options.h"
#include "storage/field_access.h"

namespace masters {

namespace search_captions_detail {

// Positions count from 1 in the archive's search list; 0 or less is the all-fields item and fails.
// SearchListCount gives 0 for a null archive, so a true result also means that s.archive can be
// dereferenced.
bool ValidTermField(int term) {
  const SearchState& s = Search();
  const int index = s.controls.terms[size_t(term)].fieldIndex;
  return index > 0 && index <= SearchListCount(s.archive);
}

// The third term depends on both flags: thirdTermShown left on while the second term is hidden
// does not show it.
bool TermShown(int term) {
  const SearchState& s = Search();
  return term == 0 || (term == 1 && s.secondTermShown) || (term == 2 && s.secondTermShown && s.thirdTermShown);
}

}  // namespace search_captions_detail

using namespace search_captions_detail;

QString CountText(int count) { return count == 0 ? QString() : core::FormatInteger(count); }

// Looks at the formatted text, not the number, so 8, 80 and 8000 are all recognised by their first
// character. An empty text takes "i ".
QString CountArticle(const QString& countText) {
  return countText == QLatin1String("11") || countText.startsWith(u'8') ? QStringLiteral("gli ") : QStringLiteral("i ");
}

// Only reads the search state, so the result is out of date as soon as the found rows, the marks
// or the current row change, and has to be computed again.
SearchCaptions ComputeSearchCaptions() {
  const SearchState& s = Search();
  SearchCaptions k;
  const int found = s.foundCount;
  const int marked = MarkedRowCount();
  const QString foundText = CountText(found);
  // With nothing found only totalText remains, because CountText gives an empty text for 0.
  k.foundText = foundText + s.totalText;
  k.markedText = CountText(marked);
  k.markedLabelShown = !k.markedText.isEmpty();
  k.foundLabelShown = found > 0;
  k.foundLabel =
      s.controls.showResults ? QStringLiteral("Ricercati e visualizzati in tabella:") : QStringLiteral("Trovati:");
  k.showAllShown = found != s.totalCount;
  k.allInTableShown = found > 1 && s.multipleAllowed;
  // With 8 found and shown in the table this reads "Tutti gli 8 in tabella"; with 25 found and not
  // shown, "Tutti i 25 trovati".
  k.allInTableCaption = QStringLiteral("Tutti ") + CountArticle(foundText) + foundText +
                        (s.controls.showResults ? QStringLiteral(" in tabella") : QStringLiteral(" trovati"));
  k.allInTableHint = QStringLiteral("Seleziona e conferma ") + k.allInTableCaption;
  k.wholeArchiveShown = s.multipleAllowed;
  k.searchInTableShown = found > 0;
  k.searchInTableCaption = QStringLiteral("Ricerca sui ") + foundText;
  if (marked == 0) {
    k.confirmCaption = QStringLiteral("Ok elemento attivo");
    k.confirmHint = QStringLiteral("Conferma solo l'elemento attivo");
  } else if (marked == 1) {
    k.confirmCaption = QStringLiteral("Ok elemento selezionato");
    k.confirmHint = QStringLiteral("Conferma solo l'elemento selezionato");
  } else {
    // Three marks give "Ok i 3 selezionati", eleven give "Ok gli 11 selezionati".
    const QString article = CountArticle(k.markedText);
    k.confirmCaption = QStringLiteral("Ok ") + article + k.markedText + QStringLiteral(" selezionati");
    k.confirmHint = QStringLiteral("Conferma solo ") + article + k.markedText + QStringLiteral(" elementi selezionati");
  }
  // One mark is enough, whatever the current row. Without marks something must have been found and
  // the current row must not lie past the last found one.
  k.confirmShown = marked > 0 || (found > 0 && s.grid.currentRow <= found);
  // The archive is tested before its kind is read, so a null archive just hides the filter.
  k.bomFilterShown = core::IsProductionEnabled() && s.archive && s.archive->TipoArc7 == storage::AArticoli78;
  k.bomTreeShown = k.bomFilterShown && k.confirmShown;
  const int seconds = int(s.elapsedHundredths);
  k.elapsedText = QStringLiteral("%1:%2:%3")
                      .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                      .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
  return k;
}

TermRowStates ComputeTermRowStates(int term) {
  const SearchState& s = Search();
  const SearchTermRow& row = s.controls.terms[size_t(term)];
  TermRowStates states;
  // ValidTermField has to come first: it keeps a null archive away from DatiCampi, and without it
  // FieldOfListPosition would answer 1 for the all-fields item and the button would follow the
  // table of field 1.
  states.tableButtonEnabled =
      ValidTermField(term) && s.archive->DatiCampi[FieldOfListPosition(s.archive, row.fieldIndex)].EsisteTabOk;
  states.conditionEnabled = row.fieldIndex > 0;
  states.valueShown = ConditionHasValue(row.conditionIndex);
  return states;
}

// ResolveConditionCode repeats this rule, so the two must stay in step. With fieldIndex 0,
// condition 2 becomes 1 while 11 is kept.
void ApplyTermRules(int term) {
  SearchTermRow& row = Search().controls.terms[size_t(term)];
  if (row.fieldIndex <= 0 && row.conditionIndex != 1 && row.conditionIndex != 11) row.conditionIndex = 1;
}

bool TermLabelsPlain() {
  for (const SearchTermRow& row : Search().controls.terms)
    if (!IsPlainCondition(row.conditionIndex)) return false;
  return true;
}

// PasteIntoValue writes to term 0, so that term must have a value box. The second term hides the
// buttons only when it is shown and has a value box too; with "Vuoto" chosen there they stay.
bool PasteButtonsShown() {
  return ComputeTermRowStates(0).valueShown && !(TermShown(1) && ComputeTermRowStates(1).valueShown);
}

// A text of 999 characters or more is refused whole, not shortened; 998 is the longest accepted.
bool PasteIntoValue(const QString& clipboardText) {
  if (!PasteButtonsShown() || clipboardText.isEmpty() || clipboardText.size() >= 999) return false;
  Search().controls.terms[0].value = clipboardText;
  return true;
}

// Needs s.archive already set, and has to run before SetupArchiveControls, which reads the
// composedZeroStockShown computed here.
void SetSearchTitles(const QString& caption, bool stockFlag, bool allowNew) {
  SearchState& s = Search();
  SearchControls& c = s.controls;
  c.stockShown = s.archive->DAT.TipoArchArticoliOk;
  // The caller's request counts only with SearchOnlyInStock on in the customisation; otherwise the
  // choice starts at 0.
  c.stockChoice = stockFlag && core::Customisation().SearchOnlyInStock ? 1 : 0;
  c.caption = caption;
  c.newShown = allowNew;
  c.composedZeroStockShown = core::IsProductionEnabled() && s.archive->TipoArc7 == storage::AArticoli78;
  // Drops a choice left from an earlier archive, which would otherwise stay on behind a hidden
  // control.
  if (!c.composedZeroStockShown) c.composedZeroStock = false;
}

QString SingleSelectionCaption() {
  return QStringLiteral("Seleziona un solo ") + storage::GetElementNameSingular(Search().archive);
}

QString GridHint() {
  const storage::PArchivio a = Search().archive;
  const QString start = QStringLiteral("Doppio clic per selezionare ");
  if (a == storage::ArticlesArchive()) return start + QStringLiteral("l'") + storage::GetElementNameSingular(a);
  if (a == storage::ContactsArchive()) return start + QStringLiteral("l'elemento");
  return start + QStringLiteral("il ") + storage::GetElementNameSingular(a);
}

// The chooser works on the field numbered iNcAttivo. When that is 0 or not a field of this
// archive, the chooser is hidden and the choice is fixed at 2.
void SetupActiveChooser() {
  SearchState& s = Search();
  SearchControls& c = s.controls;
  const storage::PArchivio a = s.archive;
  const int field = a->DAT.iNcAttivo;
  c.activeShown = field > 0 && storage::IsFieldNumberValid(field, a->Arita);
  if (!c.activeShown) {
    c.activeChoice = 2;
    return;
  }
  const QString name = a->DatiCampi[field].NomeCampo;
  // The test ignores case, so a field called "Attivo" or "attivo" gives " Attivo ". Another name
  // is capitalised and cut to 30 characters, while the hint below quotes it in full.
  c.activeCaption = core::UpperText(name).contains(QLatin1String("ATTIV"))
                        ? QStringLiteral(" Attivo ")
                        : QLatin1Char(' ') + core::CapitalizeText(name.left(30)) + QLatin1Char(' ');
  c.activeHint = QStringLiteral("Per visualizzare solo ") + storage::GetElementNamePlural(a) +
                 QStringLiteral(" Attivi (controlla il campo \"") + name + QStringLiteral("\")");
  // The stored number is forced into 0..2, so a value of 5 in the options becomes 2.
  c.activeChoice = core::ClampInt(a->DAT.TpRicAttivo, 0, 2);
}

void SetupArchiveControls() {
  SearchState& s = Search();
  SearchControls& c = s.controls;
  const storage::PArchivio a = s.archive;
  c.groupButtonShown = storage::IsFieldNumberValid(a->DAT.iNcCatRic, a->Arita) && SearchGroupsAvailable(a->NUMARCH);
  c.quickButtonShown = a->DAT.GestRicercaRapidaOk;
  c.groupCheckShown = c.groupButtonShown || c.quickButtonShown;
  c.groupSearchFirst = a->DAT.VisCatgRicOk;
  // The stored option counts only where the control is shown, so SetSearchTitles must have set
  // composedZeroStockShown for this archive first.
  c.composedZeroStock = c.composedZeroStockShown && a->DAT.VisArtcCompOk;
  c.photoToolsShown = a->DAT.GestFotoOk;
}

void ApplyArchiveViewOptions() {
  SearchState& s = Search();
  SearchControls& c = s.controls;
  const storage::PArchivio a = s.archive;
  // The stored wish to see photos is ignored when the archive does not manage photos.
  c.showPhotos = a->DAT.VisFotoRicOk && a->DAT.GestFotoOk;
  c.showColours = a->DAT.VisColrRicOk;
  c.onlyLettersDigits = a->DAT.RicSoloLettNumAttOk;
}

void LoadRecentValues() {
  SearchState& s = Search();
  const int group = storage::GetSearchGroupOfKind(s.archive->TipoArc7);
  QStringList values;
  for (int i = 0; i < storage::kSearchTextsPerGroup; ++i) {
    // All groups share one array: group g owns the kSearchTextsPerGroup entries from g *
    // kSearchTextsPerGroup on. StoreRecentValues relies on the same layout.
    const QString& v = storage::S().RecentSearchTexts[size_t(group * storage::kSearchTextsPerGroup + i)];
    if (core::IsFilled(v)) values.append(v);
  }
  s.controls.recentValues = values;
  // The value boxes are emptied too, so an initial value has to be set after this call.
  for (SearchTermRow& row : s.controls.terms) row.value.clear();
  s.controls.recentValuesChanged = false;
}

void RememberRecentValue(const QString& value) {
  SearchControls& c = Search().controls;
  if (value.isEmpty()) return;
  // Removing before prepending moves a repeated value to the front instead of listing it twice.
  // The match is case-sensitive, and the list may outgrow its group until it is stored.
  c.recentValues.removeAll(value);
  c.recentValues.prepend(value);
  c.recentValuesChanged = true;
}

void StoreRecentValues() {
  SearchState& s = Search();
  if (!s.controls.recentValuesChanged || s.archive == nullptr) return;
  const int group = storage::GetSearchGroupOfKind(s.archive->TipoArc7);
  // Values beyond the group's places are dropped, and places left over are overwritten with an
  // empty text so that no old value survives. The changed flag stays on, because
  // SaveSearchOptionsOnClose still tests it.
  for (int i = 0; i < storage::kSearchTextsPerGroup; ++i)
    storage::S().RecentSearchTexts[size_t(group * storage::kSearchTextsPerGroup + i)] =
        i < s.controls.recentValues.size() ? s.controls.recentValues.at(i) : QString();
}

void SaveSearchOptionsOnClose() {
  SearchState& s = Search();
  storage::PArchivio a = s.archive;
  if (a == nullptr) return;
  SearchControls& c = s.controls;
  // Must come before recentValuesChanged is cleared below, since StoreRecentValues does nothing
  // once the flag is off.
  StoreRecentValues();
  storage::REC_DATILOC& d = a->DAT;
  const bool changed = c.showPhotos != d.VisFotoRicOk || c.groupSearchFirst != d.VisCatgRicOk ||
                       c.showColours != d.VisColrRicOk || c.composedZeroStock != d.VisArtcCompOk ||
                       c.activeChoice != d.TpRicAttivo || c.recentValuesChanged;
  if (changed) {
    d.VisFotoRicOk = c.showPhotos;
    d.VisCatgRicOk = c.groupSearchFirst;
    d.VisColrRicOk = c.showColours;
    d.VisArtcCompOk = c.composedZeroStock;
    d.TpRicAttivo = c.activeChoice;
    storage::SaveArchiveOptions(a);
    c.recentValuesChanged = false;
  }
  d.RicSoloLettNumAttOk = c.onlyLettersDigits;
  // Switched off only after the comparison and the save; done earlier, it would be stored as the
  // user's choice.
  c.showPhotos = false;
  // Callers read PElemtr as the chosen element, so a dialog closed without confirmation must not
  // leave one there.
  if (!s.confirmed) a->PElemtr = nullptr;
}

}  // namespace masters
