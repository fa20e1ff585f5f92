// The grid settings of "Dati di Sistema" ("Personalizza -> Interfaccia") reach the grids of the
// windows that show lists: the document summary (its VAT register too), the detail summary, the
// document analysis, the size and colour variants and the master list print open with rows and
// font as the settings give them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QTableView>
#include <QTableWidget>
#include <functional>
#include <memory>

#include "core/grid_utilities.h"
#include "core/system_data.h"
#include "documents/document_index.h"
#include "entry/forms/document_analysis_form.h"
#include "masters/forms/master_list_form.h"
#include "masters/forms/variants_form.h"
#include "masters/master_list.h"
#include "masters/variant_articles.h"
#include "masters/variant_entry.h"
#include "storage/archive_load.h"
#include "summaries/detail_summary.h"
#include "summaries/forms/detail_summary_form.h"
#include "summaries/forms/document_summary_form.h"
#include "summaries/summary_documents_fixture.h"
#include "support/system_data_clicks.h"

namespace grid_settings_windows_test {

using testing_support::ChangeSystemData;
using testing_support::ClickSystemDataControl;
using testing_support::ClickSystemDataNode;
using testing_support::TypeIntoSystemDataSpin;

// A window opened on its data and the grids it shows.
struct OpenedWindow {
  std::shared_ptr<QWidget> window;
  QList<QTableView*> grids;
};

// Two invoices of 2026 with their lines (the last one left in the editing session, as the analysis
// reads it), the clients archive with two records and the articles of the variants.
class GridSettingsWindowsTest : public SummaryDocumentsTest {
 protected:
  void SetUp() override {
    SummaryDocumentsTest::SetUp();
    if (HasFatalFailure()) return;
    LoadClientAndAgent();
    ASSERT_TRUE(masters_testing::SetUpVariantArticles(articles, dataFolder()));
    saveDocument(1, QStringLiteral("Rossi Srl"),
                 {{"VITE10", "Vite 10 mm", 10, 2, 1}, {"DADO", "Dado esagonale M10", 4, 0.5, 0.2}});
    saveDocument(2, QStringLiteral("Bianchi Spa"),
                 {{"TRP-18", "Trapano avvitatore 18V con due batterie", 2, 129.9, 85},
                  {"GUA-L", "Guanti da lavoro taglia L", 10, 3.75, 2}});
  }

  static summaries::DetailRequest detailRequest() {
    summaries::DetailRequest r;
    r.kind = 1;
    r.filter.YearFrom = r.filter.YearTo = 2026;
    r.filter.SeriesLetters = QStringLiteral("A");
    r.filter.DetailWanted = true;
    r.detail.OnlySignificantColumns = false;
    return r;
  }

  // The document summary in the mode, every grid of its pages.
  OpenedWindow openSummary(summaries::SummaryMode mode) {
    summary = gatherInvoices(mode);
    auto form = std::make_shared<summaries::TFormRiepil>();
    form->prepare(summary);
    return OpenedWindow{form, form->findChildren<QTableView*>()};
  }

