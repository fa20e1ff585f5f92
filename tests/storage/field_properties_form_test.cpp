// The field properties window of a fresh installation's clients, opened as the archive's menu
// opens it: the fields' colours shown as colours, stored as the numbers they were.
#include "storage/forms/field_properties_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "core/forms/value_table_form.h"
#include "core/grid_utilities.h"
#include "core/value_tables.h"
#include "core/window_positions.h"
#include "storage/archive_names.h"
#include "storage/archive_schema.h"
#include "storage/archive_structure_services.h"
#include "storage/archive_windows.h"
#include "storage/field_properties.h"
#include "support/folder_bytes.h"
#include "support/fresh_installation_test.h"

namespace field_properties_form_test {

using testing_support::FreshInstallationTest;
using testing_support::ModalScript;
using testing_support::On;

class FieldPropertiesFormTest : public FreshInstallationTest {
 protected:
  // The "Colore" of every field as the schema file holds it.
  static QList<int> storedColours() {
    int count = 0, recordClass = 0, number = 0;
    storage::TINF_CAMPI fields;
    EXPECT_TRUE(storage::LoadArchiveSchema(QStringLiteral("CLIENTI"), count, recordClass, number, fields));
    QList<int> colours;
    for (int n = 1; n <= count; ++n) colours << fields[n].Colore;
    return colours;
  }
};

// Each row's "Colore" cell in view is filled with the field's colour across its width (no number
// drawn over it), an uncoloured field's cell is left as the row; the cells keep the numbers, and
// "OK" stores every colour as it was.
TEST_F(FieldPropertiesFormTest, ColoursShowAsColoursAndAreStoredAsTheyWere) {
  storage::PArchivio clients = storage::ClientsArchive();
  const QList<int> before = storedColours();
  int coloured = 0;
  ModalScript script({On<storage::TFormArchDt>([&](storage::TFormArchDt& f) {
    QTableWidget& grid = *f.StringGrid1;
    grid.scrollTo(grid.model()->index(0, storage::kPropColour));  // the column as the user scrolls to it
    const QImage picture = grid.viewport()->grab().toImage();
    const QRect seen = grid.viewport()->rect();
    for (int r = 0; r < grid.rowCount(); ++r) {
      const QRect cell = grid.visualRect(grid.model()->index(r, storage::kPropColour));
      if (!seen.contains(cell)) continue;
      const int colour = before.value(r);
      SCOPED_TRACE("field " + std::to_string(r + 1));
      EXPECT_EQ(grid.item(r, storage::kPropColour)->text(), core::FormatIntegerBlankZero(colour));
      const QColor middle = picture.pixelColor(cell.center());
      if (colour <= 0) {
        EXPECT_EQ(middle, picture.pixelColor(cell.left() + 1, cell.center().y())) << "an empty cell";
        continue;
      }
      ++coloured;
      const QColor shown = core::ColourFromWindows(colour);
      for (const int x : {cell.left() + 8, cell.center().x(), cell.right() - 9})
        EXPECT_EQ(picture.pixelColor(x, cell.center().y()).name().toStdString(), shown.name().toStdString()) << x;
    }
    f.BitBtn1->click();  // "OK"
  })});
  script.start();
  // The window as the program installs it when it binds its commands ("Dati  Campi").
  storage::ArchiveWindows& windows = storage::InstalledArchiveWindows();
  const auto installed = windows.fieldProperties;
  windows.fieldProperties = storage::ShowFieldPropertiesForm;
  storage::ShowFieldProperties(clients, true);
  windows.fieldProperties = installed;
  ASSERT_EQ(script.done(), 1u) << "the window did not open";
  EXPECT_GE(coloured, 2) << "a new company's clients have coloured fields in view";
  EXPECT_EQ(storedColours(), before);
}

// Choosing an edit mode for the third field writes it into its "Mod" cell and gives the focus
// back to the table, where the user goes on with the arrow keys.
TEST_F(FieldPropertiesFormTest, AChoiceWritesItsCellAndTheTableTakesTheFocusAgain) {
  QString written;
  bool tableFocused = false;
  ModalScript script({On<storage::TFormArchDt>([&](storage::TFormArchDt& f) {
    QTableWidget* grid = f.StringGrid1;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(2, storage::kPropEdit)).center());
    const QList<QRadioButton*> modes = f.RadioGroup4->findChildren<QRadioButton*>();
    ASSERT_EQ(modes.size(), 5);
    QTest::mouseClick(modes[1], Qt::LeftButton);  // "con conferma"
    written = grid->item(2, storage::kPropEdit)->text();
    tableFocused = f.focusWidget() == grid;
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);  // "Annulla"
  })});
  script.start();
  storage::ArchiveWindows& windows = storage::InstalledArchiveWindows();
  const auto installed = windows.fieldProperties;
  windows.fieldProperties = storage::ShowFieldPropertiesForm;
  storage::ShowFieldProperties(storage::ClientsArchive(), true);
  windows.fieldProperties = installed;
  ASSERT_EQ(script.done(), 1u) << "the window did not open";
  EXPECT_EQ(written, QStringLiteral("1"));
  EXPECT_TRUE(tableFocused);
}

