// The e-invoice progressive of a document and the shared register of e-invoice file names.
#include "documents/einvoice_register.h"

#include <QDir>
#include <QFile>

#include "core/binary_record.h"
#include "core/globals.h"
#include "core/multi_user.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_value.h"
#include "server_folder_fixture.h"
#include "support/worker_processes.h"

using namespace documents;

namespace {

// Checks the short code computed from a document's year, series and number, and the register that
// remembers which document each e-invoice file name belongs to. The register is one file of
// fixed-size records in the server folder; the tests call the registering function and then read
// the raw bytes back, so both the layout and the absence of unwanted writes are verified. A name
// already held by another document raises a question, whose answer the tests queue beforehand. The
// last test starts two worker processes that write to the same register at once.
class EInvoiceRegisterTest : public ServerFolderTest {
 protected:
  // The printed number goes in the header apart from the document number, because the code for
  // years up to 2018 is computed from it.
  static void useDocument(int year, int series, int number, int printed = 0) {
    useContext(kSalesInvoice, year, series, number);
    DocHeader().NumDoc = number;
    DocHeader().NUM_FATT = printed;
  }
  QByteArray registerBytes() const { return readFile(QStringLiteral("NumDocPA.Arc")); }
};

struct Entry {
  int year, number, series;
  QString name;
};

// Record n starts at n times the record size, with the year at byte 0, the number at 2, the series
// at 6 and the name from 7. The values are returned by position, so their order must follow the
// fields of Entry. Callers check the size of the file first, since a slice past the end would come
// back short.
Entry EntryAt(const QByteArray& bytes, int n) {
  const core::BinaryRecord r(bytes.mid(n * kEInvoiceRegisterRecordSize, kEInvoiceRegisterRecordSize));
  return {r.u16(0), r.i32(2), r.u8(6), r.shortString(7, kEInvoiceRegisterNameLength)};
}

}  // namespace

TEST_F(EInvoiceRegisterTest, ProgressiveFromYearSeriesAndNumber) {
  struct Case {
    int year, series, number, printed, sendNumber;
    const char* expected;
  };
  // In the two 2018 rows, series 3 with printed number 1 gives 150,000 + 1, the same as series 0
  // with 150,001, so the codes are equal; the document number 999 plays no part.
  const Case cases[] = {
      {2025, 0, 1, 0, 0, "TH8BB"},
      {2025, 1, 1, 0, 0, "JS0DB"},
      {2025, 0, 1, 0, 1, "TH8BB"},  // counter 1 is still the first sending
      {2025, 0, 1, 0, 2, "92ZJV"},
      // Up to 2018 the printed number counts, and series step by 50,000 (3 x 50,000 = 1,000 x 150).
      {2018, 3, 999, 1, 0, "10F87"},
      {2018, 0, 999, 150001, 0, "10F87"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    useDocument(c.year, c.series, c.number, c.printed);
    EXPECT_EQ(EInvoiceProgressiveOf(CurrentDocumentRef(), DocHeader(), c.sendNumber), QLatin1String(c.expected));
  }
}

TEST_F(EInvoiceRegisterTest, SellerCodeComesFromTheVatNumberDoubledToTenCharacters) {
  useDocument(2025, 0, 1);
  EXPECT_EQ(EInvoiceProgressiveWithSellerCodeOf(CurrentDocumentRef(), DocHeader()),
            QStringLiteral("TH8BB"));  // no VAT number
  // The blanks are trimmed before the doubling, so this becomes 1234512345, the value set next.
  core::G().SellerVatNumber = QStringLiteral(" 12345 ");
  const QString shortOne = EInvoiceProgressiveWithSellerCodeOf(CurrentDocumentRef(), DocHeader());
  core::G().SellerVatNumber = QStringLiteral("1234512345");
  EXPECT_EQ(shortOne, EInvoiceProgressiveWithSellerCodeOf(CurrentDocumentRef(), DocHeader()))
      << "five characters are doubled once";
  core::G().SellerVatNumber = QStringLiteral("01234567897");
  const QString full = EInvoiceProgressiveWithSellerCodeOf(CurrentDocumentRef(), DocHeader());
  // Three characters for the seller come before the five of the progressive.
  ASSERT_EQ(full.size(), 8);
  EXPECT_TRUE(full.endsWith(QStringLiteral("TH8BB")));
  // This is the previous number written twice: if eleven characters were doubled too, the two
  // results would be equal.
  core::G().SellerVatNumber = QStringLiteral("0123456789701234567897");
  EXPECT_NE(EInvoiceProgressiveWithSellerCodeOf(CurrentDocumentRef(), DocHeader()), full)
      << "eleven characters are not doubled";
}

TEST_F(EInvoiceRegisterTest, ANewNameAddsOneRecordAndTheSameDocumentAsksNothing) {
  // A blank name still returns true, so the caller is not stopped.
  EXPECT_TRUE(RegisterEInvoiceFileName(QStringLiteral("  "), 2025, 1, 0));
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("NumDocPA.Arc")))) << "an empty name writes nothing";

  // The name is trimmed and put in upper case before it is stored, which is why the differently
  // typed name further down is recognised as the same one.
  EXPECT_TRUE(RegisterEInvoiceFileName(QStringLiteral(" it01234567897_th8bb.xml "), 2025, 1, 0));
  QByteArray bytes = registerBytes();
  ASSERT_EQ(bytes.size(), 60);
  const Entry e = EntryAt(bytes, 0);
  EXPECT_EQ(e.year, 2025);
  EXPECT_EQ(e.number, 1);
  EXPECT_EQ(e.series, 0);
  EXPECT_EQ(e.name, QStringLiteral("IT01234567897_TH8BB.XML"));
  EXPECT_EQ(bytes.mid(32), QByteArray(28, '\0'));

  EXPECT_TRUE(RegisterEInvoiceFileName(QStringLiteral("IT01234567897_TH8BB.xml"), 2025, 1, 0));
  EXPECT_EQ(registerBytes(), bytes) << "the same document's name is not written again";
  EXPECT_TRUE(port.boxes().isEmpty());

  EXPECT_TRUE(RegisterEInvoiceFileName(QStringLiteral("IT01234567897_JS0DB.xml"), 2025, 1, 1));
  bytes = registerBytes();
  ASSERT_EQ(bytes.size(), 120);
  EXPECT_EQ(EntryAt(bytes, 1).name, QStringLiteral("IT01234567897_JS0DB.XML"));
  EXPECT_EQ(EntryAt(bytes, 1).series, 1);
}

