// The import of the off-line stations' data at the main installation: when it is offered, what
// is listed, the passes book by book and year by year, the retail sales handed to the retail
// screen, and a kind the user leaves out.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "core/placeholder.h"
#include "core/text_file.h"
#include "documents/document_store.h"
#include "exchange/exchange_services.h"
#include "offline_fixture.h"

using offline_testing::OffLineTest;

namespace {

class OffLineImportTest : public OffLineTest {
 protected:
  void SetUp() override {
    OffLineTest::SetUp();
    exchange::OffLineImportHooks& hooks = exchange::OffLineHooks();
    // Stands in for the window. The state is copied into shown before anything is changed, so
    // tests see it as the import passed it; then the kinds in leftOut are unticked, and
    // importPressed tells "Importa" from "Chiudi".
    hooks.showWindow = [this](exchange::OffLineWindowState& w) {
      ++windowsShown;
      shown = w;
      for (int k : leftOut) w.lists[size_t(k)].checked = false;
      w.importPressed = pressImport;
    };
    // The call is only recorded, as a text such as "1,0,1,0", so a .Vd3 file is not removed here
    // and still lies in the folder after the import.
    hooks.showRetailSale = [this](int sale, int fromLineEditor, int importOffLine, int op) {
      retailCalls << QStringLiteral("%1,%2,%3,%4").arg(sale).arg(fromLineEditor).arg(importOffLine).arg(op);
    };
  }
  // Makes the kind, year, book and number current and reads that document. Lines in memory are
  // freed first so that the count belongs to this read. Mind the argument order: year comes before
  // book, while writeStationInvoice takes book before year.
  static bool invoiceSaved(int year, int book, int number) {
    documents::DocumentState& d = documents::Doc();
    d.CurrentDocKind = 1;
    d.CurrentDocYear = year;
    documents::SetCurrentSeriesIndex(book);
    d.CurrentDocNumber = number;
    documents::FreeDocumentLines();
    return documents::ReadCurrentDocument() && documents::CountDocumentLines() == 1;
  }
  int windowsShown = 0;
  exchange::OffLineWindowState shown;
  bool pressImport = true;
  QList<int> leftOut;
  QStringList retailCalls;
};

TEST_F(OffLineImportTest, OnlyTheOnLineInstallationScansAndShows) {
  // With a file waiting, the refusal depends on the mode alone: the fixture sets 2, the loop tries
  // 0 and 1.
  writeStationInvoice(0, 2026, 1, QStringLiteral("TASS-8"));
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    core::SystemData().OffLineMode = mode;
    EXPECT_FALSE(exchange::ImportOffLineData(false));
    EXPECT_FALSE(exchange::ImportOffLineData(true));
  }
  EXPECT_EQ(windowsShown, 0);
  EXPECT_EQ(filesLeft().size(), 1);
}

// The result is false both when no window opens and when it is closed without importing, so
// windowsShown tells the cases apart.
TEST_F(OffLineImportTest, AtStartTheWindowOpensOnlyWhenFilesWait) {
  pressImport = false;
  EXPECT_FALSE(exchange::ImportOffLineData(false));
  EXPECT_EQ(windowsShown, 0);
  EXPECT_FALSE(exchange::ImportOffLineData(true));  // the menu item always shows it
  EXPECT_EQ(windowsShown, 1);
  EXPECT_FALSE(shown.found);
  writeStationInvoice(0, 2026, 1, QStringLiteral("TASS-8"));
  EXPECT_FALSE(exchange::ImportOffLineData(false));
  EXPECT_EQ(windowsShown, 2);
  EXPECT_TRUE(shown.found);
  EXPECT_EQ(filesLeft().size(), 1);  // "Chiudi": nothing imported
}

