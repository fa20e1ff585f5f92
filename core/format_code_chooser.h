#pragma once
// The rounding and decimals chooser ("Arrotondamento"): plain choices (integer or decimals,
// digits, when to show them, rounding to tens or hundreds, a ",00" ending, any multiple)
// mapped to a number format code and back, and the readable name of a code.
#include <QString>
#include <QStringList>

#include "core/state.h"

namespace core {

// The window's choices.
struct FormatChoices {
  bool decimals = false;  // the page "Decimali" makes the code
  int integerItem = 1;    // "Senza punti migliaia", "Unità", "Decine", "Centinaia", "Migliaia", "Altro"
  int zerosItem = 0;      // "Senza cifre decimali", "Con due zeri (...,00)"
  QString multiple = QStringLiteral("1");  // for "Altro"
  int digitsItem = 1;                      // "uno", "due ", "tre  ", "quattro", "sei", "otto"
  int displayItem = 0;                     // item of DisplayItemsForDigits(digitsItem)
};
inline constexpr int kOtherMultipleItem = 5;

QStringList DisplayItemsForDigits(int digitsItem);
int FormatCodeFromChooser(const FormatChoices& choices);  // "Altro": -multiple
FormatChoices ChoicesFromFormatCode(int code);
QString DescribeFormatCode(int code);

struct FormatChooserState {
  bool FormatChoiceMade = false;
};
FormatChooserState& FormatChooser();

// The example: the sample text read with code 16 and written with the code; false (after the
// error "Il numero dell'esempio è errato") when it cannot be read.
bool FormatChooserExample(const QString& sample, int code, QString& result);

// The window; installed by TFormArroSc. Answers the chosen code, or code when cancelled.
class FormatCodeDialog {
 public:
  virtual ~FormatCodeDialog() = default;
  virtual int run(const QString& caption, int code, bool& chosen) = 0;
};
void InstallFormatCodeDialog(FormatCodeDialog* dialog);
int ChooseFormatCode(const QString& fieldName, int code);

}  // namespace core
