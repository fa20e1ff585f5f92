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

// The sale's operators are the program's users: "Associare agli Utenti registrati con password"
// is on and the program is entered with user name and password.
bool OperatorsAreLoginUsers();
// The sale asks its operator: "Gestire più utenti ..." is on and the operators are not the
// program's users (whose login names the operator).
bool AskRetailOperator();
// "Seleziona Utente"; true when an operator was chosen (left in SelectedOperator).
bool ChooseOperator(int kind);

}  // namespace retail
