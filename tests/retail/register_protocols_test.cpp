// The receipt commands of the four register kinds, the command files byte for byte, and the
// serial register played through a pseudo-terminal pair.
#include "retail/register_protocols.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <future>
#include <thread>

#include "core/system_data.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "retail/loyalty_points.h"
#include "setup/forms/system_data_form.h"
#include "setup/system_data_session.h"
#include "support/data_folder_test.h"
#include "support/pty_pair.h"
#include "support/required_tools.h"

// Failed comparisons show the texts as they stand.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << '"' << b.toStdString() << '"'; }

namespace {

using retail::Receipt;
using retail::ReceiptLine;

class RegisterProtocolsTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    QDir().mkpath(pathOf(QStringLiteral("Cassa")));
    core::WorkingFolders().FiscalPrinterFolder = core::WorkingFolder(pathOf(QStringLiteral("Cassa/")));
  }
  // The register chosen as its owner chooses it: on the page "20-St-Fisc" of the system data,
  // with the folder its driver watches.
  void chooseRegister(int kind) {
    setup::SystemDataSession session(false, true, setup::CurrentSystemDataContext());
    setup::TFormDatSys form(session);
    entry::WidgetControlSet& c = form.Controls();
    c.setValue(QStringLiteral("ComboBox2"), kind - 10);
    c.setText(QStringLiteral("Edit_cr"), pathOf(QStringLiteral("Cassa/")));
    session.saveControls(c);
    ASSERT_EQ(core::SystemData().RegisterKind, kind);
  }
  static Receipt Sale(double qty, double price, double paid) {
    Receipt r;
    r.lines << ReceiptLine{QStringLiteral("Pantaloni"), qty, price, 22};
    r.total = qty * price;
    r.payments[0] = {0, paid};
    r.paidTotal = paid;
    return r;
  }
};

TEST_F(RegisterProtocolsTest, SerialLinesCarryQuantityPriceAndDepartment) {
  struct Case {
    double qty;
    QString line;
  };
  for (const Case& c :
       {Case{2, QStringLiteral("\"Pantaloni\"2*1250H1R")}, Case{1, QStringLiteral("\"Pantaloni\"1250H1R")},
        Case{1.5, QStringLiteral("\"Pantaloni\"1.50*1250H1R")}}) {
    const QStringList out = retail::ReceiptCommandsXonXoff(Sale(c.qty, 12.5, 0));
    EXPECT_EQ(out.value(0), c.line);
    EXPECT_EQ(out.value(1), QStringLiteral("1T"));  // a zero first payment in cash
  }
}