TEST_F(EInvoiceRegisterTest, ANameOfAnotherDocumentAsksAndNoKeepsTheRegister) {
  ASSERT_TRUE(RegisterEInvoiceFileName(QStringLiteral("IT1_AAAAA.xml"), 2025, 7, 1));
  const QByteArray before = registerBytes();

  // The answer must be queued before the call that asks: 2 refuses, 1 confirms.
  port.answerNext(2);
  EXPECT_FALSE(RegisterEInvoiceFileName(QStringLiteral("IT1_AAAAA.xml"), 2026, 3, 0));
  ASSERT_EQ(port.boxes().size(), 1);
  // The question names the document that holds the name now, not the one asking; series 1 is shown
  // as the letter B.
  EXPECT_EQ(port.boxes()[0].text, QStringLiteral("Nome file duplicato: IT1_AAAAA.XML (anno 2025 N. doc. 7/B). "
                                                 "Confermi comunque la creazione del documento in Xml."));
  EXPECT_EQ(registerBytes(), before);

  port.answerNext(1);
  EXPECT_TRUE(RegisterEInvoiceFileName(QStringLiteral("IT1_AAAAA.xml"), 2026, 3, 0));
  const QByteArray after = registerBytes();
  ASSERT_EQ(after.size(), 60) << "the record is rewritten in place";
  const Entry e = EntryAt(after, 0);
  // After the confirmation the name belongs to the new document, and the register no longer
  // mentions document 7/B of 2025.
  EXPECT_EQ(e.year, 2026);
  EXPECT_EQ(e.number, 3);
  EXPECT_EQ(e.series, 0);
}

TEST_F(EInvoiceRegisterTest, ARegisterThatCannotBeOpenedIsReportedAndNeverRecreated) {
  // Something that exists but does not open as a file: it must not be replaced by an empty register.
  ASSERT_TRUE(QDir(dataFolder()).mkpath(QStringLiteral("NumDocPA.Arc")));
  // The user is told of the failure but the result is still true, so an unusable register does not
  // block the e-invoice.
  EXPECT_TRUE(RegisterEInvoiceFileName(QStringLiteral("IT1_AAAAA.xml"), 2025, 1, 0));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(
      port.messageTexts()[0].contains(QStringLiteral("Il registro dei nomi dei file Xml non può essere aperto")));
  EXPECT_TRUE(QFileInfo(pathOf(QStringLiteral("NumDocPA.Arc"))).isDir());
}

// Two stations register names at the same time: no record is lost to the other's write.
namespace einvoice_register_worker {
constexpr int kNames = 200;
const char* const kFolderVariable = "BRISOVAL_EINVOICE_REGISTER_FOLDER";
const char* const kStationVariable = "BRISOVAL_EINVOICE_REGISTER_STATION";
}  // namespace einvoice_register_worker

TEST_F(EInvoiceRegisterTest, TwoStationsRegisteringTogetherLoseNoName) {
  using namespace einvoice_register_worker;
  // This text must match the suite and test name of the worker below, which an ordinary run skips
  // because of its DISABLED_ prefix.
  ASSERT_TRUE(testing_support::RunWorkerProcesses(
      QStringLiteral("EInvoiceRegisterWorker.DISABLED_RegisterNames"),
      testing_support::StationEnvironments(kFolderVariable, dataFolder(), kStationVariable, 2)));
  const QByteArray bytes = registerBytes();
  // A record overwritten by the other station would shorten the file; the set of names then shows
  // that none was stored twice in place of another.
  ASSERT_EQ(bytes.size(), 2 * kNames * kEInvoiceRegisterRecordSize);
  QSet<QString> names;
  for (int n = 0; n < 2 * kNames; ++n) names.insert(EntryAt(bytes, n).name);
  EXPECT_EQ(names.size(), 2 * kNames);
}

// The station process of the test above, run only when that test starts it.
TEST(EInvoiceRegisterWorker, DISABLED_RegisterNames) {
  using namespace einvoice_register_worker;
  const QString folder = qEnvironmentVariable(kFolderVariable);
  // The value is 0 when the variable is unset or not a number, so stations count from 1.
  const int station = qEnvironmentVariableIntValue(kStationVariable);
  if (folder.isEmpty() || station < 1) {
    GTEST_SKIP() << "started only by the two-station test";
  }
  // No fixture prepares this process: it resets the global state itself, then points the server
  // folder at the one shared by both stations.
  core::ResetAllState();
  core::WorkingFolders().ServerFolder = core::MakeDataRelativeFolder(folder);
  // The station is part of the name and is also the series, so no name or document is common to
  // the two processes and no question is raised.
  for (int i = 0; i < kNames; ++i)
    ASSERT_TRUE(RegisterEInvoiceFileName(QStringLiteral("S%1_%2.XML").arg(station).arg(i), 2025, i, station));
}
