// The header editor's fields written back into the header and read again: the year rule,
// contributions, withholding, invoice timing, and the exit code of a closed window.
#include <gtest/gtest.h>

#include "documents/current_document.h"
#include "documents/document_parameters.h"
#include "entry/header_editor.h"
#include "entry/header_fields.h"
#include "header_fixture.h"

namespace {

using entry_testing::HeaderTest;

class HeaderFieldsTest : public HeaderTest {
 protected:
  // The fields of a fresh invoice of client 1 as the form shows them.
  entry::HeaderFields freshFields() {
    documents::ClearDocumentHeader();
    documents::DocHeader().DestFattNom1 = QStringLiteral("Ferramenta Rossi S.r.l.");
    documents::DocHeader().PartitaIva = QStringLiteral("01234560371");
    documents::DocHeader().DAA = 2026;
    return entry::HeaderToFields(false, {});
  }
};

TEST_F(HeaderFieldsTest, DateOutsideTheYearMovesIntoItAnd29FebruaryBecomes28) {
  entry::HeaderFields f = freshFields();
  f.day = 29;
  f.month = 2;
  f.year = 2028;
  entry::FieldsToHeader(f, true, true);
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  EXPECT_EQ(h.DGG, 28);
  EXPECT_EQ(h.DMM, 2);
  EXPECT_EQ(h.DAA, 2026);
  EXPECT_EQ(f.day, 28);  // the picker follows
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_EQ(port.messageTexts()[0],
            QStringLiteral("Attenzione! La data del documento (29/02/2028) non rientra nell’anno contabile attivo "
                           "(2026). La data del documento verrà sostituita con la data: 28/02/2026"));
  // Without the warning the date still moves, silently; a date of the year stays.
  port.clear();
  f.day = 15, f.month = 3, f.year = 2025;
  entry::FieldsToHeader(f, true, false);
  EXPECT_EQ(documents::DocHeader().DAA, 2026);
  EXPECT_EQ(documents::DocHeader().DGG, 15);
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

TEST_F(HeaderFieldsTest, EnasarcoContributionIsStoredNegativeAndShownPositive) {
  struct Case {
    int kindIndex;
    float stored;
  };
  for (const Case c : {Case{2, -5.0f}, Case{0, 5.0f}, Case{1, 5.0f}}) {
    SCOPED_TRACE(c.kindIndex);
    entry::HeaderFields f = freshFields();
    f.contributions = QStringLiteral("5");
    f.contributionKind = c.kindIndex;
    entry::FieldsToHeader(f, true, false);
    EXPECT_EQ(documents::DocHeader().PercContrb3, c.stored);
    EXPECT_EQ(documents::DocHeader().TpContributi_123, c.kindIndex + 1);
    const entry::HeaderFields again = entry::HeaderToFields(false, {});
    EXPECT_EQ(again.contributions, QStringLiteral("5"));
    EXPECT_EQ(again.contributionKind, c.kindIndex);
  }
}

TEST_F(HeaderFieldsTest, HiddenWithholdingKeepsItsRateAndHiddenShareStoresZero) {
  entry::HeaderFields f = freshFields();
  documents::DocHeader().PercRitAcc = 20;
  documents::DocHeader().PercImpRit = 50;
  f.withholdingVisible = false;
  f.withholdingShareVisible = false;
  f.withholding = QStringLiteral("4");
  f.withholdingShare = QStringLiteral("30");
  entry::FieldsToHeader(f, true, false);
  EXPECT_EQ(documents::DocHeader().PercRitAcc, 20.0f);
  EXPECT_EQ(documents::DocHeader().PercImpRit, 0.0f);
  f.withholdingVisible = f.withholdingShareVisible = true;
  entry::FieldsToHeader(f, true, false);
  EXPECT_EQ(documents::DocHeader().PercRitAcc, 4.0f);
  EXPECT_EQ(documents::DocHeader().PercImpRit, 30.0f);
}

TEST_F(HeaderFieldsTest, InvoiceTimingIsStoredByTheListShown) {
  // A sales invoice: two items, stored 10 deferred and 11 immediate.
  entry::HeaderFields f = freshFields();
  ASSERT_EQ(f.timingItems.size(), 2);
  f.timingIndex = 0;
  entry::FieldsToHeader(f, true, false);
  EXPECT_EQ(documents::DocHeader().TipoDocForn2, 10);
  f.timingIndex = 1;
  entry::FieldsToHeader(f, true, false);
  EXPECT_EQ(documents::DocHeader().TipoDocForn2, 11);
  // A purchase invoice of the older encoding: four items, stored 0..3.
  use(5, 2026);
  documents::ClearDocumentHeader();
  documents::DocHeader().TipoDocForn2 = 1;
  entry::HeaderFields p = entry::HeaderToFields(false, {});
  ASSERT_EQ(p.timingItems.size(), 4);
  EXPECT_EQ(p.timingIndex, 1);
  EXPECT_FALSE(p.kindLabelVisible);
  for (int i = 0; i < 4; ++i) {
    p.timingIndex = i;
    entry::FieldsToHeader(p, true, false);
    EXPECT_EQ(documents::DocHeader().TipoDocForn2, i);
  }
  // No timing group (a quote): 11.
  use(4, 2026);
  entry::HeaderFields q = freshFields();
  EXPECT_FALSE(q.timingVisible);
  entry::FieldsToHeader(q, true, false);
  EXPECT_EQ(documents::DocHeader().TipoDocForn2, 11);
}

TEST_F(HeaderFieldsTest, UnreadableNumbersBecomeZeroAndAreReportedOnce) {
  entry::HeaderFields f = freshFields();
  f.transport = QStringLiteral("abc");
  f.stampDuty = QStringLiteral("x2");
  f.otherExpenses = QStringLiteral("12,50");
  entry::FieldsToHeader(f, true, false);
  EXPECT_EQ(documents::DocHeader().TrasportoDoc, 0);
  EXPECT_EQ(documents::DocHeader().SPEBOLLI, 0);
  EXPECT_DOUBLE_EQ(documents::DocHeader().SPEVARIE, 12.5);
  const QStringList boxes = port.messageTexts();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].contains(QStringLiteral("Dati numerici errati")));
  EXPECT_TRUE(boxes[0].contains(QStringLiteral("nella testata doc")));
}

