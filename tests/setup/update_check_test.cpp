// The update check against a list served on the loopback address, the reminder's dates and
// the dialog "Controllo Aggiornamenti".
#include "setup/update_check.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>

#include "../support/data_folder_test.h"
#include "../support/form_shots.h"
#include "core/clock.h"
#include "core/packed_date_calendar.h"
#include "core/system_data.h"
#include "setup/forms/update_check_form.h"
#include "setup/setup_services.h"

namespace {

// Answers every request with the list (HTTP/1.0, then closes).
class ListServer : public QTcpServer {
 public:
  // listen() gets no port, so the system picks a free one and address() reads it back. The replies
  // run as events on the thread that owns the server, so the code being tested has to let events
  // run while it waits, or it gets no answer.
  explicit ListServer(const QByteArray& body) : body_(body) {
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          // Data without the blank line that ends an HTTP request's headers is neither answered
          // nor counted.
          if (!socket->readAll().contains("\r\n\r\n")) return;
          ++requests;
          // Content-Length is the size in bytes, not in characters, so the reader knows where the
          // list ends; the body goes out with its line breaks unchanged.
          socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                        QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
          // disconnectFromHost lets the bytes still waiting go out before it closes, so the list
          // is not cut short.
          socket->disconnectFromHost();
        });
        // Deleted later from the event loop, because the socket is still sending its own signal
        // here.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }
  // Needs the server to be listening, since serverPort() is 0 otherwise.
  QString address() const { return QStringLiteral("http://127.0.0.1:%1/lista.txt").arg(serverPort()); }
  int requests = 0;

 private:
  QByteArray body_;
};

class UpdateCheckTest : public testing_support::FormsTest {
 protected:
  // Collects the text of each recorded box in order, so comparing the full list also proves that
  // no further box appeared.
  QStringList texts() const {
    QStringList list;
    for (const core::BoxRequest& b : port.boxes()) list << b.text;
    return list;
  }
};

TEST_F(UpdateCheckTest, TheFirstLineOfTheProgramDecides) {
  // A line holds code, day, month, year and release text, split by bars. The first one belongs to
  // ALTRO and holds BRV2 only inside its release text.
  const QStringList list = {QStringLiteral("ALTRO|01|01|2030|v9 (vedi BRV2)"), QStringLiteral("BRV2|15|03|2021| v2.1")};
  setup::UpdateListReading r = setup::ReadUpdateList(list, QStringLiteral("10/03/2021"));
  // The first line holding the code is taken, even inside another product's line.
  EXPECT_TRUE(r.lineFound);
  // 01/01/2030 comes from the ALTRO line; the program's own line would have given 15/03/2021.
  EXPECT_EQ(r.releaseDateText, QStringLiteral("01/01/2030"));
  r = setup::ReadUpdateList({QStringLiteral("BRV2|15|03|2021| v2.1")}, QStringLiteral("10/03/2021"));
  // 15/03/2021 is later than the program's 10/03/2021.
  EXPECT_TRUE(r.newer);
  // The blank after the last bar is kept, because the question joins this text straight onto the
  // date.
  EXPECT_EQ(r.releaseText, QStringLiteral(" v2.1"));
  // 01/03/2021 is before 10/03/2021, so the same product line is no update.
  EXPECT_FALSE(setup::ReadUpdateList({QStringLiteral("BRV2|01|03|2021|")}, QStringLiteral("10/03/2021")).newer);
  // With no program date to compare, the line that was not newer above counts as newer.
  EXPECT_TRUE(setup::ReadUpdateList({QStringLiteral("BRV2|01|03|2021|")}, QString()).newer);
  EXPECT_FALSE(setup::ReadUpdateList({QStringLiteral("ALTRO|01|03|2021|")}, QString()).lineFound);
}

TEST_F(UpdateCheckTest, ANewerReleaseAsksToDownload) {
  ListServer server("ALTRO|01|01|2020|\r\nBRV2|15|03|2021| (2.1)\r\n");
  setup::UpdateCheck().ListAddress = server.address();
  // The answer is queued before the call, because the question is asked and answered inside
  // RunUpdateCheck. Answer 1 makes it return true.
  port.answerNext(1);
  EXPECT_TRUE(setup::RunUpdateCheck(QStringLiteral("10/03/2021")));
  ASSERT_EQ(port.boxes().size(), 1);
  // The date is rebuilt from the three fields, and the blank before "(2.1)" is the one the list
  // carries.
  EXPECT_EQ(port.boxes()[0].text,
            QStringLiteral("E’ presente l'aggiornamento al programma del 15/03/2021 (2.1). Vuoi scaricarlo"));
  // One load is enough when the first one succeeds.
  EXPECT_EQ(server.requests, 1);
}

TEST_F(UpdateCheckTest, NoNewerReleaseSaysSoWithTheReleaseDate) {
  ListServer server("BRV2|01|03|2021|\n");
  setup::UpdateCheck().ListAddress = server.address();
  EXPECT_FALSE(setup::RunUpdateCheck(QStringLiteral("10/03/2021")));
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Non sono presenti nuovi aggiornamenti del programma\r\n"
                                                            " (data ultimo aggiornamento 01/03/2021)")});
}

