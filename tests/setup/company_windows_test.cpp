// The company windows offscreen: the entry dialog, the chooser and the list page, filled as
// in a real installation of four companies, each picture saved.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "core/letterhead.h"
#include "setup/company_list.h"
#include "setup/company_list_chooser.h"
#include "setup/forms/company_chooser_form.h"
#include "setup/forms/company_entry_form.h"
#include "setup/forms/company_list_page_form.h"
#include "setup/setup_services.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"

namespace {

using testing_support::SaveFormShot;

// Drives three company windows over one stored list and checks both what the widgets show and what
// reaches the data behind them. The fixture saves four rows before each test; the chooser and the
// list page load them again through their own code, while the entry dialog gets its values
// directly from the test. Dialog answers and messages go through the fixture's port, so no test
// waits for a user. The chosen company is shared state, which the tests set or clear themselves.
class CompanyWindowsTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    core::Letterhead().UserDataLines[0] = QStringLiteral("Ferramenta Bianchi & Figli S.r.l.");
    setup::CompanyListPage page;
    // Each row is name, folder, active mark. An empty mark means active and "N" inactive; an empty
    // folder means one derived from the row, as .Archivi_01 for row 1.
    page.rows = {{"Ferramenta Bianchi & Figli S.r.l.", "", ""},
                 {"Rossi Mario & C. s.n.c.", "", ""},
                 {"Verdi Costruzioni S.p.A.", "", "N"},
                 {"Studio Neri (archivio storico)", "/srv/dati/studio_neri/", ""}};
    ASSERT_TRUE(page.SaveCompanyList());
  }
};

TEST_F(CompanyWindowsTest, EntryDialogShowsTheFolderOnlyWhenCustom) {
  setup::TFormDatiAz form;
  // The last value says whether the folder is the standard one: true leaves the box unticked and
  // the folder hidden, false does the opposite.
  form.Prepare({"Rossi Mario & C. s.n.c.", ".Archivi_01", true});
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Dati Azienda"));
  EXPECT_FALSE(form.CheckBox2->isChecked());
  // isVisibleTo asks whether the field would appear if the form were shown; isVisible would be
  // false for any form not yet on screen.
  EXPECT_FALSE(form.Edit_Cart->isVisibleTo(&form));
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormDatiAz")));

  form.Prepare({"", "D:\\Lavoro\\Archivi_Vecchi\\", false});
  EXPECT_TRUE(form.CheckBox2->isChecked());
  EXPECT_TRUE(form.Edit_Cart->isVisibleTo(&form));
  form.BitBtn3Click();
  EXPECT_EQ(form.Edit_Nome->text(), QStringLiteral("Archivi_Vecchi"));
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormDatiAz-Personalizzata")));
  // A custom folder left blank keeps the dialog open with its error.
  form.Edit_Cart->clear();
  form.OkClick();
  // 0 is also the result of a dialog nobody has confirmed, so the message checked next is what
  // proves that OK was handled and refused.
  EXPECT_EQ(form.result(), 0);
  ASSERT_FALSE(port.messageTexts().isEmpty());
  EXPECT_TRUE(port.messageTexts().last().contains("Selezionare prima la Cartella di Lavoro"));
  EXPECT_EQ(form.Entered().folder, QString());
}

// Invio in the name confirms the entry, as "OK" does.
TEST_F(CompanyWindowsTest, InvioInTheCompanyEntryConfirmsIt) {
  setup::TFormDatiAz form;
  form.Prepare({"", "", true});
  EXPECT_TRUE(form.Button_OK->isDefault());
  // The form has to be shown first: QDialog passes Return on only to a default button that is
  // visible.
  form.show();
  QTest::keyClicks(form.Edit_Nome, QStringLiteral("Ferramenta Rossi"));
  QTest::keyClick(form.Edit_Nome, Qt::Key_Return);
  EXPECT_EQ(form.result(), int(QDialog::Accepted));
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.Entered().name, QStringLiteral("Ferramenta Rossi"));
}

