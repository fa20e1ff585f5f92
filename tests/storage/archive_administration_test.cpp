// The creation of a user archive from its grid, and the renaming, duplication and copy of
// elements of user archives: the destination's existing archive is never lost.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "archive_fixture.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/text_file.h"
#include "storage/archive_creation.h"
#include "storage/archive_duplication.h"
#include "storage/archive_paths.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/record_layout.h"
#include "support/cut_write.h"
#include "support/full_disk.h"

using namespace storage;

namespace {

// Extends the shared archive fixture with a builder for whole user archives and a snapshot of
// their files. The tests take a snapshot before an operation and compare it afterwards, so one
// changed byte in an archive that had to stay as it was fails the test.
class ArchiveAdministrationTest : public storage_testing::ArchiveTest {
 protected:
  static constexpr int kClass = 1;  // records of 50 characters
  // A user archive of two fields and its five files.
  void makeArchive(const QString& name, const QStringList& records, int number = 7) {
    // The two fields take 20 + 12 = 32 characters, which fit the 50 of the class. The default
    // number is shared by archives built without one, and only the duplication test depends on its
    // value.
    WriteSchema(name, {QStringLiteral("Nome"), QStringLiteral("Telefono")}, {20, 12}, kClass, number);
    QList<std::tuple<QString, int, bool>> rows;
    // Element codes run from 1 in the order of the records, so the first record has code 1 and the
    // second code 2.
    for (int i = 0; i < records.size(); ++i) rows.append({records[i], i + 1, false});
    WriteRecords(name, kClass, rows, APersonale78);
    ASSERT_TRUE(core::WriteFileBytes(ArchiveFilePath(name, QStringLiteral(".NCD")), "Nome\r\n"));
    // The archive's own name goes into both option files, so a snapshot tells which archive they
    // came from. A failed ASSERT here ends only this helper, and the calling test goes on.
    ASSERT_TRUE(core::WriteFileBytes(ArchiveFilePath(name, QStringLiteral(".DAT")), name.toLatin1() + " shared\r\n"));
    ASSERT_TRUE(
        core::WriteFileBytes(StationArchiveFilePath(name, QStringLiteral("_m.Dat")), name.toLatin1() + " local\r\n"));
  }
  static QList<QByteArray> contents(const QString& name) {
    QList<QByteArray> all;
    for (const QString& path : ArchiveFilePaths(name)) {
      QByteArray bytes;
      // The result of the read is ignored on purpose of position: each path gives one entry even
      // when its file can't be read, so index 1 is the record file in every snapshot. Whether a
      // file exists is checked separately with QFileInfo.
      core::ReadFileBytes(path, bytes);
      all << bytes;
    }
    return all;
  }
};

}  // namespace

TEST_F(ArchiveAdministrationTest, AddressAndTelephoneGivesTenFieldsAndTheArchiveFiles) {
  const QList<NewArchiveField> rows = NewArchiveFields(NewArchiveStart::AddressAndTelephone, QString());
  ASSERT_EQ(rows.size(), 10);
  EXPECT_EQ(rows[0].name, QStringLiteral("Ragione Sociale"));
  EXPECT_EQ(rows[7].name, QStringLiteral("CODICE"));
  EXPECT_EQ(rows[8].name, QStringLiteral("Telefono"));
  EXPECT_EQ(rows[9].length, QStringLiteral("24"));
  int total = 0;
  // The sum is taken from the rows themselves, so the class and start position expected below
  // follow the layout if its lengths change.
  for (const NewArchiveField& f : rows) total += f.length.toInt();
  ASSERT_TRUE(CreateArchiveFromRows(QStringLiteral("RUBRICA"), rows));
  for (const QString& path : ArchiveFilePaths(QStringLiteral("RUBRICA")))
    if (!path.endsWith(QStringLiteral(".NCD"))) {
      EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    }
  // Creating an archive also makes it the fourth archive in use, so its layout can be checked in
  // memory without a separate load.
  PArchivio contacts = ContactsArchive();
  EXPECT_EQ(S().ContactsArchiveName, QStringLiteral("RUBRICA"));
  EXPECT_EQ(contacts->Arita, 10);
  EXPECT_EQ(contacts->TP_ARC, GetRecordClassForLength(total));
  EXPECT_EQ(contacts->DatiCampi[10].NomeCampo, QStringLiteral("Cellulare"));
  // Positions count from 1 and the last field is 24 long, so it starts at total - 24 + 1. With a
  // total of 100 it would fill positions 77 to 100. DatiCampi also counts from 1, so rows[9] is
  // DatiCampi[10].
  EXPECT_EQ(contacts->DatiCampi[10].InizioCampo, total - 23);
  EXPECT_EQ(contacts->DAT.NomeFArchivio7, QStringLiteral("Rubrica"));
  EXPECT_EQ(ElementCount(contacts), 0);
}

