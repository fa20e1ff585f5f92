// The production launch from a hand-over file: the two movements, the number, the log line, and
// what is not launched.
#include "warehouse/production_launch.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <algorithm>

#include "core/column_edit.h"
#include "core/custom_parameters_state.h"
#include "core/file_dialogs.h"
#include "core/folder_checks.h"
#include "core/forms/grid_sort_form.h"
#include "core/forms/named_file_form.h"
#include "core/grid_utilities.h"
#include "core/named_configurations.h"
#include "core/number_format.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/document_lookup.h"
#include "masters/analysis_categories.h"
#include "stock_update_fixture.h"
#include "storage/field_updates.h"
#include "storage/predefined_field_numbers.h"
#include "support/form_shots.h"
#include "support/full_disk.h"
#include "support/list_window_steps.h"
#include "support/modal_script.h"
#include "warehouse/forms/production_form.h"
#include "warehouse/warehouse_movement.h"
#include "warehouse/warehouse_services.h"
#include "warehouse/warehouse_state.h"

using namespace warehouse;

namespace {

// Writes hand-over files, launches production from them and reads back what the launch left:
// journal postings, log lines, messages and the next number. A launch is reached in three ways,
// through ShowProductionForm, through LaunchProduction and through the form's own button, and all
// of them read the settings in Customisation(). The answers to its questions come from the
// scripted port, so a test queues them before the call that asks. The form tests go through the
// lists, which DistintaClick fills from the article rows and which the sort, the order list and
// the maximum then use.
class ProductionLaunchTest : public warehouse_testing::StockUpdateTest {
 protected:
  // A hand-over file of rows (code, quantity), 16 lines a row, the last row short.
  QString handOver(const QList<std::pair<const char*, const char*>>& rows) {
    QStringList lines;
    for (const auto& [code, quantity] : rows) {
      lines << QString::fromLatin1(code) << QStringLiteral("descrizione") << QString::fromLatin1(quantity)
            << QStringLiteral("PZ") << QStringLiteral("12/2026");
      // Five values are given above, so the rest of the row is padded with empty lines; the reader
      // finds the next row by this count.
      for (int k = 5; k < kProductionRowValues; ++k) lines << QString();
    }
    // Cuts three of the last row's empty lines, so every test also has the reader accept a file
    // that ends inside a row.
    lines.resize(lines.size() - 3);
    // There is one hand-over file, so a second call overwrites the first. Rows needed later have
    // to be read before the next call.
    EXPECT_TRUE(core::WriteTextLines(GetProductionListFileName(), lines));
    return GetProductionListFileName();
  }
  // One text a posting, made of movement kind, article code and document number, such as "6 KIT
  // Pd7". Only the journal of 2026 is read, so a launch dated in another year would look as if it
  // had posted nothing.
  static QStringList journalTexts() {
    QStringList texts;
    for (const REC_PNOT2v& p : ReadJournalPostings(2026, JournalKind::Warehouse))
      texts << QString::number(p.TpMovPN) + u' ' + p.CodArt3.trimmed() + u' ' + p.nBolFat.trimmed();
    return texts;
  }
};

TEST_F(ProductionLaunchTest, ALaunchFromADocumentPostsBothKindsAndRaisesTheNumber) {
  core::Customisation().WorkListJournalNumber = 7;
  const QString file = handOver({{"KIT", "2"}, {"VITE", "0"}});
  // The row with quantity zero is still read; it is the launch that leaves it out.
  ASSERT_EQ(ReadProductionListFile(file).size(), 2);
  port.answerNext(1);  // "Confermi Produzione Articoli"
  // With true the launch follows at once, without the form, so the queued answer goes to its
  // confirmation.
  ShowProductionForm(file, true);
  EXPECT_TRUE(WarehouseServices().ProductionLaunched);
  const QStringList texts = journalTexts();
  EXPECT_TRUE(texts.contains(QStringLiteral("6 KIT Pd7"))) << texts.join(u';').toStdString();
  for (const QString& t : texts) EXPECT_FALSE(t.contains(QStringLiteral("VITE"))) << "a zero row is not launched";
  // The launch uses number 7, seen in Pd7, and leaves 8 for the next one.
  EXPECT_EQ(core::Customisation().WorkListJournalNumber, 8);
  EXPECT_TRUE(port.messageTexts().contains(QStringLiteral("Produzione articoli ultimata")));
  // The log line takes the codes as they are given, each followed by a comma and a space, the last
  // one too.
  EXPECT_EQ(ProductionLogLine(QStringLiteral("Produzione"), 7, QDate(2026, 3, 5),
                              {QStringLiteral("KIT"), QStringLiteral("VITE")}),
            QStringLiteral("Produzione N. 7 del 05/03/2026 Artc. KIT, VITE, "));
}

// No quantity typed: nothing asked or said. Quantities the stock covers: nothing asked, moved or
// written, and the user is told why.
TEST_F(ProductionLaunchTest, NothingIsAskedOrMovedWhenNoQuantityIsTypedOrTheStockCoversIt) {
  // A typed zero and an empty quantity must both count as nothing to produce.
  const QList<ProductionRow> zero = ReadProductionListFile(handOver({{"KIT", "0"}, {"DADO", ""}}));
  EXPECT_FALSE(LaunchProduction(zero, QDate(2026, 3, 5), QStringLiteral("Produzione")));
  EXPECT_TRUE(port.boxes().isEmpty()) << "no question";
  // "Produrre considerando la Quantità esistente" (the option this case is about): 2 KIT in stock
  // cover a need of 2.
  core::Customisation().WorkListUseExistingQuantity = true;
  // Kept to show that a launch with nothing to produce uses up no number.
  const int number = core::Customisation().WorkListJournalNumber;
  const QList<ProductionRow> covered = ReadProductionListFile(handOver({{"KIT", "2"}}));
  EXPECT_FALSE(LaunchProduction(covered, QDate(2026, 3, 5), QStringLiteral("Produzione")));
  EXPECT_TRUE(journalTexts().isEmpty());
  // No answer was queued, so the single box has to be the message and not a confirmation.
  ASSERT_EQ(port.boxes().size(), 1) << "told, not asked";
  EXPECT_EQ(port.messageTexts(),
            QStringList{QStringLiteral(
                "Nessun articolo da produrre: la quantità esistente in magazzino copre le quantità richieste")});
  EXPECT_FALSE(QFileInfo::exists(ProductionLogFile()));
  EXPECT_EQ(core::Customisation().WorkListJournalNumber, number);
  EXPECT_FALSE(WarehouseServices().ProductionLaunched);
  // Levels outside 1 to 12 are shown as 12, here for 0 and 13, while 3 stays as it is.
  EXPECT_EQ(ShownExplosionLevel(0), 12);
  EXPECT_EQ(ShownExplosionLevel(13), 12);
  EXPECT_EQ(ShownExplosionLevel(3), 3);
}

TEST_F(ProductionLaunchTest, TheProductionFormBuildsTheWorkListAndLaunches) {
  const QList<ProductionRow> rows = ReadProductionListFile(handOver({{"KIT", "3"}, {"VITE", "2"}}));
  TFormDisLav form(rows);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Produzione"));
  EXPECT_EQ(form.StringGrid1->item(0, 1)->text(), QStringLiteral("KIT"));
  // Fills the work list, the explosion, the summary and the maximum from the article rows; the
  // grids read below depend on this call.
  form.DistintaClick();
  QStringList needs;
  for (int r = 0; r < form.Grid_Distinta->rowCount(); ++r)
    needs << form.Grid_Distinta->item(r, 1)->text() + u' ' + form.Grid_Distinta->item(r, 4)->text();
  // 3 KIT give 6 DADO and 3 RONDELLA, two and one a kit. VITE has no bill and stands for itself
  // with its 2.
  EXPECT_EQ(needs, QStringList({QStringLiteral("DADO 6"), QStringLiteral("RONDELLA 3"), QStringLiteral("VITE 2")}));
  EXPECT_EQ(form.GroupBox_Max->title(), QStringLiteral(" Max produzione dell'ordine "));
  EXPECT_EQ(form.Label_Insuff->text(), QStringLiteral("Art. Insuff. VITE"));
  EXPECT_EQ(form.Grid_Riepilogo->rowCount(), 3);
  // "Esplosione" and "Riepilogo" value each line from its article: VITE, last cost 5, needed 2.
  const auto row = [](const QTableWidget* grid, const QString& pf) {
    QStringList cells;
    for (int r = 0; r < grid->rowCount(); ++r)
      if (grid->item(r, 1)->text() == pf || grid->item(r, 1)->text() == QStringLiteral("VITE")) {
        for (int c = 0; c < grid->columnCount(); ++c)
          cells << grid->horizontalHeaderItem(c)->text() + u'=' + grid->item(r, c)->text();
        break;
      }
    return cells.join(u' ');
  };
  const int costFormat = core::SystemData().PurchaseCostFormat;
  // The amount is 2 x 5 = 10. Both figures are formatted with the purchase cost setting, so the
  // expected texts follow it instead of fixing a number of decimals.
  const QString cost = core::FormatNumber(costFormat, false, 5), amount = core::FormatNumber(costFormat, false, 10);
  const QString tail = QStringLiteral(" UM= Costo=") + cost + QStringLiteral(" Importo=") + amount +
                       QStringLiteral(" IVA= Rif.Doc.=12/2026");
  // Only the beginning is compared, which leaves the columns after these free.
  EXPECT_TRUE(row(form.Grid_Esplosione, QStringLiteral("2"))
                  .startsWith(QStringLiteral("N.=5 P.Finito=2 Codice=VITE Descrizione=Vite Quantità=2") + tail))
      << row(form.Grid_Esplosione, QStringLiteral("2")).toStdString();
  EXPECT_TRUE(row(form.Grid_Riepilogo, QStringLiteral("VITE"))
                  .startsWith(QStringLiteral("N.=3 Codice=VITE Descrizione=Vite Quantità=2 UM= Rif. PF=2 Costo=") +
                              cost + QStringLiteral(" Importo=") + amount))
      << row(form.Grid_Riepilogo, QStringLiteral("VITE")).toStdString();
  // Both totals equal the amount of VITE alone, so the lines of KIT add nothing to them here.
  EXPECT_EQ(form.Label_TotEsplosione->text(),
            QStringLiteral("Materia Prima ") + amount + QStringLiteral("     Prodotto Finito ") + amount);
  EXPECT_EQ(form.Label_TotRiepilogo->text(), QStringLiteral("Materia Prima ") + amount);
  // Refreshed from a page of the lists, the work list stays behind it; from the articles it comes forward.
  EXPECT_EQ(form.PageControl1->currentIndex(), 3);
  // Page 4 is one of the lists and page 3 the work list. The first refresh, from the articles,
  // brought page 3 forward; this one has to leave page 4 in front.
  form.PageControl1->setCurrentIndex(4);
  form.DistintaClick();
  EXPECT_EQ(form.PageControl1->currentIndex(), 4);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormDisLav-Esplosione")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  form.PageControl1->setCurrentIndex(3);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormDisLav")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  form.PageControl1->setCurrentIndex(0);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormDisLav-Articoli")));
  // Queued before the click, because the launch asks for its confirmation inside LancioClick.
  port.answerNext(1);
  form.LancioClick();
  EXPECT_TRUE(journalTexts().contains(QStringLiteral("6 KIT Pd1")));
  // The form moves on to the next number after the launch, so a second one from the same window
  // would not reuse 1.
  EXPECT_EQ(form.SpinEdit_NumPn->value(), 2);
  QStringList log;
  ASSERT_TRUE(core::ReadTextLines(ProductionLogFile(), log));
  EXPECT_TRUE(log.value(0).startsWith(QStringLiteral("Produzione N. 1 del ")));
  // A quantity handed over that is no number is said with the work list's name.
  TFormDisLav handed(ReadProductionListFile(handOver({{"KIT", "3"}, {"VITE", "due"}})));
  // Drops the boxes of the launch above, so that the count below sees only what this form says.
  port.clear();
  handed.DistintaClick();
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes()[0].text.contains(QStringLiteral("Distinta di lavorazione")))
      << port.boxes()[0].text.toStdString();
}

