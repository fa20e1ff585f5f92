// Goods-to-order lists and supplier orders made from the articles summary's quantities to order,
// and the marking of the summarised documents.
#include "summaries/goods_to_order.h"

#include <QDir>
#include <optional>

#include "articles_summary_fixture.h"
#include "core/folder_checks.h"
#include "documents/document_files.h"
#include "documents/document_parameters.h"
#include "documents/document_parameters_state.h"
#include "documents/document_read.h"
#include "support/cut_write.h"

using namespace summaries;

namespace {

using C = ArticlesSummaryColumns;

// One row of the summary as a test describes it. The quantity is text because the table's cells
// are text; an empty one means nothing to order, and an empty supplier means none was chosen.
struct ToOrder {
  QString code, toOrder, supplier;
};

// The tests build an articles summary in memory, hand it to the ordering code, then read back what
// was written: list files in the copy folder, or supplier orders in the archive.
class GoodsToOrderTest : public OrderingTest {
 protected:
  // Only A and B exist in the articles archive, priced 1,5 and 0,8. Any other code in a test is
  // unknown on purpose.
  void SetUp() override {
    OrderingTest::SetUp();
    writeArticles(
        {{QStringLiteral("A"), QStringLiteral("Vite"), QStringLiteral("PZ"), {}, {}, {}, QStringLiteral("1,5")},
         {QStringLiteral("B"), QStringLiteral("Dado"), QStringLiteral("PZ"), {}, {}, {}, QStringLiteral("0,8")}});
  }
  // A totals view of client orders with the rows given.
  static ArticlesSummaryTable totals(const QList<ToOrder>& rows) {
    use(3);
    ArticlesSummaryTable t;
    t.kind = 3;
    // The layout comes first, because the titles, the row width and the places of the quantity and
    // supplier columns are all taken from it.
    t.columns = LayoutArticlesSummaryColumns(3, false);
    t.totalsView = true;
    t.rows = {ArticlesSummaryTitles(t.columns, 3, false, true)};
    for (const ToOrder& r : rows) {
      QStringList row(t.columns.count);
      // The title row is already in the table, so its size is the row's number counted from 1: the
      // first article gets 1.
      row[C::np] = QString::number(t.rows.size());
      row[C::code] = r.code;
      row[C::description] = QStringLiteral("Articolo ") + r.code;
      row[C::unit] = QStringLiteral("PZ");
      // These two columns have no fixed place and are looked up in the layout, unlike the ones
      // above.
      row[t.columns.toOrder] = r.toOrder;
      row[t.columns.supplier] = r.supplier;
      t.rows.append(row);
    }
    return t;
  }
  // Asks for lists, not orders, without the save window. Tests that want something else change the
  // returned request.
  static GoodsToOrderRequest lists(bool bySupplier) {
    GoodsToOrderRequest r;
    r.options.createOrders = false;
    r.options.bySupplier = bySupplier;
    r.options.noConfirm = true;
    r.orderDate = QDate(2026, 12, 12);
    return r;
  }
  QStringList listFiles() const {
    return QDir(core::GetDocumentCopyFolder()).entryList({QStringLiteral("*.Laa")}, QDir::Files, QDir::Name);
  }
  // The lines of a list file as (code, quantity).
  static QList<std::pair<QString, double>> linesOf(const QString& file) {
    // Loading replaces the lines of the session's current document, so no document being edited
    // may be in use when this is called. The lines are freed again before returning.
    EXPECT_TRUE(documents::LoadLinesFromFile(QDir(core::GetDocumentCopyFolder()).filePath(file)));
    QList<std::pair<QString, double>> lines;
    for (documents::ARTC* l = documents::Doc().CurrentDocLines; l != nullptr; l = l->Pasucc)
      lines.append({l->REC.CODART.trimmed(), l->REC.QTA1});
    documents::FreeDocumentLines();
    return lines;
  }
};

TEST_F(GoodsToOrderTest, ListsPerSupplierTakeTheirRowsInPasses) {
  writeSuppliers({QStringLiteral("Ferramenta X"), QStringLiteral("Bulloneria Y")});
  // The two rows of Ferramenta X have another supplier's row between them. Its list must gather
  // both, A with 3 and C with 5, in table order, and C goes in although the archive does not know
  // it.
  ArticlesSummaryTable t = totals({{QStringLiteral("A"), QStringLiteral("3"), QStringLiteral("Ferramenta X")},
                                   {QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("Bulloneria Y")},
                                   {QStringLiteral("C"), QStringLiteral("5"), QStringLiteral("Ferramenta X")}});
  const GoodsToOrderResult r = CreateGoodsToOrder(t, lists(true));
  EXPECT_EQ(r.created, 2);
  const QStringList files = listFiles();
  ASSERT_EQ(files.size(), 2) << files.join(u',').toStdString();
  // File names contain the supplier's name and are matched without regard to case. If none
  // matches, value(0) is empty and the load in linesOf fails the test.
  const QString x = files.filter(QStringLiteral("Ferramenta X"), Qt::CaseInsensitive).value(0);
  const QString y = files.filter(QStringLiteral("Bulloneria Y"), Qt::CaseInsensitive).value(0);
  EXPECT_EQ(linesOf(x), (QList<std::pair<QString, double>>{{QStringLiteral("A"), 3}, {QStringLiteral("C"), 5}}));
  EXPECT_EQ(linesOf(y), (QList<std::pair<QString, double>>{{QStringLiteral("B"), 2}}));
  EXPECT_TRUE(port.messageTexts().last().startsWith(
      QStringLiteral("Sono state create 2 liste della \"Merce da Ordinare\":\n")));
  // No processing mark is left.
  for (int row = 1; row <= t.lastRow(); ++row) EXPECT_FALSE(t.cell(row, t.columns.supplier).startsWith(u'*'));
}

TEST_F(GoodsToOrderTest, AnUnknownCodeGetsTheDefaultVatAndNoPrice) {
  ArticlesSummaryTable t =
      totals({{QStringLiteral("A"), QStringLiteral("3"), {}}, {QStringLiteral("ZZZ"), QStringLiteral("1"), {}}});
  // A row to order without supplier: for lists the user may go on.
  port.answerNext(1);
  // Both rows lack a supplier. The answer queued above lets the lists go on, and with no split by
  // supplier the two rows end up in a single file.
  ASSERT_EQ(CreateGoodsToOrder(t, lists(false)).created, 1);
  EXPECT_TRUE(
      port.boxes().first().text.endsWith(QStringLiteral("Sull'Articolo Articolo A - N.P. 1 manca il Fornitore")));
  ASSERT_TRUE(documents::LoadLinesFromFile(QDir(core::GetDocumentCopyFolder()).filePath(listFiles().value(0))));
  const documents::ARTC* a = documents::Doc().CurrentDocLines;
  ASSERT_NE(a, nullptr);
  // The archive's text "1,5" must arrive as the number 1.5, with the comma read as the decimal
  // sign.
  EXPECT_DOUBLE_EQ(a->REC.PRZ, 1.5);
  EXPECT_DOUBLE_EQ(a->REC.IVA3, 22);
  const documents::ARTC* z = a->Pasucc;
  ASSERT_NE(z, nullptr);
  // ZZZ is not in the archive, so nothing can supply a price or cost and both stay at 0. The VAT
  // rate falls back to the system's default, and the line is still written.
  EXPECT_DOUBLE_EQ(z->REC.PRZ, 0);
  EXPECT_DOUBLE_EQ(z->REC.CstUlt, 0);
  EXPECT_DOUBLE_EQ(z->REC.IVA3, core::SystemData().DefaultVatRate);
  // Only the first 39 characters are compared, so the test does not depend on how the message goes
  // on.
  EXPECT_EQ(port.messageTexts().last().left(39), QStringLiteral("La lista \"Merce da Ordinare\" è stata cr"));
}

TEST_F(GoodsToOrderTest, EightListsNameSevenThenDots) {
  QList<ToOrder> rows;
  QStringList suppliers;
  for (int i = 1; i <= 8; ++i) {
    suppliers << QStringLiteral("Fornitore %1").arg(i);
    // The same article for eight suppliers: what splits the lists is the supplier, not the code.
    rows.append({QStringLiteral("A"), QStringLiteral("1"), suppliers.last()});
  }
  writeSuppliers(suppliers);
  ArticlesSummaryTable t = totals(rows);
  const GoodsToOrderResult r = CreateGoodsToOrder(t, lists(true));
  EXPECT_EQ(r.created, 8);
  // Every name starts with a line break, so seven names and the dots give 7 + 1 = 8. The count of
  // lists created is still 8; only the naming is cut short.
  EXPECT_EQ(r.names.count(u'\n'), 8);
  EXPECT_TRUE(r.names.endsWith(QStringLiteral("\n...")));
  EXPECT_TRUE(r.names.contains(QStringLiteral("Fornitore 7")));
  EXPECT_FALSE(r.names.contains(QStringLiteral("Fornitore 8")));
}

TEST_F(GoodsToOrderTest, ThreeSupplierOrdersAreSavedAndNamed) {
  writeSuppliers({QStringLiteral("Alfa Srl"), QStringLiteral("Beta Spa"), QStringLiteral("Gamma Snc")});
  ArticlesSummaryTable t = totals({{QStringLiteral("A"), QStringLiteral("3"), QStringLiteral("Alfa Srl")},
                                   {QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("Beta Spa")},
                                   {QStringLiteral("A"), QStringLiteral("4"), QStringLiteral("Gamma Snc")}});
  // Starts from the request for lists and turns it into orders. Date, split by supplier and the
  // missing confirmation stay the same.
  GoodsToOrderRequest request = lists(true);
  request.options.createOrders = true;
  const GoodsToOrderResult r = CreateGoodsToOrder(t, request);
  EXPECT_EQ(r.created, 3);
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Sono stati creati 3 \"Ordini a Fornitore\" N.doc: 1 - 2 - 3"));
  use(7);
  // Orders are numbered in the order of the suppliers' rows, so number 2 belongs to Beta Spa.
  documents::Doc().CurrentDocNumber = 2;
  ASSERT_TRUE(documents::ReadCurrentDocument());
  EXPECT_EQ(documents::DocHeader().DestFattNom1.trimmed(), QStringLiteral("Beta Spa"));
  // The day comes from the order date of the request, 12 December 2026.
  EXPECT_EQ(documents::DocHeader().DGG, 12);
  ASSERT_NE(documents::Doc().CurrentDocLines, nullptr);
  EXPECT_EQ(documents::Doc().CurrentDocLines->REC.CODART, QStringLiteral("B"));
  EXPECT_DOUBLE_EQ(documents::Doc().CurrentDocLines->REC.QTA1, 2);
  // The summary's kind is given back.
  EXPECT_EQ(documents::Doc().CurrentDocKind, 7);
}