TEST_F(ArchiveAdministrationTest, LayoutsAreCheckedBeforeAnythingIsWritten) {
  QString text;
  // 2000 + 32 = 2032 is exactly the longest record and still passes; one character more, below, is
  // refused. The lengths are summed as given, without the cap of 999 that ReformatFieldLength puts
  // on a single field.
  EXPECT_TRUE(CheckNewRecordLength(
      {{QStringLiteral("A"), QStringLiteral("2000")}, {QStringLiteral("B"), QStringLiteral("32")}}, text));
  EXPECT_EQ(text, QStringLiteral("Lunghezza record: ") + core::FormatInteger(2032) + u'/' + core::FormatInteger(2032));
  EXPECT_FALSE(CheckNewRecordLength(
      {{QStringLiteral("A"), QStringLiteral("2000")}, {QStringLiteral("B"), QStringLiteral("33")}}, text));
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Superata la lunghezza max del record")));
  EXPECT_EQ(ReformatFieldLength(QStringLiteral("1500")), QStringLiteral("999"));
  // A blank name between named rows becomes "...", an empty length 1, rows after the last name
  // are left out; 2032 characters give class 108.
  ASSERT_TRUE(CreateArchiveFromRows(QStringLiteral("Listino"), {{QStringLiteral("Codice"), QStringLiteral("999")},
                                                                {QString(), QString()},
                                                                {QStringLiteral("Descrizione"), QStringLiteral("999")},
                                                                {QStringLiteral("Prezzo"), QStringLiteral("33")},
                                                                {QString(), QStringLiteral("40")}}));
  PArchivio contacts = ContactsArchive();
  // Five rows give four fields: 999 + 1 + 999 + 33 = 2032, just within the limit. Had the nameless
  // last row counted, its 40 would have made 2072 and the creation would have been refused.
  EXPECT_EQ(contacts->Arita, 4);
  EXPECT_EQ(contacts->DatiCampi[2].NomeCampo, QStringLiteral("..."));
  EXPECT_EQ(contacts->DatiCampi[2].LunghCampo, 1);
  EXPECT_EQ(contacts->TP_ARC, 108);
  // Master names and names already in use are refused; the existing archive stays as it was.
  EXPECT_FALSE(CreateArchiveFromRows(QStringLiteral("clienti"), {{QStringLiteral("A"), QStringLiteral("5")}}));
  const QList<QByteArray> before = contents(QStringLiteral("LISTINO"));
  // The archive was created as "Listino", so this refusal also shows that names are compared
  // without regard to case, as with "clienti" above.
  EXPECT_FALSE(CreateArchiveFromRows(QStringLiteral("LISTINO"), {{QStringLiteral("A"), QStringLiteral("5")}}));
  EXPECT_EQ(contents(QStringLiteral("LISTINO")), before);
}

