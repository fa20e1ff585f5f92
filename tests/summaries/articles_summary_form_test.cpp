// The articles summary window offscreen: goods to order of client orders and the articles of
// invoices, with their options, and its picture.
#include "summaries/forms/articles_summary_form.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "articles_summary_fixture.h"
#include "core/forms/grid_column_widths_form.h"
#include "core/messages.h"
#include "core/passwords.h"
#include "core/program_log.h"
#include "core/users.h"
#include "printing/table_print.h"
#include "printing/table_print_run.h"
#include "session_scope.h"
#include "support/folder_bytes.h"
#include "support/form_shots.h"
#include "support/list_window_steps.h"
#include "support/modal_script.h"
#include "support/pdf_text.h"
#include "support/required_tools.h"
#include "support/search_box_keys.h"

using namespace summaries;

namespace {

// Gives the window tests three articles in stock and three orders that draw on them. SetUp writes
// the archive and each test picks a document kind and saves the orders. The test then hands their
// index list to the form through prepare() and drives the form by direct calls or mouse clicks.
// The list stays the test's own: it is freed there, after the last click that may read it.
class ArticlesSummaryFormTest : public OrderingTest {
 protected:
  void SetUp() override {
    OrderingTest::SetUp();
    writeArticles(
        {{QStringLiteral("VT-M6"), QStringLiteral("Vite testa esagonale M6"), QStringLiteral("PZ"),
          QStringLiteral("50"), QStringLiteral("120"), QStringLiteral("Ferramenta Nord Srl"), QStringLiteral("0,12"),
          QStringLiteral("80"), QStringLiteral("20")},
         {QStringLiteral("DD-M6"), QStringLiteral("Dado esagonale M6"), QStringLiteral("PZ"), QStringLiteral("100"),
          QStringLiteral("40"), QStringLiteral("Bulloneria Sud Spa"), QStringLiteral("0,05")},
         {QStringLiteral("RN 08"), QStringLiteral("Rondella piana 8 mm"), QStringLiteral("KG"), QStringLiteral("2"),
          QStringLiteral("1,5"), QStringLiteral("Ferramenta Nord Srl"), QStringLiteral("4,2")}});
    // Set before a form is prepared, because the first test expects the minimum stock box to come
    // up ticked from this setting.
    core::Customisation().ArticlesSummaryAddMinStock = true;
  }
  // Saves under the current document kind, so use() has to come first: after use(3) these are
  // client orders, after use(1) invoices. Quantities add up to VT-M6 150 + 60 = 210, DD-M6 150 +
  // 25 = 175 and RN 08 3 + 2 = 5. The last article is written once as "RN08" and once as "RN 08",
  // and the totals test counts on both landing in one row.
  void saveOrders() {
    saveDocument(1, QStringLiteral("Edilizia Bianchi Srl"),
                 {{QStringLiteral("VT-M6"), 150}, {QStringLiteral("DD-M6"), 150}, {QStringLiteral("RN08"), 3}});
    saveDocument(2, QStringLiteral("Impianti Rossi & C. Snc"),
                 {{QStringLiteral("VT-M6"), 60}, {QStringLiteral("RN 08"), 2}});
    saveDocument(3, QStringLiteral("Costruzioni Verdi Spa"), {{QStringLiteral("DD-M6"), 25}});
  }
};

TEST_F(ArticlesSummaryFormTest, GoodsToOrderOfClientOrdersShowsItsOptionsAndPicture) {
  use(3);
  saveOrders();
  documents::DocumentIndexNode* list = allDocuments();
  TFormRpOrdn form;
  form.prepare(SessionScopeOf(3), list, {});
  EXPECT_EQ(form.windowTitle().left(19), QStringLiteral("Merce da Ordinare ("));
  // isHidden() tells whether a control was itself hidden, so it can be asked before show();
  // isVisible() would be false for all controls of a window not yet on screen.
  EXPECT_FALSE(form.CheckBox_Mag->isHidden());
  EXPECT_TRUE(form.CheckBox_AggScMin->isChecked());
  EXPECT_FALSE(form.Edit1->isHidden());
  EXPECT_FALSE(form.RadioGroup1->isHidden());
  EXPECT_TRUE(form.CheckBox_DivFor->isChecked());
  EXPECT_FALSE(form.CheckBox_DivFor->isEnabled());
  EXPECT_EQ(form.Button_Crea->text(), QStringLiteral("Crea Ordini"));
  EXPECT_FALSE(form.GroupBox_OrdFor->isHidden());
  EXPECT_EQ(form.CheckBox_Evaso->text(), QStringLiteral("Imposta \"Evaso\""));
  // VT-M6: 210 − 120 − 20 in arrivo + 50 = 120 to order.
  const ArticlesSummaryTable& t = form.table();
  // prepare() has already filled the table, with no press of "Ricalcola". Row 0 holds the titles
  // and each article stands in two orders, so rows 1 and 2 are the first article's lines and row 3
  // its total, whichever article comes first.
  EXPECT_EQ(t.cell(3, ArticlesSummaryColumns::description), QStringLiteral("Sommano"));
  form.show();
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormRpOrdn")));
  // The totals view with lists: "Ordina" shows, the order group hides.
  form.CheckBox_SoloTot->setChecked(true);
  form.Radio_Liste->setChecked(true);
  // The new options are applied by this call: the checks below are on the controls as the
  // recalculation leaves them.
  form.RicalcolaClick();
  EXPECT_FALSE(form.Button_Ordina->isHidden());
  EXPECT_TRUE(form.GroupBox_OrdFor->isHidden());
  EXPECT_EQ(form.Button_Crea->text(), QStringLiteral("Crea Liste"));
  EXPECT_TRUE(form.CheckBox_DivFor->isEnabled());
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormRpOrdn-totali")));
  // Copies the window's choices into the global customisation; the totals box ticked above is what
  // the next line finds there.
  form.storeOptions();
  EXPECT_TRUE(core::Customisation().ArticlesSummaryOnlyTotals);
  documents::FreeDocumentIndexList(list);
}

// The same documents saved as invoices: the stock option, the choice group and the create button
// must be hidden, and the recalculation button changes its caption.
TEST_F(ArticlesSummaryFormTest, InvoicesHaveNoOrderingControls) {
  use(1);
  saveOrders();
  documents::DocumentIndexNode* list = allDocuments();
  TFormRpOrdn form;
  form.prepare(SessionScopeOf(1), list, {});
  EXPECT_EQ(form.Button_Ricalcola->text(), QStringLiteral("Visualizza"));
  EXPECT_TRUE(form.CheckBox_Mag->isHidden());
  EXPECT_TRUE(form.RadioGroup1->isHidden());
  EXPECT_TRUE(form.Button_Crea->isHidden());
  EXPECT_EQ(form.JvSg->model()->headerData(11, Qt::Horizontal).toString(), QStringLiteral("Fornitore"));
  documents::FreeDocumentIndexList(list);
}

// The totals' buttons on the table's rows, as the user presses them: "Ordina" on the documents'
// quantity sorts the articles by value under the titles; the phrase found takes the cursor to the
// cell that holds it, and "Articolo" shows for its row.
TEST_F(ArticlesSummaryFormTest, TheButtonsWorkOnTheTablesRows) {
  using testing_support::ModalScript;
  use(3);
  saveOrders();
  const testing_support::RealSortAndPhraseWindows windows;
  documents::DocumentIndexNode* list = allDocuments();
  TFormRpOrdn form;
  form.prepare(SessionScopeOf(3), list, {});
  form.show();
  QTest::mouseClick(form.CheckBox_SoloTot, Qt::LeftButton);
  QTest::mouseClick(form.Button_Ricalcola, Qt::LeftButton);
  // A reference, so after the sort it shows the new order of the rows; the titles below are a
  // copy, kept to prove that sorting leaves row 0 in place.
  const ArticlesSummaryTable& t = form.table();
  const QStringList titles = t.rows[0];
  // Stops the test here if the totals view has not exactly one row an article, since the loop
  // further down reads rows 1 to 3.
  ASSERT_EQ(t.lastRow(), 3);
  // Puts the cursor in the quantity column, which is the one "Ordina" is expected to sort on.
  testing_support::ClickGridCell(*form.JvSg, 0, ArticlesSummaryColumns::quantity);
  // The script has to be started before the click: the click opens a modal window and does not
  // return until something closes it. done() equal to 1 then proves that the window really
  // appeared.
  ModalScript sortWindow({testing_support::ConfirmSortWindow()});
  sortWindow.start();
  QTest::mouseClick(form.Button_Ordina, Qt::LeftButton);
  EXPECT_EQ(sortWindow.done(), 1u);
  EXPECT_EQ(t.rows[0], titles);
  QStringList codes;
  for (int r = 1; r <= 3; ++r) codes << t.cell(r, ArticlesSummaryColumns::code);
  // Descending by number. Compared as text, 5 would come before 210 and 175, and RN 08 would lead
  // the list.
  EXPECT_EQ(codes, (QStringList{"VT-M6", "DD-M6", "RN 08"}));  // 210, 175, 5

  // Typed in lower case on purpose: the search must find "DD-M6" whatever the case of the letters.
  ModalScript phrase({testing_support::AnswerPhrase(QStringLiteral("dd-m6"))});
  phrase.start();
  QTest::mouseClick(form.Button_Trova, Qt::LeftButton);
  EXPECT_EQ(phrase.done(), 1u);
  EXPECT_EQ(form.JvSg->currentIndex().data().toString(), QStringLiteral("DD-M6"));
  EXPECT_FALSE(form.Button_Articolo->isHidden());
  documents::FreeDocumentIndexList(list);
}

// Widths frozen with "Blocca e Memorizza" come back when "Ricalcola" makes the table again.
TEST_F(ArticlesSummaryFormTest, FrozenWidthsComeBackAtTheNextFill) {
  use(3);
  saveOrders();
  documents::DocumentIndexNode* list = allDocuments();
  TFormRpOrdn form;
  form.prepare(SessionScopeOf(3), list, {});
  form.show();
  const int description = ArticlesSummaryColumns::description;
  form.JvSg->setColumnWidth(description, 333);
  core::TableColumnWidths widths(form.JvSg);
  // Stored under the form's name, the key by which the next fill has to find the widths again.
  core::SaveJvGridColumnWidths(widths, QStringLiteral("TFormRpOrdn"));
  // Moves the column away from the saved 333; without this the final check would pass even if the
  // refill restored nothing.
  form.JvSg->setColumnWidth(description, 50);
  QTest::mouseClick(form.Button_Ricalcola, Qt::LeftButton);
  EXPECT_EQ(form.JvSg->columnWidth(description), 333);
  documents::FreeDocumentIndexList(list);
}

TEST_F(ArticlesSummaryFormTest, StampaPrintsTheTableWithoutTheKeyColumn) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext missing");
  use(3);
  saveOrders();
  documents::DocumentIndexNode* list = allDocuments();
  TFormRpOrdn form;
  form.prepare(SessionScopeOf(3), list, {});
  // The table print's "PDF ->": the job the window would print, into a file.
  const QString pdf = pathOf(QStringLiteral("merce.pdf"));
  // Stands in for the print window: StampaClick hands it the grid and the request, and the job
  // goes straight to a PDF. The lambda holds the test's locals by reference, so it must be
  // uninstalled before they go out of scope.
  printing::InstallGridPrintWindow([&](const QAbstractItemModel& grid, printing::GridPrintRequest& request,
                                       printing::TablePrintWindowValues& window) {
    EXPECT_TRUE(printing::MakeTablePdf(printing::BuildTablePrintJob(grid, request, window, *request.columnMask), pdf));
  });
  form.StampaClick();
  printing::InstallGridPrintWindow({});
  documents::FreeDocumentIndexList(list);
  const QString text = testing_support::PdfPageTexts(pdf).join(u'\n');
  EXPECT_TRUE(text.contains(QStringLiteral("Merce da Ordinare"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Sommano")));
  EXPECT_TRUE(text.contains(QStringLiteral("Edilizia Bianchi Srl")));
  EXPECT_TRUE(text.contains(QStringLiteral("da Ordinare")));
  // The key column's title must be missing while the other columns' texts above are found, so an
  // empty page cannot pass for a correct one.
  EXPECT_FALSE(text.contains(QStringLiteral("Rif.")));
}

// "Crea Ordini" with "Imposta \"Evaso\"" as users the administrator restricted: what it would write
// (the supplier orders, the client orders' fulfilled mark) is asked before anything is written, and
// refused it writes nothing and names the module. A user free on both makes the orders.
TEST_F(ArticlesSummaryFormTest, CreaOrdiniAsksTheRightsOfWhatItWritesFirst) {
  use(3);
  saveOrders();
  // The names match the supplier field of the three articles, which is how the last case comes to
  // make 2 orders, one a supplier.
  writeSuppliers({QStringLiteral("Ferramenta Nord Srl"), QStringLiteral("Bulloneria Sud Spa")});
  struct Case {
    const char* name;
    std::initializer_list<std::pair<int, char>> letters;  // module, letter; the others free
    const char* refusal;                                  // empty: the orders are made
  };
  // The refused cases come first because they must leave the folder untouched, so each starts from
  // the same orders; the case that writes is last. In the first case both modules are refused and
  // the single message names the supplier orders, so that right is asked before the client
  // orders'.
  const Case cases[] = {
      {"every module \"No modifica\"", {}, "Errore: Accesso \"Ordini Fornitori\" non autorizzato"},
      {"supplier orders blocked", {{20, 'B'}}, "Errore: Accesso \"Ordini Fornitori\" non autorizzato"},
      {"client orders \"No modifica\"", {{19, 'N'}}, "Errore: Accesso \"Ordini Clienti\" non autorizzato"},
      {"both free", {{20, 'L'}}, ""},
  };
  core::Users().AccessControlOn = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty list means 'N' for all 26 modules, any other list starts from 'L'. That is why
    // "both free" names module 20 with 'L': the letter changes nothing, but it keeps the list from
    // being empty.
    QString letters(26, c.letters.size() == 0 ? u'N' : u'L');
    // Modules count from 1 and the string from 0: module 20 is the letter at index 19.
    for (const auto& [module, letter] : c.letters) letters[module - 1] = QChar::fromLatin1(letter);
    core::UserRecord& user = core::Users().Users[1];
    user.LoginName = user.Password = QStringLiteral("CASSA");
    user.AccessType = letters;
    user.Active = true;
    ASSERT_TRUE(core::CheckLogin(QStringLiteral("CASSA"), QStringLiteral("CASSA"), false));
    port.clear();
    core::MessagesGlobals() = {};
    // allDocuments() filters on the current kind, year and series, so they are set again on each
    // pass instead of relying on what the previous one left.
    use(3);
    documents::DocumentIndexNode* list = allDocuments();
    TFormRpOrdn form;
    form.prepare(SessionScopeOf(3), list, {});
    form.show();
    // Clicked only when unticked, as a click on a ticked box would clear it. The point near the
    // left edge falls on the box itself; the centre of a wide control may lie beyond its caption
    // and miss.
    if (!form.CheckBox_Evaso->isChecked())
      QTest::mouseClick(form.CheckBox_Evaso, Qt::LeftButton, {}, QPoint(6, form.CheckBox_Evaso->height() / 2));
    ASSERT_TRUE(form.CheckBox_Evaso->isChecked());
    // Taken after the option is set and just before the click, so the differences found are those
    // of "Crea Ordini" alone.
    testing_support::FolderBytes before = testing_support::ReadTreeBytes(dataFolder());
    QTest::mouseClick(form.Button_Crea, Qt::LeftButton);
    testing_support::FolderBytes after = testing_support::ReadTreeBytes(dataFolder());
    // The error log may grow when a message is shown; it is dropped from both pictures so that it
    // does not count as something written.
    for (testing_support::FolderBytes* tree : {&before, &after})
      tree->remove(QDir(dataFolder()).relativeFilePath(core::GetErrorLogFile()));
    const QStringList changed = testing_support::ChangedPaths(before, after);
    documents::FreeDocumentIndexList(list);
    const QStringList told = port.messageTexts();
    if (*c.refusal != 0) {
      // Compares the whole joined text, so a second message after the refusal would fail too.
      EXPECT_EQ(told.join(u'\n').toStdString(), c.refusal);
      EXPECT_EQ(changed.join(u' ').toStdString(), "") << "nothing written";
    } else {
      EXPECT_FALSE(changed.isEmpty()) << "the orders made";
      EXPECT_TRUE(told.join(u' ').contains(QStringLiteral("Sono stati creati 2"))) << told.join(u' ').toStdString();
    }
  }
  // The users are global: access control and the restricted user must not reach the tests that
  // follow.
  core::Users() = {};
}

TEST_F(ArticlesSummaryFormTest, StampaKeepsTheColumnMaskAndTheScreenAlignments) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext missing");
  use(3);
  saveOrders();
  documents::DocumentIndexNode* list = allDocuments();
  TFormRpOrdn form;
  form.prepare(SessionScopeOf(3), list, {});
  // The kept mask leaves out "Descrizione" (column 2).
  QString kept(form.table().columns.count, u'S');
  kept[ArticlesSummaryColumns::description] = u'N';
  core::Customisation().ListPrintColumnMask = kept;
  const QString pdf = pathOf(QStringLiteral("maschera.pdf"));
  printing::ColumnAlignments alignments;
  const QString* mask = nullptr;
  printing::InstallGridPrintWindow([&](const QAbstractItemModel& grid, printing::GridPrintRequest& request,
                                       printing::TablePrintWindowValues& window) {
    alignments = request.alignments;
    mask = request.columnMask;
    EXPECT_TRUE(printing::MakeTablePdf(printing::BuildTablePrintJob(grid, request, window, *request.columnMask), pdf));
  });
  form.StampaClick();
  printing::InstallGridPrintWindow({});
  documents::FreeDocumentIndexList(list);
  // Compares addresses, not contents: the print window must receive the stored mask itself, so
  // that a choice changed there is kept.
  EXPECT_EQ(mask, &core::Customisation().ListPrintColumnMask);
  const ArticlesSummaryColumns& c = form.table().columns;
  for (int right : {int(c.progressive), int(c.quantity), int(c.minimum), int(c.stock), c.toOrder, c.committed,
                    c.incoming, c.available, c.delivered})
    EXPECT_TRUE(alignments.right.contains(right)) << right;
  for (int centred : {int(c.np), int(c.date), int(c.unit), c.extras})
    EXPECT_TRUE(alignments.centred.contains(centred)) << centred;
  // In neither set, so the description keeps the default alignment.
  EXPECT_FALSE(alignments.right.contains(c.description) || alignments.centred.contains(c.description));
  const QString text = testing_support::PdfPageTexts(pdf).join(u'\n');
  EXPECT_TRUE(text.contains(QStringLiteral("Edilizia Bianchi Srl"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Sommano")));  // the total rows' caption sits in "Descrizione"
}

}  // namespace
