// The master-record form's tools without a window: case commands, copy and paste of a record,
// the duplicate check, the folder of archived files, the photo saved with the record, the
// announcement of a new element, notes and fiscal code taken into the fields.
#include "masters/master_entry_tools.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include "core/folder_checks.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "master_entry_fixture.h"
#include "masters/field_case_commands.h"
#include "masters/fiscal_code.h"
#include "masters/master_clipboard.h"
#include "masters/master_entry.h"
#include "masters/master_entry_doors.h"
#include "masters/master_folder.h"
#include "masters/master_photo.h"
#include "masters/record_notes.h"
#include "storage/archive_load.h"
#include "storage/archive_names.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

using namespace masters;

namespace {

// Adds two helpers to the shared fixture: one leaves the global form state ready for a new client,
// the other puts a real JPEG on disk for the photo and folder-field tests.
class MasterEntryToolsTest : public masters_testing::MasterEntryFixture {
 protected:
  // Clients in insert mode: "Codice" is the key checked for duplicates.
  storage::PArchivio insertingClients() {
    storage::PArchivio a = writeClients({{"BIANCHI ANNA", "00041", "", "", ""}, {"ROSSI MARIO", "00042", "", "", ""}});
    a->DAT.ContrDuplPivaCodFiscOk = false;
    a->DAT.ContrDuplInserOk = true;
    // Field numbers count from 1 while the lists of values count from 0, so 2 means the second
    // value of each record, here 00041 and 00042.
    a->DAT.CAMPO_EL_CONTR = 2;
    a->DAT.CorrCampiDef3[1] = 1;
    MasterRecordsState& f = MasterRecords();
    f.FormArchive = a;
    // Insert mode has no element behind it, so the pointer is null and the record text empty.
    // LoadMasterGrid takes no arguments and works from this shared state, so it comes after all
    // the assignments.
    f.Element = nullptr;
    f.Mode = MasterFormMode::Insert;
    f.WorkingRecordText.clear();
    LoadMasterGrid();
    return a;
  }
  // The name is appended as it stands, so dataFolder() has to end in a separator. The 40x30 size
  // is what the photo test looks for again after the save.
  QString writePicture(const QString& name) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = dataFolder() + name;
    EXPECT_TRUE(picture.save(path, "JPG"));
    return path;
  }
};

// Each row gives one command and its exact result. Sentence lowers the second name too, Address
// keeps the particle "di" small, and the letter and digit filters drop punctuation but keep
// blanks, so "Via Roma, 12/b" gives "Via Roma b" or "Via Roma 12b". DigitsOnly drops the blanks as
// well.
TEST_F(MasterEntryToolsTest, CaseCommandsTurnTheValue) {
  struct Case {
    FieldCaseCommand command;
    const char* value;
    const char* expected;
  } cases[] = {
      {FieldCaseCommand::Upper, "via roma 12", "VIA ROMA 12"},
      {FieldCaseCommand::Lower, "VIA ROMA 12", "via roma 12"},
      {FieldCaseCommand::Sentence, "ROSSI MARIO", "Rossi mario"},
      {FieldCaseCommand::Address, "VIA DI SOTTO", "Via di Sotto"},
      {FieldCaseCommand::SwapWords, "Rossi Mario", "Mario Rossi"},
      {FieldCaseCommand::DigitsOnly, "Tel. 02-1234", "021234"},
      {FieldCaseCommand::LettersOnly, "Via Roma, 12/b", "Via Roma b"},
      {FieldCaseCommand::LettersDigits, "Via Roma, 12/b", "Via Roma 12b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ApplyFieldCaseCommand(c.command, QString::fromUtf8(c.value)), QString::fromUtf8(c.expected));
  }
  // Fixes the order of the command table as well as the caption: the upper-case command has to
  // stay first.
  EXPECT_EQ(kFieldCaseCommands.front().caption, std::string("Trasformare in MAIUSCOLO"));
}

TEST_F(MasterEntryToolsTest, APastedRecordTakesEveryFieldCutToItsLength) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "18450,75", "12/03/2026", "S"}});
  MasterRecordsState& f = prepareModify(a);
  // The copy travels through a file, so the exchange folder is pointed at the test's data folder,
  // which must exist before anything is copied.
  core::WorkingFolders().ExchangeFolder = dataFolder();
  ASSERT_TRUE(core::EnsureFolderExists(dataFolder()));
  QStringList values = f.FieldValues;
  // The outer blanks and the inner tab both go, and no blank takes the tab's place, hence
  // "RossiMario" below.
  values[0] = QStringLiteral("  Rossi\tMario  ");
  ASSERT_TRUE(CopyMasterElement(values));
  ASSERT_TRUE(QFile::exists(MasterClipboardFile()));
  // Every slot starts as "old", so a value the paste did not write can be told from one it did.
  QStringList pasted(5, QStringLiteral("old"));
  ASSERT_TRUE(PasteMasterElement(a, pasted));
  EXPECT_EQ(pasted[0], QStringLiteral("RossiMario"));
  EXPECT_EQ(pasted[1], QStringLiteral("00017"));
  EXPECT_EQ(pasted[4], QStringLiteral("S"));
  // A longer line is cut to its field; a short file leaves the other fields as they were.
  ASSERT_TRUE(CopyMasterElement({QStringLiteral("X"), QStringLiteral("123456789")}));
  pasted = QStringList(5, QStringLiteral("old"));
  ASSERT_TRUE(PasteMasterElement(a, pasted));
  // The second field holds six characters, so "123456789" becomes "123456". Only two values were
  // copied, so slots three to five keep "old".
  EXPECT_EQ(pasted, (QStringList{QStringLiteral("X"), QStringLiteral("123456"), QStringLiteral("old"),
                                 QStringLiteral("old"), QStringLiteral("old")}));
  // Without the file the paste returns false and must leave the list alone: "X" is still there
  // from the paste before.
  ASSERT_TRUE(QFile::remove(MasterClipboardFile()));
  EXPECT_FALSE(PasteMasterElement(a, pasted));
  EXPECT_EQ(pasted[0], QStringLiteral("X"));
}

