#pragma once
// A long description in the line editor's grid: wrapped over consecutive rows that hold only
// description text (continuation rows) at a width set per document kind; the length shown while
// a description is typed; the notes files of the proof print; the number of the active page.
// EditRowLongDescription is the routine of "Digita descrizione lunga" and of the "Lunga" button.
#include <QString>
#include <QStringList>

namespace entry {

class LineEditorGrid;

inline constexpr int kMinWrapWidth = 15;
inline constexpr int kMaxWrapWidth = 160;

// The wrap width: the kind's parameter kept to 15..160; below 15 the articles' description
// length (60 when they have none), at most 160.
int LongDescriptionWidth(int parameter, int articleDescriptionLength);
int CurrentLongDescriptionWidth();

bool NeedsDescriptionWrap(const LineEditorGrid& grid, int row, int width);
// Code, quantity and price blank, description filled.
bool IsDescriptionContinuationRow(const LineEditorGrid& grid, int row);

// The text lines written from row on, each line of the text cut at the last blank within the
// width; from the second line on, a row beyond oldBlockEnd is inserted. Each entry of lines
// starts a new row when keepBreaks. The old block's leftover rows are emptied. The row after
// the last one written.
struct WrapRequest {
  int row = 1;
  int oldBlockEnd = 1;
  int width = 60;
  bool keepBreaks = false;
  bool upperCase = false;
};
int WriteWrappedDescriptionLines(LineEditorGrid& grid, const QStringList& lines, const WrapRequest& request);

// "Digita descrizione lunga": with fromText the given text is wrapped from the row without the
// window; otherwise the row's description and its continuation rows are edited in the window.
// True when the rows changed.
bool EditRowLongDescription(LineEditorGrid& grid, int row, bool fromText, bool keepBreaks, const QString& text);

// "Riporta Nota nel dettaglio": the notes of the row's article (more than one character) written
// as a long description from the row below, keeping line breaks. The notes loaded, empty when
// the row is not above the grid's last two rows or has no article.
QStringList InsertArticleNotesInLines(LineEditorGrid& grid, int row);

// The description length label: "Lung. " + length + "/" + width; over the width it turns aqua,
// beeps while the text grows and may open the window by itself.
struct DescriptionLengthView {
  QString text;
  bool overWidth = false;
  bool beep = false;
};
DescriptionLengthView DescriptionLengthOf(int length, int width, int previousLength);

// The proof print's notes: the recipient (file '1') and the totals line (file '2').
struct ProofTotals {
  QString taxable, vat, exempt, total;  // as shown; empty when hidden
};
bool WriteProofHeaderNotes();
bool WriteProofTotalsNotes(const ProofTotals& totals);

// The number the user settings keep for the editor's page: 2 "Info", 3 "Vari", 4 "Prima Nota",
// 6 "Riepilogo", 7 "Touch-screen", 8 "Tastiera", 1 any other.
int GetActiveTabNumber(int page);

}  // namespace entry
