// The category summary: entries, "Altri", credit notes, the party's categories, the table with
// differentiated margin, the choice and the table windows.
#include "summaries/category_summary.h"

#include <gtest/gtest.h>

#include <QBrush>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "core/custom_parameters_state.h"
#include "core/grid_utilities.h"
#include "core/system_data.h"
#include "core/window_positions.h"
#include "documents/document_index.h"
#include "documents/document_parameters.h"
#include "documents/document_parameters_state.h"
#include "masters/analysis_categories.h"
#include "printing/table_print_run.h"
#include "summaries/document_summary.h"
#include "summaries/forms/category_summary_forms.h"
#include "summary_documents_fixture.h"
#include "support/form_shots.h"
#include "support/list_window_steps.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"
#include "support/shown_document.h"

namespace {

class CategorySummaryTest : public SummaryDocumentsTest {
 protected:
  void SetUp() override {
    SummaryDocumentsTest::SetUp();
    auto& items = masters::Categories().CategoryTableItems;
    for (auto& list : items) list.fill(QString());
    items[6][1] = QStringLiteral("Viteria (1)");
    items[6][2] = QStringLiteral("Utensili (2)");
    items[6][3] = QStringLiteral("Varie");
    items[0][2] = QStringLiteral("Rivenditori");
    // Rossi: a screw (entry 1), a tool (entry 2), a line without category; Verdi: a credit note.
    save(1, QStringLiteral("Rossi Srl"), {{1, 10, 2, 1}, {2, 1, 30, 20}, {0, 2, 5, 3}}, false, 70, 2);
    save(2, QStringLiteral("Verdi"), {{1, 5, 2, 1}, {9, 1, 4, 1}}, true, 14, 2);
    save(3, QStringLiteral("Bianchi"), {{3, 1, 0, 0}}, false, 0, 0);
  }
  struct Line {
    int category;
    double quantity, price, cost;
    double vat = 22;
  };
  static void save(int number, const QString& name, std::initializer_list<Line> lines, bool creditNote, double taxable,
                   int partyCategory) {
    saveDocument(number, name, {}, [&](documents::Rec_TestFatt2v& h) {
      h.NotaCreditoOk = creditNote;
      h.TOT_IMPONIBILE = taxable;
      h.CodCli1 = partyCategory;
    });
    // The lines again with their categories.
    documents::Doc().CurrentDocNumber = number;
    ASSERT_TRUE(documents::ReadCurrentDocument());
    documents::FreeDocumentLines();
    for (const Line& l : lines) {
      documents::ARTC* node = documents::NewDocumentLine();
      node->REC.CODART = QStringLiteral("A%1").arg(l.category);
      node->REC.QTA1 = l.quantity;
      node->REC.PRZ = l.price;
      node->REC.CstUlt = l.cost;
      node->REC.CodProd0 = l.category;
      node->REC.IVA3 = l.vat;
      documents::AppendDocumentLine(node);
    }
    ASSERT_TRUE(documents::SaveCurrentDocument(false));
  }
  static documents::DocumentIndexNode* index() {
    summaries::SummaryFilter f;
    f.YearFrom = f.YearTo = 2026;
    f.SeriesLetters = QStringLiteral("A");
    return summaries::BuildSummaryIndex(documents::Doc().CurrentDocKind, f);
  }
  static int column(const summaries::CategoryTable& t, const QString& title) { return int(t.rows[0].indexOf(title)); }
};

TEST_F(CategorySummaryTest, EntriesOthersAndCreditNotes) {
  EXPECT_EQ(summaries::CategoryListsInUse(), QList<int>({6, 0}));
  documents::DocumentIndexNode* list = index();
  const summaries::CategoryTable t =
      summaries::BuildCategoryTableOf(documents::Doc().CurrentDocKind, documents::DocParams(), list, 6, 0);
  ASSERT_EQ(t.rows.size(), 1 + 3 + 3);
  const QStringList& rossi = t.rows[1];
  EXPECT_EQ(rossi[column(t, QStringLiteral("Viteria (1)"))], QStringLiteral("20,00"));
  EXPECT_EQ(rossi[column(t, QStringLiteral("Utensili (2)"))], QStringLiteral("30,00"));
  EXPECT_EQ(rossi[column(t, QStringLiteral("Altri"))], QStringLiteral("10,00"));
  EXPECT_EQ(rossi[column(t, QStringLiteral("Sommano"))], QStringLiteral("60,00"));
  const QStringList& verdi = t.rows[2];
  EXPECT_EQ(verdi[column(t, QStringLiteral("Viteria (1)"))], QStringLiteral("-10,00"));
  EXPECT_EQ(verdi[column(t, QStringLiteral("Altri"))], QStringLiteral("-4,00"));  // key 9 is past the last entry
  EXPECT_EQ(verdi[column(t, QStringLiteral("Imp.Doc."))], QStringLiteral("-14,00"));
  EXPECT_EQ(t.rows[5][3], QStringLiteral("Totale Impoti"));
  EXPECT_EQ(t.rows[5][column(t, QStringLiteral("Sommano"))], QStringLiteral("46,00"));
  EXPECT_EQ(t.lastRow, 6);
  EXPECT_EQ(
      summaries::CategoryTableCaption(6, 1),
      QStringLiteral("Riepilogo per \"") + masters::GetCategoryListCaption(6) + QStringLiteral("\" delle Quantità"));

  // List 0: every line of Rossi goes to the party's category.
  const summaries::CategoryTable party =
      summaries::BuildCategoryTableOf(documents::Doc().CurrentDocKind, documents::DocParams(), list, 0, 1);
  EXPECT_EQ(party.rows[1][column(party, QStringLiteral("Rivenditori"))], QStringLiteral("13"));
  documents::FreeDocumentIndexList(list);
}

TEST_F(CategorySummaryTest, MarginTableSpreadsCostsOverTheGroups) {
  documents::DocumentIndexNode* list = index();
  const summaries::CategoryTable t =
      summaries::BuildCategoryMarginTableOf(documents::Doc().CurrentDocKind, documents::DocParams(), list, 6);
  documents::FreeDocumentIndexList(list);
  const QStringList& titles = t.rows[0];
  // Group 3 has no entry: one column with an empty title before "3° Totale".
  EXPECT_TRUE(titles[titles.indexOf(QStringLiteral("3° Totale")) - 1].isEmpty());
  const QStringList& rossi = t.rows[1];
  EXPECT_EQ(rossi[column(t, QStringLiteral("Importo"))], QStringLiteral("70,00"));
  EXPECT_EQ(rossi[column(t, QStringLiteral("1° Totale"))], QStringLiteral("10,00"));
  EXPECT_EQ(rossi[column(t, QStringLiteral("1° Margine"))], QStringLiteral("60,00"));
  EXPECT_EQ(rossi[column(t, QStringLiteral("2° Margine"))], QStringLiteral("40,00"));
  EXPECT_EQ(rossi[column(t, QStringLiteral("Altri"))], QStringLiteral("6,00"));  // "Varie" has no marker
  const QStringList& bianchi = t.rows[3];
  for (const char* percent : {"1° Inc.%", "2° Inc.%", "3° Inc.%", "Marg.%"})
    EXPECT_TRUE(bianchi[column(t, QString::fromUtf8(percent))].isEmpty()) << percent;
  EXPECT_EQ(t.rows.last()[3], QStringLiteral("Totali "));
}

// Amounts are taken out of VAT by the side of each listed document: with sale prices entered with
// VAT and purchase costs without, a client invoice's lines lose their VAT although a supplier
// invoice is the last document the editor showed.
TEST_F(CategorySummaryTest, AmountsLoseVatByTheSideOfTheirOwnDocument) {
  core::SystemData().SalePricesIncludeVat = true;  // the setting the test is about
  ASSERT_FALSE(core::SystemData().PurchaseCostsIncludeVat);
  use(5);
  save(1, QStringLiteral("Fornitore Srl"), {{1, 10, 2, 1}}, false, 20, 0);
  ASSERT_TRUE(testing_support::ShowDocumentInEditor({5, 2026, 0, 1}));
  summaries::SummaryFilter f;
  f.YearFrom = f.YearTo = 2026;
  f.SeriesLetters = QStringLiteral("A");
  documents::DocumentIndexNode* list = summaries::BuildSummaryIndex(1, f);
  const summaries::CategoryTable t =
      summaries::BuildCategoryTableOf(1, documents::ReadDocumentParametersOf(1, 0), list, 6, 0);
  documents::FreeDocumentIndexList(list);
  ASSERT_EQ(t.rows.size(), 1 + 3 + 3);
  const QStringList& rossi = t.rows[1];
  EXPECT_EQ(rossi[3].toStdString(), "Rossi Srl");
  EXPECT_EQ(rossi[column(t, QStringLiteral("Viteria (1)"))].toStdString(), "16,39");   // 20 / 1,22
  EXPECT_EQ(rossi[column(t, QStringLiteral("Utensili (2)"))].toStdString(), "24,59");  // 30 / 1,22
}

TEST_F(CategorySummaryTest, ChoiceAndTableWindows) {
  summaries::TFormSc_Cat choice;
  summaries::CategoryChoiceState state;
  state.CategoryListChoice = 1;
  state.CategorySummaryType = 2;
  choice.prepare(summaries::CategoryListsInUse(), state);
  choice.Margine->setChecked(true);
  EXPECT_FALSE(choice.Riepilogo->isEnabled());
  choice.store(state);
  EXPECT_EQ(state.CategoryList, 0);
  EXPECT_EQ(state.CategorySummaryType, 0);
  EXPECT_TRUE(state.CategoryMarginTable);
  EXPECT_TRUE(testing_support::SaveFormShot(choice, QStringLiteral("TFormSc_Cat")));

  documents::DocumentIndexNode* list = index();
  summaries::CategoryTable t =
      summaries::BuildCategoryTableOf(documents::Doc().CurrentDocKind, documents::DocParams(), list, 6, 0);
  documents::FreeDocumentIndexList(list);
  summaries::TFormRpCatM table;
  table.prepare(t, summaries::CategoryTableCaption(6, 0));
  EXPECT_EQ(table.JvSg->model()->index(0, 3).data().toString(), QStringLiteral("Rossi Srl"));
  EXPECT_TRUE(testing_support::SaveFormShot(table, QStringLiteral("TFormRpCatM")));

  // The table keeps its size from one opening to the next, through its position file.
  table.show();
  table.resize(700, 420);
  QTest::mouseClick(table.Tools.Chiudi, Qt::LeftButton);
  core::WindowPositionRecord kept;
  ASSERT_TRUE(core::ReadPositionFile(QStringLiteral("FormRpCatM"), kept)) << "no position file";
  EXPECT_EQ(kept.width, 700);
  EXPECT_EQ(kept.height, 420);
  summaries::TFormRpCatM again;
  again.prepare(t, summaries::CategoryTableCaption(6, 0));
  again.show();
  EXPECT_EQ(again.size(), QSize(700, 420));
}

// The table's buttons on its rows, as the user presses them: "Ordina" on "Sommano" sorts the
// documents' rows by value under the titles and leaves the totals under them; the phrase found
// takes the cursor to its cell; the print takes the titles and every row to the shares. The
// columns are drawn in their colours: "Altri" red, from "Sommano" on navy, the entries maroon and
// blue by turns, the documents' rows white and the sales tables' colour by turns.
TEST_F(CategorySummaryTest, TheTableButtonsWorkOnItsRows) {
  using testing_support::ModalScript;
  const testing_support::RealSortAndPhraseWindows windows;
  documents::DocumentIndexNode* list = index();
  summaries::CategoryTable t =
      summaries::BuildCategoryTableOf(documents::Doc().CurrentDocKind, documents::DocParams(), list, 6, 0);
  documents::FreeDocumentIndexList(list);
  const QStringList titles = t.rows[0], totals = t.rows[5];
  summaries::TFormRpCatM table;
  table.prepare(t, summaries::CategoryTableCaption(6, 0));
  table.show();
  const QAbstractItemModel& m = *table.JvSg->model();
  const int sums = column(t, QStringLiteral("Sommano")), others = column(t, QStringLiteral("Altri"));
  const auto colour = [&m](int row, int c, int role) { return m.index(row, c).data(role).value<QBrush>().color(); };
  EXPECT_EQ(colour(0, others, Qt::ForegroundRole), QColor(Qt::red));
  EXPECT_EQ(colour(0, sums, Qt::ForegroundRole), QColor(0, 0, 0x80));
  EXPECT_EQ(colour(0, 4, Qt::ForegroundRole), QColor(0, 0, 0xFF));  // an even column blue
  EXPECT_EQ(colour(0, 5, Qt::ForegroundRole), QColor(0x80, 0, 0));  // an odd one maroon
  EXPECT_EQ(colour(0, 1, Qt::BackgroundRole), QColor(Qt::white));
  EXPECT_EQ(colour(1, 1, Qt::BackgroundRole), core::ColourFromWindows(core::SystemData().SalesGridColor));

  testing_support::ClickGridCell(*table.JvSg, 0, sums);
  ModalScript sortWindow({testing_support::ConfirmSortWindow()});
  sortWindow.start();
  QTest::mouseClick(table.Tools.Ordina, Qt::LeftButton);
  EXPECT_EQ(sortWindow.done(), 1u);
  EXPECT_EQ(t.rows[0], titles);
  QStringList names;
  for (int r = 1; r <= 3; ++r) names << t.rows[r][3];
  EXPECT_EQ(names, (QStringList{"Rossi Srl", "Bianchi", "Verdi"}));  // 60,00, 0, -14,00
  EXPECT_EQ(t.rows[5], totals);

  ModalScript phrase({testing_support::AnswerPhrase(QStringLiteral("verdi"))});
  phrase.start();
  QTest::mouseClick(table.Tools.Trova, Qt::LeftButton);
  EXPECT_EQ(phrase.done(), 1u);
  EXPECT_EQ(table.JvSg->currentIndex().data().toString(), QStringLiteral("Verdi"));

  const QList<QStringList> printed =
      testing_support::PrintedRows([&table] { QTest::mouseClick(table.Tools.Stampa, Qt::LeftButton); });
  EXPECT_EQ(printed, t.rows.mid(0, t.lastRow + 1));
  // "<->": the titles no longer count, so "N.Doc." takes the room of its numbers.
  const int titled = table.JvSg->columnWidth(1);
  QTest::mouseClick(table.Larghezza, Qt::LeftButton);
  EXPECT_LT(table.JvSg->columnWidth(1), titled);
}

TEST_F(CategorySummaryTest, ThePrintKeepsItsMaskAndCentresTheDateNameAndQuestions) {
  struct Case {
    bool margin;
    const char* savedMask;
  };
  for (const Case c : {Case{false, ""}, Case{true, "SSSNS"}}) {
    SCOPED_TRACE(c.margin);
    core::Customisation().CategoryPrintColumns = QString::fromLatin1(c.savedMask);
    documents::DocumentIndexNode* list = index();
    summaries::CategoryTable t =
        c.margin
            ? summaries::BuildCategoryMarginTableOf(documents::Doc().CurrentDocKind, documents::DocParams(), list, 6)
            : summaries::BuildCategoryTableOf(documents::Doc().CurrentDocKind, documents::DocParams(), list, 6, 0);
    documents::FreeDocumentIndexList(list);
    if (c.margin) t.questionColumns = {int(t.rows[0].size()) - 1};
    summaries::TFormRpCatM table;
    table.prepare(t, summaries::CategoryTableCaption(6, 0));
    printing::GridPrintRequest printed;
    bool endNotes = true;
    printing::InstallGridPrintWindow(
        [&](const QAbstractItemModel&, printing::GridPrintRequest& r, printing::TablePrintWindowValues& window) {
          printed = r;
          endNotes = window.printNotes;
        });
    table.StampaClick();
    printing::InstallGridPrintWindow({});
    EXPECT_EQ(printed.lastRow, t.lastRow);
    QSet<int> centred = {2, 3};
    for (int q : t.questionColumns) centred.insert(q);
    EXPECT_EQ(printed.alignments.centred, centred);
    EXPECT_TRUE(printed.alignments.right.isEmpty());
    EXPECT_FALSE(endNotes);
    // A blank mask becomes the default and stays in the settings, a saved one is used as it is.
    EXPECT_EQ(core::Customisation().CategoryPrintColumns,
              c.margin ? QStringLiteral("SSSNS") : QStringLiteral("SSSSSSSSS"));
  }
}

}  // namespace
