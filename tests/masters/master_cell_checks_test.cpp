// Checks of a value left in the master-record grid: ditto marks, formatting, fiscal values,
// the duplicate key, the fields' edit modes, the town lookup and the formulas while typing.
#include "masters/master_cell_checks.h"

#include <gtest/gtest.h>

#include "core/working_folders.h"
#include "masters/master_entry.h"
#include "masters/municipalities.h"
#include "storage/archive_fixture.h"
#include "storage/archive_load.h"
#include "storage/record_layout.h"

using namespace masters;

namespace {

// The archive, the form state and the message port are shared objects. There is no SetUp for the
// archive: a test calls clients() first and then changes the settings it needs, which the next
// call sets again.
class MasterCellChecksTest : public storage_testing::ArchiveTest {
 protected:
  // Name 20, VAT 11 (predefined 9), fiscal code 16 (10), date 8, country prefix 2 (50), locked 5.
  storage::PArchivio clients() {
    // The six fields take 62 characters and the record one more, 63. The schema and the records
    // must use the class chosen for this same length, so a changed field width has to be changed
    // here too.
    const int length = 20 + 11 + 16 + 8 + 2 + 5 + 1;
    WriteSchema(QStringLiteral("CLIENTI"),
                {QStringLiteral("Ragione Sociale"), QStringLiteral("Partita IVA"), QStringLiteral("Codice Fiscale"),
                 QStringLiteral("Data"), QStringLiteral("Prefisso"), QStringLiteral("Bloccato")},
                {20, 11, 16, 8, 2, 5}, storage::GetRecordClassForLength(length));
    // The name is padded to its full 20 characters so that the VAT number starts exactly where the
    // second field does.
    WriteRecords(QStringLiteral("CLIENTI"), storage::GetRecordClassForLength(length),
                 {{QStringLiteral("ROSSI MARIO").leftJustified(20) + QStringLiteral("12345678903"), 1, false}});
    storage::PArchivio a = storage::ClientsArchive();
    EXPECT_TRUE(storage::LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
    // The index is a field's role and the value the number of the field that has it, counted from
    // 1: role 9, the VAT number, is on field 2. A role set to 0 belongs to no field.
    a->DAT.CorrCampiDef3[1] = 1;
    a->DAT.CorrCampiDef3[9] = 2;
    a->DAT.CorrCampiDef3[10] = 3;
    a->DAT.CorrCampiDef3[50] = 5;
    a->DAT.ContrDuplPivaCodFiscOk = false;
    // Field 1 is the key checked for duplicates; the tests that use that field for other things
    // set this to 0.
    a->DAT.CAMPO_EL_CONTR = 1;
    a->DatiCampi[4].NUMOK = 2;
    // Mode 2 locks field 6, "Bloccato". Tests of other modes overwrite it.
    a->DatiCampi[6].MODIF = 2;
    MasterRecordsState& f = MasterRecords();
    f.FormArchive = a;
    f.Mode = MasterFormMode::Insert;
    f.WorkingRecordText.clear();
    storage::InitRecordText(f.WorkingRecordText, true);
    // LoadMasterGrid takes no arguments and works from the shared state, so the archive, the mode
    // and the empty record text must be in place before it.
    LoadMasterGrid();
    return a;
  }
  // The grid's rows in order, each with its field number. ValidateFieldCell takes a position in
  // this list, counted from 0, while SetMasterFieldValue takes the field number: field 2 is
  // position 1.
  const QList<int> rows = {1, 2, 3, 4, 5, 6};
};

// A wrong VAT number or fiscal code names the field, the code and why, as "Dati Fiscali errati" does.
TEST_F(MasterCellChecksTest, ValuesAreNormalisedAndWrongFiscalValuesReported) {
  struct Case {
    int field;
    QString prefix;  // country prefix of the element
    QString typed;
    QString stored;
    QString error;  // empty: no error
  };
  // The last digit of a VAT number follows from the first ten. For 0123456001 the odd places add
  // up to 0+2+4+6+0 = 12; the even ones are doubled, less 9 when above 9: 2+6+1+0+2 = 11. The
  // total is 23, so 7 brings it to 30, and the 8 typed is wrong. With the prefix DE the Italian
  // rule does not apply and the same number stands.
  const Case cases[] = {
      {4, "", "01/02/2024", "01/02/24", ""},
      {2, "", "00000000000", "00000000000", ""},
      {2, "", "01234560018", "01234560018",
       "Errore: Partita IVA errata nel campo \"Partita IVA\" (\"01234560018\"): l'ultima cifra (di controllo) "
       "dovrebbe essere 7."},
      {2, "", "0123456001", "0123456001",
       "Errore: Partita IVA errata nel campo \"Partita IVA\" (\"0123456001\"): una Partita IVA ha 11 cifre, questa ne "
       "ha 10."},
      {2, "DE", "01234560018", "01234560018", ""},
      {3, "", "rssmra80a01h501u", "RSSMRA80A01H501U", ""},
      {3, "", "RSSMRA80A01H501X", "RSSMRA80A01H501X",
       "Errore: Codice Fiscale errato nel campo \"Codice Fiscale\" (\"RSSMRA80A01H501X\"): l'ultimo carattere (di "
       "controllo) dovrebbe essere U."},
      {3, "", "01234567890", "01234567890", ""},  // a company's number
      {2, "", "0123456001 7 ", "01234560017", ""},
      {2, "", "IT 01234560017", "01234560017", ""},  // the prefix goes before the field cuts it
      {2, "DE", "DE 123 456 789", "123456789", ""},
  };
  clients();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    // The port keeps the boxes of all the cases, so each one compares with the count before its
    // own check.
    const qsizetype boxes = port.boxes().size();
    // The prefix is set before the check that reads it, and set even when empty, or the DE of one
    // case would still hold in the next.
    SetMasterFieldValue(5, c.prefix);
    SetMasterFieldValue(c.field, c.typed);
    EXPECT_EQ(ValidateFieldCell(c.field - 1, rows, {.markModified = true}), c.error.isEmpty());
    // Checked for wrong values too: a wrong code is reported but stays in the field, already
    // normalised, for the user to correct.
    EXPECT_EQ(MasterFieldValue(c.field), c.stored);
    if (!c.error.isEmpty()) {
      // ASSERT stops the test here when no box appeared, because last() must not be called on an
      // empty list.
      ASSERT_GT(port.boxes().size(), boxes);
      EXPECT_EQ(port.boxes().last().text, c.error);
    } else {
      EXPECT_EQ(port.boxes().size(), boxes) << port.boxes().last().text.toStdString();
    }
  }
}

// One field holding both codes: a value wrong as both names the field and why, read by its length.
TEST_F(MasterCellChecksTest, OneFieldForBothCodesTellsTheFieldAndWhy) {
  storage::PArchivio a = clients();
  a->DAT.CorrCampiDef3[9] = 3;  // the VAT number's role on the fiscal code's field
  struct Case {
    const char* typed;
    const char* box;  // empty: none
  };
  // With both roles on one field the length tells which code was meant: 16 characters are read as
  // a fiscal code, 11 as a VAT number, where the final A is then the error. Letters are made
  // capital first, as the message shows.
  const Case cases[] = {
      {"rccmnl83s18d969k",
       "Errore: Dati Fiscali errati nel campo \"Codice Fiscale\" (\"RCCMNL83S18D969K\"): l'ultimo carattere (di "
       "controllo) dovrebbe essere H."},
      {"0074311015A",
       "Errore: Dati Fiscali errati nel campo \"Codice Fiscale\" (\"0074311015A\"): una Partita IVA ha solo cifre."},
      {"rccmnl83s18d969h", ""},
      {"00743110157", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const qsizetype boxes = port.boxes().size();
    SetMasterFieldValue(3, QString::fromLatin1(c.typed));
    EXPECT_EQ(ValidateFieldCell(2, rows, {.markModified = true}), *c.box == 0);
    if (*c.box == 0) {
      EXPECT_EQ(port.boxes().size(), boxes);
    } else {
      ASSERT_GT(port.boxes().size(), boxes);
      EXPECT_EQ(port.boxes().last().text, QString::fromUtf8(c.box));
    }
  }
}

TEST_F(MasterCellChecksTest, DittoMarksCopyTheRowAboveOrTheNamedRow) {
  clients();
  // A "+" in the first row has nothing to copy and stays as typed.
  SetMasterFieldValue(1, QStringLiteral("+"));
  ValidateFieldCell(0, rows, {});
  EXPECT_EQ(MasterFieldValue(1), QStringLiteral("+")) << "no row above the first";
  SetMasterFieldValue(1, QStringLiteral("BIANCHI"));
  SetMasterFieldValue(6, QStringLiteral("+"));
  ValidateFieldCell(5, rows, {});
  EXPECT_EQ(MasterFieldValue(6), QString());  // the row above (prefix) is empty
  // "++1" names the row to copy, counted from 1. BIANCHI has 7 letters and the field holds 5, so
  // BIANC is kept.
  SetMasterFieldValue(6, QStringLiteral("++1"));
  ValidateFieldCell(5, rows, {});
  EXPECT_EQ(MasterFieldValue(6), QStringLiteral("BIANC"));  // cut to the field
}

TEST_F(MasterCellChecksTest, ADuplicateNameIsReportedWhileInserting) {
  clients();
  // Typed in small letters while the archive holds capitals: the name is still found as a
  // duplicate. The record counts as modified although the value was refused.
  SetMasterFieldValue(1, QStringLiteral("rossi mario"));
  EXPECT_FALSE(ValidateFieldCell(0, rows, {.markModified = true}));
  EXPECT_TRUE(port.boxes().last().text.contains(QStringLiteral(" duplicato")));
  EXPECT_TRUE(MasterRecords().Modified);
}

TEST_F(MasterCellChecksTest, ALockedFieldTakesItsValueBackEvenWhileInserting) {
  clients();
  SetMasterFieldValue(6, QStringLiteral("X"));
  // The second argument is the value the field had before, and it is what comes back when the
  // change is refused; here it was empty.
  EXPECT_FALSE(CheckFieldEditRules(6, QString(), false));
  EXPECT_EQ(MasterFieldValue(6), QString());
  EXPECT_TRUE(port.boxes().last().text.contains(QStringLiteral("\"Bloccato\" non modificabile")));
  // Field 1 has no edit mode in this fixture, so a previous value different from the present one
  // raises no objection.
  EXPECT_TRUE(CheckFieldEditRules(1, QStringLiteral("anything"), true));
}

TEST_F(MasterCellChecksTest, EditModesOfTheFieldLeft) {
  struct Case {
    const char* name;
    int editMode;
    MasterFormMode mode;
    bool checksOn;
    // What the field held before the edit; a refused change puts it back.
    const char* previous;
    const char* typed;
    // Whether the cursor is going to another row. A mandatory field may stay blank until then, as
    // the "same row" case shows.
    bool moving;
    int answer;  // to "Confermi variazione"; 0 when not asked
    // The expected result of CheckFieldEditRules: true lets the typed value stand.
    bool stands;
    const char* kept;
    const char* error;  // empty: no error
  };
  // The cases pin down the modes: 1 asks for confirmation, 2 is locked, 3 is mandatory, 4 is not
  // to be filled while inserting and asks when modifying. Turning the checks off silences modes 1
  // and 3 but not the lock.
  const Case cases[] = {
      {"locked while inserting", 2, MasterFormMode::Insert, false, "", "X", false, 0, false, "", "non modificabile"},
      {"confirmed change", 1, MasterFormMode::Modify, true, "OLD", "NEW", true, 1, true, "NEW", ""},
      {"declined change", 1, MasterFormMode::Modify, true, "OLD", "NEW", true, 2, false, "OLD", ""},
      {"confirm off", 1, MasterFormMode::Modify, false, "OLD", "NEW", true, 0, true, "NEW", ""},
      {"no question while inserting", 1, MasterFormMode::Insert, true, "", "NEW", true, 0, true, "NEW", ""},
      {"not-to-insert asks in modify", 4, MasterFormMode::Modify, true, "OLD", "NEW", true, 2, false, "OLD", ""},
      {"mandatory left blank", 3, MasterFormMode::Modify, true, "", "", true, 0, false, "",
       "\"Bloccato\" obbligatorio"},
      {"mandatory, same row", 3, MasterFormMode::Insert, true, "", "", false, 0, true, "", ""},
      {"mandatory with checks off", 3, MasterFormMode::Insert, false, "", "", true, 0, true, "", ""},
  };
  clients();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MasterRecordsState& f = MasterRecords();
    // clients() ran once, before the loop, so mode, option and edit mode are all set again for
    // each case.
    f.Mode = c.mode;
    f.CheckFieldsOption = c.checksOn;
    f.FormArchive->DatiCampi[6].MODIF = c.editMode;
    SetMasterFieldValue(6, QString::fromUtf8(c.typed));
    // The answer is queued before the call that asks. The check for no pending answers below then
    // proves that the question was really put.
    if (c.answer != 0) port.answerNext(c.answer);
    const qsizetype boxes = port.boxes().size();
    EXPECT_EQ(CheckFieldEditRules(6, QString::fromUtf8(c.previous), c.moving), c.stands);
    EXPECT_EQ(MasterFieldValue(6), QString::fromUtf8(c.kept));
    EXPECT_EQ(port.pendingAnswers(), 0);
    const QString error = QString::fromUtf8(c.error);
    if (error.isEmpty()) {
      // A confirmation is a box as well, so only the cases without a question can require that no
      // box appeared.
      if (c.answer == 0) {
        EXPECT_EQ(port.boxes().size(), boxes);
      }
    } else {
      ASSERT_GT(port.boxes().size(), boxes);
      EXPECT_TRUE(port.boxes().last().text.contains(error)) << port.boxes().last().text.toStdString();
    }
  }
}

TEST_F(MasterCellChecksTest, AFieldNotToInsertLosesWhatWasTypedWhileInserting) {
  clients();
  MasterRecords().FormArchive->DatiCampi[6].MODIF = 4;
  SetMasterFieldValue(6, QStringLiteral("ABC"));
  EXPECT_FALSE(CheckFieldNotToInsert(6));
  EXPECT_EQ(MasterFieldValue(6), QString());
  EXPECT_TRUE(port.boxes().last().text.contains(QStringLiteral("\"Bloccato\" da non inserire")));
  // The same field and text pass once the record is being modified: this check acts only while
  // inserting, and CheckFieldEditRules asks for the confirmation instead.
  MasterRecords().Mode = MasterFormMode::Modify;
  SetMasterFieldValue(6, QStringLiteral("ABC"));
  EXPECT_TRUE(CheckFieldNotToInsert(6));
}

TEST_F(MasterCellChecksTest, ATypedTownFillsProvinceAndPostcodeUnlessTheClientIsForeign) {
  clients();
  storage::PArchivio a = MasterRecords().FormArchive;
  // Town in "Ragione Sociale" (20), province in "Prefisso" (2), postcode in "Bloccato" (5).
  a->DAT.CorrCampiDef3[50] = 0;
  // Field 5 held the country prefix until its role was taken away above. It is now the province,
  // and PD must not be read as a foreign country, which would stop the lookup.
  a->DAT.CorrCampiDef3[4] = 1;
  a->DAT.CorrCampiDef3[5] = 5;
  a->DAT.CorrCampiDef3[6] = 6;
  a->DAT.AggiornareCapOk = true;
  // The duplicate check on field 1 and the lock on field 6 are lifted, as these fields now hold
  // the town and the postcode.
  a->DAT.CAMPO_EL_CONTR = 0;
  a->DatiCampi[6].MODIF = 0;
  ASSERT_EQ(TownFieldOf(a), 1);
  core::WorkingFolders().OthersFolder = dataFolder();
  ASSERT_TRUE(SaveMunicipalityRows({pathOf(QStringLiteral("Cap2021.cap")), true},
                                   {{QStringLiteral("Abano Terme"), QStringLiteral("PD"), QStringLiteral("35031")},
                                    {QStringLiteral("Zuglio"), QStringLiteral("UD"), QStringLiteral("33020")}}));
  // Typed in small letters and listed as "Abano Terme": the match ignores case, and the field
  // keeps the capitals of the form rather than the spelling of the list.
  SetMasterFieldValue(1, QStringLiteral("abano terme"));
  ValidateFieldCell(0, rows, {.lookUpTown = true});
  EXPECT_EQ(MasterFieldValue(1), QStringLiteral("ABANO TERME"));
  EXPECT_EQ(MasterFieldValue(5), QStringLiteral("PD"));
  EXPECT_EQ(MasterFieldValue(6), QStringLiteral("35031"));

  // The province is emptied first, so a UD found below could only come from a lookup that was not
  // asked for.
  SetMasterFieldValue(5, QString());
  SetMasterFieldValue(1, QStringLiteral("zuglio"));
  ValidateFieldCell(0, rows, {});  // no lookup asked
  EXPECT_EQ(MasterFieldValue(5), QString());
  // With this option off the archive has no town field, reported as 0, although role 4 is still on
  // field 1.
  a->DAT.AggiornareCapOk = false;
  EXPECT_EQ(TownFieldOf(a), 0);
}

TEST_F(MasterCellChecksTest, FormulasRunAsTheCursorLeavesACell) {
  clients();
  storage::PArchivio a = MasterRecords().FormArchive;
  a->DAT.CAMPO_EL_CONTR = 0;
  a->DatiCampi[6].MODIF = 0;
  // The formula names a field by its caption, in capitals. Leaving field 5 is enough to work out
  // field 6, which nobody typed in.
  a->DatiCampi[6].LFORM = QStringLiteral("[PREFISSO]");
  SetMasterFieldValue(5, QStringLiteral("DE"));
  ValidateFieldCell(4, rows, {});
  EXPECT_EQ(MasterFieldValue(6), QStringLiteral("DE"));
  // In view mode the formula does not run, so field 6 keeps the DE worked out before although the
  // prefix is now FR.
  MasterRecords().Mode = MasterFormMode::View;
  SetMasterFieldValue(5, QStringLiteral("FR"));
  ValidateFieldCell(4, rows, {});
  EXPECT_EQ(MasterFieldValue(6), QStringLiteral("DE")) << "only while inserting or modifying";
  // The form's own rules: a formula starting with "=" is text.
  MasterRecords().Mode = MasterFormMode::Insert;
  // The text after the "=" is taken as it is and made capital, so UE replaces the DE still in the
  // field.
  a->DatiCampi[6].LFORM = QStringLiteral("=ue");
  ValidateFieldCell(4, rows, {});
  EXPECT_EQ(MasterFieldValue(6), QStringLiteral("UE"));
}

}  // namespace