TEST_F(MasterEntryToolsTest, TheDuplicateCheckNamesTheKeyOrSaysItIsNotDuplicate) {
  insertingClients();
  EXPECT_TRUE(MasterToolsFor(MasterRecords().FormArchive, MasterRecords()).duplicateCheck);
  // 00042 belongs to the second client written by insertingClients, so the first command reports a
  // duplicate. 00099 belongs to nobody and gives the second box.
  SetMasterFieldValue(2, QStringLiteral("00042"));
  CheckDuplicateElementCommand();
  SetMasterFieldValue(2, QStringLiteral("00099"));
  CheckDuplicateElementCommand();
  ASSERT_EQ(port.boxes().size(), 2);
  EXPECT_TRUE(port.boxes()[0].text.contains(QStringLiteral("ATTENZIONE, [00042] elemento duplicato")));
  EXPECT_EQ(port.boxes()[1].text, QStringLiteral("Elemento NON duplicato"));
}

TEST_F(MasterEntryToolsTest, TheFolderOfAnElementIsNamedAfterItsFieldOrItsInternalCode) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "", "", ""}});
  // These entries point at fields 1 and 2, the name and the code. In the cases below rule 0 names
  // the folder after the code and rule 2 after the name.
  a->DAT.CorrCampiDef3[1] = 1;
  a->DAT.CorrCampiDef3[8] = 2;
  core::WorkingFolders().ArchivesFolder = dataFolder();
  struct Case {
    int rule;
    QStringList values;
    const char* folder;
  } cases[] = {
      {0, {QStringLiteral("Ferramenta Colombo"), QStringLiteral("00017")}, "File_Archiviati/Clienti/00017"},
      {2,
       {QStringLiteral("Ferramenta Colombo/Milano"), QStringLiteral("00017")},
       "File_Archiviati/Clienti/Ferramenta ColomboMilano"},
      {0, {QStringLiteral("Ferramenta Colombo"), QString()}, "File_Archiviati/Clienti/000007"},
  };
  // The slash in "Colombo/Milano" is removed, since it would otherwise split the name into two
  // nested folders. With the code empty, the internal code 7 is used instead, padded to six
  // digits: 000007.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    a->DAT.TpGestCartInCampo = c.rule;
    EXPECT_EQ(QDir(dataFolder()).relativeFilePath(ArchivedFilesFolder(a, c.values, 7)), QString::fromUtf8(c.folder));
  }
  // With no values and an internal code of 0 nothing is left to name the folder after, so it falls
  // back to "Def".
  EXPECT_EQ(QDir(dataFolder()).relativeFilePath(ArchivedFilesFolder(a, {QString(), QString()}, 0)),
            QStringLiteral("File_Archiviati/Clienti/Def"));
  // The command creates the folder and opens it.
  a->DAT.TpGestCartInCampo = 0;
  // The command takes no arguments, so the record must first be loaded into the form state. Its
  // code 00017 then names the folder.
  prepareModify(a);
  OpenMasterFolderCommand();
  EXPECT_TRUE(QDir(dataFolder() + QStringLiteral("File_Archiviati/Clienti/00017")).exists());
  ASSERT_EQ(port.opened().size(), 1);
  EXPECT_TRUE(port.opened()[0].endsWith(QStringLiteral("File_Archiviati/Clienti/00017")));
}

