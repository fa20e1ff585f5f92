// The automatism, check and document pages of the system data dialog offscreen: the off-line
// folder, the production module question, the default VAT, the raw-material mode, the
// commission options, the quantity-price boxes, and a picture of each page.
#include "core/system_data.h"
#include "core/working_folders.h"
#include "setup/forms/system_data_form.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"

using namespace setup;

namespace system_data_document_pages_test {

// Tests here share one path: put values into the global core::SystemData(), build a
// SystemDataSession, build the form over it, act on controls by name, and read the global back
// after saveControls. The order matters, because the dialog takes its starting values from the
// global state, so a value put there after the form is built would not be what the controls show.
// Message boxes go through the port, which gives the queued answers and keeps the boxes for
// checking.
class SystemDataDocumentPagesTest : public testing_support::FormsTest {
 protected:
  // Reads the data folder at the moment of the call, so a test that moves the working folders has
  // to do it before asking for the context.
  static SystemDataContext context() {
    SystemDataContext c;
    c.dataFolder = core::WorkingFolders().DataFolder;
    return c;
  }
  // Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper, so
  // the calling test still goes on to its next page.
  static void shot(TFormDatSys& form, int page, const QString& name) {
    ASSERT_TRUE(form.ShowSystemDataPage(page));
    ASSERT_TRUE(testing_support::SaveFormShot(form, name));
    EXPECT_EQ(testing_support::CutTexts(form), "") << name.toStdString();
  }
};

TEST_F(SystemDataDocumentPagesTest, OffLineShowsTheFolderAndDefaultFillsTheExchangeFolder) {
  // Must be in place before the click on Button_CartDef, which copies the exchange folder into the
  // edit. It lies inside the data folder so that the relative form can be checked after saving.
  core::WorkingFolders().ExchangeFolder = dataFolder() + QStringLiteral("Scambio/");
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  entry::WidgetControlSet& c = form.Controls();
  EXPECT_TRUE(c.checked(QStringLiteral("RadioButton_no")));
  EXPECT_FALSE(c.shown(QStringLiteral("DirectoryEdit1")));
  // Setting the radio button is enough to reveal the folder controls; no call to updateControls is
  // needed here, unlike for RadioGroup4 in the commission test.
  c.setChecked(QStringLiteral("RadioButton_siOff"), true);
  EXPECT_TRUE(c.shown(QStringLiteral("DirectoryEdit1")));
  EXPECT_TRUE(c.shown(QStringLiteral("Button_CartDef")));
  form.ClickButton(QStringLiteral("Button_CartDef"));
  EXPECT_EQ(c.text(QStringLiteral("DirectoryEdit1")), core::WorkingFolders().ExchangeFolder.path());
  // The edit holds the full path until now; the save shortens it by putting a dot in place of the
  // data folder, so that "<data folder>Scambio/" becomes ".Scambio/".
  session.saveControls(c);
  EXPECT_EQ(core::SystemData().OffLineMode, 1);
  // Kept as the working folders are: inside the data folder, relative to it.
  EXPECT_EQ(core::SystemData().OffLineFolder, QStringLiteral(".Scambio/"));
}

// A ticked CheckBox_prod means the module is off, so ticking it is what asks. "No" takes the tick
// away and leaves the two CheckBox_db boxes visible; "Si" keeps the tick and hides them.
TEST_F(SystemDataDocumentPagesTest, ProductionModuleOffAsksAndNoLeavesItUnticked) {
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  entry::WidgetControlSet& c = form.Controls();
  c.setChecked(QStringLiteral("CheckBox_AttPar"), true);
  // The answer has to be queued before the click, since the question is put and answered while
  // ClickButton runs.
  port.answerNext(2);  // "No"
  // The tick is set first and the click then works on the ticked box: the box is still ticked
  // after a "Si", so ClickButton does not toggle it again.
  c.setChecked(QStringLiteral("CheckBox_prod"), true);
  form.ClickButton(QStringLiteral("CheckBox_prod"));
  // An ASSERT, because the next line takes the first box of the list, which must not be empty.
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes().first().text.contains(QStringLiteral("Confermi disattivazione modulo produzione")));
  EXPECT_FALSE(c.checked(QStringLiteral("CheckBox_prod")));
  EXPECT_TRUE(c.shown(QStringLiteral("CheckBox_db")));
  EXPECT_TRUE(c.shown(QStringLiteral("CheckBox_db_dupl")));
  port.answerNext(1);  // "Si"
  c.setChecked(QStringLiteral("CheckBox_prod"), true);
  form.ClickButton(QStringLiteral("CheckBox_prod"));
  EXPECT_TRUE(c.checked(QStringLiteral("CheckBox_prod")));
  EXPECT_FALSE(c.shown(QStringLiteral("CheckBox_db")));
  EXPECT_FALSE(c.shown(QStringLiteral("CheckBox_db_dupl")));
  // Unticking needs no question.
  c.setChecked(QStringLiteral("CheckBox_prod"), false);
  form.ClickButton(QStringLiteral("CheckBox_prod"));
  // The list of boxes grows through the test: one for "No", one for "Si", and still two after the
  // untick.
  EXPECT_EQ(port.boxes().size(), 2);
}

