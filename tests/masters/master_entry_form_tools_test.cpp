// The master-record form's tools on screen: the commands offered by mode, "Duplica", the case
// commands of the grid's menu, copy and paste between two elements, the page "Foto", and the
// window that opens where it was closed with the keyboard in the grid.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

#include "accounts/accounts_services.h"
#include "accounts/accounts_state.h"
#include "accounts/cash_book_windows.h"
#include "accounts/deadline_ledger_chooser.h"
#include "core/folder_checks.h"
#include "core/grid_utilities.h"
#include "core/placeholder.h"
#include "core/reference_date.h"
#include "core/rich_text_viewer_hook.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/window_positions.h"
#include "core/working_folders.h"
#include "master_entry_fixture.h"
#include "masters/field_case_commands.h"
#include "masters/forms/master_entry_form.h"
#include "masters/forms/photo_frame.h"
#include "masters/master_entry.h"
#include "masters/master_entry_colours.h"
#include "masters/master_entry_doors.h"
#include "masters/master_entry_options.h"
#include "masters/master_entry_tools.h"
#include "masters/master_photo.h"
#include "masters/price_tables.h"
#include "storage/archive_load.h"
#include "storage/archive_names.h"
#include "storage/archive_options.h"
#include "storage/archive_tool_hooks.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "support/form_shots.h"
#include "support/fresh_installation_test.h"

using namespace masters;

namespace {

// Each test builds an archive with writeClients, sets its options on DAT or DatiCampi, and puts
// the first element on show with prepareModify. Only then does Prepare() or runModal() bring the
// form in line with them. MasterRecords() is one shared state, so a later change of f.Mode or
// f.Element reaches the form at its next Prepare(), not before.
class MasterEntryFormToolsTest : public masters_testing::MasterEntryFixture {
 protected:
  void TearDown() override {
    // Uninstalled before the base class takes its fixture down, so no entry dialog stays installed
    // for the test that runs next.
    InstallMasterEntryDialog(nullptr);
    MasterEntryFixture::TearDown();
  }
};

TEST_F(MasterEntryFormToolsTest, TheCommandsFollowTheMode) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "", "", ""}});
  // This option together with NUMC_CODICE_AUT = 2 makes field 2, "Codice", the one numbered
  // automatically; the tool tip checked at the end names that field.
  a->DAT.InserCodAutoOk = true;
  a->DAT.NUMC_CODICE_AUT = 2;
  a->DAT.ContrDuplPivaCodFiscOk = false;
  // With CAMPO_EL_CONTR = 1 this makes field 1 the duplicate key. The table below expects the
  // duplicate check only while inserting, even though the option stays on in all three modes.
  a->DAT.ContrDuplInserOk = true;
  a->DAT.CAMPO_EL_CONTR = 1;
  MasterRecordsState& f = prepareModify(a);
  TFormInser form;
  struct Case {
    MasterFormMode mode;
    bool duplicate, assignCode, fiscalCode, notes, folder, duplicateCheck, paste, labels;
  } cases[] = {
      {MasterFormMode::Modify, true, true, true, true, true, false, true, true},
      {MasterFormMode::Insert, false, true, true, false, false, true, true, false},
      {MasterFormMode::View, false, false, false, true, true, false, false, true},
  };
  // One form goes through all the modes in turn, so Prepare() has to hide again what the mode
  // before had shown: "Duplica" is there for Modify and must be gone for Insert.
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    f.Mode = c.mode;
    form.Prepare();
    // The window is never shown in this test, so isVisible() on the button would be false in every
    // mode; isVisibleTo(&form) tells whether it would appear with the form. Actions do not depend
    // on the window and are asked directly.
    EXPECT_EQ(form.BitBtn_Duplica->isVisibleTo(&form), c.duplicate);
    EXPECT_EQ(form.Action_Duplica->isVisible(), c.duplicate);
    EXPECT_EQ(form.Action_NuovoCodice->isVisible(), c.assignCode);
    EXPECT_EQ(form.Action_CodiceFiscale->isVisible(), c.fiscalCode);
    EXPECT_EQ(form.Action_Note->isVisible(), c.notes);
    EXPECT_EQ(form.Action_Cartella->isVisible(), c.folder);
    EXPECT_EQ(form.Action_Duplicato->isVisible(), c.duplicateCheck);
    EXPECT_EQ(form.Action_Incolla->isVisible(), c.paste);
    EXPECT_EQ(form.Action_Etichette->isVisible(), c.labels);
    EXPECT_FALSE(form.Action_Email->isVisible()) << "the clients of the fixture have no e-mail field";
  }
  EXPECT_EQ(form.Action_NuovoCodice->toolTip(),
            QStringLiteral("Assegna il primo codice disponibile al campo \"Codice\""));
  EXPECT_EQ(form.Action_Duplica->shortcut(), QKeySequence(Qt::Key_F12));
}

