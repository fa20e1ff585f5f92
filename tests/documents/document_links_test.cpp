// Deleting documents tied by a transfer: the ties are named before anything is deleted, and
// deleting the new document may give its sources back to the next transfer.
#include "documents/document_links.h"

#include <QDir>

#include "document_store_fixture.h"
#include "documents/document_cancellation.h"
#include "documents/document_transfer.h"

using namespace documents;

namespace document_links_test {

class DocumentLinksTest : public DocumentStoreTest {
 protected:
  // Delivery notes 1..3 of client 7 transferred into invoice 1.
  void transferThreeDeliveryNotes() {
    use(2, 2026, 0);
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(saveNew(n, 1));
    ASSERT_TRUE(transferInto(1));
    port.clear();
  }
  // The delivery notes not transferred yet into a new invoice `number` of 12/12/2026.
  static bool transferInto(int number) {
    TransferSettings s;
    s.mode = TransferMode::DdtToInvoice;
    s.year = 2026;
    s.fromNumber = 1;
    s.toNumber = 99;
    s.group = true;
    s.startNumber = number;
    s.newDay = s.newMonth = 12;
    s.newYear = 2026;
    return ExecuteDocumentTransfer(s, false);
  }
  bool live(int kind, int number) {
    use(kind, 2026, 0);
    return open(number) && IsLiveState(Doc().CurrentDocKey.STATO1);
  }
};

TEST_F(DocumentLinksTest, DeletingAnInvoiceMadeByTransferNamesItsSourcesAndMayGiveThemBack) {
  struct Case {
    int answer;  // 1 take back the marks, 2 keep them, 0 give up
    bool deleted, marked;
  };
  for (const Case& c : {Case{1, true, false}, Case{2, true, true}, Case{0, false, true}}) {
    SCOPED_TRACE(c.answer);
    for (const QString& name : QDir(dataFolder()).entryList(QDir::Files)) QFile::remove(dataFolder() + name);
    transferThreeDeliveryNotes();
    use(1, 2026, 0);
    port.answerNext(c.answer);
    DeleteDocumentRangeWithLinks(1, 1, false);
    ASSERT_FALSE(port.boxes().isEmpty());
    EXPECT_TRUE(port.boxes()[0].text.contains(QStringLiteral(
        "Doc. N. 1: il documento è stato generato da DdT N. 1/A del 2026, DdT N. 2/A del 2026, DdT N. 3/A del 2026")))
        << port.boxes()[0].text.toStdString();
    EXPECT_EQ(live(1, 1), !c.deleted);
    for (int n = 1; n <= 3; ++n) {
      ASSERT_TRUE(live(2, n));
      EXPECT_EQ(bool(DocHeader().TrasfIncass), c.marked) << n;
      EXPECT_EQ(DocHeader().ImpIncasso, c.marked ? 1 : 0) << n;
    }
    port.clear();
  }
}

TEST_F(DocumentLinksTest, DeletingATransferredDeliveryNoteNamesWhereItWent) {
  transferThreeDeliveryNotes();
  use(2, 2026, 0);
  port.answerNext(2);
  DeleteDocumentRangeWithLinks(2, 2, false);
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes()[0].text.contains(
      QStringLiteral("Doc. N. 2: il documento è stato trasferito nel doc. N. 1/A il 12/12/2026")))
      << port.boxes()[0].text.toStdString();
  EXPECT_TRUE(live(2, 2));
  use(2, 2026, 0);
  port.answerNext(1);
  DeleteDocumentRangeWithLinks(2, 2, false);
  EXPECT_FALSE(live(2, 2));
  EXPECT_TRUE(live(1, 1));
}

TEST_F(DocumentLinksTest, ADocumentWithoutTiesIsDeletedWithoutAQuestion) {
  use(2, 2026, 0);
  ASSERT_TRUE(saveNew(1, 1));
  DeleteDocumentRangeWithLinks(1, 1, false);  // the scripted port fails on any question
  EXPECT_FALSE(live(2, 1));
  EXPECT_EQ(DocumentCancellation().MarkedNumbers, QList<int>{1});
}

TEST_F(DocumentLinksTest, DeliveryNotesGivenBackAreTransferredAgain) {
  transferThreeDeliveryNotes();
  use(1, 2026, 0);
  port.answerNext(1);
  DeleteDocumentRangeWithLinks(1, 1, false);
  ASSERT_TRUE(transferInto(2));
  for (int n = 1; n <= 3; ++n) {
    ASSERT_TRUE(live(2, n));
    EXPECT_EQ(DocHeader().ImpIncasso, 2);
  }
}

}  // namespace document_links_test
