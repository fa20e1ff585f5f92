/*
 * Checks how the description of an archive's fields is written to disk, read back, converted from
 * older forms and turned into lookup maps. Some tests save or hand-write the lines of PROVA.A1K
 * and read them through load(), which fills the fixture's n, cls, number and fields; these are
 * worth checking only once it has returned true. Others fill a RecArchivio in memory and run a
 * single step on it. The last one takes the whole road, from files through load and rename to
 * save.
 */
#include <gtest/gtest.h>

#include "archive_fixture.h"
#include "core/text_file.h"
#include "storage/field_access.h"
#include "storage/predefined_fields.h"

using namespace storage;

namespace {

class ArchiveSchemaTest : public storage_testing::ArchiveTest {
 protected:
  // An ASSERT inside this helper ends only the helper, so after a failed write the test itself
  // still goes on to its next line.
  void writeSchemaLines(const QStringList& lines) {
    ASSERT_TRUE(core::WriteTextLines(pathOf(QStringLiteral("PROVA.A1K")), lines));
  }
  bool load() { return LoadArchiveSchema(QStringLiteral("PROVA"), n, cls, number, fields); }
  int n = 0, cls = 0, number = 0;
  TINF_CAMPI fields;
};

}  // namespace

TEST_F(ArchiveSchemaTest, ASavedSchemaReadsBackFieldByField) {
  TINF_CAMPI out;
  ClearFieldDescriptions(out);
  // The values go in by position, so the order of the members counts. Assigning the whole element
  // also resets the members not listed, which is why flags, colour and page are set after it.
  out[1] = {
      QStringLiteral("Codice"), 1, 10, 0, 3, QStringLiteral("aiuto"), QStringLiteral("[Nome]"), QStringLiteral("inf"),
      QStringLiteral("tab"),    2};
  out[1].CampoAttivoOk_0Ana1Ric_Def = {true, false};
  out[1].TpInfo = 4;
  out[1].Colore = 0x0000FF;
  out[1].NumPgVis = 3;
  out[2].NomeCampo = QStringLiteral("Prezzo");
  out[2].InizioCampo = 11;
  out[2].LunghCampo = 12;
  out[2].NUMOK = 1;
  out[2].ARRNM = 12;
  out[2].NFTAB = QStringLiteral("T2");
  out[2].CampoAttivoOk_0Ana1Ric_Def = {false, true};
  ASSERT_TRUE(SaveArchiveSchema(QStringLiteral("PROVA"), 2, 101, 7, out));
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(pathOf(QStringLiteral("PROVA.A1K")), lines));
  // The file holds the number before the class, the reverse of the arguments of SaveArchiveSchema:
  // 2 fields, 7, then 101.
  EXPECT_EQ(lines.mid(0, 7), (QStringList{"0", "2", "7", "101", "Codice", "1", "10"}));
  // Four opening lines and 16 for each field make 36 here; a value added to the format for each
  // field changes one of these terms.
  EXPECT_EQ(lines.size(), 4 + 2 * (3 + 2 + 5 + 1 + 1 + 3 + 1));
  ASSERT_TRUE(load());
  EXPECT_EQ(n, 2);
  EXPECT_EQ(cls, 101);
  EXPECT_EQ(number, 7);
  EXPECT_EQ(fields[1].LFORM, QStringLiteral("[Nome]"));
  EXPECT_EQ(fields[1].ARRNM, 3);
  EXPECT_EQ(fields[1].MODIF, 2);
  EXPECT_EQ(fields[1].Colore, 0x0000FF);
  EXPECT_EQ(fields[1].NumPgVis, 3);
  EXPECT_EQ(fields[2].NUMOK, 1);
  EXPECT_EQ(fields[1].CampoAttivoOk_0Ana1Ric_Def, (std::array<bool, 2>{true, false}));
  // Only the Def flags were assigned above, yet the Att flags read back equal to them: loading
  // starts the active flags from the defaults.
  EXPECT_EQ(fields[2].CampoAttivoOk_0Ana1Ric_Att, (std::array<bool, 2>{false, true}));
}

TEST_F(ArchiveSchemaTest, OlderFilesAndBlankValuesReadAsDocumented) {
  // Only the first block; blank name; no search-list flags.
  writeSchemaLines({"0", "2", "3", "0", "", "1", "5", "Citta", "6", "5"});
  ASSERT_TRUE(load());
  EXPECT_EQ(fields[1].NomeCampo, QStringLiteral("#"));
  EXPECT_EQ(fields[2].NUMOK, 0);
  EXPECT_EQ(fields[2].ARRNM, 0);
  // With no table name in the file, one is made from "X_" and the field's name.
  EXPECT_EQ(fields[2].NFTAB, QStringLiteral("X_Citta"));
  EXPECT_FALSE(fields[1].CampoAttivoOk_0Ana1Ric_Def[1]);  // copied from the (empty) entry flags
}

