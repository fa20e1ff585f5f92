// The restore of a backup: a damaged record file refuses it before anything changes; a whole
// restore sets the company's later files aside and keeps the backup's own files out of the
// company's folder; a backup keeps this station's settings apart from the company's own files
// of those names, and a restore puts back the company's own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSysInfo>
#include <functional>

#include "archive_copy_fixture.h"
#include "core/clock.h"
#include "core/company_identity.h"
#include "core/custom_parameters.h"
#include "core/folder_checks.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "core/write_faults.h"
#include "documents/document_records.h"
#include "documents/header_packing.h"
#include "documents/line_packing.h"
#include "storage/archive_types.h"
#include "support/child_process.h"
#include "support/folder_bytes.h"
#include "support/full_disk.h"

namespace {

using archive_copy_fixture::ArchiveCopyTest;

const QDateTime kLater(QDate(2026, 12, 2), QTime(9, 0));

// The files of a folder (not its subfolders) by name.
QMap<QString, QByteArray> FilesOf(const QString& folder) {
  QMap<QString, QByteArray> files;
  for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
    QFile f(info.filePath());
    if (f.open(QIODevice::ReadOnly)) files[info.fileName()] = f.readAll();
  }
  return files;
}

// A document key file whose record 1 is a live document numbered `number`, its header at
// record 1 and its lines from record `firstLine`.
QByteArray KeyFile(int number, qint32 firstLine = documents::kNoRecord) {
  documents::FILEKEY_TESTFATT2f key;
  QByteArray bytes = documents::PackKeyRecord(key);
  key.NumDocu = number;
  key.STATO1 = 'N';
  key.REC.NOMECLIFATT = 1;
  key.REC.NUMRECTEST = 1;
  key.REC.NUMRECDETT3 = firstLine;
  return bytes + documents::PackKeyRecord(key);
}

// A header file whose record 1 is the header of the document numbered `number`.
QByteArray HeaderFile(int number) {
  documents::FileRec_TestFatt2v header;
  QByteArray bytes = documents::PackHeaderRecord(header);
  header.NumDoc = header.REC.NumDoc = number;
  header.Stato2 = 'N';
  return bytes + documents::PackHeaderRecord(header);
}

// A schema naming record class 1 (56-byte records) for one field.
const QByteArray kSchemaOfClassOne = "0\r\n1\r\n528\r\n1\r\nRagione Sociale\r\n1\r\n50\r\n";

class WholeRestoreTest : public ArchiveCopyTest {
 protected:
  // The document files of invoices of 2026, series A, of the clients' archive.
  static QString invoiceFile(const QString& extension) { return invoice(QStringLiteral("26A"), extension); }
  QStringList setAsideFolders() const {
    return QDir(data()).entryList({exchange::kSetAsideFolderPrefix + u'*'}, QDir::Dirs, QDir::Name);
  }
};

// A backup whose record file is damaged is refused, naming the file, before anything of it is
// staged: the company's files stay as they were and nothing is set aside. A backup whose files
// are sound (an earlier version's journal among them) is restored.
TEST_F(WholeRestoreTest, ADamagedRecordFileRefusesTheRestoreNamingIt) {
  struct Case {
    const char* what;
    exchange::ArchiveChoiceBox box;
    QList<std::pair<QString, QByteArray>> files;  // of the backup
    QString damaged;                              // the file named, empty when the restore goes on
    QString reason;
  };
  const QString invoiceKey = invoiceFile(".KEY");
  const Case cases[] = {
      {"journal of 7 bytes",
       exchange::kChoiceRestoreAll,
       {{"PnotaMag_.a26", "garbage"}},
       "PnotaMag_.a26",
       "7 byte, non un numero intero di record da 361 o 295 o 195 byte"},
      {"key and header disagree",
       exchange::kChoiceRestoreAll,
       {{invoiceKey, KeyFile(1)}, {invoiceFile(".TST"), HeaderFile(2)}},
       invoiceKey,
       "chiave e documento non corrispondono: k=1 nella Testata (Key=1) - (Test=2)"},
      {"key and missing header",
       exchange::kChoiceRestoreAll,
       {{invoiceKey, KeyFile(1)}},
       invoiceKey,
       "chiave e documento non corrispondono: k=1 nella Testata (Key=1) - (Test=0)"},
      {"lines beyond their file",
       exchange::kChoiceRestoreAll,
       {{invoiceKey, KeyFile(1, 5)}, {invoiceFile(".TST"), HeaderFile(1)}, {invoiceFile(".DTT"), QByteArray(760, 0)}},
       invoiceKey,
       "chiave e documento non corrispondono: k=1 Doc. 1 Inizio dettaglio 5 mentre il Max è 1"},
      {"mirror key and mirror header disagree",
       exchange::kChoiceRestoreAll,
       {{invoiceKey, KeyFile(1)},
        {invoiceFile(".TST"), HeaderFile(1)},
        {invoiceFile(".KE_"), KeyFile(1)},
        {invoiceFile(".TS_"), HeaderFile(3)}},
       invoiceFile(".KE_"),
       "chiave e documento non corrispondono: k=1 nella Testata (Key=1) - (Test=3)"},
      {"records of another size than the schema's",
       exchange::kChoiceClients,
       {{"CLIENTI.A1K", kSchemaOfClassOne}, {"CLIENTI.A1R", QByteArray(57, 'x')}},
       "CLIENTI.A1R",
       "57 byte, non un numero intero di record da 56 byte"},
      {"schema whose record class cannot be read",
       exchange::kChoiceClients,
       {{"CLIENTI.A1K", "0\r\n1\r\n528\r\nclasse\r\n"}, {"CLIENTI.A1R", QByteArray(56, 'x')}},
       "CLIENTI.A1K",
       "lo schema dell'archivio non si legge"},
      {"schema of no field",
       exchange::kChoiceClients,
       {{"CLIENTI.A1K", "0\r\n0\r\n528\r\n1\r\n"}, {"CLIENTI.A1R", QByteArray(56, 'x')}},
       "CLIENTI.A1K",
       "lo schema dell'archivio non si legge"},
      {"sound files and an earlier version's journal",
       exchange::kChoiceRestoreAll,
       {{invoiceKey, KeyFile(1)},
        {invoiceFile(".TST"), HeaderFile(1)},
        {"CLIENTI.A1K", kSchemaOfClassOne},
        {"CLIENTI.A1R", QByteArray(112, 'x')},
        {"PnotaMag_.a98", QByteArray(2 * 295, 0)},
        {invoice(QStringLiteral("98A"), ".KEY"), QByteArray(5 * 33, 1)},
        {invoice(QStringLiteral("98A"), ".TST"), QByteArray(5 * 2982, 1)}},
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(outside()).removeRecursively();
    QDir(data()).removeRecursively();
    put("CLIENTI.DAT", "vecchio");
    put("PnotaMag_.a26", QByteArray(361, 0));
    put("M1200004.26", "dopo il salvataggio");
    put("CLIENTI.DAT", "nuovo", kLater, outside());
    for (const auto& [name, bytes] : c.files) put(name, bytes, kLater, outside());
    const QMap<QString, QByteArray> before = FilesOf(data());
    port.clear();
    core::AdvanceClock(60000);  // the same box shown again at once is not repeated
    const bool restored = restoreFromOutside(c.box);
    if (c.damaged.isEmpty()) {
      EXPECT_TRUE(restored);
      EXPECT_EQ(FilesOf(data()).value(c.files.first().first), c.files.first().second);
      continue;
    }
    EXPECT_FALSE(restored);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Errore: Archivio danneggiato nella cartella da ripristinare: ") +
                                      outside() + c.damaged + QStringLiteral(" (") + c.reason +
                                      QStringLiteral("). Nessun archivio è stato ripristinato: i dati restano come "
                                                     "erano")});
    EXPECT_EQ(FilesOf(data()), before) << "the company changed";
    EXPECT_EQ(setAsideFolders(), QStringList{});
    EXPECT_FALSE(QFileInfo::exists(data() + exchange::kRestoreStagingName));
    EXPECT_FALSE(QFileInfo::exists(exchange::RestoreJournalPath()));
  }
}

