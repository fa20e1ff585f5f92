// The check and the update of documents' data, and the check of the document files that the
// archive integrity check runs, on documents saved in a data folder.
#include "documents/documents_check.h"

#include "core/program_log.h"
#include "core/text_file.h"
#include "document_store_fixture.h"
#include "documents/document_cancellation.h"
#include "documents/document_store_numbers.h"
#include "documents/documents_services.h"

using namespace documents;

namespace {

// Saves a few documents through the fixture, runs a check or an update over them and compares the
// returned count with the error log and the messages. The data check and the update take a range
// and a set of options. The check of the files works on the raw records instead, so its test first
// proves the files sound, then damages a key and a line record on disk and runs it again. Log
// lines are compared by position, so the order of the findings matters.
class DocumentsCheckTest : public DocumentStoreTest {
 protected:
  QStringList errorLog() const {
    QStringList lines;
    core::ReadTextLines(core::GetArchiveErrorLogFile(), lines);
    return lines;
  }
  static DocumentsRange range(int first, int last) {
    return {.kind = 1, .series = 0, .year = 2026, .first = first, .last = last};
  }
};

TEST_F(DocumentsCheckTest, EachDateIsComparedWithTheOneJustBeforeIt) {
  ASSERT_TRUE(saveNew(1, 1, 7, 0, 10, 3));
  ASSERT_TRUE(saveNew(2, 1, 7, 0, 8, 3));
  ASSERT_TRUE(saveNew(3, 1, 7, 0, 9, 3));
  // The dates are 10, 8 and 9 March. Document 2 is earlier than document 1 and is reported;
  // document 3 is compared with document 2 only, so 9 after 8 passes although it is still before
  // the 10th.
  EXPECT_EQ(CheckDocumentsData(range(1, 3), {.date = true}), 1);
  const QStringList log = errorLog();
  // One finding gives three lines: the heading, the finding and the total.
  ASSERT_EQ(log.size(), 3);
  EXPECT_TRUE(log[0].endsWith(QStringLiteral(" - Controllo Fatture Emesse anno 2026 bollettario A (Data doc.)")));
  EXPECT_EQ(log[1],
            QStringLiteral("Il documento N. 2 ha la data non in successione (doc. 1 10/03/2026   doc. 2 08/03/2026)"));
  EXPECT_EQ(log[2], QStringLiteral("Trovato un solo errore"));
  EXPECT_EQ(port.progressLog(), log);
}

TEST_F(DocumentsCheckTest, TaxIdsAndNumbersAreCheckedAndDeletedDocumentsPassedOver) {
  ASSERT_TRUE(saveNew(1, 1, 7, 1));
  ASSERT_TRUE(saveNew(2, 1, 7, 5));
  ASSERT_TRUE(saveNew(3, 1, 7, 9));
  DeleteDocumentRange(3, 3, false);
  // Documents 1 and 2 each lack a tax id and document 2 carries number 5, which makes 3. If
  // document 3 were not deleted, its missing tax id and its number 9 would bring the count to 5.
  EXPECT_EQ(CheckDocumentsData(range(1, 3), {.vatNumber = true, .number = true}), 3);
  const QStringList log = errorLog();
  ASSERT_EQ(log.size(), 5);
  EXPECT_TRUE(log[0].endsWith(QStringLiteral("(Partita IVA  - N. doc.)")));
  EXPECT_EQ(log[1], QStringLiteral("Il Cliente Rossi Srl 7 è senza Partita IVA e Codice Fiscale nel doc. 1"));
  EXPECT_EQ(log[3], QStringLiteral("Il documento N. 2 ha il numero Fattura non corrispondente (N. Fattura = 5)"));
  EXPECT_EQ(log[4], QStringLiteral("Trovati 3 errori"));
}

TEST_F(DocumentsCheckTest, NoFindingSaysSo) {
  ASSERT_TRUE(saveNew(1, 1));
  EXPECT_EQ(CheckDocumentsData(range(1, 1), {.number = true, .date = true}), 0);
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Fine controllo documenti. Nessun errore trovato."));
}

TEST_F(DocumentsCheckTest, TheAnswersGetTheReplacedTextAndAnEmptySearchChangesNothing) {
  for (int n = 1; n <= 2; ++n) ASSERT_TRUE(saveNew(n, 2));
  ASSERT_TRUE(open(1));
  Doc().CurrentDocHeader.REC.RISPOSTE3[4] = QStringLiteral("Agente Rossi");
  ASSERT_TRUE(SaveCurrentDocument(false));
  // The count is of documents changed, not of documents in the range: both are visited, but only
  // the first holds the searched text.
  EXPECT_EQ(UpdateDocumentsData(range(1, 2),
                                {.item = 2, .find = QStringLiteral("Rossi"), .replace = QStringLiteral("Bianchi")}),
            1);
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Fine Aggiornamento dati. Aggiornati N. 1 doc."));
  ASSERT_TRUE(open(1));
  EXPECT_EQ(Doc().CurrentDocHeader.REC.RISPOSTE3[4], QStringLiteral("Agente Bianchi"));
  // Rewriting the header must leave the document's two lines attached to it.
  EXPECT_EQ(CountDocumentLines(), 2);
  EXPECT_EQ(UpdateDocumentsData(range(1, 2), {.item = 2}), 0);
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Nessun documento trovato"));
}

TEST_F(DocumentsCheckTest, TheFilesCheckFindsAHeaderOfAnotherDocumentAndABrokenChain) {
  for (int n = 1; n <= 3; ++n) ASSERT_TRUE(saveNew(n, 2));
  // The counters are global and are reset before each run, so that the figures below belong to one
  // run alone.
  DocumentCheckCounters() = {};
  bool errorFound = false;
  CheckDocumentFiles(1, 2026, 2026, errorFound);
  EXPECT_FALSE(errorFound);
  EXPECT_EQ(DocumentCheckCounters().checked, 3);
  EXPECT_EQ(DocumentCheckCounters().checkedFiles, QStringLiteral(" - Fatture Emesse 2026/A(3) "));

  // Key 2 points at the header of document 3; document 3's chain runs out of the file.
  QFile keys(BuildDocumentFileName(QStringLiteral("KEY"), false));
  ASSERT_TRUE(keys.open(QIODevice::ReadWrite));
  FILEKEY_TESTFATT2f key2 = keyRecord(2);
  key2.REC.NUMRECTEST = keyRecord(3).REC.NUMRECTEST;
  ASSERT_TRUE(WriteDocumentKeyRecord(keys, 2, key2));
  // Closing flushes the buffered key record, so the check reads the altered key from disk.
  keys.close();
  const qint64 first3 = keyRecord(3).REC.NUMRECDETT3;
  FileRec_DettFatt2v line = lineRecord(first3);
  // Three documents of two lines each use far fewer than 5000 records, so this link leads past the
  // end of the file.
  line.NREC_SUCC = 5000;
  writeLineRecord(first3, line);

  DocumentCheckCounters() = {};
  QFile::remove(core::GetArchiveErrorLogFile());
  CheckDocumentFiles(1, 2026, 2026, errorFound);
  EXPECT_TRUE(errorFound);
  EXPECT_EQ(DocumentCheckCounters().headerErrors, 1);
  // Key 2 now leads to the same header as key 3, yet the broken chain is counted once, under
  // document 3.
  EXPECT_EQ(DocumentCheckCounters().detailErrors, 1);
  const QStringList log = errorLog();
  ASSERT_EQ(log.size(), 2);
  EXPECT_EQ(log[0], QStringLiteral(" - Fatture Emesse Anno 2026/A k=2 nella Testata (Key=2) - (Test=3)"));
  EXPECT_TRUE(
      log[1].startsWith(QStringLiteral(" - Fatture Emesse Anno 2026/A k=3 Testata doc. 3 dett. 5000 fuori dal file")));
  // The current document is left as it was.
  EXPECT_EQ(Doc().CurrentDocKind, 1);
}

}  // namespace
