// Around the master-record grid: the pages, the help panel's texts, the table comments, the
// lasting options of the form and its default place on the screen.
#include "masters/master_entry_panel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/shipped_files.h"
#include "core/value_tables.h"
#include "core/working_folders.h"
#include "master_entry_fixture.h"
#include "masters/goods_tables.h"
#include "masters/master_entry.h"
#include "storage/archive_options.h"
#include "storage/predefined_fields.h"
#include "support/confirming_value_table.h"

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

// A field renamed by the user has no help file of its own: the standard field's help is shown.
TEST_F(MasterEntryPanelTest, HelpFileFallsBackToTheStandardFieldsOne) {
  storage::PArchivio a = prepare();
  const QString programFolder = core::WorkingFolders().ProgramFolder;
  core::WorkingFolders().ProgramFolder = dataFolder();
  // The pages the program ships out of the way ("C_RagioneSociale" is one): the test writes both.
  core::ShippedFiles().SourceDataFolder = dataFolder() + QStringLiteral("nothing_shipped/");
  ASSERT_TRUE(QDir(dataFolder()).mkpath(QStringLiteral("Help")));
  const auto write = [this](const char* name) {
    QFile file(dataFolder() + QStringLiteral("Help/") + QLatin1String(name) + QStringLiteral(".rtf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1 aiuto}");
  };
  a->DatiCampi[1].NFINF = QStringLiteral("C_Nominativo");
  a->DAT.CorrCampiDef3.fill(0);
  a->DAT.CorrCampiDef3[1] = 1;  // the field stands for the clients' first standard field
  const QString standardName = storage::GetPredefinedFieldDefaultName(a, 1);
  ASSERT_EQ(standardName, QStringLiteral("Ragione Sociale"));
  const QString own = dataFolder() + QStringLiteral("Help/C_Nominativo.rtf");
  const QString standard = dataFolder() + QStringLiteral("Help/C_RagioneSociale.rtf");
  EXPECT_EQ(FieldHelpFilePath(a, 1), own) << "neither file: the field's own name";
  write("C_RagioneSociale");
  EXPECT_EQ(FieldHelpFilePath(a, 1), standard);
  write("C_Nominativo");
  EXPECT_EQ(FieldHelpFilePath(a, 1), own) << "the field's own file first";
  EXPECT_EQ(FieldHelpFilePath(a, 2), QString()) << "no information name";
  core::WorkingFolders().ProgramFolder = programFolder;
}

TEST_F(MasterEntryPanelTest, LengthLabelWarnsAndBeepsWhileTheValueGrowsPastTheField) {
  struct Case {
    int typed, before;
    const char* text;
    bool tooLong, beep;
  };
  const Case cases[] = {
      {5, 4, "Lung. 5/6", false, false}, {6, 5, "Lung. 6/6", false, false}, {7, 6, "Lung. 7/6", true, true},
      {8, 7, "Lung. 8/6", true, true},   {7, 8, "Lung. 7/6", true, false},  {7, 7, "Lung. 7/6", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const LengthLabel label = MasterLengthLabel(c.typed, 6, c.before);
    EXPECT_EQ(label.text, QString::fromLatin1(c.text));
    EXPECT_EQ(label.tooLong, c.tooLong);
    EXPECT_EQ(label.beep, c.beep);
  }
}

// A deadline code chosen from its table brings its comment into the payment terms; code 300
// leaves them empty.
TEST_F(MasterEntryPanelTest, AChosenDeadlineCodeFillsOrEmptiesThePaymentTerms) {
  storage::PArchivio a = prepare();
  a->DAT.CorrCampiDef3.fill(0);
  a->DAT.CorrCampiDef3[19] = 2;  // "Codice" holds the deadline code
  a->DAT.iNcCondPag = 1;         // "Ragione Sociale" the payment terms
  a->DatiCampi[2].NFTAB = QStringLiteral("Scadenze");
  a->DatiCampi[2].EsisteTabOk = true;
  QFile table(core::ValueTableFilePath(QStringLiteral("Scadenze"), false));
  ASSERT_TRUE(table.open(QIODevice::WriteOnly));
  table.write("30\r\nBonifico 30 gg d.f.\r\n300\r\nRimessa diretta\r\n");
  table.close();
  const QList<int> rows = MasterGridFields(a);
  TakeMasterTableChoice(QStringLiteral("30"), 1, rows);
  EXPECT_EQ(MasterFieldValue(2).trimmed(), QStringLiteral("30"));
  EXPECT_EQ(MasterFieldValue(1).trimmed(), QStringLiteral("Bonifico 30 gg d.f."));
  TakeMasterTableChoice(QStringLiteral("300"), 1, rows);
  EXPECT_EQ(MasterFieldValue(1), QString());
  EXPECT_TRUE(MasterRecords().Modified);
}

// A field's table may be changed ("Modifica") only from a record being entered or modified; from
// one viewed or being deleted it is only looked at.
TEST_F(MasterEntryPanelTest, AFieldsTableIsEditableOnlyWhileEnteringOrModifying) {
  storage::PArchivio a = prepare();
  a->DAT.CorrCampiDef3.fill(0);  // "Attivo" plays no other part (destination, payment, groups)
  a->DAT.iNcCatRic = 0;
  a->DatiCampi[5].NFTAB = QStringLiteral("Attivi");
  a->DatiCampi[5].EsisteTabOk = true;
  testing_support::ConfirmingValueTable table;
  const QList<int> rows = MasterGridFields(a);
  const std::pair<MasterFormMode, bool> modes[] = {{MasterFormMode::Insert, true},
                                                   {MasterFormMode::Modify, true},
                                                   {MasterFormMode::View, false},
                                                   {MasterFormMode::Delete, false}};
  for (const auto& [mode, editable] : modes) {
    SCOPED_TRACE(int(mode));
    MasterRecords().Mode = mode;
    OpenMasterFieldTable(4, rows, TableCall::Command);
    ASSERT_FALSE(table.requests.isEmpty());
    EXPECT_EQ(table.requests.last().readOnly, !editable);
  }
}

// The goods-destination window confirming one row and remembering what it was asked.
class ChoosingDestination : public GoodsTableDialog {
 public:
  GoodsTableRequest asked;
  GoodsTableAnswer run(const GoodsTableRequest& request) override {
    asked = request;
    return {.confirmed = true,
            .rows = {{QStringLiteral("Magazzino"), QStringLiteral("Via Po 3"), QStringLiteral("T"), QStringLiteral("7"),
                      QStringLiteral("sede")}},
            .currentRow = 0};
  }
};

// A destination field of a client opens the client's own destinations, only while modifying.
TEST_F(MasterEntryPanelTest, ADestinationFieldOpensTheClientsDestinations) {
  storage::PArchivio a = prepare();
  a->DAT.CorrCampiDef3.fill(0);
  a->DAT.CorrCampiDef3[1] = 1;
  a->DAT.CorrCampiDef3[25] = 4;
  a->DAT.CorrCampiDef3[26] = 1;
  a->DAT.CorrCampiDef3[27] = 5;
  a->DAT.CorrCampiDef3[56] = 2;
  ChoosingDestination window;
  InstallGoodsTableDialog(&window);
  const QList<int> rows = MasterGridFields(a);
  ASSERT_TRUE(OpenMasterFieldTable(3, rows, TableCall::Command));
  EXPECT_TRUE(window.asked.caption.contains(QStringLiteral("Ferramenta Colombo")));
  EXPECT_TRUE(window.asked.path.endsWith(
      QStringLiteral("Dm_%1_%2.tab").arg(MasterRecords().Element->CodiceInt).arg(a->NUMARCH)));
  EXPECT_EQ(MasterFieldValue(4).trimmed(), QStringLiteral("Magazzino"));
  EXPECT_EQ(MasterFieldValue(1).trimmed(), QStringLiteral("Via Po 3"));
  EXPECT_EQ(MasterFieldValue(5).trimmed(), QStringLiteral("T"));
  EXPECT_EQ(MasterFieldValue(2).trimmed(), QStringLiteral("7"));
  MasterRecords().Mode = MasterFormMode::Insert;
  EXPECT_FALSE(OpenMasterFieldTable(3, rows, TableCall::Command));
  ASSERT_FALSE(port.messageTexts().isEmpty());
  EXPECT_TRUE(port.messageTexts().back().contains(QStringLiteral("Destinazioni Merce")));
  InstallGoodsTableDialog(nullptr);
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
    int panelNeeds = kMinRightPanel;
  };
  const Case cases[] = {
      {1920, 1080, 60, true, {799, 972, 54, 290}},    // widest, 90 % of the screen high
      {640, 480, 3, false, {639, 392, 44, 260}},      // narrowest; the panel never below 260
      {1280, 1024, 10, false, {799, 392, 316, 290}},  // few rows: at least 392
      {1280, 1024, 10, true, {799, 504, 260, 290}},   // with help or photos: at least 504
      // the panel as wide as its rows need, the window wider by what it lacked
      {1366, 698, 10, true, {855, 504, 97, 346}, 346},
      {880, 698, 10, true, {818, 504, 97, 346}, 346},  // no wider than 93 % of the screen
      {640, 480, 3, false, {639, 392, 44, 289}, 289},  // nor than the narrowest window
  };
  for (const Case& c : cases) {
    const MasterFormPlacement p =
        DefaultMasterFormPlacement(c.screenWidth, c.screenHeight, c.rows, 20, c.tall, c.panelNeeds);
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
    EXPECT_EQ(p.top, c.expected.top);
    EXPECT_EQ(p.rightPanel, c.expected.rightPanel);
  }
}

}  // namespace
