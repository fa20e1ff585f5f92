// The calculator's session: evaluation, decimals, memory, history and tape.
#include "utilities/expression_calculator.h"

#include <cmath>

#include "core/custom_parameters_state.h"
#include "core/expression_evaluator.h"
#include "core/folder_names.h"
#include "core/number_format.h"
#include "core/text_file.h"

namespace utilities {

// Holds the working state behind a calculator window: the expression, its last result, the memory,
// the history and the tape. The session starts with open, which takes the decimals from the
// customisation state and the tape from its file, and ends with close, which puts both back. In
// between, calculate evaluates and records, and the other calls change the expression, decimals or
// tape. Results are turned into text by FormatCalcResult, with a format code chosen from the
// decimals setting. The window itself is installed from outside and reached through one shared
// pointer.
const std::vector<CalculatorFunction>& CalculatorFunctions() {
  static const std::vector<CalculatorFunction> kFunctions = [] {
    std::vector<CalculatorFunction> list = {
        {"ARR", "ARR    valore arrotondato all'intero più vicino"},
        {"ARS", "ARS    valore arrotondato all'intero successivo"},
        {"DCM", "DCM    restituisce solo i decimali"},
        {"POS", "POS    restituisce il valore positivo o zero"},
        {"TRN", "TRN    restituisce solo il valore intero eliminando i decimali"},
        {"UZ", "UZ     restituisce 1 se il valore è positivo, 0 altrimenti"},
        {"SIN", "SIN    seno in radianti"},
        {"COS", "COS    coseno in radianti"},
        {"SSIN", "SSIN   seno in gradi sessagesimali"},
        {"SCOS", "SCOS   coseno in gradi sessagesimali"},
        {"ARCTAN", "ARCTAN arcotangente in radianti"},
        {"ABS", "ABS    valore assoluto"},
        {"SQR", "SQR    elevazione al quadrato"},
        {"SQRT", "SQRT   radice quadrata"},
        {"LOG", "LOG    logaritmo in base dieci"},
        {"LN", "LN     logaritmo neperiano"},
        {"EXP", "EXP    esponenziale"},
        {"FATT", "FATT   fattoriale"},
    };
    // Sorted once, when the list is first built, so a new function may be added anywhere above.
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return list;
  }();
  return kFunctions;
}

const QStringList& CalculatorDecimalsTexts() {
  static const QStringList kTexts = {" nessuna", " 1 cifra", " 2 cifre", " 3 cifre",
                                     " 4 cifre", " 6 cifre", " 8 cifre"};
  return kTexts;
}

int CalculatorFormatCode(bool decimalsOn, int decimalsIndex) {
  // Runs parallel to CalculatorDecimalsTexts: both hold seven entries, and a choice added to one
  // needs its partner at the same index in the other. An index outside the table falls back to
  // code 1.
  static constexpr int kCodes[] = {1, 21, 10, 13, 16, 25, 29};
  if (!decimalsOn || decimalsIndex < 0 || decimalsIndex >= int(std::size(kCodes))) return 1;
  return kCodes[decimalsIndex];
}

QString FormatCalcResult(double value, int formatCode) {
  // Rounding comes before the test for a fraction, so 4.999 at two decimals becomes 5 and is shown
  // as a whole number, without trailing zeros.
  const double rounded = core::RoundByFormat(formatCode, true, value);
  if (core::IsZero(rounded - std::trunc(rounded))) return core::FormatNumber(1, false, rounded);
  return core::FormatNumber(formatCode, false, rounded);
}

QString InsertValueIntoExpression(const QString& expression, const QString& valueText) {
  QString value = valueText;
  // Spaces and dots are dropped and the comma stays: "1.234,5" goes in as "1234,5".
  value.remove(QLatin1Char(' '));
  value.remove(QLatin1Char('.'));
  // The value is appended only where an operand can follow: "12+" and "3" give "12+3", while "12"
  // and "3" give just "3".
  if (!expression.isEmpty() && QStringLiteral("(*+-/[^{").contains(expression.back())) return expression + value;
  return value;
}

QString CalculatorTapeFile() { return core::InTempFolder(QStringLiteral("RotoloCalcolatrice.txt")); }

void CalculatorSession::open(bool wantResult, const QString& given) {
  const core::CustomisationState& c = core::Customisation();
  // Index 0 stands for decimals off, as close stores it. Both settings must be in place before
  // evaluate formats the given expression.
  decimalsOn = c.CalculatorDecimalsIndex > 0;
  decimalsIndex = std::clamp(c.CalculatorDecimalsIndex, 0, int(CalculatorDecimalsTexts().size()) - 1);
  tape_.clear();
  core::ReadTextLines(CalculatorTapeFile(), tape_);  // a missing tape is an empty one
  loadedTapeLines_ = int(tape_.size());
  tapeChanged_ = false;
  expression = wantResult ? given : QString();
  if (wantResult) evaluate();
}

void CalculatorSession::evaluate() {
  int position = 0;
  lastResult_ = core::EvaluateExpression(expression, position, errorCode_);
  // A failed expression shows 0 and not whatever the evaluator returned. Nothing is recorded here,
  // so opening with an expression leaves the tape alone.
  if (errorCode_ != 0) lastResult_ = 0;
  resultText_ = FormatCalcResult(lastResult_, CalculatorFormatCode(decimalsOn, decimalsIndex));
}

QString CalculatorSession::errorText() const {
  QString text;
  core::ExpressionErrorText(errorCode_, text);
  return text;
}

QString CalculatorSession::calculate() {
  evaluate();
  // An empty expression is evaluated but not recorded. The tape keeps each repeat, with an error
  // line after a failed one, while the history holds an expression once.
  if (!expression.isEmpty()) {
    tape_.append(expression + QLatin1Char('=') + resultText_);
    if (errorCode_ != 0) tape_.append(QStringLiteral(">>> Errore >>> ") + errorText());
    if (!history_.contains(expression)) history_.append(expression);
    tapeChanged_ = true;
  }
  return errorCode_ != 0 ? QStringLiteral("Formula.\r\n") + errorText() : QString();
}

void CalculatorSession::setDecimals(bool on, int index) {
  decimalsOn = on;
  decimalsIndex = index;
  // Formats the unrounded last result again, so raising the decimals brings back digits hidden
  // before.
  resultText_ = FormatCalcResult(lastResult_, CalculatorFormatCode(decimalsOn, decimalsIndex));
}

// Tiny remainders left by arithmetic count as an empty memory.
bool CalculatorSession::memoryInUse() const { return std::abs(memory_) > 9e-7; }

void CalculatorSession::recallMemory() {
  // The memory goes in as displayed text, so it is rounded to the decimals in force.
  expression =
      InsertValueIntoExpression(expression, FormatCalcResult(memory_, CalculatorFormatCode(decimalsOn, decimalsIndex)));
}

void CalculatorSession::resultIntoExpression() { expression = InsertValueIntoExpression(expression, resultText_); }

void CalculatorSession::clearTape() {
  tape_.clear();
  tapeChanged_ = true;
}

void CalculatorSession::setTape(const QStringList& lines) {
  // Unchanged lines leave the flag alone, so they do not cause the file to be rewritten on close.
  if (lines == tape_) return;
  tape_ = lines;
  tapeChanged_ = true;
}

bool CalculatorSession::close(bool scientific) {
  core::CustomisationState& c = core::Customisation();
  c.CalculatorScientific = scientific;
  // Switching decimals off discards the chosen index. The result returned below concerns only the
  // tape.
  c.CalculatorDecimalsIndex = decimalsOn ? decimalsIndex : 0;
  if (!tapeChanged()) return true;
  return core::WriteTextLines(CalculatorTapeFile(), tape_);
}

namespace expression_calculator {
// Returns a reference to the pointer so that InstallCalculatorWindow can assign through it.
CalculatorWindow*& Installed() {
  static CalculatorWindow* window = nullptr;  // the window, installed once for the run
  return window;
}
}  // namespace expression_calculator

void InstallCalculatorWindow(CalculatorWindow* window) { expression_calculator::Installed() = window; }
CalculatorWindow* InstalledCalculatorWindow() { return expression_calculator::Installed(); }

}  // namespace utilities
