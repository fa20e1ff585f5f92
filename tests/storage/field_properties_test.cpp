// The field properties table: formulas checked and rewritten, format codes by rounding and
// decimals, and the save into the schema with renames followed.
#include "storage/field_properties.h"

#include <gtest/gtest.h>

#include "archive_fixture.h"
#include "core/library_routines.h"
#include "core/number_format.h"
#include "storage/predefined_fields.h"

using namespace storage;

namespace {

// Exercises the field property table as rows of text cells, one row per field, first on hand-built
// rows and then on a small CLIENTI archive. The archive tests write a schema and a record, load
// the archive, turn its fields into rows, edit cells and call the function under test. What they
// then check is the rows, the archive in memory and the messages caught by the fixture's port.
// Rows count from 0 while the archive's field descriptions count from 1, so row 0 is DatiCampi[1].
// The bool passed with the rows chooses between the full table and the names mode, whose rows hold
// just number and name.
class FieldPropertiesTest : public storage_testing::ArchiveTest {
 protected:
  // Rows of 13 columns with the given names and formulas.
  static FieldPropertyRows rowsOf(const QStringList& names, const QStringList& formulas) {
    FieldPropertyRows rows;
    for (int i = 0; i < names.size(); ++i) {
      // Gives the row kPropColumns empty cells, so that the assignments by column index below stay
      // in range.
      QStringList r(kPropColumns);
      r[kPropName] = names[i];
      // value(i) yields an empty string past the end of the list, so a test may pass fewer
      // formulas than names, or none.
      r[kPropFormula] = formulas.value(i);
      rows.push_back(r);
    }
    return rows;
  }
};

}  // namespace

TEST_F(FieldPropertiesTest, FormulasAreNormalizedAndChecked) {
  // Twelve fields are needed so that "$12" has a two-digit target: it must become [Campo 12], not
  // field 1 followed by a 2.
  QStringList names;
  for (int i = 1; i <= 12; ++i) names << QStringLiteral("Campo %1").arg(i);
  // Renaming the third field shows that "$3" is replaced by the field's current name, giving
  // [Prezzo]*2.
  names[2] = QStringLiteral("Prezzo");
  FieldPropertyRows rows = rowsOf(names, {QStringLiteral("àPREZZO"), QStringLiteral("$3*2"), QStringLiteral("$12+1")});
  NormalizeFieldFormulas(rows);
  EXPECT_EQ(rows[0][kPropFormula], QStringLiteral("#PREZZO"));
  EXPECT_EQ(rows[1][kPropFormula], QStringLiteral("[Prezzo]*2"));
  EXPECT_EQ(rows[2][kPropFormula], QStringLiteral("[Campo 12]+1"));

  const FieldPropertyRows checked = rowsOf({"Prezzo", "Costo", "A", "B", "C", "D"},
                                           {"[]", "]", "[Sconto]*2", "[DATA OGGI]", "[LOTTO]", "[prezzo]*[Costo]"});
  // [Sconto] is wrong because no row has that name. [DATA OGGI] and [LOTTO] pass although no row
  // has them either, and [prezzo] matches Prezzo whatever the case.
  EXPECT_EQ(WrongFieldFormulas(checked), (QStringList{"[]", "]", "[Sconto]*2"}));
}

TEST_F(FieldPropertiesTest, FormatCodesFollowRoundingAndDecimals) {
  struct Case {
    int rounding, decimals, zeros, code;
  };
  // Each entry reads rounding, decimals, zeros, expected code. Rounding 3 gives 1 or 5 depending
  // on the zeros flag alone, while rounding 5 gives 21 or 22 depending on the decimals.
  const Case cases[] = {{0, -1, 0, 4}, {3, -1, 0, 1}, {3, -1, 1, 5},  {4, -1, 0, 0}, {5, 0, 0, 21},
                        {5, 2, 0, 22}, {6, 3, 0, 12}, {6, -1, 0, 10}, {7, 3, 0, 23}, {10, 2, 0, 31}};
  for (const Case& c : cases) EXPECT_EQ(FormatCodeFromFieldChoices(c.rounding, c.decimals, c.zeros), c.code);
  const FormatChoices twenty = FieldChoicesOfFormatCode(20);
  EXPECT_EQ(twenty.rounding, 6);
  EXPECT_EQ(twenty.decimals, 2);
  EXPECT_EQ(FieldChoicesOfFormatCode(7).rounding, 1);
  EXPECT_EQ(FieldChoicesOfFormatCode(7).zeros, 1);
  // An unknown code does not fail: it falls back to rounding 4, the choice that gives code 0 in
  // the table above.
  EXPECT_EQ(FieldChoicesOfFormatCode(99).rounding, 4);
}