TEST_F(MasterEntryFormToolsTest, DuplicaSavesACopyAsANewElementAndLeavesTheOpenOneAsItWas) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "", "", ""}});
  a->DAT.ContrDuplPivaCodFiscOk = false;
  prepareModify(a);
  TFormInser form;
  form.Prepare();
  // Written into the cell with no move to another row, so "Duplica" has to take up a value whose
  // row has not been left yet.
  form.StringGrid1->item(0, 2)->setText(QStringLiteral("Ferramenta Colombo 2"));
  form.BitBtn_Duplica->click();
  // "Duplica" also closes the form, and as accepted, just as a save would.
  EXPECT_EQ(form.result(), int(QDialog::Accepted));
  ASSERT_EQ(storage::CountElements(a->PE), 2);
  // The first element must still hold the old name: the typed one belongs to the copy alone, which
  // is appended as the last element of the list.
  EXPECT_EQ(storage::GetElementField(a, a->PE, 1).trimmed(), QStringLiteral("Ferramenta Colombo"));
  EXPECT_EQ(storage::GetElementField(a, storage::GetLastElement(a->PE), 1).trimmed(),
            QStringLiteral("Ferramenta Colombo 2"));
  // The whole list is compared, so a second message, such as a warning about the copy, would fail
  // the test too.
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Inserimento effettuato")});
}

TEST_F(MasterEntryFormToolsTest, ACaseCommandTurnsTheValueAndMovesOn) {
  storage::PArchivio a = writeClients({{"rossi mario", "00017", "", "", ""}});
  MasterRecordsState& f = prepareModify(a);
  TFormInser form;
  form.Prepare();
  form.StringGrid1->setCurrentCell(0, 2);
  // The grid's menu holds one action for each entry of kFieldCaseCommands, and CaseCommandClick
  // takes the command as the integer value of its enumerator.
  ASSERT_EQ(form.PopupMenu_Grid->actions().size(), int(kFieldCaseCommands.size()));
  form.CaseCommandClick(int(FieldCaseCommand::SwapWords));
  EXPECT_EQ(form.StringGrid1->item(0, 2)->text(), QStringLiteral("mario rossi"));
  EXPECT_EQ(form.StringGrid1->currentRow(), 1);
  // The command before has moved the cursor on to row 1, so it is put back; otherwise the upper
  // case would be applied to "Codice".
  form.StringGrid1->setCurrentCell(0, 2);
  form.CaseCommandClick(int(FieldCaseCommand::Upper));
  // Rows count from 0 and fields from 1, so row 0 is field 1. The value had already been swapped
  // to "mario rossi", hence this order of the words in capitals.
  EXPECT_EQ(MasterFieldValue(1), QStringLiteral("MARIO ROSSI"));
  EXPECT_TRUE(f.Modified);
}

TEST_F(MasterEntryFormToolsTest, RicercaParolaFindsTheTextAndContinuaRicercaTheNextOne) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "", "", ""}});
  // Gives the word a second place to be found: the name of field 4, which is row 3, column 1. The
  // other one is the value of field 1, in row 0, column 2.
  a->DatiCampi[4].NomeCampo = QStringLiteral("Data ultima ferramenta");
  prepareModify(a);
  TFormInser form;
  form.Prepare();
  // "Continua Ricerca" has nothing to continue until a first search has been made, so it starts
  // disabled.
  EXPECT_FALSE(form.Action_TrovaAncora->isEnabled());
  form.ComboBox_Trova->setCurrentText(QStringLiteral("ferramenta"));
  form.Action_Trova->trigger();
  EXPECT_EQ(form.StringGrid1->currentRow(), 3);
  EXPECT_EQ(form.StringGrid1->currentColumn(), 1);
  ASSERT_TRUE(form.Action_TrovaAncora->isEnabled());
  form.Action_TrovaAncora->trigger();
  // The second hit lies above the first, so the search does not stop at the last row. It also
  // ignores case: "ferramenta" matches the value "Ferramenta Colombo".
  EXPECT_EQ(form.StringGrid1->currentRow(), 0);
  EXPECT_EQ(form.StringGrid1->currentColumn(), 2);
}

TEST_F(MasterEntryFormToolsTest, AnElementCopiedIsPastedIntoANewOneWithItsNextCode) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "18450,75", "", "S"}});
  // Field 2 is numbered automatically with codes five characters long, which is why the code after
  // 00017 is expected as 00018 with its leading zeros.
  a->DAT.InserCodAutoOk = true;
  a->DAT.NUMC_CODICE_AUT = 2;
  a->DAT.LUNG_CODICE_AUT = 5;
  core::WorkingFolders().ExchangeFolder = dataFolder();
  MasterRecordsState& f = prepareModify(a);
  TFormInser form;
  form.Prepare();
  // Pasting is offered only once something has been copied; the copy below enables it in the open
  // form, with no new Prepare().
  EXPECT_FALSE(form.Action_Incolla->isEnabled()) << "nothing copied yet";
  form.Action_Copia->trigger();
  EXPECT_TRUE(form.Action_Incolla->isEnabled());

  // Turns the shared state into that of a new element. The working text is emptied before
  // LoadMasterGrid() so that the grid starts blank, and Prepare() follows so that the form shows
  // it; in another order the copied record's values could still be on show and the paste would
  // prove nothing.
  f.Mode = MasterFormMode::Insert;
  f.Element = nullptr;
  f.WorkingRecordText.clear();
  LoadMasterGrid();
  form.Prepare();
  // The question about changing "Codice" belongs to the field checks, so they are switched on here
  // rather than left to the option's current value.
  form.CheckBox_Controllo->setChecked(true);
  // The answer is queued before the command because the box comes up, and must be answered, while
  // trigger() is still running.
  port.answerNext(1);  // "Confermi variazione Codice"
  form.Action_Incolla->trigger();
  EXPECT_EQ(form.StringGrid1->item(0, 2)->text(), QStringLiteral("Ferramenta Colombo"));
  // The one field that is not pasted as copied: 00017 already belongs to the source element, so
  // the new one gets the next code. Name and amount come over unchanged.
  EXPECT_EQ(form.StringGrid1->item(1, 2)->text(), QStringLiteral("00018"));
  EXPECT_EQ(form.StringGrid1->item(2, 2)->text(), QStringLiteral("18450,75"));
  EXPECT_TRUE(f.Modified);
}

