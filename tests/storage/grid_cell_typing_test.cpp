// The new archive's fields, the copy's field correspondence and the field properties typed into as
// the user types: a cell written and left with Invio in its editor, the box its rules show closed
// with Invio or with a click; the window stays at work with the cursor on the cell, and Qt never
// writes the cell twice.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "archive_fixture.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_properties.h"
#include "storage/forms/archive_creation_form.h"
#include "storage/forms/archive_duplication_form.h"
#include "storage/forms/field_properties_form.h"
#include "support/typed_grid_cells.h"

using namespace storage;
using testing_support::TypedCellWindow;

namespace {

class StorageTypedCellsTest : public storage_testing::ArchiveTest {};

TEST_F(StorageTypedCellsTest, ACellTypedAndLeftWithInvioIsWrittenOnceAndItsBoxesCloseByKeyAndMouse) {
  // A new address book started from the address and telephone fields, on its fields page.
  const auto creation = [] {
    auto form = std::make_shared<TFormCreaArch>();
    form->Edit1->setText(QStringLiteral("RUBRICA"));
    form->setStart(NewArchiveStart::AddressAndTelephone);
    form->ShowFieldsPage();
    return TypedCellWindow{form, form->StringGrid1};
  };
  // The contacts copied into a suppliers' archive, on the page of the fields' correspondence.
  const auto copy = [] {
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
    form->Edit2->setText(QStringLiteral("Fornitori2"));
    form->Button_Corr->click();
    return TypedCellWindow{form, form->StringGrid1};
  };
  // The clients' field properties in full.
  const auto properties = [] {
    WriteSchema(QStringLiteral("CLIENTI"), {QStringLiteral("Ragione Sociale"), QStringLiteral("Telefono")}, {40, 20},
                102);
    WriteRecords(QStringLiteral("CLIENTI"), 102, {});
    PArchivio clients = ClientsArchive();
    EXPECT_TRUE(LoadArchive(clients, QStringLiteral("CLIENTI"), false, true));
    auto form = std::make_shared<TFormArchDt>(clients, true);
    return TypedCellWindow{form, form->StringGrid1};
  };
  constexpr int kLength = 2;       // the new field's length
  constexpr int kOriginField = 3;  // the number of the field copied
  testing_support::TypeEachCellCase(
      {
          // name, window, cell typed, keys, boxes, where Enter goes, the cell written
          {"new archive, a length that is no number", creation, 9, kLength, QStringLiteral("tre"),
           QStringLiteral("dati numerici errati\nDati numerici errati"), 9, kLength, QStringLiteral("tre")},
          {"copy, a field number that is no number", copy, 0, kOriginField, QStringLiteral("tre"),
           QStringLiteral("Valore numerico errato (tre)"), 0, kOriginField, QString()},
          {"field properties, a formula naming no field", properties, 1, kPropFormula, QStringLiteral("[Pippo]"),
           QStringLiteral("Formula errata: [Pippo]"), 1, kPropFormula, QStringLiteral("[Pippo]")},
          {"field properties, a kind that is no number", properties, 1, kPropKind, QStringLiteral("tre"),
           QStringLiteral("Dati numerici errati"), 1, kPropKind, QStringLiteral("tre")},
      },
      port);
}

}  // namespace
