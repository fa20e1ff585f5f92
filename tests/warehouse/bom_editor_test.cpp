// The bill-of-materials editor's logic: the chain a line opens and saves, the costs and weight,
// the committed cells.
#include "warehouse/bom_editor.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/binary_record.h"
#include "core/column_edit.h"
#include "core/custom_parameters_state.h"
#include "core/file_dialogs.h"
#include "core/folder_checks.h"
#include "core/forms/named_file_form.h"
#include "core/named_configurations.h"
#include "core/number_format.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "documents/document_lookup.h"
#include "masters/forms/search_form.h"
#include "masters/search.h"
#include "masters/search_dialog.h"
#include "masters/search_state.h"
#include "storage/archive_load.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/full_disk.h"
#include "support/layout_archive.h"
#include "support/list_window_steps.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"
#include "warehouse/bom_store.h"
#include "warehouse/forms/bom_editor_form.h"

using namespace warehouse;

namespace {

class BomEditorTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    static const testing_support::LayoutField fields[] = {
        {"Codice Articolo", 16}, {"Descrizione", 40}, {"Peso Unitario", 10, 13}};
    testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), fields,
                                        {{QStringLiteral("KIT"), QStringLiteral("Kit montaggio mensola")},
                                         {QStringLiteral("VITE"), QStringLiteral("Vite legno 5x50")},
                                         {QStringLiteral("TASSELLO"), QStringLiteral("Tassello nylon 8 mm")},
                                         {QStringLiteral("VITE-NERA"), QStringLiteral("Vite legno 5x50 brunita nera")},
                                         {QStringLiteral("2112345"), QStringLiteral("Prosciutto cotto a peso")}},
                                        7, storage::AArticoli78, 4);
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
    // KIT's master: 4 VITE.
    setList({{"VITE", 4}});
    int master = kNoBomRecord;
    SaveBomChain(master, BomMasterChainFile(), 1);
    core::BinaryRecord keys(5 * 4);
    for (int id = 0; id < 5; ++id) keys.setI32(4 * id, id == 1 ? master : kNoBomRecord);
    ASSERT_TRUE(core::WriteFileBytes(BomKeyFile(), keys.bytes()));
  }
  static void setList(const QList<std::pair<const char*, double>>& components) {
    FreeBomList();
    for (const auto& [code, qta] : components) {
      ArtcDbase node;
      node.Rec.CodArt = QString::fromLatin1(code);
      node.Rec.Qta = qta;
      BomStore().BomList << node;
    }
  }
  static QStringList codesOf(const QList<BomRow>& rows) {
    QStringList codes;
    for (const BomRow& r : rows) codes << r.value(kBomCode) + u'x' + r.value(kBomQuantity);
    return codes;
  }
};

TEST_F(BomEditorTest, ALineWithoutAChainStartsFromTheMasterAndGetsItsOwn) {
  BomEditorState s = OpenLineBomEditor(kNoBomRecord, 1);
  EXPECT_EQ(codesOf(s.rows), QStringList{QStringLiteral("VITEx4")});
  s.rows[0][kBomQuantity] = QStringLiteral("6");
  const int chain = SaveLineBomEditor(s, 1);
  EXPECT_NE(chain, kNoBomRecord);
  EXPECT_EQ(codesOf(OpenLineBomEditor(chain, 1).rows), QStringList{QStringLiteral("VITEx6")});
  EXPECT_EQ(codesOf(OpenLineBomEditor(kNoBomRecord, 1).rows), QStringList{QStringLiteral("VITEx4")})
      << "the master unchanged";

  // A copied line opens with its source and saves a chain of its own.
  BomEditorState copy = OpenLineBomEditor(-chain, 1);
  EXPECT_TRUE(copy.copied);
  copy.rows[0][kBomQuantity] = QStringLiteral("9");
  const int own = SaveLineBomEditor(copy, 1);
  EXPECT_NE(own, chain);
  EXPECT_EQ(codesOf(OpenLineBomEditor(chain, 1).rows), QStringList{QStringLiteral("VITEx6")}) << "the source intact";

  BomEditorState empty = OpenLineBomEditor(own, 1);
  empty.rows.clear();
  EXPECT_EQ(SaveLineBomEditor(empty, 1), kNoBomRecord) << "an empty grid: no chain";
}