TEST_F(MasterEntryToolsTest, ThePhotoIsWrittenWithTheNewRecordAndDeletedWithTheNextSave) {
  storage::PArchivio a = insertingClients();
  a->DAT.GestFotoOk = true;
  // The element is null because the new client does not exist yet. The photo can only get its path
  // once the save has added the record.
  StartMasterPhoto(a, nullptr);
  port.chooseNextFile(writePicture(QStringLiteral("scelta.jpg")));
  ASSERT_TRUE(ChooseMasterPhoto());
  // A save declined at the key question writes no photo.
  port.answerNext(2);
  EXPECT_FALSE(SaveMasterRecord(true, false));
  // The declined save added nothing, so the last element is still one of the clients written at
  // the start, and no photo may appear under its path.
  EXPECT_FALSE(QFile::exists(storage::GetElementPhotoPath(a, storage::GetLastElement(a->PE))));
  // The picture is not chosen again: the choice made before the declined save must survive it and
  // be written by this one, now that the key 00043 is free.
  SetMasterFieldValue(1, QStringLiteral("VERDI LUCA"));
  SetMasterFieldValue(2, QStringLiteral("00043"));
  ASSERT_TRUE(SaveMasterRecord(true, false));
  storage::PuntElem added = storage::GetLastElement(a->PE);
  const QString photo = storage::GetElementPhotoPath(a, added);
  ASSERT_TRUE(QFile::exists(photo));
  EXPECT_EQ(QImage(photo).size(), QSize(40, 30));
  // The save clears the mark of a pending photo.
  EXPECT_FALSE(MasterPhoto().Changed);

  MasterRecordsState& f = MasterRecords();
  // The form is moved by hand from inserting to modifying the record just added. The text is read
  // before the grid is loaded, and the photo is started on the element, so that the deletion
  // concerns its file.
  f.Mode = MasterFormMode::Modify;
  f.Element = added;
  storage::ReadElementText(a, added, f.WorkingRecordText);
  LoadMasterGrid();
  StartMasterPhoto(a, added);
  DeleteMasterPhoto();
  EXPECT_TRUE(QFile::exists(photo)) << "deleted only with the record's save";
  ASSERT_TRUE(SaveMasterRecord(true, false));
  EXPECT_FALSE(QFile::exists(photo));
}

TEST_F(MasterEntryToolsTest, CaricaTakesOnlyAnExistingPictureNamedInTheFolderField) {
  storage::PArchivio a = writeClients({{"ROSSI MARIO", "", "", "", ""}});
  // The setting holds an index into CorrCampiDef3, and that entry holds the field number: 32 leads
  // to field 1, so the picture's path is read from the first value.
  a->DAT.NcPrcCrt = 32;
  a->DAT.CorrCampiDef3[32] = 1;
  const QString picture = writePicture(QStringLiteral("cartella.jpg"));
  // Field values can carry trailing blanks, and these must be cut before the file is looked for.
  const QString blanks(4, u' ');
  EXPECT_EQ(MasterFolderFieldPicture(a, {picture + blanks, QString()}), picture);
  EXPECT_EQ(MasterFolderFieldPicture(a, {dataFolder() + QStringLiteral("manca.jpg"), QString()}), QString());
  EXPECT_EQ(MasterFolderFieldPicture(a, {dataFolder(), QString()}), QString()) << "a folder is no picture";
  // A field number of 0 means that the archive has no such field, so even a valid picture path in
  // the values is ignored.
  a->DAT.CorrCampiDef3[32] = 0;
  EXPECT_EQ(MasterFolderFieldPicture(a, {picture, QString()}), QString()) << "the archive lacks the field";
}

