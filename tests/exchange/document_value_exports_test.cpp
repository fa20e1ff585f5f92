// The exports of a document read as a value: the saved document is written byte for byte as when
// it was the edited one, while the editing session holds another and keeps it as it was.
#include <gtest/gtest.h>

#include "../documents/document_store_fixture.h"
#include "documents/document_read.h"
#include "documents/document_value.h"
#include "exchange/document_text_records.h"
#include "exchange/exchange_document_helpers.h"
#include "exchange/exchange_services.h"
#include "exchange/own_format_file.h"

namespace {

// One writer, of the editing session's document and of a value.
struct ValueExport {
  // Only the tail of the name: the test puts "sessione-" or "valore-" before it, so the two
  // outputs lie side by side and can be compared.
  const char* file;
  // Takes no document: it reads the session when called, so the wanted document has to be open by
  // then.
  bool (*ofSession)(const QString& path);
  bool (*ofValue)(const documents::Document& document, const QString& path);
};

// Lambdas here must stay without captures, or they no longer convert to the plain function
// pointers of ValueExport. A writer added here goes through the whole test below.
const ValueExport kExports[] = {
    {"proprio.ED1",
     [](const QString& path) {
       return exchange::WriteOwnFormatFile(documents::CurrentDocumentValue(), storage::ClientsArchive(), path);
     },
     [](const documents::Document& document, const QString& path) {
       return exchange::WriteOwnFormatFile(document, storage::ClientsArchive(), path);
     }},
    {"righe.csv",
     [](const QString& path) { return exchange::ExportDocumentCsv(documents::CurrentDocumentValue(), path); },
     [](const documents::Document& document, const QString& path) {
       return exchange::ExportDocumentCsv(document, path);
     }},
};

class DocumentValueExportsTest : public DocumentStoreTest {};

TEST_F(DocumentValueExportsTest, ASavedDocumentIsWrittenWhileTheSessionHoldsAnother) {
  ASSERT_TRUE(saveNew(3, 2, 7, 21));
  ASSERT_TRUE(saveNew(4, 1, 8, 22));
  for (const ValueExport& e : kExports) {
    SCOPED_TRACE(e.file);
    const QString name = QString::fromLatin1(e.file);
    ASSERT_TRUE(open(3));
    ASSERT_TRUE(e.ofSession(pathOf(QStringLiteral("sessione-") + name)));
    ASSERT_TRUE(open(4));
    // Taken after document 4 is opened and before the value is written, as the reference for the
    // checks at the end of the round.
    const documents::Document session = documents::CurrentDocumentValue();
    const documents::DocumentReadResult saved = documents::ReadDocument({1, 2026, 0, 3});
    ASSERT_TRUE(saved) << saved.failure.toStdString();
    // The session's export of document 3 came before; emptying the list here makes the "3"
    // expected below the work of the value's export alone.
    exchange::ExportedDocuments() = {};
    ASSERT_TRUE(e.ofValue(*saved.document, pathOf(QStringLiteral("valore-") + name)));
    EXPECT_EQ(readFile(QStringLiteral("valore-") + name), readFile(QStringLiteral("sessione-") + name));
    EXPECT_EQ(exchange::ExportedDocuments().ExportedDocumentsList, QStringLiteral("3"));
    // The session still holds document 4, header and lines.
    EXPECT_EQ(documents::Doc().CurrentDocNumber, 4);
    EXPECT_EQ(documents::Doc().CurrentDocHeader, session.header);
    EXPECT_EQ(documents::LineRecordsOf(documents::CurrentDocumentValue().lines),
              documents::LineRecordsOf(session.lines));
  }
}

TEST_F(DocumentValueExportsTest, TheClosingOfARunAddsTheLastNumberNotedWhateverTheSessionHolds) {
  exchange::ResetExportedNumbers();
  for (int number = 101; number <= 120; ++number) exchange::NoteExportedDocumentNumber(number, false);
  // A number outside the run 101 to 120: if the closing took the session's number, the list would
  // end in 7 and not in 120.
  documents::Doc().CurrentDocNumber = 7;
  exchange::CloseExportedNumbers();
  const QString list = exchange::ExportedNumbersText();
  // The run is shortened in the text: it opens with the first numbers, and dots stand before the
  // closing 120.
  EXPECT_TRUE(list.startsWith(QStringLiteral("101 -102 -"))) << list.toStdString();
  EXPECT_TRUE(list.endsWith(QStringLiteral(" ...120"))) << list.toStdString();
}

}  // namespace