// The disk fills as the launch writes its log, whose years of lines make it the largest file the
// launch writes: the loads and unloads are put back with it, nothing is raised, and the user is
// told which file could not be written and that no movement was posted; with room again the
// launch goes through whole, the log's earlier lines kept.
TEST_F(ProductionLaunchTest, ALaunchWhoseLogCannotBeWrittenIsPutBackAndTold) {
  // 2000 earlier lines make the log larger than the 64 KB allowed below. The check on its size
  // keeps this true if the line format changes: with a shorter log the write could succeed and the
  // test would prove nothing.
  QStringList history;
  for (int n = 1; n <= 2000; ++n)
    history << ProductionLogLine(QStringLiteral("Produzione"), n, QDate(2020, 1, 1), {QStringLiteral("KIT")});
  ASSERT_TRUE(core::WriteTextLines(ProductionLogFile(), history));
  ASSERT_GT(QFileInfo(ProductionLogFile()).size(), 80 * 1024);
  core::Customisation().WorkListJournalNumber = 7;
  const QString articles = storage::ArchiveRecordFilePath(storage::ArticlesArchive());
  // The article records are kept byte by byte, so any stock change left behind by the failed
  // launch shows up.
  QByteArray articlesBefore;
  ASSERT_TRUE(core::ReadFileBytes(articles, articlesBefore));
  const QList<ProductionRow> rows = ReadProductionListFile(handOver({{"KIT", "2"}}));
  port.answerNext(1);  // "Confermi Produzione Articoli"
  {
    // The limit holds only inside this block. It must be gone before the second launch, which
    // needs the room.
    testing_support::FullDisk full{64 * 1024};
    EXPECT_FALSE(LaunchProduction(rows, QDate(2026, 12, 12), QStringLiteral("Produzione")));
  }
  // The order matters: first the file that could not be written, then the outcome for the whole
  // launch with its number and date.
  EXPECT_EQ(port.messageTexts().join(u'\n').toStdString(),
            (QStringLiteral("Errore: Scrittura su ") + ProductionLogFile() +
             QStringLiteral("\nErrore: Aggiornamento del magazzino non eseguito (Produzione N. 7 del 12/12/2026): "
                            "nessun movimento è stato registrato."))
                .toStdString());
  EXPECT_TRUE(journalTexts().isEmpty());
  QByteArray articlesAfter;
  ASSERT_TRUE(core::ReadFileBytes(articles, articlesAfter));
  EXPECT_EQ(articlesAfter, articlesBefore);
  QStringList log;
  ASSERT_TRUE(core::ReadTextLines(ProductionLogFile(), log));
  EXPECT_EQ(log, history);
  // The number was not used up, so the repeated launch below posts as Pd7 again.
  EXPECT_EQ(core::Customisation().WorkListJournalNumber, 7);
  EXPECT_FALSE(WarehouseServices().ProductionLaunched);

  // The confirmation is asked anew on the second attempt, so a new answer is needed. The rows are
  // constant and serve both launches.
  port.clear();
  port.answerNext(1);
  EXPECT_TRUE(LaunchProduction(rows, QDate(2026, 12, 12), QStringLiteral("Produzione")));
  EXPECT_TRUE(journalTexts().contains(QStringLiteral("6 KIT Pd7")));
  ASSERT_TRUE(core::ReadTextLines(ProductionLogFile(), log));
  EXPECT_EQ(log.size(), history.size() + 1);
  // Compares the whole earlier history, so a log rewritten with only the new line would fail here.
  EXPECT_EQ(log.mid(0, history.size()), history);
  EXPECT_TRUE(log.last().startsWith(QStringLiteral("Produzione N. 7 del 12/12/2026 Artc. KIT")));
}

