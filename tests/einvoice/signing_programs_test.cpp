// The signing and the certified-mail programs of the wizard are started as programs when their
// button is clicked: with no arguments, in the data folder; one that cannot start is told by its
// path, and then no document is offered as sent.
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include "core/clock.h"
#include "core/outside_programs.h"
#include "core/text_file.h"
#include "einvoice/forms/signing_wizard_form.h"
#include "einvoice/signing_wizard.h"
#include "einvoice_fixture.h"
#include "support/recording_program.h"

namespace {

using namespace einvoice;
using testing_support::ModalScript;
using testing_support::On;
using testing_support::RecordingProgram;

constexpr int kProgramEndWait = 60000;  // a loaded machine; the script ends in milliseconds

class SigningProgramsTest : public EInvoiceTest {
 protected:
  void SetUp() override {
    EInvoiceTest::SetUp();
    InstallSigningWizardForm();
  }
  void TearDown() override {
    SetSendWizardOpener(nullptr);
    EInvoiceTest::TearDown();
  }
  // The wizard's settings with the signing program (line 5) or the certified-mail one (line 7).
  static void chooseProgram(bool signing, const QString& program) {
    QStringList lines(12);
    lines[signing ? 0 : 2] = QStringLiteral("1");
    lines[signing ? 4 : 6] = program;
    ASSERT_TRUE(core::WriteTextLines(WizardSettingsPath(), lines));
  }
  // The wizard opened at `step` as the program opens it; `button` clicked with the mouse, then
  // the window looked at and closed with "Chiudi".
  void clickInWizard(int step, QPushButton* TFormF23Xml::*button, const std::function<void(TFormF23Xml&)>& look) {
    ModalScript script({On<TFormF23Xml>([&](TFormF23Xml& form) {
      QPushButton* clicked = form.*button;
      EXPECT_TRUE(!clicked->isHidden() && clicked->isEnabled()) << clicked->text().toStdString();
      QTest::mouseClick(clicked, Qt::LeftButton);
      look(form);
      for (QPushButton* b : form.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Chiudi")) QTest::mouseClick(b, Qt::LeftButton);
    })});
    script.start();
    RunEInvoiceSendWizard(step);
    EXPECT_EQ(script.done(), 1u);
  }
  QString dataFolderAsRun() const { return QFileInfo(core::WorkingFolders().DataFolder).canonicalFilePath(); }
};

TEST_F(SigningProgramsTest, EachProgramButtonStartsItsProgram) {
  const struct Case {
    const char* what;
    bool signing;
    int step;
    QPushButton* TFormF23Xml::*button;
    const char* caption;
  } cases[] = {
      {"firma", true, 1, &TFormF23Xml::Button_Firma, "Apri programma per la Firma digitale"},
      {"pec", false, 2, &TFormF23Xml::Button_Invia, "Apri programma per invio pec"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    port.clear();
    core::OutsidePrograms() = {};
    ASSERT_TRUE(QDir().mkpath(dataFolder() + QStringLiteral("Programmi esterni")));
    const RecordingProgram program(dataFolder() + QStringLiteral("Programmi esterni"), QString::fromLatin1(c.what));
    ASSERT_TRUE(program.written());
    chooseProgram(c.signing, program.path());
    bool markSentEnabled = false;
    clickInWizard(c.step, c.button, [&](TFormF23Xml& form) {
      EXPECT_EQ((form.*c.button)->text(), QString::fromUtf8(c.caption));
      markSentEnabled = form.Button_Inviato->isEnabled();
    });
    ASSERT_TRUE(testing_support::WaitForProcessEnd(core::OutsidePrograms().lastProcessId, kProgramEndWait));
    EXPECT_EQ(program.record(),
              (QStringList{QStringLiteral("cartella=") + dataFolderAsRun(), QStringLiteral("argomenti=0")}));
    EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
    EXPECT_TRUE(port.opened().isEmpty());
    if (!c.signing) EXPECT_TRUE(markSentEnabled);
  }
}

TEST_F(SigningProgramsTest, AProgramThatCannotStartIsToldByItsPath) {
  const QString missing = dataFolder() + QStringLiteral("Firma/firma-digitale");
  const QString text = writeFile(QStringLiteral("pec.txt"), "non un programma\n");
  const struct Case {
    bool signing;
    int step;
    QPushButton* TFormF23Xml::*button;
    QString program, message;
  } cases[] = {
      {true, 1, &TFormF23Xml::Button_Firma, missing,
       QStringLiteral("Errore: Programma o file esterno non trovato: ") + missing},
      {false, 2, &TFormF23Xml::Button_Invia, missing,
       QStringLiteral("Errore: Programma o file esterno non trovato: ") + missing},
      {false, 2, &TFormF23Xml::Button_Invia, text,
       QStringLiteral("Errore: Il file ") + text + QStringLiteral(" non è un programma eseguibile")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    port.clear();
    core::AdvanceClock(5000);  // the same message again is shown only after a pause
    core::OutsidePrograms() = {};
    chooseProgram(c.signing, c.program);
    bool markSentEnabled = true;
    clickInWizard(c.step, c.button, [&](TFormF23Xml& form) { markSentEnabled = form.Button_Inviato->isEnabled(); });
    EXPECT_EQ(port.messageTexts(), QStringList{c.message});
    EXPECT_EQ(core::OutsidePrograms().lastProcessId, 0);
    // Nothing went through a program that did not start: the document is not offered as sent.
    if (!c.signing) EXPECT_FALSE(markSentEnabled);
  }
}

}  // namespace
