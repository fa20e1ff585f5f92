// Reading saved documents as values: field by field as saved, from the mirror when the main files
// are damaged, a clear failure for a document that is not there, and the editing session's
// document left as it was.
#include "documents/document_read.h"

#include <QFile>

#include "document_store_fixture.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "documents/header_packing.h"

using namespace documents;

namespace {

struct SavedDocument {
  FileRec_TestFatt2v header;
  FILEKEY_TESTFATT2f key;
  QList<Rec_DettFatt2v> lines;
};

SavedDocument CurrentAsSaved() {
  SavedDocument saved{Doc().CurrentDocHeader, Doc().CurrentDocKey, {}};
  for (const ARTC* p = Doc().CurrentDocLines; p; p = p->Pasucc) saved.lines.append(p->REC);
  return saved;
}

void ExpectSame(const Document& read, const SavedDocument& saved) {
  EXPECT_EQ(read.header, saved.header);
  EXPECT_EQ(read.key, saved.key);
  EXPECT_EQ(LineRecordsOf(read.lines), saved.lines);
}

}  // namespace

class DocumentReadTest : public DocumentStoreTest {
 protected:
  // Overwrites bytes of a main file of the current kind, year and series.
  void damage(const char* extension, qint64 at, const QByteArray& bytes) const {
    QFile f(BuildDocumentFileName(QString::fromLatin1(extension), false));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(at));
    ASSERT_EQ(f.write(bytes), bytes.size());
  }
  QByteArray mainFiles() const {
    return fileBytes(QStringLiteral("KEY")) + fileBytes(QStringLiteral("TST")) + fileBytes(QStringLiteral("DTT"));
  }
};

TEST_F(DocumentReadTest, ASavedDocumentReadsBackFieldByFieldWithTheSessionUntouched) {
  use(1, 2026, 2);
  ASSERT_TRUE(saveNew(3, 4, 9, 12, 5, 6));
  const SavedDocument saved = CurrentAsSaved();
  // The editing session is on another series and another document meanwhile.
  use(1, 2026, 0);
  ASSERT_TRUE(saveNew(1, 2));
  const SavedDocument session = CurrentAsSaved();
  const ARTC* sessionLines = Doc().CurrentDocLines;

  const DocumentReadResult result = ReadDocument({kSalesInvoice, 2026, 2, 3});
  ASSERT_TRUE(result) << result.failure.toStdString();
  EXPECT_TRUE(result.failure.isEmpty());
  EXPECT_FALSE(result.fromMirror);
  const Document& read = *result.document;
  EXPECT_EQ(read.ref, (DocumentRef{kSalesInvoice, 2026, 2, 3}));
  ExpectSame(read, saved);
  EXPECT_EQ(read.head().NOMECLIFATT, 9);
  EXPECT_EQ(read.lines.count(), 4);
  EXPECT_EQ(read.lines.last()->REC.CODART, QStringLiteral("D3-4"));

  EXPECT_EQ(Doc().CurrentDocKind, kSalesInvoice);
  EXPECT_EQ(Doc().CurrentDocYear, 2026);
  EXPECT_EQ(GetCurrentSeriesIndex(), 0);
  EXPECT_EQ(Doc().CurrentDocNumber, 1);
  EXPECT_EQ(Doc().CurrentDocLines, sessionLines);
  EXPECT_EQ(CurrentAsSaved().header, session.header);
  EXPECT_EQ(CurrentAsSaved().key, session.key);
  EXPECT_EQ(CurrentAsSaved().lines, session.lines);

  // A copy owns its own lines.
  Document copy = read;
  copy.lines.first()->REC.CODART = QStringLiteral("ALTRO");
  EXPECT_EQ(read.lines.first()->REC.CODART, QStringLiteral("D3-1"));
  Document moved = std::move(copy);
  EXPECT_EQ(moved.lines.count(), 4);
  EXPECT_TRUE(copy.lines.empty());
}

TEST_F(DocumentReadTest, ADamagedMainFileIsReadFromTheMirrorAndLeftAsItWas) {
  struct Case {
    const char* what;
    const char* extension;
    qint64 at;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"header of another number", "TST", kHeaderRecordSize, QByteArray::fromHex("63000000")},
      {"line chain looping back", "DTT", 0, {}},
      {"first line outside the file", "KEY", 2 * kKeyRecordSize, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* e : {"KEY", "TST", "DTT", "DAT", "KE_", "TS_", "DT_", "DA_"})
      QFile::remove(BuildDocumentFileName(QString::fromLatin1(e), false));
    ASSERT_TRUE(saveNew(1, 2));
    ASSERT_TRUE(saveNew(2, 3, 8));
    const SavedDocument saved = CurrentAsSaved();
    if (QByteArrayView(c.extension) == "DTT") {
      FileRec_DettFatt2v last = lineRecord(4);
      last.NREC_SUCC = 2;  // back to the first line of document 2
      writeLineRecord(4, last);
    } else if (QByteArrayView(c.extension) == "KEY") {
      FILEKEY_TESTFATT2f key = keyRecord(2);
      key.REC.NUMRECDETT3 = 40;
      damage("KEY", 2 * kKeyRecordSize, PackKeyRecord(key));
    } else {
      damage(c.extension, c.at, c.bytes);
    }
    const QByteArray damaged = mainFiles();

    const DocumentReadResult result = ReadDocument({kSalesInvoice, 2026, 0, 2});
    ASSERT_TRUE(result) << result.failure.toStdString();
    EXPECT_TRUE(result.fromMirror);
    ExpectSame(*result.document, saved);
    // A value read writes nothing: the repair is the editor's, when it opens the document.
    EXPECT_EQ(mainFiles(), damaged);
    EXPECT_TRUE(port.messageTexts().isEmpty());
  }
}

