// The master-record form's element without a window: presets saved without showing, the save
// path with its key questions, the stock adjustment of a changed article quantity, automatic
// codes, consecutive insertion and deletion.
#include "masters/master_entry.h"

#include <gtest/gtest.h>

#include "core/lock_slots.h"
#include "core/multi_user.h"
#include "core/number_format_parse.h"
#include "core/packed_date.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "masters/article_stock_hooks.h"
#include "masters/master_codes.h"
#include "masters/master_edit_walk.h"
#include "masters/master_entry_variants.h"
#include "masters/master_records.h"
#include "masters/search_dialog.h"
#include "masters/search_state.h"
#include "masters/variant_entry.h"
#include "search_fixture.h"
#include "storage/archive_load.h"
#include "storage/archive_names.h"
#include "storage/archive_options.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/field_updates.h"
#include "storage/record_file.h"
#include "storage/record_layout.h"
#include "support/worker_processes.h"
#include "warehouse/journal_store.h"

using namespace masters;

namespace {

struct CountingForm : MasterEntryDialog {
  int opened = 0;
  void runModal(bool) override { ++opened; }
};

class MasterEntryTest : public masters_testing::SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    InstallMasterEntryDialog(&form);
  }
  void TearDown() override {
    InstallMasterEntryDialog(nullptr);
    SearchTest::TearDown();
  }

  // Field 1 is the control field; automatic codes of `width` digits into codeField.
  static void useCodes(storage::PArchivio a, int codeField, int width) {
    a->DAT.ContrDuplPivaCodFiscOk = false;
    a->DAT.CAMPO_EL_CONTR = 1;
    a->DAT.InserCodAutoOk = true;
    a->DAT.NUMC_CODICE_AUT = codeField;
    a->DAT.LUNG_CODICE_AUT = width;
  }

  // Clients: name (predefined 1) is the control field, "Codice" the automatic 5-digit code.
  storage::PArchivio clients(const QList<masters_testing::ClientRow>& rows) {
    storage::PArchivio a = writeClients(rows);
    a->DAT.CorrCampiDef3[1] = 1;
    useCodes(a, 2, 5);
    return a;
  }

  // Articles: code 6 (predefined 1, automatic), description 20 (3), quantity 8 (22), unit 2 (4).
  storage::PArchivio articles(const QList<QString>& records) {
    WriteSchema(QStringLiteral("ARTICOLI"),
                {QStringLiteral("Codice Articolo"), QStringLiteral("Descrizione"), QStringLiteral("Quantità Attuale"),
                 QStringLiteral("Unità")},
                {6, 20, 8, 2}, storage::GetRecordClassForLength(37));
    QList<std::tuple<QString, int, bool>> rows;
    int code = 0;
    for (const QString& r : records) rows.append({r, ++code, false});
    WriteRecords(QStringLiteral("ARTICOLI"), storage::GetRecordClassForLength(37), rows, storage::AArticoli78);
    storage::PArchivio a = storage::ArticlesArchive();
    EXPECT_TRUE(storage::LoadArchive(a, QStringLiteral("ARTICOLI"), false, true));
    a->DAT.CorrCampiDef3[1] = 1;
    a->DAT.CorrCampiDef3[3] = 2;
    a->DAT.CorrCampiDef3[22] = 3;
    a->DAT.CorrCampiDef3[4] = 4;
    useCodes(a, 1, 6);
    a->DAT.InsCodBarAutoOk = false;  // its default barcode field is the description here
    return a;
  }

  // The archive read again from its file, as after a restart.
  static QStringList reloadedNames(storage::PArchivio a, const QString& name, int field) {
    storage::FreeElementList(a);
    EXPECT_TRUE(storage::LoadArchive(a, name, false, true));
    QStringList names;
    for (storage::PuntElem e = a->PE; e != nullptr; e = e->Psucc)
      names << storage::GetElementField(a, e, field).trimmed();
    return names;
  }

  CountingForm form;
};

