/*
 * Keeps the settings of one document kind and series in a single value struct, together with the
 * values a newly made set starts from. The line tables take pointers to its fields, so the same
 * struct is what a load fills and what a save writes out. A caller can hold a set of its own or
 * work on the shared one, which DocParams() hands out by reference. The constants give the size of
 * the files and of the e-invoice arrays, and have to stay in step with the tables. The names of
 * the additional columns live in the system data; only their rounding codes and formulas are here.
 */
#pragma once
// The document parameters in memory: the values of the current kind and series as the parameter
// files (SysFatA.dat ...: 512 lines; SysFatA_3.dat: 12 lines) last gave them.
#include <QString>

#include "core/state.h"
#include "documents/document_records.h"

namespace documents {

// The main table ends exactly here: 5 single lines, 33 questions of 3 lines each (6 to 104), and
// so on to DocListSortOrder at 512. The table builder does not check the total, so a line added or
// taken out there has to be matched here.
inline constexpr int kParameterFileLines = 512;
inline constexpr int kUserParameterFileLines = 12;
// Each e-invoice row takes two lines of the main file, an answer and a flag: 99 rows fill the 198
// lines from 262 to 459. Another value would move every line after them.
inline constexpr int kFEData = 99;

// The initial values are those of a set no file has filled, and they can differ from what an empty
// line means. DocContributionVat starts at 22, while an empty Real line stands for 0;
// DocManageWithholding starts true, while an empty Flag line is false.
struct DocumentParameters {
  QString DocParamFileName;  // the parameter file last loaded
  int DocPartialTotalCodePrefixLength = 0;
  bool DocParamLoadedShort = false;  // the last load ended at or before line 246