TEST_F(DocumentReadTest, ADocumentThatIsNotThereIsAFailure) {
  ASSERT_TRUE(saveNew(1, 2));
  ASSERT_TRUE(saveNew(4, 1));  // numbers 2 and 3 are placeholders
  struct Case {
    DocumentRef ref;
    const char* failure;
  };
  const Case cases[] = {
      {{kSalesInvoice, 2026, 0, 0}, "Il documento N.0 non esiste"},
      {{kSalesInvoice, 2026, 0, 3}, "Il documento N.3 non esiste"},
      {{kSalesInvoice, 2026, 0, 9}, "Il documento N.9 non esiste"},
      {{kSalesInvoice, 2025, 0, 1}, "Il documento N.1 non esiste"},
      {{kSalesDdt, 2026, 0, 1}, "Il documento N.1 non esiste"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failure);
    const DocumentReadResult result = ReadDocument(c.ref);
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.document.has_value());
    EXPECT_EQ(result.failure, QString::fromLatin1(c.failure));
  }
}

TEST_F(DocumentReadTest, ADocumentDamagedInBothCopiesIsAFailure) {
  ASSERT_TRUE(saveNew(1, 2));
  for (const bool mirror : {false, true}) {
    QFile f(BuildDocumentFileName(QStringLiteral("TST"), mirror));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(0));
    ASSERT_EQ(f.write(QByteArray::fromHex("63000000")), 4);
  }
  const DocumentReadResult result = ReadDocument({kSalesInvoice, 2026, 0, 1});
  EXPECT_FALSE(result);
  EXPECT_EQ(result.failure,
            QStringLiteral(
                "Nella lettura del documento N.1: l'archivio è danneggiato e la copia di sicurezza non è leggibile"));
}

TEST_F(DocumentReadTest, OneReaderReadsManyDocumentsAndSeesLaterSaves) {
  ASSERT_TRUE(saveNew(1, 2));
  DocumentFilesReader reader(kSalesInvoice, 2026, 0, ReadDocumentParametersOf(kSalesInvoice, 0));
  ASSERT_TRUE(reader.read(1));
  EXPECT_FALSE(reader.read(2));
  ASSERT_TRUE(saveNew(2, 5, 8));
  const DocumentReadResult second = reader.read(2);
  ASSERT_TRUE(second) << second.failure.toStdString();
  EXPECT_EQ(second.document->lines.count(), 5);
  EXPECT_EQ(second.document->head().NOMECLIFATT, 8);
  EXPECT_TRUE(reader.holds({kSalesInvoice, 2026, 0, 7}));
  EXPECT_FALSE(reader.holds({kSalesInvoice, 2026, 1, 2}));
}

// A header that stores no contribution kind (one saved before the kind was kept) takes the kind of
// its own kind's parameters, whatever the editing session's parameters hold.
TEST_F(DocumentReadTest, AHeaderWithoutItsContributionKindTakesItsOwnKindsParameters) {
  use(kSalesInvoice, 2026, 0);
  ASSERT_TRUE(saveNew(1, 2));
  // Its kind byte as an older program left it: no contribution kind, the supplier kind alone.
  const SavedDocument saved = CurrentAsSaved();
  constexpr qint64 kKindByte = 257;
  damage("TST", qint64(saved.key.REC.NUMRECTEST) * kHeaderRecordSize + kKindByte,
         QByteArray(1, char(saved.header.REC.TipoDocForn2)));
  DocumentParameters invoices = ReadDocumentParametersOf(kSalesInvoice, 0);
  invoices.DocContributionKind = 2;
  ASSERT_TRUE(SaveDocumentParametersOf(invoices, GetDocumentParametersFileName(kSalesInvoice)));
  DocParams().DocContributionKind = 0;  // the session's (a quote's, say) other kind
  const DocumentReadResult alone = ReadDocument({kSalesInvoice, 2026, 0, 1});
  ASSERT_TRUE(alone) << alone.failure.toStdString();
  EXPECT_EQ(alone.document->head().TpContributi_123, 3);
  DocumentReaders readers;
  const DocumentReadResult inRun = readers.read({kSalesInvoice, 2026, 0, 1});
  ASSERT_TRUE(inRun) << inRun.failure.toStdString();
  EXPECT_EQ(inRun.document->head().TpContributi_123, 3);
}
