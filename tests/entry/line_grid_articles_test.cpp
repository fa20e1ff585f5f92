// Articles placed in the line grid: a code typed fills the row from the archive, the discount by
// the kind's mode, the discounts by package fraction and by quantity thresholds, and a row that
// keeps its figures when another article replaces it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <utility>

#include "core/custom_parameters_state.h"
#include "core/tables_state.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_parameters.h"
#include "documents/line_pricing.h"
#include "entry/article_lots.h"
#include "line_grid_fixture.h"
#include "masters/article_stock_hooks.h"
#include "masters/line_article_price.h"
#include "masters/master_entry.h"
#include "masters/master_records.h"
#include "storage/archive_names.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "support/quantity_price_table.h"
#include "support/system_data_clicks.h"

namespace {

using namespace entry;
using entry_testing::LineGridTest;

class LineGridArticlesTest : public LineGridTest {
 protected:
  void SetUp() override {
    LineGridTest::SetUp();
    writeShopArticles();
  }
  static QString price(double value) { return number(documents::GetPriceFormatCode(), value); }
};

TEST_F(LineGridArticlesTest, ATypedCodeFillsTheRowFromTheArchive) {
  struct Case {
    const char* typed;
    bool vatBox;
    double partyVat;
    const char* vat;
  } cases[] = {
      {"TRP-18", true, 0, "22"},         // the article's VAT
      {"8001234567895", true, 0, "22"},  // by barcode
      {"TRP-18", true, 4, "4"},          // the party's rate wins
      {"TRP-18", false, 0, ""},          // "IVA" unticked: none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EditorLines().setProgramRowCount(20);
    ClearEditorRows(EditorLines());
    LineEditorSetup().DocumentVatRate = c.partyVat;
    type(kFieldCode, 3, QString::fromUtf8(c.typed), {.vatBox = c.vatBox});
    EXPECT_EQ(cell(kFieldCode, 3), QStringLiteral("TRP-18"));
    EXPECT_EQ(cell(kFieldDescription, 3), QStringLiteral("Trapano avvitatore 18V"));
    EXPECT_EQ(cell(kFieldPrice, 3), price(129.9));
    EXPECT_EQ(cell(kFieldQuantity, 3), quantity(1));
    EXPECT_EQ(cell(kFieldUnit, 3), QStringLiteral("pz"));
    EXPECT_EQ(core::TextToFloatDef0(cell(kFieldVat, 3), core::Tables().VatRateFormat),
              QString::fromUtf8(c.vat).toDouble());
    EXPECT_EQ(cell(kFieldVat, 3).isEmpty(), !c.vatBox);
    EXPECT_FALSE(cell(kFieldAmount, 3).isEmpty());
  }
  EXPECT_EQ(LineGridEdit().CodeEntryState, 1);
  EXPECT_TRUE(LineGridEdit().CodesPlaced.startsWith(QStringLiteral("TRP-18|")));
}

// With production lots asked for the kind, a typed code asks the line's lot: the lot goes after the
// description, into the code as "code+lot" and into the kind's lot column by the lot settings; a
// refused lot leaves the row as it was.
TEST_F(LineGridArticlesTest, AProductionLotIsAskedForAPlacedArticle) {
  documents::DocParams().DocAskProductionLot = true;
  documents::DocParams().DocLotColumn = 2;
  core::CustomisationState& c = core::Customisation();
  c.LotInsertInto = kLotInBoth;
  c.LotBlankAfterPrefix = false;
  c.LotDescriptionMaxLength = 0;
  QStringList captions;
  bool accept = true;
  masters::ArticleStockHooks& hooks = masters::InstalledArticleStockHooks();
  const auto kept = std::exchange(hooks.lotDialog, [&](const QString&, const QString& caption, const QString& code,
                                                       masters::LotDialogMode mode, masters::LotChoice& choice) {
    captions << caption + QLatin1Char('/') + code;
    EXPECT_EQ(mode, masters::LotDialogMode::ForLine);
    choice = {.lot = QStringLiteral("L5"), .prefix = QStringLiteral("Lotto")};
    return accept;
  });
  type(kFieldCode, 1, QStringLiteral("TRP-18"));
  EXPECT_EQ(captions, QStringList{QStringLiteral("Lotto \"Trapano avvitatore 18V\"/TRP-18")});
  EXPECT_EQ(cell(kFieldDescription, 1), QStringLiteral("Trapano avvitatore 18V LottoL5"));
  EXPECT_EQ(cell(kFieldCode, 1), QStringLiteral("TRP-18+L5"));
  EXPECT_EQ(cell(kFieldExtra1 + 1, 1), QStringLiteral("L5"));
  accept = false;
  type(kFieldCode, 2, QStringLiteral("SIL-TR"));
  EXPECT_TRUE(cell(kFieldDescription, 2).isEmpty());
  EXPECT_TRUE(cell(kFieldPrice, 2).isEmpty());
  hooks.lotDialog = kept;
}

// An article's description may name fields of the party's record in square brackets: placed in a
// document, they take the document's client's values. A description naming none keeps its own
// brackets.
TEST_F(LineGridArticlesTest, TheClientsFieldsNamedInAnArticlesDescriptionTakeItsValues) {
  startDocument(1, 1);  // Ferramenta Rossi
  writeArticles({{"TARGA", "", "Targa per [Ragione Sociale]", "pz", "22", "10,00", "", "", "", "", ""},
                 {"RACC", "", "Raccordo [3/4]", "pz", "22", "2,00", "", "", "", "", ""}});
  type(kFieldCode, 1, QStringLiteral("TARGA"));
  type(kFieldCode, 2, QStringLiteral("RACC"));
  EXPECT_EQ(cell(kFieldDescription, 1), QStringLiteral("Targa per Ferramenta Rossi S.r.l."));
  EXPECT_EQ(cell(kFieldDescription, 2), QStringLiteral("Raccordo [3/4]"));
}

TEST_F(LineGridArticlesTest, ACodeOnARowWithADescriptionIsNotLookedUp) {
  putRow(2, {{kFieldDescription, QStringLiteral("Trasporto")}});
  type(kFieldCode, 2, QStringLiteral("TRP-18"));
  EXPECT_EQ(cell(kFieldDescription, 2), QStringLiteral("Trasporto"));
  EXPECT_TRUE(cell(kFieldPrice, 2).isEmpty());
}

TEST_F(LineGridArticlesTest, TheDefaultQuantityOfTheArticle) {
  type(kFieldCode, 1, QStringLiteral("VTI-4X40"));
  EXPECT_EQ(cell(kFieldQuantity, 1), quantity(2));
}

TEST_F(LineGridArticlesTest, DiscountTextByMode) {
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.ScontoPerc1 = 10;
  h.SCONTO2PERC = 5;
  h.SCONTO3PERC = 0;
  struct Case {
    int mode;
    int band;
    bool addHeaderDiscounts;
    QString expected;
  } cases[] = {
      {1, 1, false, documents::FormatDiscountText(10, 5, 0)},
      {1, 1, true, QString()},
      {2, 1, false, QStringLiteral("10 15 20")},
      {3, 2, false, QStringLiteral("15")},
      {3, 4, false, QStringLiteral("20")},
      {0, 1, false, QString()},
  };
  masters::SetCurrentArticle(documents::FindArticle(QStringLiteral("TRP-18"), 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " band " << c.band);
    documents::DocParams().DocLineDiscountMode = c.mode;
    h.Listino = c.band;
    core::SystemData().AddHeaderDiscountsToLines = c.addHeaderDiscounts;
    EXPECT_EQ(GetLineDiscountTextForArticle(QStringLiteral("TRP-18")), c.expected);
  }
  EXPECT_EQ(documents::FormatDiscountText(10, 5, 0), QStringLiteral("10+5"));
  core::SystemData().AddHeaderDiscountsToLines = false;
}

TEST_F(LineGridArticlesTest, DiscountByPackageFraction) {
  const std::array<double, 4> d{2, 4, 6, 8};
  struct Case {
    double quantity;
    int groups;
    double expected;
  } cases[] = {{4, 2, 2}, {5, 2, 4}, {9, 2, 6}, {13, 2, 8}, {12, 0, 2}, {13, 0, 4}, {6, 1, 2}, {12, 1, 4}, {13, 1, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.quantity << " in " << c.groups);
    EXPECT_EQ(FixedQuantityDiscount(c.quantity, 12, c.groups, d), c.expected);
  }
  EXPECT_LT(FixedQuantityDiscount(4, 1, 2, d), 0);  // no packages: nothing changes
}

TEST_F(LineGridArticlesTest, DiscountByQuantityThresholds) {
  const QString quantities = QStringLiteral("10 20 50"), discounts = QStringLiteral("5 8 12");
  EXPECT_EQ(QuantityThresholdDiscount(quantities, discounts, 15), QStringLiteral("8"));
  EXPECT_EQ(QuantityThresholdDiscount(quantities, discounts, 60), QStringLiteral("12"));
  EXPECT_EQ(QuantityThresholdDiscount(quantities, discounts, 5), QStringLiteral("5"));
  EXPECT_EQ(QuantityThresholdDiscount(QString(), discounts, 5), QString());
}

TEST_F(LineGridArticlesTest, TypingAQuantityAppliesTheKindsDiscountMode) {
  documents::DocParams().DocQuantityDiscountGroups = 2;
  documents::DocParams().DocQuantityDiscountPercent[1] = 3;
  documents::DocParams().DocQuantityDiscountPercent[2] = 5;
  documents::DocParams().DocQuantityDiscountPercent[3] = 7;
  documents::DocParams().DocQuantityDiscountPercent[4] = 10;
  struct Case {
    int mode;
    const char* code;
    const char* typed;
    double discount;
  } cases[] = {{5, "VTI-4X40", "5", 5}, {5, "VTI-4X40", "13", 10}, {4, "SIL-TR", "15", 8}, {4, "SIL-TR", "60", 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " quantity " << c.typed);
    documents::DocParams().DocLineDiscountMode = c.mode;
    ClearEditorRows(EditorLines());
    type(kFieldCode, 1, QString::fromUtf8(c.code));
    type(kFieldQuantity, 1, QString::fromUtf8(c.typed));
    EXPECT_EQ(cell(kFieldDiscount, 1), percent(c.discount));
  }
}

// "La Tabella dei Prezzi x Quantità" ticked in "Dati di Sistema" > "Automatismi -> Gestire" (after
// "Modifica"): the
// drill's own table (135,00 from one piece, 120,00 from ten; one table per article, as a new
// installation has it) prices its rows by the quantity typed, over its list price of 129,90;
// with "prezzo inferiore" the table gives way where the list asks less.
TEST_F(LineGridArticlesTest, TheQuantityTableAndItsLowerPriceInTheDocumentsRows) {
  const storage::PuntElem drill = documents::FindArticle(QStringLiteral("TRP-18"), 1);
  ASSERT_NE(drill, nullptr);
  ASSERT_TRUE(testing_support::WriteQuantityPriceTable(
      drill->CodiceInt, {{QStringLiteral("0"), QStringLiteral("135")}, {QStringLiteral("10"), QStringLiteral("120")}}));
  // The cash book in the fixture's data folder, as the folders page keeps it by default.
  core::WorkingFolders().CashBookFolder = core::WorkingFolders().ServerFolder;
  const auto gestire = [](const std::function<void(setup::TFormDatSys&)>& steps) {
    ASSERT_TRUE(testing_support::ChangeSystemData([&](setup::TFormDatSys& f) {
      testing_support::ClickSystemDataNode(f, QStringLiteral("Automatismi"), QStringLiteral("Gestire"));
      testing_support::ClickSystemDataControl(f, QStringLiteral("CheckBox_AttPar"));  // "Modifica"
      steps(f);
    }));
  };
  struct Case {
    const char* quantity;
    double price;
  };
  const auto rowPrices = [](std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.quantity);
      ClearEditorRows(EditorLines());
      type(kFieldCode, 1, QStringLiteral("TRP-18"));
      type(kFieldQuantity, 1, QString::fromLatin1(c.quantity));
      EXPECT_EQ(cell(kFieldPrice, 1), price(c.price));
    }
  };
  rowPrices({{"1", 129.9}, {"10", 129.9}});  // a new installation manages no table
  gestire([](setup::TFormDatSys& f) {
    testing_support::ClickSystemDataControl(f, QStringLiteral("CheckBox_TabPrz"));
    EXPECT_TRUE(f.findChild<QCheckBox*>(QStringLiteral("CheckBox_TabUnc"))->isChecked());
  });
  rowPrices({{"1", 135}, {"10", 120}});
  gestire([](setup::TFormDatSys& f) { testing_support::ClickSystemDataControl(f, QStringLiteral("CheckBox_PrzInf")); });
  EXPECT_TRUE(core::SystemData().QtyPriceLowerPrice);
  rowPrices({{"1", 129.9}, {"10", 120}});
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(LineGridArticlesTest, AnotherArticleKeepsTheRowsFiguresUnlessReplacing) {
  type(kFieldCode, 1, QStringLiteral("TRP-18"));
  putRow(1, {{kFieldQuantity, QStringLiteral("3")}, {kFieldPrice, QStringLiteral("99")}});
  masters::SetCurrentArticle(documents::FindArticle(QStringLiteral("SIL-TR"), 1));
  PlacingRun run;
  PlaceArticleInRow(EditorLines(), 1, {}, run);
  EXPECT_EQ(cell(kFieldCode, 1), QStringLiteral("SIL-TR"));
  EXPECT_EQ(cell(kFieldDescription, 1), QStringLiteral("Silicone trasparente 280 ml"));
  EXPECT_EQ(cell(kFieldQuantity, 1), QStringLiteral("3"));
  EXPECT_EQ(cell(kFieldPrice, 1), QStringLiteral("99"));
  PlaceArticleInRow(EditorLines(), 1, {.replaceRowData = true}, run);
  EXPECT_EQ(cell(kFieldPrice, 1), price(4.2));
  EXPECT_EQ(run.lastRow, 1);
  EXPECT_EQ(run.placedCodes, QStringLiteral("SIL-TR|SIL-TR|"));
}

}  // namespace

