// The transfer dialog's logic without its window: the range it proposes, what it shows for the
// options, the question of its run button; and the confirmation list's column order, totals
// and selection.
#include "documents/transfer_dialog.h"

#include "core/clock.h"
#include "core/packed_date.h"
#include "core/reference_date.h"
#include "document_store_fixture.h"
#include "documents/transfer_candidates.h"
#include "documents/transfer_list.h"
#include "masters/analysis_categories.h"

using namespace documents;

namespace {

// Checks the calculations behind the transfer dialog and its confirmation list without opening a
// window. Most tests take the settings that InitialTransferSettings proposes for a mode, change
// single fields and compare the texts, view or number range worked out from them.
// TransferDialogViewOf and ResetTransferNumberRange also write into the settings they are given,
// so the order of calls within a test matters. The list tests use hand-built rows and the
// candidates held in TransferRun(), which ApplyTransferListSelection updates in place.
class TransferDialogTest : public DocumentStoreTest {};

TEST_F(TransferDialogTest, TheDateRangeIsThePreviousMonthUntilTheFourteenth) {
  struct Case {
    int day, month;
    int from, to;  // day and month of the range
    int fromMonth;
  };
  // 10 March proposes 1 to 28 February, while 20 March proposes its own month. 5 January stays at
  // 1 to 31 January: the range does not go back into December of the year before.
  for (const Case& c : {Case{10, 3, 1, 28, 2}, Case{20, 3, 1, 31, 3}, Case{5, 1, 1, 31, 1}}) {
    // Day and month in one number for the failure text: 10 March reads 1003.
    SCOPED_TRACE(c.day * 100 + c.month);
    // The clock is fixed before the reference date is loaded, and both are done again for each
    // case, so that the proposed range starts from that case's day.
    core::SetFixedClock(QDateTime(QDate(2026, c.month, c.day), QTime(9, 0)));
    core::LoadReferenceDate();
    const TransferSettings s = InitialTransferSettings(TransferMode::DdtToInvoice);
    EXPECT_EQ(s.fromDateKey, core::PackDateKey(c.from, c.fromMonth, 2026));
    EXPECT_EQ(s.toDateKey, core::PackDateKey(c.to, c.fromMonth, 2026));
    // The run goes by number at first; the date keys are filled in all the same, ready for a
    // switch to dates.
    EXPECT_TRUE(s.byNumber);
    EXPECT_FALSE(s.byDate);
    EXPECT_TRUE(s.group);
  }
}

TEST_F(TransferDialogTest, TheQuickDateLabelsTakeTodayItsMonthOrItsYear) {
  struct Case {
    QuickDateRange range;
    int fromDay, fromMonth, toDay, toMonth;
  };
  // 2028 is a leap year, so the month must end on the 29th; a fixed 28 days for February would
  // fail here.
  for (const Case& c : {Case{QuickDateRange::Today, 29, 2, 29, 2}, Case{QuickDateRange::ThisMonth, 1, 2, 29, 2},
                        Case{QuickDateRange::ThisYear, 1, 1, 31, 12}}) {
    SCOPED_TRACE(int(c.range));
    TransferSettings s;
    // Today is passed in as day, month and year, so no clock has to be fixed for this test.
    SetQuickDateRange(s, c.range, 29, 2, 2028);
    EXPECT_EQ(s.fromDateKey, core::PackDateKey(c.fromDay, c.fromMonth, 2028));
    EXPECT_EQ(s.toDateKey, core::PackDateKey(c.toDay, c.toMonth, 2028));
  }
}

TEST_F(TransferDialogTest, TheCategorySplitNamesTheProductCategoryListAsTheUserCalledIt) {
  TransferSettings s = InitialTransferSettings(TransferMode::DdtToInvoice);
  EXPECT_EQ(TransferDialogTextsFor(s).splitByCategory,
            QStringLiteral("Suddividere i documenti generati in base alla \"Cat. Merceologica\""));
  // Caption 6 is the one quoted in the text. The text is built at each call, so the new name shows
  // without making the settings again.
  masters::Categories().CategoryListCaptions[6] = QStringLiteral("Reparto");
  EXPECT_EQ(TransferDialogTextsFor(s).splitByCategory,
            QStringLiteral("Suddividere i documenti generati in base alla \"Reparto\""));
}

TEST_F(TransferDialogTest, WhatTheDialogShowsFollowsItsOptions) {
  TransferSettings s = InitialTransferSettings(TransferMode::DdtToInvoice);
  s.addToDocument = true;
  EXPECT_TRUE(TransferDialogViewOf(s, 0).addToDocument);
  s.allParties = false;
  // With allParties off the second argument counts: one selected party still allows adding to a
  // document, two do not.
  EXPECT_TRUE(TransferDialogViewOf(s, 1).addToDocument);
  EXPECT_EQ(TransferDialogViewOf(s, 1).startNumberLabel, QStringLiteral("aggiungi al Numero"));
  // Two parties selected: hidden, and unticked.
  EXPECT_FALSE(TransferDialogViewOf(s, 2).addToDocument);
  // The call above changed the settings it was given: an option that gets hidden is also cleared,
  // so a tick the user can no longer see does not stay set.
  EXPECT_FALSE(s.addToDocument);
  // Duplications have no state filter, parties or parameter override.
  TransferSettings d = InitialTransferSettings(TransferMode::DuplicateDdts);
  const TransferDialogView v = TransferDialogViewOf(d, 0);
  // The four flags are joined, so a single one left visible fails the check.
  EXPECT_FALSE(v.stateFilter || v.parties || v.overrideBox || v.partial);
  EXPECT_FALSE(d.group);
}

TEST_F(TransferDialogTest, TheRunButtonAsksAboutTheRange) {
  TransferSettings s = InitialTransferSettings(TransferMode::DdtToInvoice);
  // Equal ends mean one document, which the question names; 7 to 9 gets the general wording
  // instead.
  s.fromNumber = s.toNumber = 7;
  EXPECT_EQ(TransferConfirmationText(s), QStringLiteral("Confermi il trasferimento del documento N. 7"));
  s.toNumber = 9;
  EXPECT_EQ(TransferConfirmationText(s), QStringLiteral("Confermi il trasferimento di tutti i documenti."));
  s.byNumber = false;
  // byDate is still off from the initial settings, so with byNumber off too there is no range to
  // ask about and the text is empty.
  EXPECT_EQ(TransferConfirmationText(s), QString());
  EXPECT_EQ(TransferDialogTextsFor(s).title.left(15), QStringLiteral("Trasferisci:   "));
  s.partial = true;
  EXPECT_TRUE(TransferDialogTextsFor(s).title.startsWith(QStringLiteral("Trasferisci (Prova):   ")));
}

TEST_F(TransferDialogTest, HintsNameTheRunKind) {
  const TransferDialogTexts t = TransferDialogTextsFor(InitialTransferSettings(TransferMode::DdtToInvoice));
  EXPECT_EQ(t.sourceSeriesHint, QStringLiteral("Bollettari da dove prendere i documenti da Trasferire"));
  EXPECT_EQ(t.targetSeriesHint, QStringLiteral("Bollettario dove creare i nuovi documenti Trasferiti"));
  EXPECT_EQ(t.severalSeriesHint,
            QStringLiteral("Indica se trasferire i documenti da più bollettari nel bollettario destinazione"));
  EXPECT_EQ(t.listButtonHint, QStringLiteral("Consente di selezionare manualmente i documenti da trasferire"));
  // The apostrophe in this hint is the typographic U+2019; a plain one would not compare equal.
  EXPECT_EQ(t.runButtonHint,
            QStringLiteral("Consente di trasferire i documenti contenuti nell\u2019intervallo specificato"));
  const TransferDialogTexts d = TransferDialogTextsFor(InitialTransferSettings(TransferMode::DuplicateDdts));
  EXPECT_EQ(d.targetSeriesHint, QStringLiteral("Bollettario dove creare i nuovi documenti Duplicati"));
  EXPECT_EQ(d.listButtonHint, QStringLiteral("Consente di selezionare manualmente i documenti da duplicare"));
}

TEST_F(TransferDialogTest, SeveralSeriesWidenTheNumberRange) {
  use(2, 2026, 0);
  ASSERT_TRUE(saveNew(1, 1));
  ASSERT_TRUE(saveNew(2, 1));
  // The last number is stored for the kind, year and series set by use(), and the initial settings
  // take it as the upper end of the range, here 2.
  ASSERT_TRUE(WriteLastDocumentNumber(2));
  TransferSettings s = InitialTransferSettings(TransferMode::DdtToInvoice);
  EXPECT_EQ(s.toNumber, 2);
  s.severalSeries = true;
  s.tickedSeries = {true, true};
  ResetTransferNumberRange(s);
  EXPECT_EQ(s.fromNumber, 1);
  // Two series are ticked, so the last number of one no longer limits the range and the upper end
  // becomes 9999999.
  EXPECT_EQ(s.toNumber, 9999999);
  // One series ticked: the range is its own, whatever series the single choice shows.
  use(2, 2026, 1);
  // The second series gets a last number but no documents, so the 7 expected below can only come
  // from the stored number.
  ASSERT_TRUE(WriteLastDocumentNumber(7));
  // Series 0 ends at 2 and the ticked series 1 at 7, so the result shows which of the two choices
  // was followed.
  s.sourceSeries = 0;
  s.tickedSeries = {false, true};
  ResetTransferNumberRange(s);
  EXPECT_EQ(s.fromNumber, 1);
  EXPECT_EQ(s.toNumber, 7);
}

TEST_F(TransferDialogTest, AColumnOrderPutsItsIdsFirstAndKeepsTheOthersInPlace) {
  // The three ids given come first, then the remaining ones of the 16 in ascending order: 3, 1, 2,
  // 4, 5 and so on.
  const QList<int> order = TransferColumnOrder(QStringLiteral("3|1|2|"), 16);
  EXPECT_EQ(order.mid(0, 5), (QList<int>{3, 1, 2, 4, 5}));
  EXPECT_EQ(TransferColumnOrderText(order).left(8), QStringLiteral("3|1|2|4|"));
  EXPECT_EQ(TransferListHeadings(2).mid(0, 3), (QStringList{"Doc.", "Boll", "Anno"}));
}

// Where printed orders are work lists in production, the list of orders heads their number "Lav"
// and their flags "In"; other orders and other kinds keep "Ord" and "St".
TEST_F(TransferDialogTest, ProductionOrdersAreHeadedLavAndIn) {
  struct Case {
    bool production;
    int kind;
    const char *number, *flags;
  };
  // The third case keeps the option on with kind 2, which shows that only kind 3 changes its
  // headings.
  for (const Case& c : {Case{false, 3, "Ord", "St"}, Case{true, 3, "Lav", "In"}, Case{true, 2, "Ddt", "St"}}) {
    SCOPED_TRACE(testing::Message() << c.production << " kind " << c.kind);
    core::Customisation().WorkListPrintedMeansInProduction = c.production;  // the option this test is about
    const QStringList headings = TransferListHeadings(c.kind);
    // value() gives an empty string past the end, so a list that is too short fails the comparison
    // instead of stopping the program.
    EXPECT_EQ(headings.value(4), QString::fromLatin1(c.number));
    EXPECT_EQ(headings.value(5), QString::fromLatin1(c.flags));
  }
}

TEST_F(TransferDialogTest, TotalsSplitBySelectionAndCreditNotesLowerThem) {
  // Builds a row from its gross total at 22% tax: 122 gives 100 taxable and 22 tax. Cell 7 carries
  // "Sc" for a note whose stock was moved.
  auto row = [](bool selected, double total, bool moved) {
    TransferListRow r;
    r.number = 1;
    r.selected = selected;
    r.total = total;
    r.taxable = total / 1.22;
    r.tax = total - r.taxable;
    r.cells = QStringList(15, QString());
    r.cells[11] = QString::number(total);
    r.cells[7] = moved ? QStringLiteral("Sc") : QString();
    return r;
  };
  // The selected rows add up to 122 - 61 = 61, and the negative one still counts as a document.
  // One of them has "Sc" and the other does not, which brings up the warning.
  const std::vector<TransferListRow> rows{row(true, 122, true), row(true, -61, false), row(false, 244, false)};
  const TransferListTotals t = ComputeTransferListTotals(rows, TransferMode::DdtToInvoice);
  EXPECT_EQ(t.selectedCount, 2);
  EXPECT_DOUBLE_EQ(t.selected[2], 61);
  EXPECT_DOUBLE_EQ(t.unselected[2], 244);
  EXPECT_EQ(t.mixedStockWarning, QStringLiteral("Attenzione, vi sono Ddt scaricati e Ddt non scaricati."));
}

TEST_F(TransferDialogTest, ClosingTheListTakesNothingAndMissingRowsAreReported) {
  // Both candidates start selected, so the drop to one below comes from the list's answer.
  TransferRun().TransferCandidates = {{4, 7, 0, 0, 2026, {}, true}, {5, 7, 0, 0, 2026, {}, true}};
  TransferListRow kept, gone;
  kept.number = 5;
  kept.year = 2026;
  gone.number = 9;
  gone.year = 2026;
  // Rows are matched to candidates by number and year: 5 is kept, 4 loses its selection because no
  // row names it, and 9 matches nothing and is reported.
  ApplyTransferListSelection({kept, gone}, true);
  EXPECT_EQ(CountSelectedTransferCandidates(), 1);
  EXPECT_TRUE(TransferRun().TransferCandidates[1].selected);
  EXPECT_TRUE(port.messageTexts().last().endsWith(QStringLiteral("Documenti non trovati [9/2026/A  ]")));
  // With false the rows are ignored, even one that matches, and the remaining selection falls from
  // 1 to 0.
  ApplyTransferListSelection({kept}, false);
  EXPECT_EQ(CountSelectedTransferCandidates(), 0);
}

}  // namespace
