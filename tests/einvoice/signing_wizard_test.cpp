// The signing and sending wizard: its settings file, what it shows at each step, the subject
// of the e-mail and the marking of a sent document.
#include "einvoice/signing_wizard.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/command_routines.h"
#include "core/custom_parameters_shared_state.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/text_file.h"
#include "core/users.h"
#include "documents/current_document.h"
#include "documents/document_numbers.h"
#include "documents/document_series.h"
#include "einvoice/einvoice_services.h"
#include "einvoice/forms/signing_wizard_form.h"
#include "einvoice/life_cycle_record.h"
#include "einvoice/mail_sending.h"
#include "einvoice_fixture.h"
#include "support/kept_window_size.h"
#include "support/logged_user.h"

namespace {

using namespace einvoice;

class SigningWizardTest : public EInvoiceTest {
 protected:
  void writeSettings(const QStringList& lines) { ASSERT_TRUE(core::WriteTextLines(WizardSettingsPath(), lines)); }
};

TEST_F(SigningWizardTest, SettingsFileDecidesTheButtons) {
  // A link on line 2 and its address on line 6: the signing page with the site button enabled.
  writeSettings({"", "1", "", "", "", "https://firma.example.it", "", "", "", "", "", ""});
  SendWizard w = OpenWizardOf(documents::CurrentDocumentValue(), 1);
  WizardView v = RefreshWizard(w);
  EXPECT_TRUE(w.signingMode);
  EXPECT_EQ(w.page, WizardPage::Sign);
  EXPECT_EQ(v.signCaption, QStringLiteral("Collegati al sito per la Firma digitale"));
  EXPECT_TRUE(v.signEnabled && v.signVisible);
  EXPECT_FALSE(w.editMode);
  EXPECT_TRUE(WizardTools().SignToolConfigured);

  // The program chosen with no path: nothing usable, edit mode on.
  writeSettings({"1", "", "", "", "", "", "", "", "", "", "", ""});
  w = OpenWizardOf(documents::CurrentDocumentValue(), 1);
  EXPECT_FALSE(RefreshWizard(w).signEnabled);
  EXPECT_TRUE(w.editMode);

  // No file: every choice off, edit mode on, the published address proposed.
  QFile::remove(WizardSettingsPath());
  w = OpenWizardOf(documents::CurrentDocumentValue(), 8);
  EXPECT_TRUE(w.editMode);
  EXPECT_EQ(w.settings.exchangePecAddress, kDefaultExchangePecAddress);
  EXPECT_EQ(w.page, WizardPage::Send);
  EXPECT_EQ(w.highestPhase, 3);
  EXPECT_EQ(RefreshWizard(w).caption.left(42), QStringLiteral("Fase 3 - Trasmissione al SdI del documento"));
}

TEST_F(SigningWizardTest, SettingsAreSavedInTwelveLines) {
  SendWizard w = OpenWizardOf(documents::CurrentDocumentValue(), 7);
  w.settings.internalMail = true;
  w.settings.pecLink = QStringLiteral("  https://pec.example.it\t");
  w.settings.exchangePecAddress = QStringLiteral("sdi27@pec.fatturapa.it");
  EXPECT_TRUE(WizardSaveSettings(w));  // a settings step closes
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(WizardSettingsPath(), lines));
  ASSERT_EQ(lines.size(), 12);
  EXPECT_EQ(lines[7], QStringLiteral("https://pec.example.it"));
  EXPECT_EQ(lines[10], QStringLiteral("sdi27@pec.fatturapa.it"));
  EXPECT_EQ(lines[11], QStringLiteral("1"));
  EXPECT_TRUE(WizardTools().PecSendToolConfigured);
  EXPECT_EQ(core::SharedCustomisation().ExchangePecAddress, QStringLiteral("sdi27@pec.fatturapa.it"));
  EXPECT_EQ(RefreshWizard(w).caption, QStringLiteral("Parametrizzazione dell’Invio tramite pec"));
}

// The two settings steps open titled as what they set, the signing settings on the signing page.
TEST_F(SigningWizardTest, TheSettingsStepsAreTitledAsTheSettings) {
  const SendWizard sign = OpenWizardOf(documents::CurrentDocumentValue(), 6);
  EXPECT_EQ(sign.page, WizardPage::Sign);
  EXPECT_EQ(RefreshWizard(sign).caption, QStringLiteral("Parametrizzazione della Firma digitale"));
  const SendWizard pec = OpenWizardOf(documents::CurrentDocumentValue(), 7);
  EXPECT_EQ(RefreshWizard(pec).caption, QStringLiteral("Parametrizzazione dell’Invio tramite pec"));
}

