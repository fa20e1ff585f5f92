#pragma once
// The retail-sale services the main window's commands and the line editor call: the sale
// screen, the operator choice and the retail parameters.
#include <QString>

namespace retail {

// The retail sale screen "Vendita al dettaglio" (sale is always 1); with importOffLine at the
// main station the pending off-line sales are posted without the screen; operator 0 none, 1..30.
void ShowRetailSale(int sale, int fromLineEditor, int importOffLine, int retailOperator);
// The retail sale screen on a line file of document rows; true when a sale was completed there.
bool SellLinesAtRetail(const QString& lineFile);
// The sale's operators are the program's users: "Associare agli Utenti registrati con password"
// is on and the program is entered with user name and password.
bool OperatorsAreLoginUsers();
// The sale asks its operator: "Gestire più utenti ..." is on and the operators are not the
// program's users (whose login names the operator).
bool AskRetailOperator();
// "Seleziona Utente"; true when an operator was chosen (left in SelectedOperator).
bool ChooseOperator(int kind);
// Reads the retail parameters, among them the 30 operators.
void LoadRetailParameters(int kind);
// "Parametri Vendita al Dettaglio" after the check of access module 17.
void ShowRetailParameters(int kind);

}  // namespace retail