TEST_F(BomEditorTest, CostsWasteWeightAndTheCells) {
  QList<BomRow> rows{BomRow(11), BomRow(11)};
  rows[0][kBomCode] = QStringLiteral("VITE");
  rows[0][kBomQuantity] = QStringLiteral("2");
  rows[0][kBomWaste] = QStringLiteral("10");
  rows[0][kBomUnitCost] = QStringLiteral("5");
  rows[0][kBomWeight] = QStringLiteral("3");
  rows[1][kBomCode] = QStringLiteral("KIT");
  rows[1][kBomQuantity] = QStringLiteral("1");
  BomCosts c = RecomputeBomCosts(rows, false, 0, 1);
  EXPECT_DOUBLE_EQ(c.total, 11);
  EXPECT_DOUBLE_EQ(c.weight, 6) << "the waste does not weigh";
  EXPECT_FALSE(c.selfComposed);
  c = RecomputeBomCosts(rows, true, 0, 1);
  EXPECT_TRUE(c.selfComposed);
  ASSERT_FALSE(port.messageTexts().isEmpty());
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Articolo Composto da se stesso")));

  // A weight typed takes the articles' format of "Peso Unitario", not that of quantities.
  const int weightFormat = storage::GetArticlePredefinedFieldFormatCode(storage::kArtUnitWeight, 13);
  ASSERT_NE(core::FormatNumber(weightFormat, true, 1.5),
            core::FormatNumber(core::SystemData().QuantityFormat, true, 1.5));
  CommitBomCell(rows, 0, kBomWeight, QStringLiteral("1,5"));
  EXPECT_EQ(rows[0][kBomWeight], core::FormatNumber(weightFormat, true, 1.5));

  CommitBomCell(rows, 0, kBomFormula, QStringLiteral("+"));
  EXPECT_EQ(rows[0][kBomFormula], QStringLiteral("+")) << "row 1 has no row above";
  CommitBomCell(rows, 1, kBomWaste, QStringLiteral("+"));
  EXPECT_EQ(rows[1][kBomWaste], QStringLiteral("10"));
}

TEST_F(BomEditorTest, TheEditorWindowShowsRollsUpAndSavesTheLinesChain) {
  storage::PuntElem kit = storage::ArticlesArchive()->PE;
  ASSERT_NE(kit, nullptr);
  TFormProduz form(kit, kNoBomRecord);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Distinta di: KIT / Kit montaggio mensola"));
  EXPECT_EQ(form.JvSg->item(0, kBomCode)->text(), QStringLiteral("VITE"));
  EXPECT_EQ(form.JvSg->item(0, kBomDescription)->text().trimmed(), QStringLiteral("Vite legno 5x50"));
  form.JvSg->item(1, kBomCode)->setText(QStringLiteral("tassello"));
  EXPECT_EQ(form.JvSg->item(1, kBomCode)->text(), QStringLiteral("TASSELLO"));
  EXPECT_EQ(form.JvSg->item(1, kBomQuantity)->text(), QStringLiteral("1"));
  form.JvSg->item(1, kBomUnitCost)->setText(QStringLiteral("0,5"));
  EXPECT_TRUE(form.Label_Costo->text().startsWith(QStringLiteral("Costo 0,5")));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormProduz")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  // The short captions tell their longer names as hints.
  for (const auto& [caption, hint] :
       {std::pair{"Rif.", "Rif. su Parametri Documento"}, std::pair{"Costi", "Aggiorna Costi"},
        std::pair{"Grafico", "Esplosione D.B."}, std::pair{"Analisi", "Analisi P. Nota"},
        std::pair{"Anagrafica Prodotto Finito", "Visualizza Anagrafica"}}) {
    QPushButton* button = nullptr;
    for (QPushButton* b : form.findChildren<QPushButton*>())
      if (b->text() == QString::fromUtf8(caption)) button = b;
    ASSERT_NE(button, nullptr) << caption;
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(hint)) << caption;
  }
  // The initial widths: shares of the grid, the description the rest, weight and reference as
  // wide as the unit cost; the columns fill the grid.
  const int client = form.JvSg->viewport()->width();
  EXPECT_NEAR(form.JvSg->columnWidth(kBomCode), client * 0.12, 1);
  EXPECT_NEAR(form.JvSg->columnWidth(kBomFormula), client * 0.16, 1);
  EXPECT_EQ(form.JvSg->columnWidth(kBomWeight), form.JvSg->columnWidth(kBomUnitCost));
  EXPECT_EQ(form.JvSg->columnWidth(kBomReference), form.JvSg->columnWidth(kBomUnitCost));
  int sum = 0;
  for (int c = 0; c < 11; ++c) sum += form.JvSg->columnWidth(c);
  EXPECT_NEAR(sum, client, 2);
  EXPECT_GT(form.JvSg->columnWidth(kBomDescription), form.JvSg->columnWidth(kBomCode));
  // Colours: code navy, formula red, unit cost maroon; every other row banded, quantity darker.
  EXPECT_EQ(form.JvSg->item(0, kBomCode)->foreground().color(), QColor(0, 0, 0x80));
  EXPECT_EQ(form.JvSg->item(0, kBomFormula)->foreground().color(), QColor(Qt::red));
  EXPECT_EQ(form.JvSg->item(0, kBomUnitCost)->foreground().color(), QColor(0x80, 0, 0));
  EXPECT_EQ(form.JvSg->item(0, kBomUnit)->background().color(), QColor(Qt::white));
  EXPECT_NE(form.JvSg->item(1, kBomUnit)->background().color(), QColor(Qt::white));
  EXPECT_EQ(form.JvSg->item(0, kBomQuantity)->background().color(), QColor(Qt::white).darker(106));
  // The weight total shows, and with the roll-up is kept as the product's "Peso Unitario", in the
  // articles' weight format.
  const int weightFormat = storage::GetArticlePredefinedFieldFormatCode(storage::kArtUnitWeight, 13);
  const QString total = core::FormatNumber(weightFormat, false, 2.25);
  ASSERT_NE(total, core::FormatNumber(core::SystemData().QuantityFormat, false, 2.25));
  form.JvSg->item(0, kBomWeight)->setText(QStringLiteral("0,5"));
  form.JvSg->item(1, kBomWeight)->setText(QStringLiteral("0,25"));
  EXPECT_EQ(form.Label_Peso->text(), QStringLiteral("Peso ") + total);
  form.CheckBox1->setChecked(true);
  form.CheckBox2->setChecked(false);  // the weights typed, not those of the articles
  form.SalvaContinuaClick();
  EXPECT_EQ(storage::GetElementPredefinedFieldValue(storage::ArticlesArchive(), kit, storage::kArtUnitWeight).trimmed(),
            total);
  form.CheckBox1->setChecked(false);
  form.SalvaContinuaClick();
  EXPECT_TRUE(form.saved());
  EXPECT_EQ(codesOf(OpenLineBomEditor(form.chain(), 1).rows),
            (QStringList{QStringLiteral("VITEx4"), QStringLiteral("TASSELLOx1")}));
}