TEST_F(FieldPropertiesTest, ARenameFollowsIntoFormulasAndTheSchema) {
  WriteSchema(QStringLiteral("CLIENTI"), {QStringLiteral("Prezzo"), QStringLiteral("Totale")}, {10, 10}, 0);
  WriteRecords(QStringLiteral("CLIENTI"), 0, {{QStringLiteral("1"), 1, false}});
  PArchivio a = ClientsArchive();
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  FieldPropertyRows rows = FieldPropertiesRows(a, true);
  ASSERT_EQ(rows.size(), 2u);
  // The rename is made in the rows only. The archive still holds the old name, which lets the save
  // pair old and new and carry the change into the formulas.
  rows[0][kPropName] = QStringLiteral("Prezzo 1");
  // Written with the old name, and twice, so that the save has to replace each occurrence and not
  // just the first.
  rows[1][kPropFormula] = QStringLiteral("[Prezzo]*[Prezzo]");
  rows[1][kPropKind] = QStringLiteral("1");
  rows[1][kPropFormat] = QStringLiteral("12");
  ASSERT_TRUE(SaveFieldProperties(a, rows, true, QStringLiteral("Modifica dati campi")));
  // Loading again makes the checks below read what the save wrote to the schema, not what was left
  // in memory.
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  EXPECT_EQ(a->DatiCampi[1].NomeCampo, QStringLiteral("Prezzo 1"));
  EXPECT_EQ(a->DatiCampi[2].LFORM, QStringLiteral("[Prezzo 1]*[Prezzo 1]"));
  EXPECT_EQ(a->DatiCampi[2].NUMOK, 1);
  EXPECT_EQ(a->DatiCampi[2].ARRNM, 12);
  // The test never fills the table cell of this row, yet the saved field has a table name.
  EXPECT_FALSE(a->DatiCampi[2].NFTAB.isEmpty());
  // Names mode: only the names; the formula stays as written.
  FieldPropertyRows names = FieldPropertiesRows(a, false);
  names[0][kPropName] = QStringLiteral("Prezzo 2");
  ASSERT_TRUE(SaveFieldProperties(a, names, false, QStringLiteral("Rinomina campi")));
  // Here the archive is not loaded again: the save has to update the descriptions in memory as
  // well.
  EXPECT_EQ(a->DatiCampi[1].NomeCampo, QStringLiteral("Prezzo 2"));
  EXPECT_EQ(a->DatiCampi[2].LFORM, QStringLiteral("[Prezzo 1]*[Prezzo 1]"));
}

TEST_F(FieldPropertiesTest, APlusTakesTheCellAboveOthersAreCleaned) {
  FieldPropertyRows rows = rowsOf({"Prezzo", "+", "  Costo\t", "+"}, {});
  rows[0][kPropHelp] = QStringLiteral("Prezzo di listino");
  rows[1][kPropHelp] = QStringLiteral("+");
  EXPECT_EQ(ConfirmedFieldCell(rows, 1, kPropHelp), QStringLiteral("Prezzo di listino"));
  // The "+" is resolved in the column being confirmed: the same row takes the help text from above
  // in one call and the name in the other.
  EXPECT_EQ(ConfirmedFieldCell(rows, 1, kPropName), QStringLiteral("Prezzo"));
  EXPECT_EQ(ConfirmedFieldCell(rows, 2, kPropName), QStringLiteral("Costo"));
  // The first row has nothing above it: the "+" stays.
  rows[0][kPropFormula] = QStringLiteral("+");
  EXPECT_EQ(ConfirmedFieldCell(rows, 0, kPropFormula), QStringLiteral("+"));
}

