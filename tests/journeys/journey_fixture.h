#pragma once
// A user's road through the program from a fresh installation: the program started on an empty
// temporary data folder as a first run does, the company set up in its window, the windows
// driven as the user would (offscreen, the scripted user port answering the questions), and
// the certified mail account of the company on the local mail servers.
#include <QApplication>
#include <QByteArray>
#include <QTimer>
#include <functional>
#include <ostream>

#include "core/clock.h"
#include "core/globals.h"
#include "core/ui_port.h"
#include "einvoice/mail_accounts.h"
#include "setup/company_setup_state.h"
#include "setup/forms/setup_forms.h"
#include "setup/setup_windows.h"
#include "shell/main_commands.h"
#include "support/fresh_installation_test.h"
#include "support/modal_script.h"
#include "utilities/forms/calculator_forms.h"

// Failed comparisons show the texts as they stand.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace journeys {

using testing_support::ModalScript;

inline const QString kPecPassword = QStringLiteral("Segreta!2026");

using testing_support::Company;
using testing_support::FillCompanyWindow;
using testing_support::On;

// A certified mail as the provider delivers it, carrying a file of the exchange system: its own
// text, the original message ("postacert.eml") with the file as a base64 attachment.
inline QByteArray CertifiedMail(const QByteArray& subject, const QByteArray& fileName, const QByteArray& file) {
  QByteArray base64;
  const QByteArray encoded = file.toBase64();
  for (int i = 0; i < encoded.size(); i += 76) base64 += encoded.mid(i, 76) + "\r\n";
  const QByteArray inner =
      "From: sdi01@pec.fatturapa.it\r\nTo: amministrazione@pec.ferramentabianchi.it\r\nSubject: " + subject +
      "\r\nDate: Mon, 14 Dec 2026 09:30:00 +0000\r\nMIME-Version: 1.0\r\n"
      "Content-Type: multipart/mixed; boundary=\"in\"\r\n\r\n--in\r\n"
      "Content-Type: text/plain; charset=utf-8\r\n\r\nMessaggio del Sistema di Interscambio\r\n"
      "--in\r\nContent-Type: application/octet-stream; name=\"" +
      fileName + "\"\r\nContent-Disposition: attachment; filename=\"" + fileName +
      "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + base64 + "--in--\r\n";
  return "From: \"Per conto di: sdi01@pec.fatturapa.it\" <posta-certificata@pec.aruba.it>\r\n"
         "To: amministrazione@pec.ferramentabianchi.it\r\nSubject: POSTA CERTIFICATA: " +
         subject +
         "\r\nDate: Mon, 14 Dec 2026 09:30:05 +0000\r\nMIME-Version: 1.0\r\n"
         "Content-Type: multipart/mixed; boundary=\"out\"\r\n\r\n--out\r\n"
         "Content-Type: text/plain; charset=utf-8\r\n\r\nMessaggio di posta certificata\r\n"
         "--out\r\nContent-Type: message/rfc822; name=\"postacert.eml\"\r\n"
         "Content-Disposition: attachment; filename=\"postacert.eml\"\r\n\r\n" +
         inner + "\r\n--out--\r\n";
}

class JourneyTest : public testing_support::ProgramOnDataFolderTest {
 protected:
  // "Dati Azienda" from the main menu, the company's data typed.
  void setUpCompanyFromMenu(const Company& c) {
    setup::InstallSetupForms();
    utilities::InstallCalculatorForms();
    ModalScript script({FillCompanyWindow(c)});
    script.start();
    const QString item = QStringLiteral("DatiAzienda");
    core::MenuItem(item).visible = core::MenuItem(item).enabled = true;
    core::RunMainCommand(item, view);
    ASSERT_EQ(script.done(), 1u) << "the company window did not open";
    ASSERT_TRUE(setup::CompanySetup().Confirmed);
  }

  // The company's certified mail account on the loopback servers, as its settings window
  // stores it; the ports are the test servers' own.
  static void useCertifiedMailAccount(const Company& c) {
    einvoice::MailAccount& a = einvoice::MailAccountOfKind(1);
    a.sendWay = einvoice::kSendBySmtp;
    a.smtpHost = a.imapHost = QStringLiteral("127.0.0.1");
    a.smtpTlsUse = a.imapTlsUse = einvoice::kImplicitTls;
    a.userName = a.senderAddress = c.pec;
    a.senderName = c.name;
    einvoice::SetPlainMailPassword(a, kPecPassword);
    ASSERT_TRUE(einvoice::SaveMailAccounts());
  }
};

// A second process of the program's code, started by a journey on its data folder: no fixture
// folder of its own, the clock at `moment()` and the program started on `folder`. The user port
// is the scripted one, as in the first process: a question with no answer queued fails, and every
// box the worker shows must have been taken and checked (TakeBoxTexts) by its end.
class JourneyWorker : public JourneyTest {
 protected:
  void SetUp() override {
    core::SetFixedClock(moment());
    core::InstallUiPort(&port);
  }
  void TearDown() override {
    core::ReleaseSingleInstance();
    core::InstallUiPort(nullptr);
    core::UseSystemClock();
    EXPECT_EQ(port.pendingAnswers(), 0) << "answers queued for questions that were never asked";
    QStringList unchecked;
    for (const core::BoxRequest& box : port.boxes()) unchecked << box.text;
    EXPECT_TRUE(unchecked.isEmpty()) << "boxes the worker showed and never checked:\n"
                                     << unchecked.join(u'\n').toStdString();
  }
  // The moment the worker's clock stands at.
  virtual QDateTime moment() const { return startMoment(); }
  bool startProgramOn(const QString& folder) {
    core::ProgramStart().BaseFolder = folder;
    core::ProgramStart().SingleInstanceLockFolder = lockDir.path();
    return startProgram();
  }
};

}  // namespace journeys
