// Deleting client orders gives their committed quantities back to the articles, once the
// deletion is on disk, and only for orders still open.
#include "../storage/archive_fixture.h"
#include "core/custom_parameters.h"
#include "core/system_data.h"
#include "documents/committed_quantities.h"
#include "documents/current_document.h"
#include "documents/document_cancellation.h"
#include "documents/document_lines.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

using namespace documents;

namespace {

class OrderDeletionTest : public storage_testing::ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    core::WorkingFolders().DocumentsFolder = core::MakeDataRelativeFolder(dataFolder());
    for (int& c : core::Customisation().SeriesCounts) c = 1;
    core::SystemData().ManageCommittedQuantity = true;
    // Article A (code 1) with 12 pieces committed by the orders below.
    WriteSchema(
        QStringLiteral("ARTICOLI"),
        {QStringLiteral("Codice Articolo"), QStringLiteral("Descrizione"), QStringLiteral("Quantità Impegnata")},
        {10, 20, 10}, 4);
    WriteRecords(QStringLiteral("ARTICOLI"), 4,
                 {{QStringLiteral("A").leftJustified(10) + QStringLiteral("Vite").leftJustified(20) +
                       QStringLiteral("12").leftJustified(10),
                   1, false}},
                 storage::AArticoli78);
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
    Doc().CurrentDocKind = 3;
    Doc().CurrentDocYear = 2026;
    SetCurrentSeriesIndex(0);
    saveOrder(1, 5, false);
    saveOrder(2, 7, true);
  }
  void TearDown() override {
    SetCancellationWriteHook(nullptr);
    ArchiveTest::TearDown();
  }
  static void saveOrder(int number, double quantity, bool transferred) {
    Doc().CurrentDocNumber = number;
    ClearDocumentHeader();
    DocHeader().NOMECLIFATT = 3;
    DocHeader().TrasfIncass = transferred;
    FreeDocumentLines();
    ARTC* node = NewDocumentLine();
    node->REC.CODART = QStringLiteral("A");
    node->REC.QTA1 = quantity;
    AppendDocumentLine(node);
    PrepareNewDocumentKey();
    ASSERT_TRUE(SaveCurrentDocument(true));
  }
  static double committed() {
    EXPECT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
    storage::PArchivio a = storage::ArticlesArchive();
    double value = -1;
    EXPECT_TRUE(storage::GetElementNumericPredefinedField(a, storage::FindElementByCode(a->PE, 1),
                                                          kArtCommittedQuantity, value));
    return value;
  }
};

TEST_F(OrderDeletionTest, AnOpenOrderGivesItsQuantitiesBackAndATransferredOneDoesNot) {
  DeleteDocumentRange(1, 2, false);
  EXPECT_EQ(DocumentCancellation().MarkedNumbers, (QList<int>{1, 2}));
  EXPECT_DOUBLE_EQ(committed(), 7);
}

TEST_F(OrderDeletionTest, AFailedDeletionLeavesTheQuantitiesAsTheyWere) {
  SetCancellationWriteHook([](int done) { return done < 3; });
  DeleteDocumentRange(1, 2, false);
  EXPECT_TRUE(DocumentCancellation().MarkedNumbers.isEmpty());
  EXPECT_DOUBLE_EQ(committed(), 12);
}

}  // namespace
