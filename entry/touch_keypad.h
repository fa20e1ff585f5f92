#pragma once
// The keys of the line editor's "Touch-screen" keypad and "Tastiera" keyboard: what each key
// does, where the keypad's keys go in its panel, and the editing keys on the grid's current
// cell. The keys that run a command of the editor ("Ricerca", "Stampa", the header data) are
// rows of the editor's commands table under the same control names.
#include <QString>
#include <vector>

namespace entry {

class LineEditorGrid;
struct LineEntryOptions;

enum class TouchKeyAction {
  kCharacter,   // the key's text into the cell
  kDeleteLast,  // "Cancella l’ultimo carattere"
  kClearCell,   // "Cancella il dato nella cella attiva"
  kEnter,       // "Invio"
  kCommand,     // a command of the editor's table, by the key's control name
};

struct TouchKey {
  QString name;     // control name
  QString caption;  // empty for the unlabelled key
  QString hint;
  TouchKeyAction action = TouchKeyAction::kCharacter;
  QString text;  // what a character key writes
};

// The keypad's keys in the order the layout places them.
const std::vector<TouchKey>& TouchKeypadKeys();
const TouchKey* FindTouchKey(const QString& name);
// The keyboard's rows of keys; its backspace and Enter act as the keypad's.
const std::vector<std::vector<TouchKey>>& TouchKeyboardRows();

// A key's place in the keypad panel; key indexes TouchKeypadKeys().
struct TouchKeyPlace {
  int key = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};
// The width of a key: (panel width - 42) / 13, never below 0.
int TouchKeyWidth(int panelWidth);
// From 10 pixels in, 2 pixels between keys: "Ricerca" (1.3 keys wide, both rows), nine columns of
// one key ("1" to "9" above, "0" to "/" under them), "Invio" (1.5 keys, both rows), then "Stampa"
// over the unlabelled key, the two taking the rest up to 10 pixels from the right edge.
std::vector<TouchKeyPlace> LayoutTouchKeypad(int panelWidth, int panelHeight);

// The grid's cell under the cursor, in grid columns and program rows.
struct TouchCursor {
  int column = 1;
  int row = 1;
};
// An editing key (character, delete, clear, Enter) on the cursor's cell: the cell entered first
// when the cursor moved since; nothing is written on the title row or while the grid or the
// document may not be changed. Where the cursor is afterwards.
TouchCursor PressTouchEditingKey(LineEditorGrid& grid, const TouchKey& key, TouchCursor at,
                                 const LineEntryOptions& options);

// A click on a grid column in touch mode brings the keypad forward (and the next key replaces the
// cell) for quantity, discount, price, amount, VAT and cost.
bool ClickCallsTouchKeypad(int column);

}  // namespace entry