TEST_F(BomEditorTest, EnterMovesUpToTheTypingColumnSkippingTheDescription) {
  TFormProduz form(storage::ArticlesArchive()->PE, kNoBomRecord);
  auto enter = [&form] {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(form.JvSg, &key);
  };
  struct Case {
    int typeUpTo;  // the " Digitare dati fino a " choice, 0 "Codice" .. 6 "Costo"
    int fromColumn;
    int row, column;  // where Enter lands, from row 0
  };
  for (const Case& c :
       {Case{2, kBomCode, 0, kBomQuantity}, Case{2, kBomQuantity, 1, kBomCode}, Case{0, kBomCode, 1, kBomCode},
        Case{1, kBomCode, 0, kBomDescription}, Case{6, kBomFormula, 0, kBomUnit}}) {
    form.EnterButtons->button(c.typeUpTo)->setChecked(true);
    form.JvSg->setCurrentCell(0, c.fromColumn);
    enter();
    EXPECT_EQ(form.JvSg->currentRow(), c.row) << c.typeUpTo << " " << c.fromColumn;
    EXPECT_EQ(form.JvSg->currentColumn(), c.column) << c.typeUpTo << " " << c.fromColumn;
  }
  // The "Info" page follows the current row's article; "Foto" only with an article.
  auto photo = [&form] {
    for (QAbstractButton* b : form.findChildren<QAbstractButton*>())
      if (b->text() == QLatin1String("Foto")) return b->isEnabled();
    return false;
  };
  form.JvSg->setCurrentCell(0, kBomQuantity);
  QStringList shown;
  for (QLabel* l : form.PageControl1->widget(1)->findChildren<QLabel*>()) shown << l->text();
  EXPECT_TRUE(shown.contains(QStringLiteral("Vite legno 5x50")));
  EXPECT_TRUE(photo());
  form.PageControl1->setCurrentIndex(1);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormProduz_Info")));
  form.PageControl1->setCurrentIndex(0);
  form.JvSg->setCurrentCell(5, kBomCode);
  EXPECT_FALSE(photo());
  QStringList captions;
  for (QAbstractButton* b : form.findChildren<QAbstractButton*>()) captions << b->text();
  for (const char* c :
       {"Vis. tabella Formula", "Rif.", "Anagrafica Prodotto Finito", "Anagrafica Materia Prima", "Foto"})
    EXPECT_TRUE(captions.contains(QString::fromUtf8(c))) << c;
}

