// The production-lot dialog: the name proposed by the coding rules, the modes, the automatic lot,
// and its picture.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/custom_parameters_state.h"
#include "core/packed_date_calendar.h"
#include "core/tables_state.h"
#include "documents/document_parameters.h"
#include "masters/production_lot_context.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "warehouse/forms/lot_dialog_form.h"
#include "warehouse/warehouse_services.h"
#include "warehouse/warehouse_state.h"

using namespace warehouse;

namespace {

// Stores lot rules, sets the lot date and checks the name built from them, first through
// ProposedLotName() alone and then through the dialog. Rules and date are shared state, so each
// step works with what the one before left: the coding clicked in the dialog is also the one the
// automatic lot uses at the end.
class LotDialogTest : public testing_support::FormsTest {
 protected:
  static void startOn(int day, int month, int year) {
    core::Tables().LotDate = core::EncodeDateOrDefault(day, month, year);
  }
};

TEST_F(LotDialogTest, TheCodingRulesBuildTheProposedName) {
  struct Case {
    int coding, day, month, year;
    bool codeFirst;
    int separator, days;
    const char* expected;
  } cases[] = {
      {4, 3, 2, 2026, false, 0, 0, "03426"},
      {12, 3, 2, 2026, true, 2, 0, "TASS-8-"},
      {0, 15, 3, 2026, false, 0, 30, "140426"},
  };
  for (const Case& c : cases) {
    startOn(c.day, c.month, c.year);
    KeepLotRules({.coding = c.coding,
                  .addDays = c.days != 0,
                  .days = c.days,
                  .codeFirst = c.codeFirst,
                  .separator = c.separator});
    // Coding 4 gives the day of the year and the year: 3 February is day 34, so 034 and 26. Coding
    // 12 gives no date here, only the code and separator 2, a hyphen. With 30 days added, 15 March
    // becomes 14 April, 140426 under coding 0.
    EXPECT_EQ(ProposedLotName(LotDialogMode::ForLine, QStringLiteral("TASS-8")), QString::fromLatin1(c.expected))
        << c.coding;
  }
  // A purchase of 15/03/2026 from a supplier with the prefix "FX": its lots carry both, and
  // once its article entry ends the working date 12/12/2026 is back, with no prefix.
  core::Tables().LotDate = 0;
  {
    // The rules are still those of the last case, coding 0 and 30 days. That case also used 15
    // March, so without the cleared lot date the name would not show that the date comes from this
    // object.
    const masters::ProductionLotContext purchase(QDate(2026, 3, 15), QStringLiteral("FX"));
    EXPECT_EQ(ProposedLotName(LotDialogMode::ForDuplicate, QString()), QStringLiteral("FX140426"))
        << "the supplier's prefix in mode 2";
  }
  // 12 December plus the 30 days is 11 January 2027.
  EXPECT_EQ(ProposedLotName(LotDialogMode::ForDuplicate, QString()), QStringLiteral("110127"));
}

TEST_F(LotDialogTest, TheDialogProposesKeepsTheRulesAndAcceptsAtOnceWhenAutomatic) {
  startOn(3, 2, 2026);
  KeepLotRules({.coding = 0});
  TFormLeggiLotto form(
      {QStringLiteral("Lotto \"Tassello nylon 8 mm\""), QStringLiteral("TASS-8"), LotDialogMode::ForLine});
  EXPECT_EQ(form.Edit_Nome->text(), QStringLiteral("030226"));
  EXPECT_EQ(form.Edit_Prefisso->text(), QStringLiteral("Lotto"));
  EXPECT_FALSE(form.RadioGroup1->isEnabled()) << "the rules change only with \"Consenti modifica\"";
  form.CheckBox_Modifica->setChecked(true);
  // The tick has to come first, as click() does nothing on a disabled button. The new coding is
  // kept at once, before OkClick().
  form.CodingButtons->button(4)->click();
  EXPECT_EQ(form.Edit_Nome->text(), QStringLiteral("03426"));
  EXPECT_EQ(core::Customisation().LotCoding, 4);
  form.InsertButtons->button(1)->click();
  EXPECT_FALSE(form.SpinEdit_Desc->isVisibleTo(&form)) << "the lot only in the code";
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormLeggiLotto")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  form.OkClick();
  EXPECT_EQ(form.choice().lot, QStringLiteral("03426"));

  TFormLeggiLotto rules({QStringLiteral("Lotto"), QString(), LotDialogMode::RulesOnly});
  EXPECT_EQ(rules.Button_Ok->text(), QStringLiteral("Salva"));
  TFormLeggiLotto duplicate({QStringLiteral("Nome"), QString(), LotDialogMode::ForDuplicate});
  EXPECT_FALSE(duplicate.Edit_Prefisso->isVisibleTo(&duplicate));
  EXPECT_FALSE(duplicate.CheckBox2->isVisibleTo(&duplicate));

  documents::DocParams().DocAutoLot = true;
  // An automatic lot is taken without asking, so this dialog fails the test if it is called. The
  // name is 03426 again, from coding 4 and 3 February.
  InstalledLotDialog() = [](const LotDialogRequest&, LotChoice&) -> bool {
    ADD_FAILURE() << "no dialog for an automatic lot";
    return false;
  };
  LotChoice choice;
  EXPECT_TRUE(
      ShowLotDialog(QString(), QStringLiteral("Nome"), QStringLiteral("TASS-8"), LotDialogMode::ForLine, choice));
  EXPECT_EQ(choice.lot, QStringLiteral("03426"));
  InstalledLotDialog() = nullptr;
}

}  // namespace