// "copia" and the file's label show only while there is a file to copy; the window closed with
// "Chiudi" opens at the size the user gave it in the next run.
TEST_F(SigningWizardTest, CopyShowsWithAFileAndTheSizeIsKeptForTheNextRun) {
  const auto open = [](const testing_support::WindowUse& use) {
    SendWizard w = OpenWizardOf(documents::CurrentDocumentValue(), 0);
    TFormF23Xml form(w);
    use(form);
  };
  open([](QWidget& window) {
    auto& form = static_cast<TFormF23Xml&>(window);
    form.show();
    const auto copyButtonsShown = [&form] {
      int shown = 0;
      for (const QPushButton* b : form.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("copia") && !b->isHidden()) ++shown;
      return shown;
    };
    EXPECT_EQ(copyButtonsShown(), 0);
    form.Edit_FileInvio->setText(QStringLiteral("IT01234567890_00012.xml"));
    EXPECT_EQ(copyButtonsShown(), 1);
  });
  testing_support::ExpectSizeKeptForTheNextRun(open, QSize(30, 20));
}

TEST_F(SigningWizardTest, SubjectOfTheEInvoiceMail) {
  useDocument(2021, 1, 12);
  documents::DocHeader().NUM_FATT = 12;
  ASSERT_FALSE(documents::GetDocumentNumberText().contains(u'/'));
  EXPECT_EQ(
      EInvoiceMailSubjectOf(documents::CurrentDocumentValue()),
      QStringLiteral("Invio Fattura Elettronica N. ") + documents::GetDocumentNumberText() + QStringLiteral("/B-2021"));
}

// The mail form as a user who presses "Salta".
class SkipOpener : public EmailFormOpener {
 public:
  void exec(EmailSession& session) override {
    to = session.to;
    subject = session.subject;
    session.result = true;
  }
  QString to, subject;
};

TEST_F(SigningWizardTest, DirectSendMarksTheDocumentWithoutAsking) {
  writeSettings({"", "", "", "", "", "", "", "", "", "", "sdi05@pec.fatturapa.it", "1"});
  SkipOpener opener;
  SetEmailFormOpener(&opener);
  SendEInvoiceToExchange();
  SetEmailFormOpener(nullptr);
  EXPECT_EQ(opener.to, QStringLiteral("sdi05@pec.fatturapa.it"));
  EXPECT_EQ(opener.subject, EInvoiceMailSubjectOf(documents::CurrentDocumentValue()));
  EXPECT_TRUE(MailSending().LastMailSent);
  EXPECT_NE(documents::DocHeader().StampatoDoc3 & (1 << 3), 0);
  // No question whether the mail went: only the warning that no e-invoice file was there.
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.messageTexts().value(0).contains(QStringLiteral("Manca l’allegato")));
  EXPECT_TRUE(QFileInfo::exists(LifeCycleRecordPathOf(documents::CurrentDocumentRef())));  // phase 3 recorded
}

TEST_F(SigningWizardTest, PortalOnlyMarksTheDocument) {
  core::SystemData().SendEInvoiceViaPortal = true;
  SendEInvoiceToExchange();
  EXPECT_TRUE(MailSending().LastMailSent);
  EXPECT_NE(documents::DocHeader().StampatoDoc3 & (1 << 3), 0);
}

// "Gestore di posta elettronica interno o predefinito" chosen on the settings page holds at once:
// the window closed without "Salva modifiche" leaves it stored, and the other settings as they were.
// "Contabilizza" posts the wizard's own invoice: the print-and-post window opens on its number,
// year and series, not on the last invoice of the book.
TEST_F(SigningWizardTest, ContabilizzaOpensThePrintWindowOnTheWizardsInvoice) {
  useDocument(2026, 1, 4);  // invoice 4 of book B
  SendWizard w = OpenWizardOf(documents::CurrentDocumentValue(), 8);
  QList<QStringList> opened;
  core::CommandRoutinesState& routines = core::CommandRoutines();
  const QString names[] = {QStringLiteral("RunDocumentPrintDialog"), QStringLiteral("ShowDocumentPrintDialog")};
  QList<core::CommandRoutine> kept;
  for (const QString& name : names) {
    kept << routines.Routines.value(name);
    routines.Routines[name] = [&opened, name](const QStringList& args) {
      opened << (QStringList{name} + args);
      return true;
    };
  }
  {
    TFormF23Xml form(w);
    form.show();
    ASSERT_TRUE(form.Button_Contabilizza->isVisible());
    QTest::mouseClick(form.Button_Contabilizza, Qt::LeftButton);
  }
  for (int i = 0; i < 2; ++i) routines.Routines[names[i]] = kept[i];
  ASSERT_EQ(opened.size(), 1);
  // the routine, kind, number, purpose "Contabilizza", action "show", no list, year, series
  EXPECT_EQ(opened[0], (QStringList{names[0], "1", "4", "5", "1", "", "2026", "1"}));
}