// The serial register's payment lines of a receipt of 16,47: a payment without
// amount closes it with what is still due, and is not sent once the receipt is closed.
TEST_F(RegisterProtocolsTest, SerialPaymentsWithoutAmountCloseWithTheRestOnce) {
  struct Case {
    const char* name;
    int count;
    double total;
    QList<double> amounts;  // payments 1.. in cash, card, cheque
    QStringList sent;
  };
  const Case cases[] = {
      {"cash short, card empty", 2, 16.47, {10, 0}, {"1000H1T", "3T"}},
      {"cash paid it all, card empty", 2, 16.47, {20, 0}, {"2000H1T"}},
      {"both empty", 2, 16.47, {0, 0}, {"1T"}},
      {"cash and card paid it all, cheque empty", 3, 16.47, {10, 6.47, 0}, {"1000H1T", "647H3T"}},
      {"an amount is always sent", 2, 16.47, {0, 10}, {"1T", "1000H3T"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Receipt r = Sale(1, c.total, 0);
    r.paymentCount = c.count;
    for (int i = 0; i < c.amounts.size(); ++i) r.payments[i] = {i == 0 ? 0 : i == 1 ? 1 : 3, c.amounts[i]};
    const QStringList out = retail::ReceiptCommandsXonXoff(r);
    EXPECT_EQ(out.mid(1), c.sent);
  }
}

TEST_F(RegisterProtocolsTest, ZeroPriceLineIsTextOrGiftByKind) {
  Receipt r = Sale(1, 0, 0);
  EXPECT_EQ(retail::ReceiptCommandsXonXoff(r).value(0), QStringLiteral("\"Pantaloni\"@"));
  EXPECT_EQ(retail::ReceiptCommandsWinEcrCom(r).value(2), QStringLiteral("CORT R1='Pantaloni'"));
  EXPECT_EQ(retail::ReceiptCommandsEla(r).value(1), QStringLiteral("112 ; Pantaloni ; 0 ; ; 1"));
  const QStringList rch = retail::ReceiptCommandsRch(r);
  EXPECT_EQ(rch.value(0), QStringLiteral("=\"/(- OMAGGIO -)"));
  EXPECT_EQ(rch.value(1), QStringLiteral("=R1/*1/(Pantaloni 22%)"));
}

TEST_F(RegisterProtocolsTest, RchReturnedLineRaisesTheWriteOff) {
  core::SystemData().RegisterKind = 13;  // 32 characters of description
  Receipt r = Sale(-1, 12.5, 0);
  const QStringList out = retail::ReceiptCommandsRch(r);
  EXPECT_EQ(out.value(0), QStringLiteral("=\"/(-12,50 RESO Pantaloni)"));
  EXPECT_TRUE(out.contains(QStringLiteral("=S")));
  EXPECT_TRUE(out.contains(QStringLiteral("=V-/$12.5")));
}

TEST_F(RegisterProtocolsTest, RchPricesDottedPaymentsInCents) {
  Receipt r = Sale(2, 12.5, 25);
  const QStringList out = retail::ReceiptCommandsRch(r);
  EXPECT_EQ(out.value(0), QStringLiteral("=R1/$12.5/*2/(Pantaloni 22%)"));
  EXPECT_TRUE(out.contains(QStringLiteral("=T1/(Contanti)/$2500")));
  core::SystemData().RegisterAmountsInCents = true;
  Receipt again = Sale(2, 12.5, 25);
  EXPECT_EQ(retail::ReceiptCommandsRch(again).value(0), QStringLiteral("=R1/$1250/*2/(Pantaloni 22%)"));
}

// An RCH sale line names the VAT of its line: a coded rate (code 1 at 4 %, 104) reads as its
// rate, as the VAT table labels it.
TEST_F(RegisterProtocolsTest, RchLinesNameTheRateOfTheirVatCode) {
  for (const auto& [code, shown] : {std::pair{22.0, "(Pantaloni 22%)"}, {104.0, "(Pantaloni 4%)"}}) {
    Receipt r = Sale(2, 12.5, 25);
    r.lines[0].vatCode = code;
    EXPECT_EQ(retail::ReceiptCommandsRch(r).value(0), QStringLiteral("=R1/$12.5/*2/") + QLatin1String(shown));
  }
}

TEST_F(RegisterProtocolsTest, NothingPaidClosesWithTheFirstPayment) {
  Receipt r = Sale(1, 12.5, 0);
  EXPECT_EQ(retail::ReceiptCommandsWinEcrCom(r).last(), QStringLiteral("CHIUS T=1"));
  const QStringList rch = retail::ReceiptCommandsRch(r);
  EXPECT_EQ(rch.value(rch.size() - 2), QStringLiteral("=T1/$0"));
}

TEST_F(RegisterProtocolsTest, LotteryOnlyWithCardFirstAndNeverOnEla) {
  Receipt r = Sale(1, 12.5, 12.5);
  r.lotteryVisible = true;
  r.lotteryCode = QStringLiteral("ABC123");
  EXPECT_FALSE(retail::ReceiptCommandsXonXoff(r).contains(QStringLiteral("\"ABC123\"167F;")));
  r.payments[0].kind = 1;
  EXPECT_TRUE(retail::ReceiptCommandsXonXoff(r).contains(QStringLiteral("\"ABC123\"167F;")));
  EXPECT_TRUE(retail::ReceiptCommandsWinEcrCom(r).contains(QStringLiteral("INP TERM=167")));
  EXPECT_FALSE(retail::ReceiptCommandsEla(r).join(QString()).contains(QStringLiteral("ABC123")));
}

TEST_F(RegisterProtocolsTest, NarrowWidthOnlyCuts) {
  core::SystemData().RegisterDescriptionWidth = 12;
  Receipt r = Sale(1, 0, 0);
  r.lines[0].text = QStringLiteral("Pantaloni lunghi");
  EXPECT_EQ(retail::ReceiptCommandsXonXoff(r).value(0), QStringLiteral("\"Pantaloni lu\"@"));
}

TEST_F(RegisterProtocolsTest, ShortPaymentCodesTakeTheKindsDefaults) {
  core::SystemData().RegisterPaymentCodes = QStringLiteral("7|8|");
  Receipt r = Sale(1, 12.5, 12.5);
  r.payments[0].kind = 1;
  EXPECT_EQ(retail::ReceiptCommandsWinEcrCom(r).value(4), QStringLiteral("CHIUS T=5,IMP=12.5"));
}

// A new installation's receipt of 2 x 12,50 paid by card, byte for byte as each register takes
// it: the card's payment code is the register kind's own (kind 12 sends the name).
TEST_F(RegisterProtocolsTest, ANewInstallationsCardReceiptInEachRegisterKind) {
  struct Case {
    int kind;
    QString file;
    QByteArray bytes;
  };
  const Case cases[] = {
      {11, QStringLiteral("RegCas.txt"),
       "CLEAR\r\nCHIAVE REG\r\nVEND REP=1,PREZZO=12.5,DES='Pantaloni',QTY=2\r\nSUBT\r\nCHIUS T=5,IMP=25\r\n"},
      {12, QStringLiteral("Scontrino.txt"),
       "1322 ; 2\r\n1325 ; 25,00 ; Pantaloni ; 1 ; 2 x 12,50 ; 0\r\n1332\r\n1329 ; 25,00 ; Carta ;  ; 0\r\n"
       "1323\r\n912 ; 1\r\n"},
      {13, QString(),
       "=R1/$12.5/*2/(Pantaloni 22%)\r\n=T4/(Carta)/$2500\r\n=D1/(T0T.           25,00)\r\n"
       "=D2/(RESTO           0,00)\r\n=c\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    QDir(pathOf(QStringLiteral("Cassa"))).removeRecursively();
    QDir().mkpath(pathOf(QStringLiteral("Cassa")));
    ASSERT_NO_FATAL_FAILURE(chooseRegister(c.kind));
    Receipt r = Sale(2, 12.5, 25);
    r.payments[0].kind = 1;  // "Carta"
    QStringList memo;
    ASSERT_TRUE(retail::SendReceiptToRegister(r, memo));
    const QStringList files = QDir(pathOf(QStringLiteral("Cassa"))).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    if (!c.file.isEmpty()) {
      EXPECT_EQ(files.first(), c.file);
    }
    EXPECT_EQ(readFile(QStringLiteral("Cassa/") + files.first()), c.bytes);
  }
}

TEST_F(RegisterProtocolsTest, CommandFileIsAnsiWithCrLfAndLogged) {
  core::SystemData().RegisterKind = 11;
  Receipt r = Sale(2, 12.5, 25);
  r.lines[0].text = QStringLiteral("Caffè");  // a code above 166 is left out
  QStringList memo;
  ASSERT_TRUE(retail::SendReceiptToRegister(r, memo));
  const QByteArray expected =
      "CLEAR\r\nCHIAVE REG\r\nVEND REP=1,PREZZO=12.5,DES='Caff',QTY=2\r\nSUBT\r\nCHIUS T=1,IMP=25\r\n";
  EXPECT_EQ(readFile(QStringLiteral("Cassa/RegCas.txt")), expected);
  QByteArray log;
  ASSERT_TRUE(core::ReadFileBytes(retail::GetRegisterLogFileName(), log));
  EXPECT_TRUE(log.contains(expected));
  EXPECT_TRUE(retail::GetRegisterLogFileName().endsWith(QStringLiteral("LogRegCassa_2026_12.dat")));
}

TEST_F(RegisterProtocolsTest, RchFilesInTheSameHundredthKeepDistinctNames) {
  core::SystemData().RegisterKind = 13;
  QStringList memo;
  Receipt a = Sale(1, 12.5, 12.5), b = Sale(1, 3, 3);
  ASSERT_TRUE(retail::SendReceiptToRegister(a, memo));
  ASSERT_TRUE(retail::SendReceiptToRegister(b, memo));  // the clock stands still in the tests
  EXPECT_EQ(QDir(pathOf(QStringLiteral("Cassa"))).entryList(QDir::Files).size(), 2);
}

TEST_F(RegisterProtocolsTest, UncreatableCommandFileFails) {
  core::SystemData().RegisterKind = 12;
  core::WorkingFolders().FiscalPrinterFolder = core::WorkingFolder(pathOf(QStringLiteral("manca/")));
  Receipt r = Sale(1, 12.5, 12.5);
  QStringList memo;
  EXPECT_FALSE(retail::SendReceiptToRegister(r, memo));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().first().contains(QStringLiteral("non è stato stampato")));
}

using testing_support::PtyPair;

// The serial register prints digits only: a returned line, a discount at a negative price or a
// return receipt would come out as a sale. Each is refused and nothing reaches the register.
TEST_F(RegisterProtocolsTest, SerialRefusesReturnedAndNegativeLines) {
  PtyPair pty;
  BRISOVAL_REQUIRE_INSTALLED_TOOL(pty.start(), "socat pseudo-terminal pair");
  core::SystemData().RegisterKind = 10;
  retail::RegisterLink().RegisterDevicePath = pty.registerEnd();
  struct Case {
    const char* name;
    Receipt receipt;
  };
  Receipt discount = Sale(1, 12.5, 10);
  discount.lines << ReceiptLine{QStringLiteral("Sconto"), 1, -2.5, 22};
  discount.total = 10;
  Receipt returned = Sale(1, 12.5, 0);
  returned.isReturn = true;
  const Case cases[] = {{"returned quantity", Sale(-1, 12.5, 0)},
                        {"discount at a negative price", discount},
                        {"return receipt", returned}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    port.clear();
    Receipt r = c.receipt;
    QStringList memo;
    EXPECT_FALSE(retail::SendReceiptToRegister(r, memo));
    EXPECT_TRUE(memo.isEmpty());
    EXPECT_EQ(port.messageTexts(),
              QStringList{QStringLiteral("Il registratore fiscale collegato alla porta seriale non accetta resi "
                                         "o righe negative: lo scontrino non è stato stampato.")});
    EXPECT_EQ(pty.read(1, 300), QByteArray()) << "nothing printed";
    EXPECT_FALSE(QFileInfo::exists(retail::GetRegisterLogFileName()));
  }
  // The same sale without the discount line is printed.
  Receipt sale = Sale(1, 12.5, 12.5);
  QStringList memo;
  std::thread writer([&] { EXPECT_TRUE(retail::SendReceiptToRegister(sale, memo)); });
  const QByteArray expected = "\"Pantaloni\"1250H1R\r\n1250H1T\r\n";
  EXPECT_EQ(pty.read(int(expected.size()), 5000), expected);
  writer.join();
}

TEST_F(RegisterProtocolsTest, SerialBytesArriveWholeAndWaitForXon) {
  PtyPair pty;
  BRISOVAL_REQUIRE_INSTALLED_TOOL(pty.start(), "socat pseudo-terminal pair");
  core::SystemData().RegisterKind = 10;
  retail::RegisterLink().RegisterDevicePath = pty.registerEnd();
  Receipt r = Sale(2, 12.5, 25);
  r.payments[0].kind = 1;  // "Carta": the serial register's code 3
  const QByteArray expected = "\"Pantaloni\"2*1250H1R\r\n2500H3T\r\n";

  // The XON below must follow the XOFF: on a loaded machine the writer may start late.
  std::promise<void> busy;
  retail::RegisterLink().PortReady = [&] {
    pty.send('\x13');  // XOFF: the register is busy
    pty.read(1, 200);  // (nothing comes back) while socat passes it on
    busy.set_value();
  };
  QStringList memo;
  bool sent = false;
  std::thread writer([&] { sent = retail::SendReceiptToRegister(r, memo); });
  busy.get_future().wait();
  const QByteArray held = pty.read(int(expected.size()), 300);
  pty.send('\x11');  // XON
  const QByteArray rest = pty.read(int(expected.size() - held.size()), 5000);
  writer.join();
  EXPECT_TRUE(held.isEmpty());
  EXPECT_EQ(held + rest, expected);
  EXPECT_TRUE(sent);
}

// The register stops taking bytes part-way through a long receipt (its paper runs out): the far
// end reads the first lines, then stops reading until the cashier has been asked "Scontrino troppo
// lungo (" taken "\\" length "). Continuo?". "Sì" sends the rest, so every byte reaches the
// register once and in order, never the receipt again from its first line; "No" gives up with
// what it took, the receipt counts as not sent, and a box says how much the register holds and
// that the receipt must be cancelled there.
TEST_F(RegisterProtocolsTest, AStalledRegisterIsSentTheRestNeverTheReceiptAgain) {
  core::SystemData().RegisterKind = 10;
  Receipt r = Sale(1, 12.5, 0);
  r.lines.clear();
  for (int i = 1; i <= 5000; ++i)
    r.lines << ReceiptLine{QStringLiteral("Vite %1").arg(i, 4, 10, QLatin1Char('0')), 1, 0.1, 22};
  const QByteArray expected = core::TextLinesBytes(retail::ReceiptCommandsXonXoff(r));
  ASSERT_GT(expected.size(), 60000) << "longer than what the line and socat hold unread";
  static const QRegularExpression question(
      QStringLiteral("^Scontrino troppo lungo \\((\\d+)\\\\(\\d+)\\)\\. Continuo\\?$"));
  for (const bool goOn : {true, false}) {
    SCOPED_TRACE(goOn ? "Sì" : "No");
    PtyPair pty;
    BRISOVAL_REQUIRE_INSTALLED_TOOL(pty.start(), "socat pseudo-terminal pair");
    retail::RegisterLink().RegisterDevicePath = pty.registerEnd();
    retail::RegisterLink().StallWaitMs = 300;  // the stalled register is not waited for half a minute
    port.clear();
    std::promise<void> asked;
    port.actOnNextQuestion([&] { asked.set_value(); });
    port.answerNext(goOn ? 1 : 2);
    port.answerUnscripted(1);  // a busy machine may keep the register waiting once more
    Receipt sent = r;
    QStringList memo;
    bool delivered = true;
    std::thread writer(
        [&] { delivered = retail::SendReceiptToRegister(sent, memo, retail::ReceiptMemo::WithTransfer); });
    QByteArray got = pty.read(1000, 5000);
    const bool wasAsked = asked.get_future().wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    got += pty.read(int(expected.size() + 1 - got.size()), 1000);  // reading again
    writer.join();
    ASSERT_TRUE(wasAsked);
    ASSERT_FALSE(port.boxes().isEmpty());
    const QRegularExpressionMatch first = question.match(port.boxes().first().text);
    ASSERT_TRUE(first.hasMatch()) << port.boxes().first().text.toStdString();
    const qint64 taken = first.captured(1).toLongLong();
    EXPECT_GE(taken, 1000);
    EXPECT_LT(taken, expected.size());
    EXPECT_EQ(first.captured(2).toLongLong(), expected.size());
    EXPECT_EQ(delivered, goOn);
    if (goOn) {
      EXPECT_TRUE(got == expected) << "taken " << got.size() << " bytes of " << expected.size();
      EXPECT_EQ(memo.last(), QStringLiteral("Dati trasferiti: %1\\%1").arg(expected.size()));
    } else {
      EXPECT_TRUE(got == expected.left(taken)) << "taken " << got.size() << " bytes of " << taken;
      EXPECT_EQ(memo.last(), QStringLiteral("Dati trasferiti: %1\\%2").arg(taken).arg(expected.size()));
      // The register holds a receipt printed in part: the cashier is told how much, and to cancel it there.
      EXPECT_EQ(port.boxes().last().text,
                QStringLiteral(
                    "Attenzione: Scontrino non completato: il registratore fiscale ha ricevuto %1 caratteri su %2. "
                    "Annullare lo scontrino sul registratore prima di inviarlo di nuovo, altrimenti le "
                    "righe già ricevute verranno stampate due volte.")
                    .arg(taken)
                    .arg(expected.size()));
    }
  }
}

// "Inizializzare la COM del pc": the program sets the line up (9600 baud, XON/XOFF) at the
// run's first receipt ("all'avvio"), at every receipt ("ad ogni scontrino") or never ("non
// inizializzare", the line as the system set it). Between the two receipts of a run the line is
// set to 38400 baud without flow control, as another program or stty might.
TEST_F(RegisterProtocolsTest, TheSerialLineIsSetUpWhenTheSystemDataSay) {
  PtyPair pty;
  BRISOVAL_REQUIRE_INSTALLED_TOOL(pty.start(), "socat pseudo-terminal pair");
  core::SystemData().RegisterKind = 10;
  retail::RegisterLink().RegisterDevicePath = pty.registerEnd();
  const int line = ::open(pty.registerEnd().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
  ASSERT_GE(line, 0);
  struct Case {
    int mode;
    bool firstSetUp, secondSetUp;
  };
  const Case cases[] = {{0, true, false}, {1, true, true}, {2, false, false}};
  const QByteArray expected = "\"Pantaloni\"1250H1R\r\n1250H1T\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    core::SystemData().RegisterComInitMode = c.mode;
    retail::RegisterLink().RegisterComInitialised = false;  // a new run of the program
    for (const bool setUp : {c.firstSetUp, c.secondSetUp}) {
      testing_support::SetLineAsAnotherProgram(line);
      Receipt r = Sale(1, 12.5, 12.5);
      QStringList memo;
      bool sent = false;
      std::thread writer([&] { sent = retail::SendReceiptToRegister(r, memo); });
      EXPECT_EQ(pty.read(int(expected.size()), 5000), expected);
      writer.join();
      EXPECT_TRUE(sent);
      EXPECT_EQ(testing_support::LineSetUpForTheRegister(line), setUp);
    }
  }
  ::close(line);
  EXPECT_TRUE(port.boxes().isEmpty());
}

}  // namespace

namespace {

TEST_F(RegisterProtocolsTest, LoyaltySummaryFollowsTheTaxCode) {
  core::SystemDataState& s = core::SystemData();
  s.LoyaltyCardsEnabled = true;
  s.PointsThreshold = 10;
  s.PointsAtThreshold = 1;
  s.PointsStepAmount = 5;
  s.PointsPerStep = 1;
  s.RegisterDescriptionWidth = 40;
  retail::Loyalty().LoyaltyClientName = QStringLiteral("Rossi Mario");
  retail::Loyalty().LoyaltyClientPoints = 20;
  Receipt r = Sale(1, 27.5, 27.5);
  r.taxCode = QStringLiteral("RSSMRA80A01H501U");
  const QStringList out = retail::ReceiptCommandsXonXoff(r);
  EXPECT_TRUE(out.contains(QStringLiteral("\"SALDO PRECEDENTE 20\"@")));
  EXPECT_TRUE(out.contains(QStringLiteral("\"PUNTI SCONTRINO 4\"@")));
  EXPECT_TRUE(out.contains(QStringLiteral("\"PUNTI TOTALI 24\"@")));
}

}  // namespace

namespace {

TEST_F(RegisterProtocolsTest, AbsentSerialRegisterAsksAgainAndGivingUpFails) {
  core::SystemData().RegisterKind = 10;
  retail::RegisterLink().RegisterDevicePath = pathOf(QStringLiteral("nessuna-porta"));
  port.answerNext(1);  // "Riprovo?": Yes
  port.answerNext(2);  // then No
  Receipt r = Sale(1, 12.5, 12.5);
  QStringList memo;
  EXPECT_FALSE(retail::SendReceiptToRegister(r, memo));
  EXPECT_EQ(port.pendingAnswers(), 0);
  EXPECT_FALSE(QFileInfo::exists(retail::GetRegisterLogFileName()));
}

}  // namespace