TEST_F(ArchiveAdministrationTest, AnOtherArchivesFieldsAreListedUpToNinety) {
  QStringList names;
  QList<int> lengths;
  // 120 fields of 2 characters make a record of only 240, so the cut to 90 rows comes from the
  // number of fields and not from the record length.
  for (int i = 1; i <= 120; ++i) {
    names << QStringLiteral("Campo %1").arg(i);
    lengths << 2;
  }
  WriteSchema(QStringLiteral("GRANDE"), names, lengths, 105);
  const QList<NewArchiveField> rows = NewArchiveFields(NewArchiveStart::OtherArchive, QStringLiteral("GRANDE"));
  ASSERT_EQ(rows.size(), 90);
  EXPECT_EQ(rows[89].name, QStringLiteral("Campo 90"));
  // This starting layout needs no archive name, unlike OtherArchive, which reads the fields of the
  // archive named.
  EXPECT_EQ(NewArchiveFields(NewArchiveStart::Metel, QString())[4].name, QStringLiteral("Pezzi x Confezione"));
}

TEST_F(ArchiveAdministrationTest, RenamingOntoAnExistingArchiveAsksAndKeepsIt) {
  makeArchive(QStringLiteral("CONTATTI"), {QStringLiteral("Rossi")});
  makeArchive(QStringLiteral("RUBRICA"), {QStringLiteral("Bianchi"), QStringLiteral("Verdi")});
  // Both snapshots are taken before the first attempt and serve for the refused rename as well as
  // for the accepted one.
  const QList<QByteArray> contacts = contents(QStringLiteral("CONTATTI"));
  const QList<QByteArray> book = contents(QStringLiteral("RUBRICA"));
  // No: nothing moves.
  port.answerNext(2);
  EXPECT_FALSE(RenameArchiveFiles(QStringLiteral("Contatti"), QStringLiteral("Rubrica")));
  EXPECT_EQ(contents(QStringLiteral("CONTATTI")), contacts);
  EXPECT_EQ(contents(QStringLiteral("RUBRICA")), book);
  // Yes: the old RUBRICA is kept whole under a name of its own, every file of CONTATTI moves,
  // its workstation options in the Sys folder too.
  port.answerNext(1);
  ASSERT_TRUE(
      ConfirmArchiveDuplication(DuplicationMode::Rename, QStringLiteral("Contatti"), QStringLiteral("Rubrica"), false));
  // Box 0 is the question answered No above, so box 1 belongs to this second attempt. It tells the
  // user the name under which the old archive is kept.
  EXPECT_TRUE(port.boxes()[1].text.contains(QStringLiteral("RUBRICA_OLD1")));
  EXPECT_EQ(contents(QStringLiteral("RUBRICA_OLD1")), book);
  // Schema, records and names as they were; the option files then take the new name.
  EXPECT_EQ(contents(QStringLiteral("RUBRICA")).mid(0, 3), contacts.mid(0, 3));
  EXPECT_TRUE(QFileInfo::exists(StationArchiveFilePath(QStringLiteral("RUBRICA"), QStringLiteral("_m.Dat"))));
  for (const QString& path : ArchiveFilePaths(QStringLiteral("CONTATTI"))) EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_EQ(S().ContactsArchiveName, QStringLiteral("RUBRICA"));
  // "Rossi" was the record of CONTATTI and the old RUBRICA began with "Bianchi", so the fourth
  // archive now reads the moved records under the new name.
  EXPECT_EQ(GetElementField(ContactsArchive(), ContactsArchive()->PE, 1), QStringLiteral("Rossi"));
  // The same name, or a master archive's, is refused.
  EXPECT_FALSE(RenameArchiveFiles(QStringLiteral("Rubrica"), QStringLiteral("RUBRICA")));
  EXPECT_FALSE(RenameArchiveFiles(QStringLiteral("Rubrica"), QStringLiteral("Clienti")));
}