TEST_F(SigningWizardTest, TheInternalMailChoiceHoldsWithoutSalvaModifiche) {
  writeSettings({"", "", "1", "", "", "", "/opt/pec/client", "", "", "", "sdi27@pec.fatturapa.it", ""});
  SendWizard w = OpenWizardOf(documents::CurrentDocumentValue(), 7);
  {
    TFormF23Xml form(w);
    form.CheckBox_Modifica->setChecked(true);
    form.Radio_PecInterno->setChecked(true);
    form.close();  // "Chiudi", no "Salva modifiche"
  }
  const WizardSettings stored = LoadWizardSettings();
  EXPECT_TRUE(stored.internalMail);
  EXPECT_FALSE(stored.pecByProgram);
  EXPECT_EQ(stored.pecProgram, QStringLiteral("/opt/pec/client"));
  EXPECT_EQ(stored.exchangePecAddress, QStringLiteral("sdi27@pec.fatturapa.it"));
  EXPECT_TRUE(WizardTools().PecSendToolConfigured);
  EXPECT_EQ(RefreshWizard(OpenWizardOf(documents::CurrentDocumentValue(), 1)).sendCaption,
            QStringLiteral("Apri gestore interno per invio pec"));
}

// A user who may only look at the parameters signs and sends with the ways stored: "Modifica
// parametri", "Abilita modifiche" and "Salva modifiche" are off, so nothing of them is written.
TEST_F(SigningWizardTest, AReadOnlyUserChangesNoWayToSignOrSend) {
  writeSettings({"", "", "1", "", "", "", "/opt/pec/client", "", "", "", "sdi27@pec.fatturapa.it", ""});
  testing_support::LogInUserWith({{17, 'N'}});
  SendWizard w = OpenWizardOf(documents::CurrentDocumentValue(), 7);
  TFormF23Xml form(w);
  EXPECT_FALSE(form.CheckBox_Modifica->isEnabled());
  for (QPushButton* b : form.findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("Abilita modifiche") || b->text() == QStringLiteral("Salva modifiche"))
      EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
}

// The program buttons "..." of the signing and of the sending page choose a program as it is,
// among every file: "/usr/bin/firma" is kept as it is named, and a file that cannot be run is
// told and not taken, the program chosen before staying.
TEST_F(SigningWizardTest, TheProgramButtonsTakeAProgramAsItIsAndRefuseAFileThatCannotRun) {
  const QString program = dataFolder() + QStringLiteral("firma");
  ASSERT_TRUE(core::WriteFileBytes(program, "#!/bin/sh\n"));
  ASSERT_TRUE(QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner | QFile::ExeGroup));

  SendWizard w = OpenWizardOf(documents::CurrentDocumentValue(), 7);
  TFormF23Xml form(w);
  form.CheckBox_Modifica->setChecked(true);
  QList<QPushButton*> browse;
  for (QPushButton* b : form.findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("...")) browse << b;
  ASSERT_EQ(browse.size(), 2);
  const struct {
    const char* title;
    QLineEdit* field;
    QString WizardSettings::*stored;
  } buttons[] = {
      {"Programma da utilizzare per la firma digitale", form.Edit_FirmaProgramma, &WizardSettings::signProgram},
      {"Programma di posta elettronica", form.Edit_PecProgramma, &WizardSettings::pecProgram}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(buttons[i].title);
    port.clear();
    port.chooseNextFile(program);
    browse[i]->click();
    ASSERT_EQ(port.fileChoices().size(), 1);
    EXPECT_EQ(port.fileChoices()[0].title, QString::fromUtf8(buttons[i].title));
    EXPECT_EQ(port.fileChoices()[0].filter.toStdString(), "Tutti i file (*)");
    EXPECT_EQ(buttons[i].field->text().toStdString(), program.toStdString());
    EXPECT_EQ((w.settings.*buttons[i].stored).toStdString(), program.toStdString());
    EXPECT_TRUE(port.boxes().isEmpty());

    // A text beside it, one for each button (the same error box twice in a row is shown once).
    const QString text = dataFolder() + QStringLiteral("leggimi%1.txt").arg(i);
    ASSERT_TRUE(core::WriteFileBytes(text, "testo\n"));
    port.chooseNextFile(text);
    browse[i]->click();
    ASSERT_EQ(port.boxes().size(), 1);
    EXPECT_EQ(port.boxes()[0].text,
              QStringLiteral("Errore: Il file ") + text + QStringLiteral(" non è un programma eseguibile"));
    EXPECT_EQ(buttons[i].field->text(), program);
    EXPECT_EQ(w.settings.*buttons[i].stored, program);
  }
}

}  // namespace
