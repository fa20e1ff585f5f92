// The structure editor of a fresh installation's clients, opened as the archive's menu opens it
// and driven as the user drives it: the grid's rows chosen with the arrow keys or the mouse.
#include "storage/forms/archive_structure_form.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <ostream>
#include <vector>

#include "storage/archive_structure_services.h"
#include "storage/archive_windows.h"
#include "support/fresh_installation_test.h"
#include "support/selecting_controls.h"

namespace archive_structure_form_test {

using storage::StructureOperation;
using storage::TFormArchst;
using testing_support::FreshInstallationTest;
using testing_support::ModalScript;
using testing_support::On;
using testing_support::SpinRoad;

class ArchiveStructureFormTest : public FreshInstallationTest {
 protected:
  // The editor on the clients through the menu's road, with the script acting in it; the steps done.
  static std::size_t runEditor(StructureOperation operation, ModalScript& script) {
    storage::ArchiveWindows& windows = storage::InstalledArchiveWindows();
    const auto installed = windows.structureEditor;
    windows.structureEditor = storage::ShowArchiveStructureForm;
    script.start();
    storage::ShowArchiveStructureEditor(storage::ClientsArchive(), int(operation));
    windows.structureEditor = installed;
    return script.done();
  }
  static QPoint rowCentre(QTableWidget& grid, int row) { return grid.visualRect(grid.model()->index(row, 1)).center(); }
};

// Two presses of the down arrow in the grid choose the third field as a click does: its number,
// name and length go into the panel, and "Modifica" resizes that field, not the first one.
TEST_F(ArchiveStructureFormTest, ARowReachedWithTheArrowKeysIsTheFieldChanged) {
  storage::PArchivio clients = storage::ClientsArchive();
  const int firstLength = clients->DatiCampi[1].LunghCampo;
  const QString third = clients->DatiCampi[3].NomeCampo;
  const int newLength = clients->DatiCampi[3].LunghCampo + 5;
  ModalScript script({On<TFormArchst>([&](TFormArchst& f) {
    f.StringGrid1->setFocus();
    QTest::keyClick(f.StringGrid1, Qt::Key_Down);
    QTest::keyClick(f.StringGrid1, Qt::Key_Down);
    EXPECT_EQ(f.SpinEdit1->value(), 3);
    EXPECT_EQ(f.Label3->text(), third);
    EXPECT_EQ(f.SpinEdit2->value(), clients->DatiCampi[3].LunghCampo);
    f.SpinEdit2->setFocus();
    f.SpinEdit2->selectAll();
    QTest::keyClicks(f.SpinEdit2, QString::number(newLength));
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);  // "Modifica"
  })});
  ASSERT_EQ(runEditor(StructureOperation::Length, script), 1u) << "the window did not open";
  EXPECT_EQ(clients->DatiCampi[3].NomeCampo, third);
  EXPECT_EQ(clients->DatiCampi[3].LunghCampo, newLength);
  EXPECT_EQ(clients->DatiCampi[1].LunghCampo, firstLength);
}

// In a move every choice of a row, by the mouse or by the keys, sets one end of the move in turn:
// the row selected at opening is the final position, a click then sets the initial one, and an
// arrow key the final one again.
TEST_F(ArchiveStructureFormTest, EachRowChosenInAMoveSetsOneEndInTurn) {
  storage::StructureEditor().moveAlternation = false;
  ModalScript script({On<TFormArchst>([&](TFormArchst& f) {
    QTableWidget& grid = *f.StringGrid1;
    EXPECT_EQ(f.SpinEdit2->value(), 1);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, rowCentre(grid, 3));
    EXPECT_EQ(f.SpinEdit1->value(), 4) << "the click set the initial position";
    EXPECT_EQ(f.SpinEdit2->value(), 1) << "one click is one choice";
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(f.SpinEdit2->value(), 5) << "the key set the final position";
    EXPECT_EQ(f.SpinEdit1->value(), 4);
    EXPECT_EQ(f.Label5->text(), grid.item(4, 1)->text());
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);  // "Chiudi"
  })});
  ASSERT_EQ(runEditor(StructureOperation::Move, script), 1u) << "the window did not open";
}