TEST_F(UpdateCheckTest, ThreeFailedLoadsGiveTheErrorAndNoQuestion) {
  // Listening and closing again gives a port number with nobody behind it. The number is read
  // before close(), which resets it to 0.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const quint16 portNumber = closed.serverPort();
  closed.close();
  setup::UpdateCheck().ListAddress = QStringLiteral("http://127.0.0.1:%1/lista.txt").arg(portNumber);
  EXPECT_FALSE(setup::RunUpdateCheck(QStringLiteral("10/03/2021")));
  // However many loads fail, the user sees one box.
  EXPECT_EQ(texts(), QStringList{setup::UpdateCheckErrorText()});
  EXPECT_TRUE(port.messageTexts().first().startsWith(
      QStringLiteral("Non è possibile controllare la presenza di aggiornamenti")));
  // A list without the program's line gives the same error.
  port.clear();
  // The boxes were cleared just before, so the comparison below sees the second run's error alone.
  // This time the load works and it is the missing BRV2 line that gives the error.
  ListServer server("ALTRO|01|03|2021|\n");
  setup::UpdateCheck().ListAddress = server.address();
  EXPECT_FALSE(setup::RunUpdateCheck(QStringLiteral("10/03/2021")));
  EXPECT_EQ(texts(), QStringList{setup::UpdateCheckErrorText()});
}

TEST_F(UpdateCheckTest, AtStartTheReminderDecidesAndTheDialogWritesTheNextDate) {
  core::SystemDataState& s = core::SystemData();
  const double today = core::DateTimeFromDate(core::CurrentDate());
  int opened = 0;
  // Stands in for the dialog: it counts its openings and returns 30 days as if the user had typed
  // them.
  setup::SetUpdateDialogWindow([&opened](setup::UpdateDialogValues& v) {
    ++opened;
    v.intervalDays = 30;
  });
  // With no address nothing happens at start; the menu says that there is no address.
  setup::UpdateCheck().ListAddress.clear();
  EXPECT_FALSE(setup::CheckForUpdates(true));
  EXPECT_TRUE(texts().isEmpty());
  EXPECT_FALSE(setup::CheckForUpdates(false));
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(texts(), QStringList{setup::NoUpdateAddressText()});
  // An address that is not empty takes the check past the "no address" case, so from here on the
  // dates decide.
  setup::UpdateCheck().ListAddress = QStringLiteral("http://127.0.0.1:9/lista.txt");
  // Due in three days, so the check at start returns without opening the dialog.
  s.NextUpdateCheckDate = today + 3;
  EXPECT_FALSE(setup::CheckForUpdates(true));
  EXPECT_EQ(opened, 0);
  // Due: the dialog opens once a run; the interval goes from 15 to 30, the next date is today + 15.
  s.NextUpdateCheckDate = today - 1;
  s.UpdateCheckIntervalDays = 15;
  // Saved before the check, so the file holds 15 days and yesterday's date until the check itself
  // writes.
  ASSERT_TRUE(core::SaveSystemData());
  // Cleared by hand so that the next call counts as the first of a run.
  setup::UpdateCheck().UpdateCheckedThisRun = false;
  EXPECT_FALSE(setup::CheckForUpdates(true));
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(setup::CheckForUpdates(true));
  EXPECT_EQ(opened, 1);
  // The defaults overwrite the values in memory, so what is read below can come only from the
  // file.
  core::SetSystemDataDefaults();
  ASSERT_TRUE(core::LoadSystemData());
  EXPECT_EQ(s.UpdateCheckIntervalDays, 30);
  // The next date is counted with the interval valid before the dialog, hence 15 and not 30 days.
  EXPECT_EQ(s.NextUpdateCheckDate, today + 15);
  // From the menu the dialog always opens; unticked and unchanged nothing is written.
  setup::SetUpdateDialogWindow([&opened](setup::UpdateDialogValues& v) {
    ++opened;
    v.periodic = false;
  });
  // Matches the false the dialog returns, so the check finds no difference to save.
  s.UpdateCheckPeriodic = false;
  const QByteArray before = readFile(QStringLiteral("wiSys.dat"));
  EXPECT_FALSE(setup::CheckForUpdates(false));
  // The dialog opens here although it has already opened in this run and the next date is still
  // ahead.
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(readFile(QStringLiteral("wiSys.dat")), before);
}

// No update list is published: a new installation neither reminds at start nor says at the menu
// that the list cannot be reached; the menu says that no address is set.
TEST_F(UpdateCheckTest, AFreshInstallationHasNoAddressAndSaysSoOnlyAtTheMenu) {
  int opened = 0;
  setup::SetUpdateDialogWindow([&opened](setup::UpdateDialogValues&) { ++opened; });
  EXPECT_TRUE(setup::UpdateCheck().ListAddress.isEmpty());
  // With the reminder due, the silence at start can come only from the empty address.
  core::SystemData().NextUpdateCheckDate = core::DateTimeFromDate(core::CurrentDate()) - 1;  // the reminder is due
  EXPECT_FALSE(setup::CheckForUpdates(true));
  EXPECT_TRUE(texts().isEmpty());
  EXPECT_FALSE(setup::CheckForUpdates(false));
  EXPECT_EQ(texts(), QStringList{setup::NoUpdateAddressText()});
  // The empty address must not be reported as a failed load, which has a text of its own.
  EXPECT_FALSE(texts().join(QString()).contains(QStringLiteral("Non è possibile controllare")));
  EXPECT_EQ(opened, 0);
}

TEST_F(UpdateCheckTest, TheDialogShowsTheReminder) {
  setup::TFormTestAgg form({true, 15, false});
  form.show();
  EXPECT_TRUE(form.JvSpinEdit1->isVisible());
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormTestAgg")));
  form.CheckBox1->setChecked(false);
  EXPECT_FALSE(form.JvSpinEdit1->isVisible());
  EXPECT_FALSE(form.Values().periodic);
  // Hiding the interval does not reset it: the 15 days the form was made with are still returned.
  EXPECT_EQ(form.Values().intervalDays, 15);
}

}  // namespace