// Multiplies the column by three, as if asked in the column window.
struct TriplingColumnEdit : core::ColumnEditDialog {
  bool run(const QString&, const QString&, bool, int, core::ColumnEditParameters& p) override {
    p.arithmetic = core::ColumnArithmetic::Multiply;
    p.operation = core::ColumnEditOperation::Arithmetic;
    p.operand = 3;
    return true;
  }
};

TEST_F(BomEditorTest, ClipboardPastesAndTheColumnEditRecomputeTheBill) {
  TFormProduz form(storage::ArticlesArchive()->PE, kNoBomRecord);
  // Appending puts the clipboard's rows after the last filled one.
  QGuiApplication::clipboard()->setText(QStringLiteral("TASSELLO\tTassello nylon 8 mm\t2\r\n"));
  form.PasteClick(1);
  EXPECT_EQ(form.JvSg->item(0, kBomCode)->text(), QStringLiteral("VITE"));
  EXPECT_EQ(form.JvSg->item(1, kBomCode)->text(), QStringLiteral("TASSELLO"));
  EXPECT_EQ(form.JvSg->item(1, kBomQuantity)->text(), QStringLiteral("2"));
  // Into the current column, from the current row down.
  QGuiApplication::clipboard()->setText(QStringLiteral("0,5\n0,25\n"));
  form.JvSg->setCurrentCell(0, kBomUnitCost);
  form.PasteClick(2);
  EXPECT_EQ(form.JvSg->item(1, kBomUnitCost)->text(), QStringLiteral("0,25"));
  EXPECT_TRUE(form.Label_Costo->text().startsWith(QStringLiteral("Costo 2,5")))
      << form.Label_Costo->text().toStdString();
  TriplingColumnEdit edit;
  core::InstallColumnEditDialog(&edit);
  form.JvSg->setCurrentCell(0, kBomQuantity);
  form.DatiColonnaClick();
  core::InstallColumnEditDialog(nullptr);
  EXPECT_TRUE(form.JvSg->item(0, kBomQuantity)->text().startsWith(QStringLiteral("12")));
  EXPECT_TRUE(form.JvSg->item(1, kBomQuantity)->text().startsWith(u'6'));
  EXPECT_TRUE(form.JvSg->item(2, kBomQuantity)->text().isEmpty());
  // Replacing clears the bill first.
  QGuiApplication::clipboard()->setText(QStringLiteral("VITE\tVite legno 5x50\t1\n"));
  form.PasteClick(0);
  EXPECT_EQ(form.JvSg->item(0, kBomQuantity)->text(), QStringLiteral("1"));
  EXPECT_TRUE(form.JvSg->item(1, kBomCode)->text().isEmpty());
}

// Chooses the article of one code in the search window, and notes the window's caption.
struct ChoosingArticleSearch : masters::SearchDialog {
  QString code;
  QStringList captions;
  void runModal() override {
    masters::SearchState& s = masters::Search();
    captions << s.controls.caption;
    for (storage::PuntElem e = s.archive->PE; e != nullptr; e = e->Psucc) {
      e->ValidoSel = storage::GetElementPredefinedFieldValue(s.archive, e, 1).trimmed() == code;
      if (e->ValidoSel) s.archive->PElemtr = e;
    }
    s.confirmed = true;
  }
};

QList<BomRow> ThreeRows() {
  QList<BomRow> rows;
  for (const auto& [code, quantity] : {std::pair{"VITE", "4"}, {"TASSELLO", "2"}, {"VITE", "6"}}) {
    BomRow row(11);
    row[kBomCode] = QString::fromLatin1(code);
    row[kBomQuantity] = QString::fromLatin1(quantity);
    rows << row;
  }
  return rows;
}

TEST_F(BomEditorTest, ChangeArticleSwapsTheRowAndWithTheOptionTheLaterRowsOfTheSameArticle) {
  const storage::PuntElem black = documents::FindArticle(QStringLiteral("VITE-NERA"), 1);
  ASSERT_NE(black, nullptr);
  struct Case {
    int row;
    bool allFollowing;
    int changed;
    QStringList codes;
  };
  const Case cases[] = {
      {0, false, 1, {"VITE-NERAx4", "TASSELLOx2", "VITEx6"}},
      {0, true, 2, {"VITE-NERAx4", "TASSELLOx2", "VITE-NERAx6"}},
      {2, true, 1, {"VITEx4", "TASSELLOx2", "VITE-NERAx6"}},  // rows before it stay
      {1, true, 1, {"VITEx4", "VITE-NERAx2", "VITEx6"}},      // only rows of the old article follow
  };
  for (const Case& c : cases) {
    QList<BomRow> rows = ThreeRows();
    EXPECT_EQ(ChangeBomArticle(rows, c.row, black, 0, c.allFollowing), c.changed) << c.row << c.allFollowing;
    EXPECT_EQ(codesOf(rows), c.codes) << c.row << c.allFollowing;
    EXPECT_EQ(rows[c.row][kBomDescription].trimmed(), QStringLiteral("Vite legno 5x50 brunita nera"));
  }
  QList<BomRow> rows = ThreeRows();
  rows[0][kBomCode].clear();
  EXPECT_EQ(ChangeBomArticle(rows, 0, black, 0, true), 0) << "a row without an article has nothing to change";
}

