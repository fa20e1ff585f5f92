#pragma once
// The choice of the operator a retail sale is made in the name of.
#include <QString>
#include <QStringList>

namespace retail {

// "Utente generico" followed by the active operators with a name, in operator order.
QStringList OperatorChoiceTexts();
// The first active operator named exactly text; 0 for the generic user or no match.
int OperatorOfChoice(const QString& text);

// The window "Seleziona Utente": a radio group up to six choices, else the list with "Auto".
class OperatorChoiceDialog {
 public:
  virtual ~OperatorChoiceDialog() = default;
  // True with chosen set when a choice was made; autoSelect is the box "Auto", in and out.
  virtual bool choose(const QStringList& choices, bool& autoSelect, QString& chosen) = 0;
};
void InstallOperatorChoiceDialog(OperatorChoiceDialog* dialog);

}  // namespace retail
