// The keys of the touch keypad and keyboard of the line editor.
#include "entry/touch_keypad.h"

#include <cmath>

#include "entry/header_editor.h"
#include "entry/line_editing_commands.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"
#include "entry/line_grid_articles.h"
#include "entry/line_grid_editing.h"

namespace entry {

namespace touch_keypad {

// Defines the touch keys, places the keypad's keys on a panel and carries out presses against the
// line grid. The two key tables are built once, and FindTouchKey searches both by name, so names
// must be unique across them. LayoutTouchKeypad refers to keypad keys by their index, which ties
// it to the order in which TouchKeypadKeys adds them. PressTouchEditingKey works through the
// shared LineGridEdit state: Enter may move the cursor, while the other editing keys change the
// cell at the given position.
TouchKey CharacterKey(const QString& name, const QString& text) {
  return {name, text, QString(), TouchKeyAction::kCharacter, text};
}

// This key and Enter are templates for both tables; the keyboard copies them and renames the
// copies so that a name lookup can tell them apart.
const TouchKey kDeleteLastKey{QStringLiteral("BitBtn_del1"), QStringLiteral("Cancella l’ultimo carattere"), QString(),
                              TouchKeyAction::kDeleteLast, QString()};
const TouchKey kEnterKey{QStringLiteral("BitBtn_TInvio"), QStringLiteral("Invio"), QString(), TouchKeyAction::kEnter,
                         QString()};

// The keys of the keyboard's row of characters, named after the page and the character; the
// accented letters stand where an Italian keyboard has them.
std::vector<TouchKey> KeyboardRow(const QString& characters) {
  std::vector<TouchKey> row;
  for (const QChar c : characters) row.push_back(CharacterKey(QStringLiteral("Tastiera_") + c, QString(c)));
  return row;
}

}  // namespace touch_keypad

using namespace touch_keypad;

const std::vector<TouchKey>& TouchKeypadKeys() {
  // The order is a contract with LayoutTouchKeypad: 0 is search, 1 to 9 the digits, 10 to 18 the
  // lower row, 19 Enter, 20 print and 21 the key under it.
  static const std::vector<TouchKey> keys = [] {
    std::vector<TouchKey> k;
    k.push_back({QStringLiteral("BitBtn_ric"), QStringLiteral("Ricerca"), QString(), TouchKeyAction::kCommand, {}});
    for (int d = 1; d <= 9; ++d) k.push_back(CharacterKey(QStringLiteral("BitBtn_T%1").arg(d), QString::number(d)));
    // The row under the digits, column by column.
    k.push_back(CharacterKey(QStringLiteral("BitBtn_T0"), QStringLiteral("0")));
    k.push_back(CharacterKey(QStringLiteral("BitBtn_000"), QStringLiteral("000")));
    k.push_back(CharacterKey(QStringLiteral("BitBtn_virg"), QStringLiteral(",")));
    k.push_back(kDeleteLastKey);
    k.push_back({QStringLiteral("BitBtn_canc"),
                 QStringLiteral("Cancella il dato nella cella attiva"),
                 QString(),
                 TouchKeyAction::kClearCell,
                 {}});
    // The four signs complete the lower row at indexes 15 to 18, so adding or removing one here
    // would shift Enter and the keys after it.
    const std::pair<const char*, const char*> signs[] = {
        {"BitBtn_TPiu", "+"}, {"BitBtn_TMeno", "-"}, {"BitBtn_TPer", "*"}, {"BitBtn_TDiviso", "/"}};
    for (const auto& [name, text] : signs) k.push_back(CharacterKey(QLatin1String(name), QLatin1String(text)));
    k.push_back(kEnterKey);
    k.push_back({QStringLiteral("BitBtn_st"), QStringLiteral("Stampa"), QString(), TouchKeyAction::kCommand, {}});
    k.push_back({QStringLiteral("BitBtn_TAggDati"),
                 QString(),
                 QStringLiteral("Aggiorna la data, l’orario e altri campi dei \"Dati Aggiuntivi\" della testata "
                                "documento"),
                 TouchKeyAction::kCommand,
                 {}});
    return k;
  }();
  return keys;
}

const TouchKey* FindTouchKey(const QString& name) {
  for (const TouchKey& k : TouchKeypadKeys()) {
    // The pointer stays valid for the run, since the static tables are not changed once built.
    if (k.name == name) return &k;
  }
  for (const std::vector<TouchKey>& row : TouchKeyboardRows()) {
    for (const TouchKey& k : row) {
      if (k.name == name) return &k;
    }
  }
  return nullptr;
}

const std::vector<std::vector<TouchKey>>& TouchKeyboardRows() {
  static const std::vector<std::vector<TouchKey>> rows = [] {
    std::vector<std::vector<TouchKey>> r{
        KeyboardRow(QStringLiteral("1234567890ì")), KeyboardRow(QStringLiteral("QWERTYUIOPèé")),
        KeyboardRow(QStringLiteral("ASDFGHJKLòàù")), KeyboardRow(QStringLiteral("ZXCVBNM"))};
    TouchKey backspace = kDeleteLastKey;
    backspace.name = QStringLiteral("Tastiera_CancUlt");
    // Backspace closes the digit row and Enter the third row, so both indexes depend on the order
    // of the rows above.
    r[0].push_back(backspace);
    TouchKey enter = kEnterKey;
    enter.name = QStringLiteral("Tastiera_Invio");
    r[2].push_back(enter);
    r.push_back({{QStringLiteral("Tastiera_Spazio"), QStringLiteral("Spazio"), QStringLiteral("Spazio"),
                  TouchKeyAction::kCharacter, QStringLiteral(" ")}});
    return r;
  }();
  return rows;
}

// A panel 1042 wide gives 1000 / 13 = 76 by integer division; one narrower than 42 gives 0, never
// a negative width.
int TouchKeyWidth(int panelWidth) { return std::max(panelWidth - 42, 0) / 13; }

std::vector<TouchKeyPlace> LayoutTouchKeypad(int panelWidth, int panelHeight) {
  constexpr int kGap = 2;
  constexpr int kMargin = 10;  // before "Ricerca" and after "Stampa"
  constexpr int kColumns = 9;  // of one-key width in two rows, between "Ricerca" and "Invio"
  const int u = TouchKeyWidth(panelWidth);
  // Three gaps frame the two rows: a height of 106 gives rows of 50, a lower row starting at 54
  // and full-height keys of 102.
  const int rowHeight = std::max(panelHeight - 3 * kGap, 0) / 2;
  const int bottomTop = 2 * kGap + rowHeight;
  const int bothRows = 2 * rowHeight + kGap;
  std::vector<TouchKeyPlace> places;
  int left = kMargin;
  const auto place = [&](int key, int top, int width, int height) {
    places.push_back({key, left, top, width, height});
  };
  // The program's Round: halves go to the even number.
  const auto keys = [u](double n) { return int(std::nearbyint(n * u)); };
  place(0, kGap, keys(1.3), bothRows);
  // The advance uses the width just placed, so rounding cannot open a gap or cause an overlap.
  left += places.back().width + kGap;
  for (int j = 0; j < kColumns; ++j) {
    // Each step places an upper digit and the key nine indexes later beneath it, such as 1 over 0.
    place(1 + j, kGap, u, rowHeight);
    place(1 + kColumns + j, bottomTop, u, rowHeight);
    left += u + kGap;
  }
  const int enter = 1 + 2 * kColumns;
  place(enter, kGap, keys(1.5), bothRows);
  left += places.back().width + kGap;
  // "Stampa" takes the rest of the panel, the unlabelled key under it.
  const int rest = std::max(panelWidth - kMargin - left, 0);
  // With a panel width of 1042 the keys before this one end at 929 including the gap, leaving 1042
  // - 10 - 929 = 103.
  place(enter + 1, kGap, rest, rowHeight);
  place(enter + 2, bottomTop, rest, rowHeight);
  return places;
}

TouchCursor PressTouchEditingKey(LineEditorGrid& grid, const TouchKey& key, TouchCursor at,
                                 const LineEntryOptions& options) {
  // Rows below 1 hold no line to edit, so the key is ignored.
  if (at.row < 1) return at;
  LineGridEditState& s = LineGridEdit();
  // Enter is handled before the editable check, so it is still passed on when the document cannot
  // be changed. The cursor goes in and comes back through the shared state, because
  // EnterOnTouchKeyboard takes no position.
  if (key.action == TouchKeyAction::kEnter) {
    s.CursorColumn = at.column;
    s.CursorRow = at.row;
    // A code typed on the keypad never opens the new-article form.
    LineEntryOptions keypad = options;
    keypad.insertNewArticle = false;
    EnterOnTouchKeyboard(grid, keypad);
    return {s.CursorColumn, s.CursorRow};
  }
  if (!grid.editable || !HeaderEditor().DocumentEditable) return at;
  // A cursor moved by the arrows since the last key: the cell left is processed as a click would.
  if (s.EditedCell.column != at.column || s.EditedCell.row != at.row) TrackEditedCell(grid, at.column, at.row, options);
  switch (key.action) {
    case TouchKeyAction::kCharacter: AppendToActiveCell(grid, at.column, at.row, key.text); break;
    case TouchKeyAction::kDeleteLast: BackspaceActiveCell(grid, at.column, at.row); break;
    case TouchKeyAction::kClearCell: ClearActiveCell(grid, at.column, at.row); break;
    // Command keys have no effect on the cell here.
    default: break;
  }
  return at;
}

bool ClickCallsTouchKeypad(int column) {
  // The test goes by the field shown in the column, not by the column number; fields not listed,
  // such as code or description, do not call the keypad.
  switch (EditorFieldAt(column)) {
    case kFieldQuantity:
    case kFieldDiscount:
    case kFieldPrice:
    case kFieldAmount:
    case kFieldVat:
    case kFieldCost: return true;
    default: return false;
  }
}

}  // namespace entry
