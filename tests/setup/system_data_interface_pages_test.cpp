// The menu, personalisation, interface and letterhead pages of the system data dialog
// offscreen: the menu flag strings, the PDF scale factor, the row height and the gradient
// saved, the letterhead written only when changed, and a picture of each page.
#include <QAbstractItemModel>
#include <QFileInfo>
#include <QLabel>

#include "core/company_identity.h"
#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/letterhead.h"
#include "core/shipped_files.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "setup/forms/system_data_form.h"
#include "setup/system_data_page_groups.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"

using namespace setup;

namespace system_data_interface_pages_test {

// These tests work on three global states: core::SystemData(), core::Customisation() and
// core::Letterhead(). A test fills them, builds a session and then a form over it, changes
// controls or check list rows by name, and calls saveControls to bring the result back. Menu
// choices are kept as strings with one S or N for each row, so row order and string position must
// agree. Where a value also has to reach a file, the test empties the global state and loads it
// again, so that only the file can supply the value.
class SystemDataInterfacePagesTest : public testing_support::FormsTest {
 protected:
  static SystemDataContext context() {
    SystemDataContext c;
    c.dataFolder = core::WorkingFolders().DataFolder;
    return c;
  }
  // Reads the tick from the model of the list, not from the widget. A row without a check state
  // gives an empty variant, which toInt turns into 0, the same as Qt::Unchecked, so a wrong row
  // number looks like an unticked item.
  static Qt::CheckState tick(TFormDatSys& form, const QString& list, int row) {
    QAbstractItemModel& grid = form.Controls().grid(list);
    return Qt::CheckState(grid.data(grid.index(row, 0), Qt::CheckStateRole).toInt());
  }
  // A failed ASSERT ends only this helper, and the test goes on with the next page.
  static void shot(TFormDatSys& form, int page, const QString& name) {
    ASSERT_TRUE(form.ShowSystemDataPage(page));
    ASSERT_TRUE(testing_support::SaveFormShot(form, name));
    EXPECT_EQ(testing_support::CutTexts(form), "") << name.toStdString();
  }
};

// An empty string counts as everything ticked, not as nothing. The saved string is written out in
// full: eleven letters for the 6 sales rows followed by the 5 purchase rows.
TEST_F(SystemDataInterfacePagesTest, EmptyMenuFlagsTickEverythingAndSaveElevenS) {
  core::Customisation().MenuSectionFlags.clear();
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  for (const char* list : {"CheckListBox_OrizVend", "CheckListBox_OrizAcqu"}) {
    const int rows = form.Controls().grid(QString::fromLatin1(list)).rowCount();
    EXPECT_EQ(rows, QLatin1String(list).endsWith(QLatin1String("Vend")) ? 6 : 5);
    for (int row = 0; row < rows; ++row)
      EXPECT_EQ(tick(form, QString::fromLatin1(list), row), Qt::Checked) << list << row;
  }
  session.saveControls(form.Controls());
  EXPECT_EQ(core::Customisation().MenuSectionFlags, QStringLiteral("SSSSSSSSSSS"));
  EXPECT_EQ(core::Customisation().VerticalMenuFlags, QStringLiteral("SSSSSSSSSSSS"));
  // Nine letters, for the 6 rows of CheckListBox_TrasfVend followed by the 3 of
  // CheckListBox_TrasfAcqu.
  EXPECT_EQ(core::Customisation().TransferOptionFlags, QStringLiteral("SSSSSSSSS"));
}

// A string shorter than the lists is valid: "SSN" gives rows 0 to 2 of the sales list, and the
// missing positions count as ticked.
TEST_F(SystemDataInterfacePagesTest, StoredSSNUntickesOnlyTheThirdItem) {
  core::Customisation().MenuSectionFlags = QStringLiteral("SSN");
  core::SystemData().QuoteKindName = QStringLiteral("F.Proforme");
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  const QString sales = QStringLiteral("CheckListBox_OrizVend");
  for (int row = 0; row < 6; ++row) EXPECT_EQ(tick(form, sales, row), row == 2 ? Qt::Unchecked : Qt::Checked) << row;
  for (int row = 0; row < 5; ++row) EXPECT_EQ(tick(form, QStringLiteral("CheckListBox_OrizAcqu"), row), Qt::Checked);
  // The kind names follow the titles of page 10.
  QAbstractItemModel& list = form.Controls().grid(sales);
  // Row 2 takes its text from QuoteKindName, so the name has to be set before the form is built;
  // the same name opens the first transfer row below.
  EXPECT_EQ(list.data(list.index(2, 0)).toString(), QStringLiteral("F.Proforme"));
  QAbstractItemModel& transfers = form.Controls().grid(QStringLiteral("CheckListBox_TrasfVend"));
  EXPECT_TRUE(transfers.data(transfers.index(0, 0)).toString().startsWith(QStringLiteral("F.Proforme -> ")));
  // Purchase row 4 comes after the 6 sales rows, so it lands at position 6 + 4 = 10, the last of
  // the eleven letters. The save also fills up the short "SSN" with S.
  SetCheckListItem(form.Controls(), QStringLiteral("CheckListBox_OrizAcqu"), 4, false);
  session.saveControls(form.Controls());
  EXPECT_EQ(core::Customisation().MenuSectionFlags, QStringLiteral("SSNSSSSSSSN"));
}

// The "Trasferisci" options are kept in the customisation file, so the next run finds them.
TEST_F(SystemDataInterfacePagesTest, TransferOptionsAreKeptAcrossRuns) {
  {
    // The inner block ends this session and form before the reload, so the second form starts from
    // what the file gave back.
    SystemDataSession session(false, true, context());
    TFormDatSys form(session);
    SetCheckListItem(form.Controls(), QStringLiteral("CheckListBox_TrasfVend"), 1, false);
    SetCheckListItem(form.Controls(), QStringLiteral("CheckListBox_TrasfAcqu"), 2, false);
    session.saveControls(form.Controls());
  }
  ASSERT_TRUE(core::SaveCustomisationParameters());
  core::Customisation().TransferOptionFlags.clear();  // a new run starts from its defaults
  ASSERT_TRUE(core::LoadCustomisationParameters());
  // Sales row 1 is position 1 and purchase row 2 is position 6 + 2 = 8, hence an N in the second
  // and in the ninth place.
  EXPECT_EQ(core::Customisation().TransferOptionFlags, QStringLiteral("SNSSSSSSN"));
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  for (int row = 0; row < 6; ++row)
    EXPECT_EQ(tick(form, QStringLiteral("CheckListBox_TrasfVend"), row), row == 1 ? Qt::Unchecked : Qt::Checked);
  for (int row = 0; row < 3; ++row)
    EXPECT_EQ(tick(form, QStringLiteral("CheckListBox_TrasfAcqu"), row), row == 2 ? Qt::Unchecked : Qt::Checked);
}

// Each choice of the two menus shows its groups and the preview the program ships for it; an
// installation that lost the pictures shows none, leaving no empty frame. The main window has no
// purchase buttons and no menus but "Anagrafica", "Vendite", "Archivi" and "Tabelle": what would
// choose them does not show.
TEST_F(SystemDataInterfacePagesTest, MenuSwitchesShowTheirGroupsAndThePreviewPicture) {
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  entry::WidgetControlSet& c = form.Controls();
  // The four combinations are tried on one form, so hiding is checked as well as showing: a group
  // opened in one pass has to close again in another.
  for (const bool horizontal : {false, true}) {
    for (const bool vertical : {false, true}) {
      SCOPED_TRACE(std::to_string(horizontal) + std::to_string(vertical));
      c.setChecked(QStringLiteral("CheckBox_oriz"), horizontal);
      c.setChecked(QStringLiteral("CheckBox_vert"), vertical);
      EXPECT_EQ(c.shown(QStringLiteral("GroupBox_OrizVend")), horizontal);
      EXPECT_EQ(c.shown(QStringLiteral("GroupBox_VertVend")), vertical);
      for (const char* name : {"GroupBox_OrizAcqu", "GroupBox_VertAcqu", "GroupBox_TrasfAcqu", "CheckBox3m",
                               "CheckBox4m", "CheckBox5m", "CheckBox6m", "CheckBox7m", "CheckBox8m", "CheckBox33"})
        EXPECT_FALSE(c.shown(QString::fromLatin1(name))) << name;
      for (const char* name : {"CheckBox1m", "CheckBox2m", "CheckBox9m", "CheckBox10m"})
        EXPECT_TRUE(c.shown(QString::fromLatin1(name))) << name;
      EXPECT_TRUE(c.shown(QStringLiteral("Image4")));
      // A visible label could still be blank, so the picture itself is checked too.
      EXPECT_FALSE(c.as<QLabel>(QStringLiteral("Image4"))->pixmap().isNull());
    }
  }
  // The loop ends with both boxes ticked, so the untick below is a real change and makes the form
  // look for the preview again, this time without a source folder. Clearing the folder alone would
  // leave the loaded picture in place until then.
  core::ShippedFiles().SourceDataFolder.clear();
  c.setChecked(QStringLiteral("CheckBox_vert"), false);
  EXPECT_FALSE(c.shown(QStringLiteral("Image4")));
}

TEST_F(SystemDataInterfacePagesTest, PdfScaleZeroRowHeightAndGradientOnSave) {
  core::SystemData().CustomWindowColours = true;
  core::SystemData().GradientStartColor = 255;
  core::SystemData().GradientEndColor = 65280;
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  entry::WidgetControlSet& c = form.Controls();
  // Panel colours are asked from the session, while visibility is asked from the controls.
  EXPECT_EQ(session.colour(QStringLiteral("Panel_GradCh")), 255);
  EXPECT_TRUE(c.shown(QStringLiteral("Panel_GradCh")));
  // A factor of 0 is not stored as it is: the save puts 1.332 in its place.
  c.setText(QStringLiteral("Edit_FtPdf"), QStringLiteral("0"));
  c.setValue(QStringLiteral("SpinEdit_car"), 3);
  // A 0 here does not give rows of no height: together with the 3 in SpinEdit_car the saved height
  // is 24.
  c.setValue(QStringLiteral("SpinEdit_Htab"), 0);
  // Without the gradient the save does not keep the stored pair: 255 and 65280 give way to the
  // fixed colours 14867192 and 8873442, and CustomWindowColours goes off with them.
  c.setChecked(QStringLiteral("CheckBox_Grad"), false);
  EXPECT_FALSE(c.shown(QStringLiteral("Panel_GradCh")));
  session.saveControls(c);
  const core::SystemDataState& s = core::SystemData();
  EXPECT_DOUBLE_EQ(s.PdfScaleFactor, 1.332);
  EXPECT_EQ(s.GridRowHeight, 24);
  EXPECT_EQ(s.GradientStartColor, 14867192);
  EXPECT_EQ(s.GradientEndColor, 8873442);
  EXPECT_FALSE(s.CustomWindowColours);
}

// A scale factor typed wrong is told and the PDFs keep the factor they had; an emptied field is
// the program's own factor, as 0 is.
TEST_F(SystemDataInterfacePagesTest, AScaleFactorTypedWrongIsToldAndKeepsTheStoredOne) {
  struct Case {
    const char* typed;
    double saved;
    bool told;
  };
  // The comma is the decimal sign: "1,5" is stored as 1.5. The stored 1.25 differs from the 1.332
  // that stands for an empty field, so keeping the old factor and falling back to the program's
  // own cannot be confused.
  const Case cases[] = {{"1,5#", 1.25, true}, {"", 1.332, false}, {"1,5", 1.5, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    core::SystemData().PdfScaleFactor = 1.25;
    // Messages pile up in the port; without this the one told for "1,5#" would still be first in
    // the list in the next two passes, which expect none.
    port.clear();
    SystemDataSession session(false, true, context());
    TFormDatSys form(session);
    entry::WidgetControlSet& c = form.Controls();
    // Edit_FtPdf is visible only while this box is ticked, so the value is typed as a user could
    // type it.
    c.setChecked(QStringLiteral("CheckBox10"), true);
    c.setText(QStringLiteral("Edit_FtPdf"), QString::fromUtf8(k.typed));
    session.saveControls(c);
    EXPECT_DOUBLE_EQ(core::SystemData().PdfScaleFactor, k.saved);
    const QStringList told = port.messageTexts();
    // Checked both ways: the message must be there for the wrong number and must not be the first
    // one told for the other two. The test for an empty list comes first because first() needs an
    // entry.
    EXPECT_EQ(!told.isEmpty() && told.first().contains(QStringLiteral("Dati numerici errati")), k.told)
        << told.join(QLatin1Char('\n')).toStdString();
  }
}

TEST_F(SystemDataInterfacePagesTest, DefaultColoursButtonPutsTheThreeTableColours) {
  // Any value other than the default would do; starting from it, the last check proves that the
  // button's colour replaced the stored one.
  core::SystemData().SalesGridColor = 255;
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  form.ClickButton(QStringLiteral("Button_ColDef"));
  EXPECT_EQ(session.colour(QStringLiteral("Panel6")), 15269887);
  EXPECT_EQ(session.colour(QStringLiteral("Panel6f")), 16510950);
  EXPECT_EQ(session.colour(QStringLiteral("Panel6T")), 16118257);
  // The button is checked through the session's colours; this save is what carries the colour of
  // Panel6 into SalesGridColor.
  session.saveControls(form.Controls());
  EXPECT_EQ(core::SystemData().SalesGridColor, 15269887);
}

TEST_F(SystemDataInterfacePagesTest, LetterheadWrittenOnlyWhenALineChanged) {
  core::Letterhead().UserDataLines[0] = QStringLiteral("Ditta Rossi S.r.l.");
  const QString store = core::CompanyIdentityPath();
  // Starts without the file, so if it exists after a save, that save wrote it.
  QFile::remove(store);
  {
    SystemDataSession session(false, true, context());
    TFormDatSys form(session);
    // Saved with no edit touched: a line that merely holds text is not a change, and the file must
    // not appear.
    session.saveControls(form.Controls());
    EXPECT_FALSE(QFileInfo::exists(store));
  }
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  EXPECT_EQ(form.Controls().text(QStringLiteral("Edit15")), QStringLiteral("Ditta Rossi S.r.l."));
  form.Controls().setText(QStringLiteral("Edit15"), QStringLiteral("Rossi Forniture S.r.l."));
  form.Controls().setText(QStringLiteral("Edit16"), QStringLiteral("Via Roma 12 - 20100 Milano"));
  session.saveControls(form.Controls());
  EXPECT_TRUE(QFileInfo::exists(store));
  // Empties the lines in memory, so the two headings checked below can come only from the file.
  // Edit15 is the first line and Edit16 the second.
  core::Letterhead().UserDataLines = {};
  ASSERT_TRUE(core::LoadCompanyIdentity());
  EXPECT_EQ(core::LetterheadHeadingLines().mid(0, 2),
            (QStringList{QStringLiteral("Rossi Forniture S.r.l."), QStringLiteral("Via Roma 12 - 20100 Milano")}));
}

TEST_F(SystemDataInterfacePagesTest, ReservedCommandsShowTheScaleFactorAndTheConversion) {
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  entry::WidgetControlSet& c = form.Controls();
  // Only the first four characters are compared, so the check covers the decimal comma and two
  // digits but not how many digits follow.
  EXPECT_EQ(c.text(QStringLiteral("Edit_FtPdf")).left(4), QStringLiteral("1,33"));
  for (const char* name : {"CheckBox21", "Edit_FtPdf", "CheckBox38"}) EXPECT_FALSE(c.shown(QString::fromLatin1(name)));
  // Ticking the box reveals the three controls at once, with no call to updateControls.
  c.setChecked(QStringLiteral("CheckBox10"), true);
  for (const char* name : {"CheckBox21", "Edit_FtPdf", "CheckBox38"}) EXPECT_TRUE(c.shown(QString::fromLatin1(name)));
}

TEST_F(SystemDataInterfacePagesTest, EachPageOpensOffscreen) {
  // Shorter than the eleven rows on purpose of the picture: the third sales item shows unticked
  // and the rows past the string show ticked.
  core::Customisation().MenuSectionFlags = QStringLiteral("SSNSS");
  core::Letterhead().UserDataLines = {QStringLiteral("Rossi Forniture S.r.l."), QStringLiteral("Via Roma 12"),
                                      QStringLiteral("20100 Milano (MI)"), QStringLiteral("P.IVA 01234567890")};
  core::SystemData().SignatureTexts[0] = QStringLiteral("Il responsabile");
  core::Customisation().VerticalMenuEnabled = true;
  core::SystemData().CustomWindowColours = true;
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  // Has to be ticked before the pictures, or the controls that depend on it, such as Edit_FtPdf,
  // would be missing from them and their texts would escape the check for cut texts.
  form.Controls().setChecked(QStringLiteral("CheckBox10"), true);
  form.show();
  shot(form, 10, QStringLiteral("FormDatSys_Menu"));
  shot(form, 11, QStringLiteral("FormDatSys_MenuPrincipale"));
  shot(form, 12, QStringLiteral("FormDatSys_SottoMenu"));
  shot(form, 90, QStringLiteral("FormDatSys_Personalizza"));
  shot(form, 92, QStringLiteral("FormDatSys_Interfaccia"));
  shot(form, 60, QStringLiteral("FormDatSys_DatiUtente"));
  form.close();
}

}  // namespace system_data_interface_pages_test
