// The mail window's "Incolla Dati" and "Ripristina" read a whole account line back into the form:
// the account page and the two boxes of the "Parametri" page the line carries too (the
// attachment's name in the subject, the archiving of the attachments).
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "core/custom_parameters_state.h"
#include "einvoice/forms/email_form.h"
#include "einvoice/mail_accounts.h"
#include "einvoice/mail_sending.h"
#include "einvoice_fixture.h"

namespace {

using namespace einvoice;

class MailAccountTransferTest : public EInvoiceTest {};

void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2)); }

void ShowPageOf(TFormEmail& form, QWidget* control) {
  QTabBar* bar = form.PageControl1->tabBar();
  for (int i = 0; i < form.PageControl1->count(); ++i)
    if (form.PageControl1->widget(i)->isAncestorOf(control))
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
}

}  // namespace

TEST_F(MailAccountTransferTest, PasteAndRestoreShowTheParametersPageBoxesOfTheFile) {
  enum class Road { Paste, Restore };
  const struct {
    Road road;
    bool nameInSubject, archive;  // what the file says; the form shows the opposite before
  } cases[] = {{Road::Restore, false, true},
               {Road::Restore, true, false},
               {Road::Paste, false, true},
               {Road::Paste, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(int(c.road)).arg(c.nameInSubject).arg(c.archive).toStdString());
    MailAccount inFile;
    inFile.sendWay = kSendBySmtp;
    inFile.smtpHost = QStringLiteral("smtps.pec.aruba.it");
    inFile.senderAddress = QStringLiteral("negozio@pec.it");
    inFile.userName = QStringLiteral("negozio@pec.it");
    inFile.archiveAttachments = c.archive;
    const QString file = c.road == Road::Restore ? SavedMailAccountPath(1) : MailAccountClipboardPath();
    ASSERT_TRUE(WriteMailAccountFile(file, inFile, c.nameInSubject));

    core::Customisation().MailAttachmentNameInSubject = !c.nameInSubject;
    MailAccount shown = inFile;
    shown.senderAddress = QStringLiteral("altro@pec.it");
    shown.archiveAttachments = !c.archive;
    MailAccountOfKind(1) = shown;
    EmailRequest request;
    request.accountPageOnly = true;
    request.accountKind = 1;
    EmailSession session = PrepareEmailSession(request);
    TFormEmail form(session);
    form.show();
    form.activateWindow();
    ShowPageOf(form, form.CheckBox_Modifica);
    if (!form.CheckBox_Modifica->isChecked()) Click(form.CheckBox_Modifica);  // the page opened for it may have it on
    QPushButton* button = c.road == Road::Restore ? form.Button_Ripristina : form.Button_IncollaDati;
    ASSERT_TRUE(button->isVisible());
    Click(button);
    EXPECT_EQ(form.Edit_Mail->text(), QStringLiteral("negozio@pec.it"));
    ShowPageOf(form, form.CheckBox_Archivia);
    EXPECT_EQ(form.CheckBox_NomeAllegato->isChecked(), c.nameInSubject);
    EXPECT_EQ(form.CheckBox_Archivia->isChecked(), c.archive);
    form.reject();
    QFile::remove(file);
  }
}