namespace {

using namespace entry;
using entry_testing::LineGridTest;

using LineGridPricesTest = LineGridTest;

TEST_F(LineGridPricesTest, PricesConvertedBetweenLireAndEuro) {
  const int code = documents::GetPriceFormatCode();
  putRow(1, {{kFieldDescription, QStringLiteral("Vite")},
             {kFieldQuantity, QStringLiteral("2")},
             {kFieldPrice, number(code, 19362.7)}});
  putRow(2, {{kFieldDescription, QStringLiteral("Nota")}});
  ConvertRowPricesCurrency(EditorLines(), true);
  EXPECT_EQ(cell(kFieldPrice, 1), number(code, 10));
  EXPECT_EQ(cell(kFieldAmount, 1), number(documents::GetAmountFormatCode(), 20));
  EXPECT_TRUE(cell(kFieldPrice, 2).isEmpty());
  ConvertRowPricesCurrency(EditorLines(), false);
  EXPECT_EQ(cell(kFieldPrice, 1), number(code, 19362.7));
}

TEST_F(LineGridPricesTest, APriceFromTheInfoPageNeedsADescription) {
  putRow(1, {{kFieldDescription, QStringLiteral("Vite")}, {kFieldQuantity, QStringLiteral("3")}});
  EXPECT_TRUE(SetRowPriceFromInfo(EditorLines(), 1, QStringLiteral("1,5")));
  EXPECT_EQ(cell(kFieldAmount, 1), number(documents::GetAmountFormatCode(), 4.5));
  EXPECT_FALSE(SetRowPriceFromInfo(EditorLines(), 2, QStringLiteral("1,5")));
  EXPECT_TRUE(cell(kFieldPrice, 2).isEmpty());
}

}  // namespace