// A whole restore: the company's files the backup does not hold go into a folder of their own,
// as they were; the backup's spare copies, marker, this station's settings and the PDF folder's
// files stay out of the company's folder; locks and accessory files a backup may lack stay.
TEST_F(WholeRestoreTest, AWholeRestoreSetsAsideTheLaterFilesAndKeepsTheBackupsOwnOut) {
  ASSERT_NE(QDir::cleanPath(core::WorkingFolders().PdfFolder.path()), QDir::cleanPath(data()));
  put("Conti.Dat", "vecchio");
  put("M1200004.26", "prima nota di dicembre");
  put("AggInCorso1.tmp", "aggiornamento a metà");
  for (const char* kept : {"InUso.lock", "NumPrgPN.LCK", "Fattura Def.Pdp", "Conti.Sv3"}) put(kept, "resta");
  const QMap<QString, QByteArray> before = FilesOf(data());
  const QString stationCopy = core::StationCopyName(QStringLiteral("wiSys"));
  for (const char* name : {"Conti.Dat", "Conti.Da-", "CLIENTI_m.Dat", "CLIENTI_m.Da-", "Fattura 1.pdf"})
    put(name, "salvataggio", kLater, outside());
  put(stationCopy, "postazione", kLater, outside());
  put(core::kCompanyIdentityFile + QStringLiteral(".dat"), "azienda", kLater, outside());
  ASSERT_TRUE(exchange::WriteBackupMarker(outside()));

  EXPECT_TRUE(restoreFromOutside(exchange::kChoiceRestoreAll));
  const QStringList folders = setAsideFolders();
  ASSERT_EQ(folders, QStringList{exchange::kSetAsideFolderPrefix + QStringLiteral("12-12-2026 10.00.00")});
  const QString aside = data() + folders.first() + u'/';
  const QMap<QString, QByteArray> setAside = FilesOf(aside);
  EXPECT_EQ(setAside.keys(), (QList<QString>{"AggInCorso1.tmp", "M1200004.26"}));
  for (auto it = setAside.begin(); it != setAside.end(); ++it) EXPECT_EQ(it.value(), before.value(it.key()));
  const QMap<QString, QByteArray> after = FilesOf(data());
  EXPECT_EQ(after.keys(), (QList<QString>{"Conti.Dat", "Conti.Sv3", "Fattura Def.Pdp", "InUso.lock", "NumPrgPN.LCK"}));
  EXPECT_EQ(after.value("Conti.Dat"), "salvataggio");
  EXPECT_EQ(readFile(core::kCompanyIdentityFile + QStringLiteral(".dat")), "azienda") << "into the data root";
  EXPECT_EQ(messages(), (QStringList{QStringLiteral("Copia Dati terminata. Ripristinati: 2 file degli archivi. I "
                                                    "file dell'azienda che il salvataggio non contiene sono stati "
                                                    "messi da parte (non cancellati) in: ") +
                                         aside + exchangeFolderNote(),
                                     QStringLiteral("Uscire e rientrare nel programma per consentire il "
                                                    "caricamento dei dati")}));

  // Another whole restore in the same second takes a folder of its own.
  put("M0100004.27", "gennaio");
  port.clear();
  EXPECT_TRUE(restoreFromOutside(exchange::kChoiceRestoreAll));
  EXPECT_EQ(setAsideFolders().size(), 2);
  EXPECT_EQ(FilesOf(data() + setAsideFolders().last() + u'/').keys(), QList<QString>{"M0100004.27"});
  EXPECT_EQ(FilesOf(aside), setAside) << "the first folder keeps what it holds";
}

