// The articles summary: lines grouped by article, total rows with stock data and the quantity
// to order, the totals view and the columns of each kind.
#include "summaries/articles_summary.h"

#include "articles_summary_fixture.h"
#include "documents/document_files.h"

using namespace summaries;

namespace {

using C = ArticlesSummaryColumns;

// Checks the rows, titles and option rules of the articles summary. The table tests save documents
// first, then fill a table from an index list of them, and compare its cells as text. Row 0 holds
// the titles, then each article's lines stand above its total row, or only the totals in the
// totals view. Columns with a fixed place are read through C, those that move with the kind
// through the table's own columns. The document kind is shared state chosen with use(), so it has
// to be set before anything is saved or read for it.
class ArticlesSummaryTest : public OrderingTest {
 protected:
  void SetUp() override {
    OrderingTest::SetUp();
    // The expected needs rest on two of these fields, the minimum and then the stock: A has 2 and
    // 5, B has 1 and 10, while AB 12 has no minimum and no stock, so its whole quantity has to be
    // ordered.
    writeArticles({{QStringLiteral("A"), QStringLiteral("Vite"), QStringLiteral("PZ"), QStringLiteral("2"),
                    QStringLiteral("5"), QStringLiteral("Ferramenta Nord"), QStringLiteral("1,5")},
                   {QStringLiteral("B"), QStringLiteral("Dado"), QStringLiteral("PZ"), QStringLiteral("1"),
                    QStringLiteral("10"), QStringLiteral("Bulloneria Sud"), QStringLiteral("0,8")},
                   {QStringLiteral("AB 12"),
                    QStringLiteral("Rondella"),
                    QStringLiteral("KG"),
                    {},
                    QStringLiteral("0"),
                    QStringLiteral("Ferramenta Nord"),
                    QStringLiteral("3")}});
  }
  static ArticlesSummaryOptions minimumOptions() {
    ArticlesSummaryOptions o;
    o.useStock = true;
    o.subtractIncoming = false;
    o.addMinimum = true;
    o.minimumFactor = 0;
    return o;
  }
  // Selects the kind before listing the documents, so documents must be saved before this call.
  // The list belongs to this method and is freed before the table is returned, so the table must
  // hold its own values and not point into the nodes.
  static ArticlesSummaryTable fill(int kind, const ArticlesSummaryOptions& o) {
    use(kind);
    ArticlesSummaryTable t;
    t.kind = kind;
    documents::DocumentIndexNode* list = allDocuments();
    FillArticlesSummary(t, o, list);
    documents::FreeDocumentIndexList(list);
    return t;
  }
};

TEST_F(ArticlesSummaryTest, GroupsAddUpAndTheNeedCountsStockAndMinimum) {
  saveDocument(1, QStringLiteral("Rossi Srl"), {{QStringLiteral("A"), 3}, {QStringLiteral("B"), 2}});
  saveDocument(2, QStringLiteral("Bianchi Spa"), {{QStringLiteral("A"), 4}});
  const ArticlesSummaryTable t = fill(3, minimumOptions());
  ASSERT_EQ(t.lastRow(), 5);  // A, A, total A, B, total B
  EXPECT_EQ(t.cell(0, t.columns.toOrder), QStringLiteral("da Ordinare"));
  EXPECT_EQ(t.cell(1, C::np), QStringLiteral("1"));
  EXPECT_EQ(t.cell(2, C::np), QStringLiteral("2"));
  EXPECT_TRUE(t.isTotalRow(3));
  EXPECT_EQ(t.cell(3, C::quantity), QStringLiteral("7"));
  EXPECT_EQ(t.cell(3, C::stock), QStringLiteral("5"));
  EXPECT_EQ(t.cell(3, C::unit), QStringLiteral("PZ"));
  EXPECT_EQ(t.cell(3, t.columns.supplier), QStringLiteral("Ferramenta Nord"));
  // 7 − 5 + 2 × 1 (a zero multiplier counts as 1).
  EXPECT_EQ(t.cell(3, t.columns.toOrder), QStringLiteral("4"));
  EXPECT_EQ(t.cell(5, C::quantity), QStringLiteral("2"));
  // B needs 2 − 10 + 1 = −7, and a need below zero leaves the cell empty instead of showing a
  // negative number.
  EXPECT_EQ(t.cell(5, t.columns.toOrder), QString());
  EXPECT_EQ(t.cell(1, C::party), QStringLiteral("Rossi Srl"));
  EXPECT_EQ(t.cell(1, C::number), QStringLiteral("1/A"));
  EXPECT_EQ(t.cell(1, C::date), QStringLiteral("05/04/2026"));
}

TEST_F(ArticlesSummaryTest, TheDocumentsAreReadAsValuesAndTheEditedOneIsLeftAlone) {
  saveDocument(1, QStringLiteral("Rossi Srl"), {{QStringLiteral("A"), 3}});
  saveDocument(2, QStringLiteral("Bianchi Spa"), {{QStringLiteral("A"), 4}});
  ArticlesSummaryTable t;
  t.kind = 3;
  documents::DocumentIndexNode* list = allDocuments();
  // The user is entering a quote of another year and series, not saved yet.
  const SessionDocument edited = EditAnotherDocument(4, 2025, 1, 7);
  // Only the documents whose header the filter lets through.
  FillArticlesSummary(t, minimumOptions(), list,
                      [](const documents::Rec_TestFatt2v& h) { return h.DestFattNom1 != QStringLiteral("Rossi Srl"); });
  documents::FreeDocumentIndexList(list);
  ASSERT_EQ(t.lastRow(), 2);  // A, total A
  EXPECT_EQ(t.cell(1, C::party), QStringLiteral("Bianchi Spa"));
  // The progressive is still 2 although this is the first row: leaving out Rossi does not renumber
  // the document that remains.
  EXPECT_EQ(t.cell(1, C::progressive), QStringLiteral("2"));
  EXPECT_EQ(t.cell(1, C::number), QStringLiteral("2/A"));
  EXPECT_TRUE(SessionDocument::now() == edited);
}

TEST_F(ArticlesSummaryTest, TheNextSupplierOrderNumberIsReadFromTheOrdersFiles) {
  // Supplier orders use series B now, whose last number is 4.
  use(7);
  // Writing the last number takes neither kind nor series as an argument, so both must be selected
  // before it.
  documents::SetCurrentSeriesIndex(1);
  ASSERT_TRUE(documents::WriteLastDocumentNumber(4));
  // The user is entering client order 5 of the summary's year.
  const SessionDocument edited = EditAnotherDocument(3, 2026, 0, 5);
  const SupplierOrderStart start = SupplierOrderStartOf(documents::Doc().CurrentDocYear);
  EXPECT_EQ(start.nextNumber, 5);
  const int series = documents::SeriesCountOf(7);
  // The names are given only when there is a choice to make; with a single series the list stays
  // empty.
  EXPECT_EQ(start.seriesNames.size(), series > 1 ? series : 0);
  if (series > 1) EXPECT_EQ(start.seriesNames.value(1), documents::SeriesNameOf(7, 1));
  EXPECT_TRUE(SessionDocument::now() == edited);
}

TEST_F(ArticlesSummaryTest, ACodeWithInnerBlanksGroupsWithTheSameCodeWithout) {
  use(4);
  saveDocument(1, QStringLiteral("Rossi Srl"), {{QStringLiteral("AB 12"), 1}, {QStringLiteral("AB12"), 2}});
  const ArticlesSummaryTable t = fill(4, minimumOptions());
  ASSERT_EQ(t.lastRow(), 3);
  // The key is the code without its blanks, so both lines fall under AB12 and the total in row 3
  // is 1 + 2 = 3.
  EXPECT_EQ(t.cell(1, t.columns.key), QStringLiteral("AB12"));
  EXPECT_EQ(t.cell(3, C::quantity), QStringLiteral("3"));
}

TEST_F(ArticlesSummaryTest, TheTotalsViewKeepsOnlyArticlesToOrderNumberedWithoutGaps) {
  saveDocument(1, QStringLiteral("Rossi Srl"),
               {{QStringLiteral("A"), 9}, {QStringLiteral("B"), 2}, {QStringLiteral("AB 12"), 4}});
  ArticlesSummaryOptions o = minimumOptions();
  o.onlyTotals = o.onlyToOrder = true;
  o.bySupplier = false;
  const ArticlesSummaryTable t = fill(3, o);
  EXPECT_TRUE(t.totalsView);
  EXPECT_EQ(t.cell(0, C::progressive), QString());
  // A needs 9 − 5 + 2 = 6 and AB 12 needs 4 − 0 + 0 = 4, while B with 2 − 10 + 1 = −7 drops out
  // and leaves no gap in the numbering.
  ASSERT_EQ(t.lastRow(), 2);
  EXPECT_EQ(t.cell(1, C::np), QStringLiteral("1"));
  EXPECT_EQ(t.cell(1, C::code), QStringLiteral("A"));
  EXPECT_EQ(t.cell(1, C::description), QStringLiteral("Articolo A"));
  EXPECT_EQ(t.cell(2, C::np), QStringLiteral("2"));
  // The total shows the code as it was written, with its blank, although grouping ignores it.
  EXPECT_EQ(t.cell(2, C::code), QStringLiteral("AB 12"));
  EXPECT_EQ(t.cell(2, t.columns.toOrder), QStringLiteral("4"));
}

TEST_F(ArticlesSummaryTest, TheColumnsFollowTheKind) {
  struct Case {
    int kind;
    bool all;
    // Zero stands for a column the kind does not have.
    int toOrder, committed, supplier, count;
  };
  // Kinds 1 and 2 have no stock columns, so the supplier is at 11 of 27. Kind 3 with all
  // quantities puts four columns before it, giving 15 and 31; kind 4 without them adds only the
  // quantity to order, giving 12 and 28.
  for (const Case& c : {Case{1, true, 0, 0, 11, 27}, Case{2, false, 0, 0, 11, 27}, Case{3, true, 11, 12, 15, 31},
                        Case{4, false, 11, 0, 12, 28}}) {
    SCOPED_TRACE(c.kind);
    const ArticlesSummaryColumns cols = LayoutArticlesSummaryColumns(c.kind, c.all);
    EXPECT_EQ(cols.toOrder, c.toOrder);
    EXPECT_EQ(cols.committed, c.committed);
    EXPECT_EQ(cols.supplier, c.supplier);
    EXPECT_EQ(cols.count, c.count);
    EXPECT_EQ(cols.key, c.count - 1);
  }
  use(1);
  const QStringList titles = ArticlesSummaryTitles(LayoutArticlesSummaryColumns(1, true), 1, false, false);
  EXPECT_EQ(titles[11], QStringLiteral("Fornitore"));
  for (const char* absent : {"da Ordinare", "Impegnata", "in Arrivo", "Disponibile"})
    EXPECT_FALSE(titles.contains(QString::fromUtf8(absent)));
  EXPECT_EQ(titles.last(), QStringLiteral("Rif."));
}

TEST_F(ArticlesSummaryTest, DeliveredQuantitiesAreTakenOffTrackedOrders) {
  core::SystemData().ManageDeliveredQuantity = true;
  saveDocument(1, QStringLiteral("Rossi Srl"), {{QStringLiteral("B"), 10, 4}});
  ArticlesSummaryOptions o = minimumOptions();
  // With stock and minimum off, the need is just what is still to deliver, 10 − 4 = 6. B's stock
  // of 10 would otherwise cover it and leave the cell empty.
  o.useStock = o.addMinimum = false;
  const ArticlesSummaryTable t = fill(3, o);
  EXPECT_EQ(t.cell(0, t.columns.delivered), QStringLiteral("Consegnato"));
  EXPECT_EQ(t.cell(1, C::quantity), QStringLiteral("6"));
  EXPECT_EQ(t.cell(2, t.columns.toOrder), QStringLiteral("6"));
}

TEST_F(ArticlesSummaryTest, TheOptionRulesHideAndForce) {
  ArticlesSummaryOffer offer = ArticlesSummaryOfferOf(1);
  EXPECT_FALSE(offer.stockOptions);
  ArticlesSummaryOptions o;
  o.onlyTotals = o.onlyToOrder = o.setFulfilled = true;
  // Kind 1 does not offer the stock options, so the rules clear what was asked for instead of
  // passing it on.
  ArticlesSummaryOptions r = ApplyArticlesSummaryRules(o, offer);
  EXPECT_FALSE(r.useStock);
  EXPECT_FALSE(r.onlyToOrder);
  EXPECT_FALSE(r.setFulfilled);
  offer = ArticlesSummaryOfferOf(3);
  EXPECT_TRUE(offer.stockOptions && offer.allQuantities && offer.addMinimum);
  o = {};
  o.createOrders = true;
  r = ApplyArticlesSummaryRules(o, offer);
  // Creating orders forces grouping by supplier and skips the confirmation, whatever was set for
  // the two.
  EXPECT_TRUE(r.bySupplier && r.noConfirm);
  o.createOrders = false;
  o.bySupplier = false;
  o.noConfirm = true;
  o.allQuantities = false;
  r = ApplyArticlesSummaryRules(o, offer);
  // Without orders to create and without grouping by supplier, a request to skip the confirmation
  // does not survive.
  EXPECT_FALSE(r.noConfirm);
  EXPECT_FALSE(r.subtractIncoming);
}

}  // namespace