  // Main parameter file, in file order.
  QString DocParamName;
  double DocDefaultStampExpenses = 0;
  double DocDefaultOtherExpenses = 0;
  double DocDefaultTransport = 0;
  double DocDefaultOtherExpensesVat = 0;
  // One index means the same question here, in DocParamAnswers and in DocParamWarnIfEmpty, though
  // the file keeps the flags apart from the texts.
  Array1<QString, 33> DocParamQuestions;
  Array1<QString, 33> DocParamAnswers;  // the default answers
  double DocDefaultTransportVat = 0;
  bool DocAlphanumericNumber = true;
  bool DocInitNumberOnEntry = true;
  double DocDefaultQuantity = 1;
  int DocLineDiscountMode = 1;
  int DocEntryStopColumn = 6;
  QString DocPrintModule3 = QStringLiteral("-");
  // Slot 1 alone starts empty; the other five start as "-".
  QString DocPrintModule1;
  int DocPrintCopies = 1;
  bool DocEInvoiceGoodsDestination = false;
  QString DocLotPrefix = QStringLiteral("Lotto");
  int DocPackagesMode = 0;
  QString DocPrintModule4 = QStringLiteral("-");
  bool DocPrintOmitRepeatedDescriptions = false;
  QString DocPrintModule5 = QStringLiteral("-");
  int DocAutoPdfMode = 0;
  QString DocPrintModule6 = QStringLiteral("-");
  bool DocPrintHighlightGoodsDiscount = false;
  QString DocEInvoicePaymentFields;
  bool DocFeConaiWeight = false;
  QString DocDestinationCaption;
  int DocWithholdingDeadlineCode = 4;
  QString DocDestinationNameCaption;
  bool DocWithholdingSchedule = false;
  QString DocDestinationAddressCaption;
  int DocSupplierScheduleNumber = 2;
  QString DocPriceFormula;
  int DocWarehouseCode = 0;
  QString DocQuantityFormula;
  int DocDefaultPrintModule = 1;
  bool DocPostStatement = false;
  bool DocPostWarehouse = false;
  bool DocTransferGroupArticles = false;
  int DocTransferReferences = 1;
  int DocTransferReferenceRow = 1;
  bool DocPostDeadlines = false;
  bool DocPostCashBook = false;
  bool DocIsCreditNote = false;
  bool DocConvertExtraTexts = true;
  bool DocManageWithholding = true;
  double DocWithholdingPercent = 0;
  double DocContributionPercent = 0;
  double DocContributionVat = 22;
  QString DocFreeOfChargeUnitMark = QStringLiteral("**");
  QString DocFreeOfChargePriceText;
  QString DocPartialTotalCodePrefix;
  bool DocWarrantyItems = false;
  bool DocPrintPartialTotals = false;
  int DocUpdateCustomPriceLists = 0;
  int DocCustomPriceListMode = 0;
  int DocTransferAdditionalData = 0;
  QString DocPrintModule2 = QStringLiteral("-");
  bool DocUpdatePriceListsOnPrint = false;
  int DocQuantityDiscountGroups = 2;
  Array1<double, 4> DocQuantityDiscountPercent;
  double DocStampPerMille = 0;
  double DocStampExtraExpense = 0;
  QString DocStampKeyPhrase;
  bool DocAutoStampDuty = false;
  bool DocMoreInitialRows = false;
  bool DocTransferGroupRecipients = false;
  bool DocWarnNegativeStock = false;
  bool DocAskProductionLot = false;
  bool DocTypeArticleDescription = false;
  Array1<bool, 33> DocParamWarnIfEmpty;
  int DocTransferredEditMode = 0;
  int DocPrintModuleSet = 0;
  bool DocModule1Deferred2Immediate = false;
  int DocOtherExpensesMode = 0;
  int DocWorkPhases = 0;
  int DocPaymentsQuestion = 0;
  // Stored inverted, so the false set here is written as "1", while an empty line reads as true.
  bool DocCheckNumberingGaps = false;
  QString DocNumberSuffix;
  bool DocTransferNumberOnly = false;
  bool DocLockQuestionLabels = false;
  int DocContributionKind = 0;  // 0 "Cassa", 1 "INPS", 2 "Enasarco"
  bool DocLockDeferredImmediate = false;
  bool DocWithholdingOnNegativeVat = true;
  int DocDeliveryDays = 0;
  bool DocStampAsExpense = false;
  int DocSummarySortOrder = 0;
  QString DocEdiFileSuffix;
  bool DocDdtMovesLikeInvoice = false;
  int DocGroupArticlesMode = 0;
  bool DocWarehouseOnlyImmediate = false;
  bool DocSumEqualArticlesInColumn1 = false;
  int DocLotColumn = 0;
  bool DocModule6ForWithholding = true;
  bool DocUseQuantityFormula = false;
  bool DocAutoLot = false;
  bool DocCashVat = false;
  int DocEInvoiceFlagMode = 0;
  bool DocSearchPartyByCode = false;
  bool DocCustomColumnOrder = false;
  QString DocColumnOrder;
  // Lines 235-246 pair the additional column names, kept in the system data
  // (core::SystemData().ExtraColumnNames), with their rounding codes.
  Array1<int, 6> ExtraColumnRounding;
  bool DocPecCc = false;
  bool DocPecCcn = false;
  QString DocPecCcAddresses;
  QString DocPecCcnAddresses;
  bool DocPecCcClient = false;
  int DocFeColStartDate = 0;
  int DocFeColEndDate = 0;
  int DocFeColAdminRef = 0;
  int DocFeColOtherType1 = 0;
  int DocFeColOtherText1 = 0;
  int DocFeColOtherNumber1 = 0;
  int DocFeColOtherDate1 = 0;
  int DocFeArticleCodeSource = 0;
  bool DocFeArticleCode = false;
  QString DocFeArticleCodeType;
  Array1<QString, kFEData> DocFEAnswers;
  Array1<bool, kFEData> DocFEWarnIfEmpty;
  bool DocAutoDuplicateCheck = false;
  int DocDuplicateCheckKey = 0;
  bool DocStampPerDeadline = false;
  int DocFeColOtherType2 = 0;
  int DocFeColOtherText2 = 0;
  int DocFeColOtherNumber2 = 0;
  int DocFeColOtherDate2 = 0;
  QString DocFeOtherType1Fixed;
  QString DocFeOtherType2Fixed;
  bool DocDuplicateCheckPreviousYear = false;
  int DocFeUnvaluedLinesMode = 0;
  double DocWithholdingTaxablePercent = 0;
  bool DocWithholdingOnTaxablePercent = false;
  bool DocFeDropDdtReferenceLine = true;
  bool DocFeDiscountAsPercent = true;
  int DocLongDescriptionWidth = 0;
  bool DocFeUnvaluedLinesAfter = false;
  // The starting -1 stays distinct from 0 in the file, because only 0 is written as an empty line.
  int DocFePaymentRows = -1;
  double DocFeStampDutyThreshold = 0;
  bool DocFeApplyStampDuty = false;
  bool DocPostOnPrint = true;
  bool DocPostOnPdf = true;
  bool DocPostOnMail = true;
  bool DocPostOnPec = false;
  bool DocDropLinesCodeZeroQty = false;
  bool DocDropLinesNoCodeZeroQty = false;
  bool DocDropEmptyLines = false;
  Array1<QString, 6> ExtraColumnFormulas;
  bool DocFeDescriptionPiecesSize = true;
  bool DocFeLotOutOfCode = false;
  bool DocNumberToColumn = false;
  int DocNumberColumn = 0;
  int DocCashBookCategory = 0;
  int DocCashBookReferenceColumn = 0;
  bool DocConaiMaterialArticles = false;
  QString DocUnitQuantityFormula;
  QString DocUnitQuantityUnit;
  bool DocUseUnitQuantityFormula = false;
  bool DocComputeExtraColumns = false;
  QString DocFulfilledAlternative;
  bool DocUsePriceFormula = false;
  bool DocNewArticlesWithoutCode = false;
  QString DocDestinationTownCaption;
  int DocStorePointColumn = 0;
  int DocNumberAdjustment = 0;
  bool DocQuickSearchKey = false;
  QString DocQuickSearchCode;
  int DocListSortOrder = 0;

  // Per-user file, in file order.
  bool DocShowHeaderFirstOnEdit = false;
  int DocSummaryFilterFirst = 0;
  int DocSummaryFilterSecond = 0;
  int DocSummaryInterval = 0;
  bool DocPresetArticlesPerParty = false;
  bool DocShowHeaderFirstOnInsert = true;
  int DocPdfTypeQuestion = 0;
  bool DocPdfTypeFromQuestion = false;
  bool DocCustomPdfNames = false;
  QString DocPdfNamePattern;
  bool DocPersonalFolder = false;
  QString DocPersonalFolderFile;

  // Compares every member, so two sets with equal settings still differ when DocParamFileName or
  // DocParamLoadedShort differ. The additional column names are not members and take no part.
  bool operator==(const DocumentParameters&) const = default;
};

// Returns a reference: a change made through it is made to the shared set, so take a copy first
// when the earlier values are needed again.
DocumentParameters& DocParams();

}  // namespace documents
