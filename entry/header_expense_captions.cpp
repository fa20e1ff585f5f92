// Renaming and storing the captions of the header's charges.
#include "entry/header_expense_captions.h"

#include "core/custom_parameters.h"
#include "core/field_lists.h"
#include "core/small_choosers.h"
#include "core/text_utils.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"

namespace entry {

namespace header_expense_captions {

// Gives out a writable reference to the single text behind a caption, so showing, renaming and
// joining all work on the same string. A rename sets a shared Changed flag; the save tests and
// clears it, joins the five stored captions and writes them to the field of the document's side
// only when the text differs. The exemption caption lives in the run's own state and stays out of
// the joined text.
QString& CaptionOf(ExpenseCaption which) {
  documents::ExpenseLabels& l = documents::Labels();
  switch (which) {
    case ExpenseCaption::Transport: return l.TransportLabel;
    case ExpenseCaption::OtherExpenses: return l.OtherExpensesLabel;
    case ExpenseCaption::StampDuty: return l.StampDutyLabel;
    case ExpenseCaption::Withholding: return l.WithholdingLabel;
    case ExpenseCaption::Contributions: return l.ContributionsLabel;
    case ExpenseCaption::ConaiExemption: break;
  }
  return ExpenseCaptions().ConaiExemptionCaption;  // shown only, never stored
}

}  // namespace header_expense_captions

using header_expense_captions::CaptionOf;

ExpenseCaptionsState& ExpenseCaptions() { return core::StateOf<ExpenseCaptionsState>(); }

QString ExpenseCaptionText(ExpenseCaption which) { return CaptionOf(which); }

bool RenameExpenseCaption(ExpenseCaption which) {
  QString& caption = CaptionOf(which);
  QString typed;
  core::PromptText(QStringLiteral("Definizione Nome Campo"), QStringLiteral("Nome da dare al campo"), caption, typed,
                   false);
  typed = core::TrimControls(typed).trimmed();
  // A blank or identical name leaves both the caption and the Changed flag alone, so it triggers
  // no later save.
  if (typed.isEmpty() || typed == caption) return false;
  caption = typed;
  ExpenseCaptions().Changed = true;
  return true;
}

QString JoinExpenseCaptions() {
  QString text;
  // The order is part of the stored format: the fields carry no names, so moving one would attach
  // stored texts to the wrong charge.
  for (ExpenseCaption c : {ExpenseCaption::Transport, ExpenseCaption::OtherExpenses, ExpenseCaption::StampDuty,
                           ExpenseCaption::Withholding, ExpenseCaption::Contributions})
    text += core::MakeBarField(CaptionOf(c));
  return text;
}

bool SaveChangedExpenseCaptions() {
  bool& changed = ExpenseCaptions().Changed;
  if (!changed) return true;
  // Cleared before the write, so the next call returns true at once unless another caption has
  // been renamed.
  changed = false;
  const QString text = JoinExpenseCaptions();
  core::LoadSharedCustomisationParameters();
  core::SharedCustomisationState& s = core::SharedCustomisation();
  QString& stored = documents::IsSupplierDocument() ? s.PurchaseDocAmountLabels : s.SalesDocAmountLabels;
  if (stored == text) return true;
  stored = text;
  return core::SaveSharedCustomisationParameters();
}

}  // namespace entry