TEST_F(MasterEntryToolsTest, ANewElementIsAnnouncedWhileTheOptionAsksAndTheTickSwitchesItOff) {
  insertingClients();
  ASSERT_TRUE(core::SaveSystemData());
  core::SystemData().WarnMasterInsert = false;
  // With the option off, only a true second argument brings the message, and then without the tick
  // to switch it off. With the option on, the message comes by itself and offers the tick.
  AnnounceMasterInsertion(false, false);
  EXPECT_TRUE(port.boxes().isEmpty());
  AnnounceMasterInsertion(false, true);
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes()[0].text, QStringLiteral("Inserimento effettuato"));
  EXPECT_FALSE(port.boxes()[0].showDontShowAgain);

  core::SystemData().WarnMasterInsert = true;
  ASSERT_TRUE(core::SaveSystemData());
  AnnounceMasterInsertion(false, false);
  ASSERT_EQ(port.boxes().size(), 2);
  EXPECT_TRUE(port.boxes()[1].showDontShowAgain);
  EXPECT_TRUE(core::SystemData().WarnMasterInsert);
  // Through the save of a new element, with the tick.
  port.tickDontShowAgainOnNextMessage();
  SetMasterFieldValue(1, QStringLiteral("VERDI LUCA"));
  SetMasterFieldValue(2, QStringLiteral("00043"));
  ASSERT_TRUE(SaveMasterRecord(true, false));
  ASSERT_EQ(port.boxes().size(), 3);
  EXPECT_EQ(port.boxes()[2].text, QStringLiteral("Inserimento effettuato"));
  EXPECT_FALSE(core::SystemData().WarnMasterInsert);
  // Memory is set back to true on purpose: the false seen after the load can then only have come
  // from the file.
  core::SystemData().WarnMasterInsert = true;
  ASSERT_TRUE(core::LoadSystemData());
  EXPECT_FALSE(core::SystemData().WarnMasterInsert) << "switched off in the file";
}

// Records the request and accepts with a fixed code in every mode, so whether the field is filled
// depends on the command and not on the dialog.
struct FixedFiscalCode : FiscalCodeDialog {
  FiscalCodeRequest asked;
  bool run(const FiscalCodeRequest& request, QString& code) override {
    asked = request;
    code = QStringLiteral("RSSMRA");
    return true;
  }
};

TEST_F(MasterEntryToolsTest, TheFiscalCodeTakenBackFillsItsFieldOnlyWhileEditing) {
  storage::PArchivio a = writeClients({{"ROSSI MARIO", "", "", "", ""}});
  a->DAT.CorrCampiDef3[1] = 1;
  a->DAT.CorrCampiDef3[10] = 2;
  FixedFiscalCode dialog;
  // The installed pointer refers to a local object, so it is taken out again at the end of the
  // test, before the object is destroyed.
  InstallFiscalCodeDialog(&dialog);
  MasterRecordsState& f = prepareModify(a);
  EXPECT_TRUE(MasterFiscalCodeCommand());
  EXPECT_EQ(dialog.asked.surname, QStringLiteral("ROSSI"));
  EXPECT_EQ(dialog.asked.name, QStringLiteral("MARIO"));
  EXPECT_TRUE(dialog.asked.allowReturn);
  EXPECT_EQ(MasterFieldValue(2), QStringLiteral("RSSMRA"));
  EXPECT_TRUE(f.Modified);
  // The field is emptied first, so a code left from the first run cannot pass for one written in
  // view mode. The dialog still returns true there, yet the command must return false and write
  // nothing.
  SetMasterFieldValue(2, QString());
  f.Mode = MasterFormMode::View;
  EXPECT_FALSE(MasterFiscalCodeCommand());
  EXPECT_FALSE(dialog.asked.allowReturn);
  EXPECT_EQ(MasterFieldValue(2), QString());
  InstallFiscalCodeDialog(nullptr);
}

// Stands in for the notes window: keeps the request and reports one saved line.
struct SavingNotes : NotesEditor {
  NotesEditorRequest asked;
  NotesEditorResult run(const NotesEditorRequest& request) override {
    asked = request;
    return {.saved = true, .lines = {QStringLiteral("Chiamare prima di consegnare")}, .zoom = 0};
  }
};

