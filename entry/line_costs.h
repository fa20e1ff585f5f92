#pragma once
// The money side of the line editor's rows as a whole: the cost column (the articles' last
// costs, or in purchase documents the commercial cost that spreads the document's extras over
// the rows), the cost-increase check, the gift mark of a row, and the document total made equal
// to a figure typed by the user by adjusting the rows' amounts ("Assegna il totale uguale a ...").
// Each command is a routine a menu item calls directly.
#include <QString>
#include <functional>

#include "entry/amount_edit_mode.h"

namespace entry {

class LineEditorGrid;

// The row's amount without VAT (divided by the VAT factor when prices include VAT).
double GetRowNetAmount(const LineEditorGrid& grid, int row);
double GetRowQuantity(const LineEditorGrid& grid, int row);

// Purchase documents whose articles keep a commercial cost.
bool IsCommercialCostMode();
// In commercial-cost mode, the document's taxable total spread over the rows' cost cells in
// proportion to their net amounts (rows of equal code averaged first); the rows written.
int DistributeCommercialCost();
// The menu command for the cost column: the commercial cost, or every article's last cost.
void UpdateCostColumn();

// "Controllo aumento dei Costi" (purchase documents only).
void RunCostIncreaseCheck();
// The warnings over the current line list; threshold 0 warns at any increase.
void CheckPurchaseCostIncreases();

// "Segna / Togli" the gift mark ("Omaggio - ") of the row; its VAT follows (rate + 100 while a gift).
void ToggleGiftMark(LineEditorGrid& grid, int row);
// The same on the description and VAT texts alone; the VAT text in the VAT-rate format.
struct GiftMarkTexts {
  QString description;
  QString vat;
};
GiftMarkTexts ToggleGiftMarkTexts(const GiftMarkTexts& texts, int vatFormat);

// What the user chose in the assign-total dialog.
struct AssignTotalChoice {
  double target = 0;
  bool currentRowOnly = false;    // " Modifica solo ... ": "la riga attuale"
  bool changePrice = false;       // " Modifica ... ": "il prezzo" (else "lo sconto")
  bool chainedDiscounts = false;  // "10+5..."
};
// The dialog's question: the proposed target and which choices it offers.
struct AssignTotalQuestion {
  double target = 0;
  bool vatCentNote = false;    // "+0.01 su IVA" is ticked
  bool severalRows = false;    // the scope is shown
  bool rowAdjustable = false;  // ... and enabled
};
// The assign-total dialog: true when confirmed, the choice filled.
using AskAssignTotal = std::function<bool(const AssignTotalQuestion&, AssignTotalChoice&)>;

// What the adjustment works with besides the grid.
struct TotalAdjustmentOptions {
  AmountEditMode amountEditMode = AmountEditMode::None;  // restored afterwards
  bool vatCentTicked = false;                            // "+0.01 su IVA"
};

bool IsRowAdjustable(const LineEditorGrid& grid, int row);
// A row's share of the difference: amount / total x difference, 0 for a zero total.
double RowShareOfDifference(double amount, double documentTotal, double difference);
// "Assegna il totale uguale a ...": the rows' amounts adjusted until the document total is the
// chosen figure; a zero or unreachable total changes nothing more than the nearest amounts.
// True when the dialog was confirmed and the document changed.
bool AssignDocumentTotal(int currentRow, const TotalAdjustmentOptions& options, const AskAssignTotal& ask);

}  // namespace entry