TEST_F(CompanyWindowsTest, ChooserOffersTheActiveCompaniesAndItsParameters) {
  setup::CompanyChooser chooser = setup::OpenCompanyChooser();
  setup::TFormMultAz form(chooser);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Elenco Aziende"));
  // Four companies are stored, but the third is marked "N" and is not offered.
  EXPECT_EQ(form.ComboBox1_Vis->count(), 3);
  form.ComboBox1_Vis->setCurrentIndex(2);
  // The selection counts active companies only: index 2 is Studio Neri, although it stands in row
  // 3 of the stored list. Confirming at the end must lead to that company's folder.
  EXPECT_EQ(chooser.selected, 2);
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormMultAz")));
  form.PageControl1->setCurrentIndex(1);
  EXPECT_FALSE(form.Button_Seleziona->isVisibleTo(&form));
  // The parameters stay locked, with the save button hidden, until CheckBox_AttPar is ticked.
  EXPECT_FALSE(form.CheckBox2->isEnabled());
  EXPECT_FALSE(form.BitBtn_SvPar->isVisibleTo(&form));
  form.CheckBox_AttPar->setChecked(true);
  EXPECT_TRUE(form.CheckBox2->isEnabled());
  form.CheckBox2->setChecked(true);
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormMultAz-Parametri")));
  // Saving stores the setting, which is then read back through LoadAskCompanyAtStart, and locks
  // the parameters again.
  form.BitBtn_SvParClick();
  EXPECT_FALSE(form.CheckBox2->isEnabled());
  EXPECT_TRUE(setup::LoadAskCompanyAtStart());
  ASSERT_TRUE(setup::ConfirmCompanyChoice(chooser));
  EXPECT_EQ(setup::CompanyList().ChosenCompanyFolder, QStringLiteral("/srv/dati/studio_neri/"));
}

TEST_F(CompanyWindowsTest, ChooserClosedChoosesNothing) {
  struct Closing : setup::CompanyChooserDialog {
    bool run(setup::CompanyChooser&) override { return false; }
  } closing;
  setup::InstallCompanyChooserDialog(&closing);
  // Cleared first, so that an empty folder afterwards cannot hide a choice left by earlier code.
  setup::CompanyList().ChosenCompanyFolder.clear();
  EXPECT_FALSE(setup::ShowCompanyChooser());
  EXPECT_TRUE(setup::CompanyList().ChosenCompanyFolder.isEmpty());
  // The installed dialog is a local object, so it must be taken out before it goes out of scope.
  setup::InstallCompanyChooserDialog(nullptr);
}

TEST_F(CompanyWindowsTest, ListPageShowsEveryCompanyWithItsFolder) {
  setup::CompanyListPage page;
  page.LoadCompanyGrid();
  setup::CompanyListPageWidget widget(page);
  widget.resize(760, 320);
  // An assertion, because the items read below would be missing if the grid had fewer rows.
  ASSERT_EQ(widget.StringGrid1->rowCount(), 4);
  EXPECT_EQ(widget.StringGrid1->item(1, 3)->text(), QStringLiteral(".Archivi_01"));
  // "S/N.": every company says whether it is active.
  const auto marks = [&widget] {
    QString all;
    for (int r = 0; r < widget.StringGrid1->rowCount(); ++r) all += widget.StringGrid1->item(r, 2)->text();
    return all;
  };
  // One letter for each row, top to bottom; only the third row was stored with "N".
  EXPECT_EQ(marks(), QStringLiteral("SSNS"));
  // Moving the current cell is enough to select the company: the page's selectedRow and the
  // controls beside the grid follow it.
  widget.StringGrid1->setCurrentCell(2, 1);
  EXPECT_EQ(page.selectedRow, 2);
  EXPECT_FALSE(widget.CheckBox2c->isChecked());
  EXPECT_TRUE(widget.Label_NonAttiva->isVisibleTo(&widget));
  EXPECT_TRUE(SaveFormShot(widget, QStringLiteral("TFormSysAzi-Aziende")));
  QTest::mouseClick(widget.CheckBox2c, Qt::LeftButton);
  // Making a company active again stores an empty mark, the same form the other active rows have,
  // not an "S".
  EXPECT_EQ(page.rows[2].Active, QString());
  EXPECT_FALSE(widget.Label_NonAttiva->isVisibleTo(&widget));
  EXPECT_EQ(marks(), QStringLiteral("SSSS"));
  // A removed company's row stays, with nothing in it.
  port.answerNext(1);  // "Confermi la cancellazione dell'Azienda ...": Sì
  QTest::mouseClick(widget.Button_CancAz, Qt::LeftButton);
  // The emptied row adds no letter, so four rows give three marks; reading row 2 next shows that
  // it is still there.
  EXPECT_EQ(marks(), QStringLiteral("SSS"));
  EXPECT_TRUE(widget.StringGrid1->item(2, 1)->text().isEmpty());
}

}  // namespace
