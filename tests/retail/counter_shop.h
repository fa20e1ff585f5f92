#pragma once
// A shop's counter on a new installation: the company set up at the first start and two articles
// typed into their window ("Nuovo", "Salva"), each with its bar code and stock.
#include <gtest/gtest.h>

#include "core/custom_parameters.h"
#include "masters/forms/master_entry_form.h"
#include "masters/master_records.h"
#include "retail/retail_sale_screen.h"
#include "storage/archive_types.h"
#include "support/fresh_installation_test.h"
#include "support/modal_script.h"

namespace retail_testing {

class CounterShopTest : public testing_support::FreshInstallationTest {
 protected:
  void SetUp() override {
    FreshInstallationTest::SetUp();
    enterArticle({QStringLiteral("LAMP-9W"), QStringLiteral("8001234567890"), QStringLiteral("Lampadina LED 9W"),
                  QStringLiteral("4,50"), QStringLiteral("40")});
    enterArticle({QStringLiteral("NAST-25"), QStringLiteral("8009876543210"), QStringLiteral("Nastro isolante 25 m"),
                  QStringLiteral("2,00"), QStringLiteral("15")});
    port.clear();
  }
  void TearDown() override {
    retail::InstallRetailSaleWindow(nullptr);
    FreshInstallationTest::TearDown();
  }
  // The settings the next start reads (the next sale's and production's numbers), as on the disk.
  static core::CustomisationState SavedCustomisation() {
    core::CustomisationState saved;
    core::SettingsFileStatus status;
    EXPECT_TRUE(
        core::LoadSettingsFile(core::CustomisationTable(), &saved, core::CustomisationPath(), false, 0, status));
    return saved;
  }
  struct Article {
    QString code, barcode, description, price, stock;
  };
  // "Nuovo" of the articles: its window opens with the values typed, "Salva". VAT 22 %.
  static void enterArticle(const Article& a) {
    masters::MasterEntryForm();
    masters::ClearMasterPresetValues();
    for (const auto& [field, value] : QList<std::pair<int, QString>>{
             {1, a.code}, {2, a.barcode}, {3, a.description}, {5, QStringLiteral("22")}, {6, a.price}, {22, a.stock}})
      masters::AddMasterPresetValue(value, field);
    testing_support::ModalScript script(
        {testing_support::On<masters::TFormInser>([](masters::TFormInser& f) { f.BitBtn_SalvaClick(); })});
    script.start();
    EXPECT_TRUE(masters::InsertMasterRecord(storage::ArticlesArchive(), {.applyPresets = true}));
    masters::InstallMasterEntryDialog(nullptr);
    EXPECT_EQ(script.done(), 1u) << "the article's window did not open";
  }
};

}  // namespace retail_testing