// A company with an e-invoice (its file, its year folder's copy and life-cycle record, its
// history copy), the PDF copy of the invoice, an article's photo and an HL file, backed up by the
// periodic backup into its first folder (the full copy), then restored whole into an empty data
// folder, as after a lost disk: every file comes back to its place, the closing box says what
// came back. A restore killed among its moves is finished whole at the next start; one that
// cannot put an e-invoice in its place restores nothing.
TEST_F(WholeRestoreTest, AWholeRestoreIntoAnEmptyDataFolderBringsBackWhatTheBackupLaidOut) {
  const core::WorkingFoldersState& wf = core::WorkingFolders();
  const QString xml = wf.EInvoiceFolder.path();
  ASSERT_TRUE(xml.startsWith(data()) && wf.PdfFolder.path().startsWith(data())) << "the installation's own layout";
  QFile sample(testing_support::TestDataPath(QStringLiteral("einvoice/shop_invoice_12_lines.xml")));
  ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
  const QByteArray invoiceXml = sample.readAll();
  const QString invoiceFile = QStringLiteral("IT02345670125_00001.xml");
  put("CLIENTI.A1R", QByteArray(112, 'c'));
  put("Conti.Dat", "conti");
  put(invoiceFile, invoiceXml, kLater, xml);
  put(invoiceFile, invoiceXml, kLater, xml + "Anno_2026/");
  put("FT-2026-A-1-Rossi Mario.cdx", "Fase 1", kLater, xml + "Anno_2026/");
  put(invoiceFile, invoiceXml, kLater, xml + "Archivio Storico Fatture Emesse/");
  put("Fattura 1 del 12-12-2026.pdf", "%PDF-1.4 fattura", kLater, wf.PdfFolder.path());
  put("F003_000000013.jpg", "foto", kLater, data() + "Dati/d3/");
  put("Note.hlt", "hl", kLater, data() + "HL/");
  // The user's files beside an invoice, a client and a cash-book registration, whatever their kind.
  const QString own = wf.ArchivesFolder.path() + exchange::kDocumentFilesFolder + u'/';
  ASSERT_TRUE(own.startsWith(data()));
  put("contratto.docx", "contratto", kLater, own + "FT/2026A1_15/");
  put("Visura.pdf", "%PDF-1.4 visura", kLater, own + "Clienti/00017/");
  put("ricevuta.jpeg", "ricevuta", kLater, own + "Pnota/000015/");
  put(core::kCompanyIdentityFile + QStringLiteral(".dat"), "Ferramenta Bianchi S.r.l.", kLater, dataFolder());
  const testing_support::FolderBytes company = testing_support::ReadTreeBytes(data());
  const QByteArray identity = readFile(core::kCompanyIdentityFile + QStringLiteral(".dat"));
  // Folder 1 alone is due: the copy that takes the accessory files and the photos by default.
  core::Customisation().LastBackupDate[0] = core::TodayPacked() - 100;
  exchange::RunPeriodicBackup(false);
  const QString backup = others() + "Salva1/";
  ASSERT_TRUE(exchange::HoldsWholeBackup(backup)) << port.messageTexts().join(u'|').toStdString();
  const auto emptyDataFolder = [&] {
    QDir(data()).removeRecursively();
    QFile::remove(dataFolder() + core::kCompanyIdentityFile + QStringLiteral(".dat"));
    ASSERT_TRUE(QDir().mkpath(data()));
  };
  struct Case {
    const char* what;
    int kill;                      // the move the restore is killed at; -1: not killed
    std::function<void()> before;  // what stands in the new data folder
    bool restored;
  };
  const Case cases[] = {
      {"whole", -1, [] {}, true},
      {"killed at its first move", 0, [] {}, true},
      {"killed at its fifth move", 4, [] {}, true},
      {"an e-invoice's place taken by a folder", -1,
       [&] { ASSERT_TRUE(QDir().mkpath(xml + "Anno_2026/" + invoiceFile)); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    emptyDataFolder();
    ASSERT_NO_FATAL_FAILURE(c.before());
    const testing_support::FolderBytes empty = testing_support::ReadTreeBytes(data());
    port.clear();
    core::AdvanceClock(60000);  // the same box shown again at once is not repeated
    if (c.kill < 0) {
      EXPECT_EQ(restoreFrom(exchange::kChoiceRestoreAll, backup), c.restored);
    } else {
      testing_support::InChildProcess([this, &c, &backup] {
        exchange::SetRestoreMoveHook([&c](int move) {
          if (move == c.kill) ::_exit(0);
        });
        restoreFrom(exchange::kChoiceRestoreAll, backup);
        return 1;
      });
      ASSERT_TRUE(QFileInfo::exists(exchange::RestoreJournalPath()));
      EXPECT_EQ(exchange::FinishInterruptedRestore(), exchange::RestoreAtStart::Finished);
    }
    if (!c.restored) {
      EXPECT_EQ(testing_support::ChangedPaths(empty, testing_support::ReadTreeBytes(data())), QStringList{})
          << "the data stay as they were";
      ASSERT_EQ(messages().size(), 1);
      EXPECT_TRUE(messages()[0].endsWith(QStringLiteral("i dati restano come erano"))) << messages()[0].toStdString();
      continue;
    }
    EXPECT_EQ(testing_support::ChangedPaths(company, testing_support::ReadTreeBytes(data())), QStringList{});
    EXPECT_EQ(readFile(core::kCompanyIdentityFile + QStringLiteral(".dat")), identity);
    EXPECT_FALSE(QFileInfo::exists(exchange::RestoreJournalPath()));
    if (c.kill < 0)
      EXPECT_EQ(messages().value(0),
                QStringLiteral("Copia Dati terminata. Ripristinati: 3 file degli archivi, 4 file delle fatture "
                               "elettroniche, 1 file Pdf dei documenti, 1 file HL, 1 foto degli articoli, 3 file "
                               "delle cartelle dei documenti e delle anagrafiche") +
                    exchangeFolderNote());
  }
}

// A restore that brings nothing of the company sets nothing aside.
TEST_F(WholeRestoreTest, ARestoreThatFindsNothingSetsNothingAside) {
  put("M1200004.26", "prima nota di dicembre");
  put("Conti.Da-", "solo una copia", kLater, outside());
  EXPECT_FALSE(restoreFromOutside(exchange::kChoiceRestoreAll));
  EXPECT_EQ(messages(), QStringList{QStringLiteral("Attenzione: Dati non trovati")});
  EXPECT_EQ(setAsideFolders(), QStringList{});
  EXPECT_TRUE(QFileInfo::exists(data() + "M1200004.26"));
}

// A whole restore that cannot put every file in its place changes nothing: nothing is set aside
// and no set-aside folder is left.
TEST_F(WholeRestoreTest, AWholeRestoreThatCannotPlaceEveryFileSetsNothingAside) {
  put("M1200004.26", "prima nota di dicembre");
  ASSERT_TRUE(QDir().mkpath(data() + "Conti.Dat/x"));  // a folder stands where a file goes
  put("Conti.Dat", "salvataggio", kLater, outside());
  EXPECT_FALSE(restoreFromOutside(exchange::kChoiceRestoreAll));
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].endsWith(QStringLiteral("i dati restano come erano"))) << messages()[0].toStdString();
  EXPECT_EQ(FilesOf(data()), (QMap<QString, QByteArray>{{"M1200004.26", "prima nota di dicembre"}}));
  EXPECT_EQ(setAsideFolders(), QStringList{});
}