TEST_F(GoodsToOrderTest, AnUnknownSupplierStopsOrdersBeforeAnythingIsWritten) {
  writeSuppliers({QStringLiteral("Alfa Srl")});
  // The row has no quantity to order, yet its supplier is still checked: one unknown name is
  // enough to stop the orders.
  ArticlesSummaryTable t = totals({{QStringLiteral("A"), {}, QStringLiteral("Omega Spa")}});
  GoodsToOrderRequest request = lists(true);
  request.options.createOrders = true;
  EXPECT_EQ(CreateGoodsToOrder(t, request).created, 0);
  EXPECT_TRUE(port.boxes().last().text.contains(
      QStringLiteral("Fornitore \"Omega Spa\" non presente nell'archivio Fornitori")));
}

TEST_F(GoodsToOrderTest, MarkingSkipsDocumentsAlreadyMarkedAndThoseNotSummarised) {
  saveDocument(1, QStringLiteral("Rossi Srl"), {{QStringLiteral("A"), 1}});
  // Document 2 is already marked before the call, so it must stay marked without being counted.
  saveDocument(2, QStringLiteral("Bianchi Spa"), {{QStringLiteral("A"), 1}},
               [](documents::Rec_TestFatt2v& h) { h.TrasfIncass = true; });
  saveDocument(3, QStringLiteral("Verdi Snc"), {{QStringLiteral("B"), 1}});
  documents::DocumentIndexNode* list = allDocuments();
  // The search text leaves out document 3.
  const DocumentMatch matches = [](const documents::Rec_TestFatt2v& h) {
    return h.DestFattNom1 != QStringLiteral("Verdi Snc");
  };
  // Of three documents one is already marked and one is left out by the search, so only document 1
  // counts. The list is not taken over by the call: the caller frees it.
  EXPECT_EQ(MarkSummarisedDocuments(3, list, matches), 1);
  documents::FreeDocumentIndexList(list);
  for (const auto& [number, marked] : {std::pair{1, true}, {2, true}, {3, false}}) {
    SCOPED_TRACE(number);
    use(3);
    documents::Doc().CurrentDocNumber = number;
    // The headers are read again from the archive, so the marks checked are the saved ones.
    documents::ReadCurrentDocumentHeader();
    EXPECT_EQ(documents::DocHeader().TrasfIncass, marked);
  }
}

