// The FILCONAD invoice summary file of the listed invoices, checked against a line worked out by
// hand from the fixed layout.
#include "summaries/summary_filconad.h"

#include <QFile>

#include "articles_summary_fixture.h"
#include "core/folder_checks.h"
#include "documents/document_files.h"
#include "documents/document_parameters_state.h"
#include "exchange/print_post_settings.h"
#include "session_scope.h"

using namespace summaries;

namespace {

// Saves invoices in the test's data folder, has WriteFilconadSummaryOf write the summary of a list
// of references, then reads the text file back and checks it by column. SetUp names the target
// folder and the supplier code, saveInvoice builds the documents, refs turns numbers into
// references and writtenLines splits the result. Each call asks for a confirmation through `port`,
// so an answer must be queued before it: 1 goes on, 2 gives up.
class SummaryFilconadTest : public OrderingTest {
 protected:
  void SetUp() override {
    OrderingTest::SetUp();
    use(1);
    core::CompanyNaming().FilconadFolder = dataFolder() + QStringLiteral("Filconad");
    exchange::FilconadSettings().FilconadSupplierCode = QStringLiteral("F00123|COOP5");
  }
  // Invoice `number` with 22 % on 100,00 and the store in answer 6; header changes the rest.
  static void saveInvoice(int number, const std::function<void(documents::Rec_TestFatt2v&)>& header = {}) {
    saveDocument(number, QStringLiteral("Supermercati Riuniti Spa"), {{QStringLiteral("A"), 1}},
                 [&](documents::Rec_TestFatt2v& h) {
                   h.ALFN_FATT2 = QString::number(number) + QStringLiteral("/A");
                   h.TOT_FATTURA = 122;
                   h.TOTALI_IMP[1] = 100;
                   h.ALQ_IVA[1] = 22;
                   h.RISPOSTE3[6] = QStringLiteral("PV0042");
                   // Runs last so that a test can overwrite the values above. The default is an
                   // empty std::function, and calling one throws, hence the check. The total of
                   // 122 is 100 plus 22 % and does not follow what a test changes here.
                   if (header) header(h);
                 });
  }
  static QList<SummaryDocumentRef> refs(std::initializer_list<int> numbers) {
    QList<SummaryDocumentRef> list;
    for (int n : numbers) list.append({.number = n, .series = 0, .year = 2026});
    return list;
  }
  QStringList writtenLines() const {
    // Latin-1 gives one character per byte, so the offsets used in the tests are byte columns. The
    // empty piece after the last CR LF is dropped, and a blank line would be dropped as well.
    QFile f(dataFolder() + QStringLiteral("Filconad/FILCONAD-2026-12-12.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }
};

TEST_F(SummaryFilconadTest, AnInvoiceAt22PercentGivesTheHandComputedLine) {
  saveInvoice(15);
  port.answerNext(1);
  ASSERT_TRUE(WriteFilconadSummaryOf(SessionScope(), refs({15})));
  EXPECT_EQ(port.boxes().first().text,
            QStringLiteral("Confermi esportazione Riepilogo su Filconad \"FILCONAD-2026-12-12.txt\""));
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Fine scrittura su file"));
  QFile expected(testing_support::TestDataPath(QStringLiteral("summaries/filconad_invoice_22.txt")));
  ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
  // The expected file ends with CR LF, which writtenLines has already split away, so its last two
  // characters are cut before comparing.
  EXPECT_EQ(writtenLines(), QStringList{QString::fromLatin1(expected.readAll()).chopped(2)});
}

TEST_F(SummaryFilconadTest, EveryLineIs249CharactersAndTypedByItsKind) {
  struct Case {
    int number;
    bool creditNote;
    const char* name;
    const char* type;
  };
  // The credit note has both its flag and its name set; the debit note differs from the plain
  // invoice by its name alone.
  const Case cases[] = {
      {1, false, "Fattura", "FA"}, {2, true, "Nota di Credito", "NC"}, {3, false, "Nota di Debito", "ND"}};
  for (const Case& c : cases) {
    saveInvoice(c.number, [&](documents::Rec_TestFatt2v& h) {
      h.NotaCreditoOk = c.creditNote;
      h.NomeDoc = QString::fromUtf8(c.name);
      h.TOTALI_IMP[2] = 50;
      h.ALQ_IVA[2] = 4;
    });
  }
  // A row without a number is passed over.
  port.answerNext(1);
  ASSERT_TRUE(WriteFilconadSummaryOf(SessionScope(), refs({1, 0, 2, 3})));
  const QStringList lines = writtenLines();
  ASSERT_EQ(lines.size(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(cases[i].type);
    EXPECT_EQ(lines[i].size(), kFilconadLineWidth);
    EXPECT_EQ(lines[i].mid(34, 2), QString::fromLatin1(cases[i].type));
    // Slot 2: 50,00 at 4 % gives 2,00 of tax and the rate 040.
    EXPECT_EQ(lines[i].mid(113, 34), QStringLiteral("0000000005000040     0000000000200"));
  }
}

TEST_F(SummaryFilconadTest, ADamagedInvoiceIsReportedAndLeftOutAndTheEditedOneIsLeftAlone) {
  saveInvoice(1);
  saveInvoice(2);
  // Invoice 1's header damaged in both copies.
  for (const bool mirror : {false, true}) {
    QFile f(documents::BuildDocumentFileName(QStringLiteral("TST"), mirror));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(0));
    // Only four bytes change: ReadWrite does not truncate, so invoice 2 further on stays readable
    // and its line can still be expected.
    ASSERT_EQ(f.write(QByteArray::fromHex("63000000")), 4);
  }
  // The user is entering invoice 7, not saved yet.
  StartSummaryDocument(7, QStringLiteral("Verdi Snc"), {});
  const documents::FileRec_TestFatt2v edited = documents::Doc().CurrentDocHeader;
  port.answerNext(1);
  ASSERT_TRUE(WriteFilconadSummaryOf(SessionScope(), refs({1, 2})));
  ASSERT_GE(port.boxes().size(), 2);
  // Box 0 is the confirmation, so the report of the damage is box 1. The call still returns true.
  EXPECT_TRUE(port.boxes()[1].text.endsWith(QStringLiteral(
      "Nella lettura del documento N.1: l'archivio è danneggiato e la copia di sicurezza non è leggibile")));
  const QStringList lines = writtenLines();
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(lines[0].mid(36, 7), QStringLiteral("0000002"));
  EXPECT_EQ(documents::Doc().CurrentDocNumber, 7);
  EXPECT_EQ(documents::Doc().CurrentDocHeader, edited);
}

TEST_F(SummaryFilconadTest, NotConfirmedOrNotWritableLeavesNoFile) {
  saveInvoice(1);
  port.answerNext(2);
  EXPECT_FALSE(WriteFilconadSummaryOf(SessionScope(), refs({1})));
  EXPECT_FALSE(QFile::exists(dataFolder() + QStringLiteral("Filconad/FILCONAD-2026-12-12.txt")));
  // A file where the folder should be: three attempts, then the error.
  QFile blocker(dataFolder() + QStringLiteral("Blocco"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  core::CompanyNaming().FilconadFolder = dataFolder() + QStringLiteral("Blocco");
  port.answerNext(1);
  EXPECT_FALSE(WriteFilconadSummaryOf(SessionScope(), refs({1})));
  EXPECT_TRUE(port.boxes().last().text.endsWith(QStringLiteral("Scrittura su FILCONAD-2026-12-12.txt")));
}

}  // namespace