// A whole restore killed among its moves, the files it sets aside among them, is finished at
// the next start from its journal: the later files end in the set-aside folder, and the user is
// told where.
TEST_F(WholeRestoreTest, ARestoreKilledAmongItsMovesSetsAsideAtTheNextStart) {
  for (const int kill : {0, 1, 2}) {
    SCOPED_TRACE(kill);
    QDir(data()).removeRecursively();
    put("Conti.Dat", "vecchio");
    put("M1200004.26", "dopo");
    put("Conti.Dat", "nuovo", kLater, outside());
    put("Iva.Dat", "nuovo", kLater, outside());
    testing_support::InChildProcess([this, kill] {
      exchange::SetRestoreMoveHook([kill](int move) {
        if (move == kill) ::_exit(0);
      });
      restoreFromOutside(exchange::kChoiceRestoreAll);
      return 1;
    });
    ASSERT_TRUE(QFileInfo::exists(exchange::RestoreJournalPath()));
    port.clear();
    EXPECT_EQ(exchange::FinishInterruptedRestore(), exchange::RestoreAtStart::Finished);
    const QStringList folders = setAsideFolders();
    ASSERT_EQ(folders.size(), 1);
    const QString aside = data() + folders.first() + u'/';
    EXPECT_EQ(FilesOf(aside), (QMap<QString, QByteArray>{{"M1200004.26", "dopo"}}));
    EXPECT_EQ(FilesOf(data()), (QMap<QString, QByteArray>{{"Conti.Dat", "nuovo"}, {"Iva.Dat", "nuovo"}}));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].endsWith(
        QStringLiteral("I file che il salvataggio non conteneva sono stati messi da parte in: ") + aside))
        << messages()[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(exchange::RestoreJournalPath()));
  }
}

// With the cash book in a folder of its own, a whole restore brings the backup into that folder
// too and sets aside, in a folder of its own there, the cash book's files the backup does not
// hold; the closing message names that folder.
TEST_F(WholeRestoreTest, AWholeRestoreSetsAsideTheLaterFilesOfASeparateCashBookFolder) {
  core::WorkingFolders().CashBookFolder = QStringLiteral(".PrimaNota");
  const QString cashBook = core::WorkingFolders().CashBookFolder.path();
  put("Conti.Dat", "vecchio");
  put("Conti.Dat", "vecchio", QDateTime(QDate(2026, 12, 1), QTime(9, 0)), cashBook);
  put("M1200004.26", "prima nota di dicembre", QDateTime(QDate(2026, 12, 1), QTime(9, 0)), cashBook);
  put("Conti.Dat", "salvataggio", kLater, outside());

  EXPECT_TRUE(restoreFromOutside(exchange::kChoiceRestoreAll));
  const QStringList folders = QDir(cashBook).entryList({exchange::kSetAsideFolderPrefix + u'*'}, QDir::Dirs);
  ASSERT_EQ(folders.size(), 1);
  const QString aside = cashBook + folders.first() + u'/';
  EXPECT_EQ(FilesOf(aside), (QMap<QString, QByteArray>{{"M1200004.26", "prima nota di dicembre"}}));
  EXPECT_EQ(FilesOf(cashBook), (QMap<QString, QByteArray>{{"Conti.Dat", "salvataggio"}}));
  EXPECT_EQ(FilesOf(data()), (QMap<QString, QByteArray>{{"Conti.Dat", "salvataggio"}}));
  EXPECT_EQ(setAsideFolders(), QStringList{}) << "the data folder held nothing later";
  const QString said = messages().join(u'|');
  EXPECT_TRUE(said.contains(QStringLiteral("sono stati messi da parte (non cancellati) in: ") + aside))
      << said.toStdString();
}

