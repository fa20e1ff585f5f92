#pragma once
// The parameter set of the retail sale screen, "DtSysDet.dat": one value per line, 129 lines.
#include <QString>
#include <array>

namespace retail {

struct RetailParameters {
  double DefaultLineQuantity = 1;
  int DocLineDiscountMode = 1;
  // "Digitare dati fino a": 1 "Codice" on a new installation, so that codes scanned in a row each
  // make their own line; a saved choice stands.
  int TypeUpToColumn = 1;
  double FixedLineDiscount1 = 0;
  int FixedLineDiscount2 = 0;
  int FixedLineDiscount3 = 0;
  int RetailPriceList = 1;
  int RetailMinPrintLines = 10;
  int RetailPrintCopies = 1;
  int RetailTopBlankLines = 0;
  bool DocWarnNegativeStock = false;
  bool TypeDescription = false;
  bool CustomColumnOrder = false;
  QString ColumnOrder;
  int RetailOperatorCategory = 0;
  std::array<QString, 6> RetailPaymentMovementCodes{};  // payment kinds 0..5
  std::array<int, 6> RetailPaymentAccounts{};
  bool RetailPaymentPosting = true;
  bool RetailOperatorsWithPassword = false;
  bool RetailKeepHistory = false;
  QString RetailSalesFolder;
  int RetailDefaultPayment = 0;
  bool RetailCloseCashAfterPreview = false;
  int PreviewDescriptionChars = 0;
  int PreviewQuantityChars = 0;
  int PreviewPriceChars = 0;
  QString PreviewHeading;
  QString PreviewFontName;
  int PreviewFontStyle = 0;
  int PreviewFontSize = 0;
  int PreviewFontColor = 0;
  bool PreviewPrintDirect = false;
  bool PreviewUseDefaultPayment = false;
  int TakingsAccount = 0;
  QString TakingsIncomeCode;
  QString TakingsWithdrawalCode;
  QString TakingsIncomeMask;
  QString TakingsPartialMask;
  bool ComputeExtraColumns = false;
  std::array<QString, 6> ExtraColumnNames{};
  std::array<int, 6> ExtraColumnFormats{};
  std::array<QString, 6> ExtraColumnDefaults{};
  bool LotteryCodeEnabled = false;
};
RetailParameters& RetailParams();

// "DtSysDet.dat" in the system-data folder (local) or in the documents folder (shared).
enum class ParameterPlace { Shared, Local };
QString GetRetailParameterFile(ParameterPlace place);
ParameterPlace PreferredParameterPlace();

// With the payment postings on and no account nor code: account 9 and EV101..EV106; a blank
// sales folder the exchange folder, no preview font "Courier", no takings mask "SNNNNN".
void ApplyDerivedRetailDefaults(RetailParameters& p);

// Defaults, then the file of the preferred place, else of the other place, then the derived
// defaults; the operators go into RetailServices(), the line-entry part into the document
// parameters.
void LoadRetailParametersSet();
// Rewrites the file of the preferred place; false, after saying so, when it could not be written.
bool SaveRetailParametersSet();

}  // namespace retail
