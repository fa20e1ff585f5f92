// The exchange windows' grids typed into as the user types: a cell written and left with Invio in
// its editor, a box its rules show closed with Invio or with a click; the window stays at work,
// Enter goes where the grid's own Enter goes, and Qt never writes the cell twice.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "documents/document_value.h"
#include "euritmo_fixture.h"
#include "exchange/article_import.h"
#include "exchange/filconad_layout.h"
#include "exchange/forms/article_import_form.h"
#include "exchange/forms/edi_export_form.h"
#include "exchange/forms/filconad_forms.h"
#include "exchange/forms/text_layout_view.h"
#include "storage/archive_load.h"
#include "support/layout_archive.h"
#include "support/typed_grid_cells.h"

using exchange::LayoutColumn;
using testing_support::GridCellEntry;
using testing_support::TypedCellWindow;

namespace {

const testing_support::LayoutField kArticleFields[] = {
    {"Codice Articolo", 10, -1},
    {"Descrizione", 30, -1},
    {"Prezzo 1", 10, 12},
};

class ExchangeTypedCellsTest : public euritmo_testing::EuritmoTest {
 protected:
  void SetUp() override {
    EuritmoTest::SetUp();
    testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), kArticleFields,
                                        {{"TASS-8", "Tassello nylon 8 mm", "0,12"}}, 1);
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  }
  void TearDown() override {
    exchange::InstallEdiExportWindow({});
    EuritmoTest::TearDown();
  }
};

TEST_F(ExchangeTypedCellsTest, ACellTypedAndLeftWithInvioIsWrittenOnceAndItsBoxesCloseByKeyAndMouse) {
  const exchange::LayoutDefaults defaults{{QStringLiteral("Codice articolo"), QStringLiteral("Descrizione"),
                                           QStringLiteral("Quantità"), QStringLiteral("Prezzo")},
                                          {}};
  // The documents' import layout, the first field read from the third place.
  const auto importLayout = [defaults] {
    auto view = std::make_shared<exchange::TextLayoutView>(exchange::LayoutForm::Documents, defaults);
    exchange::FieldLayout layout = view->fieldLayout();
    layout.setCell(0, LayoutColumn::Position, QStringLiteral("3"));
    view->setFieldLayout(layout);
    return TypedCellWindow{view, view->FieldGrid};
  };
  const int position = exchange::TextLayoutView(exchange::LayoutForm::Documents, defaults)
                           .fieldLayout()
                           .columns.indexOf(LayoutColumn::Position);
  // The articles' import on its "Campi" page; its request lives as long as the window.
  struct ArticleImport {
    exchange::ArticleImportParameters parameters{.layout =
                                                     exchange::ArticleFieldLayout(storage::ArticlesArchive(), true)};
    exchange::ArticleImportWindowRequest request{storage::ArticlesArchive(), parameters};
    exchange::TFormImportaDati form{request};
  };
  const auto articleImport = [] {
    auto held = std::make_shared<ArticleImport>();
    held->form.PageControl1->setCurrentIndex(1);
    return TypedCellWindow{std::shared_ptr<QWidget>(held, &held->form), held->form.StringGrid1};
  };
  const int articlePosition =
      exchange::ArticleFieldLayout(storage::ArticlesArchive(), true).columns.indexOf(LayoutColumn::Position);
  // The FILCONAD layouts' list after "Mod.Lista", its second name empty; Enter goes on to the name below.
  const auto layoutList = [] {
    EXPECT_TRUE(
        exchange::SaveFilconadLayoutList({QStringLiteral("Conad Emilia"), QString(), QStringLiteral("Coop Nord")}));
    auto form = std::make_shared<exchange::TFormLegPfc>();
    form->Button1_Mod->click();
    return TypedCellWindow{form, form->Grid};
  };
  // A FILCONAD layout as "Inizializza" makes it, row 5's column 8 holding "X".
  const auto layoutEditor = [] {
    const QString path = exchange::LayoutFileOfName(QStringLiteral("Conad Emilia"));
    EXPECT_TRUE(exchange::SaveFilconadLayout(path, exchange::FilconadLayout{}));
    auto form = std::make_shared<exchange::TFormModPfc>(path);
    form->Button_Iniz->click();
    form->Records[exchange::kHeaderRecord].grid->item(4, 8)->setText(QStringLiteral("X"));
    return TypedCellWindow{form, form->Records[exchange::kHeaderRecord].grid};
  };
  testing_support::TypeEachCellCase(
      {
          // name, window, cell typed, keys, boxes, where Enter goes, the cell written
          {"import layout, a position that is no number", importLayout, 1, position, QStringLiteral("tre"),
           QStringLiteral("Valore numerico errato (tre)"), 1, position + 1, QStringLiteral("tre")},
          {"import layout, \"+\" copies the position above", importLayout, 1, position, QStringLiteral("+"), QString(),
           1, position + 1, QStringLiteral("3")},
          {"article import, a position that is no number", articleImport, 0, articlePosition, QStringLiteral("tre"),
           QStringLiteral("Valore numerico errato (tre)"), 0, articlePosition, QStringLiteral("tre")},
          {"FILCONAD list, \"+\" copies the name above", layoutList, 1, 1, QStringLiteral("+"), QString(), 2, 1,
           QStringLiteral("Conad Emilia"), GridCellEntry::DoubleClickThenEnd},
          {"FILCONAD list, the last name keeps the cursor", layoutList, 2, 1, QStringLiteral(" Sud "), QString(), 2, 1,
           QStringLiteral("Coop Nord Sud"), GridCellEntry::DoubleClickThenEnd},
          {"FILCONAD layout, \"+\" copies the cell above", layoutEditor, 5, 8, QStringLiteral("+"), QString(), 5, 8,
           QStringLiteral("X")},
          {"FILCONAD layout, a width that is no number", layoutEditor, 5, 3, QStringLiteral("tre"),
           QStringLiteral("Valore numerico errato (tre)\nNella colonna Lunghezza"), 5, 3, QStringLiteral("tre")},
          {"FILCONAD layout, a typed type upper-cased", layoutEditor, 5, 4, QStringLiteral("no"), QString(), 5, 4,
           QStringLiteral("NO")},
      },
      port);
}

// The Euritmo export's grid of additional data, in the window the export opens: a number that is
// no number is refused with its box and the cell emptied.
TEST_F(ExchangeTypedCellsTest, TheEdiMappingGridRefusesATypedNumberByKeyAndMouse) {
  SaveSender();
  bool opened = false;
  exchange::InstallEdiExportWindow([this, &opened] {
    opened = true;
    auto form = std::make_shared<exchange::TFormExpEDI>();
    exchange::TFormExpEDI::MappingPage& page = form->Mapping[exchange::kEdiInvoic];
    form->PageControl1->setCurrentWidget(page.page);
    page.allowEdit->setChecked(true);
    const auto open = [&form, &page] { return TypedCellWindow{form, page.grid}; };
    testing_support::TypeEachCellCase(
        {{"Euritmo additional data, a number that is no number", open, 1, 1, QStringLiteral("ab"),
          QStringLiteral("Numero Dato Aggiuntivo"), 1, 1, QString()}},
        port);
    form->reject();
  });
  EXPECT_FALSE(exchange::ExportEdiDocument(documents::CurrentDocumentValue(), documents::DocParams(), false,
                                           exchange::kEdiInvoic));
  EXPECT_TRUE(opened);
}

}  // namespace