// A restore puts files back with the backup's read and write permissions less the user's mask: a
// backup on a stick that reports every file 0777 gives no file written by everybody nor run by
// anybody, and the mail account copied for another station (its password) comes back for owner
// and group only.
TEST_F(WholeRestoreTest, ARestoredFileTakesTheBackupsModeLessTheUsersMask) {
  struct Restored {
    const char* name;
    int mode;
  };
  const Restored files[] = {{"App_Mail.tmp", 0640}, {"wiuMulti.dat", 0644}, {"CLIENTI.DAT", 0644}};
  for (const Restored& f : files) {
    put(f.name, "vecchio");
    const QString saved = put(f.name, "salvataggio", kLater, outside());
    ASSERT_EQ(::chmod(QFile::encodeName(saved).constData(), 0777), 0);
  }
  const mode_t mask = ::umask(022);
  const bool restored = restoreFromOutside(exchange::kChoiceRestoreAll);
  ::umask(mask);
  EXPECT_TRUE(restored) << messages().join(u'|').toStdString();
  for (const Restored& f : files) {
    SCOPED_TRACE(f.name);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(data() + f.name).constData(), &st), 0);
    EXPECT_EQ(int(st.st_mode & 07777), f.mode);
    EXPECT_EQ(FilesOf(data()).value(f.name), "salvataggio");
  }
}

// A restore still going on (another station restoring the shared folder) keeps its staging and its
// journal: a start meanwhile leaves them to it and closes, naming where it runs; a second restore
// is refused and changes nothing; once the first is over, a start has nothing to say.
TEST_F(WholeRestoreTest, ARestoreGoingOnIsLeftToItsStation) {
  put("Conti.Dat", "vecchio");
  put("Conti.Dat", "salvataggio", kLater, outside());
  exchange::RestoreStaging running(exchange::RestoreStaging::Staged);
  ASSERT_TRUE(running.begin(QStringLiteral("Il ripristino degli archivi"), {data()}));
  const QString staged = running.folderFor(data());
  ASSERT_TRUE(QDir().mkpath(staged));
  ASSERT_TRUE(core::WriteFileBytes(staged + "Iva.Dat", "nuovo"));
  const QMap<QString, QByteArray> company = FilesOf(data());

  const QString station =
      QStringLiteral("un ripristino degli archivi è in corso sulla postazione ") + QSysInfo::machineHostName();
  EXPECT_EQ(exchange::FinishInterruptedRestore(), exchange::RestoreAtStart::RunningElsewhere);
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].startsWith(u'U' + station.mid(1) + u':')) << messages()[0].toStdString();
  EXPECT_EQ(FilesOf(staged).value("Iva.Dat"), "nuovo");
  EXPECT_TRUE(QFileInfo::exists(exchange::RestoreJournalPath()));
  port.clear();

  EXPECT_FALSE(restoreFromOutside(exchange::kChoiceRestoreAll));
  EXPECT_EQ(messages(),
            QStringList{QStringLiteral("Errore: Il ripristino degli archivi non è stato eseguito, nessun file è "
                                       "stato cambiato: ") +
                        station + u'.'});
  EXPECT_EQ(FilesOf(data()), company);
  EXPECT_EQ(FilesOf(staged).value("Iva.Dat"), "nuovo");
  port.clear();

  EXPECT_EQ(running.commit(true), 0);
  EXPECT_EQ(FilesOf(data()).value("Iva.Dat"), "nuovo");
  EXPECT_EQ(exchange::FinishInterruptedRestore(), exchange::RestoreAtStart::Finished);
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
  EXPECT_FALSE(QFileInfo::exists(dataFolder() + exchange::kRestoreLockName));
}

