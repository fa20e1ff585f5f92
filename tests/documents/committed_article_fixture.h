#pragma once
// Article A (code 1) with a committed quantity ("Quantità Impegnata"), the option that keeps it on,
// and client documents of one line of A saved in the documents folder: the orders' commitments.
#include "../storage/archive_fixture.h"
#include "core/custom_parameters.h"
#include "core/system_data.h"
#include "documents/committed_quantities.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

namespace documents_testing {

class CommittedArticleTest : public storage_testing::ArchiveTest {
 protected:
  // Article A with `committed` pieces committed.
  void setUpArticle(const QString& committed) {
    core::WorkingFolders().DocumentsFolder = core::MakeDataRelativeFolder(dataFolder());
    storage::ClientsArchive()->NUMARCH = 1;
    for (int& c : core::Customisation().SeriesCounts) c = 1;
    core::SystemData().ManageCommittedQuantity = true;  // the committed quantity is what the tests are about
    WriteSchema(
        QStringLiteral("ARTICOLI"),
        {QStringLiteral("Codice Articolo"), QStringLiteral("Descrizione"), QStringLiteral("Quantità Impegnata")},
        {10, 20, 10}, 4);
    WriteRecords(QStringLiteral("ARTICOLI"), 4,
                 {{QStringLiteral("A").leftJustified(10) + QStringLiteral("Vite").leftJustified(20) +
                       committed.leftJustified(10),
                   1, false}},
                 storage::AArticoli78);
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  }
  // Document `number` of the kind, 2026, book A, for client 3: one line of `quantity` pieces of A.
  static void saveDocument(int kind, int number, double quantity, bool transferred = false) {
    documents::Doc().CurrentDocKind = kind;
    documents::Doc().CurrentDocYear = 2026;
    documents::SetCurrentSeriesIndex(0);
    documents::Doc().CurrentDocNumber = number;
    documents::ClearDocumentHeader();
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.NOMECLIFATT = 3;
    h.DestFattNom1 = QStringLiteral("Ferramenta Rossi Srl");
    h.NUM_FATT = number;
    h.ALFN_FATT2 = QString::number(number);
    h.DGG = 1;
    h.DMM = 2;
    h.DAA = 2026;
    h.TrasfIncass = transferred;
    documents::FreeDocumentLines();
    documents::ARTC* node = documents::NewDocumentLine();
    node->REC.CODART = QStringLiteral("A");
    node->REC.DSCR = QStringLiteral("Vite");
    node->REC.QTA1 = quantity;
    node->REC.PRZ = 2.5;
    documents::AppendDocumentLine(node);
    documents::PrepareNewDocumentKey();
    ASSERT_TRUE(documents::SaveCurrentDocument(true));
  }
  // Article A's committed quantity, read again from its record file.
  static double committed() {
    EXPECT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
    storage::PArchivio a = storage::ArticlesArchive();
    double value = -1;
    EXPECT_TRUE(storage::GetElementNumericPredefinedField(a, storage::FindElementByCode(a->PE, 1),
                                                          documents::kArtCommittedQuantity, value));
    return value;
  }
};

}  // namespace documents_testing