// The value wanted sits in the low digits: 15010 becomes start 10, 215 becomes length 15 and 150
// becomes 50. Field 2 shows a length being converted beside a start as small as 20.
TEST_F(ArchiveSchemaTest, OlderEncodingOfStartsAndLengths) {
  RecArchivio a;
  a.Arita = 2;
  a.DatiCampi[1].InizioCampo = 15010;
  a.DatiCampi[1].LunghCampo = 215;
  a.DatiCampi[2].InizioCampo = 20;
  a.DatiCampi[2].LunghCampo = 150;
  ConvertOlderFieldEncoding(&a);
  EXPECT_EQ(a.DatiCampi[1].InizioCampo, 10);
  EXPECT_EQ(a.DatiCampi[1].LunghCampo, 15);
  EXPECT_EQ(a.DatiCampi[2].LunghCampo, 50);
}

TEST_F(ArchiveSchemaTest, AMissingSchemaIsReportedOnlyForTheMainArchives) {
  int n = 0, c = 0, num = 0;
  TINF_CAMPI f;
  EXPECT_FALSE(LoadArchiveSchema(QStringLiteral("ALTRO"), n, c, num, f));
  EXPECT_TRUE(port.boxes().isEmpty());
  EXPECT_FALSE(LoadArchiveSchema(QStringLiteral("CLIENTI"), n, c, num, f));
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("L' archivio CLIENTI non e' su disco")));
}

TEST_F(ArchiveSchemaTest, ActiveFieldMapsSkipHiddenFieldsAndShowAllWhenNoneIsActive) {
  RecArchivio a;
  a.Arita = 3;
  // Fields 1 and 3 are active in the first list, and none is in the second.
  for (int i = 1; i <= 3; ++i) a.DatiCampi[i].CampoAttivoOk_0Ana1Ric_Att = {i != 2, false};
  BuildActiveFieldMaps(&a);
  EXPECT_EQ(a.AritaAtt2_0Ana1Ric[0], 2);
  EXPECT_EQ(a.DatiCampi[3].CorrDaNumAAtt12_0Ana1Ric[0], 2);
  // This map is indexed by position among the active fields, not by field: position 2 holds field
  // 3. The opposite map gives 0 for the hidden field 2.
  EXPECT_EQ(a.DatiCampi[2].CorrDaAttANum21_0Ana1Ric[0], 3);
  EXPECT_EQ(a.DatiCampi[2].CorrDaNumAAtt12_0Ana1Ric[0], 0);
  EXPECT_EQ(a.AritaAtt2_0Ana1Ric[1], 3);
  // With no active field in the second list, all three are switched on in the descriptions
  // themselves, and the map becomes one to one.
  EXPECT_TRUE(a.DatiCampi[2].CampoAttivoOk_0Ana1Ric_Att[1]);
  EXPECT_EQ(a.DatiCampi[2].CorrDaAttANum21_0Ana1Ric[1], 2);
}

TEST_F(ArchiveSchemaTest, APredefinedFieldKeepsItsMeaningWhenRenamed) {
  WriteSchema(QStringLiteral("CLIENTI"), {QStringLiteral("Ragione Sociale"), QStringLiteral("Partita IVA")}, {30, 11},
              1);
  WriteRecords(QStringLiteral("CLIENTI"), 1, {});
  PArchivio a = ClientsArchive();
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  EXPECT_EQ(GetPredefinedFieldNumber(a, 9), 2);
  RenameFieldKeepingPredefined(a, 2, QStringLiteral("P. IVA"));
  ASSERT_TRUE(SaveArchiveDefinition(a, true, true));
  EXPECT_EQ(a->DatiCampi[2].NomeCampo, QStringLiteral("P. IVA"));
  EXPECT_EQ(GetPredefinedFieldNumber(a, 9), 2);
  // The predefined entry takes over the new name, so looking up number 9 still arrives at field 2.
  EXPECT_EQ(a->NomeCampiDef3[9], QStringLiteral("P. IVA"));
  EXPECT_TRUE(port.waitTexts().contains(QStringLiteral("Salvo i dati")));
}
