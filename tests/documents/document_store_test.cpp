// Saving and reading whole documents: key placeholders, line chains rewritten in place and
// appended, damaged chains, repair from the mirror, numbering warnings and failed saves.
#include "documents/document_store.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <map>

#include "core/clock.h"
#include "core/lock_slots.h"
#include "core/multi_user.h"
#include "core/program_log.h"
#include "core/program_version.h"
#include "core/workstation.h"
#include "document_store_fixture.h"
#include "documents/document_read.h"
#include "documents/document_store_numbers.h"
#include "support/cut_write.h"

using namespace documents;

namespace {

int CountChain(qint64 first, const DocumentStoreTest& t, const QByteArray& bytes) {
  int n = 0;
  for (qint64 r = first; r != kNoRecord && n < 100; ++n)
    r = UnpackLineRecord(bytes.mid(r * kLineRecordSize, kLineRecordSize)).NREC_SUCC;
  (void)t;
  return n;
}

}  // namespace

TEST_F(DocumentStoreTest, SavingBeyondTheKeyFileWritesPlaceholders) {
  ASSERT_TRUE(saveNew(1, 1));
  ASSERT_TRUE(saveNew(2, 1));
  ASSERT_EQ(fileBytes(QStringLiteral("KEY")).size(), 3 * kKeyRecordSize);
  ASSERT_TRUE(saveNew(5, 2));
  ASSERT_EQ(fileBytes(QStringLiteral("KEY")).size(), 6 * kKeyRecordSize);
  struct Case {
    int record;
    char state;
    int numDocu;
    int party;
  };
  const Case cases[] = {{3, 'A', 3, -1}, {4, 'A', 4, -1}, {5, 'N', 5, 7}, {2, 'N', 2, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    const FILEKEY_TESTFATT2f k = keyRecord(c.record);
    EXPECT_EQ(k.STATO1, c.state);
    EXPECT_EQ(k.NumDocu, c.numDocu);
    EXPECT_EQ(k.REC.NOMECLIFATT, c.party);
  }
  EXPECT_EQ(keyRecord(3).REC.NUMRECTEST, kNoRecord);
  // The mirror holds the same key records.
  EXPECT_EQ(fileBytes(QStringLiteral("KEY")), fileBytes(QStringLiteral("KEY"), true));
}

TEST_F(DocumentStoreTest, ASaveWithTheSameLinesStillUpdatesTheMirrorKey) {
  ASSERT_TRUE(saveNew(1, 2));
  ASSERT_TRUE(open(1));
  Doc().CurrentDocHeader.REC.NUM_FATT = 77;
  ASSERT_TRUE(SaveCurrentDocument(false));
  EXPECT_EQ(keyRecord(1).NumFatt, 77);
  EXPECT_EQ(fileBytes(QStringLiteral("KEY")), fileBytes(QStringLiteral("KEY"), true));
  EXPECT_EQ(fileBytes(QStringLiteral("TST")), fileBytes(QStringLiteral("TST"), true));
}

TEST_F(DocumentStoreTest, ReadBackGivesTheSavedDocument) {
  ASSERT_TRUE(saveNew(1, 4));
  const FileRec_TestFatt2v header = Doc().CurrentDocHeader;
  FreeDocumentLines();
  ClearDocumentHeader();
  ASSERT_TRUE(open(1));
  EXPECT_EQ(Doc().CurrentDocHeader, header);
  EXPECT_EQ(CountDocumentLines(), 4);
  EXPECT_EQ(Doc().CurrentDocLinesTail->REC.CODART, QStringLiteral("D1-4"));
  EXPECT_EQ(Doc().CurrentDocLinesTail->REC.PRZ, 42.0);
  // A number beyond the key file: a reset key, a cleared header and no lines.
  ASSERT_TRUE(open(9));
  EXPECT_EQ(Doc().CurrentDocKey.STATO1, 'A');
  EXPECT_EQ(Doc().CurrentDocKey.REC.NUMRECTEST, kNoRecord);
  EXPECT_EQ(Doc().CurrentDocHeader.REC.NOMECLIFATT, -1);
  EXPECT_EQ(CountDocumentLines(), 0);
}

TEST_F(DocumentStoreTest, SavingAgainRewritesTheChainInPlaceAndAppends) {
  struct Case {
    int lines;
    qint64 fileRecords;
    bool changed;
  };
  const Case cases[] = {{3, 5, true}, {7, 7, true}, {5, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    QFile::remove(BuildDocumentFileName(QStringLiteral("DTT"), false));
    QFile::remove(BuildDocumentFileName(QStringLiteral("DAT"), false));
    QFile::remove(BuildDocumentFileName(QStringLiteral("TST"), false));
    QFile::remove(BuildDocumentFileName(QStringLiteral("KEY"), false));
    ASSERT_TRUE(saveNew(1, 5));
    ASSERT_TRUE(open(1));
    setLines(c.lines, QStringLiteral("D1-"));
    bool changed = false;
    ASSERT_TRUE(SaveDocumentLines({.lock = true, .warn = true}, changed));
    EXPECT_EQ(changed, c.changed);
    const QByteArray dtt = fileBytes(QStringLiteral("DTT"));
    EXPECT_EQ(dtt.size(), c.fileRecords * kLineRecordSize);
    EXPECT_EQ(CountChain(Doc().CurrentDocKey.REC.NUMRECDETT3, *this, dtt), c.lines);
    const qint64 lastInPlace = qMin(c.lines, 5) - 1;
    EXPECT_EQ(lineRecord(lastInPlace).NREC_SUCC, c.lines <= 5 ? kNoRecord : 5);
    if (c.lines == 7) {
      EXPECT_EQ(lineRecord(5).NREC_SUCC, 6);
      EXPECT_EQ(lineRecord(6).NREC_SUCC, kNoRecord);
      EXPECT_EQ(lineRecord(6).REC_F.CODART, QStringLiteral("D1-7"));
    }
    ASSERT_TRUE(open(1));
    EXPECT_EQ(CountDocumentLines(), c.lines);
  }
}

TEST_F(DocumentStoreTest, AChainRunningIntoAnotherDocumentIsCut) {
  ASSERT_TRUE(saveNew(1, 3));
  ASSERT_TRUE(saveNew(2, 2));
  FileRec_DettFatt2v second = lineRecord(1);
  second.NREC_SUCC = 3;  // into document 2
  writeLineRecord(1, second);
  Doc().CurrentDocNumber = 1;
  ReadDocumentKey({});
  QString error;
  ReadDocumentLines({.clearFirst = true}, error);
  EXPECT_TRUE(error.startsWith(QStringLiteral("Testata doc. 1 dett. 2 (dett=3)"))) << error.toStdString();
  EXPECT_EQ(CountDocumentLines(), 2);
  EXPECT_EQ(lineRecord(1).NREC_SUCC, kNoRecord);  // cut where it went wrong
}

TEST_F(DocumentStoreTest, AChainThatLoopsEndsAndIsReadFromTheMirror) {
  ASSERT_TRUE(saveNew(1, 3));
  FileRec_DettFatt2v last = lineRecord(2);
  last.NREC_SUCC = 0;  // back to the first line
  writeLineRecord(2, last);
  Doc().CurrentDocNumber = 1;
  ReadDocumentKey({});
  QString error;
  ReadDocumentLines({.clearFirst = true}, error);
  EXPECT_TRUE(error.startsWith(QStringLiteral("Testata doc. 1 dett. "))) << error.toStdString();
  EXPECT_EQ(CountDocumentLines(), 3);
  // A whole read goes to the mirror, which is sound, and shows no error.
  writeLineRecord(2, last);
  ASSERT_TRUE(open(1));
  EXPECT_EQ(CountDocumentLines(), 3);
  EXPECT_EQ(lineRecord(2).NREC_SUCC, kNoRecord);
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

TEST_F(DocumentStoreTest, ADamagedMainHeaderIsRepairedFromTheMirrorByteForByte) {
  ASSERT_TRUE(saveNew(1, 2));
  ASSERT_TRUE(saveNew(2, 3, 8));
  const QByteArray mirror = fileBytes(QStringLiteral("TST"), true);
  ASSERT_EQ(fileBytes(QStringLiteral("TST")), mirror);
  {
    QFile f(BuildDocumentFileName(QStringLiteral("TST"), false));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(kHeaderRecordSize + 0);  // NumDoc of the header of document 2
    f.write(QByteArray::fromHex("63000000"));
    f.seek(kHeaderRecordSize + 300);
    f.write(QByteArray("guasto"));
  }
  ASSERT_NE(fileBytes(QStringLiteral("TST")), mirror);
  ASSERT_TRUE(open(2));
  EXPECT_EQ(Doc().CurrentDocHeader.REC.NOMECLIFATT, 8);
  EXPECT_EQ(CountDocumentLines(), 3);
  EXPECT_EQ(fileBytes(QStringLiteral("TST")), mirror);
}

TEST_F(DocumentStoreTest, ARepairFromAMirrorOutOfStepKeepsTheOtherDocuments) {
  ASSERT_TRUE(saveNew(1, 2));
  ASSERT_TRUE(saveNew(2, 3, 8));
  // The mirror missed document 1: its header of document 2 sits at record 0.
  const QByteArray header2 = fileBytes(QStringLiteral("TST"), true).mid(kHeaderRecordSize, kHeaderRecordSize);
  {
    QFile tst(BuildDocumentFileName(QStringLiteral("TST"), true));
    ASSERT_TRUE(tst.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(tst.write(header2), header2.size());
    QFile key(BuildDocumentFileName(QStringLiteral("KEY"), true));
    ASSERT_TRUE(key.open(QIODevice::ReadWrite));
    FILEKEY_TESTFATT2f k;
    ASSERT_TRUE(ReadDocumentKeyRecord(key, 2, k));
    k.REC.NUMRECTEST = 0;
    ASSERT_TRUE(WriteDocumentKeyRecord(key, 2, k));
    QFile main(BuildDocumentFileName(QStringLiteral("TST"), false));
    ASSERT_TRUE(main.open(QIODevice::ReadWrite));
    main.seek(kHeaderRecordSize);  // NumDoc of the main header of document 2
    main.write(QByteArray::fromHex("63000000"));
  }
  ASSERT_TRUE(open(2));
  EXPECT_EQ(Doc().CurrentDocHeader.REC.NOMECLIFATT, 8);
  EXPECT_EQ(CountDocumentLines(), 3);
  // The repaired header went to a free record, not over the header of document 1.
  ASSERT_TRUE(open(1));
  EXPECT_EQ(Doc().CurrentDocHeader.REC.NOMECLIFATT, 7);
  EXPECT_EQ(CountDocumentLines(), 2);
  ASSERT_TRUE(open(2));
  EXPECT_EQ(Doc().CurrentDocHeader.REC.NOMECLIFATT, 8);
}

TEST_F(DocumentStoreTest, AMirrorWithoutTheDocumentRepairsNothing) {
  ASSERT_TRUE(saveNew(1, 2));
  ASSERT_TRUE(saveNew(2, 3, 8));
  {
    // The mirror's key file stops before document 2; the main header of document 2 is damaged.
    QFile key(BuildDocumentFileName(QStringLiteral("KEY"), true));
    ASSERT_TRUE(key.resize(2 * kKeyRecordSize));
    QFile main(BuildDocumentFileName(QStringLiteral("TST"), false));
    ASSERT_TRUE(main.open(QIODevice::ReadWrite));
    main.seek(kHeaderRecordSize);
    main.write(QByteArray::fromHex("63000000"));
  }
  const QByteArray files =
      fileBytes(QStringLiteral("KEY")) + fileBytes(QStringLiteral("TST")) + fileBytes(QStringLiteral("DTT"));
  EXPECT_FALSE(open(2));
  EXPECT_EQ(fileBytes(QStringLiteral("KEY")) + fileBytes(QStringLiteral("TST")) + fileBytes(QStringLiteral("DTT")),
            files);
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].endsWith(QStringLiteral("Nella lettura del documento N.2")));
}

TEST_F(DocumentStoreTest, PreviousNumberAndDateWarnOnInvoices) {
  ASSERT_TRUE(saveNew(1, 1, 7, 15, 5, 2));
  ASSERT_TRUE(saveNew(2, 1, 7, 12, 1, 2));
  const QStringList texts = port.messageTexts();
  ASSERT_EQ(texts.size(), 2);
  EXPECT_TRUE(texts[0].contains(QStringLiteral("Il numero del documento precedente è maggiore")));
  EXPECT_TRUE(texts[1].contains(QStringLiteral("Doc. N.1 del 05/02/2026 - Doc. N.2 del >>> 01/02/2026 <<<")))
      << texts[1].toStdString();
}

TEST_F(DocumentStoreTest, TooLongAdditionalDataIsToldOnceASave) {
  ASSERT_TRUE(saveNew(1, 1));
  ASSERT_TRUE(port.messageTexts().isEmpty());
  Doc().CurrentDocHeader.REC.sFattutaPa = QString(5000, QLatin1Char('x'));
  const struct {
    const char* name;
    bool (*save)();
  } saves[] = {{"whole document", [] { return SaveCurrentDocument(false); }},
               {"header only", [] { return SaveCurrentDocumentHeader(); }}};
  for (const auto& save : saves) {
    SCOPED_TRACE(save.name);
    port.clear();
    ASSERT_TRUE(save.save());
    ASSERT_EQ(port.messageTexts().size(), 1);  // main files and mirror: one warning
    EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("dati aggiuntivi troppo lunghi")));
  }
}