TEST_F(ArchiveAdministrationTest, DuplicatingKeepsTheClassAndTakesANewNumber) {
  makeArchive(QStringLiteral("CONTATTI"), {QStringLiteral("Rossi"), QStringLiteral("Bianchi")}, 7);
  ASSERT_TRUE(DuplicateArchiveFiles(QStringLiteral("Contatti"), QStringLiteral("Copia"), false));
  QStringList origin, copy;
  ASSERT_TRUE(core::ReadTextLines(ArchiveFilePath(QStringLiteral("CONTATTI"), QStringLiteral(".A1K")), origin));
  ASSERT_TRUE(core::ReadTextLines(ArchiveFilePath(QStringLiteral("COPIA"), QStringLiteral(".A1K")), copy));
  ASSERT_EQ(copy.size(), origin.size());
  // Line index 2 of the schema holds the archive number, which the copy must not share with its
  // origin. The lines after it describe the same layout and have to be identical.
  EXPECT_NE(copy[2], origin[2]);
  EXPECT_EQ(copy.mid(3), origin.mid(3));
  EXPECT_EQ(QFileInfo(ArchiveFilePath(QStringLiteral("COPIA"), QStringLiteral(".A1R"))).size(), 0);
  EXPECT_EQ(contents(QStringLiteral("COPIA")).last(), contents(QStringLiteral("CONTATTI")).last());
  // With the elements; an existing destination answered No is left alone.
  ASSERT_TRUE(DuplicateArchiveFiles(QStringLiteral("Contatti"), QStringLiteral("Tutti"), true));
  // Only the record file is compared here, because the schemas differ in their number.
  EXPECT_EQ(contents(QStringLiteral("TUTTI"))[1], contents(QStringLiteral("CONTATTI"))[1]);
  // The snapshot is taken after the first copy. COPIA has no elements, so a replacement by mistake
  // would show up as lost records.
  const QList<QByteArray> all = contents(QStringLiteral("TUTTI"));
  port.answerNext(2);
  EXPECT_FALSE(DuplicateArchiveFiles(QStringLiteral("Copia"), QStringLiteral("Tutti"), true));
  EXPECT_EQ(contents(QStringLiteral("TUTTI")), all);
  EXPECT_FALSE(DuplicateArchiveFiles(QStringLiteral("Manca"), QStringLiteral("Altro"), true));
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("File origine non trovato")));
}

TEST_F(ArchiveAdministrationTest, CopiedElementsFollowTheCorrespondence) {
  makeArchive(QStringLiteral("CONTATTI"),
              {QStringLiteral("Rossi               051 123"), QStringLiteral("Bianchi             059 456")});
  // The same fields in another order, with one the origin lacks and "NOME" in capitals, so
  // matching by position or by exact case would fail. The lengths add up to 42 of the 50
  // characters.
  WriteSchema(QStringLiteral("DESTINO"), {QStringLiteral("Telefono"), QStringLiteral("Note"), QStringLiteral("NOME")},
              {12, 10, 20}, kClass, 8);
  // The existing element has code 40, so the copied ones must continue with 41 and 42 and not
  // bring their own codes 1 and 2.
  WriteRecords(QStringLiteral("DESTINO"), kClass, {{QStringLiteral("x"), 40, false}}, APersonale78);
  PArchivio origin = ContactsArchive();
  ASSERT_TRUE(LoadArchive(origin, QStringLiteral("CONTATTI"), false, true));
  // Both elements are marked as selected before the export, which then reports 2 copied.
  for (PuntElem e = origin->PE; e != nullptr; e = e->Psucc) e->ValidoSel = true;
  RecArchivio destination;
  destination.TipoArc7 = APersonale78;
  ASSERT_TRUE(LoadArchive(&destination, QStringLiteral("DESTINO"), false, true));
  const std::vector<ExportRow> rows = BuildExportCorrespondence(origin, &destination);
  // There is one row for each destination field, in its order. originField counts the origin's
  // fields from 1, and 0 means that no field matches, as for "Note".
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].originField, 2);
  EXPECT_EQ(rows[1].originField, 0);
  EXPECT_EQ(rows[2].originField, 1);
  EXPECT_EQ(rows[2].originText, QStringLiteral("Nome (20)"));
  EXPECT_EQ(ExportArchiveElements(origin, &destination, rows, false), 2);
  // The list in memory is released and the archive loaded again, so the checks below see what the
  // export wrote to the files.
  FreeElementList(&destination);
  ASSERT_TRUE(LoadArchive(&destination, QStringLiteral("DESTINO"), false, true));
  ASSERT_EQ(ElementCount(&destination), 3);
  // The first element is the "x" that was already there; the copies come after it.
  PuntElem copied = destination.PE->Psucc;
  EXPECT_EQ(GetElementField(&destination, copied, 1), QStringLiteral("051 123"));
  EXPECT_EQ(GetElementField(&destination, copied, 2), QString());
  EXPECT_EQ(GetElementField(&destination, copied, 3), QStringLiteral("Rossi"));
  EXPECT_EQ(copied->CodiceInt, 41);
  EXPECT_EQ(copied->Psucc->CodiceInt, 42);
  FreeElementList(&destination);
}