TEST_F(ProductionLaunchTest, TheCallersDescriptionNamesTheProductionElseTheKeptOne) {
  const QString sale = QStringLiteral("Vendita n.5 ROSSI MARIO");
  QStringList shown;
  // A copy of the installed form, put back below: the replacement writes to a local list and must
  // not outlive this test.
  const auto installed = InstalledProductionForm();
  InstalledProductionForm() = [&shown](const QList<ProductionRow>&, const QString& description) {
    shown << description;
  };
  const QString file = handOver({{"KIT", "1"}});
  ShowProductionForm(file, false, sale);
  // With neither a caller's description nor a kept one, the plain "Produzione" is used.
  ShowProductionForm(file, false);
  core::Customisation().WorkListProductionDescription = QStringLiteral("Reparto montaggio");
  // A description of blanks counts as none, so the kept one is shown; the next call shows that a
  // real one goes before the kept one.
  ShowProductionForm(file, false, QStringLiteral("  "));
  ShowProductionForm(file, false, sale);
  InstalledProductionForm() = installed;
  EXPECT_EQ(shown, (QStringList{sale, QStringLiteral("Produzione"), QStringLiteral("Reparto montaggio"), sale}));

  // The form shows it, and a launch at once posts under it.
  TFormDisLav form(ReadProductionListFile(file), sale);
  EXPECT_EQ(form.Edit_DescPn->text(), sale);
  port.answerNext(1);  // "Confermi Produzione Articoli"
  ShowProductionForm(file, true, sale);
  QStringList log;
  ASSERT_TRUE(core::ReadTextLines(ProductionLogFile(), log));
  // The log line begins with the description in place of "Produzione", directly before the number.
  EXPECT_TRUE(log.value(0).startsWith(sale + QStringLiteral(" N. "))) << log.value(0).toStdString();
}

