// The line editor's set-up by kind and side: protection, posting options, dates, the
// counterpart's VAT and the commands that need lines.
#include "entry/line_editor_setup.h"

#include <gtest/gtest.h>

#include "core/custom_parameters.h"
#include "core/system_data_state.h"
#include "core/tables_state.h"
#include "core/users.h"
#include "documents/current_document.h"
#include "documents/document_parameters.h"
#include "entry/line_costs.h"
#include "entry/line_editor.h"
#include "line_editor_fixture.h"
#include "masters/master_form_state.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "support/logged_user.h"

namespace {

using entry::IsControlChecked;
using entry::IsControlVisible;
using entry::LineEditorSetup;
using entry_testing::LineEditorTest;

bool IsEnabled(const QString& name) { return LineEditorSetup().Controls.value(name).enabled.value_or(true); }
QString CaptionOf(const QString& name) { return LineEditorSetup().Controls.value(name).caption.value_or(QString()); }

class LineEditorSetupTest : public LineEditorTest {
 protected:
  void prepare(int kind) {
    use(kind, 2026);
    documents::ClearDocumentHeader();
    entry::PrepareLineEditorForCurrentDocument();
  }
};

TEST_F(LineEditorSetupTest, ProtectedDocument) {
  entry::HeaderEditor().DocumentEditable = false;
  prepare(1);
  EXPECT_TRUE(LineEditorSetup().Title.endsWith(QStringLiteral(" <<<Doc. Protetto>>>")));
  EXPECT_FALSE(entry::EditorLines().flags(entry::EditorLines().index(0, 1)).testFlag(Qt::ItemIsEditable));
  EXPECT_TRUE(IsControlVisible(QStringLiteral("SbloccaDocumento1")));
  EXPECT_FALSE(IsEnabled(QStringLiteral("Ricerca1")));
  documents::DocParams().DocTransferredEditMode = 2;  // "Sempre bloccata"
  entry::ApplyEditability();
  EXPECT_FALSE(IsControlVisible(QStringLiteral("SbloccaDocumento1")));
}

// The warehouse journal's commands follow its module switch, which this program keeps off.
TEST_F(LineEditorSetupTest, TheJournalsCommandsFollowItsModule) {
  for (const bool kept : {false, true}) {
    SCOPED_TRACE(kept);
    core::Tables().WarehouseModuleEnabled = kept;
    prepare(1);
    EXPECT_EQ(IsControlVisible(QStringLiteral("AnalisiPNota1")), kept);
    EXPECT_EQ(IsControlVisible(QStringLiteral("AnalisiMovimentiQtAttuale1")), kept);
    EXPECT_EQ(IsControlVisible(QStringLiteral("ListaArticoliPers1")), kept);
  }
}

// The client's personal price list commands: a sales document of a kind whose parameters use the
// personal lists (to propose prices or to be updated by the documents), with the journal's module on.
TEST_F(LineEditorSetupTest, ThePersonalListCommandsFollowTheKindsUseOfTheLists) {
  core::Tables().WarehouseModuleEnabled = true;
  const struct {
    int kind, proposeMode, updateMode;
    bool shown;
  } cases[] = {{1, 0, 0, false}, {1, 1, 0, true}, {1, 0, 2, true}, {2, 4, 0, true}, {5, 1, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("kind %1 modes %2/%3").arg(c.kind).arg(c.proposeMode).arg(c.updateMode).toStdString());
    use(c.kind, 2026);
    documents::ClearDocumentHeader();
    documents::DocParams().DocCustomPriceListMode = c.proposeMode;
    documents::DocParams().DocUpdateCustomPriceLists = c.updateMode;
    entry::PrepareLineEditorForCurrentDocument();
    EXPECT_EQ(IsControlVisible(QStringLiteral("ListinoPersonaledelCliente1")), c.shown);
    EXPECT_EQ(IsControlVisible(QStringLiteral("AggiornaListinoPersonale1")), c.shown);
  }
  core::Tables().WarehouseModuleEnabled = false;
}

// With several warehouses the active one and those to unload are chosen on the lines, unless the
// system data lock the source warehouse: then neither choice is offered.
TEST_F(LineEditorSetupTest, WarehouseChoicesHideWhileTheSourceWarehouseIsLocked) {
  core::Tables().MultiWarehouseEnabled = true;
  for (const bool locked : {false, true}) {
    SCOPED_TRACE(locked);
    core::SystemData().LockSourceWarehouse = locked;
    prepare(1);
    EXPECT_TRUE(IsControlVisible(QStringLiteral("MultiMagazzino1")));
    EXPECT_EQ(IsControlVisible(QStringLiteral("SceltaMagazzinoAttivo1")), !locked);
    EXPECT_EQ(IsControlVisible(QStringLiteral("SceltaMagazzini1")), !locked);
  }
  core::SystemData().LockSourceWarehouse = false;
  core::Tables().MultiWarehouseEnabled = false;
}

// Production from the lines (and its bills of materials) is a sales document's and needs the
// production module; the category lists and the loading into another warehouse are the sales side's.
TEST_F(LineEditorSetupTest, TheProductionCommandsFollowTheModuleAndTheSide) {
  struct Case {
    const char* name;
    bool productionOff;
    int kind;
    bool bomInDocuments;
    bool manual, production, bom, sales;
  };
  const Case cases[] = {
      {"invoice", false, 1, true, true, true, true, true},
      {"invoice, no bills in documents", false, 1, false, true, true, false, true},
      {"invoice, no production", true, 1, true, false, false, false, true},
      {"purchase invoice", false, 5, true, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core::SystemData().ProductionModuleOff = c.productionOff;
    core::SystemData().BomInDocuments = c.bomInDocuments;
    prepare(c.kind);
    for (const char* name : {"ProduzioneManuale1", "ProduzioneAutomatica1"})
      EXPECT_EQ(IsControlVisible(QLatin1String(name)), c.manual) << name;
    for (const char* name : {"GraficoEsplosione1", "NuovoLotto1", "ToolButton_Lotto"})
      EXPECT_EQ(IsControlVisible(QLatin1String(name)), c.production) << name;
    for (const char* name : {"DistintaBase1", "ToolButton_DB", "AggiornaLotti1"})
      EXPECT_EQ(IsControlVisible(QLatin1String(name)), c.bom) << name;
    for (const char* name : {"TipoProd1", "CodProd31", "CaricaMerce1"})
      EXPECT_EQ(IsControlVisible(QLatin1String(name)), c.sales) << name;
    // The cost column is filled on the sales side, and on the purchase side with commercial costs.
    EXPECT_EQ(IsControlVisible(QStringLiteral("AggiornacolonnaCosti1")), c.sales || entry::IsCommercialCostMode());
  }
  core::SystemData().ProductionModuleOff = false;
  core::SystemData().BomInDocuments = true;
}

TEST_F(LineEditorSetupTest, TitleOfAModifiedDocument) {
  prepare(1);
  entry::SetEditorTitle(true);
  EXPECT_TRUE(LineEditorSetup().Title.endsWith(QStringLiteral(" [modific.]")));
  EXPECT_EQ(CaptionOf(QStringLiteral("BitBtn_Annulla")), QStringLiteral("Annulla"));
  entry::SetEditorTitle(false);
  EXPECT_EQ(CaptionOf(QStringLiteral("BitBtn_Annulla")), QStringLiteral("Chiudi"));
}

TEST_F(LineEditorSetupTest, PostedPurchaseInvoiceLocksItsPostingBoxes) {
  use(5, 2026);
  documents::ClearDocumentHeader();
  documents::DocHeader().ScaricatoMag = 1;
  documents::DocumentParameters& p = documents::DocParams();
  p.DocPostWarehouse = true;
  p.DocPostStatement = p.DocPostCashBook = p.DocPostDeadlines = false;
  entry::PrepareLineEditor();
  for (const char* box : {"CheckBox_Mag", "CheckBox_ec", "CheckBox_Pn", "CheckBox_Sc"}) {
    EXPECT_FALSE(IsEnabled(QLatin1String(box))) << box;
    EXPECT_TRUE(IsControlVisible(QLatin1String(box))) << box;
  }
  EXPECT_EQ(CaptionOf(QStringLiteral("Label_Contab")),
            QStringLiteral("Nella contabilizzazione sono stati aggiornati:"));
  EXPECT_EQ(CaptionOf(QStringLiteral("Label9")), QStringLiteral("Costo d'acquisto"));
  EXPECT_EQ(CaptionOf(QStringLiteral("BitBtn7")), QStringLiteral("Contabilizza doc. (M)"));
  EXPECT_FALSE(IsEnabled(QStringLiteral("BitBtn7")));
}

// A purchase invoice of a user who may not change the cash book (read only) nor the deadlines
// (blocked): their boxes come up unticked and off, the others as the kind's parameters say.
TEST_F(LineEditorSetupTest, APostingBoxIsOfferedOnlyWhereTheUserMayChangeItsBook) {
  testing_support::LogInUserWith({{13, 'N'}, {14, 'B'}});
  use(5, 2026);
  documents::ClearDocumentHeader();
  documents::DocumentParameters& p = documents::DocParams();
  p.DocPostWarehouse = p.DocPostStatement = p.DocPostCashBook = p.DocPostDeadlines = true;
  entry::PrepareLineEditor();
  for (const auto& [box, offered] : {std::pair{"CheckBox_Mag", true}, std::pair{"CheckBox_ec", true},
                                     std::pair{"CheckBox_Pn", false}, std::pair{"CheckBox_Sc", false}}) {
    EXPECT_EQ(IsEnabled(QLatin1String(box)), offered) << box;
    EXPECT_EQ(IsControlChecked(QLatin1String(box)), offered) << box;
  }
  EXPECT_EQ(CaptionOf(QStringLiteral("BitBtn7")), QStringLiteral("Contabilizza doc. (M/E)"));
}

TEST_F(LineEditorSetupTest, DatesGroupByKind) {
  struct Case {
    int kind;
    bool visible;
    QString caption;
  };
  const Case cases[] = {{4, true, QStringLiteral("Valido fino al")},
                        {3, true, QStringLiteral("Data di Consegna")},
                        {1, true, QStringLiteral("Data di Registrazione")},
                        {2, false, QStringLiteral("Data di Registrazione")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    prepare(c.kind);
    EXPECT_EQ(IsControlVisible(QStringLiteral("GroupBox4")), c.visible);
    EXPECT_EQ(CaptionOf(QStringLiteral("Label_Data1")), c.caption);
  }
}

TEST_F(LineEditorSetupTest, SupplierWithoutDocumentVatUnchecksTheBox) {
  storage::PArchivio suppliers =
      writeParties(storage::AFornitori7, {{{1, QStringLiteral("Utensilerie Verdi")}, {36, QStringLiteral("n")}}});
  if (!storage::IsPredefinedFieldMapped(suppliers, 36)) {
    GTEST_SKIP() << "the default suppliers archive has no field 36";
  }
  prepare(5);
  documents::DocHeader().NOMECLIFATT = 1;
  entry::LoadCounterpartInfo();
  EXPECT_TRUE(IsControlVisible(QStringLiteral("CheckBox_Iva")));
  EXPECT_FALSE(IsControlChecked(QStringLiteral("CheckBox_Iva")));
  EXPECT_TRUE(LineEditorSetup().VatApplies);
}

// "Ricerca Rapida" and its tool "Rapida" are offered only where the articles archive has its quick
// search in force.
TEST_F(LineEditorSetupTest, QuickSearchIsOfferedWhereTheArticlesHaveIt) {
  for (const bool inForce : {false, true}) {
    SCOPED_TRACE(inForce);
    storage::ArticlesArchive()->DAT.GestRicercaRapidaOk = inForce;
    prepare(1);
    EXPECT_EQ(IsControlVisible(QStringLiteral("RicercaRapida1")), inForce);
    EXPECT_EQ(IsControlVisible(QStringLiteral("ToolButton_Rapida")), inForce);
  }
}

// The client's "Info x il documento" (here the archive's region field, given that role) shows in
// the colour its field was given, red when none; the client's commands are not offered while the
// master-record form is open under the editor.
TEST_F(LineEditorSetupTest, TheCounterpartsInformationTakesItsFieldsColour) {
  storage::PArchivio clients = writeParties(
      storage::AClienti7, {{{1, QStringLiteral("Ferramenta Rossi S.r.l.")}, {7, QStringLiteral("Paga a 30 gg")}}});
  const int field = storage::GetPredefinedFieldNumber(clients, 7);
  ASSERT_GT(field, 0);
  clients->DAT.CorrCampiDef3[62] = field;
  ASSERT_TRUE(storage::IsPredefinedFieldMapped(clients, 62));
  for (const int colour : {0, 0x008000}) {
    SCOPED_TRACE(colour);
    clients->DatiCampi[std::size_t(field)].Colore = colour;
    prepare(1);
    documents::DocHeader().NOMECLIFATT = 1;
    entry::LoadCounterpartInfo();
    const entry::ControlState info = LineEditorSetup().Controls.value(QStringLiteral("Label_InfoCli1"));
    EXPECT_EQ(info.caption.value_or(QString()), QStringLiteral("Paga a 30 gg"));
    EXPECT_EQ(info.textColour.value_or(-1), colour != 0 ? colour : 0x0000FF);
  }
  EXPECT_TRUE(IsControlVisible(QStringLiteral("ToolButton_Anag")));
  masters::MasterRecords().FormOpen = true;
  entry::SetArchiveCaptions();
  EXPECT_FALSE(IsControlVisible(QStringLiteral("ToolButton_Anag")));
  EXPECT_FALSE(IsControlVisible(QStringLiteral("Cliente1")));
}

TEST_F(LineEditorSetupTest, CommandsThatNeedLines) {
  prepare(1);
  EXPECT_EQ(entry::RefreshRowCommands(), 0);
  for (const char* c : {"Copia1", "Stampa1", "ToolButton_Stampa", "CancellaRiga1"})
    EXPECT_FALSE(IsEnabled(QLatin1String(c))) << c;
  EXPECT_TRUE(IsEnabled(QStringLiteral("Inserisci1")));
  addHardwareLines();
  entry::ShowCurrentDocumentLines();
  EXPECT_EQ(entry::RefreshRowCommands(), 5);
  for (const char* c : {"Copia1", "Stampa1", "ToolButton_Stampa", "CancellaRiga1"})
    EXPECT_TRUE(IsEnabled(QLatin1String(c))) << c;
}

TEST_F(LineEditorSetupTest, AmountEditModesReadBackAndStartPage) {
  using entry::AmountEditMode;
  for (AmountEditMode mode : {AmountEditMode::None, AmountEditMode::ChainedDiscounts, AmountEditMode::Price,
                              AmountEditMode::SingleDiscount}) {
    SCOPED_TRACE(static_cast<int>(mode));
    entry::SetAmountEditMode(mode);
    EXPECT_EQ(entry::AmountEditModeOfBoxes(), mode);
    EXPECT_EQ(IsControlVisible(QStringLiteral("CheckBox_ModImpSc2")),
              mode == AmountEditMode::ChainedDiscounts || mode == AmountEditMode::SingleDiscount);
  }
  LineEditorSetup().SalesStartPage = entry::kPageVarious;
  prepare(1);
  EXPECT_EQ(LineEditorSetup().StartPage, entry::kPageVarious);
  LineEditorSetup().SalesStartPage = entry::kPageCashBook;  // hidden for a sales invoice
  prepare(1);
  EXPECT_EQ(LineEditorSetup().StartPage, entry::kPageTotals);
  EXPECT_EQ(entry::EditorTabWidth(1000), 108);
  EXPECT_EQ(entry::EditorTabWidth(500), 81);
}

}  // namespace