TEST_F(ArchiveAdministrationTest, ADuplicationOnAFullDiskLeavesTheDestinationAsItWas) {
  QStringList many;
  // 400 records of 50 characters need at least 20000 bytes, far more than the 4000 the disk will
  // take, so the copy fails while the records are being written.
  for (int i = 0; i < 400; ++i) many << QStringLiteral("Cliente %1").arg(i);
  makeArchive(QStringLiteral("CONTATTI"), many);
  makeArchive(QStringLiteral("RUBRICA"), {QStringLiteral("Bianchi")});
  const QList<QByteArray> book = contents(QStringLiteral("RUBRICA"));
  // Yes to replacing RUBRICA, so the failure comes after the user has agreed to set the old
  // archive aside. It must then be back under its own name, with nothing left under RUBRICA_OLD1.
  port.answerNext(1);
  {
    testing_support::FullDisk disk(4000);  // less than the records to copy
    EXPECT_FALSE(DuplicateArchiveFiles(QStringLiteral("Contatti"), QStringLiteral("Rubrica"), true));
  }
  // Compared outside the block, once the simulated full disk is gone.
  EXPECT_EQ(contents(QStringLiteral("RUBRICA")), book);
  for (const QString& path : ArchiveFilePaths(QStringLiteral("RUBRICA_OLD1"))) EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Apertura file destinazione")));
}

// The disk refusing writes from the schema's, the record file's or an option file's on: "Crea"
// says the archive could not be saved and leaves none of its files, so the same name can be
// created once the disk takes writes again.
TEST_F(ArchiveAdministrationTest, ACreationTheDiskRefusesLeavesNoHalfArchive) {
  const QList<NewArchiveField> rows = NewArchiveFields(NewArchiveStart::AddressAndTelephone, QString());
  for (int refused : {1, 2, 3}) {
    SCOPED_TRACE(refused);
    // Emptied for each round, so the message checked below can't be one left from the round
    // before.
    port.clear();
    core::MessagesGlobals() = {};  // each refusal's box, not held back as a repeat of the last
    {
      testing_support::CutWrite disk(dataFolder(), refused, 0, testing_support::CutWritesOf::AnyChange,
                                     testing_support::AfterCut::EveryWriteFails);
      EXPECT_FALSE(CreateArchiveFromRows(QStringLiteral("Rubrica"), rows));
      // Makes sure the refused write was really reached; otherwise a creation failing earlier for
      // another reason would pass as this case.
      ASSERT_TRUE(disk.met());
    }
    for (const QString& path : ArchiveFilePaths(QStringLiteral("Rubrica")))
      EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    ASSERT_FALSE(port.messageTexts().isEmpty());
    EXPECT_EQ(port.messageTexts().last().toStdString(), "Errore: Impossibile salvare l'archivio Rubrica");
  }
  // A name already in use is refused, so this success also shows that the three failed rounds left
  // nothing that counts as an archive.
  EXPECT_TRUE(CreateArchiveFromRows(QStringLiteral("Rubrica"), rows));
}
