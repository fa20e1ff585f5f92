// Filling and reading back the controls of the document parameters form, its kind captions
// and its visibility rules. Plain bindings are tables; the few controls with a rule of their
// own are written out below them.
#include "entry/parameter_form_binding.h"

#include <QAbstractItemModel>
#include <functional>
#include <variant>

#include "core/char_filters.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/format_code_chooser.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/text_utils.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_texts.h"
#include "entry/parameter_form_controls.h"
#include "entry/parameter_grid_files.h"
#include "masters/analysis_categories.h"
#include "masters/warehouse_names.h"
#include "storage/archive_names.h"
#include "storage/archive_types.h"
#include "storage/predefined_field_numbers.h"

namespace entry {

namespace parameter_form_binding {

using documents::DocumentParameters;

// Moves document parameters into the controls of a form and back, and decides which controls are
// shown. A table pairs control names with parameter members, and both directions walk it, so a
// plain parameter needs only one entry; values that need converting are handled after the table in
// each direction. The context carries the document kind, captions and number formats that both
// directions must share. Captions are set first, because one combo gets its items there, then the
// values are filled, and the visibility rules come last, as they read the controls.
enum class NumberFormat { Totals, VatRate, PercentPlus, Quantity };

// The member type held in field decides how the control is handled: bool as a tick, int as a
// value, QString as text, double as formatted text. The control name must therefore belong to a
// control of a matching sort.
struct Binding {
  const char* control;
  std::variant<bool DocumentParameters::*, int DocumentParameters::*, QString DocumentParameters::*,
               double DocumentParameters::*>
      field;
  NumberFormat format = NumberFormat::Totals;  // number edits
  bool visibleOnly = false;                    // check boxes read back false when hidden
};

using P = DocumentParameters;
using F = NumberFormat;

// The controls that show one parameter as it stands: check boxes (flags), radio groups, combos
// and spin edits (integers), edits (texts) and number edits (numbers).
const Binding kBindings[] = {
    {"Edit1", &P::DocParamName},
    {"Edit2", &P::DocDefaultStampExpenses, F::Totals},
    {"Edit3", &P::DocDefaultOtherExpenses, F::Totals},
    {"Edit5", &P::DocDefaultTransport, F::Totals},
    {"Edit4", &P::DocDefaultOtherExpensesVat, F::VatRate},
    {"Edit6", &P::DocDefaultTransportVat, F::VatRate},
    {"Edit7", &P::DocDefaultQuantity, F::Quantity},
    {"CheckBox2", &P::DocInitNumberOnEntry},
    {"CheckBox_NumAlf", &P::DocAlphanumericNumber},
    {"ComboBox_Suff", &P::DocNumberSuffix},
    {"SpinEdit_dNum", &P::DocNumberAdjustment},
    {"CheckBox8_NcReso", &P::DocIsCreditNote},
    {"CheckBox7", &P::DocCashVat},
    {"CheckBox10", &P::DocManageWithholding, F::Totals, true},
    {"Edit10", &P::DocWithholdingPercent, F::PercentPlus},
    {"Edit8", &P::DocWithholdingTaxablePercent, F::PercentPlus},
    {"Edit12", &P::DocContributionVat, F::VatRate},
    {"CheckBox_RaAnt", &P::DocWithholdingOnNegativeVat},
    {"CheckBox19", &P::DocWithholdingOnTaxablePercent},
    {"CheckBox21", &P::DocWithholdingSchedule},
    {"SpinEdit5", &P::DocWithholdingDeadlineCode},
    {"SpinEdit_Pag", &P::DocPaymentsQuestion},
    {"CheckBox_Bloc", &P::DocLockQuestionLabels},
    {"CheckBox_Ccp", &P::DocPecCc},
    {"CheckBox_Ccnp", &P::DocPecCcn},
    {"Edit_Ccp", &P::DocPecCcAddresses},
    {"Edit_Ccnp", &P::DocPecCcnAddresses},
    {"CheckBox_CcpCli", &P::DocPecCcClient},
    {"ComboBox_ClAg_Iniz", &P::DocFeColStartDate},
    {"ComboBox_ClAg_Fine", &P::DocFeColEndDate},
    {"ComboBox_ClAg_RifAmm", &P::DocFeColAdminRef},
    {"ComboBox_ClAg_AdTp1", &P::DocFeColOtherType1},
    {"ComboBox_ClAg_AdTxt1", &P::DocFeColOtherText1},
    {"ComboBox_ClAg_AdNum1", &P::DocFeColOtherNumber1},
    {"ComboBox_ClAg_AdData1", &P::DocFeColOtherDate1},
    {"ComboBox_ClAg_AdTp2", &P::DocFeColOtherType2},
    {"ComboBox_ClAg_AdTxt2", &P::DocFeColOtherText2},
    {"ComboBox_ClAg_AdNum2", &P::DocFeColOtherNumber2},
    {"ComboBox_ClAg_AdData2", &P::DocFeColOtherDate2},
    {"Edit_ClAg_AdTp1", &P::DocFeOtherType1Fixed},
    {"Edit_ClAg_AdTp2", &P::DocFeOtherType2Fixed},
    {"CheckBox_CodArt", &P::DocFeArticleCode},
    {"ComboBox_CodArt", &P::DocFeArticleCodeSource},
    {"CheckBox29", &P::DocFeLotOutOfCode},
    {"RadioGroup_Pdf", &P::DocAutoPdfMode},
    {"SpinEdit1", &P::DocPrintCopies},
    {"CheckBox4_mag", &P::DocPostWarehouse},
    {"CheckBox3_ec", &P::DocPostStatement},
    {"CheckBox6_sc", &P::DocPostDeadlines},
    {"CheckBox7_pn", &P::DocPostCashBook},
    {"CheckBox_MagDdT", &P::DocDdtMovesLikeInvoice, F::Totals, true},
    {"CheckBox_MagImm", &P::DocWarehouseOnlyImmediate, F::Totals, true},
    {"CheckBox_CntSt", &P::DocPostOnPrint, F::Totals, true},
    {"CheckBox_CntPdf", &P::DocPostOnPdf, F::Totals, true},
    {"CheckBox_CntMail", &P::DocPostOnMail, F::Totals, true},
    {"CheckBox_CntPec", &P::DocPostOnPec, F::Totals, true},
    {"CheckBox17", &P::DocPrintOmitRepeatedDescriptions},
    {"CheckBox16", &P::DocPrintHighlightGoodsDiscount},
    {"ComboBox_CdC", &P::DocCashBookCategory},
    {"ComboBox_Rif", &P::DocCashBookReferenceColumn},
    {"Edit_1", &P::DocPrintModule1},
    {"Edit_2", &P::DocPrintModule2},
    {"Edit_3", &P::DocPrintModule3},
    {"Edit_4", &P::DocPrintModule4},
    {"Edit_5", &P::DocPrintModule5},
    {"Edit_6", &P::DocPrintModule6},
    {"CheckBox_6RitAcc", &P::DocModule6ForWithholding},
    {"CheckBox_1Dif2Imm", &P::DocModule1Deferred2Immediate, F::Totals, true},
    {"RadioGroup2", &P::DocEntryStopColumn},
    {"CheckBox_dig", &P::DocTypeArticleDescription},
    {"CheckBox15m", &P::DocShowHeaderFirstOnEdit},
    {"CheckBox15i", &P::DocShowHeaderFirstOnInsert},
    {"CheckBox8", &P::DocSearchPartyByCode},
    {"CheckBox_Elim1", &P::DocDropLinesCodeZeroQty},
    {"CheckBox_Elim2", &P::DocDropLinesNoCodeZeroQty},
    {"CheckBox_Elim3", &P::DocDropEmptyLines},
    {"CheckBox33", &P::DocNewArticlesWithoutCode},
    {"CheckBox_RicRap", &P::DocQuickSearchKey},
    {"CheckBox_SelFile", &P::DocPersonalFolder},
    {"Edit_SelFile", &P::DocPersonalFolderFile},
    {"RadioGroup3", &P::DocPackagesMode},
    {"CheckBox3", &P::DocConaiMaterialArticles, F::Totals, true},
    {"CheckBox_bolli", &P::DocAutoStampDuty},
    {"Edit21", &P::DocStampPerMille, F::PercentPlus},
    {"Edit22", &P::DocStampExtraExpense, F::Totals},
    {"Edit23", &P::DocStampKeyPhrase},
    {"CheckBox4", &P::DocStampAsExpense},
    {"CheckBox4s", &P::DocStampPerDeadline},
    {"CheckBox_Prz1", &P::DocUsePriceFormula},
    {"CheckBox_Qta1", &P::DocUseQuantityFormula},
    {"CheckBox_Qta2", &P::DocUseUnitQuantityFormula},
    {"SpinEdit_ggCons", &P::DocDeliveryDays},
    {"CheckBox30", &P::DocNumberToColumn},
    {"ComboBox30", &P::DocNumberColumn},
    {"CheckBox_Lotto", &P::DocAskProductionLot, F::Totals, true},
    {"Edit_Lotto", &P::DocLotPrefix},
    {"ComboBox_Lotto", &P::DocLotColumn},
    {"CheckBox_LottoAuto", &P::DocAutoLot, F::Totals, true},
    {"RadioGroup2a", &P::DocSummaryFilterFirst},
    {"RadioGroup4a", &P::DocSummaryFilterSecond},
    {"SpinEdit_riep", &P::DocSummaryInterval},
    {"RadioGroup10", &P::DocSummarySortOrder},
    {"RadioGroup15", &P::DocListSortOrder},
    {"CheckBox11", &P::DocWarrantyItems},
    {"Edit13", &P::DocFreeOfChargeUnitMark},
    {"Edit14", &P::DocFreeOfChargePriceText},
    {"CheckBox12", &P::DocPrintPartialTotals},
    {"Edit15", &P::DocPartialTotalCodePrefix},
    {"CheckBox_gmz", &P::DocWarnNegativeStock},
    {"CheckBox15", &P::DocDuplicateCheckPreviousYear},
    {"CheckBox9", &P::DocAutoDuplicateCheck},
    {"CheckBox_Buchi", &P::DocCheckNumberingGaps},
    {"RadioGroup11", &P::DocDuplicateCheckKey},
    {"SpinEdit1_scf", &P::DocSupplierScheduleNumber},
    {"Edit_Ev", &P::DocFulfilledAlternative},
    {"CheckBox_RigDet", &P::DocMoreInitialRows},
    {"CheckBox6", &P::DocSumEqualArticlesInColumn1},
    {"CheckBox_Diff", &P::DocLockDeferredImmediate},
    {"CheckBox_ArtPred", &P::DocPresetArticlesPerParty},
    {"RadioGroup14", &P::DocGroupArticlesMode},
    {"CheckBox_Pdf", &P::DocPdfTypeFromQuestion},
    {"ComboBox_Pdf", &P::DocPdfTypeQuestion},
    {"CheckBox_NfPdf", &P::DocCustomPdfNames},
    {"Edit_NfPdf", &P::DocPdfNamePattern},
    {"RadioGroup1", &P::DocLineDiscountMode},
    {"RadioGroup8", &P::DocQuantityDiscountGroups},
    {"Ed_Dest0", &P::DocDestinationCaption},
    {"Ed_Dest1", &P::DocDestinationNameCaption},
    {"Ed_Dest2", &P::DocDestinationAddressCaption},
    {"Ed_Dest3", &P::DocDestinationTownCaption},
    {"RadioGroup6", &P::DocCustomPriceListMode},
    {"RadioGroup5", &P::DocUpdateCustomPriceLists},
    {"CheckBox13", &P::DocUpdatePriceListsOnPrint},
    {"CheckBox18", &P::DocTransferGroupRecipients},
    {"CheckBox5_Raggr", &P::DocTransferGroupArticles},
    {"CheckBox1", &P::DocTransferNumberOnly},
    {"RadioGroup4", &P::DocTransferReferences},
    {"SpinEdit2_Riga", &P::DocTransferReferenceRow},
    {"RadioGroup7", &P::DocTransferAdditionalData},
    {"CheckBox_ClPers", &P::DocCustomColumnOrder},
    {"CheckBox32", &P::DocComputeExtraColumns},
    {"RadioGroup12", &P::DocFeUnvaluedLinesMode},
    {"CheckBox20", &P::DocFeDropDdtReferenceLine},
    {"CheckBox22", &P::DocFeDiscountAsPercent},
    {"SpinEdit2", &P::DocFePaymentRows},
    {"CheckBox23", &P::DocFeConaiWeight},
    {"CheckBox24", &P::DocEInvoiceGoodsDestination},
    {"CheckBox26", &P::DocFeApplyStampDuty},
    {"Edit9", &P::DocFeStampDutyThreshold, F::Totals},
    {"CheckBox28", &P::DocFeDescriptionPiecesSize},
};

// The order is part of the stored data: box i stands for letter i of DocEInvoicePaymentFields.
// Reordering the names would attach saved letters to other boxes.
const char* const kPaymentBoxes[] = {"CheckBox_PagMod", "CheckBox_PagScad", "CheckBox_PagImp", "CheckBox_PagBanc",
                                     "CheckBox_PagCod"};
QString N(const char* name) { return QString::fromLatin1(name); }

// Filling, reading and normalizing all get their code here, so a number is parsed in the format in
// which it was shown. The last return serves only a value outside the enum.
int FormatCode(NumberFormat f, const ParameterFormContext& c) {
  switch (f) {
    case F::Totals: return c.totalsFormat;
    case F::VatRate: return c.vatRateFormat;
    case F::PercentPlus: return c.percentPlusFormat;
    case F::Quantity: return c.quantityFormat;
  }
  return c.totalsFormat;
}

// Null for controls that have no table entry, such as Edit11 or the discount edits Edit17 to
// Edit20. Callers must test for it.
const Binding* FindBinding(const QString& name) {
  for (const Binding& b : kBindings)
    if (name == QLatin1String(b.control)) return &b;
  return nullptr;
}

bool IsNumberEdit(const QString& name) {
  const FormControl* f = FindFormControl(name);
  return f && f->kind == ControlKind::Number;
}

// The value read from a number edit; bad texts become 0 and are remembered.
class ParameterNumberReader {
 public:
  // A bad text does not stop the reading: the field gets 0 and the remaining controls are still
  // read. Only the latest bad text is kept, for the single message at the end.
  double read(const QString& text, int code) {
    bool error = false;
    const double v = core::TextToFloatFlag(text, code, error);
    if (error) {
      bad_ = true;
      lastBad_ = text;
      return 0;
    }
    return v;
  }
  bool bad() const { return bad_; }
  QString lastBad() const { return lastBad_; }

