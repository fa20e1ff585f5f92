// Column bulk edit: the parameters' checks and the change of a column.
#include "core/column_edit.h"

#include <QAbstractItemModel>
#include <algorithm>

#include "core/field_lists.h"
#include "core/grid_utilities.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_padding.h"
#include "core/number_format_parse.h"
#include "core/number_format_rounding.h"
#include "core/number_format_state.h"
#include "core/question_box.h"
#include "core/text_utils.h"

namespace core {

// Changes one column of a grid in bulk. QuickEditGridColumn has the installed dialog fill a
// ColumnEditParameters, then ApplyColumnEdit works out a new text for each row in range and writes
// back those that differ. PrepareColumnArithmetic turns an operand's text into the form
// ApplyArithmetic expects, a percentage already being a factor by then. Numeric cells go through
// ReadCell and are formatted again; errors are gathered over the rows and handed on once after the
// loop.
ColumnEditMemory& ColumnEditRemembered() { return StateOf<ColumnEditMemory>(); }

namespace {

// Null until a dialog is installed. The pointer is not owned here, so the dialog must outlive its
// use or be replaced by null.
ColumnEditDialog* g_columnEditDialog = nullptr;

}  // namespace

void InstallColumnEditDialog(ColumnEditDialog* dialog) { g_columnEditDialog = dialog; }

// p may already be partly changed when the answer is false, so it must not be applied then.
bool PrepareColumnArithmetic(const QString& operandText, const QString& itemText, ColumnEditParameters& p) {
  bool bad = false;
  p.operand = TextToFloatFlag(operandText, 30, bad);
  if (bad) {
    ShowError(QStringLiteral("Valore % errato"));
    return false;
  }
  // Only the first character of the item selects the operation; an empty item becomes "?" and ends
  // in the error of the default case.
  const QChar kind = itemText.isEmpty() ? QLatin1Char('?') : itemText.at(0);
  switch (kind.unicode()) {
    case '%':
      p.arithmetic = ColumnArithmetic::Percent;
      // The percentage becomes a factor: 10 gives 1.1 and -20 gives 0.8, which is why
      // ApplyArithmetic multiplies for Percent too.
      p.operand = p.operand / 100 + 1;
      return true;
    case '*':
      p.arithmetic = ColumnArithmetic::Multiply;
      // A non-zero multiplier passes without a question. Zero would wipe out the column's values,
      // so it needs an explicit yes, with No as the default button.
      return !IsZero(p.operand) ||
             AskQuestion(QString(),
                         QStringLiteral("Attenzione: moltiplicatore uguale a zero. Confermi variazione prezzi"), false,
                         false, DefaultButton::No) == 1;
    case '+': p.arithmetic = ColumnArithmetic::Add; return true;
    case '-': p.arithmetic = ColumnArithmetic::Subtract; return true;
    case '/':
      p.arithmetic = ColumnArithmetic::Divide;
      if (IsZero(p.operand)) {
        ShowError(QStringLiteral("Divisione per zero"));
        return false;
      }
      return true;
    default: ShowError(QStringLiteral("Operazione non valida")); return false;
  }
}

// Counts from 1, and works on a copy in rest, from which TakeField removes one field per call.
QString TakeTextPart(const QString& text, TextPart part, int n, const QString& separator) {
  QString rest = text;
  switch (part) {
    // QString::left returns the whole text for a negative count; the clamp makes it return
    // nothing.
    case TextPart::FirstChars: return text.left(std::max(n, 0));
    // With n = 3 "ABCDE" gives "CDE"; 0 and 1 both give the whole text.
    case TextPart::FromChar: return text.mid(std::max(n - 1, 0));
    case TextPart::FirstWords: {
      QString result;
      for (int i = 0; i < n; ++i) {
        const QString word = TakeField(rest, separator);
        // The separator is added only while a word or more text remains, so asking for four words
        // of a two-word text leaves no separators at the end.
        if (!result.isEmpty() && (!word.isEmpty() || !rest.isEmpty())) result += separator;
        result += word;
      }
      return result;
    }
    case TextPart::OnlyWord:
    case TextPart::FromWord:
      // Skips the n - 1 fields before the wanted one: for "A;B;C" and n = 2, OnlyWord gives "B"
      // and FromWord "B;C".
      for (int i = 1; i < n; ++i) TakeField(rest, separator);
      return part == TextPart::OnlyWord ? TakeField(rest, separator) : rest;
  }
  return text;
}

namespace {

double ApplyArithmetic(ColumnArithmetic kind, double v, double operand) {
  switch (kind) {
    case ColumnArithmetic::Percent:
    case ColumnArithmetic::Multiply: return v * operand;
    // Covers parameters that did not pass through PrepareColumnArithmetic, which refuses a zero
    // divisor.
    case ColumnArithmetic::Divide: return IsZero(operand) ? 0 : v / operand;
    case ColumnArithmetic::Add: return v + operand;
    case ColumnArithmetic::Subtract: return v - operand;
  }
  return v;
}

QString FormatResult(double value, int code) { return RoundAndFormatNumber(value, code, true); }

// The cells hold numbers as the list wrote them, not expressions typed by the user: a text such
// as "001-X" is not a number of the column, so the evaluator does not read the cells.
double ReadCell(const QString& cell, int code, bool& bad) {
  // Has to be a named local: it must still exist while the conversion in the next statement runs.
  ParseFallbackOff plain;
  return TextToFloatFlag(cell, code, bad);
}

}  // namespace

void ApplyColumnEdit(QAbstractItemModel& grid, int column, int formatCode, bool textColumn,
                     const ColumnEditParameters& p, int lastRow) {
  int first = 1, last = lastRow;
  if (!p.allRows) {
    first = std::max(p.firstRow, 1);
    last = std::min(p.lastRow, lastRow);
  }
  // Row 0 holds the titles, so a grid of 10 rows has 9 as its last data row, whatever the caller
  // asked for.
  last = std::min(last, GridRowCount(grid) - 1);
  if (last < first) return;
  bool hadError = false;
  double oldValue = 0, newValue = 0;
  // The two values are converted once, before the loop, so that a wrong one stops the edit before
  // any cell has changed. The old value is not read when any old value will do.
  if (p.operation == ColumnEditOperation::FromTo && !textColumn) {
    bool badOld = false, badNew = false;
    if (!p.anyOldValue) oldValue = TextToFloatFlag(p.firstText, formatCode, badOld);
    newValue = TextToFloatFlag(p.secondText, formatCode, badNew);
    if (badOld || badNew) {
      ShowError(QStringLiteral("Valori da..a errati"));
      return;
    }
  }
  const QString oldText = TrimControls(p.firstText);
  for (int r = first; r <= last; ++r) {
    const QString cell = GridCell(grid, column, r);
    QString out = cell;
    switch (p.operation) {
      case ColumnEditOperation::None: break;
      case ColumnEditOperation::FromTo:
        if (textColumn) {
          // Blanks around the cell's text do not prevent a match, but upper and lower case differ.
          if (p.anyOldValue || TrimControls(cell) == oldText) out = p.secondText;
        } else if (p.anyOldValue) {
          double v = newValue;
          // The old content is not read here, so even a cell that holds no number is overwritten
          // without an error.
          out = FormatResult(v, formatCode);
        } else {
          bool bad = false;
          const double v = ReadCell(cell, formatCode, bad);
          hadError = hadError || bad;
          double n = newValue;
          // Values are compared, not texts, and exactly, without a tolerance.
          if (!bad && v == oldValue) out = FormatResult(n, formatCode);
        }
        break;
      case ColumnEditOperation::Arithmetic:
        // Empty cells stay empty: adding 5 does not turn them into 5.
        if (IsFilled(cell)) {
          bool bad = false;
          const double v = ReadCell(cell, formatCode, bad);
          hadError = hadError || bad;
          double result = ApplyArithmetic(p.arithmetic, v, p.operand);
          if (!bad) out = FormatResult(result, formatCode);
        }
        break;
      case ColumnEditOperation::Replace: out = ReplaceAll(cell, p.firstText, p.secondText); break;
      case ColumnEditOperation::Prefix: out = p.secondText + cell; break;
      case ColumnEditOperation::Suffix: out = cell + p.secondText; break;
      case ColumnEditOperation::Progressive: {
        // Counts from the first edited row, not from row 1: start 10, step 5 and first row 3 give
        // 20 in row 5.
        QString n = QString::number(p.progressiveStep * (r - first) + p.progressiveStart);
        if (n.size() < p.progressiveMinLength) n = ZeroPadToWidth(n, p.progressiveMinLength);
        // Replacing takes precedence over the prefix choice; in the other two cases firstText is
        // the separator between number and cell.
        if (p.progressiveReplace)
          out = n;
        else if (p.progressivePrefix)
          out = n + p.firstText + cell;
        else
          out = cell + p.firstText + n;
        break;
      }
      case ColumnEditOperation::Round: {
        bool bad = false;
        // Rounding reads and writes with its own code; formatCode plays no part.
        const double v = ReadCell(cell, p.roundingCode, bad);
        hadError = hadError || bad;
        if (!bad) out = FormatNumber(p.roundingCode, true, v);
        break;
      }
      case ColumnEditOperation::Assign: out = p.secondText; break;
      case ColumnEditOperation::TakePart: out = TakeTextPart(cell, p.part, p.partCount, p.firstText); break;
    }
    // Unchanged cells are not written, so the grid receives no needless updates.
    if (out != cell) SetGridCell(grid, column, r, out);
  }
  ReportNumericErrors(hadError, QStringLiteral("Modifica rapida dei Dati"));
}

bool QuickEditGridColumn(QAbstractItemModel& grid, int currentColumn, int currentRow, int formatCode, int lastRow,
                         const QSet<int>& textColumns) {
  const bool textColumn = textColumns.contains(currentColumn);
  ColumnEditParameters p;
  // False means either that no dialog is installed or that it was not confirmed; the grid is
  // untouched in both cases.
  if (!g_columnEditDialog) return false;
  // The title is taken from row 0 of the column. The dialog fills p, which starts from the
  // defaults of the struct.
  if (!g_columnEditDialog->run(GridCell(grid, currentColumn, 0), GridCell(grid, currentColumn, currentRow), textColumn,
                               lastRow, p))
    return false;
  ApplyColumnEdit(grid, currentColumn, formatCode, textColumn, p, lastRow);
  return true;
}

}  // namespace core
