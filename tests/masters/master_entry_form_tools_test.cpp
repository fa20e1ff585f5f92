// The master-record form's tools on screen: the commands offered by mode, "Duplica", the case
// commands of the grid's menu, copy and paste between two elements, the page "Foto", and the
// window that opens where it was closed with the keyboard in the grid.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "core/folder_checks.h"
#include "core/window_positions.h"
#include "core/working_folders.h"
#include "master_entry_fixture.h"
#include "masters/field_case_commands.h"
#include "masters/forms/master_entry_form.h"
#include "masters/forms/photo_frame.h"
#include "masters/master_entry.h"
#include "masters/master_entry_options.h"
#include "masters/master_photo.h"
#include "storage/archive_names.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "support/form_shots.h"

using namespace masters;

namespace {

class MasterEntryFormToolsTest : public masters_testing::MasterEntryFixture {
 protected:
  void TearDown() override {
    InstallMasterEntryDialog(nullptr);
    MasterEntryFixture::TearDown();
  }
};

TEST_F(MasterEntryFormToolsTest, TheCommandsFollowTheMode) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "", "", ""}});
  a->DAT.InserCodAutoOk = true;
  a->DAT.NUMC_CODICE_AUT = 2;
  a->DAT.ContrDuplPivaCodFiscOk = false;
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
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    f.Mode = c.mode;
    form.Prepare();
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
  form.StringGrid1->item(0, 2)->setText(QStringLiteral("Ferramenta Colombo 2"));
  form.BitBtn_Duplica->click();
  EXPECT_EQ(form.result(), int(QDialog::Accepted));
  ASSERT_EQ(storage::CountElements(a->PE), 2);
  EXPECT_EQ(storage::GetElementField(a, a->PE, 1).trimmed(), QStringLiteral("Ferramenta Colombo"));
  EXPECT_EQ(storage::GetElementField(a, storage::GetLastElement(a->PE), 1).trimmed(),
            QStringLiteral("Ferramenta Colombo 2"));
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Inserimento effettuato")});
}

TEST_F(MasterEntryFormToolsTest, ACaseCommandTurnsTheValueAndMovesOn) {
  storage::PArchivio a = writeClients({{"rossi mario", "00017", "", "", ""}});
  MasterRecordsState& f = prepareModify(a);
  TFormInser form;
  form.Prepare();
  form.StringGrid1->setCurrentCell(0, 2);
  ASSERT_EQ(form.PopupMenu_Grid->actions().size(), int(kFieldCaseCommands.size()));
  form.CaseCommandClick(int(FieldCaseCommand::SwapWords));
  EXPECT_EQ(form.StringGrid1->item(0, 2)->text(), QStringLiteral("mario rossi"));
  EXPECT_EQ(form.StringGrid1->currentRow(), 1);
  form.StringGrid1->setCurrentCell(0, 2);
  form.CaseCommandClick(int(FieldCaseCommand::Upper));
  EXPECT_EQ(MasterFieldValue(1), QStringLiteral("MARIO ROSSI"));
  EXPECT_TRUE(f.Modified);
}

TEST_F(MasterEntryFormToolsTest, RicercaParolaFindsTheTextAndContinuaRicercaTheNextOne) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "", "", ""}});
  a->DatiCampi[4].NomeCampo = QStringLiteral("Data ultima ferramenta");
  prepareModify(a);
  TFormInser form;
  form.Prepare();
  EXPECT_FALSE(form.Action_TrovaAncora->isEnabled());
  form.ComboBox_Trova->setCurrentText(QStringLiteral("ferramenta"));
  form.Action_Trova->trigger();
  EXPECT_EQ(form.StringGrid1->currentRow(), 3);
  EXPECT_EQ(form.StringGrid1->currentColumn(), 1);
  ASSERT_TRUE(form.Action_TrovaAncora->isEnabled());
  form.Action_TrovaAncora->trigger();
  EXPECT_EQ(form.StringGrid1->currentRow(), 0);
  EXPECT_EQ(form.StringGrid1->currentColumn(), 2);
}

TEST_F(MasterEntryFormToolsTest, AnElementCopiedIsPastedIntoANewOneWithItsNextCode) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "18450,75", "", "S"}});
  a->DAT.InserCodAutoOk = true;
  a->DAT.NUMC_CODICE_AUT = 2;
  a->DAT.LUNG_CODICE_AUT = 5;
  core::WorkingFolders().ExchangeFolder = dataFolder();
  MasterRecordsState& f = prepareModify(a);
  TFormInser form;
  form.Prepare();
  EXPECT_FALSE(form.Action_Incolla->isEnabled()) << "nothing copied yet";
  form.Action_Copia->trigger();
  EXPECT_TRUE(form.Action_Incolla->isEnabled());

  f.Mode = MasterFormMode::Insert;
  f.Element = nullptr;
  f.WorkingRecordText.clear();
  LoadMasterGrid();
  form.Prepare();
  form.CheckBox_Controllo->setChecked(true);
  port.answerNext(1);  // "Confermi variazione Codice"
  form.Action_Incolla->trigger();
  EXPECT_EQ(form.StringGrid1->item(0, 2)->text(), QStringLiteral("Ferramenta Colombo"));
  EXPECT_EQ(form.StringGrid1->item(1, 2)->text(), QStringLiteral("00018"));
  EXPECT_EQ(form.StringGrid1->item(2, 2)->text(), QStringLiteral("18450,75"));
  EXPECT_TRUE(f.Modified);
}

TEST_F(MasterEntryFormToolsTest, PictureOfThePhotoPage) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "18450,75", "12/03/2026", "S"}});
  a->DAT.GestFotoOk = true;
  MasterRecordsState& f = prepareModify(a);
  f.FormCaption = QStringLiteral("Modifica Cliente");
  QImage picture(320, 200, QImage::Format_RGB32);
  picture.fill(QColor(0x3a, 0x6e, 0xa5));
  for (int x = 40; x < 280; ++x)
    for (int y = 60; y < 140; ++y) picture.setPixelColor(x, y, QColor(0xf2, 0xc1, 0x4e));
  const QString photo = storage::GetElementPhotoPath(a, f.Element);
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
  for (int opening = 0; opening < 3; ++opening) {
    SCOPED_TRACE(opening);
    form.Prepare();
    form.PlaceWindow();
    form.show();
    if (opening == 0) {
      form.setGeometry(form.geometry().translated(13, 17));
      first = form.geometry();
    }
    EXPECT_EQ(form.geometry(), first);
    EXPECT_EQ(form.focusWidget(), form.StringGrid1);
    EXPECT_EQ(form.StringGrid1->currentRow(), 1);
    EXPECT_EQ(form.StringGrid1->currentColumn(), 2);
    form.accept();
  }
  core::WindowPositionRecord kept;
  ASSERT_TRUE(core::ReadPositionFile(MasterFormPositionName(a), kept));
  EXPECT_EQ(QRect(kept.left, kept.top, kept.width, kept.height), first);
}

}  // namespace
