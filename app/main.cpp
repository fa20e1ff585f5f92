// The program: the application object and its name, the user port, the main window (whose
// creation starts the core) and the message loop until the main window closes.
#include <QApplication>

#include "core/forms/column_edit_form.h"
#include "core/forms/format_code_form.h"
#include "core/forms/grid_sort_form.h"
#include "core/forms/help_window_form.h"
#include "core/forms/language_form.h"
#include "core/forms/named_file_form.h"
#include "core/forms/small_chooser_forms.h"
#include "core/forms/table_list_form.h"
#include "core/forms/qt_ui_port.h"
#include "core/forms/value_table_form.h"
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
#include "entry/line_editor_form_rules.h"
#include "entry/forms/long_description_form.h"
#include "shell/users_login.h"
#include "masters/forms/column_statistics_form.h"
#include "masters/forms/categories_form.h"
#include "masters/forms/fiscal_code_form.h"
#include "masters/forms/goods_table_form.h"
#include "masters/forms/lookup_table_form.h"
#include "masters/forms/municipalities_form.h"
#include "masters/forms/photo_viewer_form.h"
#include "masters/forms/photo_catalogue_form.h"
#include "masters/forms/master_list_form.h"
#include "masters/forms/record_notes_form.h"
#include "masters/forms/master_entry_form.h"
#include "masters/forms/search_form.h"
#include "masters/forms/variants_form.h"
#include "masters/forms/category_price_list_form.h"
#include "masters/forms/personal_price_list_form.h"
#include "masters/forms/price_list_choice_form.h"
#include "masters/forms/price_table_form.h"
#include "shell/forms/main_window.h"
#include "shell/forms/password_form.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Brisoval"));

  core::QtUiPort port;
  core::InstallUiPort(&port);
  // The engine's hooks, installed by the subsystems that implement them.
  core::RegisterAllSeams();

  // The login prompt is drawn by its form from the first start step on.
  core::InstallPasswordForm();
  // The value tables and the help pages open from many windows.
  core::InstallValueTableForm();
  core::InstallHelpWindowForm();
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
  masters::InstallPhotoCatalogueForm();
  masters::InstallMasterListForm();
  masters::InstallColumnStatisticsForm();
  masters::InstallVariantsForm();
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
  entry::InstallDocumentParametersForm();

  TForm1 mainWindow(QApplication::arguments());
  port.setMainWindow(&mainWindow);
  // The forms that live for the whole run.
  masters::SearchForm();
  masters::MasterEntryForm();
  mainWindow.show();
  const int rc = app.exec();
  core::InstallUiPort(nullptr);
  return rc;
}
