// The new archive's fields, the copy's field correspondence and the field properties typed into as
// the user types: a cell written and left with Invio in its editor, the box its rules show closed
// with Invio or with a click; the window stays at work with the cursor on the cell, and Qt never
// writes the cell twice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "archive_fixture.h"
#include "core/forms/invio_button.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_properties.h"
#include "storage/forms/archive_creation_form.h"
#include "storage/forms/archive_duplication_form.h"
#include "storage/forms/field_properties_form.h"
#include "support/folder_bytes.h"
#include "support/typed_grid_cells.h"

using namespace storage;
using testing_support::TypedCellWindow;

namespace {

class StorageTypedCellsTest : public storage_testing::ArchiveTest {
 protected:
  // A new address book started from the address and telephone fields, on its fields page.
  static TypedCellWindow NewArchiveFields() {
    auto form = std::make_shared<TFormCreaArch>();
    form->Edit1->setText(QStringLiteral("RUBRICA"));
    form->setStart(NewArchiveStart::AddressAndTelephone);
    form->ShowFieldsPage();
    return TypedCellWindow{form, form->StringGrid1};
  }
  // The contacts copied into a suppliers' archive, on the page of the fields' correspondence.
  static TypedCellWindow CopyCorrespondence() {
    PArchivio origin = ContactsArchive();
    WriteSchema(QStringLiteral("CONTATTI"), {QStringLiteral("Nome"), QStringLiteral("Telefono")}, {20, 12}, 1);
    WriteRecords(QStringLiteral("CONTATTI"), 1, {{QStringLiteral("Rossi Mario         051 123456"), 1, false}},
                 APersonale78);
    EXPECT_TRUE(LoadArchive(origin, QStringLiteral("CONTATTI"), false, true));
    origin->PE->ValidoSel = true;
    WriteSchema(QStringLiteral("FORNITORI2"), {QStringLiteral("Ragione sociale"), QStringLiteral("Telefono")}, {20, 12},
                1, 9);
    WriteRecords(QStringLiteral("FORNITORI2"), 1, {}, APersonale78);
    auto form = std::make_shared<TFormDuplicaArch>(DuplicationMode::CopyElements);
    form->Edit1->setText(QStringLiteral("Contatti"));  // "OK" shows once the correspondence is made
    form->Edit2->setText(QStringLiteral("Fornitori2"));
    form->Button_Corr->click();
    return TypedCellWindow{form, form->StringGrid1};
  }
  // The clients' field properties in full.
  static TypedCellWindow ClientFieldProperties() {
    WriteSchema(QStringLiteral("CLIENTI"), {QStringLiteral("Ragione Sociale"), QStringLiteral("Telefono")}, {40, 20},
                102);
    WriteRecords(QStringLiteral("CLIENTI"), 102, {});
    PArchivio clients = ClientsArchive();
    EXPECT_TRUE(LoadArchive(clients, QStringLiteral("CLIENTI"), false, true));
    auto form = std::make_shared<TFormArchDt>(clients, true);
    return TypedCellWindow{form, form->StringGrid1};
  }
};

constexpr int kLength = 2;       // the new field's length
constexpr int kOriginField = 3;  // the number of the field copied

TEST_F(StorageTypedCellsTest, ACellTypedAndLeftWithInvioIsWrittenOnceAndItsBoxesCloseByKeyAndMouse) {
  testing_support::TypeEachCellCase(
      {
          // name, window, cell typed, keys, boxes, where Enter goes, the cell written
          {"new archive, a length that is no number", NewArchiveFields, 9, kLength, QStringLiteral("tre"),
           QStringLiteral("dati numerici errati\nDati numerici errati"), 9, kLength, QStringLiteral("tre")},
          {"copy, a field number that is no number", CopyCorrespondence, 0, kOriginField, QStringLiteral("tre"),
           QStringLiteral("Valore numerico errato (tre)"), 0, kOriginField, QString()},
          {"field properties, a formula naming no field", ClientFieldProperties, 1, kPropFormula,
           QStringLiteral("[Pippo]"), QStringLiteral("Formula errata: [Pippo]"), 1, kPropFormula,
           QStringLiteral("[Pippo]")},
          {"field properties, a kind that is no number", ClientFieldProperties, 1, kPropKind, QStringLiteral("tre"),
           QStringLiteral("Dati numerici errati"), 1, kPropKind, QStringLiteral("tre")},
      },
      port);
}

// Invio in the grids of these dialogs, pressed where the focus is after a click on a cell: on the
// cell not typed (after Down), and after a value typed, twice. Each grid keeps the key: the
// dialog stays open and unconfirmed, and nothing is written (no archive renamed, copied or
// created before the other rows are set).
TEST_F(StorageTypedCellsTest, InvioInTheGridNeverConfirmsTheDialog) {
  struct Case {
    const char* name;
    std::function<TypedCellWindow()> open;
    int row, column;
    QString keys;
  };
  const std::vector<Case> cases = {
      {"new archive, a length", NewArchiveFields, 9, kLength, QStringLiteral("12")},
      {"copy, a field number", CopyCorrespondence, 0, kOriginField, QStringLiteral("2")},
      {"field properties, a name", ClientFieldProperties, 1, kPropName, QStringLiteral("Nome")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TypedCellWindow shown = c.open();
    auto* dialog = qobject_cast<QDialog*>(shown.window.get());
    ASSERT_NE(dialog, nullptr);
    const testing_support::FolderBytes before = testing_support::ReadTreeBytes(dataFolder());
    dialog->show();
    const core::InvioChoice invio = core::InvioChoiceOf(*dialog);
    const bool confirming = invio.button != nullptr && invio.button->isVisible();
    dialog->activateWindow();
    QApplication::processEvents();
    const auto clickCell = [&] {
      const QModelIndex cell = shown.grid->model()->index(c.row, c.column);
      shown.grid->scrollTo(cell);
      QTest::mouseClick(shown.grid->viewport(), Qt::LeftButton, Qt::NoModifier, shown.grid->visualRect(cell).center());
    };
    QStringList seen;
    const auto press = [&](const QString& step, Qt::Key key) {
      if (QApplication::focusWidget() != nullptr) QTest::keyClick(QApplication::focusWidget(), key);
      seen << step + (dialog->isVisible() && dialog->result() != QDialog::Accepted ? QStringLiteral(": at work")
                                                                                   : QStringLiteral(": confirmed"));
    };
    clickCell();
    press(QStringLiteral("Down"), Qt::Key_Down);
    press(QStringLiteral("Invio"), Qt::Key_Return);
    clickCell();
    if (QApplication::focusWidget() != nullptr) QTest::keyClicks(QApplication::focusWidget(), c.keys);
    press(QStringLiteral("typed, Invio"), Qt::Key_Return);
    press(QStringLiteral("Invio again"), Qt::Key_Return);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Down: at work"), QStringLiteral("Invio: at work"),
                                 QStringLiteral("typed, Invio: at work"), QStringLiteral("Invio again: at work")}));
    EXPECT_EQ(testing_support::ChangedPaths(before, testing_support::ReadTreeBytes(dataFolder())), QStringList{});
    // Their "OK" writes (the archive, its fields, the correspondence): Invio presses it nowhere.
    EXPECT_FALSE(confirming) << "Invio in a field presses the button that writes";
    dialog->hide();
  }
}

}  // namespace