// The spin edit holds whole numbers and halves go to the even neighbour: 21.5 and 22.5 both give
// 22, where rounding halves up would make the second 23 and cutting would make the first 21.
// Saving an untouched form writes the rounded number back, so a stored 21.5 becomes 22.
TEST_F(SystemDataDocumentPagesTest, DefaultVatIsShownAndSavedWhole) {
  struct Case {
    double stored;
    int shown;
  };
  for (const Case& k : {Case{21.5, 22}, Case{22.5, 22}, Case{10.0, 10}}) {
    core::SystemData().DefaultVatRate = k.stored;
    SystemDataSession session(false, true, context());
    TFormDatSys form(session);
    EXPECT_EQ(form.Controls().value(QStringLiteral("SpinEdit1")), k.shown) << k.stored;
    session.saveControls(form.Controls());
    EXPECT_DOUBLE_EQ(core::SystemData().DefaultVatRate, k.shown) << k.stored;
  }
}

// The items stand in another order than the stored codes: item = (stored + 2) % 3, so 0 shows item
// 2, 1 shows item 0 and 2 shows item 1. Saving has to apply the inverse, or opening and saving the
// dialog would change the mode.
TEST_F(SystemDataDocumentPagesTest, RawMaterialModeShowsItsItemAndIsStoredBack) {
  struct Case {
    int stored;
    int item;
  };
  for (const Case& k : {Case{0, 2}, Case{1, 0}, Case{2, 1}}) {
    core::SystemData().RawMaterialUnloadMode = k.stored;
    SystemDataSession session(false, true, context());
    TFormDatSys form(session);
    EXPECT_EQ(form.Controls().value(QStringLiteral("RadioGroup6")), k.item) << k.stored;
    // The group is hidden, yet it still carries the value and is read on save; the stored mode
    // must survive although the user cannot see it.
    EXPECT_FALSE(form.Controls().shown(QStringLiteral("RadioGroup6")));
    session.saveControls(form.Controls());
    EXPECT_EQ(core::SystemData().RawMaterialUnloadMode, k.stored);
  }
}

TEST_F(SystemDataDocumentPagesTest, CommissionOnAgentsShowsTheMarginOptionsAndNoHidesThem) {
  core::SystemData().CommissionOnMargin = true;
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  entry::WidgetControlSet& c = form.Controls();
  EXPECT_FALSE(c.shown(QStringLiteral("CheckBox_Prov")));
  c.setValue(QStringLiteral("RadioGroup4"), 2);
  // setValue on the group is followed by an explicit refresh, and the captions and visibility are
  // checked only after it.
  session.updateControls(c);
  EXPECT_EQ(c.caption(QStringLiteral("CheckBox_Prov")),
            QStringLiteral("Provvigione sulla differenza fra Prezzo di Vendita e Minimo"));
  EXPECT_TRUE(c.shown(QStringLiteral("CheckBox_Prov")));
  EXPECT_TRUE(c.shown(QStringLiteral("CheckBox_PmPerc")));
  EXPECT_EQ(c.caption(QStringLiteral("CheckBox_PmPerc")), QStringLiteral("Prezzo Minimo in %"));
  c.setValue(QStringLiteral("RadioGroup4"), 0);
  session.updateControls(c);
  EXPECT_FALSE(c.shown(QStringLiteral("CheckBox_Prov")));
  session.saveControls(c);
  EXPECT_TRUE(core::SystemData().CommissionOnMargin);  // hidden, kept
}

TEST_F(SystemDataDocumentPagesTest, QuantityPriceBoxesHiddenKeepTheirValues) {
  core::SystemData().ManageQtyPriceTable = false;
  core::SystemData().QtyPriceLowerPrice = true;
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  EXPECT_FALSE(form.Controls().shown(QStringLiteral("CheckBox_TabUnc")));
  EXPECT_FALSE(form.Controls().shown(QStringLiteral("CheckBox_PrzInf")));
  session.saveControls(form.Controls());
  EXPECT_TRUE(core::SystemData().QtyPriceLowerPrice);
  // The test never sets this flag, so the check relies on its starting value being true and on the
  // save leaving it alone.
  EXPECT_TRUE(core::SystemData().SingleQtyPriceTablePerArticle);
}

TEST_F(SystemDataDocumentPagesTest, EachPageOpensOffscreen) {
  // These values go in before the session is built, so that the pictures show the pages with
  // options switched on.
  core::SystemData().OffLineMode = 2;
  core::SystemData().OffLineFolder = QStringLiteral("/srv/brisoval/offline/");
  core::SystemData().AgentCommissionMode = 1;
  core::SystemData().ManageQtyPriceTable = true;
  core::SystemData().PromotionsEnabled = true;
  core::SystemData().DdtReferenceAlternative = QStringLiteral("Rif. DdT");
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  form.Controls().setChecked(QStringLiteral("CheckBox10"), true);
  // The form is shown before the first picture and closed after the last; between them shot() only
  // changes the page.
  form.show();
  shot(form, 80, QStringLiteral("FormDatSys_Automatismi"));
  shot(form, 81, QStringLiteral("FormDatSys_Calcola"));
  shot(form, 82, QStringLiteral("FormDatSys_Gestire"));
  shot(form, 83, QStringLiteral("FormDatSys_Controlli"));
  shot(form, 91, QStringLiteral("FormDatSys_Documenti"));
  form.close();
}

}  // namespace system_data_document_pages_test
