// The party fields of a printed document: the fields of the current client or supplier.
#include "documents/current_document.h"
#include "masters/analysis_categories.h"
#include "printing/layout_field_texts.h"
#include "printing/pdp_layout.h"
#include "storage/archive_fixture.h"

using namespace printing;

namespace {

// Loads a one-record client archive of four fields and makes that record the current one. The
// tests then pick the archive by document kind and read captions and texts by field number,
// counted from 1.
class PartyFieldsTest : public storage_testing::ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    const testing_support::LayoutField fields[] = {
        {"Ragione Sociale", 30}, {"Città", 20}, {"Categoria A", 3}, {"Note", 30}};
    testing_support::WriteLayoutArchive(QStringLiteral("CLIENTI"), fields,
                                        {{"Rossi Srl", "Milano", "7", "Paga a 60 gg // da rivedere"}}, 2,
                                        storage::AClienti7);
    clients = storage::ClientsArchive();
    ASSERT_TRUE(storage::LoadArchive(clients, QStringLiteral("CLIENTI"), false, true));
    clients->PElemtr = clients->PE;
    clients->DAT.CorrCampiDef3[22] = 3;  // the field of category list 0
    // The record holds 7 in its third field, so entry 7 of list 0 is the text that CategoryMode 1
    // and 2 must find.
    masters::Categories().CategoryTableItems[0][7] = QStringLiteral("Rivenditori");
    documents::Doc().CurrentDocKind = 1;
  }
  storage::PArchivio clients = nullptr;
};

// Kind 1 takes its party from the clients and kind 5 from the suppliers. A note is printed only up
// to its // mark, without the blank before it, and a field number past the last field gives an
// empty caption.
TEST_F(PartyFieldsTest, FieldsOfTheCurrentPartyUpToTheirComment) {
  ASSERT_EQ(PartyArchive(documents::Doc().CurrentDocKind), clients);
  EXPECT_EQ(PartyFieldCaption(clients, 2), QStringLiteral("Città"));
  EXPECT_EQ(PartyFieldCaption(clients, 5), QString());
  EXPECT_EQ(PartyFieldText(clients, 1), QStringLiteral("Rossi Srl"));
  EXPECT_EQ(PartyFieldText(clients, 4), QStringLiteral("Paga a 60 gg"));
  EXPECT_EQ(PartyFieldText(clients, 3), QStringLiteral("7")) << "CategoryMode 0: the value as it stands";
  PdpLayout().CategoryMode = 1;
  EXPECT_EQ(PartyFieldText(clients, 3), QStringLiteral("Rivenditori"));
  PdpLayout().CategoryMode = 2;
  EXPECT_EQ(PartyFieldText(clients, 3), QStringLiteral("7-Rivenditori"));
  documents::Doc().CurrentDocKind = 5;
  EXPECT_EQ(PartyArchive(documents::Doc().CurrentDocKind), storage::SuppliersArchive());
}

// A placement prints through a width or through a barcode height, and each has its own switch.
// DisCodBarOk stops only the barcode, so Lung2 = 30 brings the placement back; DisParamOk then
// stops the width, while the barcode is still off from the step before.
TEST_F(PartyFieldsTest, APlacementPrintsWhenActiveOrWithABarcodeSwitchedOn) {
  RecParDoc2 p;
  EXPECT_FALSE(PartyPlacementPrints(p));
  p.hCodBar = 8;
  EXPECT_TRUE(PartyPlacementPrints(p));
  p.DisCodBarOk = true;
  EXPECT_FALSE(PartyPlacementPrints(p));
  p.Lung2 = 30;
  EXPECT_TRUE(PartyPlacementPrints(p));
  p.DisParamOk = true;
  EXPECT_FALSE(PartyPlacementPrints(p));
}

}  // namespace