// The duplicate key's row reads "* " before its name; pasting while the cursor is on it moves the
// cursor to the next row first, so the key is not checked on the values pasted over it.
TEST_F(MasterEntryFormToolsTest, PastingOnTheDuplicateKeysRowMovesOffItFirst) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "", "", "S"}});
  a->DAT.ContrDuplPivaCodFiscOk = false;
  a->DAT.ContrDuplInserOk = true;
  a->DAT.CAMPO_EL_CONTR = 1;
  a->DAT.InserCodAutoOk = false;  // no new code asked for after the paste
  a->DAT.InsCodBarAutoOk = false;
  core::WorkingFolders().ExchangeFolder = dataFolder();
  MasterRecordsState& f = prepareModify(a);
  TFormInser form;
  form.Prepare();
  // The star marks field 1 as the key chosen by CAMPO_EL_CONTR; the row below, an ordinary field,
  // shows its bare name.
  EXPECT_EQ(form.StringGrid1->item(0, 1)->text(), QStringLiteral("* Ragione Sociale"));
  EXPECT_EQ(form.StringGrid1->item(1, 1)->text(), QStringLiteral("Codice"));
  form.Action_Copia->trigger();
  f.Mode = MasterFormMode::Insert;
  f.Element = nullptr;
  f.WorkingRecordText.clear();
  LoadMasterGrid();
  form.Prepare();
  // Puts the cursor on the key's row, the case under test: leaving that row after the paste would
  // check a name the archive already holds.
  form.StringGrid1->setCurrentCell(0, 2);
  // Drops the boxes of the steps before, so that the final check counts only those raised by the
  // paste.
  port.clear();
  form.Action_Incolla->trigger();
  EXPECT_EQ(form.StringGrid1->currentRow(), 1);
  // The key's row is filled although the cursor has left it: the paste goes by field and not by
  // the cursor's position.
  EXPECT_EQ(form.StringGrid1->item(0, 2)->text(), QStringLiteral("Ferramenta Colombo"));
  EXPECT_TRUE(port.boxes().isEmpty()) << "the key's row was left before the paste: no duplicate told";
}

TEST_F(MasterEntryFormToolsTest, PictureOfThePhotoPage) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "18450,75", "12/03/2026", "S"}});
  // Set before Prepare(), like the archive's other options, since the form decides there which of
  // its tools and pages to offer.
  a->DAT.GestFotoOk = true;
  MasterRecordsState& f = prepareModify(a);
  f.FormCaption = QStringLiteral("Modifica Cliente");
  QImage picture(320, 200, QImage::Format_RGB32);
  picture.fill(QColor(0x3a, 0x6e, 0xa5));
  for (int x = 40; x < 280; ++x)
    for (int y = 60; y < 140; ++y) picture.setPixelColor(x, y, QColor(0xf2, 0xc1, 0x4e));
  // The path comes from the archive and the element on show, so the picture has to be stored at
  // exactly this place for the form to find it.
  const QString photo = storage::GetElementPhotoPath(a, f.Element);
  // QImage::save creates no folders, so the part of the path before the last slash is made first.
  ASSERT_TRUE(core::EnsureFolderExists(photo.left(photo.lastIndexOf(QLatin1Char('/')))));
  ASSERT_TRUE(picture.save(photo, "JPG"));
  TFormInser form;
  form.Prepare();
  form.resize(860, 420);
  form.PageControl_Right->setCurrentWidget(form.TabSheet_Foto);
  EXPECT_TRUE(form.Frame_Foto->HasPicture());
  ASSERT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormInser_foto")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  // "Cancella" only marks the photo: its file goes with the save.
  form.BitBtn_FotoCancella->click();
  EXPECT_FALSE(form.Frame_Foto->HasPicture());
  EXPECT_TRUE(QFile::exists(photo));
  // No field has been typed over, yet the save still has to carry out the photo's removal. Closing
  // the form without saving is what would leave the file in place.
  form.BitBtn_Salva->click();
  EXPECT_FALSE(QFile::exists(photo));
  form.PageControl_Right->setCurrentIndex(0);
}