TEST_F(BomEditorTest, CambiaArticoloShowsWithVariantsAndFollowsTheColourOption) {
  storage::PuntElem kit = storage::ArticlesArchive()->PE;
  {
    TFormProduz plain(kit, kNoBomRecord);
    EXPECT_FALSE(plain.CambiaArticolo->isVisibleTo(&plain)) << "a fresh installation has no variants";
  }
  // Variants in use: size and colour entry on, the articles' description field taken as the colour.
  core::SystemData().SizeColourEntryMode = 1;
  storage::ArticlesArchive()->DAT.CorrCampiDef3[documents::kArtColour] = 2;
  ChoosingArticleSearch search;
  search.code = QStringLiteral("VITE-NERA");
  masters::InstallSearchDialog(&search);
  for (const bool allFollowing : {true, false}) {
    TFormProduz form(kit, kNoBomRecord);
    EXPECT_TRUE(form.CambiaArticolo->isVisibleTo(&form));
    EXPECT_TRUE(form.CheckBox5->isChecked()) << "on by default";
    form.CheckBox5->setChecked(allFollowing);
    form.JvSg->item(1, kBomCode)->setText(QStringLiteral("TASSELLO"));
    form.JvSg->item(2, kBomCode)->setText(QStringLiteral("VITE"));
    form.JvSg->setCurrentCell(0, kBomQuantity);
    form.CambiaArticoloClick();
    EXPECT_EQ(form.JvSg->item(0, kBomCode)->text(), QStringLiteral("VITE-NERA"));
    EXPECT_EQ(form.JvSg->item(1, kBomCode)->text(), QStringLiteral("TASSELLO"));
    EXPECT_EQ(form.JvSg->item(2, kBomCode)->text(),
              allFollowing ? QStringLiteral("VITE-NERA") : QStringLiteral("VITE"));
    EXPECT_EQ(form.JvSg->item(0, kBomQuantity)->text(), QStringLiteral("4")) << "the quantity stays";
  }
  masters::InstallSearchDialog(nullptr);
  EXPECT_EQ(search.captions, (QStringList{QStringLiteral("Cambia Articolo"), QStringLiteral("Cambia Articolo")}));
}

// A component whose code no article has is tied, on saving, to the article its description begins
// with when "DecodeArticlesByDescription" is on, and to none when it is off.
TEST_F(BomEditorTest, AComponentOfNoCodeIsTiedToTheArticleItsDescriptionBegins) {
  for (const bool decode : {true, false}) {
    SCOPED_TRACE(decode);
    core::SystemData().DecodeArticlesByDescription = decode;  // the test is about this option
    BomEditorState s = OpenLineBomEditor(kNoBomRecord, 1);
    BomRow row(11);
    row[kBomCode] = QStringLiteral("TAS-8");
    row[kBomDescription] = QStringLiteral("Tassello nylon");
    row[kBomQuantity] = QStringLiteral("2");
    s.rows << row;
    const int chain = SaveLineBomEditor(s, 1);
    FreeBomList();
    LoadLineBomChain(chain);
    ASSERT_EQ(BomStore().BomList.size(), 2);
    EXPECT_EQ(BomStore().BomList[1].Rec.CodArt, QStringLiteral("TAS-8"));
    EXPECT_EQ(BomStore().BomList[1].ArticleCode,
              decode ? documents::FindArticle(QStringLiteral("TASSELLO"), 1)->CodiceInt : kNoBomRecord);
    FreeBomList();
  }
}

