// The painting colours of the results grid, computed from the element of each row.
#include "masters/search_colours.h"

#include "core/char_filters.h"
#include "core/library_routines.h"
#include "core/packed_date.h"
#include "core/reference_date.h"
#include "core/text_utils.h"
#include "masters/search_conditions.h"
#include "masters/search_results.h"
#include "masters/search_state.h"
#include "storage/field_access.h"

namespace masters {

namespace search_colours_detail {

int Darker(int colour, int amount) { return int(core::AdjustColorBrightness(quint32(colour), -amount)); }

// Returns 0 when the element has no colour of its own to show; RowColour then falls back to the
// grid's row colour.
int ElementColour(storage::PArchivio a, storage::PuntElem e) {
  int c = 0;
  // Nine digits at most keep the number within an int (999999999); a field without digits gives 0.
  if (a->DAT.GestColoreOk && storage::IsFieldNumberValid(a->DAT.iNcColSfo, a->Arita))
    c = core::KeepDigits(storage::GetElementField(a, e, a->DAT.iNcColSfo)).left(9).toInt();
  if (a->DAT.GestScadenzaOk && storage::IsFieldNumberValid(a->DAT.iNcScadenza, a->Arita)) {
    const int due = core::PackDateText(storage::GetElementField(a, e, a->DAT.iNcScadenza));
    const int today = core::TodayPacked();
    // A deadline beyond the warning limit cancels even the element's own colour. One exactly at
    // the limit already counts as due: it keeps that colour, or takes kDueDeadlineColour if there
    // is none.
    if (due > today + a->DAT.ggAvvisoScadenza)
      c = 0;
    else if (c == 0)
      c = kDueDeadlineColour;
  }
  return c;
}

}  // namespace search_colours_detail

using namespace search_colours_detail;

int RowColour(int row) {
  const SearchState& s = Search();
  if (s.controls.showColours && s.archive != nullptr) {
    if (const storage::PuntElem e = ElementOfRow(row)) {
      const int c = ElementColour(s.archive, e);
      // Values up to 100 are not taken as colours.
      if (c > 100) return c;
    }
  }
  return s.grid.rowColour;
}

int CellBackground(int row, int column, int currentRow) {
  const SearchState& s = Search();
  const SearchTermRow& main = s.controls.terms[0];
  const QString value = core::TrimUpper(main.value);
  const QString& text = GridText(row, column);
  int colour;
  // A cell holding the searched value wins over marks and the current-row colour. With all fields
  // searched every column is tested, otherwise just the main term's.
  if (ConditionHasValue(main.conditionIndex) && !value.isEmpty() &&
      (column == MainFieldColumn() || main.fieldIndex <= 0) && core::TrimUpper(text).contains(value)) {
    // The shading at the end still applies to this colour.
    colour = kFoundValueColour;
  } else if (row != currentRow || s.controls.showColours) {
    colour = RowColour(row);
    if (IsRowMarked(row))
      colour = s.controls.showColours ? kMarkedRowColour : Darker(colour, 90);
    else if (main.fieldIndex > 0 && column >= 2 && column == s.grid.highlightedColumn)
      colour = Darker(colour, 14);
  } else {
    // Reached only for the current row with colours off, where a mark does not alter the
    // background.
    colour = kCurrentRowColour;
  }
  // The current row is darkened and gets no striping, even when its number is even.
  if (row == currentRow)
    colour = Darker(colour, 27);
  else if (row % 2 == 0)
    colour = int(core::AdjustColorBrightness(quint32(colour), 15));
  return colour;
}

int CellTextColour(int column, int fontColour) {
  const SearchState& s = Search();
  if (column == 1) return kMarkColumnTextColour;
  if (column >= 2 && s.archive != nullptr) {
    // Field columns start at 2, so column 2 is list position 1.
    const int colour = s.archive->DatiCampi[FieldOfListPosition(s.archive, column - 1)].Colore;
    if (colour > 0) return colour;
  }
  return fontColour;
}

// Only NUMOK 1 counts; date fields, which have 2, are not right-aligned.
bool IsRightAlignedColumn(int column) {
  const SearchState& s = Search();
  return column >= 2 && s.archive != nullptr &&
         s.archive->DatiCampi[FieldOfListPosition(s.archive, column - 1)].NUMOK == 1;
}

}  // namespace masters