TEST_F(DocumentStoreTest, ChangedLinesGoToTheHistory) {
  ASSERT_TRUE(saveNew(1, 2));
  EXPECT_EQ(fileBytes(QStringLiteral("DSV")).size(), 2 * kLineRecordSize);
  ASSERT_TRUE(open(1));
  ASSERT_TRUE(SaveCurrentDocument(false));  // nothing changed
  EXPECT_EQ(fileBytes(QStringLiteral("DSV")).size(), 2 * kLineRecordSize);
  Doc().CurrentDocLines->REC.QTA1 = 99;
  ASSERT_TRUE(SaveCurrentDocument(false));
  const QByteArray dsv = fileBytes(QStringLiteral("DSV"));
  ASSERT_EQ(dsv.size(), 4 * kLineRecordSize);
  const FileRec_DettFatt2v h = UnpackLineRecord(dsv.mid(2 * kLineRecordSize, kLineRecordSize));
  EXPECT_EQ(h.NREC_SUCC, 12 + 35 * 12 + 500 * 2026);
  EXPECT_EQ(h.REC_F.QTA1, 99.0);
}

// A line file shorter than its count file says (records lost) is told at the next new chain, and
// the documents' log names the release of the program that found it.
TEST_F(DocumentStoreTest, ALineFileThatLostRecordsIsToldAndLoggedWithTheRelease) {
  ASSERT_TRUE(saveNew(1, 2));
  ASSERT_TRUE(WriteLineCountFileOf(CurrentDocumentRef(), false, 50));
  core::SetModuleLogText(2, QString());
  ASSERT_TRUE(saveNew(2, 1));
  const QStringList texts = port.messageTexts();
  ASSERT_EQ(texts.size(), 1);
  EXPECT_TRUE(texts[0].contains(QStringLiteral("Possibile nella scrittura del dettaglio documento")));
  const QString log = core::GetModuleLogText(2);
  EXPECT_TRUE(log.contains(QStringLiteral(" ERRORE >>> Numero di record su file <<< FileSize=2 UltmFileSize=50 "
                                          "LetNumDoc=2 [v.") +
                           core::ProgramReleaseDateText() + QStringLiteral("]")))
      << log.toStdString();
  // The count file follows the line file again.
  EXPECT_EQ(ReadLineCountFileOf(CurrentDocumentRef(), false), 3);
}