TEST_F(OffLineImportTest, AFileWithAnotherKindsPrefixIsNotListed) {
  // Prefix and extension must agree: DT_ with .ED1 belongs neither to the invoices (FT_, .ED1) nor
  // to the DdT (DT_, .ED2).
  writeFile(QStringLiteral("OffLine/DT_A_2021_000002.ED1"), "x");
  writeFile(QStringLiteral("OffLine/DT_A_2021_000002.ED2"), "x");
  writeFile(QStringLiteral("OffLine/FT_A_2021_000001.ED1"), "x");
  writeFile(QStringLiteral("OffLine/VD_A_2021_000001.Vd3"), "x");
  exchange::OffLineWindowState w;
  exchange::ScanOffLineFiles(w);
  EXPECT_EQ(w.lists[1].files, QStringList{QStringLiteral("FT_A_2021_000001.ED1")});
  EXPECT_EQ(w.lists[2].files, QStringList{QStringLiteral("DT_A_2021_000002.ED2")});
  EXPECT_EQ(w.lists[0].files, QStringList{QStringLiteral("VD_A_2021_000001.Vd3")});
  EXPECT_TRUE(w.lists[0].shown);
  EXPECT_EQ(w.lists[0].caption, QStringLiteral("Movimenti della \"Vendita al dettaglio\""));
  EXPECT_FALSE(w.lists[3].shown);
  EXPECT_EQ(w.lists[1].caption, QStringLiteral("Fatture Emesse"));
}

TEST_F(OffLineImportTest, BooksAndYearsAreImportedInPassesAndTheFolderEndsEmpty) {
  writeStationInvoice(0, 2021, 7, QStringLiteral("TASS-8"));
  writeStationInvoice(1, 2021, 8, QStringLiteral("VITE-M6"));
  writeStationInvoice(0, 2022, 9, QStringLiteral("COLLA-PU"));
  writeStationInvoice(0, 2021, 10, QStringLiteral("GUANTI-L"));
  writeFile(QStringLiteral("OffLine/VD_A_2021_000001.Vd3"), "x");
  EXPECT_TRUE(exchange::ImportOffLineData(false));
  EXPECT_EQ(windowsShown, 1);
  // The retail sales are the retail screen's: it is asked to post them, at each pass.
  ASSERT_FALSE(retailCalls.isEmpty());
  EXPECT_EQ(retailCalls.first(), QStringLiteral("1,0,1,0"));
  EXPECT_EQ(filesLeft(), QStringList{QStringLiteral("VD_A_2021_000001.Vd3")});
  // The station's numbers are not kept; each book and year counts from 1. Invoices 7 and 10 of
  // 2021, book 0, are saved as 1 and 2, number 8 of book 1 becomes 1, and so does 9 of 2022.
  EXPECT_TRUE(invoiceSaved(2021, 0, 1));
  EXPECT_TRUE(invoiceSaved(2021, 0, 2));
  EXPECT_TRUE(invoiceSaved(2021, 1, 1));
  EXPECT_TRUE(invoiceSaved(2022, 0, 1));
  EXPECT_EQ(documents::DocHeader().DestFattNom1, QStringLiteral("Ferramenta Bianchi"));
}

TEST_F(OffLineImportTest, AKindTheUserLeavesOutStaysOutOfTheLaterPasses) {
  writeStationInvoice(0, 2021, 7, QStringLiteral("TASS-8"));
  writeStationInvoice(0, 2022, 9, QStringLiteral("COLLA-PU"));
  writeFile(QStringLiteral("OffLine/DT_A_2021_000002.ED2"), "x");
  // Kind 2 is the DdT. The invoices of two years need more than one pass, so a later pass that
  // ticked the kind again would be noticed.
  leftOut = {2};
  EXPECT_TRUE(exchange::ImportOffLineData(true));
  EXPECT_EQ(filesLeft(), QStringList{QStringLiteral("DT_A_2021_000002.ED2")});
}

TEST_F(OffLineImportTest, TheOptionsAreKeptWhicheverButtonClosesTheWindow) {
  pressImport = false;
  // Replaces the hook of SetUp and leaves importPressed alone: the options must be stored although
  // the call returns false.
  exchange::OffLineHooks().showWindow = [this](exchange::OffLineWindowState& w) {
    ++windowsShown;
    w.options.RadioGroup3 = 2;
    w.options.CheckBox9 = true;
  };
  EXPECT_FALSE(exchange::ImportOffLineData(true));
  EXPECT_EQ(core::Customisation().OffLineImportFileAction, 2);
  EXPECT_TRUE(core::Customisation().DocImportInsertNewClients);
}

TEST_F(OffLineImportTest, ApriOpensTheFolderAndShowsRicarica) {
  exchange::OffLineWindowState w;
  exchange::OpenOffLineFolder(w);
  EXPECT_TRUE(w.reloadShown);
  ASSERT_EQ(port.opened().size(), 1);
  // The closing slash is dropped, so a path opened with or without it matches.
  EXPECT_TRUE(port.opened().first().startsWith(offLineFolder().chopped(1)));
}

}  // namespace