TEST_F(FieldPropertiesTest, DefaultColoursAndPagesByPredefinedFieldThenByName) {
  WriteSchema(QStringLiteral("CLIENTI"),
              {QStringLiteral("Telefono ufficio"), QStringLiteral("Codice IBAN"), QStringLiteral("IBAN"),
               QStringLiteral("Numero fax 2"), QStringLiteral("Note varie")},
              {10, 10, 10, 10, 10}, 0);
  WriteRecords(QStringLiteral("CLIENTI"), 0, {{QStringLiteral("1"), 1, false}});
  PArchivio a = ClientsArchive();
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  FieldPropertyRows rows = FieldPropertiesRows(a, true);
  // A value that is no default goes into both columns first, so the blank expected for some fields
  // proves that the old content is cleared and not merely left alone.
  for (QStringList& row : rows) row[kPropColour] = row[kPropPage] = QStringLiteral("9");
  SetDefaultFieldColours(a, rows);
  SetDefaultFieldPages(a, rows);
  struct Case {
    int row;
    int colour;
    int page;
  };
  // Colour and page are decided separately: "Numero fax 2" gets page 2 but no colour. A 0 here
  // stands for a blank cell, as FormatIntegerBlankZero writes it.
  const Case cases[] = {{0, 0x4080FF, 2}, {1, 0x800080, 4}, {2, 0, 0}, {3, 0, 2}, {4, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(rows[std::size_t(c.row)][kPropColour], core::FormatIntegerBlankZero(c.colour)) << c.row;
    EXPECT_EQ(rows[std::size_t(c.row)][kPropPage], core::FormatIntegerBlankZero(c.page)) << c.row;
  }
}

TEST_F(FieldPropertiesTest, DefaultNamesComeBackWithOrWithoutConfirmation) {
  WriteSchema(QStringLiteral("CLIENTI"), {QStringLiteral("Ragione Sociale"), QStringLiteral("Indirizzo")}, {20, 20}, 0);
  WriteRecords(QStringLiteral("CLIENTI"), 0, {{QStringLiteral("1"), 1, false}});
  PArchivio a = ClientsArchive();
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  // The rename keeps the link to the predefined field, through which the default name can still be
  // found once the visible name is different.
  RenameFieldKeepingPredefined(a, 1, QStringLiteral("Nominativo"));
  RenameFieldKeepingPredefined(a, 2, QStringLiteral("Via"));
  FieldPropertyRows rows = FieldPropertiesRows(a, true);
  ASSERT_EQ(rows[0][kPropName], QStringLiteral("Nominativo"));

  // Confirmed: the first refused, the second taken.
  port.answerNext(2);
  port.answerNext(1);
  // The result counts the names assigned, not the questions asked: two answers are used, one name
  // is taken.
  EXPECT_EQ(SetDefaultFieldNames(a, rows, true), 1);
  EXPECT_EQ(rows[0][kPropName], QStringLiteral("Nominativo"));
  EXPECT_EQ(rows[1][kPropName], QStringLiteral("Indirizzo"));
  EXPECT_TRUE(port.messageTexts().last().contains(
      QStringLiteral("Assegnato un solo nome di campi di default: [Via -> Indirizzo]  ")))
      << port.messageTexts().last().toStdString();

  rows = FieldPropertiesRows(a, true);
  // Both names count again because the earlier call changed just the rows: those rebuilt from the
  // archive show "Nominativo" and "Via" once more.
  EXPECT_EQ(SetDefaultFieldNames(a, rows, false), 2);
  EXPECT_EQ(rows[0][kPropName], QStringLiteral("Ragione Sociale"));
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Assegnati 2 nomi di campi di default: ")));
  // On the same rows a second run finds the default names already in place, so it assigns none and
  // says so.
  EXPECT_EQ(SetDefaultFieldNames(a, rows, false), 0);
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Nessun nome di campo assegnato")));
}

TEST_F(FieldPropertiesTest, EnterOnACellRechecksFormulasAndFillsTheDefaultNames) {
  WriteSchema(QStringLiteral("CLIENTI"), {QStringLiteral("Prezzo"), QStringLiteral("Totale")}, {10, 10}, 0);
  WriteRecords(QStringLiteral("CLIENTI"), 0, {{QStringLiteral("1"), 1, false}});
  PArchivio a = ClientsArchive();
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  FieldPropertyRows rows = FieldPropertiesRows(a, true);
  rows[1][kPropInfo].clear();
  // Spaces alone must count as no name, just like the cleared cell above, and be replaced by the
  // default.
  rows[1][kPropTable] = QStringLiteral("  ");
  rows[1][kPropFormula] = QStringLiteral(" $1*2");
  ConfirmFieldCell(a, rows, 1, kPropFormula, true);
  EXPECT_EQ(rows[1][kPropFormula], QStringLiteral("[Prezzo]*2"));
  // The last argument selects which default name is built: false for the information file, true
  // for the value table.
  EXPECT_EQ(rows[1][kPropInfo], DefaultTableName(AClienti7, QStringLiteral("Totale"), QString(), false));
  EXPECT_EQ(rows[1][kPropTable], DefaultTableName(AClienti7, QStringLiteral("Totale"), QString(), true));
  EXPECT_TRUE(port.boxes().isEmpty());
  // A name changed: the formula naming the old one is reported, once, and left as written.
  rows[0][kPropName] = QStringLiteral("Listino ");
  // Unlike the save, confirming a cell does not carry a rename into the formulas, so [Prezzo] no
  // longer matches a row.
  ConfirmFieldCell(a, rows, 0, kPropName, true);
  EXPECT_EQ(rows[0][kPropName], QStringLiteral("Listino"));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes()[0].text.contains(QStringLiteral("Formula errata: [Prezzo]*2")));
  EXPECT_EQ(rows[1][kPropFormula], QStringLiteral("[Prezzo]*2"));
  // Names mode: two columns, no file names to fill.
  FieldPropertyRows names = FieldPropertiesRows(a, false);
  names[1][kPropName] = QStringLiteral("+");
  ConfirmFieldCell(a, names, 1, kPropName, false);
  EXPECT_EQ(names[1], (QStringList{"2", "Prezzo"}));
}

