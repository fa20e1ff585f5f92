// The structure editor of a fresh installation's clients, opened as the archive's menu opens it
// and driven as the user drives it: the grid's rows chosen with the arrow keys or the mouse.
#include "storage/forms/archive_structure_form.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "storage/archive_structure_services.h"
#include "storage/archive_windows.h"
#include "support/fresh_installation_test.h"

namespace archive_structure_form_test {

using storage::StructureOperation;
using storage::TFormArchst;
using testing_support::FreshInstallationTest;
using testing_support::ModalScript;
using testing_support::On;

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

}  // namespace archive_structure_form_test