TEST_F(DocumentStoreTest, ASaveThatCannotWriteItsFilesSaysSoAndSavesNothing) {
  struct Case {
    bool network;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.network);
    goNetwork(c.network);
    // A folder where the header file should be: it can be neither opened nor created.
    ASSERT_TRUE(QDir(dataFolder()).mkpath(QFileInfo(BuildDocumentFileName(QStringLiteral("TST"), false)).fileName()));
    port.clear();
    core::AdvanceClock(5000);  // the same error is not shown twice within 3 seconds
    EXPECT_FALSE(saveNew(1, 2));
    ASSERT_EQ(port.messageTexts().size(), 1);
    EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("il documento non è stato salvato")));
    EXPECT_TRUE(fileBytes(QStringLiteral("KEY")).isEmpty());
    EXPECT_TRUE(fileBytes(QStringLiteral("TS_"), false).isEmpty());
    if (c.network) {
      EXPECT_TRUE(HoldDocumentFiles(core::SlotUse::Write).held());  // the slot was released
    }
    QDir(dataFolder()).rmdir(QFileInfo(BuildDocumentFileName(QStringLiteral("TST"), false)).fileName());
  }
}

// Invoice 1 (client 7, three lines) changed in the editor to another client and a fourth line, its
// header alone changed to another client, and a new invoice 3, each saved while one of its main files or its line
// history cannot be written: a link out of the program's folders, which the checked opening refuses before anything is
// written, or a write that fails part-way (a full disk). The box says it was not saved, and so it is: every file of the
// kind, main and mirror, count files included, holds the bytes it held, and invoice 1 reads back as before.
TEST_F(DocumentStoreTest, ASaveThatFailsOnAnyMainFileLeavesTheDocumentAsItWas) {
  ASSERT_TRUE(saveNew(1, 3));
  ASSERT_TRUE(saveNew(2, 2, 8));
  const QStringList extensions = {QStringLiteral("TST"), QStringLiteral("DTT"), QStringLiteral("KEY"),
                                  QStringLiteral("DAT"), QStringLiteral("DSV")};
  std::map<QString, QByteArray> before;
  for (const bool mirror : {false, true})
    for (const QString& e : extensions) before[BuildDocumentFileName(e, mirror)] = fileBytes(e, mirror);
  const auto putBack = [&before] {
    for (const auto& [path, bytes] : before) {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      ASSERT_EQ(f.write(bytes), bytes.size());
    }
  };
  const auto canonical = [](const QString& extension) {
    return QFileInfo(BuildDocumentFileName(extension, false)).canonicalFilePath();
  };
  const QStringList mainFiles = {QStringLiteral("TST"), QStringLiteral("DTT"), QStringLiteral("KEY")};
  const QStringList headerFiles = {QStringLiteral("TST"), QStringLiteral("KEY")};
  // A save of changed lines appends them to the line history too.
  const QStringList linesFiles = mainFiles + QStringList{QStringLiteral("DSV")};
  const auto changeParty = [] {
    EXPECT_TRUE(open(1));
    DocHeader().NOMECLIFATT = 9;
    DocHeader().DestFattNom1 = QStringLiteral("Verdi Costruzioni Spa");
  };
  struct Scenario {
    const char* what;
    QStringList files;  // the main files it writes
    std::function<bool()> save;
  };
  const Scenario scenarios[] = {{"invoice 1 changed", linesFiles,
                                 [&changeParty] {
                                   changeParty();
                                   setLines(4, QStringLiteral("N"));
                                   return SaveCurrentDocument(false);
                                 }},
                                {"invoice 1's header changed", headerFiles,
                                 [&changeParty] {
                                   changeParty();
                                   return SaveCurrentDocumentHeader();
                                 }},
                                {"a new invoice 3", linesFiles, [] { return saveNew(3, 2, 11); }}};
  enum class Fault { LinkOut, WriteFails };
  QTemporaryDir outside;
  for (const Scenario& scenario : scenarios) {
    // Where each main file's first write falls among the save's writes.
    std::map<QString, int> firstWrite;
    {
      testing_support::CutWrite counting(dataFolder(), 0, 7, testing_support::CutWritesOf::AnyChange);
      ASSERT_TRUE(scenario.save()) << scenario.what;
      const QStringList paths = counting.paths();
      for (const QString& e : linesFiles) firstWrite[e] = int(paths.indexOf(canonical(e))) + 1;
    }
    ASSERT_NO_FATAL_FAILURE(putBack());
    for (const QString& e : scenario.files) {
      for (const Fault fault : {Fault::LinkOut, Fault::WriteFails}) {
        SCOPED_TRACE(std::string(scenario.what) + ", " + e.toStdString() +
                     (fault == Fault::LinkOut ? " linked out" : " failing"));
        ASSERT_GT(firstWrite[e], 0) << "the save writes no " << e.toStdString();
        const QString path = BuildDocumentFileName(e, false);
        const QString elsewhere = outside.filePath(e);
        port.clear();
        core::AdvanceClock(5000);  // the same error is not shown twice within 3 seconds
        bool saved = true;
        if (fault == Fault::LinkOut) {
          ASSERT_TRUE(QFile::rename(path, elsewhere));
          ASSERT_TRUE(QFile::link(elsewhere, path));
          testing_support::CutWrite counting(dataFolder(), 0, 7, testing_support::CutWritesOf::AnyChange);
          saved = scenario.save();
          for (const QString& written : counting.paths())
            EXPECT_FALSE(written.contains(QStringLiteral("/FT_"))) << written.toStdString() << " written";
          ASSERT_TRUE(QFile::remove(path));
          ASSERT_TRUE(QFile::rename(elsewhere, path));
        } else {
          testing_support::CutWrite cut(dataFolder(), firstWrite[e], 7, testing_support::CutWritesOf::AnyChange);
          saved = scenario.save();
          EXPECT_TRUE(cut.met());
        }
        EXPECT_FALSE(saved);
        ASSERT_FALSE(port.messageTexts().isEmpty());
        EXPECT_TRUE(port.messageTexts().last().endsWith(QStringLiteral(", il documento non è stato salvato")))
            << port.messageTexts().last().toStdString();
        for (const auto& [file, bytes] : before) {
          QFile f(file);
          EXPECT_TRUE((f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray()) == bytes)
              << file.toStdString() << " changed";
        }
        ASSERT_TRUE(open(1));
        EXPECT_EQ(DocHeader().DestFattNom1.toStdString(), "Rossi Srl 7");
        EXPECT_EQ(DocHeader().NOMECLIFATT, 7);
        EXPECT_EQ(CountDocumentLines(), 3);
        ASSERT_NO_FATAL_FAILURE(putBack());
      }
    }
  }
}