TEST_F(MasterEntryFormToolsTest, TheFormOpensWhereItWasClosedWithTheKeyboardOnTheFirstValueToType) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "", "", ""}});
  a->DatiCampi[1].MODIF = 2;  // locked: the keyboard goes to the next row
  prepareModify(a);
  TFormInser form;
  QRect first;
  // The first opening moves the window and the next two must find it there. A third round is
  // needed to show that the place does not creep by a few pixels with each closing and opening.
  for (int opening = 0; opening < 3; ++opening) {
    SCOPED_TRACE(opening);
    form.Prepare();
    form.PlaceWindow();
    form.show();
    if (opening == 0) {
      // Moves the window off the place it was first given, so that a position merely worked out
      // afresh at the next opening would not match.
      form.setGeometry(form.geometry().translated(13, 17));
      first = form.geometry();
    }
    EXPECT_EQ(form.geometry(), first);
    EXPECT_EQ(form.focusWidget(), form.StringGrid1);
    // Field 1 is locked, so row 0 is passed over and the cursor waits in the value column of row
    // 1.
    EXPECT_EQ(form.StringGrid1->currentRow(), 1);
    EXPECT_EQ(form.StringGrid1->currentColumn(), 2);
    // Closing the form is what stores its place, so it has to come before the PlaceWindow() of the
    // next round.
    form.accept();
  }
  // The place is also read straight from its file, kept under a name made from the archive. The
  // record holds width and height rather than right and bottom edges, so it goes into a QRect as
  // it is.
  core::WindowPositionRecord kept;
  ASSERT_TRUE(core::ReadPositionFile(MasterFormPositionName(a), kept));
  EXPECT_EQ(QRect(kept.left, kept.top, kept.width, kept.height), first);
}

// The price table window that chooses table 12.
class ChoosingPriceTableEditor : public PriceTableEditor {
 public:
  // A copy of the last request, which the test reads after the command to see what the form asked
  // for.
  PriceTableEditorRequest asked;
  PriceTableEditorResult run(const PriceTableEditorRequest& request) override {
    asked = request;
    // Table 12 is returned in every mode, but marked as selected only when the request was to
    // choose for an article, so a caller that opened the window just to look must go by the flag
    // and not by the number.
    return {.selected = request.mode == PriceTableMode::ChooseForArticle, .tableNumber = 12};
  }
};

TEST_F(MasterEntryFormToolsTest, TheDoorsToColoursGroupsPriceGridDeadlinesAndStatementFollowTheArchiveAndMode) {
  // The third value is a colour in Windows order, with blue in the high byte: 11206655 is
  // 0xAAFFFF, that is red 255, green 255 and blue 170.
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "11206655", "", ""}});
  a->DAT.GestColoreOk = true;
  a->DAT.iNcColSfo = 3;  // a light yellow background
  // Field 1 becomes the one that holds the search group, which is what makes the groups command
  // appear.
  a->DAT.iNcCatRic = 1;
  core::Tables().CashBookModuleEnabled = true;
  MasterRecordsState& f = prepareModify(a);
  TFormInser form;
  // The two Modify rows differ only in allowStatement: without the statement its button gives way
  // to "Duplica". Insert gets no statement even when it is allowed, and Delete keeps only the
  // statement.
  struct Case {
    MasterFormMode mode;
    bool allowStatement, colour, groups, deadlines, statement, duplicateButton, protect;
  } cases[] = {
      {MasterFormMode::Modify, true, true, true, true, true, false, true},
      {MasterFormMode::Modify, false, true, true, true, false, true, true},
      {MasterFormMode::Insert, true, true, true, true, false, false, false},
      {MasterFormMode::View, true, false, false, true, true, false, false},
      {MasterFormMode::Delete, true, false, false, false, true, false, false},
  };
  for (const Case& c : cases) {
    // The mode alone would give both Modify cases the same label, so the units digit tells them
    // apart: 1 with the statement allowed, 0 without.
    SCOPED_TRACE(int(c.mode) * 10 + int(c.allowStatement));
    f.Mode = c.mode;
    bool seen = false;
    // runModal() does not return until the form is closed, so the checks are queued first and run
    // inside its event loop. The references captured stay valid because the loop ends before the
    // round does.
    QTimer::singleShot(0, &form, [&] {
      seen = true;
      EXPECT_EQ(form.Action_ColoreSfondo->isVisible(), c.colour);
      EXPECT_EQ(form.Action_Gruppi->isVisible(), c.groups);
      EXPECT_EQ(form.BitBtn_Gruppi->isVisibleTo(&form), c.groups);
      EXPECT_EQ(form.Action_Scadenze->isVisible(), c.deadlines);
      EXPECT_EQ(form.Action_EstrattoConto->isVisible(), c.statement);
      EXPECT_EQ(form.BitBtn_EC->isVisibleTo(&form), c.statement);
      EXPECT_EQ(form.BitBtn_Duplica->isVisibleTo(&form), c.duplicateButton) << "Duplica takes the place of E/C";
      EXPECT_EQ(form.CheckBox_Proteggi->isVisibleTo(&form), c.protect);
      EXPECT_FALSE(form.Action_ColoreArticolo->isVisible()) << "clients have no article colour";
      EXPECT_FALSE(form.Action_Griglia->isVisible()) << "price grids belong to articles";
      EXPECT_TRUE(form.Action_InfoCampo->isVisible());
      if (c.mode == MasterFormMode::Modify && c.allowStatement) {
        form.resize(900, 400);
        form.Splitter1->setSizes({540, 360});
        EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormInser_strumenti")));
        EXPECT_EQ(testing_support::CutTexts(form), "");
      }
      // Ends the modal loop; without it runModal() would never return and the test would hang.
      form.accept();
    });
    form.runModal(c.allowStatement);
    // If the queued block had not run, none of its expectations would have been tested and the
    // case would pass for nothing.
    EXPECT_TRUE(seen);
  }
  EXPECT_EQ(form.Action_EstrattoConto->shortcut(), QKeySequence(Qt::Key_F11));
  EXPECT_EQ(form.Action_Scadenze->shortcut(), QKeySequence(Qt::Key_F10));
  EXPECT_EQ(form.Action_InfoCampo->shortcut(), QKeySequence(Qt::Key_F1));
  // The window of the statement already open: no second one.
  accounts::AccountsServices().StatementOfAccountShowing = true;
  // The last case left the mode at Delete. With Modify and the statement allowed the first case
  // did offer it, so a refusal now can come only from the window already being open.
  f.Mode = MasterFormMode::Modify;
  EXPECT_FALSE(MasterDoorsFor(a, f, true).statement);
  core::Tables().CashBookModuleEnabled = false;
  EXPECT_FALSE(MasterDoorsFor(a, f, true).deadlines);
}

