/*
 * Checks that town lists are saved as sorted, fixed-size records and that a typed town is found
 * again by binary search. The fixture points look-ups at a test folder, a list is written there,
 * and a look-up leaves its answer in the shared Municipalities() state, which the checks then
 * read. When the search gives no single town, an installed dialog receives the rows and the probed
 * position and returns the row to take. Other tests limit the disk during a save, or use the
 * shipped cadastral and postcode lists.
 */
#include "masters/municipalities.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <string>

#include "core/clock.h"
#include "core/working_folders.h"
#include "storage/check_characters.h"
#include "support/data_folder_test.h"
#include "support/full_disk.h"

namespace {

using namespace masters;

// A town typed, and what a lookup in a shipped list finds for it.
struct ShippedTown {
  const char* typed;
  const char* town;
  const char* province;
  const char* code;
};

class MunicipalitiesTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // LookUpMunicipality is given no path; it meets the list that the tests write because this
    // folder is set to the test's own.
    core::WorkingFolders().OthersFolder = dataFolder();
  }
  MunicipalityListFile cadastral() const { return {pathOf(QStringLiteral("Capcf02.cap")), false}; }
  // A small list written as the window saves it.
  void writeSmallList() {
    // The rows come unsorted and bring the awkward cases: apostrophes, a double name with a dash,
    // a lower-case province, a blank town, and San Vito twice with different provinces. Tests that
    // use row positions, such as the dialog answering 1 or the deleted seventh record, depend on
    // how the seven kept rows sort.
    const std::vector<MunicipalityRow> rows = {
        {QStringLiteral("Sant'Angelo d'Alife"), QStringLiteral("ce"), QStringLiteral("I233")},
        {QStringLiteral("Bolzano-Bozen"), QStringLiteral("BZ"), QStringLiteral("A952")},
        {QStringLiteral("Sant'Angelo"), QStringLiteral("VV"), QStringLiteral("I236")},
        {QStringLiteral("  "), QStringLiteral("XX"), QStringLiteral("X000")},
        {QStringLiteral("Abano Terme"), QStringLiteral("PD"), QStringLiteral("A001")},
        {QStringLiteral("Zuglio"), QStringLiteral("UD"), QStringLiteral("M200")},
        {QStringLiteral("San Vito"), QStringLiteral("SU"), QStringLiteral("I402")},
        {QStringLiteral("San Vito"), QStringLiteral("CH"), QStringLiteral("I394")},
    };
    ASSERT_TRUE(SaveMunicipalityRows(cadastral(), rows));
  }
};

TEST_F(MunicipalitiesTest, SaveSortsBySearchKeyKeepsBlanksAndDropsBlankTowns) {
  writeSmallList();
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Salvataggio CAP effettuato")});
  // The wait window tells the ordering, then the writing, and is gone before the message.
  EXPECT_EQ(port.waitTexts(), (QStringList{QStringLiteral("Ordino Tabella"), QStringLiteral("Salvo Tabella")}));
  EXPECT_FALSE(port.waitShown());
  const QByteArray bytes = readFile(QStringLiteral("Capcf02.cap"));
  // Eight rows go in and the blank town is dropped, so seven records remain. Each takes 56 bytes:
  // 4 for the number, 1 for the state letter, 1 for the length and 50 for the text, 392 bytes in
  // all.
  ASSERT_EQ(bytes.size(), 7 * 56);
  // Record 1: number 1, "N", length 50, the name as typed, province, code padded to five.
  EXPECT_EQ(bytes.mid(0, 6), QByteArray("\x01\x00\x00\x00N\x32", 6));
  // The 50 characters are 40 for the town, 2 for the province, 5 for the code and 3 blanks; the
  // town is stored in capitals.
  EXPECT_EQ(bytes.mid(6, 50), QByteArray("ABANO TERME").leftJustified(40, ' ') + "PDA001 " + "   ");
  std::vector<MunicipalityRow> rows;
  ASSERT_TRUE(ReadMunicipalityRows(cadastral(), rows));
  QStringList towns;
  for (const MunicipalityRow& r : rows) towns << r.town;
  // SANTANGELO sorts before SANTANGELODALIFE although "SANT'ANGELO D'ALIFE" has a blank.
  EXPECT_EQ(towns.join(QLatin1Char('|')),
            QStringLiteral("ABANO TERME|BOLZANO-BOZEN|SANT'ANGELO|SANT'ANGELO D'ALIFE|SAN VITO|SAN VITO|ZUGLIO"));
  EXPECT_EQ(rows[3].province, QStringLiteral("CE"));
}

