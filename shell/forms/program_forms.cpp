#include "shell/forms/program_forms.h"

#include <QApplication>

#include "accounts/forms/cash_book_forms.h"
#include "accounts/forms/document_collection_form.h"
#include "accounts/forms/riba_window.h"
#include "core/forms/asked_function_recorder.h"
#include "core/forms/column_edit_form.h"
#include "core/forms/format_code_form.h"
#include "core/forms/grid_sort_form.h"
#include "core/forms/help_window_form.h"
#include "core/forms/language_form.h"
#include "core/forms/named_file_form.h"
#include "core/forms/qt_ui_port.h"
#include "core/forms/shown_window_rules.h"
#include "core/forms/small_chooser_forms.h"
#include "core/forms/table_list_form.h"
#include "core/forms/value_table_form.h"
#include "core/program_version.h"
#include "core/seams.h"
#include "einvoice/forms/electronic_document_viewer_form.h"
#include "einvoice/forms/email_form.h"
#include "einvoice/forms/fatturapa_document_form.h"
#include "einvoice/forms/life_cycle_record_form.h"
#include "einvoice/forms/pec_reader_form.h"
#include "einvoice/forms/purchase_archiving_form.h"
#include "einvoice/forms/signing_wizard_form.h"
#include "einvoice/forms/utility_forms.h"
#include "entry/forms/document_parameters_form.h"
#include "entry/forms/header_editor_form.h"
#include "entry/forms/line_dialog_forms.h"
#include "entry/forms/line_editor_form.h"
#include "entry/forms/long_description_form.h"
#include "entry/line_editor_form_rules.h"
#include "exchange/forms/archive_export_form.h"
#include "exchange/forms/article_import_form.h"
#include "exchange/forms/data_save_form.h"
#include "exchange/forms/document_import_form.h"
#include "exchange/forms/edi_export_form.h"
#include "exchange/forms/filconad_forms.h"
#include "exchange/forms/master_data_import_form.h"
#include "exchange/forms/offline_form.h"
#include "exchange/forms/table_text_export_form.h"
#include "exchange/forms/text_document_import_form.h"
#include "masters/forms/categories_form.h"
#include "masters/forms/category_price_list_form.h"
#include "masters/forms/column_statistics_form.h"
#include "masters/forms/fiscal_code_form.h"
#include "masters/forms/goods_table_form.h"
#include "masters/forms/lookup_table_form.h"
#include "masters/forms/master_entry_form.h"
#include "masters/forms/master_list_form.h"
#include "masters/forms/municipalities_form.h"
#include "masters/forms/personal_price_list_form.h"
#include "masters/forms/photo_catalogue_form.h"
#include "masters/forms/photo_viewer_form.h"
#include "masters/forms/price_list_choice_form.h"
#include "masters/forms/price_table_form.h"
#include "masters/forms/record_notes_form.h"
#include "masters/forms/search_form.h"
#include "masters/forms/variants_form.h"
#include "masters/master_records.h"
#include "masters/search_dialog.h"
#include "posting/forms/print_post_dialog_form.h"
#include "printing/forms/form_anteprima_st.h"
#include "printing/forms/form_leggi_pdp.h"
#include "printing/forms/form_mod_pdp.h"
#include "printing/forms/label_printing_form.h"
#include "printing/forms/page_preview_form.h"
#include "printing/forms/preprinted_form_window.h"
#include "printing/forms/table_print_form.h"
#include "retail/forms/daily_takings_form.h"
#include "retail/forms/operator_choice_form.h"
#include "retail/forms/receipt_form.h"
#include "retail/forms/retail_parameters_form.h"
#include "retail/forms/retail_sale_form.h"
#include "retail/forms/voucher_choice_form.h"
#include "setup/forms/company_chooser_form.h"
#include "setup/forms/company_entry_form.h"
#include "setup/forms/letter_binders_form.h"
#include "setup/forms/settings_search_form.h"
#include "setup/forms/setup_forms.h"
#include "setup/forms/support_data_form.h"
#include "setup/forms/system_data_form.h"
#include "setup/forms/update_check_form.h"
#include "setup/forms/word_processor_form.h"
#include "shell/forms/password_form.h"
#include "shell/forms/program_style.h"
#include "shell/users_login.h"
#include "summaries/forms/articles_summary_form.h"
#include "summaries/forms/category_summary_forms.h"
#include "summaries/forms/detail_summary_form.h"
#include "summaries/forms/document_summary_form.h"
#include "summaries/forms/summary_einvoice_actions_bar.h"
#include "summaries/forms/summary_export_form.h"
#include "summaries/forms/summary_filter_form.h"
#include "utilities/forms/calculator_forms.h"
#include "utilities/forms/expression_calculator_form.h"
#include "utilities/forms/log_viewer_form.h"
#include "utilities/forms/record_viewer_form.h"
#include "utilities/forms/text_viewer_forms.h"
#include "warehouse/forms/bom_editor_form.h"
#include "warehouse/forms/bom_tree_form.h"
#include "warehouse/forms/lot_dialog_form.h"
#include "warehouse/forms/movement_list_form.h"
#include "warehouse/forms/posting_edit_form.h"
#include "warehouse/forms/production_form.h"
#include "warehouse/forms/quantity_summary_form.h"
#include "warehouse/forms/warehouse_movement_form.h"