TEST_F(MasterEntryFormToolsTest, TheDoorsReachTheStatementTheDeadlinesAndTheSearchGroups) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "", "", ""}});
  a->DAT.iNcCatRic = 1;
  core::Tables().CashBookModuleEnabled = true;
  prepareModify(a);
  int statements = 0;
  // The windows are replaced by counters that return at once, so the commands below need nobody to
  // close a window and the queued block reaches accept().
  accounts::InstalledCashBookWindows().statement = [&statements](storage::PArchivio, storage::PuntElem, bool, bool,
                                                                 bool) { ++statements; };
  int ledgerChoosers = 0;
  accounts::InstalledCashBookWindows().deadlineLedgerChooser =
      [&ledgerChoosers](const accounts::LedgerChooserRequest&) {
        ++ledgerChoosers;
        return false;  // "Chiudi"
      };
  int trees = 0;
  accounts::InstallCodeGroupWindow([&trees](const accounts::CodeGroupRequest&, accounts::CodeGroupTree&) {
    ++trees;
    return accounts::CodeGroupAnswer{};  // closed
  });
  TFormInser form;
  QTimer::singleShot(0, &form, [&] {
    form.Action_EstrattoConto->trigger();
    form.Action_Scadenze->trigger();
    form.BitBtn_Gruppi->click();
    form.accept();
  });
  form.runModal(true);
  // The statement is real now: with no statement files yet there is no window, and no placeholder.
  EXPECT_FALSE(core::PlaceholderReached(QStringLiteral("ShowStatementOfAccount")));
  // Not an exact count: without statement files the window is not opened and the counter stays at
  // 0.
  EXPECT_LE(statements, 1);
  EXPECT_EQ(ledgerChoosers, 1);
  EXPECT_EQ(trees, 1);
  EXPECT_EQ(MasterFieldValue(1).trimmed(), QStringLiteral("Ferramenta Colombo")) << "no group chosen: the field stays";
}

// "Lettere e Documenti" opens the letters ready to print for the record on show alone, whichever
// element the archive had current.
TEST_F(MasterEntryFormToolsTest, LettersOpenReadyToPrintForTheRecordOnShow) {
  storage::PArchivio a =
      writeClients({{"Ferramenta Colombo", "00017", "", "", ""}, {"Idraulica Brambilla", "00018", "", "", ""}});
  prepareModify(a);
  // Set after prepareModify, which puts the first element on show. The line below makes the first
  // one the archive's current element, so the two differ on purpose and the command has to bring
  // them together.
  MasterRecords().Element = a->PE->Psucc;  // the second client on show
  a->PElemtr = a->PE;
  QList<storage::PuntElem> current;
  storage::LettersDocumentsOptions options;
  // The program's own letters window is put back afterwards: the later tests of the binary open it.
  const auto keptLetters = storage::InstalledArchiveToolHooks().lettersDocuments;
  storage::InstalledArchiveToolHooks().lettersDocuments = [&](storage::PArchivio archive,
                                                              storage::LettersDocumentsOptions o) {
    // Taken down during the call, because the current element at the moment the letters open is
    // what counts; afterwards it might already have been changed back.
    current << archive->PElemtr;
    options = o;
  };
  TFormInser form;
  QTimer::singleShot(0, &form, [&] {
    form.Action_Lettere->trigger();
    form.accept();
  });
  form.runModal(true);
  // Put back before the first ASSERT, which leaves the test when it fails: the replacement refers
  // to local variables and must not outlive them.
  storage::InstalledArchiveToolHooks().lettersDocuments = keptLetters;
  ASSERT_EQ(current.size(), 1);
  EXPECT_EQ(current[0], a->PE->Psucc);
  EXPECT_TRUE(options.printing && options.singleRecord && !options.askRecords && !options.ensureLoaded);
  EXPECT_EQ(a->PElemtr, a->PE->Psucc) << "the record on show stays the archive's current element";
}

TEST_F(MasterEntryFormToolsTest, TheTableOfTheCollectionKindIsTheCollectionAndPaymentKinds) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "", "", "R"}});
  // 40 is not a field of this archive but an entry of CorrCampiDef3, which the next line maps to
  // field 5. The collection kind is therefore the "R" in row 4.
  a->DAT.NcIncPag = 40;
  a->DAT.CorrCampiDef3[40] = 5;
  prepareModify(a);
  int kinds = 0;
  accounts::InstalledCashBookWindows().collectionKinds = [&kinds](const accounts::CollectionKindsRequest&,
                                                                  const accounts::KindRows&) {
    ++kinds;
    return accounts::CollectionKindsAnswer{};  // nothing chosen
  };
  TFormInser form;
  form.Prepare();
  form.StringGrid1->setCurrentCell(4, 2);
  // The same command that opens a value table for other fields; on this one it has to lead to the
  // window of the kinds instead.
  form.Action_Tabella->trigger();
  EXPECT_EQ(kinds, 1);
  EXPECT_EQ(MasterFieldValue(5).trimmed(), QStringLiteral("R")) << "nothing chosen: the value stays";
}