// Invio in the table, as the user presses it where the focus is after a click: on a cell not
// typed (after Down) and after a name typed, twice, the window stays open, not confirmed, and
// nothing is written.
TEST_F(FieldPropertiesFormTest, InvioInTheTableNeverConfirmsTheWindow) {
  const testing_support::FolderBytes before = testing_support::ReadTreeBytes(dataFolder());
  QStringList seen, written;
  bool confirmed = false;
  ModalScript script({On<storage::TFormArchDt>([&](storage::TFormArchDt& f) {
    QTableWidget* grid = f.StringGrid1;
    const auto press = [&](const QString& step, Qt::Key key) {
      if (QApplication::focusWidget() == nullptr) return;  // the list of steps then tells
      QTest::keyClick(QApplication::focusWidget(), key);
      seen << step + QStringLiteral(": ") + (f.isVisible() ? QStringLiteral("open") : QStringLiteral("closed")) +
                  QStringLiteral(" row ") + QString::number(grid->currentRow() + 1);
    };
    f.activateWindow();
    QApplication::processEvents();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(1, storage::kPropName)).center());
    press(QStringLiteral("Down"), Qt::Key_Down);
    press(QStringLiteral("Invio"), Qt::Key_Return);
    if (QApplication::focusWidget() != nullptr) QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("X"));
    press(QStringLiteral("typed, Invio"), Qt::Key_Return);
    press(QStringLiteral("Invio again"), Qt::Key_Return);
    written = testing_support::ChangedPaths(before, testing_support::ReadTreeBytes(dataFolder()));
    confirmed = f.result() == QDialog::Accepted;
    if (f.isVisible()) QTest::mouseClick(f.BitBtn2, Qt::LeftButton);  // "Annulla"
  })});
  script.start();
  storage::ArchiveWindows& windows = storage::InstalledArchiveWindows();
  const auto installed = windows.fieldProperties;
  windows.fieldProperties = storage::ShowFieldPropertiesForm;
  storage::ShowFieldProperties(storage::ClientsArchive(), true);
  windows.fieldProperties = installed;
  ASSERT_EQ(script.done(), 1u) << "the window did not open";
  EXPECT_EQ(seen, (QStringList{QStringLiteral("Down: open row 3"), QStringLiteral("Invio: open row 3"),
                               QStringLiteral("typed, Invio: open row 3"), QStringLiteral("Invio again: open row 3")}));
  EXPECT_FALSE(confirmed);
  EXPECT_EQ(written, QStringList{});
}