// The preferences chosen are kept however the editor is left, "Esci" too; with the reserved
// commands the caption names the finished product's internal code and each description the
// compound article its chain was saved for.
TEST_F(BomEditorTest, ThePreferencesAreKeptOnEsciAndTheReservedCommandsShowTheCodes) {
  core::CompanyNaming().ReservedCommandsEnabled = true;
  TFormProduz form(storage::ArticlesArchive()->PE, kNoBomRecord);
  core::CompanyNaming().ReservedCommandsEnabled = false;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Distinta di: KIT / Kit montaggio mensola   [1] "));
  EXPECT_EQ(form.JvSg->item(0, kBomDescription)->text().trimmed(), QStringLiteral("[1] Vite legno 5x50"));
  form.show();
  form.PageControl1->setCurrentIndex(2);  // "Preferenze"
  QApplication::processEvents();
  QAbstractButton* historical = form.CostButtons->button(2);
  QTest::mouseClick(historical, Qt::LeftButton, {}, QPoint(8, historical->height() / 2));
  QTest::mouseClick(form.CheckBox_Ric, Qt::LeftButton, {}, QPoint(8, form.CheckBox_Ric->height() / 2));
  QTest::mouseClick(form.BitBtn_Esci, Qt::LeftButton);
  EXPECT_FALSE(form.saved());
  EXPECT_EQ(core::Customisation().BomCostBasis, 2) << "\"Medio storico\"";
  EXPECT_TRUE(core::Customisation().BomSearchOnEnterDescription);
}

// "Copia su" proposes the finished product's code and description as the list's name and writes
// the rows that have a code, ten lines each.
// A chain that cannot be written (a full disk) leaves the window open with its rows, and the
// line with the chain it had: a copied line keeps its source, which stays as it was.
TEST_F(BomEditorTest, AChainThatCannotBeWrittenLeavesTheWindowOpenAndTheLineItsChain) {
  setList({{"TASSELLO", 2}});
  int source = kNoBomRecord;
  ASSERT_TRUE(SaveLineBomChain(source, 1));
  TFormProduz form(storage::ArticlesArchive()->PE, -source);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ASSERT_EQ(form.JvSg->item(0, kBomCode)->text(), QStringLiteral("TASSELLO"));
  form.JvSg->item(0, kBomQuantity)->setText(QStringLiteral("3"));
  {
    const testing_support::FullDisk full(QFileInfo(BomLineChainFile()).size());
    QTest::mouseClick(form.BitBtn_Ok, Qt::LeftButton);
  }
  EXPECT_TRUE(form.isVisible()) << "the rows stay on the screen";
  EXPECT_FALSE(form.saved());
  EXPECT_EQ(form.chain(), source);
  ASSERT_FALSE(port.messageTexts().isEmpty());
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Impossibile scrivere")));
  LoadLineBomChain(source);
  ASSERT_EQ(BomStore().BomList.size(), 1);
  EXPECT_EQ(BomStore().BomList.first().Rec.Qta, 2) << "the source as it was";

  QTest::mouseClick(form.BitBtn_Ok, Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(form.saved());
  EXPECT_NE(form.chain(), source) << "the copied line's own chain";
  LoadLineBomChain(form.chain());
  ASSERT_EQ(BomStore().BomList.size(), 1);
  EXPECT_EQ(BomStore().BomList.first().Rec.Qta, 3);
  FreeBomList();
}

TEST_F(BomEditorTest, CopiaSuWritesTheRowsWithACodeUnderTheFinishedProductsName) {
  TFormProduz form(storage::ArticlesArchive()->PE, kNoBomRecord);
  form.JvSg->item(2, kBomCode)->setText(QStringLiteral("TASSELLO"));  // row 2 stays without code
  core::InstallNamedFileForm();
  QString proposed;
  testing_support::ModalScript name({[&proposed](QWidget* w) {
    auto* chooser = dynamic_cast<core::TFormScNfil*>(w);
    if (chooser == nullptr) return false;
    proposed = chooser->Edit1->text();
    if (proposed.isEmpty()) testing_support::TypeWhereTheFocusIs(QStringLiteral("Lista"));  // no name offered
    testing_support::PressWhereTheFocusIs(Qt::Key_Return);
    return true;
  }});
  name.start();
  form.CopiaSuClick(false);
  core::InstallNamedFileDialog(nullptr);
  EXPECT_EQ(name.done(), 1u);
  EXPECT_EQ(proposed.toUpper().toStdString(), "KIT KIT MONTAGGIO MENSOLA") << "as the chooser writes names";
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(core::FileDialogs().ChosenFileName, lines))
      << core::FileDialogs().ChosenFileName.toStdString();
  ASSERT_EQ(lines.size(), 20);
  EXPECT_EQ(lines[0], QStringLiteral("VITE"));
  EXPECT_EQ(lines[10], QStringLiteral("TASSELLO"));

  // "Aggiungi su" the same list adds the rows to it: nothing is asked about replacing it.
  core::InstallNamedFileForm();
  testing_support::ModalScript again({testing_support::AcceptProposedFileName()});
  again.start();
  form.CopiaSuClick(true);
  core::InstallNamedFileDialog(nullptr);
  EXPECT_EQ(again.done(), 1u);
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  ASSERT_TRUE(core::ReadTextLines(core::FileDialogs().ChosenFileName, lines));
  EXPECT_EQ(lines.size(), 40);
}