  // Each window as its own tests open it, with the grids its user sees.
  std::vector<std::pair<const char*, std::function<OpenedWindow()>>> windows() {
    return {
        {"Riepilogo documenti", [this] { return openSummary(summaries::SummaryMode::Summary); }},
        {"Registro IVA", [this] { return openSummary(summaries::SummaryMode::VatRegister); }},
        {"Riepilogo Dettaglio Documenti",
         [this] {
           documents::DocumentIndexNode* index = summaries::BuildSummaryIndex(1, detailRequest().filter);
           detail = summaries::BuildDetailSummary(index, detailRequest());
           documents::FreeDocumentIndexList(index);
           auto form = std::make_shared<summaries::TFormRiepDett>();
           form->prepare(detail, detailRequest());
           return OpenedWindow{form, {form->JvSg}};
         }},
        {"Analisi Fatture",
         [] {
           auto form = std::make_shared<entry::TFormAnlDtt>(QStringLiteral("Analisi Fatture"), true);
           return OpenedWindow{form, {form->StringGrid1}};
         }},
        {"Inserimento Taglie e Colori",
         [this] {
           core::SystemData().SizeColourEntryMode = 1;  // the list of sizes and colours
           auto form = std::make_shared<masters::TFormInsMis>();
           form->Prepare(masters::SetVariantsArchive(true, &articles), QString(),
                         masters_testing::VariantBaseArticle());
           return OpenedWindow{form, {form->StringGridk2_Tgl}};
         }},
        {"Stampa Anagrafica",
         [this] {
           storage::PArchivio clients = storage::ClientsArchive();
           for (storage::ELEM* e = clients->PE; e != nullptr; e = e->Psucc) e->ValidoSel = true;
           clients->PElemtr = clients->PE;
           masters::PrepareMasterList(list, clients, 0);
           auto form = std::make_shared<masters::TFormStAnag>();
           form->prepare(list);
           return OpenedWindow{form, {form->StringGrid1, form->StringGrid_ClOrd}};
         }},
    };
  }

  // Every grid of every window with rows so high and its font of that size.
  void expectGrids(int rowHeight, int pointSize) {
    for (const auto& [name, open] : windows()) {
      SCOPED_TRACE(name);
      const OpenedWindow opened = open();
      opened.window->show();
      ASSERT_FALSE(opened.grids.isEmpty());
      for (QTableView* grid : opened.grids) {
        SCOPED_TRACE(grid->objectName().toStdString());
        EXPECT_EQ(grid->verticalHeader()->defaultSectionSize(), rowHeight);
        if (grid->model()->rowCount() > 0) EXPECT_EQ(grid->rowHeight(0), rowHeight);
        EXPECT_EQ(grid->font().pointSize(), pointSize);
      }
    }
  }

  storage::RecArchivio articles;
  summaries::DocumentSummaryState summary;
  summaries::DetailSummary detail;
  masters::MasterList list;
};

TEST_F(GridSettingsWindowsTest, TheWindowsGridsTakeTheRowsAndFontOfTheSettings) {
  const int baseFont = core::GridUtilities().GridBaseFontSize;
  // "Programma visualizzato su monitor touch-screen" (after "Modifica"): rows a finger hits.
  ASSERT_TRUE(ChangeSystemData([](setup::TFormDatSys& f) {
    ClickSystemDataNode(f, QStringLiteral("Personalizza"), QStringLiteral("Interfaccia"));
    ClickSystemDataControl(f, QStringLiteral("CheckBox_AttPar"));
    ClickSystemDataControl(f, QStringLiteral("CheckBox_touch"));
  }));
  ASSERT_TRUE(core::SystemData().TouchScreenMode);
  {
    SCOPED_TRACE("touch-screen");
    expectGrids(core::kTouchGridRowHeight, baseFont);
  }
  // Without it, "Altezza righe tabelle" and "Aumentare il carattere nelle tabelle di punti".
  ASSERT_TRUE(ChangeSystemData([](setup::TFormDatSys& f) {
    ClickSystemDataNode(f, QStringLiteral("Personalizza"), QStringLiteral("Interfaccia"));
    ClickSystemDataControl(f, QStringLiteral("CheckBox_AttPar"));
    ClickSystemDataControl(f, QStringLiteral("CheckBox_touch"));
    TypeIntoSystemDataSpin(f, QStringLiteral("SpinEdit_Htab"), QStringLiteral("27"));
    TypeIntoSystemDataSpin(f, QStringLiteral("SpinEdit_car"), QStringLiteral("4"));
  }));
  ASSERT_FALSE(core::SystemData().TouchScreenMode);
  ASSERT_EQ(core::SystemData().GridRowHeight, 27);
  ASSERT_EQ(core::SystemData().GridFontIncrease, 4);
  {
    SCOPED_TRACE("row height and font");
    expectGrids(27, baseFont + 4);
  }
}

}  // namespace grid_settings_windows_test