TEST_F(MunicipalitiesTest, LookupsOnASmallList) {
  writeSmallList();
  struct Case {
    const char* typed;
    bool found;
    const char* town;
    const char* code;
  };
  // The search key ignores case, apostrophes and blanks, so " Sant Angelo d Alife " and the stored
  // SANT'ANGELO D'ALIFE both become SANTANGELODALIFE. A failed look-up gives back the text as
  // typed and an empty code.
  const Case cases[] = {
      {"sant'angelo", true, "SANT'ANGELO", "I236 "},
      {" Sant Angelo d Alife ", true, "SANT'ANGELO D'ALIFE", "I233 "},
      {"bolzano", true, "BOLZANO", "A952 "},  // dash mode
      {"ABANO TERME", true, "ABANO TERME", "A001 "},
      {"Zuglio", true, "ZUGLIO", "M200 "},
      {"San Vito", false, "San Vito", ""},  // twice in the list: the user must choose
      {"ZZZZ", false, "ZZZZ", ""},
      {"AAA", false, "AAA", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(LookUpMunicipality(QString::fromUtf8(c.typed), false, false), c.found);
    EXPECT_EQ(Municipalities().FoundTown, QString::fromUtf8(c.town));
    // The cases share one state, so a miss must also clear the hit before it: San Vito follows
    // Zuglio and has to leave an empty code, not "M200 ".
    EXPECT_EQ(Municipalities().FoundTownCode, QString::fromUtf8(c.code));
  }
  LookUpMunicipality(QStringLiteral("Bolzano"), false, false);
  EXPECT_EQ(Municipalities().FoundProvince, QStringLiteral("BZ"));
  EXPECT_EQ(Municipalities().FoundRegion, storage::RegionFromProvince(QStringLiteral("BZ")));
}

// A list as an existing installation keeps it: names with "+" for blanks, ordered by keys that
// keep the "+", which sorts before every digit and letter.
TEST_F(MunicipalitiesTest, ListOrderedByKeysWithPlusFindsEveryTown) {
  // Where the plus counts, SAN+VITO stands before SANDRIGO, since "+" sorts before "D"; with the
  // plus dropped, SANVITO would belong after SANREMO. A search comparing by the wrong one of these
  // orders could turn the wrong way at a probe and miss a town that is there.
  const QStringList stored = {"ALA",      "ALA+DI+STURA",   "ALAGNA",
                              "ALBA",     "ALBA+ADRIATICA", "ALBANO+LAZIALE",
                              "ALBAREDO", "SAN+VITO",       "SAN+VITO+AL+TAGLIAMENTO",
                              "SANDRIGO", "SANLURI",        "SANREMO"};
  QByteArray bytes;
  for (int i = 0; i < stored.size(); ++i) {
    // Codes run from 1000 in list order, which ties a look-up to one record: ALAGNA, at index 2,
    // has 1002. The code field is five wide, so the answer ends in a blank.
    const QByteArray text = stored[i].toLatin1().leftJustified(40, ' ') + "XX" + QByteArray::number(1000 + i) + "  ";
    // The number is copied as the four bytes of i in memory, which matches the saved layout on a
    // little-endian machine. It starts at 0 here but at 1 in a saved list.
    bytes +=
        QByteArray::fromRawData(reinterpret_cast<const char*>(&i), 4) + "N" + char(50) + text.leftJustified(50, ' ');
  }
  writeFile(QStringLiteral("Capcf02.cap"), bytes);
  for (int i = 0; i < stored.size(); ++i) {
    SCOPED_TRACE(stored[i].toStdString());
    ASSERT_TRUE(LookUpMunicipality(stored[i], false, false));
    EXPECT_EQ(Municipalities().FoundTownCode, QString::number(1000 + i) + QLatin1Char(' '));
    EXPECT_EQ(Municipalities().FoundTown, QString(stored[i]).replace(QLatin1Char('+'), QLatin1Char(' ')));
  }
}

TEST_F(MunicipalitiesTest, WindowChoosesWhenTheSearchFailsAndNeverWithoutAList) {
  writeSmallList();
  struct Chooser : MunicipalityDialog {
    int calls = 0;
    int lastProbed = -2;
    int run(const MunicipalityListFile&, std::vector<MunicipalityRow>&, int probed) override {
      ++calls;
      lastProbed = probed;
      return 1;  // BOLZANO-BOZEN
    }
  } chooser;
  InstallMunicipalityDialog(&chooser);
  EXPECT_TRUE(LookUpMunicipality(QStringLiteral("Bolz"), false, false));
  EXPECT_EQ(chooser.calls, 1);
  EXPECT_GE(chooser.lastProbed, 0);
  // The row chosen is BOLZANO-BOZEN, and the answer keeps only the part before the dash.
  EXPECT_EQ(Municipalities().FoundTown, QStringLiteral("BOLZANO"));
  EXPECT_TRUE(Municipalities().Confirmed);
  // A blank town never searches.
  EXPECT_FALSE(LookUpMunicipality(QStringLiteral("  "), false, true));
  EXPECT_EQ(chooser.calls, 1);
  // The dialog is a local variable, so it is taken out before its scope ends.
  InstallMunicipalityDialog(nullptr);
}

TEST_F(MunicipalitiesTest, EmptyListAndDeletedRecords) {
  writeFile(QStringLiteral("Capcf02.cap"), {});
  EXPECT_FALSE(LookUpMunicipality(QStringLiteral("Roma"), false, false));
  EXPECT_EQ(Municipalities().RecordsRead, 0);
  writeSmallList();
  QByteArray bytes = readFile(QStringLiteral("Capcf02.cap"));
  // The state letter is at offset 4 of a 56-byte record, so byte 340 belongs to the seventh
  // record, the last in sorted order. An "A" in place of "N" makes the reader leave that row out,
  // and seven become six.
  bytes[56 * 6 + 4] = 'A';  // ZUGLIO deleted
  writeFile(QStringLiteral("Capcf02.cap"), bytes);
  std::vector<MunicipalityRow> rows;
  ASSERT_TRUE(ReadMunicipalityRows(cadastral(), rows));
  EXPECT_EQ(rows.size(), 6u);
}

TEST_F(MunicipalitiesTest, AFailedSaveSaysSoAndKeepsTheList) {
  writeSmallList();
  const QByteArray before = readFile(QStringLiteral("Capcf02.cap"));
  std::vector<MunicipalityRow> rows;
  rows.reserve(50);
  for (int i = 0; i < 50; ++i)
    rows.push_back({QStringLiteral("Paese %1").arg(i), QStringLiteral("BG"), QStringLiteral("A000")});
  {
    // The 50 rows need 50 * 56 = 2800 bytes, more than the 1000 given here, so the write fails.
    // The block ends the shortage before the files are read back.
    testing_support::FullDisk full(1000);
    EXPECT_FALSE(SaveMunicipalityRows(cadastral(), rows));
  }
  EXPECT_EQ(readFile(QStringLiteral("Capcf02.cap")), before);
  EXPECT_TRUE(port.boxes().last().text.contains(QStringLiteral("Impossibile salvare l'elenco dei comuni")));
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("Capcf02.Bak"))));
}