// The work list marks the rows to order and draws codes navy; a row of no article keeps its
// reference and additional columns; with the reserved commands the explosion names where each
// line comes from; the maximum of an order leaves out what the stock already makes; "Azzera"
// leaves nothing to launch.
TEST_F(ProductionLaunchTest, TheWorkListShowsWhatToOrderAndTheRowsOfNoArticle) {
  ProductionRow unknown;
  unknown.cells << QStringLiteral("NUOVO") << QStringLiteral("Articolo da codificare") << QStringLiteral("4")
                << QStringLiteral("PZ") << QStringLiteral("12/2026") << QStringLiteral("rosso");
  while (unknown.cells.size() < kProductionRowValues) unknown.cells << QString();
  QList<ProductionRow> rows = ReadProductionListFile(handOver({{"KIT", "3"}, {"VITE", "20"}}));
  rows << unknown;
  core::CompanyNaming().ReservedCommandsEnabled = true;
  // Set before the form is built, so that the work list finds the weight in the article.
  storage::SetElementFieldAndSave(documents::FindArticle(QStringLiteral("VITE"), 1), storage::ArticlesArchive(),
                                  storage::kArtUnitWeight, QStringLiteral("0,25"));
  const int weightFormat = ArticleWeightFormat();
  // If both formats wrote 0.25 alike, the check on the weight column could not tell which of them
  // was used.
  ASSERT_NE(core::FormatNumber(weightFormat, true, 0.25),
            core::FormatNumber(core::SystemData().QuantityFormat, true, 0.25));
  TFormDisLav form(rows);
  form.DistintaClick();
  // These colours hold blue in the high byte and red in the low one, so 0x800000 is navy and
  // 0x000080 maroon. The 0xD2D2FF looked for below is a light red.
  EXPECT_EQ(form.StringGrid1->item(0, 1)->foreground().color(), core::ColourFromWindows(0x800000)) << "codes navy";
  EXPECT_EQ(form.StringGrid1->item(0, 3)->foreground().color(), core::ColourFromWindows(0x000080))
      << "quantities maroon";
  const QTableWidget* work = form.Grid_Distinta;
  bool ordered = false;
  for (int r = 0; r < work->rowCount(); ++r) {
    SCOPED_TRACE(work->item(r, 1)->text().toStdString());
    // The text in column 6 decides: a row has the coloured background exactly when that cell is
    // filled, so both directions are checked.
    const bool toOrder = !work->item(r, 6)->text().trimmed().isEmpty();
    ordered = ordered || toOrder;
    EXPECT_EQ(work->item(r, 2)->background().color() == core::ColourFromWindows(0xD2D2FF), toOrder);
    EXPECT_EQ(work->item(r, 1)->foreground().color(), core::ColourFromWindows(0x800000));
    if (work->item(r, 1)->text() == QStringLiteral("VITE"))
      EXPECT_EQ(work->item(r, 18)->text(), core::FormatNumber(weightFormat, true, 0.25)) << "the weight in its format";
    if (work->item(r, 1)->text() == QStringLiteral("NUOVO")) {
      // The reference and the additional value were cells 4 and 5 of the handed row; the work list
      // has them in columns 11 and 12.
      EXPECT_EQ(work->item(r, 11)->text(), QStringLiteral("12/2026"));
      EXPECT_EQ(work->item(r, 12)->text(), QStringLiteral("rosso"));
    }
  }
  // Without this the loop would also pass on a list where no row is to be ordered and none is
  // coloured.
  EXPECT_TRUE(ordered) << "20 VITE with 10 in stock";
  const QTableWidget* exploded = form.Grid_Esplosione;
  ASSERT_GT(exploded->rowCount(), 1);
  EXPECT_EQ(exploded->item(0, 1)->text(), QStringLiteral(" PF ---> 1"));
  EXPECT_TRUE(exploded->item(0, 3)->text().startsWith(QStringLiteral("[3] "))) << "KIT's own code";
  EXPECT_TRUE(exploded->item(1, 3)->text().startsWith(u'[')) << "a component: the compound its chain names";
  EXPECT_TRUE(exploded->item(1, 3)->text().endsWith(QStringLiteral("] Dado")))
      << exploded->item(1, 3)->text().toStdString();

  // KIT 3 less the 2 in stock and VITE 20 less its 10: the order's maximum is that of one KIT
  // and 10 VITE, which the stock of VITE limits.
  form.CheckBox_Esistente->setChecked(true);
  form.DistintaClick();
  // What is left needs 10 VITE and 10 are in stock, so it can be made once. For the full 20 it
  // would be 10 / 20 = 0.5, shown as 0.
  EXPECT_EQ(form.Label_Max->text(), QStringLiteral("1")) << "10 VITE in stock for the 10 still to make";
  EXPECT_EQ(form.Label_Insuff->text(), QStringLiteral("Art. Insuff. VITE"));

  port.answerNext(1);  // "Confermi la cancellazione di tutte le righe"
  form.AzzeraClick();
  // With no rows left, neither a launch nor a work list has anything to work on, so both buttons
  // are off.
  EXPECT_FALSE(form.Button_Lancio->isEnabled());
  EXPECT_FALSE(form.Button_Distinta->isEnabled());
}