// A value typed in a protected form is not saved through the close question either: with Save
// disabled the form closes without asking.
TEST_F(MasterEntryFormToolsTest, ClosingAProtectedFormAsksNothingAndSavesNothing) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "", "", ""}});
  prepareModify(a);
  TFormInser form;
  form.Prepare();
  form.StringGrid1->item(0, 2)->setText(QStringLiteral("Ferramenta Rossi"));
  form.CheckBox_Proteggi->setChecked(true);
  port.clear();
  // Any question not foreseen gets a yes, so a form that did ask would also save, and both checks
  // below would fail rather than just the first.
  port.answerUnscripted(1);  // a "Salvare le modifiche" would be answered Sì
  form.BitBtn_Chiudi->click();
  EXPECT_TRUE(port.boxes().isEmpty());
  EXPECT_EQ(storage::GetElementField(a, a->PE, 1).trimmed(), QStringLiteral("Ferramenta Colombo"));
}

TEST_F(MasterEntryFormToolsTest, ProteggiDisablesSaveUntilItIsCleared) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "", "", ""}});
  prepareModify(a);
  TFormInser form;
  form.Prepare();
  form.StringGrid1->item(0, 2)->setText(QStringLiteral("Ferramenta Rossi"));
  form.CheckBox_Proteggi->setChecked(true);
  EXPECT_FALSE(form.BitBtn_Salva->isEnabled());
  EXPECT_FALSE(form.BitBtn_SalvaCont->isEnabled());
  EXPECT_FALSE(form.Action_Salva->isEnabled()) << "nor F2";
  EXPECT_EQ(form.Action_Salva->shortcut(), QKeySequence(Qt::Key_F2));
  // Calls the handler directly, past the disabled button, so the refusal has to be in the save
  // itself and not only in the look of the window.
  form.BitBtn_SalvaClick();
  EXPECT_EQ(storage::GetElementField(a, a->PE, 1).trimmed(), QStringLiteral("Ferramenta Colombo"));
  form.CheckBox_Proteggi->setChecked(false);
  EXPECT_TRUE(form.BitBtn_Salva->isEnabled());
  // The name typed before the protection is still in the grid: protecting holds the save back but
  // does not undo what was typed.
  form.Action_Salva->trigger();
  EXPECT_EQ(storage::GetElementField(a, a->PE, 1).trimmed(), QStringLiteral("Ferramenta Rossi")) << "F2 saves";
  form.Prepare();
  EXPECT_FALSE(form.CheckBox_Proteggi->isChecked()) << "each opening starts unprotected";
}

