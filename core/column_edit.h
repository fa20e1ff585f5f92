#pragma once
// Column bulk edit ("Modifica rapida dei dati"): a whole column of a list changed at once:
// values assigned or replaced, arithmetic on numbers, texts replaced, prefixes and suffixes,
// progressive numbers, rounding, parts of texts. The window TFormModCol asks the parameters.
#include <QSet>
#include <QString>

#include "core/state.h"

class QAbstractItemModel;

namespace core {

enum class ColumnEditOperation {
  None = 0,
  FromTo = 1,
  Arithmetic = 2,
  Replace = 3,
  Prefix = 4,
  Suffix = 5,
  Progressive = 6,
  Round = 7,
  Assign = 8,
  TakePart = 9
};
enum class ColumnArithmetic { Percent = 0, Divide = 1, Multiply = 2, Add = 3, Subtract = 4 };
enum class TextPart { FirstChars = 0, FromChar = 1, FirstWords = 2, OnlyWord = 3, FromWord = 4 };

struct ColumnEditParameters {
  ColumnEditOperation operation = ColumnEditOperation::FromTo;
  ColumnArithmetic arithmetic = ColumnArithmetic::Multiply;
  bool allRows = true;
  bool anyOldValue = false;
  QString firstText;   // old value, text to replace, separator
  QString secondText;  // new value, prefix, suffix, assigned value
  double operand = 1;
  int progressiveStart = 0;
  int progressiveStep = 0;
  int progressiveMinLength = 0;
  bool progressiveReplace = false;
  bool progressivePrefix = false;
  TextPart part = TextPart::FirstChars;
  int partCount = 0;
  int roundingCode = 10;
  int firstRow = 1;
  int lastRow = 0;
};

// What the window remembers for the run.
struct ColumnEditMemory {
  int operation = 1;
  bool anyOldValue = false;
  int arithmeticItem = 2;  // "*  moltiplicando per il numero"
  QString newValue;
  QString operandText;
  int roundingCode = 10;
};
ColumnEditMemory& ColumnEditRemembered();

// The arithmetic of operation 2 from the operand's text and the chosen item's text; false
// after the message (or the user's No to a zero multiplier) when the edit must not run.
bool PrepareColumnArithmetic(const QString& operandText, const QString& itemText, ColumnEditParameters& p);

// Changes column c of the grid (program rows, 1 = first under the titles) from the parameters'
// rows up to lastRow; the cells are numbers read and written with formatCode unless textColumn.
// A cell whose number cannot be read is left as it is, and reported once at the end.
void ApplyColumnEdit(QAbstractItemModel& grid, int column, int formatCode, bool textColumn,
                     const ColumnEditParameters& p, int lastRow);

// One cell's text after operation 9.
QString TakeTextPart(const QString& text, TextPart part, int n, const QString& separator);

// The window: asks the parameters for the column titled title; true when confirmed with valid
// parameters. Installed by TFormModCol.
class ColumnEditDialog {
 public:
  virtual ~ColumnEditDialog() = default;
  virtual bool run(const QString& title, const QString& cellText, bool textColumn, int lastRow,
                   ColumnEditParameters& p) = 0;
};
void InstallColumnEditDialog(ColumnEditDialog* dialog);

// The command "Modifica dati colonna" on the grid's current column (0-based) and row: the
// window, then the change. True when the window was confirmed.
bool QuickEditGridColumn(QAbstractItemModel& grid, int currentColumn, int currentRow, int formatCode, int lastRow,
                         const QSet<int>& textColumns);

}  // namespace core
