#pragma once
// The values of the system data ("Dati di Sistema"), the installation-wide options: each a
// field named as the program names it, with its default, and what the last loads of their
// files found (core/system_data.h loads and saves them).
// A few values live in the state of the unit that uses them: ThousandsSeparatorMode and
// TruncateHiddenDecimals (core/number_format_state.h), TwoDigitYear (core/date_text.h),
// WorkstationUserCode and WorkstationUserName (core/workstation_state.h).
#include <QString>
#include <array>

#include "core/invoice_posting_defaults.h"
#include "core/parameter_file.h"
#include "core/register_payment_defaults.h"

namespace core {

// Days between backups to each backup folder, drawn anew for every fresh set of defaults so
// that installations without the file spread their backups: 1..11, 1..38, 2..5.
std::array<int, 3> RandomBackupIntervals();

struct SystemDataState {
  double DefaultVatRate = 22.0;
  bool SalePricesIncludeVat = false;
  bool PurchaseCostsIncludeVat = false;
  int SizeColourEntryMode = 0;
  int SalePriceFormat = 12;
  int TotalsFormat = 12;
  int CashBookAmountFormat = 12;
  int SecondCurrencyFormat = 1;
  int StatementAmountFormat = 12;
  int DeadlineAmountFormat = 12;
  int QuantityFormat = 14;
  int PercentPlusFormat = 14;
  bool StatementBalanceCreditMinusDebit = true;
  int PartyTotalsFromStatementsMode = 1;
  int PrintFontSize = 9;
  bool FiscalPrinterEnabled = true;
  bool AddHeaderDiscountsToLines = false;
  // The e-invoice's CONAI lines take their description from the table row of each material
  // instead of looking its unit contribution up in the table.
  bool ConaiDescriptionFromTable = false;
  int LastSupplierMaxChars = 0;
  QString CollectionsIncomeCode = QStringLiteral("EIF01");
  QString CollectionsPaymentCode = QStringLiteral("UPF01");
  bool WarnMasterInsert = false;
  QString OffLineFolder;
  int DescriptionCaseMode = 1;
  bool BackupEnabled = true;
  bool BackupAskConfirm = false;
  bool BackupOnlyChanged = true;
  std::array<bool, 3> BackupFolderEnabled = {true, true, true};
  bool BackupAtStart = false;
  bool BackupAtExit = true;
  bool TimedBackupEnabled = false;
  int TimedBackupHour = 13;
  int TimedBackupMinute = 30;
  std::array<int, 3> BackupInterval = RandomBackupIntervals();
  std::array<QString, 3> BackupFolder = {QStringLiteral(".Salva1"), QStringLiteral(".Salva2"),
                                         QStringLiteral(".Salva3")};
  bool ShowCurrencyConversion = false;
  int AmountFormat = 12;
  int StartMenu = 2;
  bool AutoCollectionPaymentAccount = true;
  QString QuoteKindName;
  bool PrintTodayOnPrints = true;
  int ArchiveIntegrityCheckDays = 15;
  bool ArchiveIntegrityCheck = false;
  int PurchaseCostFormat = 24;
  double PurchaseCostIncreasePercent = 3.0;
  int CollectionsAccountNumber = 8;
  bool WarnSaleInconsistencies = true;
  int AgentCommissionMode = 0;
  bool ArticleCodeBeforeInternalCode = false;
  int GroupArticlesCodeLength = 0;
  int RegisterKind = 10;
  int RegisterMainDepartment = 1;
  std::array<int, 4> RegisterDepartmentVatCodes{};
  bool RegisterDepartmentsByVat = false;
  bool UserNumberInClientCode3 = false;
  bool ManageCommittedQuantity = false;
  int CashVatAccount = 5;
  QString CashVatPurchaseCode = QStringLiteral("UPF01");
  QString CashVatSalesCode = QStringLiteral("EIF01");
  bool CashVatScheme = false;
  int FiscalPrintCodeOrDescription = 0;
  bool DuplicateSupplierArticleCodes = false;
  bool DeferredInvoiceWarningEnabled = true;
  int RegisterComInitMode = 0;
  bool ProductionModuleOff = false;
  bool ExemptInTaxableTotal = true;
  int JournalAnalysisMonths = 6;
  bool ExtraArchivesEnabled = false;
  bool WarnZeroVatLines = true;
  int PercentMinusFormat = 22;
  int HistoryArchiveSubfolderMode = 2;
  int GridRowHeight = 0;
  std::array<QString, 3> SignatureTexts{};
  bool DeadlinesInStatements = false;
  bool VatOnFreeGoods = false;
  bool BackupMonthlyFolder3 = true;
  bool BomInDocuments = true;
  bool SizeColourTablesByCategory = false;
  int SalesGridColor = 15269887;
  int GridFontIncrease = 0;
  int PurchaseGridColor = 16510950;
  int BackupPhotosMode = 2;
  bool RegisterAmountsInCents = false;
  bool RibaDataInDeadlines = false;
  bool CentRoundingIntoTax = false;
  bool PromotionsEnabled = false;
  int MovementCodesMode = 0;
  int AfterPdfAction = 0;
  bool FilconadExportEnabled = false;
  bool ArticleSearchInWarehouseMenu = false;
  int CellMarginLeft = 0;
  bool ManageQtyPriceTable = false;
  bool SingleQtyPriceTablePerArticle = true;
  bool SortAlphanumericOnly = true;
  int WindowOpeningMode = 0;
  bool HighlightActiveRow = true;
  bool LastCostsBySupplier = false;
  bool BomDuplicateInDocuments = true;
  bool SystemCustomColumnOrder = false;
  QString SystemColumnOrder;
  bool ExchangeFolderDocumentCopies = false;
  bool PerUserMasterFields = false;
  std::array<QString, 6> ExtraColumnNames{};
  bool SameHeaderTablesForAllKinds = true;
  bool DeadlineNameFirst = false;
  bool ConfirmMainWindowClose = false;
  bool PriceListsByCategory = false;
  bool WarnCreditLimit = false;
  bool DuplicateEInvoicesToExchange = true;
  int RegisterDescriptionWidth = 0;
  bool PreferStockMovementAnalysis = false;
  QString CustomerOrderKindName;
  bool CommissionOnMargin = false;
  double PdfScaleFactor = 1.332;
  int RegisterComPort = 1;
  bool ShowEntryNumberAfterPosting = false;
  bool CompanyFolderSuffixEnabled = true;
  QString PdfExportPrefix;
  bool CustomWindowColours = false;
  // Not customised, the load puts the program's own gradient here ($E2DAF8 to $8765E2).
  int GradientStartColor = 14867192;
  int GradientEndColor = 8873442;
  bool RegisterUpperCase = false;
  bool MinimumPriceInPercent = false;
  int DeadlineNoteExtraField = 1;
  std::array<int, 6> RetailColumnFormats{};
  bool TouchScreenMode = false;
  bool TransferUsesTargetParams = true;
  int DimensionsFormat = 11;
  bool QuantityByUnit = true;
  std::array<QString, 45> QuantityUnitFormulas{};
  std::array<QString, 60> UnitGridColumn0{};
  std::array<QString, 60> UnitGridColumn1{};
  QString UnitConversionFrom;
  QString UnitConversionTo;
  bool QtyPriceLowerPrice = false;
  bool SeparateMeasureMultiples = false;
  bool ApplyMultipleToDimensions = false;
  bool CustomDimensionNames = false;
  bool DimensionsInWarehouseJournal = true;
  QString DimensionNames;
  bool AddMeasureMultiple = false;
  QString MinimumBillableSuffix;
  int DimensionUnitIndex = 1;
  int RawMaterialUnloadMode = 1;
  bool ThirdDimensionEnabled = false;
  bool DimensionNameWithUnit = true;
  bool EInvoiceSignStepEnabled = true;
  bool EInvoicePecStepEnabled = true;
  QString DdtKindName;
  QString InvoiceKindName;
  bool EInvoicePreservationStepEnabled = true;
  bool ManageDeliveredQuantity = false;
  bool OldFolderPicker = false;
  QString DdtReferenceAlternative;
  bool EInvoiceTabularPreview = false;
  bool AccountantFilePrefixOption = false;
  bool ElectronicFormatForAllDocuments = false;
  bool UpdateCheckPeriodic = true;
  double UpdateCheckIntervalDays = 15.0;
  double NextUpdateCheckDate = 0.0;
  bool RoundSinglePieceMeasures = false;
  bool CostCentresInCashBook = false;
  int BackupAccessoryMode = 2;
  QString DefaultWarehouseArticleCode;
  QString WarehouseDescriptionPattern;
  bool SinglePaymentDeadlineTable = true;
  bool RegisterShowCashForm = true;
  bool ProductionUsesStock = true;
  bool SendEInvoiceViaPortal = false;
  bool EInvoiceFileNameByNumber = false;
  bool BomLinkedToArticleField = false;
  int OffLineMode = 0;
  bool SequentialSearch = false;
  bool GridHeadersBold = true;
  int CellMarginRight = 0;
  int FixedAreaColor = 16118257;
  bool LoyaltyCardsEnabled = false;
  bool WholePointsOnly = true;
  double PointsThreshold = 0.0;
  double PointsAtThreshold = 0.0;
  double PointsStepAmount = 0.0;
  double PointsPerStep = 0.0;
  std::array<double, 5> VoucherValues{};
  std::array<double, 5> VoucherPoints{};
  int LoyaltyAccount = 0;
  QString LoyaltyPointsCode;
  QString LoyaltyVoucherCode;
  QString RegisterPaymentNames;
  bool RetailParametersLocal = false;
  bool PromotionOnAllPriceLists = false;
  int BackupSizeMode = 0;
  // A new installation's register (kind 10) takes its own default codes; never empty after a load.
  QString RegisterPaymentCodes = RegisterDefaultPaymentCodes(10);
  bool ZeroQuantityAsOne = false;
  int NetworkRetryCount = 0;
  bool PauseBetweenSavedDocuments = false;
  bool OldWindowsMode = false;
  bool LockSourceWarehouse = false;
  bool CardRowMovingHidden = false;
  int LockedSourceWarehouse = 0;
  bool DecodeArticlesByDescription = true;
  bool HeaderDiscountsToXml = true;
  int LastTransmissionChannel = 0;  // the life-cycle record window's channel last chosen

  // Kept only in wiSysMul.dat: the default settings of the document print-and-post dialog. A new
  // installation has the built-in rows, so no window reads them blank.
  QString InvoicePostingAccounts = DefaultInvoicePostingAccounts();

  // Worked out while loading.
  int PointsFormat = 0;  // number format of loyalty points: 0 whole points only, else 10

  // What the last loads found (was-read flags and reports).
  SettingsFileStatus SystemFile;        // wiSys.dat
  SettingsFileStatus SharedSystemFile;  // wiSysMul.dat
  SettingsFileStatus FolderFile;        // 3Dir_Sys.dat
};

SystemDataState& SystemData();

}  // namespace core
