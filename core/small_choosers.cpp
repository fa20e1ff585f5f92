// Small choosers: the option lists, alignment codes, prompts and the phrase search.
#include "core/small_choosers.h"

#include <QAbstractItemModel>
#include <algorithm>

#include "core/grid_utilities.h"
#include "core/text_utils.h"
#include "core/ui_port.h"

namespace core {

namespace {

// Passes prompts and choices to the one window object set by InstallSmallChooserDialogs; until it
// is set, they act as if the user had cancelled. The option lists and alignment codes are plain
// conversions that need no window. The phrase search keeps its phrase and a title-hit flag between
// calls, so repeated calls walk on through a grid, and it leaves the hit cell in the shared grid
// state.
SmallChooserDialogs* g_smallChooserDialogs = nullptr;

// The order fixes the 1-based choice number: 1 Alfanumerico, 2 Numerico, 3 Data.
const QStringList kDataTypes = {QStringLiteral("Alfanumerico"), QStringLiteral("Numerico"), QStringLiteral("Data")};

}  // namespace

// The pointer is kept but not owned: it must stay valid while installed, and null turns the
// windows off again.
void InstallSmallChooserDialogs(SmallChooserDialogs* dialogs) { g_smallChooserDialogs = dialogs; }

OptionListContent OptionListOf(OptionList list) {
  switch (list) {
    case OptionList::DataType: return {.caption = QStringLiteral("Tipo di dato"), .items = kDataTypes};
    // The extra entry goes at the end as choice 4, so choices 1 to 3 mean the same in both data
    // type lists.
    case OptionList::DataTypeOrNone:
      return {.caption = QStringLiteral("Tipo di dato"),
              .items = kDataTypes + QStringList{QStringLiteral("Non usare")}};
    case OptionList::DrawingShape:
      return {.caption = QStringLiteral("Tipo di disegno"),
              .items = {QStringLiteral("Rettangolo"), QStringLiteral("Linea"), QStringLiteral("Rettangolo arrotondato"),
                        QStringLiteral("Ellisse"), QStringLiteral("Rettangolo pieno"),
                        QStringLiteral("Rettangolo arrotondato pieno")}};
    case OptionList::TextTransform:
      return {.caption = QStringLiteral("Come trasformare i Dati (Es. via Pio IX)"),
              .items = {QStringLiteral("nessuna trasformazione"), QStringLiteral("tutto in Maiuscolo (VIA PIO IX)"),
                        QStringLiteral("tutto in minuscolo (via pio ix)"),
                        QStringLiteral("la Prima in maiuscolo (Via pio ix)"),
                        QStringLiteral("le Prime in Maiuscolo (Via Pio Ix)"),
                        QStringLiteral("come gli Indirizzi (Via Pio IX)")}};
    case OptionList::DateLayout:
      return {.caption = QStringLiteral("Come trasformare le Date (Es. 30/05/2021)"),
              .items = {QStringLiteral("nessuna trasformazione"), QStringLiteral("gg mm aa (30 05 21)"),
                        QStringLiteral("gg mm aaaa (30 05 2021)"), QStringLiteral("mm gg aa (05 30 21)"),
                        QStringLiteral("mm gg aaaa (05 30 2021)"), QStringLiteral("aa mm gg (21 05 30)"),
                        QStringLiteral("aaaa mm gg (2021 05 30)"), QStringLiteral("aa gg mm (21 30 05)"),
                        QStringLiteral("aaaa gg mm (2021 30 05)")},
              .twoColumns = true,
              .note = QStringLiteral("Negli spazi viene inserito il carattere di riempimento specificato")};
    // Choice 1 is no decimals and choice n + 1 is n digits, up to choice 9 for 8 digits.
    case OptionList::DecimalDigits: {
      QStringList items = {QStringLiteral("nessuna"), QStringLiteral("1 cifra)")};
      for (int i = 2; i <= 8; ++i) items.append(QString::number(i) + QStringLiteral(" cifre)"));
      return {.caption = QStringLiteral("Numero di cifre decimali"), .items = items};
    }
  }
  return {};
}

// Turns the 1-based choice into a 0-based index: with 3 items, choice 0 gives 0 and choice 9 gives
// 2. The inner max keeps the upper bound from falling below the lower one when the list is empty,
// where the result is 0.
int OptionItemOfChoice(int choice, int itemCount) { return std::clamp(choice - 1, 0, std::max(itemCount - 1, 0)); }

AlignmentChoice AlignmentOfCode(int code, bool withSpacing) {
  AlignmentChoice c;
  if (withSpacing) {
    // The tens hold the spacing and the units the alignment: 21 is two spaces, centred.
    c.spacing = ClampItemIndex(code / 10, 3);
    c.alignment = ClampItemIndex(code % 10, 3);
  } else {
    // Here 103 is the field's name plus "a destra", and 3 the same alignment without the name.
    c.printName = code >= 100;
    c.alignment = ClampItemIndex(code % 100, 4);
  }
  return c;
}

// Only the fields of the chosen layout are written: printName is dropped with spacing, and spacing
// without it. Nothing is clamped here, so the fields must already be in range.
int CodeOfAlignment(const AlignmentChoice& c, bool withSpacing) {
  return withSpacing ? c.spacing * 10 + c.alignment : (c.printName ? 100 : 0) + c.alignment;
}

QStringList AlignmentItems(bool withSpacing) {
  QStringList items = {QStringLiteral("a sinistra"), QStringLiteral("centrato"), QStringLiteral("a destra")};
  // The added first entry shifts the others by one: "centrato" is 1 with spacing and 2 without, so
  // list and code must use the same withSpacing.
  if (!withSpacing) items.prepend(QStringLiteral("default"));
  return items;
}

QStringList SpacingItems() {
  return {QStringLiteral("no"), QStringLiteral("si, con uno spazio"), QStringLiteral("si, con due spazi")};
}

QString PromptTextResult(const QString& edited, bool hideTicked) {
  // An emptied text counts as hidden too, so this result is never an empty string.
  return hideTicked || edited.isEmpty() ? QString::fromLatin1(kHiddenFieldMarker) : edited;
}

bool PromptText(const QString& title, const QString& label, const QString& defaultText, QString& result,
                bool allowHide) {
  result = defaultText;
  if (g_smallChooserDialogs && g_smallChooserDialogs->promptText(title, label, defaultText, allowHide, result))
    return true;
  // Set again because the window may have written to result before it was cancelled. This needs
  // result and defaultText to be different variables.
  result = defaultText;
  return false;
}

int PromptNumber(const QString& title, const QString& label, int value) {
  // The answer is dropped on purpose of the signature: after a cancel the local copy still holds
  // the number passed in.
  PromptNumberConfirmed(title, label, value);
  return value;
}

bool PromptNumberConfirmed(const QString& title, const QString& label, int& value) {
  return g_smallChooserDialogs && g_smallChooserDialogs->promptNumber(title, label, value);
}

bool ChooseOption(int& choice, OptionList list) {
  return g_smallChooserDialogs && g_smallChooserDialogs->chooseOption(list, choice);
}
bool ChooseFieldDataType(int& choice, bool allowNotUsed) {
  return ChooseOption(choice, allowNotUsed ? OptionList::DataTypeOrNone : OptionList::DataType);
}
bool ChooseDrawingShape(int& choice) { return ChooseOption(choice, OptionList::DrawingShape); }
bool ChooseTextTransform(int& choice) { return ChooseOption(choice, OptionList::TextTransform); }
bool ChooseDateLayout(int& choice) { return ChooseOption(choice, OptionList::DateLayout); }
bool ChooseDecimalDigits(int& choice) { return ChooseOption(choice, OptionList::DecimalDigits); }

bool ChooseAlignment(int& code, bool withSpacing, bool showNameOption) {
  return g_smallChooserDialogs && g_smallChooserDialogs->chooseAlignment(code, withSpacing, showNameOption);
}

// One state serves every grid, so a phrase typed in one table is also the one continued in
// another.
PhraseSearchState& PhraseSearch() { return StateOf<PhraseSearchState>(); }

bool SetSearchHitCell(const GridSearchPlace& place, bool found) {
  GridUtilitiesState& g = GridUtilities();
  // A miss is stored as -1, -1, meaning no hit cell.
  const int column = found ? place.column : -1, row = found ? place.row : -1;
  // Compared before the fields are overwritten, or it would always be false.
  const bool changed = column != g.ActiveGridCol || row != g.ActiveGridRow;
  g.ActiveGridCol = column;
  g.ActiveGridRow = row;
  return changed;
}

bool FindPhraseInGrid(bool ask, const QAbstractItemModel& grid, GridSearchPlace& place, int fromRow, int toRow) {
  PhraseSearchState& s = PhraseSearch();
  const int lastRow = GridRowCount(grid) - 1;
  const int lastColumn = grid.columnCount() - 1;
  // Any toRow below 1 means search to the last row.
  if (toRow < 1) toRow = lastRow;
  int startRow = fromRow, startColumn = place.fixedColumns;
  if (ask || IsBlank(s.SearchPhrase)) {
    QString phrase;
    // After a cancel, phrase comes back as the former one and the search runs with that.
    PromptText(QStringLiteral("Ricerca frase"), QStringLiteral("Frase da ricercare"), s.SearchPhrase, phrase, false);
    s.SearchPhrase = UpperText(phrase);
  } else if (place.wholeRows || place.column >= lastColumn) {
    // A title hit leaves place.row on the first row below the fixed ones, so the flag is what
    // tells that the search must go on from row 1 and not skip it.
    startRow = s.LastHitInTitles ? 1 : place.row + 1;
  } else {
    startRow = s.LastHitInTitles ? 0 : place.row;
    // Goes on in the same row, just right of the last hit; fromRow is not used when continuing.
    startColumn = place.column + 1;
  }
  bool found = false;
  int hitRow = 0, hitColumn = 0;
  if (!s.SearchPhrase.isEmpty()) {
    Ui().setBusyCursor(true);
    for (int r = std::max(startRow, 0); r <= toRow && !found; ++r) {
      // Only the first row starts at startColumn; later rows start after the fixed columns.
      for (int c = r == startRow ? startColumn : place.fixedColumns; c <= lastColumn; ++c) {
        // Both sides are upper case, so case does not matter, and a part of the cell is enough.
        if (UpperText(GridCell(grid, c, r)).contains(s.SearchPhrase)) {
          found = true;
          hitRow = r;
          hitColumn = c;
          break;
        }
      }
    }
    Ui().setBusyCursor(false);
  }
  if (found) {
    place.column = hitColumn;
    // The current cell cannot stand on a fixed row: a hit in row 0 with one fixed row gives row 1.
    // The inner max keeps the clamp bounds in order when the grid has no rows below the titles.
    place.row = std::clamp(hitRow, place.fixedRows, std::max(lastRow, place.fixedRows));
    s.LastHitInTitles = hitRow == 0;
  } else {
    place.column = place.fixedColumns;
    // With toRow 10 in a grid whose last row is 50, a miss moves to row 11; with toRow 50 it stays
    // on 50.
    place.row = std::max(toRow != lastRow ? toRow + 1 : toRow, 1);
  }
  SetSearchHitCell(place, found);
  return found;
}

}  // namespace core
