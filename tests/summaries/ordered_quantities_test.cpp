// The committed quantity of chosen articles rebuilt from the open client orders.
#include "summaries/ordered_quantities.h"

#include "articles_summary_fixture.h"
#include "core/messages.h"
#include "core/users.h"
#include "documents/committed_quantities.h"
#include "support/logged_user.h"

using namespace summaries;

namespace {

class OrderedQuantitiesTest : public OrderingTest {
 protected:
  void SetUp() override {
    OrderingTest::SetUp();
    writeArticles(
        {{QStringLiteral("A"), QStringLiteral("Vite"), QStringLiteral("PZ"), {}, {}, {}, {}, QStringLiteral("9")},
         {QStringLiteral("B"), QStringLiteral("Dado"), QStringLiteral("PZ"), {}, {}, {}, {}, QStringLiteral("4")},
         {QStringLiteral("C"), QStringLiteral("Rondella"), QStringLiteral("PZ"), {}, {}, {}, {}, QStringLiteral("6")}});
  }
  // Articles A and B chosen, C not.
  static void chooseAandB() {
    storage::PArchivio a = storage::ArticlesArchive();
    for (storage::PuntElem e = a->PE; e != nullptr; e = e->Psucc) e->ValidoSel = e->CodiceInt != 3;
    a->PElemtr = a->PE;
  }
};

TEST_F(OrderedQuantitiesTest, OpenOrdersRebuildTheChosenArticlesOnly) {
  saveDocument(1, QStringLiteral("Rossi Srl"), {{QStringLiteral("A"), 3}, {QStringLiteral("C"), 5}});
  saveDocument(2, QStringLiteral("Bianchi Spa"), {{QStringLiteral("A"), 4}, {QStringLiteral("B"), 2}});
  // Transferred and fulfilled orders add nothing.
  saveDocument(3, QStringLiteral("Verdi Snc"), {{QStringLiteral("A"), 100}},
               [](documents::Rec_TestFatt2v& h) { h.TrasfIncass = true; });
  saveDocument(4, QStringLiteral("Neri Sas"), {{QStringLiteral("B"), 100}},
               [](documents::Rec_TestFatt2v& h) { h.ScaricatoMag = 2; });
  documents::DocumentIndexNode* orders = allDocuments();
  chooseAandB();
  // The user is entering a delivery note of 2025, series C: the orders are read as values.
  const SessionDocument edited = EditAnotherDocument(2, 2025, 2, 5);
  EXPECT_EQ(RecalculateChosenArticles(3, documents::kArtCommittedQuantity, false, orders), 2);
  EXPECT_TRUE(SessionDocument::now() == edited);
  documents::FreeDocumentIndexList(orders);
  EXPECT_EQ(articleField(1, documents::kArtCommittedQuantity), QStringLiteral("7"));
  EXPECT_EQ(articleField(2, documents::kArtCommittedQuantity), QStringLiteral("2"));
  // C was not chosen: its quantity stays, the order's 5 not added twice.
  EXPECT_EQ(articleField(3, documents::kArtCommittedQuantity), QStringLiteral("6"));
}

TEST_F(OrderedQuantitiesTest, AFilterSelectingNoOrderEmptiesTheChosenArticles) {
  chooseAandB();
  EXPECT_EQ(RecalculateChosenArticles(3, documents::kArtCommittedQuantity, false, nullptr), 0);
  EXPECT_EQ(articleField(1, documents::kArtCommittedQuantity), QString());
  EXPECT_EQ(articleField(2, documents::kArtCommittedQuantity), QString());
  EXPECT_EQ(articleField(3, documents::kArtCommittedQuantity), QStringLiteral("6"));
}

TEST_F(OrderedQuantitiesTest, UpdatingOnlyAddsToWhatIsThere) {
  saveDocument(1, QStringLiteral("Rossi Srl"), {{QStringLiteral("A"), 3}});
  documents::DocumentIndexNode* orders = allDocuments();
  chooseAandB();
  EXPECT_EQ(RecalculateChosenArticles(3, documents::kArtCommittedQuantity, true, orders), 1);
  documents::FreeDocumentIndexList(orders);
  EXPECT_EQ(articleField(1, documents::kArtCommittedQuantity), QStringLiteral("12"));
}

// Recalculating and clearing write the articles' ordered quantities: a user who may only look
// at the orders is refused both before any article is chosen.
TEST_F(OrderedQuantitiesTest, AReadOnlyUserOfTheOrdersChangesNoQuantity) {
  testing_support::LogInUserWith({{19, 'N'}});
  bool chosen = false;
  RecalculateOrderedQuantitiesWith(3, false, [&](documents::DocumentIndexNode*&) { return chosen = true; });
  core::MessagesGlobals() = {};  // the same refusal again at once is shown too
  ClearOrderedQuantitiesOf(3);
  EXPECT_FALSE(chosen);
  EXPECT_EQ(port.messageTexts(), QStringList(2, QStringLiteral("Errore: Accesso \"Ordini Clienti\" non autorizzato")));
  EXPECT_EQ(articleField(1, documents::kArtCommittedQuantity), QStringLiteral("9"));
}

TEST_F(OrderedQuantitiesTest, TheWordsAndFieldFollowTheKind) {
  EXPECT_EQ(OrderedQuantityFieldOf(3).predefined, documents::kArtCommittedQuantity);
  EXPECT_EQ(OrderedQuantityFieldOf(3).words, QStringLiteral("ordinata dai Clienti"));
  EXPECT_EQ(OrderedQuantityFieldOf(7).predefined, documents::kArtIncomingQuantity);
  EXPECT_EQ(OrderedQuantityFieldOf(7).words, QStringLiteral("ordinata ai Fornitori"));
}

}  // namespace
