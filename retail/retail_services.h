#pragma once
// The retail-sale services the main window's commands and the line editor call: the sale
// screen and the retail parameters (the operator choice is operator_choice.h).
#include <QString>

namespace retail {

// The retail sale screen "Vendita al dettaglio" (sale is always 1); with importOffLine at the
// main station the pending off-line sales are posted without the screen; operator 0 none, 1..30.
void ShowRetailSale(int sale, int fromLineEditor, int importOffLine, int retailOperator);
// The retail sale screen on a line file of document rows; true when a sale was completed there.
bool SellLinesAtRetail(const QString& lineFile);
// Reads the retail parameters, among them the 30 operators.
void LoadRetailParameters(int kind);
// "Parametri Vendita al Dettaglio" after the check of access module 17.
void ShowRetailParameters(int kind);

}  // namespace retail
