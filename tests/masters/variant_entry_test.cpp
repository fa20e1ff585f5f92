/*
 * Exercises the variant entry functions on an archive built in memory, with no window opened.
 * SetVariantsArchive turns the archive into a setup, MakeVariantList lays out the cells from the
 * setup's fields, and ConfirmVariantListCell takes one typed text at a time, changing both the
 * cells and the variant rows. In those rows index 0 is the base article, and list row n goes with
 * rows[n]. The entry mode is global state, so a test that needs variants sets it before asking for
 * the setup.
 */
#include "masters/variant_entry.h"

#include <gtest/gtest.h>

#include "core/number_format_texts.h"
#include "core/state.h"
#include "core/system_data.h"
#include "core/value_tables.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"

namespace {

using namespace masters;

// Articles in memory: code 10, barcode 13, description 30, size 6, colour 12, price (number).
class VariantEntryTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // The archives folder is set after the reset, so it holds whatever the reset clears.
    core::ResetAllState();
    core::WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(dataFolder());
    const char* names[] = {"Codice Articolo", "Codice a Barre", "Descrizione", "Taglia/Misura", "Colore", "Prezzo"};
    const int lengths[] = {10, 13, 30, 6, 12, 10};
    archive.Arita = 6;
    // Fields count from 1 and the two arrays from 0, hence f - 1; entry 0 of DatiCampi is not
    // touched.
    for (int f = 1; f <= 6; ++f) {
      archive.DatiCampi[f].NomeCampo = QString::fromUtf8(names[f - 1]);
      archive.DatiCampi[f].LunghCampo = lengths[f - 1];
      archive.DatiCampi[f].NUMOK = 0;
      archive.DatiCampi[f].ARRNM = 0;
    }
    // NUMOK tells the field's type: 0 text, 1 number, 2 the date one test below switches to.
    archive.DatiCampi[6].NUMOK = 1;
    archive.DatiCampi[6].ARRNM = 12;
    archive.DatiCampi[4].NFTAB = QStringLiteral("TAGLIE");
    // Each slot holds the number of the field playing that part: 50 gives the size as field 4, 51
    // the colour as field 5. Zero means the archive has no such field.
    archive.DAT.CorrCampiDef3[1] = 1;
    archive.DAT.CorrCampiDef3[3] = 3;
    archive.DAT.CorrCampiDef3[50] = 4;
    archive.DAT.CorrCampiDef3[51] = 5;
    archive.DAT.InsCodBarAutoOk = false;
    // The entry form shows the description and the price.
    archive.AritaAtt2_0Ana1Ric[0] = 2;
    // Positions 1 and 2 of the form lead to fields 3 and 6, which become list columns 3 and 4,
    // after the row number, size and colour.
    archive.DatiCampi[1].CorrDaAttANum21_0Ana1Ric[0] = 3;
    archive.DatiCampi[2].CorrDaAttANum21_0Ana1Ric[0] = 6;
  }
  // GoogleTest builds a new fixture for each test, so a field altered by one test is not seen by
  // the next.
  storage::RecArchivio archive;
};

TEST_F(VariantEntryTest, VariantsArePossibleOnlyWithAModeAndASizeOrColourField) {
  EXPECT_FALSE(SetVariantsArchive(true, &archive).possible);  // mode 0
  core::SystemData().SizeColourEntryMode = 1;
  const VariantSetup setup = SetVariantsArchive(true, &archive);
  EXPECT_TRUE(setup.possible);
  EXPECT_EQ(setup.fields.size, 4);
  EXPECT_EQ(setup.fields.colour, 5);
  EXPECT_EQ(setup.fields.barcode, 0);
  // Mode and fields are still good here: the first argument alone rules variants out.
  EXPECT_FALSE(SetVariantsArchive(false, &archive).possible);
  archive.DAT.CorrCampiDef3[50] = 0;
  archive.DAT.CorrCampiDef3[51] = 0;
  EXPECT_FALSE(SetVariantsArchive(true, &archive).possible);
  std::vector<VariantRow> rows;
  EXPECT_FALSE(ShowVariants(QString(), nullptr, rows));
}

TEST_F(VariantEntryTest, SizesComeFromTheFieldsTableWithTheSuffix) {
  // The file name is the field's NFTAB plus the suffix, TAGLIE + MAGLIE. A value is the text
  // before the first bar, so "S|piccola|" gives "S".
  ASSERT_TRUE(core::WriteValueTableFile(
      pathOf(QStringLiteral("TAGLIEMAGLIE.tab")),
      {{QStringLiteral("S|piccola|"), QStringLiteral("piccola")}, {QStringLiteral("XL|"), QStringLiteral("extra")}}));
  EXPECT_EQ(VariantTableValues(&archive, 4, QStringLiteral("MAGLIE")), QStringList({"S", "XL"}));
  // Without the suffix the name would be TAGLIE.tab, which this test does not write; field 5 below
  // names no table at all. Both give an empty list.
  EXPECT_TRUE(VariantTableValues(&archive, 4, QString()).isEmpty());
  EXPECT_TRUE(VariantTableValues(&archive, 5, QString()).isEmpty());
}

