/*
 * Drives the import window without a user. Each test builds the form, clicks its controls or hands
 * it files, and then reads the result from its widgets, the saved document or the stored options.
 * The form works on the shared state returned by ImportWindow, so PrepareImportForm must have set
 * kind and format before the form is constructed. The window for purchases is prepared in SetUp,
 * and the sales test prepares its own on top of that.
 */
#include "exchange/forms/document_import_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QUrl>

#include "core/help_window.h"
#include "documents/document_store.h"
#include "documents/received_invoice_imports.h"
#include "einvoice_import_fixture.h"
#include "exchange/exchange_services.h"
#include "support/form_shots.h"

using namespace import_testing;

namespace {

class DocumentImportFormTest : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    exchange::PrepareImportForm(5, true);
    // The defaults would open the saved document and leave duplicates out. Showing nothing keeps a
    // second window from opening, and asking about duplicates lets a similar document reach a
    // question.
    exchange::ImportWindow().Options.RadioGroup5 = exchange::kShowNothing;
    exchange::ImportWindow().Options.RadioGroup4 = documents::kConfirmDuplicates;
  }
};

TEST_F(DocumentImportFormTest, DroppedInvoicesAreImportedAndTheirTreeShown) {
  const QString path = writeInvoice(QStringLiteral("IT09876540015_00A01.xml"), {});
  exchange::TFormImpDoc form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Importa Fatture di Acquisto"));
  EXPECT_FALSE(form.Label_FatturePA->isHidden());
  EXPECT_TRUE(form.RadioGroup_EDIBox->isHidden()) << "e-invoices only: no format list";
  EXPECT_FALSE(form.CheckBox_Arc->isHidden());
  EXPECT_EQ(form.CheckBox7->text(), QStringLiteral("Inserire i nuovi Fornitori in modo automatico"));
  EXPECT_EQ(form.Label_NumDoc->text(), QStringLiteral("Importa nel N. 1"));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormImpDoc_FE")));

  form.ImportDroppedFiles({path});
  // The document is read back by its number, so the import must have saved it as the first of
  // 2026. Kind and book are not set here and stand as the fixture and the import left them.
  documents::Doc().CurrentDocNumber = 1;
  documents::Doc().CurrentDocYear = 2026;
  ASSERT_TRUE(documents::ReadCurrentDocument());
  EXPECT_EQ(documents::DocHeader().ALFN_FATT2, QStringLiteral("FT-12"));
  EXPECT_EQ(form.Label_NumDoc->text(), QStringLiteral("Importa nel N. 2"));
  EXPECT_EQ(form.TreeModel->item(0)->text(), QStringLiteral("Inizio_Xml"));
  EXPECT_EQ(form.Panel_Xml->text(), path);

  form.PageControl1->setCurrentIndex(2);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormImpDoc_XML")));
}

TEST_F(DocumentImportFormTest, FilesDroppedFromTheShellAreImported) {
  const QString path = writeInvoice(QStringLiteral("IT09876540015_00A05.xml"), {});
  exchange::TFormImpDoc form;
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  // In a real drag Qt delivers the drop to a widget that accepted the enter event. Both are sent
  // by hand here, so the acceptance is checked separately before the drop.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&form, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&form, &drop);
  EXPECT_EQ(form.Label_NumDoc->text(), QStringLiteral("Importa nel N. 2"));
}

TEST_F(DocumentImportFormTest, PagesOfTheSalesImportWithItsFormats) {
  // Replaces the purchase preparation made in SetUp, and must come before the form, which picks
  // its controls and labels from that state.
  exchange::PrepareImportForm(1, false);
  exchange::TFormImpDoc form;
  EXPECT_FALSE(form.RadioGroup_EDIBox->isHidden());
  EXPECT_EQ(form.RadioGroup_EDI->buttons().size(), 4);
  EXPECT_EQ(form.CheckBox7->text(), QStringLiteral("Inserire i nuovi Clienti in modo automatico"));
  // The own format shows the source kinds (the window stays within the screen); the text format
  // the parameters button.
  form.show();
  // Buttons are looked up by id, so the ids in the group have to stay equal to the format
  // constants.
  form.RadioGroup_EDI->button(exchange::kOwnFormat)->click();
  EXPECT_FALSE(form.RadioGroup1Box->isHidden());
  // Showing other controls changes the layout through queued events. They must run before the
  // defects are measured, or the old layout would be judged.
  QApplication::processEvents();
  EXPECT_EQ(testing_support::LayoutDefects(form), "");
  form.RadioGroup_EDI->button(exchange::kTextFormat)->click();
  EXPECT_TRUE(form.RadioGroup1Box->isHidden());
  form.RadioGroup_EDI->button(exchange::kEInvoiceFormat)->click();
  EXPECT_FALSE(form.CheckBox_Arc->isHidden());
  form.RadioGroup4->button(documents::kExcludeDuplicates)->click();
  form.PageControl1->setCurrentIndex(0);
  EXPECT_FALSE(form.Label_Duplicati->isHidden());
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormImpDoc")));
  form.PageControl1->setCurrentIndex(1);
  EXPECT_TRUE(
      form.CheckBox_DscrLung->text().startsWith(QStringLiteral("Suddividere le descrizioni lunghe in righe con max ")));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormImpDoc_Parametri")));
}

// The help window, recorded.
class RecordedHelp final : public core::HelpWindowDialog {
 public:
  // Notes the page asked for and shows nothing, so a test can count how often help was opened.
  void open(const QString&, const std::vector<core::HelpTopic>&, const QString& page) override { pages << page; }
  QStringList pages;
};

TEST_F(DocumentImportFormTest, TheImportOfPurchaseInvoicesOpensTheWindowWithItsHelpPage) {
  RecordedHelp help;
  core::InstallHelpWindowDialog(&help);
  bool shown = false;
  QString page;
  // Stands in for the modal window. The form is built, read and clicked while RunDocumentImport
  // has its state in place, and returning lets the import end.
  exchange::InstallDocumentImportWindow([&shown, &page] {
    exchange::TFormImpDoc form;
    shown = true;
    page = exchange::ImportWindow().HelpPage;
    form.Button_Help->click();
  });
  exchange::RunDocumentImport(5, exchange::DocumentImportMode::Form, {}, true);
  // The installed function refers to local variables and the help dialog is a local object, so
  // both must be taken out before the test ends.
  exchange::InstallDocumentImportWindow({});
  core::InstallHelpWindowDialog(nullptr);
  EXPECT_TRUE(shown);
  EXPECT_EQ(page, QStringLiteral("acquisti\\importa_fatture_acq.html"));
  EXPECT_EQ(help.pages.size(), 1) << "the help window opened (on the start page when the page is missing)";
}

TEST_F(DocumentImportFormTest, SaveParametersKeepsTheSideOptions) {
  exchange::TFormImpDoc form;
  form.CheckBox7->setChecked(true);
  form.RadioGroup3->button(exchange::kMoveToHistory)->click();
  form.Button_SalvaPar->click();
  // Read from the stored options and not from the form, so the save button must have written them.
  // The argument false selects the purchase side, true the sales side.
  const exchange::ImportOptions o = exchange::LoadImportOptions(false);
  EXPECT_TRUE(o.CheckBox7);
  EXPECT_EQ(o.RadioGroup3, exchange::kMoveToHistory);
  EXPECT_FALSE(exchange::LoadImportOptions(true).CheckBox7) << "the sales side is apart";
}

}  // namespace