TEST_F(GoodsToOrderTest, MarkingSavesTheMarkAndLeavesTheEditedDocumentAlone) {
  // A header that stores no contribution kind (an older one) takes its kind's.
  saveDocument(1, QStringLiteral("Rossi Srl"), {{QStringLiteral("A"), 1}},
               [](documents::Rec_TestFatt2v& h) { h.TpContributi_123 = 0; });
  documents::DocumentIndexNode* list = allDocuments();
  // The user is entering a quote of another year and series, not saved yet, whose parameters
  // give another contribution kind.
  const SessionDocument edited = EditAnotherDocument(4, 2025, 1, 7);
  const int own = documents::ReadDocumentParametersOf(3, 0).DocContributionKind;
  // Picks a value that differs from the orders' own whatever that is: 1 if it is 0, otherwise 0. A
  // mix-up of the two can therefore not pass unnoticed.
  documents::DocParams().DocContributionKind = own == 0 ? 1 : 0;
  // An empty match sets no condition, so every document in the list is taken.
  EXPECT_EQ(MarkSummarisedDocuments(3, list, {}), 1);
  documents::FreeDocumentIndexList(list);
  EXPECT_TRUE(SessionDocument::now() == edited);
  // Reads by kind, year, series index and number into a result of its own, without going through
  // the session's document.
  const documents::DocumentReadResult read = documents::ReadDocument({3, 2026, 0, 1});
  ASSERT_TRUE(read) << read.failure.toStdString();
  EXPECT_TRUE(read.document->head().TrasfIncass);
  // The mark is held twice, in the header and in the index key, and the two must agree.
  EXPECT_TRUE(read.document->key.TrasfIncass);
  // The header counts contribution kinds from 1, with 0 for "not stored", while the parameters
  // count from 0. If the orders' own is 0, the header must hold 1; the session's value of 1 would
  // have left 2.
  EXPECT_EQ(read.document->head().TpContributi_123, own + 1) << "saved back by its own kind's, not the session's";
}

