// The window of the document import's parameters: filled with an exported document, its
// buttons, the ".pid" file it saves, its picture; and the document parameters' button that opens it.
#include "exchange/forms/text_document_import_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "../entry/document_parameters_fixture.h"
#include "core/text_file.h"
#include "entry/document_parameters_dialog.h"
#include "entry/entry_services.h"
#include "entry/forms/document_parameters_form.h"
#include "exchange/exchange_services.h"
#include "exchange/forms/text_import_controls.h"
#include "exchange/forms/text_layout_view.h"
#include "support/form_shots.h"

namespace {

class TextDocumentImportFormTest : public DocumentParametersFormTest {
 protected:
  void TearDown() override {
    // The tests put in this hook a lambda that captures a local variable, and install a dialog
    // that lives on the stack. Both are gone once the test body ends, so the pointers are cleared
    // before another test can call through them.
    exchange::DocumentTextImportWindow() = nullptr;
    entry::InstallDocumentParametersDialog(nullptr);
    DocumentParametersFormTest::TearDown();
  }
};

TEST_F(TextDocumentImportFormTest, ShowsTheRecordsOfAnExportedDocument) {
  const QString data = dataFolder() + QStringLiteral("fattura.csv");
  ASSERT_TRUE(core::WriteTextLines(
      data, {QStringLiteral("01\t17\tFT-45\tFattura\tFerramenta Bianchi\t\tVia Indipendenza 24\t40121\tBologna\tBO\t"),
             QStringLiteral("02\t17\tVITE-M6\tVite testa esagonale M6x30\t100,0000\tPZ\t0,2500\t22,0000\t"),
             QStringLiteral("02\t17\tTASS-8\tTassello nylon 8 mm\t250,0000\tPZ\t0,1200\t22,0000\t")}));
  exchange::DocumentImportParameters p = exchange::NewDocumentImportParameters();
  p.dataFile = data;
  exchange::TFormImpDcsv form(p);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Parametri per importare il documento da un file di testo o csv"));
  EXPECT_EQ(form.Edit1_T->text(), QStringLiteral("01"));
  EXPECT_EQ(form.SpinEdit_LungProg->value(), 10);
  EXPECT_EQ(form.StringGrid1_T->previewLineCount(), 3);
  EXPECT_EQ(form.StringGrid1_D->SpinEdit1->value(), 2);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormImpDcsv")));
  form.PageControl1->setCurrentIndex(1);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormImpDcsv-Campi")));
  // One "Anteprima file txt", the parameters page's: the grids show no box of their own.
  for (int page = 0; page < 2; ++page) {
    form.PageControl_Campi->setCurrentIndex(page);
    // isVisibleTo asks whether the box would show if the window did, so the answer does not depend
    // on the window being on screen.
    EXPECT_FALSE(form.StringGrid1_T->CheckBox4->isVisibleTo(&form) ||
                 form.StringGrid1_D->CheckBox4->isVisibleTo(&form));
  }

  // Changed values and "Salva Parametri": the .pid file holds them.
  form.Edit1_T->setText(QStringLiteral("T"));
  form.CheckBox8->setChecked(true);
  form.ParameterFile->setFileName(QString());
  form.BitBtn2_SavClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // The form writes its values into the p it was built with, the chosen file name included.
  EXPECT_EQ(p.parameterFile, documents::GetImportParametersName()) << "a blank name takes the kind's default";
  // No file name is set here: the load has to find the file just saved under the default name.
  exchange::DocumentImportParameters back = exchange::NewDocumentImportParameters();
  ASSERT_TRUE(exchange::LoadDocumentImportParameters(back));
  EXPECT_EQ(back.headerType, QStringLiteral("T"));
  EXPECT_TRUE(back.numericCleaning);

  // "Default" puts the defaults back.
  form.Button_DefaultClick();
  EXPECT_EQ(form.Edit1_T->text(), QStringLiteral("01"));
  EXPECT_FALSE(form.CheckBox8->isChecked());
}

TEST_F(TextDocumentImportFormTest, TheDocumentParametersImportButtonOpensTheWindow) {
  int opened = 0;
  // Takes the place of the real window, so the click counts a call and checks the layouts it is
  // handed: 300 header rows and 120 detail rows.
  exchange::DocumentTextImportWindow() = [&opened](exchange::DocumentImportParameters& p) {
    ++opened;
    EXPECT_EQ(p.header.rows.size(), 300);
    EXPECT_EQ(p.detail.rows.size(), 120);
  };
  // Stands in for the modal dialog: it builds the form, clicks the import button and rejects,
  // without waiting for a user.
  struct Dialog : entry::DocumentParametersDialog {
    bool run(entry::DocumentParametersSession& session) override {
      entry::TFormSysFat form(session);
      form.ClickButton(QStringLiteral("BitBtn_ImpCsv"));
      form.reject();
      return false;
    }
  } dialog;
  entry::InstallDocumentParametersDialog(&dialog);
  entry::ShowDocumentParametersForm(1);
  EXPECT_EQ(opened, 1);
}

}  // namespace
