#pragma once
// The calculator "Calcolatrice": an expression evaluated by the shared evaluator, the result
// shown with the chosen decimals, a memory, the expressions of this opening and the paper-roll
// tape "RotoloCalcolatrice.txt" in the temporary folder. The window drives a CalculatorSession.
#include <QString>
#include <QStringList>
#include <vector>

namespace utilities {

struct CalculatorFunction {
  QString name;      // "ARR"
  QString listText;  // "ARR    valore arrotondato all'intero più vicino"
};
// The functions of the list "Funzioni", sorted by name.
const std::vector<CalculatorFunction>& CalculatorFunctions();
// The texts of the decimals list, " nessuna" to " 8 cifre".
const QStringList& CalculatorDecimalsTexts();
// The number format code of the result: integers when decimals are off or " nessuna".
int CalculatorFormatCode(bool decimalsOn, int decimalsIndex);
// The value in that format; a value whose rounded fraction is zero shows no decimals.
QString FormatCalcResult(double value, int formatCode);
// The value put into the expression ("Rm", the result button): blanks and thousands dots
// dropped; appended after an operator or an opening bracket, else it replaces the expression.
QString InsertValueIntoExpression(const QString& expression, const QString& valueText);
// "RotoloCalcolatrice.txt" in the temporary folder.
QString CalculatorTapeFile();

class CalculatorSession {
 public:
  // The decimals as the customisation parameters keep them; the tape as its file holds it.
  void open(bool wantResult, const QString& expression);
  // "C a l c o l a", "=", Enter: evaluates, writes the tape lines and the history; the error
  // text ("Formula." + CR LF + text) to show, empty when none.
  QString calculate();
  void evaluate();  // the value and the result text only
  void setDecimals(bool on, int index);
  void memoryAdd() { memory_ += lastResult_; }
  void memorySubtract() { memory_ -= lastResult_; }
  void memoryClear() { memory_ = 0; }
  bool memoryInUse() const;  // "Mc" and "Rm" enabled
  void recallMemory();       // "Rm"
  void resultIntoExpression();
  void clearTape();
  void setTape(const QStringList& lines);  // the user's edits of the memo
  // The tape written back when it changed, and the settings stored; false when the tape
  // could not be written.
  bool close(bool scientific);

  QString expression;
  bool decimalsOn = true;
  int decimalsIndex = 2;
  bool returned = false;  // "Riporta" chosen

  double lastResult() const { return lastResult_; }
  double memory() const { return memory_; }
  int errorCode() const { return errorCode_; }
  QString errorText() const;
  const QString& resultText() const { return resultText_; }
  void setResultText(const QString& text) { resultText_ = text; }
  const QStringList& history() const { return history_; }
  const QStringList& tape() const { return tape_; }
  bool tapeChanged() const { return tapeChanged_ || tape_.size() != loadedTapeLines_; }

 private:
  double lastResult_ = 0;
  double memory_ = 0;
  int errorCode_ = 0;
  QString resultText_;
  QStringList history_;
  QStringList tape_;
  int loadedTapeLines_ = 0;
  bool tapeChanged_ = false;
};

// The window, installed by the forms library; without it the calculator does not open.
class CalculatorWindow {
 public:
  virtual ~CalculatorWindow() = default;
  // The modal window; result is the result text when brought back with "Riporta".
  virtual bool run(const QString& expression, bool wantResult, QString& result) = 0;
};
void InstallCalculatorWindow(CalculatorWindow* window);  // not owned
CalculatorWindow* InstalledCalculatorWindow();

}  // namespace utilities
