// Opening and closing the retail sale screen.
#include "retail/retail_sale_screen.h"

#include "accounts/accounts_services.h"
#include "core/access_rights.h"
#include "core/custom_parameters_state.h"
#include "core/messages.h"
#include "core/system_data.h"
#include "core/users.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "entry/purchase_posting.h"
#include "retail/operator_choice.h"
#include "retail/retail_parameters.h"
#include "retail/retail_sale.h"
#include "retail/retail_sale_files.h"
#include "retail/retail_sale_tools.h"
#include "retail/retail_state.h"
#include "retail/sale_grid.h"
#include "retail/sale_line_pricing.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "warehouse/warehouse_movement.h"

namespace retail {

namespace {
RetailSaleWindow* installedSaleWindow = nullptr;
// The retail posting string until the screen stores its own: taxable, tax and total to the
// sales accounts, the payment to the takings account the daily takings read.
const QString kRetailPostingDefault = QStringLiteral("S|04|EIV01|S|05|EIV01|S|06|EIV01|S|09|EV101|");
}  // namespace

void InstallRetailSaleWindow(RetailSaleWindow* window) { installedSaleWindow = window; }

bool OpenRetailSale(bool fromLineEditor, bool importOffLine, int saleOperator, const QString& linesFile) {
  // The screen is where sales are made and recorded.
  if (!core::CheckModuleAccess(core::kRetailSaleModule, true, true)) return false;
  // The articles and clients as they are now, another station's changes included.
  if (!storage::EnsureArchivesLoaded(storage::AArtCli7)) return false;
  // The sale's postings choose their own accounts: the cash-book account the user had active is
  // his again when the screen closes.
  const accounts::KeptActiveAccount keptAccount;
  documents::DocumentState& doc = documents::Doc();
  const int keptKind = doc.CurrentDocKind;
  doc.CurrentDocKind = 30;
  documents::FreeDocumentLines();
  SalePricing() = SalePricingState{};
  SalePricing().AmountEditRule = qBound(0, core::Customisation().RetailSaleAmountEditRule, 3);
  LoadRetailParametersSet();
  // The logged-in user sells in his own name when the operators are the program's users.
  if (saleOperator == 0 && !fromLineEditor && RetailServices().RetailMultiOperator && OperatorsAreLoginUsers())
    saleOperator = core::Users().LoggedUserNumber;
  RetailSaleState& s = RetailSale();
  s.saleOperator = qBound(0, saleOperator, 30);
  s.fromLineEditor = fromLineEditor;
  s.mayShowCosts = core::CheckPurchaseCostAccess();
  ResetRetailSale();
  ApplyOperatorClientCategories(s.clientCategories, s.saleOperator, RetailParams().RetailOperatorCategory,
                                core::SystemData().UserNumberInClientCode3, SaleUserNumber());
  s.posted = false;
  // The posting lines of the "Prima Nota" page from the retail posting text.
  const QString& stored = core::Customisation().RetailSaleCashBook;
  const entry::CashBookFrameLines lines =
      entry::ParseCashBookFrameText(stored.trimmed().isEmpty() ? kRetailPostingDefault : stored);
  for (int i = 0; i < 4; ++i)
    s.postingLines[i] = {lines[std::size_t(i)].ticked, lines[std::size_t(i)].account, lines[std::size_t(i)].code};
  s.cashBookPostings = core::Customisation().RetailSaleCashBookAccounts;
  s.paymentIndex = qBound(0, RetailParams().RetailDefaultPayment, 5);
  // A locked source warehouse is the one every sale unloads.
  if (core::SystemData().LockSourceWarehouse) warehouse::SetActiveWarehouse(core::SystemData().LockedSourceWarehouse);
  SalePricing().SalePriceList = OpeningPriceList(RetailParams().RetailPriceList);
  if (SalePricing().SalePriceList == 7) core::ShowWarning(PriceListNote(7));
  ResumeSuspendedSale();
  if (!linesFile.isEmpty()) PasteSaleLines(linesFile);
  if (importOffLine && core::SystemData().OffLineMode == 2 && !PendingOffLineSales().isEmpty()) {
    ImportOffLineSales();
  } else if (installedSaleWindow) {
    // A suspension that could not be written (told by the writer) leaves the sale open on the
    // screen: closing would lose it.
    for (;;) {
      installedSaleWindow->run();
      if (!s.suspended || StoreSuspendedSale()) break;
      s.suspended = false;
    }
  }
  const bool posted = s.posted;
  entry::CashBookFrameLines shown;
  for (int i = 0; i < 4; ++i)
    shown[std::size_t(i)] = {true, s.postingLines[i].checked, s.postingLines[i].account, s.postingLines[i].code};
  core::Customisation().RetailSaleCashBook = entry::CashBookFrameText(shown);
  core::Customisation().RetailSaleCashBookAccounts = s.cashBookPostings;
  core::Customisation().RetailSaleInsertTime = s.insertTime;
  core::Customisation().RetailSaleAmountEditRule = SalePricing().AmountEditRule;
  // The choices the screen changed persist in the parameter file: the price list and the key
  // column of "Digita fino a ...".
  const RetailParameters kept = RetailParams();
  LoadRetailParametersSet();
  RetailParams().RetailPriceList = kept.RetailPriceList;
  RetailParams().TypeUpToColumn = kept.TypeUpToColumn;
  SaveRetailParametersSet();
  documents::FreeDocumentLines();
  doc.CurrentDocKind = keptKind;
  s.suspended = false;
  return posted;
}

bool ConfirmRetailSaleClose() {
  const RetailSaleState& s = RetailSale();
  if (s.suspended || s.fromLineEditor || UsedSaleRows(s.grid) == 0) return true;
  // "Sì" drops the sale being typed: Invio keeps it.
  return core::AskYesNo(QStringLiteral("Confermi uscita senza aggiornare"), core::DefaultButton::No);
}

}  // namespace retail