TEST_F(MasterEntryTest, PresetsSavedWithoutShowingCreateTheRecordAndNoFormAppears) {
  storage::PArchivio a = clients({{"ROSSI", "00001", "", "", ""}});
  ClearMasterPresetValues();
  AddMasterPresetValue(QStringLiteral("  VERDI LUCA E FIGLI SNC DI VERDI  "), 1);  // cut to 20
  AddMasterPresetValue(QStringLiteral("ignored"), 40);                             // the archive lacks it
  AddMasterPresetValueIfFilled(QStringLiteral("   "), 1);                          // blank: not queued
  EXPECT_EQ(MasterRecords().PresetFields, QStringLiteral("1|40|"));

  EXPECT_TRUE(InsertMasterRecord(a, {.applyPresets = true, .saveWithoutShowing = true}));
  EXPECT_EQ(form.opened, 0);
  EXPECT_TRUE(MasterRecords().MasterRecordSaved);
  EXPECT_FALSE(MasterRecords().Modified);
  EXPECT_EQ(reloadedNames(a, QStringLiteral("CLIENTI"), 1),
            (QStringList{QStringLiteral("ROSSI"), QStringLiteral("VERDI LUCA E FIGLI S")}));
  EXPECT_EQ(storage::GetElementField(a, storage::GetLastElement(a->PE), 2).trimmed(), QStringLiteral("00002"));
}

TEST_F(MasterEntryTest, AutomaticCodeFollowsTheHighestAndCountsALetterCodeAsOne) {
  storage::PArchivio a = clients({{"A", "00041", "", "", ""}, {"B", "ABC", "", "", ""}, {"C", "00007", "", "", ""}});
  a->DatiCampi[2].LunghCampo = 6;
  MasterRecords().FormArchive = a;
  EXPECT_EQ(NextMasterCode(true), QStringLiteral("00042"));
  MasterRecords().StartCode = 100;
  EXPECT_EQ(NextMasterCode(false), QStringLiteral("00100"));
  EXPECT_EQ(MasterRecords().StartCode, 101);
}

