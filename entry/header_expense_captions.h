#pragma once
// The captions of the header's charges (transport, other expenses, stamp duty, withholding,
// contributions) and of the CONAI exemption: renamed in the header editor by a double click,
// and the five stored ones written to the shared customisation when the editor closes.
#include <QString>

#include "core/state.h"

namespace entry {

struct ExpenseCaptionsState {
  bool Changed = false;  // a caption was renamed since the editor last stored them
  QString ConaiExemptionCaption = QStringLiteral("Esenzione");  // renamed for the run, never stored
};
ExpenseCaptionsState& ExpenseCaptions();

enum class ExpenseCaption : int { Transport, OtherExpenses, StampDuty, Withholding, Contributions, ConaiExemption };

// The caption as the editor shows it now.
QString ExpenseCaptionText(ExpenseCaption which);
// "Definizione Nome Campo": the caption takes the typed name; true when it changed (the
// captions are then marked changed).
bool RenameExpenseCaption(ExpenseCaption which);
// The five stored captions as '|'-terminated fields.
QString JoinExpenseCaptions();
// After the editor closed: changed captions that differ from the stored labels of the
// document's side are written to the shared customisation. False when that write failed.
bool SaveChangedExpenseCaptions();

}  // namespace entry