TEST_F(GoodsToOrderTest, OrdersAndListsLeaveTheEditedDocumentItsLinesAndParametersAlone) {
  writeSuppliers({QStringLiteral("Alfa Srl")});
  for (const bool orders : {false, true}) {
    SCOPED_TRACE(orders);
    ArticlesSummaryTable t = totals({{QStringLiteral("A"), QStringLiteral("3"), QStringLiteral("Alfa Srl")}});
    // The user is entering a quote of another year and series, with a line, not saved yet.
    const SessionDocument edited = EditAnotherDocument(4, 2025, 1, 7);
    // An unsaved line in the session. Making lists and orders needs document lines as well, so
    // this one would be lost if they were built in its place without being put back.
    documents::ARTC* line = documents::NewDocumentLine();
    line->REC.CODART = QStringLiteral("Q");
    documents::AppendDocumentLine(line);
    documents::DocParams().DocParamName = QStringLiteral("Preventivo in corso");
    // The copy is taken after the name is changed, so the comparison below also covers a change
    // that was never saved to file.
    const documents::DocumentParameters parameters = documents::DocParams();
    GoodsToOrderRequest request = lists(true);
    request.options.createOrders = orders;
    EXPECT_EQ(CreateGoodsToOrder(t, request).created, 1);
    EXPECT_TRUE(SessionDocument::now() == edited);
    // Compares the pointer, not the content: the user's line must be the very same object, and
    // with no successor nothing was added behind it.
    ASSERT_EQ(documents::Doc().CurrentDocLines, line);
    EXPECT_EQ(line->Pasucc, nullptr);
    EXPECT_EQ(line->REC.CODART, QStringLiteral("Q"));
    EXPECT_TRUE(documents::DocParams() == parameters);
    // The session's line is released before the next pass puts a new one there.
    documents::FreeDocumentLines();
  }
  // What was made holds the row's line.
  EXPECT_EQ(linesOf(listFiles().value(0)), (QList<std::pair<QString, double>>{{QStringLiteral("A"), 3}}));
  const documents::DocumentReadResult read = documents::ReadDocument({7, 2026, 0, 1});
  ASSERT_TRUE(read) << read.failure.toStdString();
  ASSERT_EQ(read.document->lines.count(), 1);
  EXPECT_EQ(read.document->lines.first()->REC.CODART, QStringLiteral("A"));
  // The order must take its name from its own kind, not from the edited quote.
  EXPECT_NE(read.document->head().NomeDoc, QStringLiteral("Preventivo in corso"));
}