TEST_F(MasterEntryTest, ADeclinedKeyQuestionLeavesTheFormUnsavedAndModified) {
  storage::PArchivio a = clients({{"ROSSI", "00001", "", "", ""}});
  struct Case {
    const char* name;
    const char* question;
  };
  const Case cases[] = {{"", "Campo \"Ragione Sociale\" vuoto confermi inserimento"},
                        {"ROSSI", "Campo \"Ragione Sociale\" duplicato confermi inserimento"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    ASSERT_TRUE(InsertMasterRecord(a, {}) == false);
    SetMasterFieldValue(1, QString::fromUtf8(c.name));
    MasterRecords().Modified = true;
    port.answerNext(2);
    EXPECT_FALSE(MasterSaveCommand(CurrentMasterEntryInput())) << "the form stays open";
    EXPECT_EQ(port.boxes().last().text, QString::fromUtf8(c.question));
    EXPECT_FALSE(MasterRecords().MasterRecordSaved);
    EXPECT_TRUE(MasterRecords().Modified);
    EXPECT_EQ(storage::CountElements(a->PE), 1);
  }
}

TEST_F(MasterEntryTest, AChangedArticleQuantityPostsTheDifferenceToTheWarehouse) {
  storage::PArchivio a = articles({QStringLiteral("000001VITE M6             5       PZ")});
  MasterRecordsState& f = MasterRecords();
  for (int pass = 0; pass < 2; ++pass) {  // 5 becomes 8, then 8 stays 8 and nothing is posted
    SCOPED_TRACE(pass);
    f.FormArchive = a;
    f.Element = a->PE;
    storage::ReadElementText(a, a->PE, f.WorkingRecordText);
    OpenMasterElement(MasterFormMode::Modify, true);
    SetMasterFieldValue(3, QStringLiteral("8"));
    EXPECT_TRUE(MasterSaveCommand(CurrentMasterEntryInput()));
    EXPECT_TRUE(f.MasterRecordSaved);
    const QList<warehouse::REC_PNOT2v> posted =
        warehouse::ReadJournalPostings(2026, warehouse::JournalKind::StockQuantity);
    ASSERT_EQ(posted.size(), 1);
    const warehouse::REC_PNOT2v& m = posted.first();
    EXPECT_EQ(m.TpMovPN, 9);
    EXPECT_EQ(m.ForCli, QStringLiteral("Modifica Anagrafica"));
    EXPECT_EQ(m.CodArt3, QStringLiteral("000001"));
    EXPECT_EQ(m.UM, QStringLiteral("PZ"));
    EXPECT_EQ(m.QTA, 3.0);
    EXPECT_EQ(m.PnImporto, 5.0);
    EXPECT_EQ(m.PnCosto, 8.0);
    EXPECT_EQ(core::PackDate(m.PNG, m.PNM, m.PNA), core::TodayPacked());
  }
  EXPECT_EQ(reloadedNames(a, QStringLiteral("ARTICOLI"), 3), QStringList{QStringLiteral("8")});
}

// The stock moved on file while the window was open (a sale of 2): the 3 typed over the 5 shown
// move the stock as stored, and the window then shows it; a second save with nothing typed posts
// nothing.
TEST_F(MasterEntryTest, AQuantityTypedMovesTheStockAsStoredByWhatWasTyped) {
  storage::PArchivio a = articles({QStringLiteral("000001VITE M6             5       PZ")});
  MasterRecordsState& f = MasterRecords();
  f.FormArchive = a;
  f.Element = a->PE;
  storage::ReadElementText(a, a->PE, f.WorkingRecordText);
  OpenMasterElement(MasterFormMode::Modify, true);
  ASSERT_TRUE(storage::AddToElementNumericField(a, a->PE, 3, -2));
  SetMasterFieldValue(3, QStringLiteral("8"));
  ASSERT_TRUE(SaveAndContinue());
  EXPECT_EQ(MasterFieldValue(3), QStringLiteral("6"));
  ASSERT_TRUE(SaveAndContinue());
  QStringList movements;
  for (const warehouse::REC_PNOT2v& m : warehouse::ReadJournalPostings(2026, warehouse::JournalKind::StockQuantity))
    movements << QStringLiteral("%1 %2 -> %3").arg(m.QTA).arg(m.PnImporto).arg(m.PnCosto);
  EXPECT_EQ(movements, QStringList{QStringLiteral("3 3 -> 6")});
  EXPECT_EQ(reloadedNames(a, QStringLiteral("ARTICOLI"), 3), QStringList{QStringLiteral("6")});
}

TEST_F(MasterEntryTest, ThreeConsecutiveArticlesFromStartCode100) {
  storage::PArchivio a = articles({QStringLiteral("000001VITE M6             5       PZ")});
  ASSERT_FALSE(InsertMasterRecord(a, {}));
  MasterRecordsState& f = MasterRecords();
  SetMasterFieldValue(2, QStringLiteral("DADO"));
  MasterEntryInput input = CurrentMasterEntryInput();
  input.startCode = 100;
  input.insertion = {.run = true, .count = 3, .useStartCode = true, .addCodeToName = true};
  EXPECT_TRUE(MasterSaveCommand(input));
  EXPECT_EQ(f.StartCode, 103);
  EXPECT_TRUE(port.boxes().isEmpty());
  EXPECT_EQ(reloadedNames(a, QStringLiteral("ARTICOLI"), 2),
            (QStringList{QStringLiteral("VITE M6"), QStringLiteral("DADO 000100"), QStringLiteral("DADO 000101"),
                         QStringLiteral("DADO 000102")}));
}

TEST_F(MasterEntryTest, DeletionRemovesTheRecordAndTheElement) {
  storage::PArchivio a = clients({{"ROSSI", "00001", "", "", ""}, {"VERDI", "00002", "", "", ""}});
  MasterRecordsState& f = MasterRecords();
  f.FormArchive = a;
  f.Element = a->PE;
  f.Mode = MasterFormMode::Delete;
  EXPECT_TRUE(MasterSaveCommand(CurrentMasterEntryInput()));
  EXPECT_EQ(f.Element, nullptr);
  EXPECT_EQ(reloadedNames(a, QStringLiteral("CLIENTI"), 1), QStringList{QStringLiteral("VERDI")});
}

TEST_F(MasterEntryTest, DeleteAllShowsTheFormOnceAndDeletesTheOthersWithoutIt) {
  storage::PArchivio a = clients({{"ROSSI", "00001", "", "", ""},
                                  {"VERDI", "00002", "", "", ""},
                                  {"BIANCHI", "00003", "", "", ""},
                                  {"NERI", "00004", "", "", ""}});
  struct ChooseThree : SearchDialog {
    void runModal() override {
      for (storage::PuntElem e = Search().archive->PE; e != nullptr; e = e->Psucc) e->ValidoSel = e->CodiceInt != 4;
      Search().confirmed = true;
    }
  } chooser;
  InstallSearchDialog(&chooser);
  struct DeleteAllForm : MasterEntryDialog {
    int opened = 0, remaining = 0;
    void runModal(bool) override {
      ++opened;
      remaining = RemainingSelectedElements();
      MasterEntryInput input = CurrentMasterEntryInput();
      input.options.deleteAll = true;
      MasterSaveCommand(input);
    }
  } deleting;
  InstallMasterEntryDialog(&deleting);
  EditMasterRecords(a, MasterEditMode::Delete);
  InstallSearchDialog(nullptr);
  EXPECT_EQ(deleting.opened, 1);
  EXPECT_EQ(deleting.remaining, 2);
  EXPECT_EQ(reloadedNames(a, QStringLiteral("CLIENTI"), 1), QStringList{QStringLiteral("NERI")});
}

TEST_F(MasterEntryTest, ClosingAfterTypingAsksToSaveAndAfterViewingAsksNothing) {
  storage::PArchivio a = clients({{"ROSSI", "00001", "", "", ""}});
  ASSERT_FALSE(InsertMasterRecord(a, {}));
  SetMasterFieldValue(1, QStringLiteral("BIANCHI"));
  MasterRecords().Modified = true;
  port.answerNext(0);
  EXPECT_FALSE(AskSaveOnClose()) << "Annulla keeps the form open";
  port.answerNext(1);
  EXPECT_TRUE(AskSaveOnClose());
  EXPECT_TRUE(MasterRecords().MasterRecordSaved);
  EXPECT_EQ(storage::CountElements(a->PE), 2);
  MasterRecords().Mode = MasterFormMode::View;
  MasterRecords().Modified = true;
  EXPECT_TRUE(AskSaveOnClose());
}

TEST_F(MasterEntryTest, SaveAndContinueWritesTheElementAndKeepsItOpen) {
  storage::PArchivio a = clients({{"ROSSI", "00001", "", "", ""}});
  MasterRecordsState& f = MasterRecords();
  f.FormArchive = a;
  f.Element = a->PE;
  storage::ReadElementText(a, a->PE, f.WorkingRecordText);
  OpenMasterElement(MasterFormMode::Modify, true);
  SetMasterFieldValue(1, QStringLiteral("ROSSI SPA"));
  f.Modified = true;
  ASSERT_TRUE(SaveAndContinue());
  EXPECT_TRUE(f.MasterRecordSaved);
  EXPECT_FALSE(f.Modified);
  EXPECT_EQ(f.Element, a->PE) << "the form stays on its element";
  EXPECT_TRUE(a->PE->STR_ELEM.text().startsWith(QStringLiteral("ROSSI SPA")));
  SetMasterFieldValue(1, QStringLiteral("ROSSI SPA UNO"));
  ASSERT_TRUE(SaveAndContinue());
  EXPECT_EQ(reloadedNames(a, QStringLiteral("CLIENTI"), 1), QStringList{QStringLiteral("ROSSI SPA UNO")});
}

TEST_F(MasterEntryTest, ANewProductionBatchPutsTheLotAfterTheCodeWithoutItsOldLot) {
  storage::PArchivio a = articles({QStringLiteral("A1+L01VITE M6             5       PZ")});
  core::SystemData().ProductionModuleOff = false;
  a->DAT.CorrCampiDef3[63] = 4;  // the unit field stands for "Lotto di Produzione" here
  MasterRecordsState& f = MasterRecords();
  f.FormArchive = a;
  f.Element = a->PE;
  storage::ReadElementText(a, a->PE, f.WorkingRecordText);
  LoadMasterGrid();
  ApplyProductionBatch(QStringLiteral(" L2 "));
  EXPECT_EQ(MasterFieldValue(1), QStringLiteral("A1+L2"));
  EXPECT_EQ(MasterFieldValue(4), QStringLiteral("L2"));
  // Without the lot dialog nothing is duplicated and the element stays as it was.
  f.Mode = MasterFormMode::Modify;
  f.NewBatchMode = true;
  f.MasterRecordSaved = false;
  EXPECT_FALSE(MasterSaveCommand(CurrentMasterEntryInput()));
  EXPECT_FALSE(f.MasterRecordSaved);
  EXPECT_EQ(storage::CountElements(a->PE), 1);
}

// Another station has "Nuovo" of the articles open: "Duplica" and "Duplica x Nuovo Lotto" of this
// station, which insert too, wait for the archive's insertion lock as "Nuovo" does; given up, they
// take no code and save nothing.
TEST_F(MasterEntryTest, ACopyWaitsForTheInsertionAnotherStationHolds) {
  storage::PArchivio a = articles({QStringLiteral("000001VITE M6             5       PZ")});
  core::SystemData().ProductionModuleOff = false;
  a->DAT.CorrCampiDef3[63] = 4;  // the unit field stands for "Lotto di Produzione" here
  auto& lotDialog = InstalledArticleStockHooks().lotDialog;
  const auto keptLotDialog = lotDialog;
  lotDialog = [](const QString&, const QString&, const QString&, LotDialogMode, LotChoice& choice) {
    choice.lot = QStringLiteral("L2");
    return true;
  };
  // Two stations on the data folder, its control files made as the program's start makes them.
  core::WorkingFolders().ServerFolder = core::MakeDataRelativeFolder(dataFolder());
  core::WS().MultiUserMode = true;
  core::WS().StationCount = 2;
  ASSERT_TRUE(core::CreateInfoMuFile());
  core::WS().WorkstationUserCode = 2;
  ASSERT_TRUE(core::LockArchiveFile(storage::MakeElementFileName(QStringLiteral("RecArc"), a->TipoArc7, 0),
                                    QStringLiteral("Anagrafica")));
  core::WS().WorkstationUserCode = 1;
  const std::pair<const char*, bool (*)()> copies[] = {{"Duplica", DuplicateAsNew},
                                                       {"Duplica x Nuovo Lotto", DuplicateAsNewBatch}};
  for (const auto& [command, copy] : copies) {
    SCOPED_TRACE(command);
    MasterRecordsState& f = MasterRecords();
    f.FormArchive = a;
    f.Element = a->PE;
    f.Mode = MasterFormMode::Modify;
    storage::ReadElementText(a, a->PE, f.WorkingRecordText);
    LoadMasterGrid();
    port.clear();
    port.answerNext(2);  // "Riprovare": No
    EXPECT_FALSE(copy());
    EXPECT_EQ(port.boxes().value(0).text,
              QStringLiteral("L'Archivio Anagrafica risulta occupato dalla postazione N° 2 - . Riprovare"));
    EXPECT_EQ(port.boxes().size(), 1) << "no new code asked for";
    EXPECT_EQ(storage::CountElements(a->PE), 1);
    EXPECT_EQ(f.Mode, MasterFormMode::Modify);
  }
  lotDialog = keptLotDialog;
}

// A client's window ("Modifica") takes a new code with "Assegna Nuovo Codice"; another station
// saves a new client under the same code before this one saves (here outside any window, so the
// lock lasts the command only). "Salva" then says so and writes nothing: the code is never saved
// twice, and a code taken again is saved.
TEST_F(MasterEntryTest, ANewCodeAnotherStationSavedMeanwhileIsNotSavedAgain) {
  storage::PArchivio a = clients({{"ROSSI", "00001", "", "", ""}, {"BIANCHI", "00002", "", "", ""}});
  // The code rules as the archive's option files keep them: every station reads them so.
  ASSERT_TRUE(storage::SaveArchiveOptions(a));
  ASSERT_TRUE(storage::SaveArchiveSharedOptions(a));
  testing_support::JoinSharedStations(1, 2);
  ASSERT_TRUE(core::CreateInfoMuFile());
  MasterRecordsState& f = MasterRecords();
  f.FormArchive = a;
  f.Element = a->PE->Psucc;
  f.Mode = MasterFormMode::Modify;
  f.TakenCode.clear();
  storage::ReadElementText(a, f.Element, f.WorkingRecordText);
  LoadMasterGrid();
  port.clear();
  port.answerNext(1);  // "Confermi variazione Codice": Sì
  ASSERT_TRUE(AssignNewCodeCommand());
  EXPECT_EQ(MasterFieldValue(2), QStringLiteral("00003"));
  ASSERT_TRUE(testing_support::WorkOnAnotherStation([] {
    ClearMasterPresetValues();
    AddMasterPresetValue(QStringLiteral("VERDI"), 1);
    EXPECT_TRUE(InsertMasterRecord(storage::ClientsArchive(), {.applyPresets = true, .saveWithoutShowing = true}));
  }));
  EXPECT_FALSE(SaveMasterRecord(true, false));
  ASSERT_EQ(port.boxes().size(), 2);
  EXPECT_EQ(
      port.boxes()[1].text,
      QStringLiteral("Errore: Il codice 00003 è già stato salvato per un altro elemento: assegnare un nuovo codice"));
  EXPECT_TRUE(f.Modified) << "the values stay to be saved";
  const auto storedCodes = [a] {
    QStringList codes;
    for (storage::PuntElem e = a->PE; e != nullptr; e = e->Psucc)
      codes << storage::GetElementRawField(a, e, 2).trimmed();
    return codes;
  };
  EXPECT_EQ(reloadedNames(a, QStringLiteral("CLIENTI"), 1),
            (QStringList{QStringLiteral("ROSSI"), QStringLiteral("BIANCHI"), QStringLiteral("VERDI")}));
  EXPECT_EQ(storedCodes(), (QStringList{QStringLiteral("00001"), QStringLiteral("00002"), QStringLiteral("00003")}));
  // The code taken again is the next one, and saved.
  f.Element = a->PE->Psucc;
  storage::ReadElementText(a, f.Element, f.WorkingRecordText);
  LoadMasterGrid();
  port.answerNext(1);
  ASSERT_TRUE(AssignNewCodeCommand());
  EXPECT_TRUE(SaveMasterRecord(true, false));
  reloadedNames(a, QStringLiteral("CLIENTI"), 1);
  EXPECT_EQ(storedCodes(), (QStringList{QStringLiteral("00001"), QStringLiteral("00004"), QStringLiteral("00003")}));
}

// The variants window confirming two sizes of the base article.
struct TwoSizes : VariantsDialog {
  bool run(const VariantSetup& setup, const QString&, std::vector<VariantRow>& rows) override {
    for (const char* size : {"XL", "M"}) {
      rows.push_back(VariantRow(rows[0].size()));
      VariantLengthFaults faults;
      ComposeVariantRow(rows, int(rows.size()) - 1, VariantMode::List, setup.fields, QString::fromLatin1(size),
                        QString(), {}, {}, faults);
    }
    return true;
  }
};

TEST_F(MasterEntryTest, EachConfirmedVariantIsSavedAsAnArticle) {
  storage::PArchivio a = articles({QStringLiteral("000001VITE M6             5       PZ")});
  a->DAT.CorrCampiDef3[50] = 4;  // the unit field stands for the size here
  a->DAT.CAMPO_EL_CONTR = 2;     // the code is too short to tell the variants apart
  core::SystemData().SizeColourEntryMode = 1;
  EXPECT_EQ(VariantsButtonCaption(a, MasterFormMode::Insert), QStringLiteral("Unità"));
  EXPECT_EQ(VariantsButtonCaption(a, MasterFormMode::Modify), QString());
  TwoSizes window;
  InstallVariantsDialog(&window);
  InsertMasterRecord(a, {});
  SetMasterFieldValue(2, QStringLiteral("MAGLIA"));
  EXPECT_TRUE(InsertVariantArticles());
  InstallVariantsDialog(nullptr);
  EXPECT_TRUE(MasterRecords().MasterRecordSaved);
  EXPECT_EQ(reloadedNames(a, QStringLiteral("ARTICOLI"), 2),
            (QStringList{QStringLiteral("VITE M6"), QStringLiteral("MAGLIA-XL -"), QStringLiteral("MAGLIA-M -")}));
}

// The notes of an element written for the record's window ("#A", or "#T" for every window) are
// shown as its window opens on it, in modify, view and delete mode alike; other notes wait for
// their own windows.
TEST_F(MasterEntryTest, NotesMeantForTheRecordWindowAreShownAsItOpens) {
  struct Case {
    const char* name;  // the notes' summary shares the name field here
    MasterFormMode mode;
    bool shown;
  };
  const Case cases[] = {
      {"ROSSI #A VEDI NOTE", MasterFormMode::Modify, true},
      {"ROSSI #a VEDI NOTE", MasterFormMode::View, true},
      {"ROSSI #T VEDI NOTE", MasterFormMode::Delete, true},
      {"ROSSI #F VEDI NOTE", MasterFormMode::Modify, false},
      {"ROSSI", MasterFormMode::View, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    storage::PArchivio a = clients({{QString::fromLatin1(c.name), "00001", "", "", ""}});
    a->DAT.CorrCampiDef3[a->DAT.NcNote] = 1;
    a->DAT.TpVisMessNote = 2;  // the warning as a message
    port.clear();
    ShowMasterRecord(a, a->PE, c.mode, false, false);
    EXPECT_EQ(form.opened, 1);
    form.opened = 0;
    ASSERT_EQ(port.boxes().size(), c.shown ? 1 : 0);
    if (c.shown) EXPECT_EQ(port.boxes()[0].text, QStringLiteral("ATTENZIONE!  VEDI NOTE"));
  }
}

// The window opens on its values readied as the cursor leaving its first row readies them: a
// field computed by a formula shows what its formula gives now, in insert and modify mode.
TEST_F(MasterEntryTest, AFormulaFieldIsComputedWhenTheWindowOpens) {
  storage::PArchivio a = clients({{"ROSSI", "00021", "", "", ""}});
  a->DAT.InserCodAutoOk = false;
  a->DatiCampi[3].LFORM = QStringLiteral("[Codice]*2");
  ShowMasterRecord(a, a->PE, MasterFormMode::Modify, false, false);
  EXPECT_EQ(core::TextToFloatDef0(MasterFieldValue(3), 12), 42.0);
  EXPECT_FALSE(MasterRecords().Modified) << "nothing typed";
  ClearMasterPresetValues();
  AddMasterPresetValue(QStringLiteral("7"), 8);  // the code field as "CODICE"
  a->DAT.CorrCampiDef3[8] = 2;
  InsertMasterRecord(a, {.applyPresets = true});
  EXPECT_EQ(core::TextToFloatDef0(MasterFieldValue(3), 12), 14.0);
}

// Another station of the network saved a client while this one's list was already read: a new
// client of the same name is still told a duplicate, since the insertion reads the archive again
// when another station changed it.
TEST_F(MasterEntryTest, AnInsertionSeesTheClientAnotherStationSaved) {
  storage::PArchivio a = clients({{"ROSSI", "00001", "", "", ""}});
  a->DAT.ContrDuplFinalOk = true;
  a->DAT.InserCodAutoOk = false;
  // The key rules as the archive's option files keep them: every station reads them so.
  ASSERT_TRUE(storage::SaveArchiveOptions(a));
  ASSERT_TRUE(storage::SaveArchiveSharedOptions(a));
  // A new client's record made ready by the caller (the import's way), named VERDI.
  const auto prepareVerdi = [] {
    QString& text = MasterRecords().PreparedMasterRecordText;
    text.clear();
    storage::InitRecordText(text, true);
    storage::SetField(storage::ClientsArchive(), text, QStringLiteral("VERDI"), 1);
  };
  testing_support::JoinSharedStations(1, 2);
  ASSERT_TRUE(core::CreateInfoMuFile());
  ASSERT_TRUE(testing_support::WorkOnAnotherStation([&] {
    prepareVerdi();
    EXPECT_TRUE(InsertMasterRecord(storage::ClientsArchive(), {.usePreparedText = true, .saveWithoutShowing = true}));
  }));
  ASSERT_EQ(storage::CountElements(a->PE), 1) << "this station's list as it was read";
  port.clear();
  port.answerNext(2);  // "... duplicato confermi inserimento": No
  prepareVerdi();
  EXPECT_FALSE(InsertMasterRecord(a, {.usePreparedText = true, .saveWithoutShowing = true}));
  QStringList texts;
  for (const core::BoxRequest& box : port.boxes()) texts << box.text;
  EXPECT_TRUE(texts.contains(QStringLiteral("Campo \"Ragione Sociale\" duplicato confermi inserimento")))
      << texts.join(u'|').toStdString();
  EXPECT_EQ(reloadedNames(a, QStringLiteral("CLIENTI"), 1),
            (QStringList{QStringLiteral("ROSSI"), QStringLiteral("VERDI")}));
}

}  // namespace