// A double click on a field's "Num" opens the help table the program ships, which the company then
// keeps as its own; the row chosen there ("Numerico") writes its value into the cell.
TEST_F(FieldPropertiesFormTest, ADoubleClickOnTheKindOffersTheShippedTableAndWritesTheChoice) {
  core::InstallValueTableForm();
  const QString own = core::ValueTableFilePath(QStringLiteral("ArchDtNum.tab"), false);
  ASSERT_FALSE(QFileInfo::exists(own));
  core::ValueTableRows offered;
  QString written;
  ModalScript script({
      On<storage::TFormArchDt>([](storage::TFormArchDt& f) {
        QTableWidget* grid = f.StringGrid1;
        const QPoint cell = grid->visualRect(grid->model()->index(0, storage::kPropKind)).center();
        // After this step returns: the table's window runs its own loop.
        QTimer::singleShot(0, grid, [grid, cell] {
          QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
          QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        });
      }),
      On<core::TFormTabell>([&](core::TFormTabell& t) {
        offered = t.GridRows();
        QTableWidget* grid = t.StringGrid1_Vis;
        for (int r = 0; r < grid->rowCount(); ++r)
          for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->item(r, c) && grid->item(r, c)->text().startsWith(QStringLiteral("Numerico")))
              QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                grid->visualRect(grid->model()->index(r, c)).center());
        QTest::mouseClick(t.BitBtn1, Qt::LeftButton);  // "OK"
      }),
      [&](QWidget* w) {
        auto* f = dynamic_cast<storage::TFormArchDt*>(w);
        if (f == nullptr || f->StringGrid1->item(0, storage::kPropKind)->text().isEmpty()) return false;
        written = f->StringGrid1->item(0, storage::kPropKind)->text();
        f->BitBtn2->click();  // "Annulla"
        return true;
      },
  });
  script.start();
  storage::ArchiveWindows& windows = storage::InstalledArchiveWindows();
  const auto installed = windows.fieldProperties;
  windows.fieldProperties = storage::ShowFieldPropertiesForm;
  storage::ShowFieldProperties(storage::ClientsArchive(), true);
  windows.fieldProperties = installed;
  core::InstallValueTableDialog(nullptr);
  ASSERT_EQ(script.done(), 3u);
  EXPECT_EQ(written, QStringLiteral("1"));
  ASSERT_GE(offered.size(), 3u);
  EXPECT_EQ(offered[0].value, QStringLiteral("0"));
  EXPECT_TRUE(offered[2].comment.startsWith(QStringLiteral("Data"))) << offered[2].comment.toStdString();
  EXPECT_TRUE(QFileInfo(own).isFile()) << "the company keeps the table as its own";
}

// The full table comes back at the size the user left it; the names keep their narrow window
// and do not change the size kept for the table.
TEST_F(FieldPropertiesFormTest, TheTableComesBackAtTheSizeTheUserLeftIt) {
  storage::ArchiveWindows& windows = storage::InstalledArchiveWindows();
  const auto installed = windows.fieldProperties;
  windows.fieldProperties = storage::ShowFieldPropertiesForm;
  QSize opened, namesOpened;
  ModalScript first({On<storage::TFormArchDt>([](storage::TFormArchDt& f) {
    f.resize(900, 640);
    f.BitBtn2->click();  // "Annulla"
  })});
  first.start();
  storage::ShowFieldProperties(storage::ClientsArchive(), true);
  ASSERT_EQ(first.done(), 1u);
  core::WindowPositionRecord kept;
  ASSERT_TRUE(core::ReadPositionFile(QStringLiteral("TFormArchDt"), kept)) << "no position file";
  EXPECT_EQ(kept.width, 900);
  EXPECT_EQ(kept.height, 640);
  ModalScript names({On<storage::TFormArchDt>([&](storage::TFormArchDt& f) {
    namesOpened = f.size();
    f.resize(700, 400);
    f.BitBtn2->click();
  })});
  names.start();
  storage::ShowFieldProperties(storage::ClientsArchive(), false);
  ASSERT_EQ(names.done(), 1u);
  ModalScript again({On<storage::TFormArchDt>([&](storage::TFormArchDt& f) {
    opened = f.size();
    f.BitBtn2->click();
  })});
  again.start();
  storage::ShowFieldProperties(storage::ClientsArchive(), true);
  windows.fieldProperties = installed;
  ASSERT_EQ(again.done(), 1u);
  EXPECT_EQ(opened, QSize(900, 640));
  EXPECT_EQ(namesOpened.width(), 560) << "the names keep their own width";
  EXPECT_EQ(namesOpened.height(), 640);
}

}  // namespace field_properties_form_test