TEST_F(MasterEntryFormToolsTest, AColourIsWrittenAfterTheFieldsTextAndColoursTheGridsUntilTheExpiryIsFar) {
  // Only the number is replaced. "Rosso #255" keeps its words and changes what follows the "#"; a
  // text that is just a number gives way entirely; in "123 #45" the part before the "#" is a
  // number too, so nothing of it is kept and 300 stands alone.
  struct TextCase {
    const char* before;
    int colour;
    const char* after;
  } texts[] = {{"", 255, "255"},
               {"12345", 65280, "65280"},
               {"Rosso #255", 16711680, "Rosso #16711680"},
               {"123 #45", 300, "300"}};
  for (const TextCase& c : texts) {
    SCOPED_TRACE(c.before);
    EXPECT_EQ(ColourFieldText(QString::fromLatin1(c.before), c.colour), QString::fromLatin1(c.after));
  }
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "", "", ""}});
  a->DAT.GestColoreOk = true;
  a->DAT.iNcColSfo = 3;
  MasterRecordsState& f = prepareModify(a);
  TFormInser form;
  form.Prepare();
  // Field 3 is still empty, and -1 stands for no colour of its own.
  EXPECT_EQ(MasterGridColour(a), -1);
  ASSERT_TRUE(SetMasterColourField(3, 0x00A0FF));
  EXPECT_TRUE(f.Modified);
  // The stored colour reaches the grid's palette through a new Prepare(). 0x00A0FF is in Windows
  // order: red 255, green 160, blue 0.
  form.Prepare();
  EXPECT_EQ(form.StringGrid1->palette().color(QPalette::Base), core::ColourFromWindows(0x00A0FF));
  // With the expiry kept: far enough away the default colour, one day nearer the element's own.
  a->DAT.GestScadenzaOk = true;
  a->DAT.iNcScadenza = 4;
  a->DAT.ggAvvisoScadenza = 7;
  int day = 0, month = 0, year = 0;
  // The notice is 7 days, so an expiry 8 days ahead is the nearest that does not warn yet. The 7
  // days used further down are the farthest that does: the limit itself counts as expiring.
  core::ReferenceDatePlusDays(day, month, year, 8);
  SetMasterFieldValue(
      4, QStringLiteral("%1/%2/%3").arg(day, 2, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0')).arg(year));
  EXPECT_EQ(MasterGridColour(a), -1);
  core::ReferenceDatePlusDays(day, month, year, 7);
  SetMasterFieldValue(
      4, QStringLiteral("%1/%2/%3").arg(day, 2, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0')).arg(year));
  EXPECT_EQ(MasterGridColour(a), 0x00A0FF);
  // Empties the colour while the expiry is still 7 days off, so the warning colour has to stand in
  // for it.
  SetMasterFieldValue(3, QString());
  EXPECT_EQ(MasterGridColour(a), 0xCCCEFF) << "expiring without a colour of its own";
  SetMasterFieldValue(4, QStringLiteral("non so"));
  EXPECT_EQ(MasterGridColour(a), 0xCCCEFF) << "an unreadable expiry warns";
}

TEST_F(MasterEntryFormToolsTest, VisualizzaGrigliaWritesBackTheTableChosenAndInformazioniOpensTheFieldsHelp) {
  writeClients({{"Ferramenta Colombo", "00017", "5", "", ""}});
  // The articles archive, the one of price grids, read from the fixture's files.
  storage::PArchivio articles = storage::ArticlesArchive();
  // The articles archive is loaded from the clients' files just written, so it has the same fields
  // and the one element, but counts as the archive of articles, to which price grids belong.
  ASSERT_TRUE(storage::LoadArchive(articles, QStringLiteral("CLIENTI"), false, true));
  MasterRecordsState& f = prepareModify(articles);
  // Field 3 holds the number of the price table, here "5"; the form passes it on as the table to
  // open and writes the chosen one back to the same field.
  articles->DAT.iNcTabPrz = 3;
  core::SystemData().ManageQtyPriceTable = true;
  core::SystemData().SingleQtyPriceTablePerArticle = false;
  ChoosingPriceTableEditor editor;
  InstallPriceTableEditor(&editor);
  TFormInser form;
  form.Prepare();
  ASSERT_TRUE(form.Action_Griglia->isVisible());
  EXPECT_EQ(form.Action_Griglia->toolTip(), QStringLiteral("Visualizza la Tabella Prezzi x Quantità"));
  form.Action_Griglia->trigger();
  EXPECT_EQ(editor.asked.tableNumber, 5);
  EXPECT_EQ(editor.asked.mode, PriceTableMode::ChooseForArticle);
  EXPECT_EQ(form.StringGrid1->item(2, 2)->text(), QStringLiteral("12"));
  EXPECT_TRUE(f.Modified);
  // The editor is a local object, so it is uninstalled before the pointer to it can go stale.
  InstallPriceTableEditor(nullptr);

  QString title, file;
  core::InstallRichTextViewer([&](const QString& t, const QString& name, core::RichTextViewerOptions options) {
    title = t;
    file = name;
    EXPECT_TRUE(options.editable);
  });
  articles->DatiCampi[1].NFINF = QStringLiteral("RagSoc");
  form.StringGrid1->setCurrentCell(0, 2);
  form.Action_InfoCampo->trigger();
  EXPECT_EQ(title, QStringLiteral("Help campo: Ragione Sociale"));
  EXPECT_TRUE(file.endsWith(QStringLiteral("Help/RagSoc.rtf")));
  core::InstallRichTextViewer(nullptr);
  // The test loaded this archive itself, besides the fixture's clients, and so frees its elements
  // too.
  storage::FreeElementList(articles);
}

TEST_F(MasterEntryFormToolsTest, TheHelpPanelsSelectionFillsTheRowsFromTheCurrentOne) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "", "", ""}});
  MasterRecordsState& f = prepareModify(a);
  TFormInser form;
  form.Prepare();
  form.Radio_Vis[int(HelpPanelKind::Value)]->click();
  // Both ";" and "|" part the values, so this text gives three of them, for rows 0, 1 and 2.
  form.RichEdit_Help->setPlainText(QStringLiteral("Mario Rossi;00042|1250,5"));
  form.RichEdit_Help->selectAll();
  // The row where the filling starts. The cursor is moved after the text was selected, so the
  // panel has to keep both text and selection through the move.
  form.StringGrid1->setCurrentCell(0, 2);
  form.BitBtn_CopiaSelezione->click();
  EXPECT_EQ(MasterFieldValue(1).trimmed(), QStringLiteral("Mario Rossi"));
  EXPECT_EQ(MasterFieldValue(2).trimmed(), QStringLiteral("00042"));
  // "1250,5" has gone through the amount field's check, which adds the thousands space and the
  // second decimal.
  EXPECT_EQ(MasterFieldValue(3).trimmed(), QStringLiteral("1 250,50")) << "each row checked as it is filled";
  EXPECT_TRUE(f.Modified);
  form.StringGrid1->setCurrentCell(1, 2);
  form.BitBtn_CopiaValore->click();
  EXPECT_EQ(port.clipboard(), QStringLiteral("00042"));
}