// What the panel shows of the row chosen: the field's number, name and length, the warnings, and
// the row the grid selects.
struct Panel {
  int number = 0;
  QString name;
  int second = 0;  // "Lunghezza" or "Pos. Finale"
  QString finalName;
  QString warning;
  int gridRow = 0;
  bool operator==(const Panel&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Panel& p) {
  return out << p.number << " \"" << p.name.toStdString() << "\" " << p.second << " \"" << p.finalName.toStdString()
             << "\" \"" << p.warning.toStdString() << "\" row " << p.gridRow;
}

Panel PanelOf(const TFormArchst& f) {
  return {f.SpinEdit1->value(), f.Label3->text(),   f.SpinEdit2->value(),
          f.Label5->text(),     f.Label_h1->text(), f.StringGrid1->currentRow() + 1};
}

// One step of a road to a field: the "Campo" spin moved, or a key in the grid after a click on it.
struct Step {
  SpinRoad road;
  const char* typed = "";
  int times = 1;
};

// "Campo" typed over, stepped with Up, Down, PgUp, PgDn or its arrows: the row it names is chosen
// with all the panel shows, the same window a click on that row gives, and "Modifica" resizes
// that field and no other.
TEST_F(ArchiveStructureFormTest, TheFieldNumberBringsThePanelAndModificaChangesTheFieldShown) {
  storage::PArchivio clients = storage::ClientsArchive();
  ASSERT_GE(clients->Arita, 12);
  const struct {
    std::vector<Step> steps;
    int row;  // the field reached
  } cases[] = {
      {{{SpinRoad::Typed, "3"}}, 3},
      {{{SpinRoad::UpKey, "", 2}}, 3},
      {{{SpinRoad::PageUp}}, 11},
      {{{SpinRoad::PageUp}, {SpinRoad::PageDown}, {SpinRoad::UpKey, "", 3}}, 4},
      {{{SpinRoad::UpArrowClick, "", 4}}, 5},
      {{{SpinRoad::Typed, "12"}, {SpinRoad::DownArrowClick, "", 2}, {SpinRoad::DownKey}}, 9},
  };
  int caseNumber = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(++caseNumber);
    std::vector<int> lengths;
    for (int i = 1; i <= clients->Arita; ++i) lengths.push_back(clients->DatiCampi[i].LunghCampo);
    const int newLength = lengths[std::size_t(c.row - 1)] + 2;
    bool stillOpen = false;
    ModalScript script({On<TFormArchst>([&](TFormArchst& f) {
      // The other road to the same field: a click on its row.
      testing_support::ClickGridRow(f.StringGrid1, c.row - 1);
      const Panel clicked = PanelOf(f);
      EXPECT_EQ(clicked.name, clients->DatiCampi[c.row].NomeCampo);
      testing_support::ClickGridRow(f.StringGrid1, 0);
      for (const Step& step : c.steps)
        testing_support::MoveSpin(f.SpinEdit1, step.road, QString::fromLatin1(step.typed), step.times);
      EXPECT_EQ(PanelOf(f), clicked);
      testing_support::TypeIntoSpin(f.SpinEdit2, QString::number(newLength));
      QTest::mouseClick(f.BitBtn1, Qt::LeftButton);  // "Modifica"
      stillOpen = f.isVisible();
      if (stillOpen) f.reject();
    })});
    ASSERT_EQ(runEditor(StructureOperation::Length, script), 1u) << "the window did not open";
    EXPECT_FALSE(stillOpen) << "\"Modifica\" closes the editor";
    for (int i = 1; i <= clients->Arita; ++i)
      EXPECT_EQ(clients->DatiCampi[i].LunghCampo, i == c.row ? newLength : lengths[std::size_t(i - 1)]) << i;
  }
}

// The other operations: the position typed or stepped shows the name there and the warnings of an
// insertion before a field (none at the end); in a move both ends name their fields; the field
// chosen with "Campo" typed is the one "Scegli" gives.
TEST_F(ArchiveStructureFormTest, EachOperationsNumbersBringTheirNamesAndWarnings) {
  storage::PArchivio clients = storage::ClientsArchive();
  const int n = clients->Arita;
  const QString third = clients->DatiCampi[3].NomeCampo;

  ModalScript adding({On<TFormArchst>([&](TFormArchst& f) {
    EXPECT_EQ(f.SpinEdit1->value(), n + 1);
    EXPECT_TRUE(f.Label_h1->text().isEmpty()) << "adding at the end";
    testing_support::ClickGridRow(f.StringGrid1, 2);
    const Panel clicked = PanelOf(f);
    testing_support::ClickGridRow(f.StringGrid1, n);
    testing_support::MoveSpin(f.SpinEdit1, SpinRoad::Typed, QStringLiteral("3"));
    EXPECT_EQ(PanelOf(f), clicked);
    EXPECT_EQ(f.Label3->text(), third);
    EXPECT_TRUE(f.Label_h1->text().startsWith(QStringLiteral("ATTENZIONE. L'aggiunta")));
    testing_support::MoveSpin(f.SpinEdit1, SpinRoad::PageUp, {}, 30);
    EXPECT_EQ(f.SpinEdit1->value(), n + 1) << "no number past the rows";
    EXPECT_EQ(f.StringGrid1->currentRow(), n);
    EXPECT_TRUE(f.Label_h1->text().isEmpty()) << "adding at the end again";
    f.reject();
  })});
  ASSERT_EQ(runEditor(StructureOperation::Add, adding), 1u);

  storage::StructureEditor().moveAlternation = false;
  ModalScript moving({On<TFormArchst>([&](TFormArchst& f) {
    testing_support::MoveSpin(f.SpinEdit1, SpinRoad::Typed, QStringLiteral("3"));
    EXPECT_EQ(f.Label3->text(), third);
    EXPECT_EQ(f.StringGrid1->currentRow(), 2);
    testing_support::MoveSpin(f.SpinEdit2, SpinRoad::UpKey, {}, 4);
    EXPECT_EQ(f.SpinEdit2->value(), 5);
    EXPECT_EQ(f.Label5->text(), clients->DatiCampi[5].NomeCampo);
    f.reject();
  })});
  ASSERT_EQ(runEditor(StructureOperation::Move, moving), 1u);

  storage::StructureEditor().ChosenFieldName.clear();
  ModalScript choosing({On<TFormArchst>([&](TFormArchst& f) {
    testing_support::MoveSpin(f.SpinEdit1, SpinRoad::Typed, QStringLiteral("3"));
    EXPECT_EQ(f.Label3->text(), third);
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
  })});
  ASSERT_EQ(runEditor(StructureOperation::Choose, choosing), 1u);
  EXPECT_EQ(storage::StructureEditor().ChosenFieldName, third);
  EXPECT_EQ(storage::StructureEditor().ChosenFieldNumberText, QStringLiteral("3"));
}

}  // namespace archive_structure_form_test
