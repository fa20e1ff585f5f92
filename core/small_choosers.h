#pragma once
// Small choosers shared by many forms: one option from a fixed list ("Tipo di dato", drawing
// shapes, text and date transforms, decimal digits), the alignment and word spacing of a
// field, the text and number prompts ("Leggi") and the phrase search in any grid.
#include <QString>
#include <QStringList>

#include "core/state.h"

class QAbstractItemModel;

namespace core {

// Option lists of ChooseOption.
enum class OptionList {
  DataType = 1,
  DrawingShape = 2,
  TextTransform = 3,
  DateLayout = 4,
  DataTypeOrNone = 5,
  DecimalDigits = 6
};
struct OptionListContent {
  QString caption;
  QStringList items;
  bool twoColumns = false;
  QString note{};
};
OptionListContent OptionListOf(OptionList list);
int OptionItemOfChoice(int choice, int itemCount);  // the 1-based choice held within the items

// The alignment code: without spacing alignment (0 default .. 3 a destra) + 100 for the
// field's name; with spacing spacing × 10 + alignment (0 a sinistra .. 2 a destra).
struct AlignmentChoice {
  int alignment = 0;
  int spacing = 0;
  bool printName = false;
};
AlignmentChoice AlignmentOfCode(int code, bool withSpacing);
int CodeOfAlignment(const AlignmentChoice& choice, bool withSpacing);
QStringList AlignmentItems(bool withSpacing);
QStringList SpacingItems();

// The marker PromptText gives back for "Non visualizzare il campo".
inline constexpr char kHiddenFieldMarker[] = "[...]";
// What "OK" of the text prompt gives back.
QString PromptTextResult(const QString& edited, bool hideTicked);

// The windows, installed by TFormLeggiStr, TFormScTipo and TFormScAllineam.
class SmallChooserDialogs {
 public:
  virtual ~SmallChooserDialogs() = default;
  // false when cancelled (result / value / choice / code then unchanged)
  virtual bool promptText(const QString& title, const QString& label, const QString& defaultText, bool allowHide,
                          QString& result) = 0;
  virtual bool promptNumber(const QString& title, const QString& label, int& value) = 0;
  virtual bool chooseOption(OptionList list, int& choice) = 0;
  virtual bool chooseAlignment(int& code, bool withSpacing, bool showNameOption) = 0;
};
void InstallSmallChooserDialogs(SmallChooserDialogs* dialogs);

// true when confirmed; result is defaultText otherwise.
bool PromptText(const QString& title, const QString& label, const QString& defaultText, QString& result,
                bool allowHide);
int PromptNumber(const QString& title, const QString& label, int value);
// The same prompt for a caller that tells "Annulla" apart: false then, value unchanged.
bool PromptNumberConfirmed(const QString& title, const QString& label, int& value);
bool ChooseOption(int& choice, OptionList list);
bool ChooseFieldDataType(int& choice, bool allowNotUsed);
bool ChooseDrawingShape(int& choice);
bool ChooseTextTransform(int& choice);
bool ChooseDateLayout(int& choice);
bool ChooseDecimalDigits(int& choice);
bool ChooseAlignment(int& code, bool withSpacing, bool showNameOption);

// Phrase search in a grid.
struct PhraseSearchState {
  QString SearchPhrase;  // upper case, shared by every table
  bool LastHitInTitles = false;
};
PhraseSearchState& PhraseSearch();

// The grid's place for the search: its current cell (program rows) and its fixed parts.
struct GridSearchPlace {
  int column = 0;
  int row = 1;
  int fixedColumns = 0;
  int fixedRows = 1;
  bool wholeRows = false;
};
// Searches from fromRow (asking the phrase when ask or none is known) or after the current
// cell; moves the place to the hit (or past toRow) and marks the hit cell. True on a hit.
bool FindPhraseInGrid(bool ask, const QAbstractItemModel& grid, GridSearchPlace& place, int fromRow, int toRow);
// The hit cell (ActiveGridCol/Row) := the place when found, else none; true when it changed.
bool SetSearchHitCell(const GridSearchPlace& place, bool found);

}  // namespace core
