// The e-invoice marks and exchange-system data written on saved sales invoices (sent by PEC in a
// zip, a receipt read from the certified mailbox, the portal's data), each on the invoice's own
// files while the editor holds another document, which keeps its kind, year, series, number
// and header.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "core/field_lists.h"
#include "documents/document_read.h"
#include "documents/document_texts.h"
#include "einvoice/certified_mailbox.h"
#include "einvoice/invoice_export.h"
#include "einvoice/portal_data_import.h"
#include "einvoice/saved_sdi_data.h"
#include "preservation_fixture.h"

namespace {

using namespace einvoice;

// Adds ways to look at what is on disk, apart from the document in the editor. The tests need both
// views: the saved invoice must change while the one being edited must not.
class SavedDocumentMarksTest : public PreservationSearchTest {
 protected:
  // Reads the invoice from its files without opening it in the editor. On failure it reports the
  // reason and returns an empty document, so the caller's checks go on without using a missing
  // value.
  static documents::Document savedInvoice(int number) {
    documents::DocumentReadResult read = documents::ReadDocument({1, 2026, 0, number});
    EXPECT_TRUE(read) << read.failure.toStdString();
    return read ? *read.document : documents::Document{};
  }
  // A file that cannot be opened and an empty file give the same result, so a caller comparing
  // contents must first make sure that there is something in them.
  static QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static QStringList sdiFields(const documents::Rec_TestFatt2v& h) {
    // Works on a copy, since TakeBarField removes the field it returns from the text. The first
    // field is dropped, so index 0 of the result is the first exchange-system column.
    QString data = h.sDati_SdI;
    core::TakeBarField(data);
    QStringList fields;
    while (!data.isEmpty()) fields << core::TakeBarField(data);
    return fields;
  }
  // The summary's grid of the invoice, row 1.
  static SummaryGrid summaryOf(int number) {
    SummaryGrid grid;
    QStringList titles{QStringLiteral("Doc."), QStringLiteral("/B"),       QStringLiteral("Data"),
                       QStringLiteral("Fatt"), QStringLiteral("Stato FE"), QStringLiteral("File XML")};
    titles << SdiColumnTitles();
    // For invoice 1 the row has the date 02/02/2026 and the file IT01234560017_00001. The fixed
    // "0" before the day holds good up to number 8.
    QStringList row{QString::number(number),
                    QStringLiteral("A"),
                    QStringLiteral("0%1/02/2026").arg(number + 1),
                    QString::number(number),
                    QString(),
                    QStringLiteral("IT01234560017_%1").arg(number, 5, 10, QLatin1Char('0'))};
    for (int i = 0; i < 10; ++i) row << QStringLiteral("v%1").arg(i);
    grid.rows = {titles, row};
    grid.kind = 1;
    return grid;
  }
};

TEST_F(SavedDocumentMarksTest, EachMarkIsWrittenOnTheSavedInvoiceNotOnTheEditorsDocument) {
  // Marking and checking are kept apart so that the loop can look at the editor's document between
  // the two.
  struct Case {
    const char* what;
    std::function<void(int number)> mark;
    std::function<void(const documents::Document& saved)> check;
  };
  const Case cases[] = {
      {"sent by PEC in a zip",
       [](int n) {
         const ExportDocument sent{QString::number(n), QStringLiteral("0%1/02/2026").arg(n + 1), QString(),
                                   QStringLiteral("A")};
         EXPECT_EQ(MarkDocumentsSentByPec({sent}, 1), 1);
       },
       [](const documents::Document& saved) {
         // The mark is kept both in the header and in the key, and the two must agree.
         EXPECT_EQ(saved.head().StampatoDoc3, 8);
         EXPECT_EQ(saved.key.StampatoDoc3, 8);
       }},
      {"a delivery receipt from the certified mailbox",
       [](int n) {
         SummaryGrid grid = summaryOf(n);
         // Six fixed columns come before the exchange-system ones, so this is cell 13, the one
         // that summaryOf filled with "v7". The receipt is expected to fill it with 111.
         grid.rows[1][6 + 7] = QString();  // no exchange-system reference yet
         PecReaderRun run;
         EXPECT_TRUE(ApplyReceipt(
             grid,
             {QStringLiteral("111"), grid.cell(1, QStringLiteral("File XML")), QStringLiteral("2013-06-06T12:01:00Z")},
             3, run));
         EXPECT_EQ(run.updated, 1);
         EXPECT_EQ(run.errors, 0) << run.errorList.join(u'\n').toStdString();
       },
       [](const documents::Document& saved) {
         EXPECT_EQ(saved.head().StatoFE, 3);
         const QStringList fields = sdiFields(saved.head());
         ASSERT_EQ(fields.size(), 10);
         EXPECT_EQ(fields[7], QStringLiteral("111"));
         EXPECT_EQ(fields[9], QStringLiteral("06/06/2013"));
       }},
      {"the portal's data", [](int n) { EXPECT_EQ(UpdateDocumentFromSummaryRow(summaryOf(n), 1, true), QString()); },
       [](const documents::Document& saved) {
         EXPECT_EQ(saved.head().StatoFE, 5);
         EXPECT_EQ(sdiFields(saved.head()),
                   (QStringList{QStringLiteral("v0"), QStringLiteral("v1"), QStringLiteral("v2"), QStringLiteral("v3"),
                                QStringLiteral("v4"), QStringLiteral("v5"), QStringLiteral("v6"), QStringLiteral("v7"),
                                QStringLiteral("v8"), QStringLiteral("v9")}));
       }},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case works on an invoice of its own, so a mark left by one cannot satisfy the check of
    // another.
    ++number;
    saveInvoice(number, number + 1);
    // Read before the mark is made, to show afterwards that the customer's name and the lines were
    // left alone.
    const documents::Document before = savedInvoice(number);
    holdAnotherDocument();
    c.mark(number);
    expectAnotherDocumentHeld();
    const documents::Document saved = savedInvoice(number);
    c.check(saved);
    EXPECT_EQ(saved.head().DestFattNom1, before.head().DestFattNom1);
    EXPECT_EQ(documents::LineRecordsOf(saved.lines), documents::LineRecordsOf(before.lines));
  }
}

// A row or an entry naming an invoice that is not saved makes no document up to carry the data.
TEST_F(SavedDocumentMarksTest, AnInvoiceNotSavedIsReportedAndNothingIsWritten) {
  saveInvoice(1, 2);
  holdAnotherDocument();
  const QString keyFile = documents::DocumentFileNameFor(1, 2026, 0, QStringLiteral("KEY"), false);
  const QByteArray keys = bytesOf(keyFile);
  // Without this, a key file that could not be read would compare equal to itself at the end and
  // prove nothing.
  ASSERT_FALSE(keys.isEmpty());
  // Only invoice 1 is saved. Number 5 is tried through all three ways of marking, and each must
  // report the gap or count nothing.
  EXPECT_EQ(UpdateDocumentFromSummaryRow(summaryOf(5), 1, true), QStringLiteral("Il documento N.5 non esiste"));
  EXPECT_EQ(MarkDocumentsSentByPec({{QStringLiteral("5"), QStringLiteral("06/02/2026"), {}, QStringLiteral("A")}}, 1),
            0);
  SummaryGrid grid = summaryOf(5);
  PecReaderRun run;
  ApplyReceipt(grid, {QStringLiteral("111"), grid.cell(1, QStringLiteral("File XML")), {}}, 3, run);
  EXPECT_EQ(run.updated, 0);
  ASSERT_EQ(run.errors, 1);
  EXPECT_TRUE(run.errorList[0].contains(QStringLiteral("Il documento N.5 non esiste")));
  EXPECT_EQ(bytesOf(keyFile), keys);
  // The failure is told through the returned text, the count and the run's error list, not through
  // a message box.
  EXPECT_TRUE(port.boxes().isEmpty());
  expectAnotherDocumentHeld();
}

// The log line of a change names the saved document as it names the document being edited.
TEST_F(SavedDocumentMarksTest, TheLogDescriptorOfASavedInvoiceIsTheEditorsOne) {
  saveInvoice(3, 4);
  documents::DocHeader().TipoDocForn2 = 3;
  // The changed header has to be saved before the two readings below, since both the opened
  // document and savedInvoice take it from the files.
  ASSERT_TRUE(documents::SaveCurrentDocumentHeader());
  ASSERT_TRUE(open(3));
  const documents::Document saved = savedInvoice(3);
  EXPECT_EQ(documents::FormatDocumentDescriptorOf(saved.ref, saved.head()), documents::FormatDocumentDescriptor());
}

}  // namespace