TEST_F(DocumentStoreTest, NextNumberAndRenumbering) {
  ASSERT_TRUE(saveNew(1, 1));
  ASSERT_TRUE(WriteLastDocumentNumber());
  ASSERT_TRUE(GetNextDocumentNumber());
  EXPECT_EQ(Doc().CurrentDocNumber, 2);
  ASSERT_TRUE(saveNew(2, 1));
  ASSERT_TRUE(saveNew(3, 1));
  // Another station took 2 and 3 meanwhile: only a network save moves the number.
  Doc().CurrentDocNumber = 2;
  EXPECT_TRUE(RenumberIfTaken(true));
  goNetwork(true);
  EXPECT_FALSE(RenumberIfTaken(true));
  EXPECT_EQ(Doc().CurrentDocNumber, 4);
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("da 2 a 4")));
  goNetwork(false);
  EXPECT_EQ(ComputeLastUsedNumber(1, true), 1);
  EXPECT_EQ(ComputeLastUsedNumber(5, true), 4);
  EXPECT_EQ(ComputeLastUsedNumber(5, false), 5);
}

// A mark saved on a document value (a summary's or a run's) writes the same bytes as the same
// mark saved through the editing session, and leaves the session's own document alone.
TEST_F(DocumentStoreTest, AValueHeaderSaveWritesWhatTheSessionSaveWritesAndLeavesTheSessionAlone) {
  ASSERT_TRUE(saveNew(1, 2));
  ASSERT_TRUE(saveNew(2, 3, 8));
  const auto headerFiles = [this] {
    return fileBytes(QStringLiteral("TST")) + fileBytes(QStringLiteral("KEY")) +
           fileBytes(QStringLiteral("TST"), true) + fileBytes(QStringLiteral("KEY"), true);
  };
  const auto putBack = [this](const QByteArray& bytes) {
    qint64 at = 0;
    for (const bool mirror : {false, true})
      for (const char* extension : {"TST", "KEY"}) {
        QFile f(BuildDocumentFileName(QString::fromLatin1(extension), mirror));
        const qint64 size = fileBytes(QString::fromLatin1(extension), mirror).size();
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes.mid(at, size)), size);
        at += size;
      }
  };
  const QByteArray before = headerFiles();

  // The session holds document 1, edited and not saved.
  ASSERT_TRUE(open(1));
  Doc().CurrentDocHeader.REC.DestFattNom1 = QStringLiteral("In modifica");
  DocumentReadResult read = ReadDocument({1, 2026, 0, 2});
  ASSERT_TRUE(read);
  read.document->head().TrasfIncass = true;
  read.document->key.TrasfIncass = true;
  ASSERT_TRUE(SaveReadDocumentHeader(read));
  const QByteArray byValue = headerFiles();
  EXPECT_EQ(Doc().CurrentDocNumber, 1);
  EXPECT_EQ(Doc().CurrentDocHeader.REC.DestFattNom1, QStringLiteral("In modifica"));
  EXPECT_EQ(CountDocumentLines(), 2);
  EXPECT_EQ(read.document->head().NumDoc, 2);

  putBack(before);
  ASSERT_TRUE(open(2));
  DocHeader().TrasfIncass = true;
  Doc().CurrentDocKey.TrasfIncass = true;
  ASSERT_TRUE(SaveCurrentDocumentHeader());
  EXPECT_EQ(byValue, headerFiles());
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

