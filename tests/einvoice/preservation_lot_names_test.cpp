// The preservation window after a search and an index: the lot or the year changed, by keys or by
// the mouse, brings the names of the lot's index and report with it at once, and the signing
// buttons follow the index file of the lot now shown, not the one of the lot left.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "einvoice/forms/preservation_form.h"
#include "einvoice/forms/utility_forms.h"
#include "einvoice/utility_windows.h"
#include "preservation_fixture.h"
#include "support/modal_script.h"
#include "support/selecting_controls.h"

namespace preservation_lot_names_test {

using einvoice::TFormShaXml;
using testing_support::SpinRoad;

// Positions of the pages in the tab widget; page 0 holds the search button and the lot and year
// spins.
constexpr int kReportPage = 1, kIndexPage = 2;

// One way of moving away from lot 1 of 2026, with the two file names expected afterwards.
struct NamesCase {
  const char* name;
  bool year;  // the year spin moved, else the lot's
  SpinRoad road;
  const char* typed;  // over the spin's text, for the typed road
  const char* index;
  const char* report;
};

class PreservationLotNamesTest : public PreservationSearchTest, public testing::WithParamInterface<NamesCase> {
 protected:
  // Takes away the windows installed by the test body before the base fixture is torn down, so
  // that later tests do not find them.
  void TearDown() override {
    einvoice::SetUtilityWindows(nullptr);
    PreservationSearchTest::TearDown();
  }
  static void clickTab(TFormShaXml& form, int page) {
    QTabBar* bar = form.Pages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
  }
};

TEST_P(PreservationLotNamesTest, TheNamesFollowTheLotAtOnce) {
  saveInvoice(1, 3);
  // Not yet preserved: the emission is recorded and its file written, but the last phase is left
  // open, so the search has an invoice to put in the lot.
  recordEmission(false);
  einvoice::InstallUtilityForms();
  // Filled while the window is open and compared after it has closed, since the form does not
  // outlive the call that opens it.
  struct Seen {
    QString index, report;
    bool indexPageSignable = false;
  } first, after;
  bool closed = false;
  // Opening the window blocks until it closes, so the whole visit runs from this step, which must
  // be started before the window is opened. Returning false for another window leaves the step
  // undone.
  testing_support::ModalScript script({[&](QWidget* w) {
    auto* form = qobject_cast<TFormShaXml*>(w);
    if (form == nullptr) return false;
    QTest::mouseClick(form->Button_Ricerca, Qt::LeftButton);
    clickTab(*form, kIndexPage);
    QTest::mouseClick(form->Button_Indice, Qt::LeftButton);
    // The names and the signing button are read right after the index is made. Seeing the button
    // here gives weight to its absence later: it was on offer for lot 1 and went away with the
    // change.
    first = {form->Edit_NomeIndice->text(), form->Edit_NomeRapporto->text(), form->Button_Firma->isVisible()};
    // The spins are on the first page, which must be in front for keys and clicks to reach them.
    clickTab(*form, 0);
    const NamesCase& c = GetParam();
    testing_support::MoveSpin(c.year ? form->SpinEdit_Anno : form->SpinEdit_Lotto, c.road,
                              QString::fromLatin1(c.typed));
    clickTab(*form, kIndexPage);
    after.index = form->Edit_NomeIndice->text();
    // A widget on a hidden page counts as not visible, so this is read while the index page is in
    // front; read elsewhere, it would be false whatever the lot.
    after.indexPageSignable = form->Button_Firma->isVisible() || form->Button_Marca->isVisible();
    clickTab(*form, kReportPage);
    after.report = form->Edit_NomeRapporto->text();
    form->close();
    // A close can be refused, so the outcome is noted and checked after the call returns.
    closed = !form->isVisible();
    return true;
  }});
  script.start();
  einvoice::OpenPreservationWindow(1);
  // Stops here if the step never ran, as the names below would then be empty and their failures
  // misleading.
  ASSERT_EQ(script.done(), 1u) << "the preservation window did not open";
  EXPECT_TRUE(closed);
  EXPECT_EQ(first.index.toStdString(), "File_di_chiusura_Vendite_001_Anno_2026.Xml");
  EXPECT_EQ(first.report.toStdString(), "Rapporto_di_Versamento_Vendite_001_Anno_2026.Xml");
  EXPECT_TRUE(first.indexPageSignable) << "the index just made is not offered for signing";
  EXPECT_EQ(after.index.toStdString(), GetParam().index);
  EXPECT_EQ(after.report.toStdString(), GetParam().report);
  EXPECT_FALSE(after.indexPageSignable) << "the index of the lot left is offered for signing";
}

// From lot 001 of 2026, a step up or a typed 2 gives lot 002 of the same year, while a step down
// of the year gives 2025 and keeps lot 001. The case names end up in the test names, so they must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Roads, PreservationLotNamesTest,
    testing::Values(NamesCase{"LotUpKey", false, SpinRoad::UpKey, "", "File_di_chiusura_Vendite_002_Anno_2026.Xml",
                              "Rapporto_di_Versamento_Vendite_002_Anno_2026.Xml"},
                    NamesCase{"LotUpArrowClick", false, SpinRoad::UpArrowClick, "",
                              "File_di_chiusura_Vendite_002_Anno_2026.Xml",
                              "Rapporto_di_Versamento_Vendite_002_Anno_2026.Xml"},
                    NamesCase{"LotTyped", false, SpinRoad::Typed, "2", "File_di_chiusura_Vendite_002_Anno_2026.Xml",
                              "Rapporto_di_Versamento_Vendite_002_Anno_2026.Xml"},
                    NamesCase{"YearDownKey", true, SpinRoad::DownKey, "", "File_di_chiusura_Vendite_001_Anno_2025.Xml",
                              "Rapporto_di_Versamento_Vendite_001_Anno_2025.Xml"}),
    [](const testing::TestParamInfo<NamesCase>& i) { return std::string(i.param.name); });

}  // namespace preservation_lot_names_test
