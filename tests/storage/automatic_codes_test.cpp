// Automatic numeric codes, automatic barcodes (also taken by two processes at once) and
// duplicate tests.
#include "storage/automatic_codes.h"

#include <QFile>
#include <QSet>

#include "archive_fixture.h"
#include "core/lock_slots.h"
#include "core/text_file.h"
#include "core/workstation.h"
#include "storage/archive_options.h"
#include "storage/check_characters.h"
#include "storage/duplicate_tests.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/record_layout.h"
#include "support/worker_processes.h"

using namespace storage;

namespace {

// Names the environment variable through which TwoProcessesNeverTakeTheSameBarcode tells each
// worker process where to work. The value is split at "|", so neither path may contain that
// character.
const char* const kBarcodeWorker = "BRISOVAL_BARCODE_WORKER";  // "<folder>|<output file>"
constexpr int kBarcodesPerWorker = 1000;

class AutomaticCodesTest : public storage_testing::ArchiveTest {
 protected:
  // The articles descriptor with ten text fields of 20 characters, barcodes into field 8.
  PArchivio articles() {
    // The ten fields fill positions 1 to 200 without gaps: field 2 starts at 21 and field 8, the
    // barcode, at 141. The 200-blank texts built by the tests rely on this length.
    PArchivio a = ArticlesArchive();
    ClearFieldDescriptions(a->DatiCampi);
    for (int i = 1; i <= 10; ++i) {
      a->DatiCampi[i].NomeCampo = QStringLiteral("Campo %1").arg(i);
      a->DatiCampi[i].InizioCampo = 1 + 20 * (i - 1);
      a->DatiCampi[i].LunghCampo = 20;
    }
    a->Arita = 10;
    // Without this option NextAutomaticBarcode refuses and leaves its number alone, so every
    // barcode test needs it on.
    a->DAT.InsCodBarAutoOk = true;
    a->DAT.NumCCodBarAuto = 8;
    return a;
  }
  // Appends an element whose text is blank except for one field. Its internal code is the count so
  // far plus one, so codes stay unique as long as the test removes nothing from the list.
  PuntElem addElement(PArchivio a, int field, const QString& value) {
    QString text(200, QLatin1Char(' '));
    SetField(a, text, value, field);
    return NewElementAtEnd(a, ElementCount(a) + 1, ElementCount(a), text);
  }
};

TEST_F(AutomaticCodesTest, NextAutomaticBarcodeStepsToTheNextValidCode) {
  PArchivio a = articles();
  struct Case {
    double from;
    bool result;
    double to;
  };
  // The last digit is the EAN check digit, so each ten numbers hold one valid code. For 2100000x
  // the weighted sum is 2*3 + 1*1 = 7 and the check digit 3, giving 21000003; for 200000000000x
  // the sum is 2*1 = 2 and the digit 8.
  const Case cases[] = {
      {21000000, true, 21000003},
      {99999999, false, 99999999},                // out of the 8-digit range: unchanged
      {9999999999999.0, false, 9999999999999.0},  // out of the 13-digit range: unchanged
      {9999999, false, 9999999},
      {2000000000000.0, true, 2000000000008.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    double n = c.from;
    EXPECT_EQ(NextAutomaticBarcode(a, n), c.result);
    EXPECT_EQ(n, c.to);
    if (c.result) {
      EXPECT_TRUE(IsValidEanNumber(n));
    }
  }
  a->DAT.InsCodBarAutoOk = false;
  // The same start gave 21000003 with the option on; now the refusal must also leave the number
  // untouched.
  double n = 21000000;
  EXPECT_FALSE(NextAutomaticBarcode(a, n));
  EXPECT_EQ(n, 21000000);
}

TEST_F(AutomaticCodesTest, StepGivesUpAfterAHundredTries) {
  double n = 100000000;  // nine digits are never an EAN code
  // With no valid code in reach the number is not put back: it stays where the search stopped, 101
  // above its start. A caller must therefore check the result itself.
  StepToValidBarcode(n);
  EXPECT_EQ(n, 100000101);
}

TEST_F(AutomaticCodesTest, TakeAutomaticBarcodeSavesTheLastBarcode) {
  PArchivio a = articles();
  // Writes the shared options first, because taking a barcode goes through the counter kept in
  // that file.
  ASSERT_TRUE(SaveArchiveSharedOptions(a));
  double barcode = 0;
  ASSERT_TRUE(TakeAutomaticBarcode(a, barcode));
  EXPECT_EQ(barcode, 21000003);
  ASSERT_TRUE(TakeAutomaticBarcode(a, barcode));
  // The second take continues from the first: 2100001x has the weighted sum 7 + 1*3 = 10, hence
  // check digit 0.
  EXPECT_EQ(barcode, 21000010);
  // Wiping the value in memory proves that the 21000010 found after loading comes from the file.
  a->DAT.UltimoCodBar = 0;
  LoadArchiveSharedOptions(a);
  EXPECT_EQ(a->DAT.UltimoCodBar, 21000010);
  EXPECT_TRUE(QFile::exists(CounterLockFilePath(a)));
}

// A station of the next test, in its own process: takes barcodes and lists them in a file.
TEST_F(AutomaticCodesTest, DISABLED_BarcodeWorker) {
  // The DISABLED_ prefix keeps this test out of ordinary runs. Without the variable the split
  // gives one empty part, and the size check stops the test before it touches a folder.
  const QStringList args = qEnvironmentVariable(kBarcodeWorker).split(QLatin1Char('|'));
  ASSERT_EQ(args.size(), 2);
  UseFolder(args[0]);
  core::WS().MultiUserMode = true;
  PArchivio a = articles();
  // Starts from the counter the parent test saved in the shared folder, not from values of this
  // process.
  LoadArchiveSharedOptions(a);
  QStringList taken;
  for (int i = 0; i < kBarcodesPerWorker; ++i) {
    double barcode = 0;
    ASSERT_TRUE(TakeAutomaticBarcode(a, barcode));
    // The cast matters: QString::number on a double keeps six significant digits, so 21000003
    // would be listed as "2.1e+07" and different barcodes would look equal.
    taken << QString::number(qint64(barcode));
  }
  ASSERT_TRUE(core::WriteTextLines(args[1], taken));
}

TEST_F(AutomaticCodesTest, TwoProcessesNeverTakeTheSameBarcode) {
  PArchivio a = articles();
  // Saved before the workers start, so that both load the same last barcode and compete for the
  // same next one.
  ASSERT_TRUE(SaveArchiveSharedOptions(a));
  QList<testing_support::WorkerEnvironment> workers;
  for (int w = 0; w < 2; ++w)
    workers.append({{QString::fromLatin1(kBarcodeWorker),
                     dataFolder() + QLatin1Char('|') + pathOf(QStringLiteral("taken%1.txt").arg(w))}});
  ASSERT_TRUE(
      testing_support::RunWorkerProcesses(QStringLiteral("AutomaticCodesTest.DISABLED_BarcodeWorker"), workers));
  QSet<QString> all;
  for (int w = 0; w < 2; ++w) {
    QStringList lines;
    ASSERT_TRUE(core::ReadTextLines(pathOf(QStringLiteral("taken%1.txt").arg(w)), lines));
    ASSERT_EQ(lines.size(), kBarcodesPerWorker);
    for (const QString& line : lines) {
      EXPECT_TRUE(IsValidEanCode(line)) << line.toStdString();
      all.insert(line);
    }
  }
  // A set drops repeats, so 2000 entries mean no barcode was taken twice, either within one worker
  // or across the two.
  EXPECT_EQ(all.size(), 2 * kBarcodesPerWorker);
  LoadArchiveSharedOptions(a);
  // Which worker finishes last is not fixed, so the saved counter is only required to be one of
  // the barcodes taken.
  EXPECT_TRUE(all.contains(QString::number(qint64(a->DAT.UltimoCodBar))));
}

TEST_F(AutomaticCodesTest, NextAutomaticNumberFromTheCodesOfTheElements) {
  PArchivio a = articles();
  a->DAT.NUMC_CODICE_AUT = 2;
  addElement(a, 2, QStringLiteral("7"));
  addElement(a, 2, QStringLiteral("0012abc"));
  addElement(a, 2, QStringLiteral("abc"));
  PuntElem seven = addElement(a, 2, QStringLiteral("1234567"));
  // The highest code plus one. Only leading digits count, so "0012abc" is 12 and "abc" adds
  // nothing.
  EXPECT_EQ(NextAutomaticNumber(a, 8), 1234568);
  // Clears the number kept in the element from the call with limit eight, so that its code is
  // judged again under limit six. The highest is then 12, from "0012abc".
  seven->NumCodAuto = -1;
  EXPECT_EQ(NextAutomaticNumber(a, 6), 13);  // seven digits with a limit of six count as 1
  // Field 11 lies beyond the ten described fields, so there is no code to follow and the answer is
  // 0.
  a->DAT.NUMC_CODICE_AUT = 11;
  EXPECT_EQ(NextAutomaticNumber(a, 6), 0);
}

// Another station saved 0021 since this one loaded its list (0007): in network mode the next
// code follows the record file as it stands, where a deleted record counts for nothing.
TEST_F(AutomaticCodesTest, InNetworkModeTheNextNumberFollowsTheRecordFile) {
  PArchivio a = articles();
  a->DAT.NUMC_CODICE_AUT = 2;
  a->NOME_ARCH7 = QStringLiteral("PROVA");
  // The record class must suit the 200-character texts, since WriteRecords below uses it for the
  // file.
  a->TP_ARC = GetRecordClassForLength(200);
  addElement(a, 2, QStringLiteral("0007"));
  const auto record = [a](const QString& code, int internal, bool deleted) {
    QString text(200, QLatin1Char(' '));
    SetField(a, text, code, 2);
    return std::tuple<QString, int, bool>{text, internal, deleted};
  };
  WriteRecords(QStringLiteral("PROVA"), a->TP_ARC,
               {record(QStringLiteral("0007"), 1, false), record(QStringLiteral("0021"), 2, false),
                record(QStringLiteral("0099"), 3, true), record(QStringLiteral("ABC"), 4, false)},
               AArticoli78);
  EXPECT_EQ(NextAutomaticNumber(a, 4), 8);  // one station alone: its list is the archive
  testing_support::JoinSharedStations(1, 2);
  ASSERT_TRUE(core::CreateInfoMuFile());
  // 21 + 1 from the file. The list in memory would still give 8, and counting the deleted 0099
  // would give 100.
  EXPECT_EQ(NextAutomaticNumber(a, 4), 22);
  core::WS().MultiUserMode = false;
}

TEST_F(AutomaticCodesTest, DuplicatesByVatAndTaxCodeOrByControlField) {
  PArchivio a = articles();
  // Entries 9 and 10 of this table tell the key routine which fields hold the VAT number and the
  // tax code, here 3 and 4.
  a->DAT.CorrCampiDef3[9] = 3;
  a->DAT.CorrCampiDef3[10] = 4;
  QString company(200, QLatin1Char(' '));
  SetField(a, company, QStringLiteral("00743110157"), 3);
  SetField(a, company, QStringLiteral("00743110157"), 4);
  QString person(200, QLatin1Char(' '));
  SetField(a, person, QStringLiteral("00743110157"), 3);
  SetField(a, person, QStringLiteral("rccmnl83s18d969h"), 4);
  // Equal numbers in both fields enter the key once; different ones are joined, VAT number first,
  // with the tax code in upper case.
  EXPECT_EQ(GetDuplicateKeyOfVatAndTaxCode(a, company), QStringLiteral("00743110157"));
  EXPECT_EQ(GetDuplicateKeyOfVatAndTaxCode(a, person), QStringLiteral("00743110157RCCMNL83S18D969H"));
  NewElementAtEnd(a, 1, 0, person);

  a->DAT.ContrDuplPivaCodFiscOk = true;
  EXPECT_TRUE(ExistsDuplicateElement(a, QStringLiteral(" 00743110157rccmnl83s18d969h ")));
  // Only the person is in the list. Its VAT number alone is not its whole key, so it does not
  // match, and a blank key matches nothing.
  EXPECT_FALSE(ExistsDuplicateElement(a, QStringLiteral("00743110157")));
  EXPECT_FALSE(ExistsDuplicateElement(a, QStringLiteral("  ")));
  a->DAT.ContrDuplPivaCodFiscOk = false;
  // With the combined test off, the single control field decides: field 4 holds the code in lower
  // case and still matches. Control field 0 switches the test off.
  a->DAT.CAMPO_EL_CONTR = 4;
  EXPECT_TRUE(ExistsDuplicateElement(a, QStringLiteral("RCCMNL83S18D969H")));
  a->DAT.CAMPO_EL_CONTR = 0;
  EXPECT_FALSE(ExistsDuplicateElement(a, QStringLiteral("RCCMNL83S18D969H")));
}

}  // namespace