// A value read from the mirror (its main header damaged) is written back to the main files
// before its mark: the main files then hold the document whole, marked.
TEST_F(DocumentStoreTest, AValueReadFromTheMirrorRepairsTheMainFilesBeforeItsHeaderSave) {
  ASSERT_TRUE(saveNew(1, 2));
  ASSERT_TRUE(saveNew(2, 3, 8));
  {
    QFile f(BuildDocumentFileName(QStringLiteral("TST"), false));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(kHeaderRecordSize);  // NumDoc of the header of document 2
    f.write(QByteArray::fromHex("63000000"));
  }
  use(2, 2025, 3);  // the session is elsewhere
  DocumentReadResult read = ReadDocument({1, 2026, 0, 2});
  ASSERT_TRUE(read);
  ASSERT_TRUE(read.fromMirror);
  read.document->head().TrasfIncass = true;
  read.document->key.TrasfIncass = true;
  ASSERT_TRUE(SaveReadDocumentHeader(read));
  EXPECT_EQ(Doc().CurrentDocKind, 2);
  EXPECT_EQ(Doc().CurrentDocYear, 2025);

  const DocumentReadResult again = ReadDocument({1, 2026, 0, 2});
  ASSERT_TRUE(again);
  EXPECT_FALSE(again.fromMirror);
  EXPECT_TRUE(again.document->head().TrasfIncass);
  EXPECT_EQ(again.document->head().NOMECLIFATT, 8);
  EXPECT_EQ(again.document->lines.count(), 3);
  use(1, 2026, 0);
  EXPECT_EQ(fileBytes(QStringLiteral("TST")), fileBytes(QStringLiteral("TST"), true));
}