TEST_F(FieldPropertiesTest, CellColoursByColumnRowAndSearchHit) {
  constexpr quint32 kEven = 0xE8FFFF;
  const QString orange = core::FormatIntegerBlankZero(0x4080FF);
  struct Case {
    // The index counts from 0 but the hit's row from 1: index 2 is row 3, the one the hits below
    // point to.
    int index, column;
    SearchHit hit;
    quint32 background, text;
  };
  const Case cases[] = {
      {0, kPropName, {}, 0xFFFFFF, 0x4080FF},                       // row 1 white, the name in the field's colour
      {1, kPropHelp, {}, kEven, 0x4080FF},                          // row 2 in the table colour, the help too
      {1, kPropKind, {}, kEven, 0},                                 // other columns black
      {2, kPropName, {.row = 3, .column = 5}, 0xA6FFA6, 0x4080FF},  // the hit's row
      {2, kPropEdit, {.row = 3, .column = 5}, 0x00F200, 0},         // the hit's cell
      {0, kPropFormula, {}, core::AdjustColorBrightness(0xFFFFFF, -6), 0},
  };
  // The trace number joins both coordinates, index times 100 plus column, so a failure can be tied
  // to its case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index * 100 + c.column);
    const FieldCellColours colours = FieldPropertyCellColours(c.index, c.column, orange, c.hit, kEven);
    EXPECT_EQ(colours.background, c.background);
    EXPECT_EQ(colours.text, c.text);
  }
  // The last case above takes its expected colour from the same function, so it would also pass if
  // white came back unchanged. This check proves that -6 really darkens it.
  EXPECT_LT(core::AdjustColorBrightness(0xFFFFFF, -6) & 0xFF, 0xFFu);
}