 private:
  bool bad_ = false;
  QString lastBad_;
};

void SetShown(ParameterControlSet& c, std::initializer_list<const char*> names, bool shown) {
  for (const char* n : names) c.setShown(N(n), shown);
}

void SetEnabled(ParameterControlSet& c, std::initializer_list<const char*> names, bool enabled) {
  for (const char* n : names) c.setEnabled(N(n), enabled);
}

// The callbacks count from 1, like the parameter arrays, while the grid counts from 0, hence i - 1
// in each cell. ReadParameterControls relies on this column layout: question in 1, answer in 2,
// warning letter in 3.
void FillAnswerGrid(QAbstractItemModel& grid, int rows, const std::function<QString(int)>& label,
                    const std::function<QString(int)>& answer, const std::function<bool(int)>& warn) {
  ResizeGrid(grid, rows, 4);
  for (int i = 1; i <= rows; ++i) {
    SetGridCell(grid, i - 1, 0, QString::number(i));
    SetGridCell(grid, i - 1, 1, label(i));
    SetGridCell(grid, i - 1, 2, answer(i));
    SetGridCell(grid, i - 1, 3, warn(i) ? QStringLiteral("S") : QString());
  }
}

void FillColumnOrderGrid(QAbstractItemModel& grid, const QString& order, const QStringList& names) {
  const int rows = qMin(int(order.size()), kDetailColumnCount);
  ResizeGrid(grid, rows, 2);
  for (int r = 0; r < rows; ++r) {
    // The letter gives the position in the names: 'A' is 0, "Codice", and 'C' is 2, "Quantità". A
    // letter outside the list gets a blank name but stays in column 0, so reading the grid back
    // does not lose it.
    const int column = order.at(r).unicode() - 'A';
    SetGridCell(grid, r, 0, order.at(r));
    SetGridCell(grid, r, 1, column >= 0 && column < names.size() ? names.at(column) : QString());
  }
}

}  // namespace parameter_form_binding

using namespace parameter_form_binding;

// Only the kind comes from the argument. The e-invoice, sales and destination flags come from
// calls made without it, so the argument has to match the kind those calls work on.
ParameterFormContext CurrentParameterFormContext(int kind) {
  ParameterFormContext c;
  c.kind = kind;
  c.eInvoiceKind = documents::IsEInvoiceDocumentKind();
  c.salesKind = documents::IsClientDocument();
  c.goodsDestination = documents::HasGoodsDestination();
  const core::SystemDataState& s = core::SystemData();
  c.cashVatScheme = s.CashVatScheme;
  c.pecStep = s.EInvoicePecStepEnabled;
  c.cashBookCostCentres = core::Tables().CashBookModuleEnabled && s.CostCentresInCashBook;
  c.transferUsesTargetParams = s.TransferUsesTargetParams;
  c.articlesHaveConai = documents::ArticlesHaveField(storage::kArtOtherExpenses);
  c.severalSeries = documents::GetSeriesCount() > 1;
  c.reservedCommands = core::CompanyNaming().ReservedCommandsEnabled;
  // With no articles archive the two names stay empty, and the captions built from them simply
  // lack the word.
  if (storage::ArticlesArchive()) {
    c.articleElementName = storage::GetElementNameSingular(storage::ArticlesArchive());
    c.articlesPluralName = storage::GetElementNamePlural(storage::ArticlesArchive());
  }
  c.returnDocumentName = documents::GetReturnDocumentName();
  c.fulfilledLabel = documents::GetFulfilledLabel();
  // The labels have to be loaded before the three reads below.
  documents::LoadExpenseLabels();
  c.stampLabel = documents::Labels().StampDutyLabel;
  c.otherExpensesLabel = documents::Labels().OtherExpensesLabel;
  c.transportLabel = documents::Labels().TransportLabel;
  // This order fixes two meanings: the place of the four captions among the detail columns and
  // their item numbers in ComboBox_CdC, where list 6 becomes item 1. Changing it would make stored
  // choices point to other categories.
  for (int list : {6, 3, 4, 5}) c.categoryCaptions.append(masters::GetCategoryListCaption(list));
  c.totalsFormat = s.TotalsFormat;
  c.vatRateFormat = core::Tables().VatRateFormat;
  c.percentPlusFormat = s.PercentPlusFormat;
  c.quantityFormat = s.QuantityFormat;
  return c;
}

QString WarehouseCaption(int warehouseCode) {
  const storage::PArchivio articles = storage::ArticlesArchive();
  // Without an articles archive the number of warehouses counts as 0.
  return masters::ActiveWarehouseCaptionOf(
      masters::ActiveWarehouseOfCode(warehouseCode, articles != nullptr ? articles->DAT.NumMagazzini : 0));
}

// The position in this list is the column's letter in the stored order: nine fixed names are A to
// I, the four categories J to M, "Costo" is N and the extra columns are O to T. A new name may
// therefore only go at the end. An unnamed second extra column sits at position 15, letter P, as
// "Colonna agg. 2".
QStringList DetailColumnNames(const ParameterFormContext& context, const std::array<QString, 6>& extraColumnNames) {
  QStringList names = {QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("Quantità"),
                       QStringLiteral("Sconto"), QStringLiteral("Prezzo"),      QStringLiteral("Importo"),
                       QStringLiteral("IVA"),    QStringLiteral("U.M."),        QStringLiteral("N.Colli")};
  // A missing caption still adds an empty entry, so that the columns after it keep their letters.
  for (int i = 0; i < 4; ++i)
    names.append(i < context.categoryCaptions.size() ? context.categoryCaptions.at(i) : QString());
  names.append(QStringLiteral("Costo"));
  for (int i = 0; i < 6; ++i) {
    const QString name = extraColumnNames[std::size_t(i)].trimmed();
    names.append(name.isEmpty() ? QStringLiteral("Colonna agg. %1").arg(i + 1) : name);
  }
  return names;
}

// A custom order that is too short is not completed but dropped as a whole for the standard one.
QString ShownColumnOrder(bool custom, const QString& order) {
  return custom && order.size() >= kDetailColumnCount ? order : QString::fromLatin1(kStandardColumnOrder);
}

// Also supplies the items of ComboBox_CdC, so it has to run before FillParameterControls, which
// limits the stored index by the number of items in that combo.
void SetKindCaptions(ParameterControlSet& c, const ParameterFormContext& x) {
  c.setCaption(N("Label_Edit2"), x.stampLabel);
  c.setCaption(N("Label_Edit3"), x.otherExpensesLabel);
  c.setCaption(N("Label_Edit5"), x.transportLabel);
  c.setCaption(N("CheckBox8_NcReso"), x.returnDocumentName);
  c.setCaption(N("CheckBox_dig"), QStringLiteral("Digitare la descrizione ") + x.articleElementName);
  c.setCaption(N("CheckBox_gmz"), x.salesKind ? QStringLiteral("Segnalare se la giacenza di un ") +
                                                    x.articleElementName + QStringLiteral(" è minore di zero")
                                              : QStringLiteral("Segnalare se un ") + x.articleElementName +
                                                    QStringLiteral(" non è in anagrafica"));
  c.setCaption(N("RadioGroup14"),
               QStringLiteral("Nel raggruppamento ") + x.articlesPluralName + QStringLiteral(" ..."));
  c.setCaption(N("CheckBox3_ec"),
               x.salesKind ? QStringLiteral("Estratto Conto Cliente") : QStringLiteral("Estratto Conto Fornitore"));
  c.setCaption(N("CheckBox6_sc"),
               x.salesKind ? QStringLiteral("Scadenzario Clienti") : QStringLiteral("Scadenzario Fornitori"));
  c.setCaption(N("CheckBox_RicRap"), x.salesKind ? QStringLiteral("Usa tasto rapido di ricerca Cliente")
                                                 : QStringLiteral("Usa tasto rapido di ricerca Fornitore"));
  c.setCaption(N("Label_SufFil"), x.kind == 1 ? QStringLiteral("Suffisso nome file Filconad/Euritmo")
                                              : QStringLiteral("Suffisso nome file Euritmo"));
  c.setCaption(N("Label_ggCons"), x.kind == 4 ? QStringLiteral("Giorni di validità del preventivo")
                                              : QStringLiteral("Giorni necessari per la consegna dell'ordine"));
  // These two captions hold unless the kind replaces them. Kind 1 keeps both, while kind 5 changes
  // only the first and keeps " Contabilizzati ".
  QString first = QStringLiteral(" Incassati ");
  QString second = QStringLiteral(" Contabilizzati ");
  switch (x.kind) {
    case 2: first = QStringLiteral(" Trasf-Fatt "), second = QStringLiteral(" Scaricati "); break;
    case 3:
    case 7:
      first = QLatin1Char(' ') + x.fulfilledLabel + QLatin1Char(' '), second = QStringLiteral(" Trasferiti ");
      break;
    case 4: first = QStringLiteral(" Confermati "), second = QStringLiteral(" Trasferiti "); break;
    case 5: first = QStringLiteral(" Pagati "); break;
    case 6: first = QStringLiteral(" Trasf-Fatt "), second = QStringLiteral(" Caricati "); break;
    default: break;
  }
  c.setCaption(N("RadioGroup2a"), first);
  c.setCaption(N("RadioGroup4a"), second);
  // The first item means no category, which is why ApplyVisibilityRules tests for a value greater
  // than 0.
  QStringList categories = {QStringLiteral("< Nessuna >")};
  categories += x.categoryCaptions;
  c.setItems(N("ComboBox_CdC"), categories);
}

// Expects the captions to be set already, and leaves visibility alone. ApplyVisibilityRules has to
// follow, since its rules read the ticks and values written here.
void FillParameterControls(ParameterControlSet& c, const DocumentParameters& p,
                           const std::array<QString, 6>& extraNames, const ParameterFormContext& x) {
  // Lists that follow the parameters come first, so the indexes below find their items.
  const QStringList columnNames = DetailColumnNames(x, extraNames);
  const QString order = ShownColumnOrder(p.DocCustomColumnOrder, p.DocColumnOrder);
  // After "Nessuno", item i is the column in place i of the shown order. The stored stop column is
  // thus a position, not a letter: with an order starting "CAB", value 1 means "Quantità".
  QStringList stopItems = {QStringLiteral("Nessuno")};
  for (int i = 0; i < kDetailColumnCount && i < order.size(); ++i) {
    const int column = order.at(i).unicode() - 'A';
    stopItems.append(column >= 0 && column < columnNames.size() ? columnNames.at(column) : QString());
  }
  c.setItems(N("RadioGroup2"), stopItems);
  QStringList labels;
  // Questions count from 1 and combo items from 0, so item 0 of ComboBox_Pdf is question 1.
  for (int i = 1; i <= 33; ++i) labels.append(p.DocParamQuestions[i]);
  c.setItems(N("ComboBox_Pdf"), labels);

  for (const Binding& b : kBindings) {
    const QString name = N(b.control);
    // The lambda is compiled once for each member type, and the if constexpr chain leaves only the
    // matching branch in each. A type added to the variant would fall into the last branch, which
    // formats a number.
    std::visit(
        [&](auto member) {
          using T = std::remove_cvref_t<decltype(p.*member)>;
          if constexpr (std::is_same_v<T, bool>) {
            c.setChecked(name, p.*member);
          } else if constexpr (std::is_same_v<T, int>) {
            const FormControl* f = FindFormControl(name);
            // For radio groups and combos the integer is an item index and must fit the items
            // present. For a spin edit it is a plain number and goes through unchanged.
            const bool list = f && (f->kind == ControlKind::RadioGroup || f->kind == ControlKind::Combo);
            c.setValue(name, list ? core::ClampItemIndex(p.*member, c.itemCount(name)) : p.*member);
          } else if constexpr (std::is_same_v<T, QString>) {
            c.setText(name, p.*member);
          } else {
            c.setText(name, core::FormatNumber(FormatCode(b.format, x), false, p.*member));
          }
        },
        b.field);
  }

  // Page 10.
  c.setValue(N("ComboBox_FE"), core::ClampItemIndex(p.DocEInvoiceFlagMode, 4));
  c.setCaption(N("Label3_Mm"), WarehouseCaption(p.DocWarehouseCode));
  // Page 11: the contribution shows its absolute value; its kind is one of three buttons.
  c.setText(N("Edit11"), core::FormatNumber(x.percentPlusFormat, false, qAbs(p.DocContributionPercent)));
  // A kind other than 1 or 2 selects this button, so exactly one of the three is ticked even for
  // an unexpected stored value.
  c.setChecked(N("RadioButton_Cassa"), p.DocContributionKind != 1 && p.DocContributionKind != 2);
  c.setChecked(N("RadioButton_Inps"), p.DocContributionKind == 1);
  c.setChecked(N("RadioButton_Enas"), p.DocContributionKind == 2);
  // Pages 12 and 14.
  FillAnswerGrid(
      c.grid(N("StringGrid1")), 33, [&](int i) { return p.DocParamQuestions[i]; },
      [&](int i) { return p.DocParamAnswers[i]; }, [&](int i) { return p.DocParamWarnIfEmpty[i]; });
  FillAnswerGrid(
      c.grid(N("StringGrid_FE")), documents::kFEData, [](int i) { return documents::FEDataName(i); },
      [&](int i) { return p.DocFEAnswers[i]; }, [&](int i) { return p.DocFEWarnIfEmpty[i]; });
  // Page 15.
  c.setText(N("Cbt_TipCod5"), p.DocFeArticleCodeType);
  // Page 21: module k is ticked by its bit or as the default module (3 also for 0).
  for (int k = 1; k <= 6; ++k) {
    // Module 1 is the highest of six bits and module 6 the lowest: a set of 40 is 32 + 8 and ticks
    // modules 1 and 3. ReadParameterControls uses the same shift.
    const bool inSet = (p.DocPrintModuleSet & (1 << (6 - k))) != 0;
    const bool isDefault = p.DocDefaultPrintModule == k || (k == 3 && p.DocDefaultPrintModule == 0);
    c.setChecked(QStringLiteral("CheckBox_St%1").arg(k), inSet || isDefault);
  }
  // Page 30.
  c.setText(N("Edit_RicRap"), p.DocQuickSearchCode);
  // Page 31: formulas in upper case.
  c.setText(N("Edit_Prz1"), p.DocPriceFormula.toUpper());
  c.setText(N("Edit_Qta1"), p.DocQuantityFormula.toUpper());
  c.setText(N("Edit_Qta2"), p.DocUnitQuantityFormula.toUpper());
  c.setText(N("Edit_Qta2um"), p.DocUnitQuantityUnit);
  c.setValue(N("RadioGroup_SpV"), core::ClampItemIndex(p.DocOtherExpensesMode, 3));
  // Page 33.
  c.setValue(N("RadioGroup9"), core::ClampItemIndex(p.DocTransferredEditMode, 3));
  // This group has no choice for mode 0, so its items stand for modes 1 and 2 and the index is one
  // lower than the mode. Both groups are filled here; when reading, the one shown decides, and 1
  // is added back for this one.
  c.setValue(N("RadioGroup9_bis"), core::ClampItemIndex(p.DocTransferredEditMode - 1, 2));
  // Page 60.
  c.setChecked(N("CheckBox3_Fasi"), p.DocWorkPhases > 0);
  // The number of phases is split over two controls: 0 is an unticked box, and 2 is a ticked box
  // with index 1, which reads back as 1 + 1. The qMax keeps the index from becoming -1 when there
  // are no phases.
  c.setValue(N("ComboBox3_Fasi"), core::ClampItemIndex(qMax(0, p.DocWorkPhases - 1), 3));
  c.setText(N("Edit_SufFil"), p.DocEdiFileSuffix);
  // Page 61.
  for (int g = 1; g <= 4; ++g)
    c.setText(QStringLiteral("Edit%1").arg(16 + g),
              core::FormatNumber(x.percentPlusFormat, false, p.DocQuantityDiscountPercent[g]));
  // Page 64.
  FillColumnOrderGrid(c.grid(N("StringGrid_ClOrd")), order, columnNames);
  QAbstractItemModel& extra = c.grid(N("StringGrid_ColAgg"));
  ResizeGrid(extra, 6, 4);
  for (int i = 1; i <= 6; ++i) {
    SetGridCell(extra, i - 1, 0, QStringLiteral("C%1").arg(i));
    SetGridCell(extra, i - 1, 1, extraNames[std::size_t(i - 1)]);
    SetGridCell(extra, i - 1, 2, p.ExtraColumnFormulas[i]);
    SetGridCell(extra, i - 1, 3,
                p.ExtraColumnRounding[i] == 0 ? QString() : core::DescribeFormatCode(p.ExtraColumnRounding[i]));
    // The cell text is only a description of the format. The code itself is kept under the user
    // role, which is where ReadParameterControls looks for it, so whoever changes the text must
    // change this value too.
    extra.setData(extra.index(i - 1, 3), p.ExtraColumnRounding[i], Qt::UserRole);
  }
  // Page 65: the payment letters.
  for (int i = 0; i < 5; ++i)
    c.setChecked(N(kPaymentBoxes[i]),
                 i < p.DocEInvoicePaymentFields.size() && core::IsYesText(p.DocEInvoicePaymentFields.mid(i, 1)));
  c.setValue(N("RadioGroup13"), p.DocFeUnvaluedLinesAfter ? 1 : 0);
  c.setValue(N("SpinEdit3"), p.DocStorePointColumn);
}

// Writes p and extraNames even when it returns false, with 0 in place of each bad number. A caller
// that must keep the old values on failure needs to pass copies.
bool ReadParameterControls(const ParameterControlSet& c, DocumentParameters& p, std::array<QString, 6>& extraNames,
                           const ParameterFormContext& x) {
  ParameterNumberReader numbers;
  for (const Binding& b : kBindings) {
    const QString name = N(b.control);
    std::visit(
        [&](auto member) {
          using T = std::remove_cvref_t<decltype(p.*member)>;
          if constexpr (std::is_same_v<T, bool>) {
            // checked() reads the tick whether or not the box is shown, so a hidden plain box
            // keeps its parameter. Entries marked visibleOnly use isOn() and lose it.
            p.*member = b.visibleOnly ? c.isOn(name) : c.checked(name);
          } else if constexpr (std::is_same_v<T, int>) {
            p.*member = c.value(name);
          } else if constexpr (std::is_same_v<T, QString>) {
            p.*member = c.text(name);
          } else {
            p.*member = numbers.read(c.text(name), FormatCode(b.format, x));
          }
        },
        b.field);
  }
  // Page 10.
  p.DocEInvoiceFlagMode = c.shown(N("ComboBox_FE")) ? c.value(N("ComboBox_FE")) : 0;
  // Page 11.
  const double contribution = qAbs(numbers.read(c.text(N("Edit11")), x.percentPlusFormat));
  // isOn() needs the button to be shown. With the withholding controls hidden, the contribution is
  // stored as positive with kind 0, whichever button was ticked.
  const bool enasarco = c.isOn(N("RadioButton_Enas"));
  // The sign repeats the kind: an entry of 2.5 is stored as -2.5 for kind 2 and as 2.5 otherwise.
  // The form shows the absolute value, so a minus typed by the user has no effect.
  p.DocContributionPercent = enasarco ? -contribution : contribution;
  p.DocContributionKind = enasarco ? 2 : c.isOn(N("RadioButton_Inps")) ? 1 : 0;
  // Pages 12 and 14.
  const QAbstractItemModel& free = const_cast<ParameterControlSet&>(c).grid(N("StringGrid1"));
  // The row count is tested as well: with a shorter grid, the entries beyond it keep the values p
  // already had.
  for (int i = 1; i <= 33 && i <= free.rowCount(); ++i) {
    p.DocParamQuestions[i] = core::TrimThenRemoveControls(GridCell(free, i - 1, 1));
    p.DocParamAnswers[i] = core::TrimThenRemoveControls(GridCell(free, i - 1, 2));
    p.DocParamWarnIfEmpty[i] = core::IsYesText(GridCell(free, i - 1, 3));
  }
  const QAbstractItemModel& fe = const_cast<ParameterControlSet&>(c).grid(N("StringGrid_FE"));
  // The names in column 1 are not read back, because they come from FEDataName and are not
  // parameters.
  for (int i = 1; i <= documents::kFEData && i <= fe.rowCount(); ++i) {
    p.DocFEAnswers[i] = core::TrimThenRemoveControls(GridCell(fe, i - 1, 2));
    p.DocFEWarnIfEmpty[i] = core::IsYesText(GridCell(fe, i - 1, 3));
  }
  // Page 15.
  p.DocFeArticleCodeType = c.text(N("Cbt_TipCod5"));
  // A blank type never reaches the parameters, as this text replaces it.
  if (p.DocFeArticleCodeType.trimmed().isEmpty()) p.DocFeArticleCodeType = QStringLiteral("Codice Art. Cliente");
  // Page 21: the set from the shown ticked boxes, the default the first of them (1 for none).
  p.DocPrintModuleSet = 0;
  p.DocDefaultPrintModule = 0;
  for (int k = 1; k <= 6; ++k) {
    if (!c.isOn(QStringLiteral("CheckBox_St%1").arg(k))) continue;
    // Ticking modules 2 and 5 gives 16 + 2 = 18. The loop runs upwards, so the default becomes 2,
    // the lowest one ticked.
    p.DocPrintModuleSet |= 1 << (6 - k);
    if (p.DocDefaultPrintModule == 0) p.DocDefaultPrintModule = k;
  }
  if (p.DocDefaultPrintModule == 0) p.DocDefaultPrintModule = 1;
  // Page 30.
  p.DocQuickSearchCode = c.text(N("Edit_RicRap")).trimmed();
  // Page 31.
  p.DocPriceFormula = c.text(N("Edit_Prz1")).toUpper();
  p.DocQuantityFormula = c.text(N("Edit_Qta1")).toUpper();
  p.DocUnitQuantityFormula = c.text(N("Edit_Qta2")).toUpper();
  p.DocUnitQuantityUnit = c.text(N("Edit_Qta2um")).trimmed().toUpper();
  p.DocOtherExpensesMode = c.shown(N("RadioGroup_SpV")) ? c.value(N("RadioGroup_SpV")) : 0;
  // Page 33.
  p.DocTransferredEditMode = c.shown(N("RadioGroup9")) ? c.value(N("RadioGroup9")) : c.value(N("RadioGroup9_bis")) + 1;
  // Page 60.
  p.DocWorkPhases = c.checked(N("CheckBox3_Fasi")) ? c.value(N("ComboBox3_Fasi")) + 1 : 0;
  p.DocEdiFileSuffix = core::KeepNameChars(c.text(N("Edit_SufFil")));
  // Page 61.
  for (int g = 1; g <= 4; ++g)
    p.DocQuantityDiscountPercent[g] = numbers.read(c.text(QStringLiteral("Edit%1").arg(16 + g)), x.percentPlusFormat);
  // Page 62: a hidden "Aggiornare" leaves both choices at 0.
  if (!c.shown(N("RadioGroup5"))) p.DocUpdateCustomPriceLists = p.DocCustomPriceListMode = 0;
  // Page 64.
  const QAbstractItemModel& orderGrid = const_cast<ParameterControlSet&>(c).grid(N("StringGrid_ClOrd"));
  p.DocColumnOrder = QString::fromLatin1(kStandardColumnOrder);
  // The flag was read from its check box by the table loop above, so this has to come after that
  // loop.
  if (p.DocCustomColumnOrder) {
    QString order;
    for (int r = 0; r < orderGrid.rowCount(); ++r) order += GridCell(orderGrid, r, 0);
    // The remainder of the standard order, taken by position, makes up for missing grid rows. With
    // a full grid nothing is added.
    p.DocColumnOrder = order + p.DocColumnOrder.mid(order.size());
  }
  const QAbstractItemModel& extra = const_cast<ParameterControlSet&>(c).grid(N("StringGrid_ColAgg"));
  for (int i = 1; i <= 6 && i <= extra.rowCount(); ++i) {
    extraNames[std::size_t(i - 1)] = core::TrimThenRemoveControls(GridCell(extra, i - 1, 1));
    p.ExtraColumnFormulas[i] = core::TrimThenRemoveControls(GridCell(extra, i - 1, 2));
    // A cell that has nothing under the user role gives 0, the value for which the form shows no
    // rounding.
    p.ExtraColumnRounding[i] = extra.data(extra.index(i - 1, 3), Qt::UserRole).toInt();
  }
  // Page 65.
  QString letters;
  // One letter is added for each box, ticked or not, so position keeps identifying the box when
  // the text is read again.
  for (const char* box : kPaymentBoxes) letters += core::FlagToSN(c.checked(N(box)));
  p.DocEInvoicePaymentFields = letters;
  p.DocFeUnvaluedLinesAfter = c.value(N("RadioGroup13")) == 1;
  // Values outside 0 to 6 are brought to the nearer limit, so 9 becomes 6.
  p.DocStorePointColumn = qBound(0, c.value(N("SpinEdit3")), 6);

  // Checked only now, so the user gets one message however many numbers were bad. It names the
  // last of them.
  if (!numbers.bad()) return true;
  core::ShowError(QStringLiteral("Dati numerici errati (") + numbers.lastBad() + QLatin1Char(')'));
  return false;
}

// Brings visibility, enabling and some captions in line with the present state of the controls,
// and has to run again whenever one of the controls it reads changes. The order matters: isOn()
// depends on a control being shown, so a controlling box gets its own visibility before the rules
// that ask about it. The ticks themselves are not changed.
void ApplyVisibilityRules(ParameterControlSet& c, const ParameterFormContext& x, bool storedDdtMovesLikeInvoice) {
  const int kind = x.kind;
  auto kindIn = [kind](std::initializer_list<int> kinds) { return documents::IsDocumentKindIn(kind, kinds); };
  auto on = [&c](const char* name) { return c.isOn(N(name)); };

  c.setShown(N("GroupBox_bolli"), kindIn({1, 5}));
  SetShown(c, {"CheckBox4_mag", "Label9", "Button4", "CheckBox8_NcReso"}, kindIn({1, 2, 5, 6}));
  SetShown(c, {"CheckBox3_ec", "CheckBox6_sc", "CheckBox7_pn"}, kindIn({1, 5}));
  // Needs the visibility given to CheckBox4_mag two lines above. Run earlier, it would go by what
  // was shown for the previous state.
  c.setShown(N("CheckBox_MagDdT"), on("CheckBox4_mag") && kindIn({2, 6}));
  c.setShown(N("CheckBox_MagImm"), on("CheckBox4_mag") && kindIn({1, 5}));
  const QString withStock = storedDdtMovesLikeInvoice ? QStringLiteral("Q.tà+Magazzino") : QStringLiteral("Magazzino");
  // For kinds 2 and 6 the caption follows the live tick first: unticked, it is "Quantità Attuale".
  // In the other cases the stored parameter passed by the caller chooses the text, so kind 1 with
  // false shows "Magazzino".
  c.setCaption(N("CheckBox4_mag"),
               kindIn({2, 6}) && !on("CheckBox_MagDdT") ? QStringLiteral("Quantità Attuale") : withStock);
  const bool postingLabel = c.shown(N("Label9")) && kindIn({1, 2});
  SetShown(c, {"Label_Cnt", "CheckBox_CntSt", "CheckBox_CntPdf", "CheckBox_CntMail"}, postingLabel);
  c.setShown(N("CheckBox_CntPec"), postingLabel && kind == 1 && x.pecStep);
  // With no posting chosen, the boxes that say when to post are disabled but keep their ticks, so
  // choosing a posting again brings back the earlier setting.
  SetEnabled(c, {"CheckBox_CntSt", "CheckBox_CntPdf", "CheckBox_CntMail", "CheckBox_CntPec"},
             on("CheckBox4_mag") || on("CheckBox3_ec") || on("CheckBox7_pn") || on("CheckBox6_sc"));
  const bool costCentres = on("CheckBox7_pn") && x.cashBookCostCentres;
  SetShown(c, {"Label_CdC", "ComboBox_CdC"}, costCentres);
  // Item 0 is "< Nessuna >", so the reference column appears only once a real category is chosen.
  SetShown(c, {"Label_Rif", "ComboBox_Rif"}, costCentres && c.value(N("ComboBox_CdC")) > 0);
  SetShown(c, {"Label1_scf", "Label2_scf", "SpinEdit1_scf"}, kind == 5);
  SetShown(c, {"Label_ggCons", "SpinEdit_ggCons"}, kindIn({3, 4}));
  SetShown(c, {"Label_Ev", "Edit_Ev"}, kindIn({3, 7}));
  c.setShown(N("CheckBox24"), x.goodsDestination);
  // Hidden for every kind. Its table entry is not marked visibleOnly, so the stored parameter
  // still passes through the form unchanged.
  c.setShown(N("CheckBox28"), false);
  SetShown(c, {"ComboBox_FE", "Label_FE", "GroupBox_Pec"}, x.eInvoiceKind);
  c.setShown(N("RadioGroup9"), kindIn({3, 4, 7}));
  // The exact opposite of the rule above it, so one of the two groups is always shown.
  // ReadParameterControls depends on that when it picks the group to read. Kinds 3, 4 and 7 use
  // the first group, the only one that offers mode 0.
  c.setShown(N("RadioGroup9_bis"), !kindIn({3, 4, 7}));
  SetShown(c, {"RadioGroup5", "RadioGroup6"}, x.salesKind);
  // Follows RadioGroup5, whose visibility was just set from the sales flag; for a purchase kind
  // this box is therefore hidden whatever value the group holds.
  c.setShown(N("CheckBox13"), c.shown(N("RadioGroup5")) && c.value(N("RadioGroup5")) > 0);
  c.setShown(N("GroupBox13"), kind != 5);
  c.setShown(N("CheckBox7"), kindIn({1, 5}) && x.cashVatScheme);
  c.setShown(N("CheckBox_Diff"), kindIn({1, 5}));
  c.setShown(N("CheckBox_1Dif2Imm"), kind == 1);
  c.setShown(N("RadioGroup_SpV"), x.articlesHaveConai);
  const bool conai = c.shown(N("RadioGroup_SpV")) && c.value(N("RadioGroup_SpV")) == 2;
  // The two boxes behave differently once hidden: CheckBox3 is marked visibleOnly and reads back
  // as false, while CheckBox23 keeps its tick.
  SetShown(c, {"CheckBox23", "CheckBox3"}, conai);
  const bool expensesComputed = c.shown(N("RadioGroup_SpV")) && c.value(N("RadioGroup_SpV")) > 0;
  // The default amount is offered only in mode 0, or when the mode group is not shown at all.
  SetShown(c, {"Edit3", "Label_Edit3"}, !expensesComputed);
  SetShown(c, {"Label_Suff", "ComboBox_Suff"}, c.checked(N("CheckBox_NumAlf")));
  const bool withholding = on("CheckBox10");
  SetShown(c,
           {"Edit10", "Label_Edit10", "CheckBox19", "CheckBox_RaAnt", "CheckBox_6RitAcc", "Edit11", "Edit12", "Label10",
            "Label11", "Label12", "RadioButton_Cassa", "RadioButton_Inps", "RadioButton_Enas", "CheckBox21"},
           withholding);
  // Both conditions are needed: checked() ignores visibility, so a tick left on CheckBox21 would
  // otherwise show the deadline controls with withholding off.
  SetShown(c, {"Label51", "SpinEdit5", "Label82"}, withholding && c.checked(N("CheckBox21")));
  c.setShown(N("Edit8"), withholding && c.checked(N("CheckBox19")));
  SetShown(c, {"Label13", "Label14", "Label15", "Edit13", "Edit14"}, c.checked(N("CheckBox11")));
  SetShown(c, {"Label16", "Edit15"}, c.checked(N("CheckBox12")));
  SetShown(c, {"Label_Lotto1", "Edit_Lotto", "Label_Lotto2", "ComboBox_Lotto", "CheckBox_LottoAuto", "Label_ConfLotto"},
           on("CheckBox_Lotto"));
  c.setShown(N("ComboBox30"), c.checked(N("CheckBox30")));
  c.setShown(N("ComboBox_Pdf"), c.checked(N("CheckBox_Pdf")));
  SetShown(c, {"Edit_Qta1", "Button_Qta1"}, c.checked(N("CheckBox_Qta1")));
  SetShown(c, {"Edit_Prz1", "Button_Prz1"}, c.checked(N("CheckBox_Prz1")));
  SetShown(c, {"Edit_Qta2", "Edit_Qta2um", "Button_Qta2"}, c.checked(N("CheckBox_Qta2")));
  SetShown(c, {"CheckBox29", "GroupBox8"}, c.checked(N("CheckBox_CodArt")));
  c.setShown(N("ComboBox3_Fasi"), c.checked(N("CheckBox3_Fasi")));
  c.setShown(N("Edit_NfPdf"), c.checked(N("CheckBox_NfPdf")));
  SetShown(c, {"Label_RicRap", "Edit_RicRap"}, c.checked(N("CheckBox_RicRap")));
  SetShown(c, {"Label_SelFile", "Edit_SelFile", "Button_SelFile"}, c.checked(N("CheckBox_SelFile")));
  SetShown(c, {"StringGrid_ClOrd", "Button_ClSu", "Button_ClGiu", "Button_ClStd"}, c.checked(N("CheckBox_ClPers")));
  // RadioGroup4 is only asked about here; its visibility is decided elsewhere. When it is hidden,
  // the controls that depend on it are hidden too.
  const bool references = c.shown(N("RadioGroup4"));
  SetShown(c, {"SpinEdit2_Riga", "Label_Riga"}, references && c.value(N("RadioGroup4")) == 2);
  c.setShown(N("CheckBox1"), references && c.value(N("RadioGroup4")) != 1 && c.value(N("RadioGroup4")) != 3);
  SetShown(c, {"CheckBox5_Raggr", "CheckBox18"}, references);
  // The kinds left out depend on which document's parameters steer a transfer. Kind 1 can edit
  // this page when the target's parameters are used but not when the source's are; for kind 4 it
  // is the other way round.
  const bool transferEnabled = x.transferUsesTargetParams ? !kindIn({4, 7}) : !kindIn({1, 5});
  SetEnabled(c, {"CheckBox5_Raggr", "RadioGroup4", "SpinEdit2_Riga", "RadioGroup7", "CheckBox1", "CheckBox18"},
             transferEnabled);
  c.setTextColour(N("Label33"), x.transferUsesTargetParams ? 0xFF0000 : 0x0000FF);
  c.setText(
      N("Label33"),
      x.transferUsesTargetParams
          ? QStringLiteral("N.B. I parametri di questa pagina si utilizzano nel trasferimento da altro documento a "
                           "questo documento (>>> DESTINAZIONE <<<)")
          : QStringLiteral("N.B. I parametri di questa pagina si utilizzano nel trasferimento da questo documento ad "
                           "altro documento  (ORIGINE)"));
  const bool fixedGroups = c.value(N("RadioGroup1")) == 5;
  SetShown(c, {"RadioGroup8", "GroupBox2"}, fixedGroups);
  const QStringList groupLabels = QuantityGroupLabels(c.value(N("RadioGroup8")));
  // The number of labels decides how many discount edits appear: choice 0 gives two labels, so
  // Edit17 and Edit18 are shown and Edit19 and Edit20 hidden. Hidden edits keep their text and are
  // still read back.
  for (int g = 1; g <= 4; ++g) {
    const bool shown = g <= groupLabels.size();
    c.setShown(QStringLiteral("Edit%1").arg(16 + g), shown);
    c.setShown(QStringLiteral("Label_Gr%1").arg(g), shown);
    c.setShown(QStringLiteral("Label_GrConf%1").arg(g), shown);
    if (shown) c.setText(QStringLiteral("Label_GrConf%1").arg(g), groupLabels.at(g - 1));
  }
  c.setShown(N("Panel_bolli"), c.checked(N("CheckBox_bolli")));
  c.setShown(N("Button_DtDef"), c.checked(N("CheckBox25")));
  c.setShown(N("Button_def2"), x.reservedCommands);
}

// Takes the new state from CheckBox4_mag alone and gives it to the other boxes, so a mixed set
// becomes uniform after one call. Hidden boxes are set to false. If CheckBox4_mag itself is
// hidden, the call can only clear. ApplyVisibilityRules should run afterwards, since several of
// its rules read these boxes.
void TogglePostings(ParameterControlSet& c, const ParameterFormContext& x) {
  const bool value = c.shown(N("CheckBox4_mag")) && !c.checked(N("CheckBox4_mag"));
  c.setChecked(N("CheckBox4_mag"), value);
  for (const char* name : {"CheckBox3_ec", "CheckBox6_sc", "CheckBox7_pn", "CheckBox_CntSt", "CheckBox_CntPdf",
                           "CheckBox_CntMail", "CheckBox_CntPec"})
    c.setChecked(N(name), c.shown(N(name)) && value);
  (void)x;
}

// Returns 0 when no shown box is ticked, whereas ReadParameterControls stores module 1 in that
// case.
int DefaultPrintModuleShown(const ParameterControlSet& c) {
  for (int k = 1; k <= 6; ++k)
    if (c.isOn(QStringLiteral("CheckBox_St%1").arg(k))) return k;
  return 0;
}

// Rewrites a valid entry in its standard format. On an error the text stays as typed, so the user
// can correct it, and false tells the caller that the value was not accepted. Controls that are
// not number edits pass at once.
bool NormalizeNumberEdit(ParameterControlSet& c, const QString& name, const ParameterFormContext& x) {
  if (!IsNumberEdit(name)) return true;
  // The fallback for number edits without a table entry. It matches the format
  // FillParameterControls uses for the contribution and the group discounts.
  int code = x.percentPlusFormat;
  if (const Binding* b = FindBinding(name)) code = FormatCode(b->format, x);
  const QString text = c.text(name);
  bool error = false;
  const double value = core::TextToFloatFlag(text, code, error);
  if (error) {
    core::ShowError(QStringLiteral("Valore numerico errato (") + text + QLatin1Char(')'));
    return false;
  }
  c.setText(name, core::FormatNumber(code, false, value));
  return true;
}

// The length of the list matters as much as the texts, because ApplyVisibilityRules shows one
// discount edit for each label. Four is the most its loop can serve, and any choice other than 0
// or 1 gives four.
QStringList QuantityGroupLabels(int groupsChoice) {
  switch (groupsChoice) {
    case 0: return {QStringLiteral("meno di 1 conf."), QStringLiteral("1 o più conf.")};
    case 1:
      return {QStringLiteral("meno di 1/2 conf."), QStringLiteral("fra 1/2 e 1 conf."),
              QStringLiteral("1 o più conf.")};
    default:
      return {QStringLiteral("meno di 1/3 conf."), QStringLiteral("fra 1/3 e 2/3 conf."),
              QStringLiteral("fra 2/3 e 1 conf."), QStringLiteral("1 o più conf.")};
  }
}

void MoveColumnOrderRow(ParameterControlSet& c, int row, int step) {
  QAbstractItemModel& grid = c.grid(N("StringGrid_ClOrd"));
  const int other = row + step;
  // Moving the first row up or the last row down does nothing, so callers need not test for the
  // ends.
  if (row < 0 || other < 0 || row >= grid.rowCount() || other >= grid.rowCount()) return;
  // Letter and name are swapped together. A move only exchanges rows, so no column is lost or
  // doubled in the order read back.
  for (int col = 0; col < 2; ++col) {
    const QString a = GridCell(grid, row, col);
    SetGridCell(grid, row, col, GridCell(grid, other, col));
    SetGridCell(grid, other, col, a);
  }
}

// Only the grid changes here. The tick for a custom order stays as it is, and the parameters
// follow when the controls are next read.
void RestoreStandardColumnOrder(ParameterControlSet& c, const ParameterFormContext& x,
                                const std::array<QString, 6>& extraColumnNames) {
  FillColumnOrderGrid(c.grid(N("StringGrid_ClOrd")), QString::fromLatin1(kStandardColumnOrder),
                      DetailColumnNames(x, extraColumnNames));
}

}  // namespace entry