// What the user types into a bill of materials, each key where the focus is, and the windows that
// answer: the code's own article, a weighed barcode trimmed to its article, the articles a part of
// a code finds (the one chosen with the keys), a code of no article told, a description searched
// while the code is blank (and with "Ricercare quando si preme invio sulla descrizione" whatever
// the code), the unit under the articles' case rule.
TEST_F(BomEditorTest, ATypedCodeOrDescriptionFillsTheRowOnlyFromAnArticle) {
  storage::ArticlesArchive()->DAT.RicCodBarre_PesoOk = true;  // the test is about the weighed barcodes
  storage::ArticlesArchive()->DAT.ListaRicCodBarre_Peso = QStringLiteral("21 22");
  storage::S().UnitCaseRule = 1;  // and the unit's case rule: upper case
  masters::TFormRicer search;
  masters::InstallSearchDialog(&search);
  struct Case {
    const char* name;
    int row, column;
    const char* typed;
    int keysDown;              // in the search window before Invio; -1 when no window is to open
    bool searchOnDescription;  // "Ricercare quando si preme invio sulla descrizione"
    const char* code;          // the row's code, description and unit afterwards
    const char* description;
    const char* unit;
    const char* told;  // a warning's text, "" for none
  };
  const Case cases[] = {
      {"the code's own article", 1, kBomCode, "tassello", -1, false, "TASSELLO", "Tassello nylon 8 mm", "", ""},
      {"a weighed barcode", 1, kBomCode, "2112345004507", -1, false, "2112345", "Prosciutto cotto a peso", "", ""},
      {"part of a code", 1, kBomCode, "NERA", 0, false, "VITE-NERA", "Vite legno 5x50 brunita nera", "", ""},
      {"part of two codes, the second chosen", 1, kBomCode, "VIT", 1, false, "VITE-NERA",
       "Vite legno 5x50 brunita nera", "", ""},
      {"a code of no article", 1, kBomCode, "VTIE", -1, false, "VTIE", "", "",
       "Attenzione: Nessun articolo in anagrafica con il codice VTIE"},
      {"a description while the code is blank", 1, kBomDescription, "nylon", 0, false, "TASSELLO",
       "Tassello nylon 8 mm", "", ""},
      {"a description beside a code", 0, kBomDescription, "nylon", -1, false, "VITE", "nylon", "", ""},
      {"a description beside a code, searched", 0, kBomDescription, "nylon", 0, true, "TASSELLO", "Tassello nylon 8 mm",
       "", ""},
      {"a unit", 0, kBomUnit, "pz", -1, false, "VITE", "Vite legno 5x50", "PZ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    port.clear();
    TFormProduz form(storage::ArticlesArchive()->PE, kNoBomRecord);
    form.CheckBox_Ric->setChecked(c.searchOnDescription);
    form.EnterButtons->button(6)->setChecked(true);  // Invio moves on up to "Costo"
    bool searched = false;
    testing_support::ModalScript script({[&](QWidget* w) {
      if (qobject_cast<masters::TFormRicer*>(w) == nullptr) return false;
      searched = true;
      for (int k = 0; k < c.keysDown; ++k) testing_support::PressWhereTheFocusIs(Qt::Key_Down);
      testing_support::PressWhereTheFocusIs(Qt::Key_Return);
      return true;
    }});
    script.start();
    testing_support::ClickGridCell(*form.JvSg, c.row, c.column);
    testing_support::TypeWhereTheFocusIs(QString::fromLatin1(c.typed));
    testing_support::PressWhereTheFocusIs(Qt::Key_Return);
    EXPECT_EQ(searched, c.keysDown >= 0);
    EXPECT_EQ(form.JvSg->item(c.row, kBomCode)->text().toStdString(), c.code);
    EXPECT_EQ(form.JvSg->item(c.row, kBomDescription)->text().trimmed().toStdString(), c.description);
    EXPECT_EQ(form.JvSg->item(c.row, kBomUnit)->text().toStdString(), c.unit);
    EXPECT_EQ(port.messageTexts().join(u'\n').toStdString(), c.told);
  }
  masters::InstallSearchDialog(nullptr);
}

// A double click on the code column, or on any cell of a row without code, opens "Ricerca"
// ("Articolo da inserire"); the article chosen there with the keys fills the row. On another cell
// of a row with its article it edits the cell.
TEST_F(BomEditorTest, ADoubleClickOnTheCodeOrOnAnEmptyRowSearchesTheArticle) {
  masters::TFormRicer search;
  masters::InstallSearchDialog(&search);
  struct Case {
    const char* name;
    int row, column;
    bool searched;
    const char* code;
  };
  const Case cases[] = {
      {"the code of a filled row", 0, kBomCode, true, "TASSELLO"},
      {"the quantity of an empty row", 2, kBomQuantity, true, "TASSELLO"},
      {"the quantity of a filled row", 0, kBomQuantity, false, "VITE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFormProduz form(storage::ArticlesArchive()->PE, kNoBomRecord);
    QString caption;
    testing_support::ModalScript script({[&](QWidget* w) {
      if (qobject_cast<masters::TFormRicer*>(w) == nullptr) return false;
      caption = w->windowTitle();
      testing_support::TypeWhereTheFocusIs(QStringLiteral("TASS"));
      testing_support::PressWhereTheFocusIs(Qt::Key_Return);
      testing_support::PressWhereTheFocusIs(Qt::Key_Return);
      return true;
    }});
    script.start();
    testing_support::ClickGridCell(*form.JvSg, c.row, c.column);
    const QModelIndex cell = form.JvSg->model()->index(c.row, c.column);
    QTest::mouseDClick(form.JvSg->viewport(), Qt::LeftButton, {}, form.JvSg->visualRect(cell).center());
    EXPECT_EQ(!caption.isEmpty(), c.searched) << caption.toStdString();
    EXPECT_EQ(form.JvSg->item(c.row, kBomCode)->text().toStdString(), c.code);
    const QWidget* typing = QApplication::focusWidget();
    EXPECT_EQ(qobject_cast<const QLineEdit*>(typing) != nullptr && form.JvSg->isAncestorOf(typing), !c.searched)
        << "a cell editor open";
  }
  masters::InstallSearchDialog(nullptr);
}

}  // namespace

// A component's code, unit and formula are kept in one text of the chain record: a formula typed
// longer than the record holds is refused with the room left, the window staying open and
// nothing written, and the longest that fits is read back whole.
TEST_F(BomEditorTest, AFormulaLongerThanTheRecordHoldsIsRefusedNotCut) {
  const auto bytesOf = [](const QString& path) {
    QByteArray bytes;
    if (QFileInfo::exists(path)) core::ReadFileBytes(path, bytes);
    return bytes;
  };
  // "2" and "+0" up to the length asked, a blank inside when the count is even.
  const auto formulaOf = [](int length) {
    QString f = length % 2 == 0 ? QStringLiteral("2 ") : QStringLiteral("2");
    while (f.size() < length) f += QStringLiteral("+0");
    return f;
  };
  const struct {
    const char* what;
    int beyond;  // characters beyond the room left
    bool saved;
  } cases[] = {{"one character too many", 1, false}, {"as long as it fits", 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    port.clear();
    TFormProduz form(storage::ArticlesArchive()->PE, kNoBomRecord);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_EQ(form.JvSg->item(0, kBomCode)->text(), QStringLiteral("VITE"));
    const int room =
        kBomTextCapacity -
        int(PackBomComponentText(QStringLiteral("VITE"), form.JvSg->item(0, kBomUnit)->text(), QString()).size());
    const QString formula = formulaOf(room + c.beyond);
    const QByteArray before = bytesOf(BomLineChainFile());
    testing_support::ClickGridCell(*form.JvSg, 0, kBomFormula);
    testing_support::TypeWhereTheFocusIs(formula);
    testing_support::PressWhereTheFocusIs(Qt::Key_Tab);
    ASSERT_EQ(form.JvSg->item(0, kBomFormula)->text(), formula);
    QTest::mouseClick(form.BitBtn_Ok, Qt::LeftButton);
    EXPECT_EQ(form.saved(), c.saved);
    EXPECT_EQ(form.isVisible(), !c.saved);
    if (!c.saved) {
      ASSERT_EQ(port.messageTexts().size(), 1) << port.messageTexts().join(u'|').toStdString();
      EXPECT_EQ(port.messageTexts().first().toStdString(),
                "Errore: Riga 1: la formula è troppo lunga per la distinta base (al massimo " + std::to_string(room) +
                    " caratteri con questo codice e questa unità di misura)");
      EXPECT_EQ(bytesOf(BomLineChainFile()), before) << "nothing written";
      continue;
    }
    EXPECT_TRUE(port.messageTexts().isEmpty()) << port.messageTexts().join(u'|').toStdString();
    LoadLineBomChain(form.chain());
    ASSERT_EQ(BomStore().BomList.size(), 1);
    EXPECT_EQ(BomStore().BomList.first().Rec.Formula3, formula);
    FreeBomList();
  }
}