TEST_F(HeaderFieldsTest, StatusCaptionsAndEditabilityFollowTheKindAndTheUnlockBox) {
  documents::DocParams().DocTransferredEditMode = 1;
  entry::HeaderFields f = freshFields();
  EXPECT_EQ(f.unloadedCaption, QStringLiteral("Contabilizzata"));
  EXPECT_EQ(f.collectedCaption, QStringLiteral("Incassata"));
  EXPECT_TRUE(entry::HeaderEditor().DocumentEditable);
  entry::HeaderEditor().HeaderUnloadedValue = 3;
  entry::RefreshHeaderRules(f);
  EXPECT_TRUE(f.unloaded);
  EXPECT_FALSE(entry::HeaderEditor().DocumentEditable);
  EXPECT_FALSE(f.timingEnabled);
  entry::HeaderEditor().UnlockTicked = true;
  entry::RefreshHeaderRules(f);
  EXPECT_TRUE(entry::HeaderEditor().DocumentEditable);
  // A transport document is locked also once transferred.
  use(2, 2026);
  documents::DocParams().DocTransferredEditMode = 1;
  entry::HeaderEditor() = entry::HeaderEditorState{};
  entry::HeaderFields d = freshFields();
  EXPECT_EQ(d.unloadedCaption, QStringLiteral("Scaricato"));
  d.collected = true;
  entry::RefreshHeaderRules(d);
  EXPECT_FALSE(entry::HeaderEditor().DocumentEditable);
}

TEST_F(HeaderFieldsTest, NewHeaderTakesTheWorkingDateAndClearsTheFlags) {
  documents::ClearDocumentHeader();
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.StampatoDoc3 = 5;
  h.ScaricatoMag = 2;
  h.TrasfIncass = true;
  h.ImpIncasso = 100;
  entry::HeaderEditor().HeaderPrintedValue = 5;
  documents::Doc().CurrentDocNumber = 17;
  entry::PrepareNewHeader(true);
  EXPECT_EQ(h.NumDoc, 17);
  EXPECT_EQ(h.DGG, 12);
  EXPECT_EQ(h.DMM, 12);
  EXPECT_EQ(h.DAA, 2026);
  EXPECT_EQ(h.CpA, 2026);
  EXPECT_EQ(h.StampatoDoc3, 0);
  EXPECT_EQ(h.ScaricatoMag, 0);
  EXPECT_FALSE(h.TrasfIncass);
  EXPECT_EQ(h.ImpIncasso, 0);
  EXPECT_EQ(entry::HeaderEditor().HeaderPrintedValue, 0);
  EXPECT_EQ(h.NUM_FATT, 17);
}

TEST_F(HeaderFieldsTest, WithoutAWindowTheEditorClosesWithMinusTen) {
  int mode = 5;
  entry::ShowHeaderEditor(mode);
  EXPECT_EQ(mode, -5);
  EXPECT_EQ(entry::HeaderEditor().HeaderExitCode, entry::kHeaderClose);
}

TEST_F(HeaderFieldsTest, HolidaysAndSundaysAreRed) {
  EXPECT_TRUE(entry::IsHolidayDate(25, 12, 2026));
  EXPECT_TRUE(entry::IsHolidayDate(13, 12, 2026));  // a Sunday
  EXPECT_FALSE(entry::IsHolidayDate(14, 12, 2026));
}

}  // namespace