// The new list fits, the copy of the old one as ".Bak" does not: the old list is not replaced.
TEST_F(MunicipalitiesTest, ASaveWhoseBackupCannotBeWrittenKeepsTheList) {
  writeSmallList();
  std::vector<MunicipalityRow> many;
  many.reserve(50);
  for (int i = 0; i < 50; ++i)
    many.push_back({QStringLiteral("Paese %1").arg(i), QStringLiteral("BG"), QStringLiteral("A000")});
  ASSERT_TRUE(SaveMunicipalityRows(cadastral(), many));
  const QByteArray list = readFile(QStringLiteral("Capcf02.cap"));
  const QByteArray backup = readFile(QStringLiteral("Capcf02.Bak"));
  // The old list must be larger than the limit: its 2800 bytes do not fit in 1000, while the two
  // new rows take only 112. Otherwise the backup would fit too and the failure would not be
  // reached.
  ASSERT_GT(list.size(), 1000);
  core::AdvanceClock(5000);
  {
    testing_support::FullDisk full(1000);
    EXPECT_FALSE(SaveMunicipalityRows(cadastral(), {many[0], many[1]}));
  }
  EXPECT_EQ(readFile(QStringLiteral("Capcf02.cap")), list);
  EXPECT_EQ(readFile(QStringLiteral("Capcf02.Bak")), backup);
  EXPECT_TRUE(port.boxes().last().text.contains(QStringLiteral("Impossibile salvare l'elenco dei comuni")));
}