TEST_F(MasterEntryToolsTest, TheNotesOfTheElementGoIntoItsNotesField) {
  storage::PArchivio a = writeClients({{"ROSSI MARIO", "", "", "", ""}});
  a->DAT.NcNote = 24;
  a->DAT.CorrCampiDef3[24] = 1;
  // The note returned has 28 characters and the field is set to 20, so it cannot fit whole. The
  // check below asks only that the field is no longer blank.
  a->DatiCampi[1].LunghCampo = 20;
  SavingNotes editor;
  InstallNotesEditor(&editor);
  MasterRecordsState& f = prepareModify(a);
  EXPECT_TRUE(MasterToolsFor(a, f).notes);
  EXPECT_TRUE(MasterNotesCommand(QStringLiteral("ROSSI MARIO")));
  EXPECT_FALSE(MasterFieldValue(1).trimmed().isEmpty());
  EXPECT_TRUE(f.Modified);
  // Notes are offered while modifying but not while inserting, with the same archive settings.
  f.Mode = MasterFormMode::Insert;
  EXPECT_FALSE(MasterToolsFor(a, f).notes);
  InstallNotesEditor(nullptr);
}

TEST_F(MasterEntryToolsTest, AModuleThatReadsTheArchiveAgainLeavesTheFormWithoutItsElement) {
  storage::PArchivio a = writeClients({{"ROSSI MARIO", "00017", "", "", ""}});
  MasterRecordsState& f = prepareModify(a);
  storage::PuntElem seen = nullptr;
  // The lambda runs inside the call, so it sees the current element as CallOtherModule has set it
  // for the other module.
  EXPECT_TRUE(CallOtherModule([&] { seen = a->PElemtr; }));
  EXPECT_EQ(seen, f.Element) << "the other module finds the form's element as the current one";
  EXPECT_TRUE(port.boxes().isEmpty());
  // Read again from its file, the archive gives the form the same element back.
  EXPECT_TRUE(CallOtherModule([&] { ASSERT_TRUE(storage::LoadArchive(a, QStringLiteral("CLIENTI"), false, true)); }));
  // Only a non-null element is asked for, not the old address, since a reload may build the
  // elements anew.
  EXPECT_NE(f.Element, nullptr);
  EXPECT_TRUE(port.boxes().isEmpty());
  // Taken out of the list by the other module: the form lets it go.
  EXPECT_FALSE(CallOtherModule([&] { storage::RemoveElement(a, a->PElemtr); }));
  // Both the form's pointer and the archive's current element must be null, or later code would
  // follow a pointer to an element no longer in the list.
  EXPECT_EQ(f.Element, nullptr);
  EXPECT_EQ(a->PElemtr, nullptr);
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes()[0].text.contains(QStringLiteral("L’archivio è stato ricaricato")));
  // With a name typed: "Salva" says the element is gone, and leaving asks nothing, as nothing
  // can be saved to it any more (a "Sì" to "Salvare le modifiche" would keep the window open).
  SetMasterFieldValue(1, QStringLiteral("ROSSI MARIA"));
  f.Modified = true;
  // Drops the reload message, so the single box counted below covers both calls: the save reports
  // the missing element and the close adds no question, although Modified is set.
  port.clear();
  EXPECT_FALSE(SaveMasterRecord(true, false));
  EXPECT_TRUE(AskSaveOnClose());
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes()[0].text, QStringLiteral("Errore: Elemento non più presente nell'archivio CLIENTI"));
}

}  // namespace

namespace {

TEST_F(MasterEntryToolsTest, ThePrintedRecordHasItsTitlesAboveTheFields) {
  storage::PArchivio a = writeClients({{"ROSSI MARIO", "00042", "", "", ""}});
  prepareModify(a);
  const QList<QStringList> rows = MasterPrintRows({1, 2}, false, QStringLiteral("Cliente storico"));
  // Five rows: the titles, fields 1 and 2, one row not checked here, and last the text passed as
  // third argument, in the value column.
  ASSERT_EQ(rows.size(), 5);
  EXPECT_EQ(rows[0], (QStringList{"N.", "Campo", "Valore"}));
  EXPECT_EQ(rows[1][0], QStringLiteral("1"));
  EXPECT_EQ(rows[1][2], QStringLiteral("ROSSI MARIO"));
  EXPECT_EQ(rows[2][2], QStringLiteral("00042"));
  EXPECT_EQ(rows[4][2], QStringLiteral("Cliente storico"));
}

}  // namespace