TEST_F(ProductionLaunchTest, AChosenArticleFillsARowAndTheWorkListSortsAndWritesTheArticlesToOrder) {
  // The quantity is passed empty on purpose; the row must still come out with all its cells and
  // with a quantity of one.
  const ProductionRow row =
      ProductionRowFromArticle(documents::FindArticle(QStringLiteral("KIT"), 1), QString(), QStringLiteral("12/2026"));
  ASSERT_EQ(row.cells.size(), kProductionRowValues);
  EXPECT_EQ(row.code(), QStringLiteral("KIT"));
  EXPECT_EQ(row.quantityText(), QStringLiteral("1")) << "an empty quantity becomes one";
  EXPECT_EQ(row.cells.value(4), QStringLiteral("12/2026"));
  EXPECT_TRUE(row.cells.value(15).isEmpty()) << "no chain of its own";
  WarehouseMovement().ActiveWarehouseOn = true;  // the active warehouse stands for the article's own
  WarehouseMovement().ActiveWarehouseIndex = 1;
  // Index 1 gives the text of number 2, so the index counts from zero and the category numbers
  // from one.
  EXPECT_EQ(
      ProductionRowFromArticle(documents::FindArticle(QStringLiteral("KIT"), 1), QString(), QString()).cells.value(14),
      masters::GetCategoryNumberedText(5, 2));
  // Puts the warehouse state back to its defaults, so that the active warehouse does not reach the
  // rows and the form below.
  WarehouseMovement() = WarehouseMovementState{};
  EXPECT_EQ(ProductionRowFromArticle(documents::FindArticle(QStringLiteral("KIT"), 1), QStringLiteral("4"), QString())
                .quantityText(),
            QStringLiteral("4"));

  TFormDisLav form(ReadProductionListFile(handOver({{"KIT", "3"}, {"VITE", "2"}})));
  EXPECT_FALSE(form.Button_StampaDl->isEnabled()) << "no work list yet";
  form.DistintaClick();
  EXPECT_TRUE(form.Button_StampaDl->isEnabled());
  // "Ordina" opens the sort window titled after the form, on the cursor's column with its kind
  // preset: the quantities by their value, the codes as texts.
  core::InstallGridSortForm();
  // Sorts by one column and returns the kind the window had preset. The window is modal, so
  // OrdinaClick does not return until it is closed: the script that presses its button must be
  // started first.
  const auto sortBy = [&form](int column) {
    // The current cell tells the sort window which column is meant; the row plays no part in this
    // test.
    form.Grid_Distinta->setCurrentCell(0, column);
    QString title, preset;
    testing_support::ModalScript script({[&](QWidget* w) {
      auto* sort = dynamic_cast<core::TFormTabOrd*>(w);
      // Returning false passes over a widget that is not the sort window, so the step is done only
      // by the right one.
      if (sort == nullptr) return false;
      title = sort->windowTitle();
      for (QAbstractButton* b : sort->RadioGroup_Tp->findChildren<QAbstractButton*>())
        if (b->isChecked()) preset = b->text();
      QTest::mouseClick(sort->BitBtn1, Qt::LeftButton);  // "Ordina"
      return true;
    }});
    script.start();
    form.OrdinaClick();
    EXPECT_EQ(script.done(), 1u) << "no sort window";
    EXPECT_EQ(title, QStringLiteral("Ordina Produzione"));
    return preset;
  };
  EXPECT_EQ(sortBy(4), QStringLiteral("Numerica"));
  // The codes come last because the check further down expects the grid in their order.
  EXPECT_EQ(sortBy(1), QStringLiteral("Alfanumerica"));
  // Uninstalled again, so that no later code finds the sort window opened by this test.
  core::InstallGridSortDialog(nullptr);
  QStringList codes;
  // A copy of all cells, empty where the grid has no item. It is also the source of the order list
  // written below.
  QList<QStringList> work;
  bool toOrder = false;
  for (int r = 0; r < form.Grid_Distinta->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < form.Grid_Distinta->columnCount(); ++c)
      cells << (form.Grid_Distinta->item(r, c) ? form.Grid_Distinta->item(r, c)->text() : QString());
    codes << cells.value(1);
    toOrder = toOrder || cells.value(6).toDouble() > 0;
    work << cells;
  }
  EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end())) << codes.join(u';').toStdString();
  // The button must agree with the list: on when at least one row has a quantity above zero in
  // column 6, otherwise off.
  EXPECT_EQ(form.Button_CreaOrdine->isEnabled(), toOrder);
  // The list to order is proposed where the document copies go (here the exchange folder, the
  // setting this step is about).
  core::SystemData().ExchangeFolderDocumentCopies = true;
  core::InstallNamedFileForm();
  // The script accepts the proposed name, so the folder and name checked below are those the form
  // itself suggested.
  testing_support::ModalScript choose({testing_support::AcceptProposedFileName()});
  choose.start();
  form.CreaOrdineClick();
  core::InstallNamedFileDialog(nullptr);
  EXPECT_EQ(choose.done(), 1u);
  const QString chosen = core::FileDialogs().ChosenFileName;
  EXPECT_EQ(QFileInfo(chosen).absolutePath(), QDir::cleanPath(core::GetDocumentCopyFolder())) << chosen.toStdString();
  // Makes the check above count: if both folders were the same, the proposal could be right
  // without looking at the setting.
  EXPECT_NE(QFileInfo(chosen).absolutePath(), QDir::cleanPath(core::WorkingFolders().DocumentsFolder.path()));
  EXPECT_TRUE(QFileInfo(chosen).fileName().startsWith(QStringLiteral("Ordine per "))) << chosen.toStdString();
  // Turned off again once the proposal is checked; the lists below are written to names given in
  // full.
  core::SystemData().ExchangeFolderDocumentCopies = false;
  // One line a row with something to order; nothing to order writes nothing.
  const QString file = core::WorkingFolders().DocumentsFolder.file(QStringLiteral("Ordine per produrre.Laa"));
  // Column 6 is set by hand, 5 for VITE and 0 for the others, so the result does not hang on the
  // stock of the fixture.
  QList<QStringList> ordered = work;
  for (QStringList& cells : ordered)
    cells[6] = cells.value(1) == QStringLiteral("VITE") ? QStringLiteral("5") : QStringLiteral("0");
  ASSERT_TRUE(WriteOrderList(file, ordered));
  QByteArray bytes;
  ASSERT_TRUE(core::ReadFileBytes(file, bytes));
  // With every quantity at zero the call must report false and leave no empty file behind.
  for (QStringList& cells : ordered) cells[6] = QStringLiteral("0");
  const QString none = core::WorkingFolders().DocumentsFolder.file(QStringLiteral("Niente.Laa"));
  EXPECT_FALSE(WriteOrderList(none, ordered));
  EXPECT_FALSE(QFileInfo::exists(none));
  EXPECT_GT(bytes.size(), 0);
  EXPECT_EQ(bytes.indexOf("VITE") >= 0, true);
  // DADO is a row of the work list but has nothing to order, so its code must not appear in the
  // file.
  EXPECT_EQ(bytes.indexOf("DADO"), -1);
}