namespace {

using namespace entry;
using entry_testing::LineGridTest;

class LineGridPercentRowTest : public LineGridTest {
 protected:
  void SetUp() override {
    LineGridTest::SetUp();
    writeShopArticles();
  }
};

TEST_F(LineGridPercentRowTest, APercentRowTakesTheAmountAbove) {
  const int code = documents::GetPriceFormatCode();
  putRow(1, {{kFieldDescription, QStringLiteral("Trapano")},
             {kFieldQuantity, QStringLiteral("2")},
             {kFieldPrice, QStringLiteral("50")},
             {kFieldAmount, QStringLiteral("100")}});
  type(kFieldCode, 2, QStringLiteral("MAGG-CAT"));
  EXPECT_EQ(cell(kFieldPrice, 2), number(code, 100));
  EXPECT_EQ(cell(kFieldQuantity, 2), quantity(5));
  putRow(1, {{kFieldDiscount, QStringLiteral("10")}, {kFieldAmount, QStringLiteral("90")}});
  EXPECT_EQ(GetPercentRowPrice(EditorLines(), 3), number(code, 100));  // quantity x price, with the discount
  EXPECT_EQ(cell(kFieldDiscount, 3), QStringLiteral("10"));
  EXPECT_TRUE(GetPercentRowPrice(EditorLines(), 1).isEmpty());
}

// The new-article form for an unknown code: the code goes where "Riporta su cod..." says, and the
// article the form saves is placed in the row; a form closed without saving places nothing.
struct SavingArticleForm : masters::MasterEntryDialog {
  bool save = true;
  QStringList presets;  // the code fields as the form opened
  void runModal(bool) override {
    storage::PArchivio a = storage::ArticlesArchive();
    QStringList& v = masters::MasterRecords().FieldValues;
    presets = {v.value(storage::GetPredefinedFieldNumber(a, 1) - 1).trimmed(),
               v.value(storage::GetPredefinedFieldNumber(a, 2) - 1).trimmed()};
    v[storage::GetPredefinedFieldNumber(a, 3) - 1] = QStringLiteral("Tassello nylon 8 mm");
    if (save) masters::MasterRecords().MasterRecordSaved = masters::SaveMasterRecord(false, false);
  }
};

TEST_F(LineGridArticlesTest, AnUnknownCodeOpensTheNewArticleFormAndPlacesWhatItSaves) {
  SavingArticleForm form;
  masters::InstallMasterEntryDialog(&form);
  struct Case {
    const char* typed;
    bool keepCode, toBarcode, save;
    const char* code;
    const char* barcode;
  } cases[] = {
      {"TAS-8", true, false, true, "TAS-8", ""},                  // not an EAN: the article code
      {"4006381333931", true, false, true, "", "4006381333931"},  // a valid EAN: the barcode
      {"TAS-10", true, true, true, "", "TAS-10"},                 // "a barre" ticked
      {"TAS-12", false, false, true, "", ""},                     // the code is not carried over
      {"TAS-14", true, false, false, "TAS-14", ""},               // closed without saving
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EditorLines().setProgramRowCount(20);
    ClearEditorRows(EditorLines());
    ControlStates& controls = LineEditorSetup().Controls;
    controls[QStringLiteral("CheckBox_RipCod")].checked = c.keepCode;
    controls[QStringLiteral("CheckBox_RipBar")].checked = c.toBarcode;
    form.save = c.save;
    const int before = storage::ElementCount(storage::ArticlesArchive());
    type(kFieldCode, 2, QString::fromUtf8(c.typed), {.insertNewArticle = true});
    // Fields not preset take the archive's automatic code and barcode.
    const QString typed = QString::fromUtf8(c.typed);
    EXPECT_EQ(form.presets[0] == typed, *c.code != 0);
    EXPECT_EQ(form.presets[1] == typed, *c.barcode != 0);
    EXPECT_EQ(storage::ElementCount(storage::ArticlesArchive()), before + (c.save ? 1 : 0));
    EXPECT_EQ(cell(kFieldDescription, 2), c.save ? QStringLiteral("Tassello nylon 8 mm") : QString());
  }
  masters::InstallMasterEntryDialog(nullptr);
}

}  // namespace
