// The manual's pictures of the settings windows, drawn from a new installation as its user opens
// them from the menus: the company's window at the first start, the system data, the invoices'
// and the clients' parameters, a field added to the clients, the mail account, a save and a
// restore of the data, and the main window. build/shots/Manuale_<name>.png, copied into
// docs/manual/img/<name>.png by python3 scripts/make_manual.py --pictures.
#include "support/manual_pictures.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

#include "documents/forms/series_choice_form.h"
#include "einvoice/forms/email_form.h"
#include "entry/forms/document_parameters_form.h"
#include "exchange/forms/archive_export_form.h"
#include "exchange/forms/data_save_form.h"
#include "setup/forms/company_setup_form.h"
#include "setup/forms/system_data_form.h"
#include "shell/forms/main_window.h"
#include "storage/forms/archive_parameters_form.h"
#include "storage/forms/archive_structure_form.h"
#include "support/side_help_census.h"

namespace manual_pictures_test {

using testing_support::ClickButton;
using testing_support::FillCompanyWindow;
using testing_support::ManualShop;
using testing_support::ModalScript;
using testing_support::On;
using testing_support::RunMenuCommand;
using testing_support::ShippedSideHelpText;
using testing_support::ShootAboveStatusBar;
using testing_support::ShootForManual;
using testing_support::ShootStep;

class ManualPicturesTest : public testing_support::ManualPicturesTest {};

// "Dati Azienda" as the first start opens it: the letterhead typed, the panel showing the page's
// help; then the rest of the company's data typed and confirmed.
ModalScript::Step CompanyAtTheFirstStart() {
  return On<setup::TFormSysAzi>([](setup::TFormSysAzi& form) {
    EXPECT_EQ(form.PageControl->currentIndex(), 0);
    const char* letterhead[] = {"Ferramenta Colorificio Santini S.r.l.", "Via Emilia 214 - 40026 Imola (BO)",
                                "Tel. 0542 612845 - info@ferramentasantini.example", "P.IVA e C.F. 04718230156"};
    for (int line = 0; line < 4; ++line) form.HeadingEdits[line]->setText(QString::fromUtf8(letterhead[line]));
    EXPECT_EQ(form.HelpPanel->toPlainText(), ShippedSideHelpText(QStringLiteral("FormDatSys"), 601));
    ShootForManual(form, QStringLiteral("TFormSysAzi"));
    FillCompanyWindow(ManualShop())(&form);
  });
}

TEST_F(ManualPicturesTest, TheSettingsOfANewInstallation) {
  runProgram({.companyStep = CompanyAtTheFirstStart()}, [this](TForm1& main) {
    RunMenuCommand(
        main, QStringLiteral("DatiSistema"), {On<setup::TFormDatSys>([](setup::TFormDatSys& form) {
          EXPECT_TRUE(form.Button_def->isHidden());  // "Ripristina" only with the reserved commands
          for (const auto& [page, name] :
               {std::pair<int, const char*>{80, "FormDatSys_Automatismi"}, {51, "FormDatSys_CartelleSalvataggio"}}) {
            ASSERT_TRUE(form.ShowSystemDataPage(page));
            EXPECT_EQ(form.RichEdit1->toPlainText(), ShippedSideHelpText(QStringLiteral("FormDatSys"), page));
            ShootForManual(form, QString::fromLatin1(name));
          }
          form.BitBtn2->click();
        })});
    RunMenuCommand(main, QStringLiteral("Parametri_Vendita_1"),
                   {On<documents::TFormBolFat>([](documents::TFormBolFat& f) { f.Buttons[0]->click(); }),
                    ShootStep<entry::TFormSysFat>(QStringLiteral("TFormSysFat_10"),
                                                  [](entry::TFormSysFat& f) { f.ShowPage(10); })});
    RunMenuCommand(main, QStringLiteral("Parametri_Archivio_C"),
                   {ShootStep<storage::TFormSysArc>(QStringLiteral("TFormSysArc"))});
    RunMenuCommand(
        main, QStringLiteral("Archivi_C_Aggiungi"),
        {ShootStep<storage::TFormArchst>(QStringLiteral("TFormArchst_Aggiungi"), [](storage::TFormArchst& f) {
          f.Edit1->setText(QStringLiteral("Zona di consegna"));
          f.SpinEdit2->setValue(20);
        })});
    // The shop's mail on its provider's servers, typed as the page's steps say.
    RunMenuCommand(main, QStringLiteral("Configura_Mail"),
                   {ShootStep<einvoice::TFormEmail>(QStringLiteral("TFormEmail_Account"), [](einvoice::TFormEmail& f) {
                     EXPECT_TRUE(f.CheckBox_Modifica->isChecked());
                     f.SendWay->button(3)->click();  // "Invio diretto SMTP da definire"
                     // The server as the shop's own (invented) provider gives it, typed by hand,
                     // with the SSL preset.
                     f.Edit_Mail->setText(QStringLiteral("info@ferramentasantini.example"));
                     f.Combo_HostSmtp->setEditText(QStringLiteral("smtps.postaesempio.example"));
                     f.Edit_Username->setText(QStringLiteral("info@ferramentasantini.example"));
                     QPushButton* ssl = nullptr;
                     for (QPushButton* b : f.GroupBox_Smtp->findChildren<QPushButton*>())
                       if (b->text() == QStringLiteral("SSL")) ssl = b;
                     ASSERT_NE(ssl, nullptr);
                     QTest::mouseClick(ssl, Qt::LeftButton);
                     EXPECT_EQ(f.Combo_HostSmtp->currentText(), QStringLiteral("smtps.postaesempio.example"));
                     f.Edit_Nome->setText(QStringLiteral("Ferramenta Santini"));
                     f.Edit_Password->setText(QStringLiteral("Imola-2026"));
                   })});
    // A save into the first periodic folder, then the restore window offering it back.
    RunMenuCommand(main, QStringLiteral("SalvataggioDati"),
                   {ShootStep<exchange::TFormSavPer>(
                       QStringLiteral("TFormSavPer"), [](exchange::TFormSavPer& f) { f.CheckBox1->click(); },
                       [](exchange::TFormSavPer& f) {
                         ClickButton(f, QStringLiteral("Salva"));
                         f.close();
                       })});
    EXPECT_EQ(port.boxes().value(0).text, QStringLiteral("Salvataggio Dati terminato"));
    port.clear();
    port.answerNext(1);  // "Attenzione! Il ripristino degli archivi comporta la cancellazione ..."
    RunMenuCommand(
        main, QStringLiteral("ImportaRipristina"),
        {ShootStep<exchange::TFormCpxPer>(QStringLiteral("TFormCpxPer_restore"), [](exchange::TFormCpxPer& f) {
          f.Boxes[exchange::kChoiceClients]->click();
          f.Boxes[exchange::kChoiceInvoices]->click();
          f.CheckBox_s->click();
          ASSERT_FALSE(f.RadioButton_s[0]->isHidden()) << "the save just made is not offered";
          f.RadioButton_s[0]->click();
        })});
    // The main window on its "Vendite" page with its picture, drawn down to the status line, whose
    // panels name the test's own folders.
    main.PageControl1->setCurrentWidget(main.TabSheet2);
    EXPECT_FALSE(main.Image1->pixmap().isNull());
    ShootAboveStatusBar(main, QStringLiteral("finestra_principale"));
  });
}

}  // namespace manual_pictures_test
