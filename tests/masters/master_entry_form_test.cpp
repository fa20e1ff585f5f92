// The master-record form on screen: a client typed into the form opened by the main window's
// "Nuovo" is saved and found by the search after the archive is read again; the picture.
#include "masters/forms/master_entry_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "core/access_rights.h"
#include "masters/forms/search_form.h"
#include "masters/master_entry.h"
#include "masters/search.h"
#include "masters/search_dialog.h"
#include "search_fixture.h"
#include "shell/main_commands.h"
#include "shell/recording_main_window_view.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "support/form_shots.h"

using namespace masters;

namespace {

class MasterEntryFormTest : public masters_testing::SearchTest {
 protected:
  void TearDown() override {
    InstallSearchDialog(nullptr);
    InstallMasterEntryDialog(nullptr);
    SearchTest::TearDown();
  }
  // The form's state on the archive's first element in modify mode.
  static MasterRecordsState& prepareModify(storage::PArchivio a) {
    MasterRecordsState& f = MasterRecords();
    f.FormArchive = a;
    f.Element = a->PE;
    f.Mode = MasterFormMode::Modify;
    storage::ReadElementText(a, a->PE, f.WorkingRecordText);
    LoadMasterGrid();
    return f;
  }
  // The grid row showing field n.
  static int rowOf(const TFormInser& form, int field) {
    for (int r = 0; r < form.StringGrid1->rowCount(); ++r)
      if (form.StringGrid1->item(r, 0)->text().toInt() == field) return r;
    return -1;
  }
};

TEST_F(MasterEntryFormTest, AClientSavedFromNuovoIsFoundByTheSearchAfterARestart) {
  storage::PArchivio a = writeClients({{"BIANCHI ANNA", "00041", "", "", ""}});
  a->DAT.ContrDuplPivaCodFiscOk = false;
  a->DAT.NUMC_CODICE_AUT = 2;
  a->DAT.LUNG_CODICE_AUT = 5;
  TFormInser form;
  bool shown = false;
  QTimer::singleShot(0, &form, [&] {
    shown = form.isVisible();
    EXPECT_EQ(form.StringGrid1->item(rowOf(form, 2), 2)->text(), QStringLiteral("00042"));
    form.StringGrid1->item(rowOf(form, 1), 2)->setText(QStringLiteral("Rossi Mario Srl"));
    form.StringGrid1->item(rowOf(form, 3), 2)->setText(QStringLiteral("1250,50"));
    form.BitBtn_Salva->click();
  });
  testing_support::RecordingMainWindowView view;
  const QString item = core::RegistryItemName(QChar('C'), QStringLiteral("Nuovo"));
  core::MenuItem(item).visible = true;
  core::MenuItem(item).enabled = true;
  core::RunMainCommand(item, view);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(MasterRecords().MasterRecordSaved);

  // As after a restart: the archive read again from its file, then searched.
  storage::FreeElementList(a);
  ASSERT_TRUE(storage::LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  TFormRicer search;
  QTimer::singleShot(0, &search, [&] {
    search.terms[0].field->setCurrentIndex(1);
    search.terms[0].condition->setCurrentIndex(1);
    search.terms[0].value->setCurrentText(QStringLiteral("rossi"));
    search.BitBtn1->click();
    EXPECT_EQ(Search().foundCount, 1);
    search.BitBtn3->click();
  });
  ASSERT_TRUE(SearchArchive(a, QStringLiteral("Cliente"), {}));
  int chosen = 0;
  for (storage::PuntElem e = a->PE; e != nullptr; e = e->Psucc)
    if (e->ValidoSel) {
      ++chosen;
      EXPECT_TRUE(e->STR_ELEM.text().startsWith(QStringLiteral("ROSSI MARIO SRL")) ||
                  e->STR_ELEM.text().startsWith(QStringLiteral("Rossi Mario Srl")));
      EXPECT_TRUE(e->STR_ELEM.text().contains(QStringLiteral("00042")));
    }
  EXPECT_EQ(chosen, 1);
}

TEST_F(MasterEntryFormTest, LeavingACellNormalisesItsValueAndMarksTheFormModified) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "", "", ""}});
  MasterRecordsState& f = prepareModify(a);
  TFormInser form;
  form.Prepare();
  const int row = rowOf(form, 4);
  form.StringGrid1->setCurrentCell(row, 2);
  form.StringGrid1->item(row, 2)->setText(QStringLiteral("1/2/2026"));
  form.StringGrid1->setCurrentCell(0, 2);
  EXPECT_EQ(form.StringGrid1->item(row, 2)->text(), QStringLiteral("01/02/2026"));
  EXPECT_TRUE(f.Modified);
}

TEST_F(MasterEntryFormTest, PictureOfAClientBeingModified) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "18450,75", "12/03/2026", "S"}});
  MasterRecordsState& f = prepareModify(a);
  f.FormCaption = QStringLiteral("Modifica Cliente");
  TFormInser form;
  form.Prepare();
  ASSERT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormInser")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  form.PageControl1->setCurrentIndex(1);
  f.Mode = MasterFormMode::Insert;
  form.Prepare();
  form.PageControl1->setCurrentIndex(1);
  form.CheckBox_InsN->setChecked(true);
  form.SpinEdit_InsN->setValue(3);
  ASSERT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormInser_parametri")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
}

}  // namespace
