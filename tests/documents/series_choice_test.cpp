// The numbering-books dialog: its values, layout, the answer's effect and the window offscreen.
#include "documents/series_choice.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/custom_parameters.h"
#include "core/users.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_series.h"
#include "documents/forms/series_choice_form.h"
#include "support/data_folder_test.h"
#include "support/logged_user.h"

using namespace documents;

namespace {

class SeriesChoiceTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    core::WorkingFoldersState& wf = core::WorkingFolders();
    wf.DataFolder = wf.SysFolder = wf.TempFolder = dataFolder();
    wf.DocumentsFolder = core::MakeDataRelativeFolder(dataFolder());
    core::Customisation().SeriesCounts[2] = 3;  // invoices
    core::Customisation().SeriesCounts[0] = 1;  // quotes
  }
  // Runs `action` on the dialog once it is shown modally.
  static void whenShown(const std::function<void(TFormBolFat*)>& action) {
    QTimer::singleShot(0, [action] {
      if (auto* form = dynamic_cast<TFormBolFat*>(QApplication::activeModalWidget())) action(form);
    });
  }
};

}  // namespace

TEST_F(SeriesChoiceTest, ASingleSeriesKindOpensNoDialogUnlessForced) {
  SetCurrentSeriesIndex(0);
  Doc().CurrentDocKind = 4;
  SetCurrentSeriesIndex(5);
  EXPECT_TRUE(ChooseDocumentSeries(4, {}));
  EXPECT_EQ(GetCurrentSeriesIndex(), 0);
  EXPECT_FALSE(SeriesChoiceNeedsNoDialog(4, true));
  EXPECT_FALSE(SeriesChoiceNeedsNoDialog(1, false));
}

TEST_F(SeriesChoiceTest, LayoutFollowsCountAndPage) {
  Doc().CurrentDocKind = 1;
  SeriesChoice c = PrepareSeriesChoice(true, false);
  EXPECT_EQ(c.count, 3);
  EXPECT_EQ(c.names[2], QStringLiteral("Bollettario C"));
  EXPECT_EQ(c.windowCaption.left(19), QStringLiteral("Scelta Bollettario "));
  SeriesChoiceLayout l = LayOutSeriesChoice(c);
  EXPECT_TRUE(l.modifyListButton);
  EXPECT_FALSE(l.defaultButton);
  EXPECT_FALSE(l.okButton);  // each series is a button that confirms at once
  EXPECT_TRUE(l.seriesVisible[2]);
  EXPECT_FALSE(l.seriesVisible[3]);
  c.editingList = true;
  c.count = 1;
  l = LayOutSeriesChoice(c);
  EXPECT_TRUE(l.defaultButton);
  EXPECT_TRUE(l.singleSeriesLabels);
  EXPECT_FALSE(l.seriesVisible[0]);
  EXPECT_EQ(l.okCaption, QStringLiteral("Salva"));
  EXPECT_TRUE(l.listPage);
}

// A user who may only look at the parameters chooses a book, and is not offered to change the list.
TEST_F(SeriesChoiceTest, AReadOnlyUserIsNotOfferedToChangeTheList) {
  testing_support::LogInUserWith({{17, 'N'}});
  Doc().CurrentDocKind = 1;
  const SeriesChoice c = PrepareSeriesChoice(true, false);
  EXPECT_FALSE(c.allowListChange);
  EXPECT_FALSE(LayOutSeriesChoice(c).modifyListButton);
}

TEST_F(SeriesChoiceTest, TheDialogChoosesASeriesOffscreen) {
  whenShown([](TFormBolFat* form) {
    EXPECT_FALSE(form->Buttons[1]->isHidden());
    EXPECT_TRUE(form->Buttons[3]->isHidden());
    form->Buttons[1]->click();
  });
  EXPECT_TRUE(ChooseDocumentSeries(1, {.allowListChange = true}));
  EXPECT_EQ(GetCurrentSeriesIndex(), 1);
  // Closing chooses nothing and leaves the series as it was.
  whenShown([](TFormBolFat* form) { form->BitBtn2->click(); });
  EXPECT_FALSE(ChooseDocumentSeries(1, {.allowListChange = true, .showSuccessionOption = true}));
  EXPECT_EQ(GetCurrentSeriesIndex(), 1);
  EXPECT_FALSE(Series().EditParametersInSuccession);
}

TEST_F(SeriesChoiceTest, SavingTheListStoresNamesAndCountsAndReturnsFalse) {
  whenShown([](TFormBolFat* form) {
    form->Button1_ModClick();
    EXPECT_FALSE(form->Button_def->isHidden());
    form->Button_defClick();  // "Fatture", "Note di Credito", electronic documents in A
    EXPECT_EQ(form->Edits[1]->text(), QStringLiteral("Note di Credito"));
    form->EditEnter(1);
    form->BitBtn1->click();
  });
  EXPECT_FALSE(ChooseDocumentSeries(1, {.forceDialog = true, .allowListChange = true}));
  EXPECT_EQ(GetSeriesCount(), 2);
  EXPECT_EQ(GetCurrentSeriesIndex(), 1);
  EXPECT_EQ(core::SharedCustomisation().EInvoiceDefaultSeries, 1);
  // Written to the shared file: a reload finds the names.
  core::SharedCustomisation().SeriesNames[2][0].clear();
  core::LoadSharedCustomisationParameters();
  EXPECT_EQ(GetSeriesName(0), QStringLiteral("Fatture"));

  // A count of 1 makes series A the default and the current one.
  SeriesChoice c = PrepareSeriesChoice(true, false);
  c.editingList = true;
  c.confirmed = true;
  c.count = 1;
  SlotDefaultSeries(2) = 1;
  EXPECT_FALSE(ApplySeriesChoice(c, false));
  EXPECT_EQ(SlotDefaultSeries(2), 0);
  EXPECT_EQ(GetCurrentSeriesIndex(), 0);
}

TEST_F(SeriesChoiceTest, TheSuccessionBoxIsRememberedWhenShown) {
  Doc().CurrentDocKind = 1;
  SeriesChoice c = PrepareSeriesChoice(false, true);
  TFormBolFat form(c);
  EXPECT_FALSE(form.CheckBox1->isHidden());
  EXPECT_TRUE(form.Button1_Mod->isHidden());
  form.CheckBox1->setChecked(true);
  form.SeriesButtonClick(2);
  EXPECT_TRUE(ApplySeriesChoice(form.choice(), form.successionVisible()));
  EXPECT_TRUE(Series().EditParametersInSuccession);
  EXPECT_EQ(GetCurrentSeriesIndex(), 2);
}
