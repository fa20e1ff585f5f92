// The production-lot rules and the services of the lot dialog.
#include "warehouse/lot_dialog.h"

#include "core/custom_parameters_state.h"
#include "core/tables_document.h"
#include "documents/document_parameters.h"
#include "masters/production_lot_context.h"
#include "warehouse/warehouse_state.h"

namespace warehouse {

LotRules KeptLotRules() {
  // The values fill LotRules by position, so their order must follow the order of its fields.
  const core::CustomisationState& c = core::Customisation();
  return {c.LotCoding,    c.LotAddDays,          c.LotDaysToAdd,  c.LotArticleCodeFirst,
          c.LotSeparator, c.LotBlankAfterPrefix, c.LotInsertInto, c.LotDescriptionMaxLength};
}

void KeepLotRules(LotRules rules) {
  core::CustomisationState& c = core::Customisation();
  // Value 1 puts the lot into the code only. rules is a copy, so the caller's own maximum stays as
  // it was.
  if (rules.insertInto == 1) rules.maxDescription = 0;
  c.LotCoding = rules.coding;
  c.LotAddDays = rules.addDays;
  c.LotDaysToAdd = rules.days;
  c.LotArticleCodeFirst = rules.codeFirst;
  c.LotSeparator = rules.separator;
  c.LotBlankAfterPrefix = rules.blankAfterPrefix;
  c.LotInsertInto = rules.insertInto;
  c.LotDescriptionMaxLength = rules.maxDescription;
}

QString ProposedLotName(LotDialogMode mode, const QString& articleCode) {
  return (mode == LotDialogMode::ForDuplicate ? masters::ProductionLot().SupplierLotPrefix : QString()) +
         core::BuildLotCode(articleCode);
}

std::function<bool(const LotDialogRequest&, LotChoice&)>& InstalledLotDialog() {
  // Built on the first call, so the form can install itself without depending on the order of
  // start-up.
  static std::function<bool(const LotDialogRequest&, LotChoice&)> dialog;  // installed once for the run
  return dialog;
}

bool ShowLotDialog(const QString&, const QString& nameCaption, const QString& articleCode, LotDialogMode mode,
                   LotChoice& choice) {
  // Lots put in automatically take the proposal without a question.
  if ((mode == LotDialogMode::ForDuplicate || mode == LotDialogMode::ForLine) && documents::DocParams().DocAutoLot) {
    choice.lot = ProposedLotName(mode, articleCode);
    // For a duplicate the proposed name already begins with the supplier's prefix, so
    // choice.prefix is emptied; for a line the prefix travels apart from the lot.
    choice.prefix = mode == LotDialogMode::ForLine ? documents::DocParams().DocLotPrefix : QString();
    return true;
  }
  // An empty std::function throws when called, so it is tested first; with no dialog installed the
  // answer is false.
  return InstalledLotDialog() && InstalledLotDialog()({nameCaption, articleCode, mode}, choice);
}

void ShowLotSettings() {
  // RulesOnly is outside the automatic shortcut, so the dialog is asked for even with DocAutoLot
  // on.
  LotChoice unused;
  ShowLotDialog(QString(), QStringLiteral("Lotto"), QString(), LotDialogMode::RulesOnly, unused);
}

}  // namespace warehouse
