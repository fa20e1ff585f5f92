// Around the master-record grid: the pages, the help panel's texts, the table comments, the
// lasting options of the form and its default place on the screen.
#include "masters/master_entry_panel.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/value_tables.h"
#include "masters/master_entry.h"
#include "master_entry_fixture.h"
#include "storage/archive_options.h"

using namespace masters;

namespace {

class MasterEntryPanelTest : public masters_testing::MasterEntryFixture {
 protected:
  storage::PArchivio prepare() {
    storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "1250,50", "12/03/2026", "S"}});
    prepareModify(a);
    return a;
  }
};

TEST_F(MasterEntryPanelTest, FieldsGoOnTheirPagesAndAPageShowsOnlyWithFieldsAndItsFlag) {
  storage::PArchivio a = prepare();
  a->DatiCampi[2].NumPgVis = 1;
  a->DatiCampi[5].NumPgVis = 1;
  a->DatiCampi[3].NumPgVis = 4;
  a->DAT.VisPagInsAnagOk[4] = false;
  const FieldPages pages = MasterFieldPages(a, MasterGridFields(a));
  EXPECT_TRUE(pages.used);
  EXPECT_EQ(pages.rows[1], (QList<int>{1, 4}));
  EXPECT_TRUE(MasterPageShown(a, pages, 1));
  EXPECT_FALSE(MasterPageShown(a, pages, 2)) << "no fields";
  EXPECT_FALSE(MasterPageShown(a, pages, 4)) << "its flag is off";
  a->DAT.GestNomiPagInsAnagOk = false;
  EXPECT_FALSE(MasterFieldPages(a, MasterGridFields(a)).used);
}

TEST_F(MasterEntryPanelTest, HelpLabelInformationAndTableComment) {
  storage::PArchivio a = prepare();
  a->DatiCampi[1].LHELP = QStringLiteral("Nome#del#cliente");
  EXPECT_EQ(FieldHelpLabel(a, 1), QStringLiteral("Nome del cliente [1]"));
  a->DatiCampi[1].TpInfo = 1;
  a->DatiCampi[3].TpInfo = 7;
  EXPECT_EQ(MasterInfoHtml(a), QStringLiteral("Ragione Sociale: Ferramenta Colombo<br>Importo: <br>"
                                              "<font color=\"#ff0000\">1250,50</font><br><br>"));
  // "Attivo" has a table: its label is the value's comment; without one, the field's formula.
  QFile table(core::ValueTableFilePath(QStringLiteral("Attivi"), false));
  ASSERT_TRUE(table.open(QIODevice::WriteOnly));
  table.write("S\r\nCliente attivo\r\nN\r\nCliente sospeso\r\n");
  table.close();
  a->DatiCampi[5].NFTAB = QStringLiteral("Attivi");
  a->DatiCampi[5].EsisteTabOk = true;
  EXPECT_EQ(FieldTableLabel(a, 5, QStringLiteral("s")), QStringLiteral("Cliente attivo"));
  EXPECT_EQ(FieldTableComment(a, 5, QStringLiteral("X")), QString());
  a->DatiCampi[3].LFORM = QStringLiteral(" =[Codice] ");
  EXPECT_EQ(FieldTableLabel(a, 3, QStringLiteral("1")), QStringLiteral("=[Codice]"));
}

TEST_F(MasterEntryPanelTest, TheTicksOutliveTheFormThroughTheCustomisation) {
  storage::PArchivio a = prepare();
  MasterRecordsState& f = MasterRecords();
  f.SignalSaveOption = true;
  f.ClearAfterInsertOption = true;
  f.TablesOnDoubleClickOption = false;
  f.CheckFieldsOption = false;
  f.Mode = MasterFormMode::Insert;
  f.OfferInSuccession = false;
  f.InsertInSuccession = true;
  StoreMasterFormOptions();
  EXPECT_FALSE(core::Customisation().InsertInSuccession) << "only stored when its tick was shown";
  core::SetCustomisationDefaults();
  ASSERT_TRUE(core::LoadCustomisationParameters());
  f = MasterRecordsState{};
  LoadMasterFormOptions();
  EXPECT_TRUE(f.SignalSaveOption);
  EXPECT_TRUE(f.ClearAfterInsertOption);
  EXPECT_FALSE(f.TablesOnDoubleClickOption);
  EXPECT_FALSE(f.CheckFieldsOption);

  // The panel choice: limited while inserting, stored with the archive outside insert mode.
  a->DAT.TpVisHelpIns = int(HelpPanelKind::Info);
  EXPECT_EQ(InitialPanelChoice(a, MasterFormMode::Insert).panel, HelpPanelKind::Help);
  EXPECT_EQ(InitialPanelChoice(a, MasterFormMode::View).panel, HelpPanelKind::Info);
  StorePanelChoice(a, MasterFormMode::Insert, {.panel = HelpPanelKind::Notes});
  EXPECT_EQ(a->DAT.TpVisHelpIns, int(HelpPanelKind::Info));
  StorePanelChoice(a, MasterFormMode::Modify, {.panel = HelpPanelKind::Notes});
  EXPECT_EQ(a->DAT.TpVisHelpIns, int(HelpPanelKind::Notes));
}

TEST_F(MasterEntryPanelTest, DefaultPlaceOnTheScreen) {
  struct Case {
    int screenWidth, screenHeight, rows;
    bool tall;
    MasterFormPlacement expected;
  };
  const Case cases[] = {
      {1920, 1080, 60, true, {799, 972, 54, 290}},   // widest, 90 % of the screen high
      {640, 480, 3, false, {639, 392, 44, 260}},     // narrowest; the panel never below 260
      {1280, 1024, 10, false, {799, 392, 316, 290}}, // few rows: at least 392
      {1280, 1024, 10, true, {799, 504, 260, 290}},  // with help or photos: at least 504
  };
  for (const Case& c : cases) {
    const MasterFormPlacement p = DefaultMasterFormPlacement(c.screenWidth, c.screenHeight, c.rows, 20, c.tall);
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
    EXPECT_EQ(p.top, c.expected.top);
    EXPECT_EQ(p.rightPanel, c.expected.rightPanel);
  }
}

}  // namespace
