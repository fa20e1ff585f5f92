#pragma once
// Articles with prices, costs, discounts, a price-table number and a category, plus the
// clients of the search fixture, in a data folder that is also the documents folder: the
// setting of the price-list and line-price tests.
#include <QStringList>

#include "core/working_folders.h"
#include "search_fixture.h"
#include "storage/archive_load.h"
#include "storage/archive_schema.h"
#include "support/layout_archive.h"

namespace masters_testing {

inline const testing_support::LayoutField kPriceArticleFields[] = {
    {"Codice Articolo", 10, -1},
    {"Descrizione", 40, -1},
    {"Prezzo 1", 10, 12},
    {"Prezzo 2", 10, 12},
    {"Prezzo 3", 10, 12},
    {"Prezzo 4", 10, 12},
    {"Prezzo 5", 10, 12},
    {"Sconti sulle Vendite", 20, -1},
    {"Costo Ultimo", 10, 24},
    {"Fattore di Conversione", 8, 14},
    {"Tabella Prezzi x Quantità", 8, 0},
    {"Cat. Merceologica", 20, -1},
    {"Sconti sugli Acquisti", 20, -1},
};
inline constexpr int kPriceArticleFieldCount = int(std::size(kPriceArticleFields));

class PriceTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    core::WorkingFolders().DocumentsFolder = core::MakeDataRelativeFolder(dataFolder());
  }
  // Articles with codes 1, 2, ...: values in the field order above.
  void writeArticles(const QList<QStringList>& articles) {
    testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), kPriceArticleFields, articles, 4);
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  }
  // A shop's articles: code, description, prices 1-5, discounts, last cost, factor, table, category.
  void writeShopArticles() {
    writeArticles({
        {"VITE-M6", "Vite testa esagonale M6x30", "0,25", "0,22", "0,20", "0,18", "0,15", "10+5 -3 -2", "0,08", "100",
         "0", "3 Ferramenta"},
        {"TASS-8", "Tassello nylon 8 mm", "0,12", "0,10", "0,09", "0,08", "0,07", "", "0,04", "", "0", "3 Ferramenta"},
        {"COLLA-PU", "Colla poliuretanica 750 ml", "12,90", "11,50", "10,80", "9,90", "9,50", "5", "6,20", "12", "0",
         "7 Chimici"},
        {"GUANTI-L", "Guanti nitrile taglia L (100 pz)", "8,50", "7,90", "7,40", "6,90", "6,50", "", "4,10", "", "0",
         "12 Antinfortunistica"},
        {"TRAP-18V", "Trapano avvitatore 18V brushless", "189,00", "175,00", "165,00", "159,00", "149,00", "", "112,00",
         "", "0", "5 Elettroutensili"},
    });
  }
};

}  // namespace masters_testing