// A restore lock left behind never shuts the company out: one that names no run (empty, as a kill
// between making the file and writing it leaves it) is taken for left once it is a minute old by
// the program's clock, and at once when there is no journal to finish; one of this station whose
// process number another copy of the program now has is taken over; one of another station is
// left to it, the box saying which file to remove when that station is gone.
TEST_F(WholeRestoreTest, ARestoreLockLeftBehindNeverShutsTheCompanyOut) {
  struct Case {
    const char* what;
    QByteArray lock;  // the lock file's contents
    bool journal;     // a restore killed among its moves left its journal
    int age;          // seconds since the lock file was written
    exchange::RestoreAtStart start;
    QString said;  // what the box says, in part
  };
  const QString lockPath = dataFolder() + exchange::kRestoreLockName;
  const QString thisCopy = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  const QByteArray thisStation = QSysInfo::machineHostName().toUtf8();
  const Case cases[] = {
      {"empty, no journal", "", false, 0, exchange::RestoreAtStart::Finished, {}},
      {"empty, no journal, a minute old", "", false, 61, exchange::RestoreAtStart::Finished, {}},
      {"empty, a minute old", "", true, 61, exchange::RestoreAtStart::Finished,
       "era stato interrotto: è stato completato"},
      {"empty, just made", "", true, 5, exchange::RestoreAtStart::RunningElsewhere,
       "Un ripristino degli archivi sembra in corso su un'altra postazione (il file " + lockPath +
           " non la nomina): il programma si chiude."},
      {"another station's", "4242\nbrisoval\naltra-postazione\nIl ripristino degli archivi\n", true, 3600,
       exchange::RestoreAtStart::RunningElsewhere,
       "Se su quella postazione il programma non è aperto, eliminare il file " + lockPath +
           " e riaprire il programma."},
      {"this station's, its number now another copy's",
       QByteArray::number(::getpid()) + '\n' + thisCopy.toUtf8() + '\n' + thisStation + '\n', true, 5,
       exchange::RestoreAtStart::Finished, "era stato interrotto: è stato completato"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(data()).removeRecursively();
    QFile::remove(exchange::RestoreJournalPath());
    QFile::remove(lockPath);
    put("Conti.Dat", "vecchio");
    put("Conti.Dat", "nuovo", kLater, outside());
    testing_support::InChildProcess([this] {
      exchange::SetRestoreMoveHook([](int) { ::_exit(0); });
      restoreFromOutside(exchange::kChoiceRestoreAll);
      return 1;
    });
    if (!c.journal) ASSERT_TRUE(QFile::remove(exchange::RestoreJournalPath()));
    QFile lock(lockPath);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lock.write(c.lock);
    lock.close();
    core::SetFixedClock(QFileInfo(lockPath).lastModified().addSecs(c.age));
    port.clear();
    EXPECT_EQ(exchange::FinishInterruptedRestore(), c.start);
    EXPECT_TRUE(c.said.isEmpty() ? messages().isEmpty() : messages().join(u'|').contains(c.said))
        << messages().join(u'|').toStdString();
    const bool finished = c.start == exchange::RestoreAtStart::Finished;
    // Without a journal a lock just made is left to the run that may be making it.
    EXPECT_EQ(QFileInfo::exists(lockPath), !finished || (!c.journal && c.age < 60));
    EXPECT_EQ(QFileInfo::exists(exchange::RestoreJournalPath()), !finished && c.journal);
    if (finished && c.journal) EXPECT_EQ(FilesOf(data()).value("Conti.Dat"), "nuovo");
  }
}

// A folder or a link in the restore lock's place is no run's lock and is never taken as no lock:
// the start is shut out, told which file to remove, and finishes the restore once it is gone.
TEST_F(WholeRestoreTest, SomethingElseInTheRestoreLocksPlaceIsNamedForRemoval) {
  const QString lockPath = dataFolder() + exchange::kRestoreLockName;
  const std::function<bool()> arrangements[] = {
      [&] { return QDir().mkpath(lockPath); },
      [&] {
        return core::WriteFileBytes(dataFolder() + QStringLiteral("Altro.lck"), "") &&
               QFile::link(dataFolder() + QStringLiteral("Altro.lck"), lockPath);
      },
  };
  for (const auto& arrange : arrangements) {
    QDir(data()).removeRecursively();
    QFile::remove(exchange::RestoreJournalPath());
    put("Conti.Dat", "vecchio");
    put("Conti.Dat", "nuovo", kLater, outside());
    testing_support::InChildProcess([this] {
      exchange::SetRestoreMoveHook([](int) { ::_exit(0); });
      restoreFromOutside(exchange::kChoiceRestoreAll);
      return 1;
    });
    ASSERT_TRUE(QFile::remove(lockPath));  // the killed run's own, left behind
    ASSERT_TRUE(arrange());
    port.clear();
    EXPECT_EQ(exchange::FinishInterruptedRestore(), exchange::RestoreAtStart::RunningElsewhere);
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("Il programma si chiude: al posto del file di blocco ") + lockPath +
                          QStringLiteral(" c'è una cartella o un collegamento. Eliminarlo e riaprirlo.")});
    EXPECT_TRUE(QFileInfo::exists(exchange::RestoreJournalPath()));
    if (QFileInfo(lockPath).isSymLink())
      ASSERT_TRUE(QFile::remove(lockPath));
    else
      ASSERT_TRUE(QDir(lockPath).removeRecursively());
    port.clear();
    EXPECT_EQ(exchange::FinishInterruptedRestore(), exchange::RestoreAtStart::Finished);
    EXPECT_EQ(FilesOf(data()).value("Conti.Dat"), "nuovo");
  }
}

// A set of default archives being loaded on another station names itself to a start meanwhile.
TEST_F(WholeRestoreTest, ASetLoadGoingOnNamesItselfToAStart) {
  exchange::RestoreStaging running(exchange::RestoreStaging::Staged);
  ASSERT_TRUE(running.begin(QStringLiteral("Il caricamento degli archivi predefiniti \"CONAI\""), {data()}));
  EXPECT_EQ(exchange::FinishInterruptedRestore(), exchange::RestoreAtStart::RunningElsewhere);
  EXPECT_EQ(messages(), QStringList{QStringLiteral("Il caricamento degli archivi predefiniti \"CONAI\" è in corso "
                                                   "sulla postazione ") +
                                    QSysInfo::machineHostName() +
                                    QStringLiteral(": il programma si chiude. Riaprirlo quando il caricamento degli "
                                                   "archivi predefiniti \"CONAI\" è terminato; se è stato interrotto, "
                                                   "riaprire il programma su quella postazione per completarlo.")});
}