TEST(ShippedCadastralList, FindsTownsAndForeignStatesReadingFewRecords) {
  core::ResetAllState();
  const MunicipalityListFile file = ChooseMunicipalityFile(false);
  ASSERT_FALSE(file.path.isEmpty());
  const qint64 n = QFile(file.path).size() / file.recordSize();
  ASSERT_GT(n, 7000);
  // Room for two binary searches and two further records. For 7001 to 8192 records log2 rounds up
  // to 13, which gives 2 * 13 + 2 = 28; one search with its two neighbours gives the 15 used for
  // exact hits below.
  const long long anyLimit = 2 * (long long)std::ceil(std::log2(double(n))) + 2;
  const ShippedTown cases[] = {
      {"Monte Sant'Angelo", "MONTE SANT'ANGELO", "FG", "F631 "},
      {"Bellaria", "BELLARIA", "RN", "A747 "},
      {"città sant'angelo", "CITTÀ SANT'ANGELO", "PE", "C750 "},
      {"Abano Terme", "ABANO TERME", "PD", "A001 "},
      {"Francia", "FRANCIA", "EE", "Z110 "},
      {"Zuglio", "ZUGLIO", "UD", "M200 "},
  };
  for (const ShippedTown& c : cases) {
    SCOPED_TRACE(c.typed);
    // Set to zero so that the limit below applies to one look-up alone.
    Municipalities().RecordsRead = 0;
    ASSERT_TRUE(LookUpMunicipality(QString::fromUtf8(c.typed), false, false));
    EXPECT_EQ(Municipalities().FoundTown, QString::fromUtf8(c.town));
    EXPECT_EQ(Municipalities().FoundProvince, QString::fromUtf8(c.province));
    EXPECT_EQ(Municipalities().FoundTownCode, QString::fromUtf8(c.code));
    // An exact hit reads the binary search's probes and the two neighbours.
    EXPECT_LE(Municipalities().RecordsRead, std::string(c.typed) == "Bellaria" ? anyLimit : 15);
  }
  Municipalities().RecordsRead = 0;
  EXPECT_FALSE(LookUpMunicipality(QStringLiteral("Nessun Paese Qui"), false, false));
  EXPECT_LE(Municipalities().RecordsRead, anyLimit);
}

}  // namespace

// The shipped postcode list: a town with one postcode fills at once; a town with several opens
// the list on its rows, and the chosen row gives the zone's postcode.
TEST_F(MunicipalitiesTest, ShippedPostcodeListFillsProvincePostcodeAndRegion) {
  const MunicipalityListFile file = ChooseMunicipalityFile(true);
  ASSERT_TRUE(file.newFormat) << file.path.toStdString();
  const ShippedTown cases[] = {
      {"Abano Terme", "ABANO TERME", "PD", "35031"},
      {"bardello con malgesso e bregano", "BARDELLO CON MALGESSO E BREGANO", "VA", "21020"},  // made in 2023
      {"Misiliscemi", "MISILISCEMI", "TP", "91100"},
      {"Cortina d'Ampezzo", "CORTINA D'AMPEZZO", "BL", "32043"},
  };
  for (const ShippedTown& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(LookUpMunicipality(QString::fromUtf8(c.typed), true, false));
    EXPECT_EQ(Municipalities().FoundTown, QString::fromUtf8(c.town));
    EXPECT_EQ(Municipalities().FoundProvince, QString::fromUtf8(c.province));
    EXPECT_EQ(Municipalities().FoundTownCode, QString::fromUtf8(c.code));
    EXPECT_EQ(Municipalities().FoundRegion, storage::RegionFromProvince(QString::fromUtf8(c.province)));
  }
  struct Chooser : MunicipalityDialog {
    QStringList shown;
    // The probe can land on any of Milan's rows, so this steps back to the first, then lists the
    // codes down to the last. It returns the row after the first, 20122.
    int run(const MunicipalityListFile&, std::vector<MunicipalityRow>& rows, int probed) override {
      int row = probed;
      while (row > 0 && rows[row - 1].town == QStringLiteral("MILANO")) --row;
      for (int r = row; r < int(rows.size()) && rows[r].town == QStringLiteral("MILANO"); ++r) shown << rows[r].code;
      return row + 1;  // the second of Milan's postcodes
    }
  } chooser;
  InstallMunicipalityDialog(&chooser);
  EXPECT_TRUE(LookUpMunicipality(QStringLiteral("Milano"), true, false));
  InstallMunicipalityDialog(nullptr);
  EXPECT_EQ(chooser.shown.size(), 42);
  EXPECT_EQ(chooser.shown.first(), QStringLiteral("20121"));
  EXPECT_EQ(Municipalities().FoundTownCode, QStringLiteral("20122"));
  EXPECT_EQ(Municipalities().FoundProvince, QStringLiteral("MI"));
  EXPECT_EQ(Municipalities().FoundRegion, storage::RegionFromProvince(QStringLiteral("MI")));
}
