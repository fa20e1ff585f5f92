// The mail to every client of the archive: the addresses go in Ccn, the names without address
// are reported, and an archive without any address sends nothing.
#include "einvoice/archive_mailing.h"

#include <gtest/gtest.h>

#include "einvoice/einvoice_services.h"
#include "einvoice/mail_sending.h"
#include "storage/archive_fixture.h"
#include "storage/archive_load.h"
#include "storage/record_layout.h"

namespace {

using namespace einvoice;

// Stands in for the mail window: it keeps the session and returns without sending, which is why
// the mailing call reports false even when addresses exist.
class KeepSessionOpener : public EmailFormOpener {
 public:
  void exec(EmailSession& s) override {
    // Copied, so the test can inspect the session after the call that supplied it has returned.
    session = s;
    ++shown;
  }
  EmailSession session;
  int shown = 0;
};

class ArchiveMailingTest : public storage_testing::ArchiveTest {
 protected:
  void TearDown() override {
    // The registered opener is a member of this fixture, so the pointer is cleared before the
    // fixture is destroyed and the pointer left dangling.
    SetEmailFormOpener(nullptr);
    ArchiveTest::TearDown();
  }
  storage::PArchivio clients(const QStringList& addresses) {
    const int length = 20 + 30 + 1;
    WriteSchema(QStringLiteral("CLIENTI"), {QStringLiteral("Ragione Sociale"), QStringLiteral("Email")}, {20, 30},
                storage::GetRecordClassForLength(length));
    QList<std::tuple<QString, int, bool>> records;
    const QStringList names{QStringLiteral("ROSSI SRL"), QStringLiteral("BIANCHI SPA"), QStringLiteral("VERDI SNC")};
    // The list may be shorter than the three names: value(i) gives an empty string past its end,
    // so that client's email field is 30 blanks. Padding does not cut longer text, so names must
    // fit 20 characters and addresses 30.
    for (int i = 0; i < names.size(); ++i)
      records.append({names[i].leftJustified(20) + addresses.value(i).leftJustified(30), i + 1, false});
    WriteRecords(QStringLiteral("CLIENTI"), storage::GetRecordClassForLength(length), records);
    storage::PArchivio a = storage::ClientsArchive();
    EXPECT_TRUE(storage::LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
    a->DAT.CorrCampiDef3[1] = 1;
    // Field numbers follow the schema above, counted from 1: the name is field 1 and the email
    // field 2.
    a->DAT.iNcEmail = 2;
    a->DAT.SegnErrIndEmailOk = true;
    return a;
  }
  KeepSessionOpener opener;
};

TEST_F(ArchiveMailingTest, AddressesGoInCcnAndTheMissingAreNamed) {
  storage::PArchivio a = clients({QStringLiteral("info@rossi.it"), {}, QStringLiteral("amministrazione@verdi.it")});
  SetEmailFormOpener(&opener);
  EXPECT_FALSE(SendEmailToArchiveRecords(a, true));  // the window was closed without sending
  ASSERT_EQ(opener.shown, 1);
  // Each address is followed by a comma, the last one included.
  EXPECT_EQ(opener.session.bcc, QStringLiteral("info@rossi.it,amministrazione@verdi.it,"));
  EXPECT_FALSE(opener.session.showSkip);
  EXPECT_TRUE(opener.session.attachments.isEmpty());
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Non hanno l'indirizzo Email: BIANCHI SPA")));
}

TEST_F(ArchiveMailingTest, OneAddressGoesInTheRecipient) {
  storage::PArchivio a = clients({QStringLiteral("info@rossi.it")});
  // Two of the three clients have no address here; with this flag off they are not reported, so no
  // message is expected.
  a->DAT.SegnErrIndEmailOk = false;
  SetEmailFormOpener(&opener);
  SendEmailToArchiveRecords(a, true);
  EXPECT_EQ(opener.session.to, QStringLiteral("info@rossi.it"));
  EXPECT_TRUE(opener.session.bcc.isEmpty());
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

TEST_F(ArchiveMailingTest, NoAddressSendsNothing) {
  storage::PArchivio a = clients({});
  SetEmailFormOpener(&opener);
  EXPECT_FALSE(SendEmailToArchiveRecords(a, true));
  EXPECT_EQ(opener.shown, 0);
  // The flag for missing addresses is still on, yet only this one message appears.
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Non vi sono indirizzi email fra ")));
}

}  // namespace
