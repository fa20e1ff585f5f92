// The line tables of the document parameter files.
#include "documents/document_parameters_table.h"

#include "core/system_data.h"

namespace documents {

namespace document_parameters_table {

// Numbers the lines by the order in which they are added. It keeps a reference to the caller's
// vector, so it must not outlive it; both builders keep the two as locals.
class LineList {
 public:
  explicit LineList(std::vector<ParamLine>& lines) : lines_(lines) {}
  template <class T>
  void add(ParamEncoding e, const QString& name, T* value, int question = 0) {
    lines_.push_back({int(lines_.size()) + 1, name, e, value, question});
  }

 private:
  std::vector<ParamLine>& lines_;
};

// Names an array element by its index from 1: Indexed("DocFEAnswers", 7) gives "DocFEAnswers[7]".
QString Indexed(const char* name, int i) { return QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(i); }

}  // namespace document_parameters_table

using namespace document_parameters_table;
using E = ParamEncoding;

// Takes the entry's name from the field's own spelling, so renaming a field also renames its line
// in the table. It relies on locals called l and p where it is used, and is undefined again after
// the two builders.
#define DOC_PARAM(enc, field) l.add(E::enc, QStringLiteral(#field), &p.field)

// The order of the calls is the file format, since a line is known only by its position. An entry
// inserted, removed or moved shifts the number of each one after it, and files already saved would
// then be read into the wrong fields. The entries hold pointers into p, legacy and the system
// data, so all three must stay alive and in place while the table is used.
std::vector<ParamLine> MainParameterLines(DocumentParameters& p, Array1<int, 33>& legacy) {
  std::vector<ParamLine> lines;
  // Makes room for the whole table in one allocation; it neither fills nor limits it.
  lines.reserve(kParameterFileLines);
  LineList l(lines);
  DOC_PARAM(Text, DocParamName);
  DOC_PARAM(Real, DocDefaultStampExpenses);
  DOC_PARAM(Real, DocDefaultOtherExpenses);
  DOC_PARAM(Real, DocDefaultTransport);
  DOC_PARAM(Real, DocDefaultOtherExpensesVat);
  for (int i = 1; i <= 33; ++i) {
    l.add(E::Text, Indexed("DocParamQuestions", i), &p.DocParamQuestions[i]);
    l.add(E::Text, Indexed("DocParamAnswers", i), &p.DocParamAnswers[i]);
    // Bound to the caller's array and not to p, so an old field number can be read without
    // becoming a parameter. The last argument tells which question it belongs to; on other lines
    // that stays 0.
    l.add(E::LegacyField, Indexed("DocParamLegacyField", i), &legacy[i], i);
  }
  DOC_PARAM(Real, DocDefaultTransportVat);
  DOC_PARAM(OneTwoFlag, DocAlphanumericNumber);
  DOC_PARAM(Flag, DocInitNumberOnEntry);
  DOC_PARAM(Real, DocDefaultQuantity);
  DOC_PARAM(Integer, DocLineDiscountMode);
  DOC_PARAM(Integer, DocEntryStopColumn);
  DOC_PARAM(Text, DocPrintModule3);
  DOC_PARAM(Text, DocPrintModule1);
  DOC_PARAM(Integer, DocPrintCopies);
  DOC_PARAM(Flag, DocEInvoiceGoodsDestination);
  DOC_PARAM(Text, DocLotPrefix);
  DOC_PARAM(Integer, DocPackagesMode);
  DOC_PARAM(Text, DocPrintModule4);
  DOC_PARAM(Flag, DocPrintOmitRepeatedDescriptions);
  DOC_PARAM(Text, DocPrintModule5);
  DOC_PARAM(Integer, DocAutoPdfMode);
  DOC_PARAM(Text, DocPrintModule6);
  DOC_PARAM(Flag, DocPrintHighlightGoodsDiscount);
  DOC_PARAM(Text, DocEInvoicePaymentFields);
  DOC_PARAM(Flag, DocFeConaiWeight);
  DOC_PARAM(Text, DocDestinationCaption);
  DOC_PARAM(Integer, DocWithholdingDeadlineCode);
  DOC_PARAM(Text, DocDestinationNameCaption);
  DOC_PARAM(Flag, DocWithholdingSchedule);
  DOC_PARAM(Text, DocDestinationAddressCaption);
  DOC_PARAM(Integer, DocSupplierScheduleNumber);
  DOC_PARAM(Text, DocPriceFormula);
  DOC_PARAM(Integer, DocWarehouseCode);
  DOC_PARAM(Text, DocQuantityFormula);
  DOC_PARAM(Integer, DocDefaultPrintModule);
  DOC_PARAM(Flag, DocPostStatement);
  DOC_PARAM(Flag, DocPostWarehouse);
  DOC_PARAM(Flag, DocTransferGroupArticles);
  DOC_PARAM(Integer, DocTransferReferences);
  DOC_PARAM(Integer, DocTransferReferenceRow);
  DOC_PARAM(Flag, DocPostDeadlines);
  DOC_PARAM(Flag, DocPostCashBook);
  DOC_PARAM(Flag, DocIsCreditNote);
  DOC_PARAM(Flag, DocConvertExtraTexts);
  DOC_PARAM(Flag, DocManageWithholding);
  DOC_PARAM(Real, DocWithholdingPercent);
  DOC_PARAM(Real, DocContributionPercent);
  DOC_PARAM(Real, DocContributionVat);
  DOC_PARAM(Text, DocFreeOfChargeUnitMark);
  DOC_PARAM(Text, DocFreeOfChargePriceText);
  DOC_PARAM(Text, DocPartialTotalCodePrefix);
  DOC_PARAM(Flag, DocWarrantyItems);
  DOC_PARAM(Flag, DocPrintPartialTotals);
  DOC_PARAM(Integer, DocUpdateCustomPriceLists);
  DOC_PARAM(Integer, DocCustomPriceListMode);
  DOC_PARAM(Integer, DocTransferAdditionalData);
  DOC_PARAM(Text, DocPrintModule2);
  DOC_PARAM(Flag, DocUpdatePriceListsOnPrint);
  DOC_PARAM(Integer, DocQuantityDiscountGroups);
  for (int i = 1; i <= 4; ++i)
    l.add(E::Real, Indexed("DocQuantityDiscountPercent", i), &p.DocQuantityDiscountPercent[i]);
  DOC_PARAM(Real, DocStampPerMille);
  DOC_PARAM(Real, DocStampExtraExpense);
  DOC_PARAM(Text, DocStampKeyPhrase);
  DOC_PARAM(Flag, DocAutoStampDuty);
  DOC_PARAM(Flag, DocMoreInitialRows);
  DOC_PARAM(Flag, DocTransferGroupRecipients);
  DOC_PARAM(Flag, DocWarnNegativeStock);
  DOC_PARAM(Flag, DocAskProductionLot);
  DOC_PARAM(Flag, DocTypeArticleDescription);
  for (int i = 1; i <= 33; ++i) l.add(E::Flag, Indexed("DocParamWarnIfEmpty", i), &p.DocParamWarnIfEmpty[i]);
  DOC_PARAM(Integer, DocTransferredEditMode);
  DOC_PARAM(Integer, DocPrintModuleSet);
  DOC_PARAM(Flag, DocModule1Deferred2Immediate);
  DOC_PARAM(Integer, DocOtherExpensesMode);
  DOC_PARAM(Integer, DocWorkPhases);
  DOC_PARAM(Integer, DocPaymentsQuestion);
  DOC_PARAM(InvertedFlag, DocCheckNumberingGaps);
  // Exact, so that blanks at either end of the suffix survive a save; a Text line would be
  // trimmed.
  DOC_PARAM(ExactText, DocNumberSuffix);
  DOC_PARAM(Flag, DocTransferNumberOnly);
  DOC_PARAM(Flag, DocLockQuestionLabels);
  DOC_PARAM(Integer, DocContributionKind);
  DOC_PARAM(Flag, DocLockDeferredImmediate);
  DOC_PARAM(InvertedFlag, DocWithholdingOnNegativeVat);
  DOC_PARAM(Integer, DocDeliveryDays);
  DOC_PARAM(Flag, DocStampAsExpense);
  DOC_PARAM(Integer, DocSummarySortOrder);
  DOC_PARAM(ExactText, DocEdiFileSuffix);
  DOC_PARAM(Flag, DocDdtMovesLikeInvoice);
  DOC_PARAM(Integer, DocGroupArticlesMode);
  DOC_PARAM(Flag, DocWarehouseOnlyImmediate);
  DOC_PARAM(Flag, DocSumEqualArticlesInColumn1);
  DOC_PARAM(Integer, DocLotColumn);
  DOC_PARAM(Flag, DocModule6ForWithholding);
  DOC_PARAM(Flag, DocUseQuantityFormula);
  DOC_PARAM(Flag, DocAutoLot);
  DOC_PARAM(Flag, DocCashVat);
  DOC_PARAM(Integer, DocEInvoiceFlagMode);
  DOC_PARAM(Flag, DocSearchPartyByCode);
  DOC_PARAM(Flag, DocCustomColumnOrder);
  DOC_PARAM(Text, DocColumnOrder);
  // The additional column names are the system data's own: a parameter file replaces them.
  auto& columnNames = core::SystemData().ExtraColumnNames;
  for (int c = 1; c <= 6; ++c) {
    // Points at the shared names whichever p was passed: reading into a separate set through this
    // table replaces them too, and copying p does not save them.
    l.add(E::Text, Indexed("ExtraColumnNames", c), &columnNames[std::size_t(c - 1)]);
    l.add(E::Integer, Indexed("ExtraColumnRounding", c), &p.ExtraColumnRounding[c]);
  }
  DOC_PARAM(Flag, DocPecCc);
  DOC_PARAM(Flag, DocPecCcn);
  DOC_PARAM(Text, DocPecCcAddresses);
  DOC_PARAM(Text, DocPecCcnAddresses);
  DOC_PARAM(Flag, DocPecCcClient);
  DOC_PARAM(Integer, DocFeColStartDate);
  DOC_PARAM(Integer, DocFeColEndDate);
  DOC_PARAM(Integer, DocFeColAdminRef);
  DOC_PARAM(Integer, DocFeColOtherType1);
  DOC_PARAM(Integer, DocFeColOtherText1);
  DOC_PARAM(Integer, DocFeColOtherNumber1);
  DOC_PARAM(Integer, DocFeColOtherDate1);
  DOC_PARAM(Integer, DocFeArticleCodeSource);
  DOC_PARAM(Flag, DocFeArticleCode);
  DOC_PARAM(Text, DocFeArticleCodeType);
  for (int i = 1; i <= kFEData; ++i) {
    l.add(E::Text, Indexed("DocFEAnswers", i), &p.DocFEAnswers[i]);
    l.add(E::Flag, Indexed("DocFEWarnIfEmpty", i), &p.DocFEWarnIfEmpty[i]);
  }
  DOC_PARAM(Flag, DocAutoDuplicateCheck);
  DOC_PARAM(Integer, DocDuplicateCheckKey);
  DOC_PARAM(Flag, DocStampPerDeadline);
  DOC_PARAM(Integer, DocFeColOtherType2);
  DOC_PARAM(Integer, DocFeColOtherText2);
  DOC_PARAM(Integer, DocFeColOtherNumber2);
  DOC_PARAM(Integer, DocFeColOtherDate2);
  DOC_PARAM(Text, DocFeOtherType1Fixed);
  DOC_PARAM(Text, DocFeOtherType2Fixed);
  DOC_PARAM(Flag, DocDuplicateCheckPreviousYear);
  DOC_PARAM(Integer, DocFeUnvaluedLinesMode);
  DOC_PARAM(Real, DocWithholdingTaxablePercent);
  DOC_PARAM(Flag, DocWithholdingOnTaxablePercent);
  DOC_PARAM(InvertedFlag, DocFeDropDdtReferenceLine);
  DOC_PARAM(InvertedFlag, DocFeDiscountAsPercent);
  DOC_PARAM(Integer, DocLongDescriptionWidth);
  DOC_PARAM(Flag, DocFeUnvaluedLinesAfter);
  DOC_PARAM(Integer, DocFePaymentRows);
  DOC_PARAM(Real, DocFeStampDutyThreshold);
  DOC_PARAM(Flag, DocFeApplyStampDuty);
  DOC_PARAM(InvertedFlag, DocPostOnPrint);
  DOC_PARAM(InvertedFlag, DocPostOnPdf);
  DOC_PARAM(InvertedFlag, DocPostOnMail);
  DOC_PARAM(Flag, DocPostOnPec);
  DOC_PARAM(Flag, DocDropLinesCodeZeroQty);
  DOC_PARAM(Flag, DocDropLinesNoCodeZeroQty);
  DOC_PARAM(Flag, DocDropEmptyLines);
  for (int c = 1; c <= 6; ++c) l.add(E::Text, Indexed("ExtraColumnFormulas", c), &p.ExtraColumnFormulas[c]);
  DOC_PARAM(Flag, DocFeDescriptionPiecesSize);
  DOC_PARAM(Flag, DocFeLotOutOfCode);
  DOC_PARAM(Flag, DocNumberToColumn);
  DOC_PARAM(Integer, DocNumberColumn);
  DOC_PARAM(Integer, DocCashBookCategory);
  DOC_PARAM(Integer, DocCashBookReferenceColumn);
  DOC_PARAM(Flag, DocConaiMaterialArticles);
  DOC_PARAM(Text, DocUnitQuantityFormula);
  DOC_PARAM(Text, DocUnitQuantityUnit);
  DOC_PARAM(Flag, DocUseUnitQuantityFormula);
  DOC_PARAM(Flag, DocComputeExtraColumns);
  DOC_PARAM(Text, DocFulfilledAlternative);
  DOC_PARAM(Flag, DocUsePriceFormula);
  DOC_PARAM(Flag, DocNewArticlesWithoutCode);
  DOC_PARAM(Text, DocDestinationTownCaption);
  DOC_PARAM(Integer, DocStorePointColumn);
  DOC_PARAM(Integer, DocNumberAdjustment);
  DOC_PARAM(Flag, DocQuickSearchKey);
  DOC_PARAM(Text, DocQuickSearchCode);
  DOC_PARAM(Integer, DocListSortOrder);
  return lines;
}

std::vector<ParamLine> UserParameterLines(DocumentParameters& p) {
  std::vector<ParamLine> lines;
  LineList l(lines);
  DOC_PARAM(Flag, DocShowHeaderFirstOnEdit);
  DOC_PARAM(Integer, DocSummaryFilterFirst);
  DOC_PARAM(Integer, DocSummaryFilterSecond);
  DOC_PARAM(Integer, DocSummaryInterval);
  DOC_PARAM(Flag, DocPresetArticlesPerParty);
  DOC_PARAM(InvertedFlag, DocShowHeaderFirstOnInsert);
  DOC_PARAM(Integer, DocPdfTypeQuestion);
  DOC_PARAM(Flag, DocPdfTypeFromQuestion);
  DOC_PARAM(Flag, DocCustomPdfNames);
  DOC_PARAM(Text, DocPdfNamePattern);
  DOC_PARAM(Flag, DocPersonalFolder);
  DOC_PARAM(Text, DocPersonalFolderFile);
  return lines;
}

#undef DOC_PARAM

}  // namespace documents