// Gives every filled row of the column the same value, and remembers the column it was shown.
struct AssigningColumnEdit : core::ColumnEditDialog {
  QString shownTitle;
  // Stands in for the window: it fills the caller's parameters and returns true, as when the user
  // confirms.
  bool run(const QString& title, const QString&, bool, int, core::ColumnEditParameters& p) override {
    shownTitle = title;
    p.operation = core::ColumnEditOperation::Assign;
    p.secondText = QStringLiteral("5");
    return true;
  }
};

TEST_F(ProductionLaunchTest, TheColumnToolAndTheArticlePanelWorkOnTheCurrentRow) {
  EXPECT_TRUE(ProductionArticlePanel(nullptr, 40).isEmpty());
  TFormDisLav form(ReadProductionListFile(handOver({{"KIT", "3"}, {"VITE", "2"}})));
  AssigningColumnEdit edit;
  // The form reaches this local object through the installed pointer, which is cleared right after
  // use so that it does not outlive the object.
  core::InstallColumnEditDialog(&edit);
  // The column of the current cell is the one the tool changes: column 3 holds the quantities, as
  // the title handed to the window confirms.
  form.StringGrid1->setCurrentCell(0, 3);
  form.DatiColonnaClick();
  core::InstallColumnEditDialog(nullptr);
  EXPECT_EQ(edit.shownTitle, QStringLiteral("Quantità"));
  // Only the first character is compared, since the quantity format may add decimals after the 5.
  EXPECT_TRUE(form.StringGrid1->item(0, 3)->text().startsWith(u'5'))
      << form.StringGrid1->item(0, 3)->text().toStdString();
  EXPECT_TRUE(form.StringGrid1->item(1, 3)->text().startsWith(u'5'));
  EXPECT_TRUE(form.StringGrid1->item(2, 3)->text().isEmpty()) << "rows past the last filled one stay empty";
  // Moving to the row of VITE is enough to refill the article panel; nothing is clicked for it.
  form.StringGrid1->setCurrentCell(1, 1);
  const QStringList panel = form.Label_Articolo->text().split(u'\n');
  // The form must show as many lines as the function gives for the same article, so a line dropped
  // by the label is noticed.
  EXPECT_EQ(panel.size(), ProductionArticlePanel(documents::FindArticle(QStringLiteral("VITE"), 1), 40).size());
  EXPECT_TRUE(panel.contains(QStringLiteral("Quantità Attuale: 10"))) << panel.join(u';').toStdString();
  EXPECT_EQ(panel.value(panel.size() - 1), QStringLiteral("(10/0)")) << "the stock of each warehouse, empty as 0";
  form.PageControl1->setCurrentIndex(1);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormDisLav-Info")));
}

}  // namespace
