// The label and pre-printed form windows' grids typed into as the user types: a cell written and
// left with Invio in its editor, a box its rules show closed with Invio or with a click; the
// window stays at work, Enter does what the grid's own Enter does, and Qt never writes the cell
// twice.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTableWidget>

#include "preprinted_fixture.h"
#include "printing/forms/label_printing_form.h"
#include "printing/forms/preprinted_form_window.h"
#include "printing/label_sheet_window.h"
#include "support/typed_grid_cells.h"

using namespace printing;
using testing_support::TypedCellWindow;

namespace {

using PrintingTypedCellsTest = preprinted_fixture::PreprintedTest;

TEST_F(PrintingTypedCellsTest, ACellTypedAndLeftWithInvioIsWrittenOnceAndItsBoxesCloseByKeyAndMouse) {
  // The labels of the clients, on the "Campi" page: row 4's height 12.
  constexpr int kHeight = 7;
  const auto labels = [this] {
    auto form = std::make_shared<TFormStEtic>(LabelWindowRequest{clients, {}, QStringLiteral("Clienti")});
    form->PageControl->setCurrentWidget(form->TabCampi);
    form->grids[1]->item(3, kHeight)->setText(QStringLiteral("12"));
    return TypedCellWindow{form, form->grids[1]};
  };
  // The design of a form on its "Dati" page.
  const auto design = [this] {
    auto form = std::make_shared<TFormStModu>();
    form->Init(clients, false);
    form->PageControl1->setCurrentIndex(1);
    return TypedCellWindow{form, form->DesignGridView};
  };
  testing_support::TypeEachCellCase(
      {
          // name, window, cell typed, keys, boxes, where Enter goes, the cell written
          {"labels, \"+\" copies the cell above", labels, 4, kHeight, QStringLiteral("+"), QString(), 4, kHeight,
           QStringLiteral("12")},
          {"pre-printed form, a place that is no number", design, 4, 4, QStringLiteral("tre"),
           QStringLiteral("Valore numerico errato (tre)"), 4, 4, QStringLiteral("tre")},
      },
      port);
}

}  // namespace