TEST_F(MasterEntryFormToolsTest, TheToolButtonsFollowTheModeAndTheRunsCaptionsTheArchive) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "", "", ""}});
  a->DAT.InserCodAutoOk = true;
  a->DAT.NUMC_CODICE_AUT = 2;
  MasterRecordsState& f = prepareModify(a);
  TFormInser form;
  form.Prepare();
  EXPECT_TRUE(form.ToolButton_Duplica->isVisible());
  EXPECT_EQ(form.ToolButton_Duplica->toolTip(), QStringLiteral("Viene inserito come nuovo"));
  EXPECT_TRUE(form.ToolButton_Codice->isVisible());
  EXPECT_EQ(form.ToolButton_Codice->toolTip(), QStringLiteral("Consente di calcolare il successivo codice"));
  EXPECT_TRUE(form.ToolButton_CodFisc->isVisible()) << "clients compute the fiscal code";
  EXPECT_FALSE(form.ToolButton_CodBarre->isVisible()) << "barcodes are the articles'";
  EXPECT_FALSE(form.ToolButton_Lotto->isVisible());
  f.Mode = MasterFormMode::View;
  form.Prepare();
  for (QAction* tool : {form.ToolButton_Duplica, form.ToolButton_Codice, form.ToolButton_CodFisc})
    EXPECT_FALSE(tool->isVisible());

  f.Mode = MasterFormMode::Insert;
  form.Prepare();
  // The label about adding the code to the name makes sense only for a run of several elements, so
  // it takes both this tick and a count above 1. Below, the count goes back to 1 with the tick
  // still set, and the label goes.
  form.CheckBox_InsN->setChecked(true);
  form.SpinEdit_InsN->setValue(3);
  EXPECT_FALSE(form.Label_Aggiungi->isHidden());
  EXPECT_EQ(form.Label_Aggiungi->text(), QStringLiteral("Aggiungi nel Nome"));
  EXPECT_EQ(form.Label_Aggiungi->toolTip(), QStringLiteral("Indica se aggiungere nel Nome il Codice aggiornato"));
  EXPECT_EQ(form.CheckBox_Cod->toolTip(),
            QStringLiteral("Indica se aggiungere nel Nome come suffisso il Codice Progressivo"));
  form.SpinEdit_InsN->setValue(1);
  EXPECT_TRUE(form.Label_Aggiungi->isHidden());
  // Asked for directly, with no form open on the articles, since the captions depend only on the
  // archive.
  const ConsecutiveNameCaptions articles = ConsecutiveNameCaptionsFor(storage::ArticlesArchive());
  EXPECT_EQ(articles.label, QStringLiteral("Aggiungi nella descr."));
  EXPECT_EQ(articles.barcodeHint,
            QStringLiteral("Indica se aggiungere nella Descrizione come suffisso il Codice a Barre"));
}

// "Visualizza la Foto" opens as the archive keeps it, and a change made in the window is kept
// with the archive's options: the archive read again from its files opens with it.
TEST_F(MasterEntryFormToolsTest, VisualizzaLaFotoIsKeptWithTheArchive) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "", "", ""}});
  a->DAT.GestFotoOk = true;
  a->DAT.VisFotoInsOk = false;
  // Writes the option as off to the archive's files, so the later reading has a known value to
  // differ from.
  storage::SaveArchiveOptions(a);
  TFormInser form;
  // Starts as true, the opposite of what is expected, so the check fails if the script never reads
  // the box.
  bool opened = true;
  testing_support::ModalScript script({testing_support::On<TFormInser>([&](TFormInser& f) {
    opened = f.CheckBox_VisFoto->isChecked();
    f.CheckBox_VisFoto->setChecked(true);
    f.BitBtn_Chiudi->click();
  })});
  script.start();
  // The record is only being viewed: the option belongs to the archive and not to the record, so
  // it is kept without any save.
  ShowMasterRecord(a, a->PE, MasterFormMode::View, false, false);
  ASSERT_EQ(script.done(), 1u);
  EXPECT_FALSE(opened) << "as the archive kept it";
  storage::FreeElementList(a);
  ASSERT_TRUE(storage::LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  EXPECT_TRUE(a->DAT.VisFotoInsOk);
  testing_support::ModalScript again({testing_support::On<TFormInser>([&](TFormInser& f) {
    opened = f.CheckBox_VisFoto->isChecked();
    // The first run left opened at false, so a true found after this one can only have been read
    // here.
    f.BitBtn_Chiudi->click();
  })});
  again.start();
  ShowMasterRecord(a, a->PE, MasterFormMode::View, false, false);
  ASSERT_EQ(again.done(), 1u);
  EXPECT_TRUE(opened);
}

TEST_F(MasterEntryFormToolsTest, VisualizzaLaFotoOnParametriAndOnThePhotoMirrorEachOther) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "", "", ""}});
  prepareModify(a);
  TFormInser form;
  form.Prepare();
  // isHidden() tells whether the box itself was hidden, which works although the form is never
  // shown.
  EXPECT_TRUE(form.CheckBox_VisFoto->isHidden()) << "an archive without photos";
  a->DAT.GestFotoOk = true;
  form.Prepare();
  ASSERT_FALSE(form.CheckBox_VisFoto->isHidden());
  // The starting state is read rather than assumed, and the test then goes to its opposite and
  // back, so it holds whichever way the option stands.
  const bool shown = form.CheckBox_VisFoto->isChecked();
  form.CheckBox_VisFoto->setChecked(!shown);
  EXPECT_EQ(form.Frame_Foto->CheckBox_VisFoto->isChecked(), !shown);
  EXPECT_EQ(MasterPhoto().Shown, !shown);
  // Now the change starts from the other box. In Qt, setChecked with the value already held emits
  // no toggled signal, so two boxes that set each other come to rest.
  form.Frame_Foto->CheckBox_VisFoto->setChecked(shown);
  EXPECT_EQ(form.CheckBox_VisFoto->isChecked(), shown);
}

}  // namespace