// A list is created only when its file is written: one the user does not save, or whose write
// fails (the error then shown), is neither counted nor called "nothing to order"; a table with
// nothing to order says so.
TEST_F(GoodsToOrderTest, OnlyAWrittenListIsCreated) {
  writeSuppliers({QStringLiteral("Ferramenta X")});
  // Each case sets one obstacle. The last field tells the table with nothing to order apart from
  // the two where there was something but no file came of it.
  struct Case {
    const char* name;
    QString toOrder;
    bool noConfirm;  // without it the save window asks the name, and no window answers here
    bool writesFail;
    bool nothingToOrder;
  };
  const Case cases[] = {{"name not chosen", QStringLiteral("3"), false, false, false},
                        {"write refused", QStringLiteral("3"), true, true, false},
                        {"nothing to order", QString(), true, false, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    port.clear();
    ArticlesSummaryTable t = totals({{QStringLiteral("A"), k.toOrder, QStringLiteral("Ferramenta X")}});
    GoodsToOrderRequest request = lists(false);
    request.options.noConfirm = k.noConfirm;
    // Writes to the copy folder fail for as long as this object exists. It is optional so that the
    // other cases run without it.
    std::optional<testing_support::CutWrite> refused;
    if (k.writesFail)
      refused.emplace(core::GetDocumentCopyFolder(), 1, 0, testing_support::CutWritesOf::AnyChange,
                      testing_support::AfterCut::EveryWriteFails);
    EXPECT_EQ(CreateGoodsToOrder(t, request).created, 0);
    // Ended before the folder is looked at, so the checks and the next case run with normal
    // writes.
    refused.reset();
    EXPECT_EQ(listFiles(), QStringList());
    EXPECT_EQ(port.messageTexts().contains(QStringLiteral("Non vi sono articoli da ordinare")), k.nothingToOrder);
    // The success messages share the letters "creat", as in "create" and "creati", so this one
    // filter catches the wording for one list and for several.
    EXPECT_TRUE(port.messageTexts().filter(QStringLiteral("creat")).isEmpty());
    // A refused write is told exactly once. A name not chosen is the user's own decision and gives
    // no error.
    EXPECT_EQ(port.messageTexts().filter(QStringLiteral("Errore")).size(), k.writesFail ? 1 : 0)
        << port.messageTexts().join(u'|').toStdString();
  }
}

}  // namespace
