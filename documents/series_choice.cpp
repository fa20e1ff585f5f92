// The numbering-books dialog's values, layout rules and the effect of its answer.
#include "documents/series_choice.h"

#include "core/access_rights.h"
#include "core/custom_parameters.h"
#include "documents/document_labels.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "documents/document_system_links.h"

namespace documents {

// Carries the choice of a numbering book from opening to answer, apart from the window itself. The
// kind is set here even when a dialog follows, and the layout reads it later, so this step comes
// first. The values then travel in one SeriesChoice, which the layout only reads and the final
// step writes to the session or the shared parameters.
bool SeriesChoiceNeedsNoDialog(int kind, bool forceDialog) {
  Doc().CurrentDocKind = kind;
  if (!IsSingleSeries() || forceDialog) return false;
  SetCurrentSeriesIndex(0);
  return true;
}

SeriesChoice PrepareSeriesChoice(bool allowListChange, bool showSuccessionOption) {
  // Names and counts changed by another station are made current first.
  core::LoadSharedCustomisationParameters();
  SeriesChoice c;
  // The books' names and number are the parameters' own.
  c.allowListChange = allowListChange && core::ModuleAllowsChange(core::kParametersModule);
  c.showSuccessionOption = showSuccessionOption;
  c.succession = Series().EditParametersInSuccession;
  for (int i = 0; i < kMaxSeries; ++i) c.names[std::size_t(i)] = GetSeriesName(i);
  c.count = GetSeriesCount();
  c.modifySelection = GetDefaultSeriesIndex();
  c.chosenSeries = GetCurrentSeriesIndex();
  const QString plural = GetDocumentKindPluralName();
  c.listCaption = QStringLiteral(" Nomi Bollettari ") + plural + QLatin1Char(' ');
  c.windowCaption = QStringLiteral("Scelta Bollettario ") + plural;
  const int position = EInvoiceDefaultSeries();
  // Zero or less becomes 0, no series; a position above kMaxSeries is cut to the last one.
  c.eInvoicePosition = position <= 0 ? 0 : qMin(position, kMaxSeries);
  return c;
}

SeriesChoiceLayout LayOutSeriesChoice(const SeriesChoice& c) {
  SeriesChoiceLayout l;
  l.modifyListButton = !c.editingList && c.allowListChange;
  l.defaultButton = c.editingList && c.allowListChange && Doc().CurrentDocKind == 1;
  l.modifyGroup = c.count > 1;
  l.singleSeriesLabels = !l.modifyGroup;
  // The first two rows appear together: a count of 1 shows none, 2 shows both, 3 adds the third.
  for (int k = 1; k <= kMaxSeries; ++k) l.seriesVisible[std::size_t(k - 1)] = k <= 2 ? c.count > 1 : c.count >= k;
  // With several series and no list editing, OK stays hidden.
  l.okButton = c.editingList || !l.modifyGroup;
  l.okCaption = c.editingList ? QStringLiteral("Salva") : QStringLiteral("OK");
  l.listPage = c.editingList;
  return l;
}

// Changes only the dialog's values; nothing is stored until a confirmed list edit is applied.
void ProposeDefaultInvoiceSeries(SeriesChoice& c) {
  c.count = 2;
  c.names[0] = QStringLiteral("Fatture");
  c.names[1] = QStringLiteral("Note di Credito");
  c.eInvoicePosition = 1;
}

bool ApplySeriesChoice(const SeriesChoice& c, bool successionVisible) {
  SeriesState& s = Series();
  if (!c.confirmed) {
    s.EditParametersInSuccession = false;
    return false;
  }
  s.EditParametersInSuccession = successionVisible && c.succession;
  if (c.editingList) {
    // Reloaded just before the edit, so the save does not write back stale values for parameters
    // this dialog leaves alone.
    core::LoadSharedCustomisationParameters();
    const int slot = GetDocumentTypeSlot();
    SlotSeriesCount(slot) = c.count;
    if (c.count <= 1) SlotDefaultSeries(slot) = 0;
    core::SharedCustomisation().EInvoiceDefaultSeries = c.eInvoicePosition;
    for (int i = 0; i < kMaxSeries; ++i) SlotSeriesName(slot, i) = c.names[std::size_t(i)];
    core::SaveSharedCustomisationParameters();
    SetCurrentSeriesIndex(c.count <= 1 ? 0 : c.modifySelection);
    // False here does not mean cancelled: the list is saved, but true is kept for a confirmed
    // choice of series.
    return false;
  }
  SetCurrentSeriesIndex(c.count <= 1 ? 0 : c.chosenSeries);
  return true;
}

}  // namespace documents