// A whole restore killed while it copies the backup into its staging folders, before any file of
// the company is replaced: the next start takes every staging folder away and says that no file
// changed, and the company is as it was (a kill before the restore's journal was written leaves
// nothing behind and nothing to say). Tried at each disk sync until the restore has written the
// moves it is about to make, from which on the next start finishes it (the test above).
TEST_F(WholeRestoreTest, ARestoreKilledBeforeItsMovesLeavesNothingStagedAfterTheNextStart) {
  core::WorkingFolders().CashBookFolder = QStringLiteral(".PrimaNota");
  const QString cashBook = core::WorkingFolders().CashBookFolder.path();
  const QStringList targets{data(), cashBook, dataFolder()};
  const auto staged = [&targets] {
    int n = 0;
    for (const QString& t : targets) n += int(QDir(t + exchange::kRestoreStagingName).entryList(QDir::Files).size());
    return n;
  };
  put("Conti.Dat", "vecchio");
  put("M1200004.26", "prima nota", QDateTime(QDate(2026, 12, 1), QTime(9, 0)), cashBook);
  for (const char* name : {"Conti.Dat", "Iva.Dat", "CLIENTI.DAT", "FORNITOR.DAT"})
    put(name, "salvataggio", kLater, outside());
  put(core::kCompanyIdentityFile + QStringLiteral(".dat"), "azienda", kLater, outside());
  const QMap<QString, QByteArray> company = FilesOf(data()), cashBookFiles = FilesOf(cashBook);
  const QMap<QString, QByteArray> root = FilesOf(dataFolder());
  int withStagedFiles = 0;
  for (int kill = 1;; ++kill) {
    SCOPED_TRACE(kill);
    ASSERT_LT(kill, 200) << "the restore never reached its moves";
    constexpr int kReachedTheMoves = 3;
    const int status = testing_support::InChildProcess([this, kill] {
      int syncs = 0;
      core::SetSyncCall([&syncs, kill](int fd) {
        if (++syncs == kill) ::_exit(0);
        return ::fsync(fd);
      });
      exchange::SetRestoreMoveHook([](int) { ::_exit(kReachedTheMoves); });
      restoreFromOutside(exchange::kChoiceRestoreAll);
      return 1;
    });
    if (status == kReachedTheMoves) break;
    ASSERT_EQ(status, 0);
    QByteArray journalText;
    const bool journal = core::ReadFileBytes(exchange::RestoreJournalPath(), journalText);
    if (journalText.contains("\nM\t")) break;  // its moves written: the restore goes on at the next start
    if (staged() > 0) ++withStagedFiles;
    port.clear();
    EXPECT_EQ(exchange::FinishInterruptedRestore(), exchange::RestoreAtStart::Finished);
    for (const QString& t : targets)
      EXPECT_FALSE(QFileInfo::exists(t + exchange::kRestoreStagingName)) << t.toStdString();
    EXPECT_FALSE(QFileInfo::exists(exchange::RestoreJournalPath()));
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + exchange::kRestoreLockName)) << "a lock left shuts the next out";
    EXPECT_EQ(FilesOf(data()), company);
    EXPECT_EQ(FilesOf(cashBook), cashBookFiles);
    EXPECT_EQ(FilesOf(dataFolder()), root);
    EXPECT_EQ(messages(), journal ? QStringList{QStringLiteral("Il ripristino degli archivi era stato interrotto prima "
                                                               "di cambiare i file: nessun file è stato cambiato.")}
                                  : QStringList{});
  }
  EXPECT_GT(withStagedFiles, 0) << "no kill fell among the staged copies";
}

// A whole restore that cannot copy a file (the disk full for it) restores nothing, and the lines of
// the window name only the files it copied.
TEST_F(WholeRestoreTest, AFileTheRestoreCannotCopyIsNotListedAndNothingIsRestored) {
  put("Conti.Dat", "vecchio");
  put("Conti.Dat", "salvataggio", kLater, outside());
  put("Grande.Dat", QByteArray(3000, 'g'), kLater, outside());
  QStringList lines;
  dialog.steps = [&](exchange::ArchiveCopyWindow& w) {
    w.ticks = {};
    w.ticks[exchange::kChoiceRestoreAll] = true;
    w.folder = outside();
    {
      testing_support::FullDisk full(1000);
      exchange::RunArchiveCopyButton(w);
    }
    lines = w.lines;
  };
  port.answerNext(1);  // the warning
  EXPECT_FALSE(exchange::ShowArchiveRestore(5));
  EXPECT_TRUE(lines.contains(QStringLiteral("-> Conti.Dat"))) << lines.join(u'|').toStdString();
  EXPECT_FALSE(lines.contains(QStringLiteral("-> Grande.Dat"))) << lines.join(u'|').toStdString();
  EXPECT_EQ(FilesOf(data()), (QMap<QString, QByteArray>{{"Conti.Dat", "vecchio"}}));
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(
      messages()[0].endsWith(QStringLiteral("(1 file non copiato). Nessun archivio è stato ripristinato: i "
                                            "dati restano come erano")))
      << messages()[0].toStdString();
}

// A restore of chosen archives checks only the files it brings: a damaged file of another archive
// in the backup does not refuse it.
TEST_F(WholeRestoreTest, ARestoreOfChosenArchivesChecksOnlyTheFilesItBrings) {
  put("CLIENTI.A1K", kSchemaOfClassOne, kLater, outside());
  put("CLIENTI.A1R", QByteArray(112, 'x'), kLater, outside());
  put("PnotaMag_.a26", "garbage", kLater, outside());
  EXPECT_TRUE(restoreFromOutside(exchange::kChoiceClients)) << messages().join(u'|').toStdString();
  EXPECT_EQ(FilesOf(data()).value("CLIENTI.A1R"), QByteArray(112, 'x'));
  EXPECT_FALSE(FilesOf(data()).contains("PnotaMag_.a26"));
}

// A restore of chosen archives brings their files and leaves the backup's marker out.
TEST_F(WholeRestoreTest, ARestoreOfChosenArchivesLeavesTheMarkerOut) {
  const QString invoices = invoiceFile(".DAT");  // the working year's, which the window proposes
  put(invoices, "salvataggio", kLater, outside());
  ASSERT_TRUE(exchange::WriteBackupMarker(outside()));
  EXPECT_TRUE(restoreFromOutside(exchange::kChoiceInvoices));
  EXPECT_EQ(FilesOf(data()), (QMap<QString, QByteArray>{{invoices, "salvataggio"}}));
}