// A date column of the list takes a date only as typed: a text the date rules cannot read exactly
// is refused with the box and the cell keeps the date it held.
TEST_F(VariantEntryTest, ADateColumnTakesTheDateOnlyAsTyped) {
  archive.DatiCampi[6].NUMOK = 2;  // the list's last column, a date here
  archive.DatiCampi[6].ARRNM = 0;
  core::SystemData().SizeColourEntryMode = 1;  // a new installation enters no variants: the list needs a mode
  const VariantSetup setup = SetVariantsArchive(true, &archive);
  VariantList list = MakeVariantList(&archive, setup.fields, 2);
  ASSERT_EQ(list.cells[0][4], QStringLiteral("Prezzo"));
  std::vector<VariantRow> rows = {{"MAG01", "", "Maglia", "", "", ""}};
  VariantParameters p;
  struct Case {
    const char* typed;
    const char* shown;
    bool refused;
  };
  // The cases run in this order on the same cell: the two refused texts must leave the 05/03/2026
  // of the first case. An empty text is no error and clears the cell.
  const Case cases[] = {{"5/3/2026", "05/03/2026", false},
                        {"31/02/2026", "05/03/2026", true},
                        {"14/12/20262026", "05/03/2026", true},
                        {"14/12/2026", "14/12/2026", false},
                        {"", "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Boxes are counted case by case, so those of the case before must go.
    port.clear();
    ConfirmVariantListCell(list, 1, 4, QString::fromUtf8(c.typed), &archive, setup, p, rows);
    EXPECT_EQ(list.cells[1][4], QString::fromUtf8(c.shown));
    EXPECT_EQ(port.messageTexts().size(), c.refused ? 1 : 0) << port.messageTexts().join(u'|').toStdString();
  }
}

TEST_F(VariantEntryTest, TheListComposesRowsAsSizesAndColoursAreTyped) {
  core::SystemData().SizeColourEntryMode = 1;
  const VariantSetup setup = SetVariantsArchive(true, &archive);
  // The 3 includes the heading: cells[0] holds the titles, and rows 1 and 2 are there to type in.
  VariantList list = MakeVariantList(&archive, setup.fields, 3);
  ASSERT_EQ(list.cells[0], QStringList({"N.", "Taglia/Misura", "Colore", "Descrizione", "Prezzo"}));
  std::vector<VariantRow> rows = {{"MAG01", "", "Maglia", "", "", "19,90"}};
  VariantParameters p;
  ConfirmVariantListCell(list, 1, 1, QStringLiteral(" XL\t"), &archive, setup, p, rows);
  ConfirmVariantListCell(list, 1, 2, QStringLiteral("ROSSO"), &archive, setup, p, rows);
  // "+" repeats the cell above. It gives a plain "XL", so the blank and the tab typed around row
  // 1's size were dropped.
  ConfirmVariantListCell(list, 2, 1, QStringLiteral("+"), &archive, setup, p, rows);
  ConfirmVariantListCell(list, 2, 2, QStringLiteral("BLU NOTTE SCURO"), &archive, setup, p, rows);
  ConfirmVariantListCell(list, 2, 4, QStringLiteral("24,5"), &archive, setup, p, rows);
  EXPECT_EQ(list.cells[2][1], QStringLiteral("XL"));
  EXPECT_EQ(list.cells[2][2], QStringLiteral("BLU NOTTE SC"));  // cut to the field's length
  ASSERT_EQ(rows.size(), 3u);
  // Base code, dash, size with a blank after it, dash, first two letters of the colour.
  EXPECT_EQ(rows[1][0], QStringLiteral("MAG01-XL -RO"));
  EXPECT_EQ(rows[2][0], QStringLiteral("MAG01-XL -BL"));

  // Enter goes right until it reaches this column, then to the size of the next row. From row 2,
  // column 1, the first call gives column 2 and the second gives row 3, column 1.
  p.enterColumn = 2;
  int row = 2, column = 1;
  EnterInVariantList(list, row, column, p);
  EXPECT_EQ(column, 2);
  EnterInVariantList(list, row, column, p);  // last row with a size: one row added
  EXPECT_EQ(row, 3);
  EXPECT_EQ(column, 1);
  ASSERT_EQ(list.cells.size(), 4u);
  EXPECT_EQ(list.cells[3][0], QStringLiteral("3"));

  CopyVariantList(list, rows);
  EXPECT_EQ(rows[1][2], QStringLiteral("Maglia-XL -ROSSO"));  // composed, not typed over
  // The 12 is field 6's ARRNM, so the price typed is expected in the form the archive gives that
  // number.
  EXPECT_EQ(rows[2][5], core::NormalizeNumberText(QStringLiteral("24,5"), 12));
  // Neither the base article nor the still empty row 3 counts as a variant to append.
  EXPECT_EQ(VariantsToAppend(rows, VariantMode::List, setup.fields).size(), 2u);
}

}  // namespace
