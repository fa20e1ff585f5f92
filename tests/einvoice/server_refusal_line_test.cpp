// The server's words the mail errors end with: the lines of a refusal, SMTP or IMAP, and no other.
#include <gtest/gtest.h>

#include "einvoice/mail_transport.h"

namespace {

TEST(ServerRefusalLineTest, OnlyRefusalsGiveTheirWords) {
  struct Case {
    const char* received;
    const char* words;
  };
  const Case cases[] = {
      {"535 5.7.8 Authentication credentials invalid\r\n", "535 5.7.8 Authentication credentials invalid"},
      {"550-5.1.1 Mailbox unavailable\r\n", "550-5.1.1 Mailbox unavailable"},
      {"421 Servizio non disponibile", "421 Servizio non disponibile"},
      {"250 OK\r\n", ""},
      {"220 mail.example ESMTP ready\r\n", ""},
      {"334 VXNlcm5hbWU6\r\n", ""},
      {"A002 NO [AUTHENTICATIONFAILED] Authentication failed.\r\n", "NO [AUTHENTICATIONFAILED] Authentication failed."},
      {"A003 BAD Error in IMAP command\r\n", "BAD Error in IMAP command"},
      {"* BYE Server shutting down\r\n", "BYE Server shutting down"},
      {"A004 OK Logged in\r\n", ""},
      {"* 3 EXISTS\r\n", ""},
      {"A005 NOTHING here\r\n", ""},
      {"* SEARCH 1 2 3\r\n", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.received);
    EXPECT_EQ(einvoice::ServerRefusalLine(QByteArray(c.received)), QString::fromUtf8(c.words));
  }
  // A long line is cut: the words of a reply, never a message's text.
  EXPECT_EQ(einvoice::ServerRefusalLine("554 " + QByteArray(5000, 'x') + "\r\n").size(), 200);
}

// The conversation's last refusal is kept over the lines that follow it.
TEST(ServerRefusalLineTest, TheLastRefusalIsKept) {
  QString kept;
  for (const char* line : {"* OK Server ready\r\n", "A001 NO [AUTHENTICATIONFAILED] Authentication failed.\r\n",
                           "A002 NO [UNAVAILABLE] Try later\r\n", "* OK still here\r\n", "A003 OK Logout\r\n"})
    einvoice::KeepServerRefusal(kept, line);
  EXPECT_EQ(kept, QStringLiteral("NO [UNAVAILABLE] Try later"));
}

}  // namespace