// A restore of chosen archives ends listing what came back, as a whole restore does.
TEST_F(WholeRestoreTest, ARestoreOfChosenArchivesListsWhatCameBack) {
  put("CLIENTI.DAT", "salvataggio", kLater, outside());
  put("CLIENTI_m.Dat", "salvataggio", kLater, outside());
  put("FORNITOR.DAT", "salvataggio", kLater, outside());  // not chosen
  put(invoiceFile(".DAT"), "salvataggio", kLater, outside());
  dialog.steps = [this](exchange::ArchiveCopyWindow& w) {
    w.ticks = {};
    w.ticks[exchange::kChoiceClients] = w.ticks[exchange::kChoiceInvoices] = true;
    w.folder = outside();
    exchange::UpdateArchiveCopyWindow(w);
    EXPECT_TRUE(exchange::RunArchiveCopyButton(w));
  };
  port.answerNext(1);  // the warning
  EXPECT_TRUE(exchange::ShowArchiveRestore(5));
  EXPECT_EQ(messages().value(0),
            QStringLiteral("Copia Dati terminata. Ripristinati: 2 file dei clienti, 1 file dei documenti"));
}

// A journal whose set-aside move leaves the target's set-aside folder is not followed: the next
// start moves nothing of it.
TEST_F(WholeRestoreTest, ASetAsideMoveOutOfItsFolderIsNotTaken) {
  put("Conti.Dat", "resta");
  const QString elsewhere = dataFolder() + "Altrove/";
  ASSERT_TRUE(QDir().mkpath(elsewhere));
  for (const QString& to : {data() + exchange::kSetAsideFolderPrefix + "x/../../Altrove/Conti.Dat",
                            data() + "Altra cartella/Conti.Dat", data() + exchange::kSetAsideFolderPrefix + "x/Iva.Dat",
                            elsewhere + exchange::kSetAsideFolderPrefix + "x/Conti.Dat"}) {
    SCOPED_TRACE(to.toStdString());
    ASSERT_TRUE(core::WriteFileBytes(
        exchange::RestoreJournalPath(),
        "T\t" + data().toUtf8() + "\nM\t" + (data() + "Conti.Dat").toUtf8() + '\t' + to.toUtf8() + '\n'));
    EXPECT_EQ(exchange::FinishInterruptedRestore(), exchange::RestoreAtStart::Finished);
    EXPECT_EQ(FilesOf(data()).value("Conti.Dat"), "resta");
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
    EXPECT_EQ(setAsideFolders(), QStringList{});
    EXPECT_FALSE(QFileInfo::exists(exchange::RestoreJournalPath()));
  }
}

// A backup keeps the company's own wiSys.dat and wiultima.dat as its folder holds them, and this
// station's under the name the company keeps this station's copy by; a whole restore puts back
// the company's own, never this station's. Where the same settings serve every company, the
// backup keeps this station's under their own names and the restore leaves the company's alone.
TEST_F(WholeRestoreTest, ABackupAndARestoreKeepTheCompanysOwnSettingsFiles) {
  const QString sys = core::WorkingFolders().SysFolder;
  const QString backup = others() + "Salva3/";
  for (const bool sameForAll : {false, true}) {
    SCOPED_TRACE(sameForAll ? "same settings for every company" : "settings of each company");
    core::CompanyNaming().SameCustomisationForAllCompanies = sameForAll;
    QDir(backup).removeRecursively();
    put("Conti.Dat", "azienda");
    for (const char* name : {"wiSys.dat", "wiultima.dat"}) {
      put(name, "azienda", QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
      put(name, "postazione", QDateTime(QDate(2026, 12, 1), QTime(9, 0)), sys);
    }
    allDue();
    exchange::RunPeriodicBackup(false);
    for (const char* base : {"wiSys", "wiultima"}) {
      const QString plain = QString::fromLatin1(base) + ".dat";
      if (sameForAll) {
        EXPECT_EQ(FilesOf(backup).value(plain), "postazione");
      } else {
        EXPECT_EQ(FilesOf(backup).value(plain), "azienda") << base;
        EXPECT_EQ(FilesOf(backup).value(core::StationCopyName(base)), "postazione") << base;
      }
      put(plain, "cambiato");
    }
    port.clear();
    EXPECT_TRUE(restoreFrom(exchange::kChoiceRestoreAll, backup)) << messages().join(u'\n').toStdString();
    for (const char* base : {"wiSys", "wiultima"}) {
      const QString plain = QString::fromLatin1(base) + ".dat";
      EXPECT_EQ(FilesOf(data()).value(plain), sameForAll ? "cambiato" : "azienda") << base;
      EXPECT_FALSE(FilesOf(data()).contains(core::StationCopyName(base))) << "this station's copy came in";
      EXPECT_EQ(FilesOf(sys).value(plain), "postazione") << base << " of this station changed";
    }
    EXPECT_EQ(setAsideFolders(), QStringList{});
  }
}

// "anche i Dati Sistema" from a backup that keeps this station's settings apart loads this
// station's, not the company's own file of that name.
TEST_F(WholeRestoreTest, SystemDataFromABackupAreThisStationsCopy) {
  core::SystemData().TimedBackupHour = 21;
  ASSERT_TRUE(core::SaveSystemData());
  ASSERT_TRUE(QFile::copy(core::SystemDataPath(), data() + "wiSys.dat"));  // the company's own
  core::SystemData().TimedBackupHour = 7;
  ASSERT_TRUE(core::SaveSystemData());
  allDue();
  exchange::RunPeriodicBackup(false);
  core::SystemData().TimedBackupHour = 9;
  ASSERT_TRUE(core::SaveSystemData());
  port.clear();
  EXPECT_TRUE(restoreFrom(exchange::kChoiceRestoreAll, others() + "Salva3/", true))
      << messages().join(u'\n').toStdString();
  EXPECT_EQ(core::SystemData().TimedBackupHour, 7);
}

}  // namespace
