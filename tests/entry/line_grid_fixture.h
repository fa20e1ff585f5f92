#pragma once
// A hardware shop's articles archive (code, barcode, description, unit, VAT, price, discounts,
// category, last cost, pieces per package, default quantity) beside the line editor fixture, for
// the tests that type codes into the line grid.
#include <QStringList>
#include <span>

#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "documents/document_lookup.h"
#include "entry/line_editor_setup.h"
#include "entry/line_grid_articles.h"
#include "entry/line_grid_editing.h"
#include "line_editor_fixture.h"
#include "storage/archive_load.h"
#include "storage/archive_schema.h"
#include "storage/record_layout.h"
#include "support/layout_archive.h"

namespace entry_testing {

using GridArticleField = testing_support::LayoutField;
inline const GridArticleField kGridArticleFields[] = {
    {"Codice Articolo", 10, -1},
    {"Codice a Barre", 13, -1},
    {"Descrizione", 40, -1},
    {"Unità di Misura", 4, -1},
    {"IVA", 5, 14},
    {"Prezzo 1", 10, 12},
    {"Sconti sulle Vendite", 20, -1},
    {"Cat. Merceologica", 20, -1},
    {"Costo Ultimo", 10, 24},
    {"Pezzi x Confezione", 12, -1},
    {"Q.tà di default", 8, 14},
};
inline constexpr int kGridArticleFieldCount = int(std::size(kGridArticleFields));

class LineGridTest : public LineEditorTest {
 protected:
  void SetUp() override {
    LineEditorTest::SetUp();
    entry::LineGridEdit() = {};
    entry::LineEditorSetup().DocumentVatRate = 0;
    entry::EditorLines().editable = true;
    entry::HeaderEditor().DocumentEditable = true;
  }
  // The shop's clients and articles, and an empty document of client 2 dated 12/12/2026.
  void startShopDocument(int number) {
    startDocument(number, 2);
    writeShopArticles();
  }
  // Articles with codes 1, 2, ...: values in the field order above.
  void writeArticles(const QList<QStringList>& articles) {
    writeArticleArchive(QStringLiteral("ARTICOLI"), articles);
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  }
  // The schema (archive number 4 unless given) and records of an archive of that name, laid out
  // as the articles above unless another layout is given; values in the layout's order.
  void writeArticleArchive(const QString& name, const QList<QStringList>& articles,
                           std::span<const GridArticleField> layout = kGridArticleFields, int archiveNumber = 4) {
    testing_support::WriteLayoutArchive(name, layout, articles, archiveNumber);
  }
  // Code, barcode, description, unit, VAT, price, discounts, category, last cost, pieces, default quantity.
  void writeShopArticles() {
    writeArticles({
        {"TRP-18", "8001234567895", "Trapano avvitatore 18V", "pz", "22", "129,90", "10 15 20", "", "81,25", "", ""},
        {"VTI-4X40", "", "Viti autofilettanti 4x40", "conf", "22", "6,50", "", "", "3,10", "12", "2"},
        {"SIL-TR", "", "Silicone trasparente 280 ml", "pz", "10", "4,20", "5 8 12", "", "2,05", "10 20 50", ""},
        {"MAGG-CAT", "", "Maggiorazione catalogo", "%", "22", "", "", "", "", "", "5"},
    });
  }
  static QString number(int code, double value) { return core::FormatNumber(code, true, value); }
  static QString quantity(double value) { return number(core::SystemData().QuantityFormat, value); }
  static QString percent(double value) { return number(core::SystemData().PercentPlusFormat, value); }
  // Types the text into the cell and leaves it as Enter would.
  static void type(int field, int row, const QString& text, const entry::LineEntryOptions& options = {}) {
    const int column = entry::EditorColumnOf(field);
    entry::EnterGridCell(entry::EditorLines(), column, row);
    entry::EditorLines().setCell(column, row, text);
    entry::ProcessCellEdit(entry::EditorLines(), column, row, options);
  }
};

}  // namespace entry_testing