namespace shell {

namespace program_forms {

// The search window and the master entry form serve the whole run but are built when first
// reached: SearchForm() and MasterEntryForm() build the window and install it in place of these.
class SearchDialogOnFirstUse : public masters::SearchDialog {
  static masters::SearchDialog* form() { return masters::SearchForm(); }
  void runModal() override { form()->runModal(); }
  void prepareWindow() override { form()->prepareWindow(); }
  void refreshControls() override { form()->refreshControls(); }
  void refreshGrid() override { form()->refreshGrid(); }
  void closeDialog() override { form()->closeDialog(); }
  int textWidth(const QString& text) const override { return form()->textWidth(text); }
  int titleWidth(const QString& text) const override { return form()->titleWidth(text); }
  std::function<int(const QString&)> cellWidthMeasure() const override { return form()->cellWidthMeasure(); }
  int gridClientWidth() const override { return form()->gridClientWidth(); }
  int gridClientHeight() const override { return form()->gridClientHeight(); }
  void setBusyCursor(bool busy) override { form()->setBusyCursor(busy); }
};

class MasterEntryDialogOnFirstUse : public masters::MasterEntryDialog {
  void runModal(bool allowStatementButton) override {
    masters::MasterEntryDialog* form = masters::MasterEntryForm();
    form->runModal(allowStatementButton);
  }
};

}  // namespace program_forms

void InstallProgramForms() {
  // The login prompt is drawn by its form from the first start step on.
  core::InstallPasswordForm();
  // The value tables and the help pages open from many windows.
  core::InstallValueTableForm();
  core::InstallHelpWindowForm();
  utilities::InstallTextViewerForms();
  setup::InstallSystemDataForm();
  setup::InstallSettingsSearchForm();
  // The small dialogs shared by many windows.
  core::InstallColumnEditForm();
  core::InstallFormatCodeForm();
  core::InstallGridSortForm();
  core::InstallTableListForm();
  core::InstallNamedFileForm();
  core::InstallSmallChooserForms();
  core::InstallLanguageForm();
  // The master tables, the notes and the long description open from the entry forms.
  masters::InstallLookupTableForm();
  masters::InstallGoodsTableForm();
  masters::InstallCategoriesForm();
  masters::InstallMunicipalitiesForm();
  masters::InstallRecordNotesForm();
  masters::InstallFiscalCodeForm();
  masters::InstallPhotoViewerForm();
  printing::InstallPagePreviewForm();
  printing::InstallLabelPrintingForm();
  posting::InstallPrintPostDialogForm();
  printing::InstallPreprintedFormWindow();
  printing::InstallTextPreviewForm();
  printing::InstallTablePrintForm();
  accounts::InstallRibaWindowForm();
  masters::InstallPhotoCatalogueForm();
  masters::InstallMasterListForm();
  masters::InstallColumnStatisticsForm();
  masters::InstallVariantsForm();
  retail::InstallOperatorChoiceForm();
  masters::InstallPriceTableForm();
  masters::InstallCategoryPriceListForm();
  masters::InstallPriceListChoiceForm();
  masters::InstallPersonalPriceListForm();
  entry::InstallHeaderEditorForms();
  entry::InstallLongDescriptionForm();
  entry::InstallLineEditorForm();
  entry::LineEditorRun().AskAdministrator = core::AdministratorPasswordCheck;
  entry::InstallLineDialogForms();
  // The electronic-document viewer opens from the e-invoice windows and the mail.
  einvoice::InstallElectronicDocumentViewerForm();
  einvoice::InstallEmailForm();
  einvoice::InstallLifeCycleRecordForm();
  einvoice::InstallPurchaseArchivingForm();
  einvoice::InstallPecReaderForm();
  einvoice::InstallSigningWizardForm();
  einvoice::InstallFatturaPaForm();
  einvoice::InstallUtilityForms();
  exchange::InstallDataSaveForm();
  exchange::InstallArchiveCopyForm();
  // The document import window is made anew at each import.
  exchange::InstallDocumentImportForm();
  exchange::InstallDocumentTextImportForm();
  exchange::InstallArticleImportForm();
  exchange::InstallMasterDataImportForm();
  setup::InstallCompanyChooserForm();
  setup::InstallCompanyEntryForm();
  exchange::InstallEdiExportForm();
  exchange::InstallFilconadForms();
  exchange::InstallOffLineImportForm();
  exchange::InstallTableExportForm();
  entry::InstallDocumentParametersForm();
  // The articles summary, made anew at each opening.
  summaries::InstallArticlesSummaryForm();
  // The calculators, the about box and the company setup.
  setup::InstallSetupForms();
  utilities::InstallCalculatorForms();
  setup::InstallUpdateCheckForm();
  utilities::InstallLogViewerForm();
  utilities::InstallRecordViewerForm();
  // The calculator, the word processor and its letters, the collection for support.
  utilities::InstallExpressionCalculatorForm();
  setup::InstallWordProcessorForm();
  setup::InstallLetterBindersForm();
  setup::InstallSupportDataForm();
  // The warehouse dialogs are made anew at each opening.
  warehouse::InstallQuantitySummaryForms();
  warehouse::InstallWarehouseMovementForms();
  warehouse::InstallPostingEditForms();
  warehouse::InstallMovementListForms();
  // The print layout editor (made at its first use, then kept) and the list of print models.
  printing::InstallLayoutEditorForm();
  printing::InstallModelListForm();
  warehouse::InstallBomTreeForm();
  warehouse::InstallLotDialogForm();
  warehouse::InstallBomEditorForm();
  warehouse::InstallProductionForm();
  // The search and the master entry, opened from everywhere.
  static program_forms::SearchDialogOnFirstUse search;
  masters::InstallSearchDialog(&search);
  static program_forms::MasterEntryDialogOnFirstUse masterEntry;  // the window, installed once for the run
  masters::InstallMasterEntryDialog(&masterEntry);
  // The cash book's code tables, trees and choosers are made anew at each opening.
  accounts::InstallCashBookForms();
  // The collection of documents, made anew at each opening.
  accounts::InstallDocumentCollectionForm();
  // The retail parameters and the voucher choice are made anew at each opening.
  retail::InstallRetailParametersForm();
  retail::InstallVoucherChoiceForm();
  retail::InstallReceiptForms();
  retail::InstallRetailSaleForm();
  // The daily takings and the summaries.
  retail::InstallDailyTakingsForm();
  summaries::InstallSummaryFilterForm();
  summaries::InstallDocumentSummaryForm();
  // The summary's actions: e-invoice steps, FILCONAD file, agents' commissions.
  summaries::InstallDocumentSummaryActions();
  summaries::InstallDetailSummaryForm();
  summaries::InstallCategorySummaryForms();
  summaries::InstallSummaryExportForm();
}

void PrepareProgram(core::QtUiPort& port) {
  QApplication::setStyle(new ProgramStyle);  // owned by the application
  QApplication::setApplicationName(QStringLiteral("Brisoval"));
  QApplication::setApplicationVersion(core::ProgramVersionText());
  core::InstallUiPort(&port);
  // Every window within the screen as it shows and grows, its text boxes at their start.
  core::InstallShownWindowRules();
  // The engine's hooks, installed by the subsystems that implement them.
  core::RegisterAllSeams();
  // A box of a function not built yet names the button or menu item the user chose.
  core::InstallAskedFunctionRecorder();
  InstallProgramForms();
}

}  // namespace shell
