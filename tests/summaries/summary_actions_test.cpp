// What the document summary does with its list: totals from the shown cells, the analysis and
// the totals print block, the checks and grouping, the settings file, the transfer routes, the
// marks of a row's document, the collection lists and the VAT register.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "accounts/statement_store.h"
#include "core/custom_parameters_state.h"
#include "core/program_log.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_index.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_store_numbers.h"
#include "documents/document_texts.h"
#include "documents/document_transfer.h"
#include "posting/posting_services.h"
#include "printing/table_print_run.h"
#include "printing/text_preview.h"
#include "storage/archive_load.h"
#include "summaries/document_summary.h"
#include "summaries/summary_collections.h"
#include "summaries/summary_row_actions.h"
#include "summaries/summary_tools.h"
#include "summaries/summary_totals.h"
#include "summaries/summary_vat_register.h"
#include "summary_documents_fixture.h"
#include "support/layout_archive.h"

namespace {

using summaries::SummaryColumn;
using Cells = std::initializer_list<std::pair<SummaryColumn, const char*>>;

// Builds a list by hand in the shape the summary code expects. Row 0 holds the titles and column 0
// the row heading, so data row r sits in rows[r] while its document sits in documents[r - 1]. The
// two lists must grow together. A cell's column must be among those of the layout, because the
// result of columnOf is used as an index without a check.
summaries::SummaryList ListOf(const summaries::SummaryLayout& layout, std::initializer_list<Cells> rows) {
  summaries::SummaryList list;
  list.kind = layout.kind;
  list.columns = summaries::LayoutSummaryColumns(layout);
  QStringList titles{QStringLiteral("N.")};
  for (const auto& c : list.columns) titles << c.title;
  list.rows << titles;
  for (const Cells& cells : rows) {
    QStringList row(QList<QString>(list.columns.size() + 1));
    // Stays 0 when the row is given no Number cell. The tests use that for a row without a
    // document, such as the "Sommano" line of the print commands test.
    int number = 0;
    for (const auto& [id, text] : cells) {
      row[list.columnOf(id)] = QString::fromUtf8(text);
      if (id == SummaryColumn::Number) number = QString::fromUtf8(text).toInt();
    }
    list.rows << row;
    // The reference reads number, series index, year. Every hand-made row is therefore of series 0
    // and year 2026, whatever its Date or Series cell says.
    list.documents << summaries::SummaryDocumentRef{number, 0, 2026};
  }
  return list;
}

// Shorthand for tests that need only the kind, with the other layout switches at their defaults.
// Tests about the CONAI columns fill in a layout themselves and use the other overload.
summaries::SummaryList ListOf(int kind, std::initializer_list<Cells> rows) {
  summaries::SummaryLayout layout;
  layout.kind = kind;
  return ListOf(layout, rows);
}

// Both lookups go through value(), so a row or column that isn't there reads as an empty string
// instead of stopping the test. A check that a cell is empty therefore can't tell a blank cell
// from a missing one.
QString Cell(const summaries::SummaryList& l, int row, SummaryColumn id) {
  return l.rows.value(row).value(l.columnOf(id));
}

using Col = SummaryColumn;

// Adds nothing to the base fixture. It gives these tests a suite name of their own, while port,
// saveDocument and the session helpers come from SummaryDocumentsTest.
class SummaryActionsTest : public SummaryDocumentsTest {};

// With only the title row there is nothing to add up. The table must then show blanks rather than
// zero amounts, while the status line still states its count of 0.
TEST_F(SummaryActionsTest, EmptyListHasBlankTotalsAndZeroDocuments) {
  summaries::SummaryList list = ListOf(1, {});
  const summaries::SummaryTotals t = summaries::ComputeSummaryTotals(list, 1);
  // Joining a row's cells into one string checks them all at once: a single filled cell makes the
  // result differ from the empty string.
  for (const QStringList& row : summaries::TotalsTableRows(t)) EXPECT_EQ(row.join(QString()), QString());
  EXPECT_TRUE(summaries::SummaryStatusLine(t, list, summaries::SummaryMode::Summary, false)
                  .startsWith(QStringLiteral("Totali: (0 doc)")));
  EXPECT_TRUE(summaries::OtherAmountsLine(t).isEmpty());
}

// Shows how rows fall into the two groups. For invoices a filled Collected cell ("Inc") puts the
// 122,00 among the done ones, and a blank one leaves the 244,00 among the others, even though
// 44,00 of it has been paid.
TEST_F(SummaryActionsTest, DoneGroupsRunningTotalAndQuotesTransferred) {
  summaries::SummaryList invoices = ListOf(1, {{{Col::Number, "1"},
                                                {Col::Date, "05/01/2026"},
                                                {Col::Name, "Rossi"},
                                                {Col::Collected, "Inc"},
                                                {Col::Taxable, "100,00"},
                                                {Col::Tax, "22,00"},
                                                {Col::Total, "122,00"},
                                                {Col::ToCollect, "0"}},
                                               {{Col::Number, "2"},
                                                {Col::Date, "10/07/2026"},
                                                {Col::Name, "Bianchi"},
                                                {Col::Taxable, "200,00"},
                                                {Col::Tax, "44,00"},
                                                {Col::Total, "244,00"},
                                                {Col::CollectedAmount, "44,00"},
                                                {Col::ToCollect, "200,00"}}});
  // The list isn't const here because the call also writes to it: the Progressive cells, which the
  // test leaves blank, are filled with the running sum of the amounts to collect. Row 2 gets 0 +
  // 200,00 = 200,00.
  const summaries::SummaryTotals t = summaries::ComputeSummaryTotals(invoices, 1);
  EXPECT_DOUBLE_EQ(t.done.total, 122);
  EXPECT_DOUBLE_EQ(t.notDone.total, 244);
  EXPECT_DOUBLE_EQ(t.partPayments, 44);
  EXPECT_EQ(Cell(invoices, 2, Col::Progressive), QStringLiteral("200,00"));
  EXPECT_EQ(summaries::TotalsTableRows(t)[1][2], QStringLiteral("200,00"));  // not done, less part payments
  EXPECT_EQ(summaries::DoneGroupCaption(1), QStringLiteral("Incassati"));

  // A quote with "Tr" filled and "Cf" blank is done.
  summaries::SummaryList quotes = ListOf(4, {{{Col::Number, "3"},
                                              {Col::Date, "01/02/2026"},
                                              {Col::Name, "Verdi"},
                                              {Col::StateLetters, "Tr"},
                                              {Col::Total, "50,00"},
                                              {Col::Taxable, "50,00"}}});
  // Kind 4 is judged by its state letters and not by the Collected cell, which this row leaves
  // blank. The same blank cell would put an invoice among those not done.
  const summaries::SummaryTotals q = summaries::ComputeSummaryTotals(quotes, 4);
  EXPECT_DOUBLE_EQ(q.done.total, 50);
  EXPECT_DOUBLE_EQ(q.notDone.total, 0);
  EXPECT_EQ(summaries::NotDoneGroupCaption(4), QStringLiteral("NON Trasferiti"));
}

// The two rows fall in February and August, that is in the first and third quarter and in
// different halves of the year. Periods without documents thus take part in the averages and sums.
TEST_F(SummaryActionsTest, AnalysisAveragesAndPrintBlocks) {
  summaries::SummaryList list = ListOf(1, {{{Col::Number, "1"},
                                            {Col::Date, "05/02/2026"},
                                            {Col::Name, "A"},
                                            {Col::Taxable, "90,00"},
                                            {Col::Total, "90,00"}},
                                           {{Col::Number, "2"},
                                            {Col::Date, "05/08/2026"},
                                            {Col::Name, "A"},
                                            {Col::Taxable, "30,00"},
                                            {Col::Total, "30,00"}}});
  const summaries::SummaryTotals t = summaries::ComputeSummaryTotals(list, 1);
  // Row 0 of the grid holds the period titles and column 0 the row headings, hence mid(1) below.
  // The first period is in column 1 and the third quarter in column 3.
  const auto grid =
      summaries::SummaryAnalysis(t, summaries::AnalysisPeriod::Quarter, summaries::AnalysisValues::Average);
  ASSERT_EQ(grid.size(), 4);
  EXPECT_EQ(grid[0].mid(1), QStringList({QStringLiteral("I° Trim."), QStringLiteral("II° Trim."),
                                         QStringLiteral("III° Trim."), QStringLiteral("IV° Trim.")}));
  EXPECT_EQ(grid[1][3], QStringLiteral("40,00"));  // (90 + 0 + 30) / 3
  // A cumulative value adds the earlier periods to its own: 90,00 of the first half plus 30,00 of
  // the second gives 120,00 in column 2.
  EXPECT_EQ(
      summaries::SummaryAnalysis(t, summaries::AnalysisPeriod::HalfYear, summaries::AnalysisValues::Cumulative)[1][2],
      QStringLiteral("120,00"));
  EXPECT_EQ(summaries::SummaryAnalysis(t, summaries::AnalysisPeriod::Month, summaries::AnalysisValues::Partial)[0][1],
            QStringLiteral("Gen"));

  // The grand total comes as one single line, with three blanks between caption and amount. The
  // printed list test searches for the same spacing, so a change to it breaks both.
  EXPECT_EQ(summaries::TotalsPrintBlock(t, summaries::TotalsPrintChoice::GrandTotal, 1, 80),
            QStringList{QStringLiteral("Totale   120,00")});
  const QStringList block = summaries::TotalsPrintBlock(t, summaries::TotalsPrintChoice::Summary, 1, 80);
  EXPECT_EQ(block.value(1), QStringLiteral("Totali: "));
  EXPECT_TRUE(block.last().trimmed().endsWith(QStringLiteral("120,00")));
  EXPECT_EQ(summaries::DefaultPrintMask(11), QStringLiteral("NNSSNNNSSSS"));
  // A mask has one letter per position, counted from 0: "S" ticks it and "N" does not. An empty
  // mask ticks even position 5, so a list without a stored choice isn't printed empty.
  EXPECT_FALSE(summaries::MaskTicks(QStringLiteral("NS"), 0));
  EXPECT_TRUE(summaries::MaskTicks(QString(), 5));
}

// Builds each block twice from the same totals, first with no commission text and then with it, so
// that any difference between the two comes from that text alone.
TEST_F(SummaryActionsTest, TheTotalsBlockEndsWithTheCommissionTotals) {
  summaries::SummaryList list = ListOf(1, {{{Col::Number, "1"},
                                            {Col::Date, "05/02/2026"},
                                            {Col::Name, "Rossi Srl"},
                                            {Col::Taxable, "100,00"},
                                            {Col::Total, "122,00"}}});
  summaries::SummaryTotals t = summaries::ComputeSummaryTotals(list, 1);
  const QString label = QStringLiteral("Totale Provvigioni 40,00 (Liquidate 10,00 - da Liquidare 30,00)");
  // The commission line belongs to the two choices that print a full block. The grand total alone
  // and the amount to collect alone must come out the same with or without it.
  struct Case {
    summaries::TotalsPrintChoice choice;
    bool withCommission;
  } cases[] = {{summaries::TotalsPrintChoice::Summary, true},
               {summaries::TotalsPrintChoice::List, true},
               {summaries::TotalsPrintChoice::GrandTotal, false},
               {summaries::TotalsPrintChoice::ToCollect, false}};
  for (const Case& c : cases) {
    // The totals object is reused from one case to the next and still holds the label set in the
    // round before. Without this line the block meant to lack it would carry it from the second
    // case on.
    t.commissionTotals.clear();
    const QStringList without = summaries::TotalsPrintBlock(t, c.choice, 1, 80);
    t.commissionTotals = label;
    const QStringList with = summaries::TotalsPrintBlock(t, c.choice, 1, 80);
    if (!c.withCommission) {
      EXPECT_EQ(with, without) << int(c.choice);
      continue;
    }
    // One line more, the last, after the other totals.
    ASSERT_EQ(with.size(), without.size() + 1) << int(c.choice);
    EXPECT_EQ(with.mid(0, without.size()), without);
    EXPECT_EQ(with.last().trimmed(), label);
  }
  // "riepilogo Totali" sets it right over the four columns.
  const QStringList summary = summaries::TotalsPrintBlock(t, summaries::TotalsPrintChoice::Summary, 1, 80);
  // Four columns of 13 characters make 52. This label has 63, so the larger number is expected and
  // the line is as long as the label; a label shorter than 52 would be padded on the left.
  EXPECT_EQ(summary.last().size(), std::max<qsizetype>(4 * 13, label.size()));
}

// With the CONAI exemption the totals block names the contributions as CONAI quotes and prints the
// CONAI weight lines, as page "Totali" shows them; the parcels counted close the block.
TEST_F(SummaryActionsTest, TheTotalsBlockCarriesTheConaiLinesAndTheParcels) {
  summaries::SummaryLayout layout;
  // Both switches must be set before ListOf is called, because it takes the columns from the
  // layout and then writes the CONAI cells into them.
  layout.conaiOnWeight = layout.conaiExemption = true;
  summaries::SummaryList list = ListOf(layout, {{{Col::Number, "1"},
                                                 {Col::Date, "05/02/2026"},
                                                 {Col::Name, "Rossi Srl"},
                                                 {Col::Taxable, "100,00"},
                                                 {Col::Total, "122,00"},
                                                 {Col::Weight, "10"},
                                                 {Col::ConaiExemptWeight, "4"},
                                                 {Col::ConaiAssessedWeight, "6"},
                                                 {Col::ConaiGross, "5,00"},
                                                 {Col::ConaiExempt, "2,00"},
                                                 {Col::Conai, "3,00"}}});
  summaries::SummaryTotals t = summaries::ComputeSummaryTotals(list, 1);
  // The parcel count isn't worked out from the cells here: the test puts the finished text into
  // the totals, and the block only has to print it in the right place.
  t.parcelTotal = QStringLiteral("Totale colli 7");
  const QStringList weights = summaries::WeightLines(t);
  // The block checks below index both lines, so a different count must end the test here.
  ASSERT_EQ(weights.size(), 2);
  EXPECT_TRUE(weights[0].startsWith(QStringLiteral("Peso = 10"))) << weights[0].toStdString();
  for (summaries::TotalsPrintChoice choice :
       {summaries::TotalsPrintChoice::Summary, summaries::TotalsPrintChoice::List}) {
    SCOPED_TRACE(int(choice));
    const QStringList block = summaries::TotalsPrintBlock(t, choice, 1, 80);
    // The lines of the block are padded to set them in place, while those of WeightLines are
    // compared as plain text. Trimming lets the two be matched exactly.
    QStringList trimmed;
    for (const QString& line : block) trimmed << line.trimmed();
    // The caption may share its line with other words, so it is searched for in all lines joined
    // together. The bar between them keeps a match from running across two lines.
    EXPECT_TRUE(trimmed.join(u'|').contains(QStringLiteral("Quote CONAI"))) << trimmed.join(u'|').toStdString();
    EXPECT_FALSE(trimmed.join(u'|').contains(QStringLiteral("Contributi")));
    EXPECT_TRUE(trimmed.contains(weights[0]));
    EXPECT_TRUE(trimmed.contains(weights[1]));
    EXPECT_EQ(trimmed.last(), QStringLiteral("Totale colli 7"));
  }
  // The totals table carries the CONAI quotes of each group.
  EXPECT_EQ(summaries::TotalsTableRows(t)[2].value(4), QStringLiteral("3,00"));
  EXPECT_FALSE(t.withholding);
  EXPECT_TRUE(t.contributions);
}

// Follows a print from the list to the finished text. The preview window is replaced by a function
// that keeps the lines it is asked to show, so nothing opens on the screen.
TEST_F(SummaryActionsTest, PrintedListWithTheGrandTotalOnly) {
  summaries::SummaryList list =
      ListOf(1, {{{Col::Number, "1"}, {Col::Date, "05/02/2026"}, {Col::Name, "Rossi Srl"}, {Col::Total, "90,00"}},
                 {{Col::Number, "2"}, {Col::Date, "05/08/2026"}, {Col::Name, "Bianchi Spa"}, {Col::Total, "30,00"}}});
  const summaries::SummaryTotals t = summaries::ComputeSummaryTotals(list, 1);
  core::Customisation().ReportPrintModes = printing::StoreReportMode(QString(), 8, false);
  QList<QStringList> shown;
  // The function copies the lines at the moment the preview is asked for, since they live in a
  // shared store that a later print could fill again.
  printing::InstallTextPreviewWindow([&](const QString&) {
    shown.append(printing::TextPreview().lines);
    return false;
  });
  summaries::SummaryListPrint print;
  print.title = QStringLiteral("Riepilogo Fatture Emesse");
  // One letter per column, counted from the heading column: position 0 is "Doc." and position 7 is
  // "Nome". The date isn't ticked, which the check on "05/08/2026" relies on.
  print.mask = QStringLiteral("SNNNNNNS");  // "Doc." and "Nome"
  print.printTotals = true;
  print.choice = summaries::TotalsPrintChoice::GrandTotal;
  summaries::PrintSummaryList(list, t, 1, print);
  // The installed function holds a reference to the local list "shown". It has to be removed
  // before the test returns, or a later preview would write into a list that no longer exists.
  printing::InstallTextPreviewWindow({});
  // Proves that the list went out as one preview, and guards the call to first() on the next line.
  ASSERT_EQ(shown.size(), 1);
  const QString text = shown.first().join(u'\n');
  EXPECT_TRUE(text.contains(QStringLiteral("Riepilogo Fatture Emesse")));
  EXPECT_TRUE(text.contains(QStringLiteral("Bianchi Spa")));
  EXPECT_FALSE(text.contains(QStringLiteral("05/08/2026")));  // "Data" not ticked
  // 90,00 + 30,00 gives 120,00, and the count of 1 shows that the total is printed once and not
  // again by another part of the page.
  EXPECT_EQ(text.count(QStringLiteral("Totale   120,00")), 1);
}

// Runs the commands one after the other on the same list, each changing it in place, so every
// check depends on the steps before it. The rows are numbered 5, 7, 8, 9 and the second one is
// dated a day before the first.
TEST_F(SummaryActionsTest, NumberingCheckGroupingHideAndReverse) {
  summaries::SummaryList list = ListOf(1, {{{Col::Number, "5"},
                                            {Col::PrintedNumber, "5"},
                                            {Col::Date, "05/01/2026"},
                                            {Col::Name, "Rossi"},
                                            {Col::Total, "10,00"}},
                                           {{Col::Number, "7"},
                                            {Col::PrintedNumber, "7"},
                                            {Col::Date, "04/01/2026"},
                                            {Col::Name, "Bianchi"},
                                            {Col::Total, "20,00"}},
                                           {{Col::Number, "8"},
                                            {Col::PrintedNumber, "8"},
                                            {Col::Date, "06/01/2026"},
                                            {Col::Name, "Rossi"},
                                            {Col::Total, "30,00"}},
                                           {{Col::Number, "9"},
                                            {Col::PrintedNumber, "9"},
                                            {Col::Date, "06/01/2026"},
                                            {Col::Name, "Rossi"},
                                            {Col::Total, "5,00"}}});
  // Neighbouring rows are compared in pairs. From 5 to 7 a number is missing and the date goes
  // back from 05/01 to 04/01, so the pair appears in both messages. From 8 to 9 the date stays the
  // same, which is not reported.
  const QString check = summaries::CheckSummaryNumbering(list, false);
  EXPECT_TRUE(check.contains(QStringLiteral(" I numeri dei seguenti documenti (5-7) .")));
  EXPECT_TRUE(check.contains(QStringLiteral(" Le date dei seguenti documenti (5-7) .")));

  // Rows of the same name are merged into the first of them, even with another party's row in
  // between. The numbers are joined with "+", and the totals add up to 10,00 + 30,00 + 5,00 =
  // 45,00.
  summaries::GroupSummaryRowsByParty(list);
  // The titles and one row for each of the two parties. The cells are read by row number
  // afterwards, so the size has to be right first.
  ASSERT_EQ(list.rows.size(), 3);
  EXPECT_EQ(Cell(list, 1, Col::Number), QStringLiteral("5+8+9"));
  EXPECT_EQ(Cell(list, 1, Col::Total), QStringLiteral("45,00"));
  EXPECT_EQ(Cell(list, 1, Col::Date), QString());  // dates differ
  EXPECT_EQ(Cell(list, 2, Col::Number), QStringLiteral("7"));
  EXPECT_EQ(Cell(list, 2, Col::Total), QStringLiteral("20,00"));

  // Only the data rows change places; the titles stay in row 0. The party that stood second is now
  // in row 1.
  summaries::ReverseSummaryRows(list);
  EXPECT_EQ(Cell(list, 1, Col::Number), QStringLiteral("7"));
  // Hiding a row moves the following ones up, so the merged row takes its place and becomes the
  // last one in use.
  summaries::HideSummaryRow(list, 1);
  EXPECT_EQ(Cell(list, 1, Col::Number), QStringLiteral("5+8+9"));
  EXPECT_EQ(summaries::LastUsedSummaryRow(list), 1);
  // An empty list has no pair to compare and gets the message that all is in order, not an error.
  EXPECT_EQ(summaries::CheckSummaryNumbering(ListOf(1, {}), false),
            QStringLiteral("La numerazione e le date dei documenti risultano esatte"));
}

TEST_F(SummaryActionsTest, TotalsPageWeightLinesWithAndWithoutTheConaiExemption) {
  summaries::SummaryList plain =
      ListOf(1, {{{Col::Date, "05/01/2026"}, {Col::Total, "122,00"}, {Col::Weight, "12,5"}}});
  // Without the CONAI switches the weight has a single line and a different caption, and keeps its
  // decimal without a trailing zero.
  EXPECT_EQ(summaries::WeightLines(summaries::ComputeSummaryTotals(plain, 1)), QStringList{"Peso Totale 12,5"});

  summaries::SummaryLayout conai;
  conai.kind = 1;
  conai.conaiOnWeight = conai.conaiExemption = true;
  summaries::SummaryList list = ListOf(conai, {{{Col::Date, "05/01/2026"},
                                                {Col::Total, "122,00"},
                                                {Col::Weight, "100"},
                                                {Col::ConaiPercent, "40,00"},
                                                {Col::ConaiExemptWeight, "40"},
                                                {Col::ConaiAssessedWeight, "60"},
                                                {Col::ConaiGross, "10,00"},
                                                {Col::ConaiExempt, "4,00"},
                                                {Col::Conai, "6,00"}},
                                               {{Col::Date, "06/01/2026"},
                                                {Col::Total, "61,00"},
                                                {Col::Weight, "20"},
                                                {Col::ConaiAssessedWeight, "20"},
                                                {Col::ConaiGross, "2,00"},
                                                {Col::Conai, "2,00"}}});
  // Each figure is a column sum: weight 100 + 20, assessed 60 + 20, gross 10,00 + 2,00,
  // contribution 6,00 + 2,00. The second row has no exempt cells and counts as zero there, so the
  // exempt sums stay at 40 and 4,00.
  EXPECT_EQ(summaries::WeightLines(summaries::ComputeSummaryTotals(list, 1)),
            (QStringList{"Peso = 120 - CONAI: Esente = 40 - Assoggettato = 80",
                         "CONAI: Importo = 12,00 - Esente = 4,00 - Contributo = 8,00"}));
  // A label with an empty value is left out.
  summaries::SummaryList light =
      ListOf(conai, {{{Col::Date, "05/01/2026"}, {Col::Total, "10,00"}, {Col::Weight, "5"}}});
  // Here every CONAI figure is empty, so the second line has nothing left to show and isn't
  // returned at all, instead of being returned blank.
  EXPECT_EQ(summaries::WeightLines(summaries::ComputeSummaryTotals(light, 1)), QStringList{"Peso = 5"});
}

TEST_F(SummaryActionsTest, DuplicateFileNamesAndConaiFilter) {
  summaries::SummaryList list = ListOf(1, {{{Col::Number, "1"}, {Col::Name, "A"}, {Col::XmlFile, "IT01_00001"}},
                                           {{Col::Number, "2"}, {Col::Name, "B"}, {Col::XmlFile, "IT01_00002"}},
                                           {{Col::Number, "3"}, {Col::Name, "C"}, {Col::XmlFile, "IT01_00001"}}});
  // Rows 1 and 3 share a file name without being neighbours, so the check can't be limited to
  // adjacent rows. The message gives both document numbers.
  EXPECT_EQ(
      summaries::CheckElectronicFileNames(list, summaries::SummaryMode::Summary),
      QStringLiteral("Risultano delle incongruenze. Controllare:\n I Nome File FE dei seguenti documenti (1-3) ."));
  // With one of the two rows hidden the name occurs once. The check looks only at the rows still
  // in the list.
  summaries::HideSummaryRow(list, 3);
  EXPECT_EQ(summaries::CheckElectronicFileNames(list, summaries::SummaryMode::Summary),
            QStringLiteral("Non vi sono duplicati fra i Nomi File delle Fatture Elettroniche"));

  summaries::SummaryLayout conai;
  conai.kind = 1;
  conai.conaiOnWeight = conai.conaiExemption = true;
  // Choice 0 keeps rows with any contribution, 1 those that also have an exemption percentage, and
  // 2 those with a contribution but no percentage. Row 3 has no contribution and is dropped by all
  // three.
  const struct {
    int choice;
    QStringList kept;
  } cases[] = {{0, {"1", "2"}}, {1, {"1"}}, {2, {"2"}}};
  for (const auto& c : cases) {
    // The list is built afresh for each choice, because the filter removes rows from the list it
    // is given.
    summaries::SummaryList l;
    l.columns = summaries::LayoutSummaryColumns(conai);
    // A blank title row takes place 0, so that the data starts at row 1 as in a real list. The
    // filter and the loop that reads the result both count from there.
    l.rows << QStringList(QList<QString>(l.columns.size() + 1));
    const char* cells[][3] = {{"1", "50", "1,20"}, {"2", "", "3,40"}, {"3", "", ""}};
    for (const auto& r : cells) {
      QStringList row(QList<QString>(l.columns.size() + 1));
      row[l.columnOf(Col::Number)] = QString::fromUtf8(r[0]);
      row[l.columnOf(Col::ConaiPercent)] = QString::fromUtf8(r[1]);
      row[l.columnOf(Col::Conai)] = QString::fromUtf8(r[2]);
      l.rows << row;
      // Each row gets its document reference, though an empty one, to keep the two lists the same
      // length while rows are removed.
      l.documents << summaries::SummaryDocumentRef{};
    }
    summaries::FilterConaiRows(l, c.choice);
    QStringList kept;
    for (int r = 1; r < l.rows.size(); ++r) kept << l.rows[r][l.columnOf(Col::Number)];
    EXPECT_EQ(kept, c.kept) << c.choice;
  }
}

TEST_F(SummaryActionsTest, SettingsFileRoundTripAndOlderVersion) {
  summaries::SummarySettingsKey key;
  key.kind = 1;
  key.seriesLetter = QStringLiteral("A");
  key.withholding = true;
  // The name is made from the key, here kind 1, letter A and withholding on. Settings saved under
  // one key are found again only with the same values.
  EXPECT_TRUE(summaries::SummarySettingsFile(key).endsWith(QStringLiteral("Pst__1A_1_R.dat")));
  summaries::SummarySettings s;
  s.printTotals = true;
  s.totalsPrintChoice = 3;
  s.analysisPeriod = 2;
  s.columnOrder = QStringLiteral("3|1|2|");
  s.hideFirstColumn = true;
  ASSERT_TRUE(summaries::SaveSummarySettings(key, s));
  summaries::SummarySettings back;
  summaries::LoadSummarySettings(key, back);
  // The two objects are compared through the lines they would be written as, which covers every
  // setting the file holds without naming each one.
  EXPECT_EQ(summaries::SummarySettingsLines(back), summaries::SummarySettingsLines(s));

  // An older file: other first line, text where numbers go; loads quietly, a base is set.
  summaries::SummarySettings old;
  // Empties the record of message boxes, so that the check for silence below counts only what
  // reading the older lines brings up.
  port.clear();
  // The first line decides how strictly the rest is read. It isn't the current version text here,
  // so "3 pezzi" in place of a number is passed over without a message.
  summaries::ReadSummarySettingsLines(
      {QStringLiteral("Versione vecchia"), QStringLiteral("1"), QString(), QString(), QStringLiteral("3 pezzi")}, old,
      QStringLiteral("Pst__1A_1.dat"));
  EXPECT_TRUE(old.customOrder);
  EXPECT_TRUE(old.commissionOnTaxable);
  EXPECT_TRUE(port.boxes().isEmpty());
  // The same text in a file of this version is reported.
  summaries::ReadSummarySettingsLines({QString::fromLatin1(summaries::kSummarySettingsVersion), QString(), QString(),
                                       QString(), QStringLiteral("3 pezzi")},
                                      old, QStringLiteral("Pst__1A_1.dat"));
  // The boxes weren't cleared after the older lines, which had raised none, so this single one
  // comes from the second reading.
  EXPECT_EQ(port.boxes().size(), 1);
}

// The text passed with the kind has one letter per route: "N" withdraws the route at its position,
// and a position beyond the end of the text counts as offered. "N" alone takes orders away from
// kind 4 but leaves transport documents, and "SSSN" withdraws the fourth route.
TEST_F(SummaryActionsTest, TransferRoutesAndCodes) {
  EXPECT_FALSE(summaries::OfferedTransferMenus(4, QStringLiteral("N")).toOrders);
  EXPECT_TRUE(summaries::OfferedTransferMenus(4, QStringLiteral("N")).toTransportDocuments);
  EXPECT_TRUE(summaries::OfferedTransferMenus(4, QString()).toOrders);
  EXPECT_FALSE(summaries::OfferedTransferMenus(3, QStringLiteral("SSSN")).toTransportDocuments);
  EXPECT_TRUE(summaries::OfferedTransferMenus(7, QString()).partialToInvoices);
  // Zero is the code of a route that is offered, from kind 4 to kind 3, so it can't be used to
  // mean that there is no route.
  EXPECT_EQ(summaries::TransferCode(4, 3), 0);
  EXPECT_EQ(summaries::TransferCode(6, 5), 12);
  // Duplication has codes of its own, chosen by kind. They are handed to TransferRowDocument as
  // its first argument, as the duplication tests further down do.
  EXPECT_EQ(summaries::DuplicationCode(1), 9);
  EXPECT_EQ(summaries::DuplicationCode(7), 13);
  // The warning is empty when the document's year is the working year. Otherwise it ends with the
  // year that will receive the new document, 2026 here, and not the year of the source.
  EXPECT_TRUE(summaries::OtherYearWarning(2026, 2026).isEmpty());
  EXPECT_TRUE(summaries::OtherYearWarning(2025, 2026).endsWith(QStringLiteral("all’anno 2026")));
}

// A mark is changed on the stored document named by the row, while the session holds a different
// one. After each step the stored document is read again and the session is compared with its
// earlier snapshot.
TEST_F(SummaryActionsTest, MarksAreSavedOnTheRowsDocumentAndLeaveTheEditedOneAlone) {
  use(3);
  saveDocument(4, QStringLiteral("Rossi Srl"), {}, [](documents::Rec_TestFatt2v& h) { h.ScaricatoMag = 4; });
  // What the log names the document by, as its session form writes it.
  ASSERT_TRUE(summaries::MakeRowDocumentCurrent(3, {4, 0, 2026}));
  const QString logged = documents::FormatDocumentDescriptor();
  // The user is entering an invoice of another year and series.
  const SessionDocument edited = EditAnotherDocument(1, 2025, 1, 9);
  using summaries::MarkButton;
  // The steps run in order on one stored document. The first takes the state byte from 4 to 0, the
  // second finds nothing to take off and reports no change, and the third sets the fulfilled flag
  // while the state byte stays 0.
  const struct {
    MarkButton button;
    bool changed;
    const char* log;  // the log line written, empty when none
    quint8 stateByte;
    bool fulfilled;
  } steps[] = {{MarkButton::NotTransferred, true, "Tolta la spunta da Trasferito", 0, false},
               {MarkButton::NotTransferred, false, "", 0, false},
               // "Confermato" sets the fulfilled flag without "Inverti".
               {MarkButton::Confirmed, true, "", 0, true}};
  for (const auto& step : steps) {
    // The log text is emptied before each step, otherwise the line written by the first one would
    // still be found in the second.
    core::SetModuleLogText(2, QString());
    EXPECT_EQ(summaries::ChangeDocumentMark(3, {4, 0, 2026}, step.button, summaries::MarkInvert::Off,
                                            summaries::MarkAuto::Auto),
              step.changed);
    const QString log = QString::fromUtf8(step.log);
    // When no line is expected, the search text is the descriptor alone. The check then proves
    // that the log doesn't mention this document in any wording.
    EXPECT_EQ(core::GetModuleLogText(2).contains(log + logged), !log.isEmpty());
    const documents::DocumentReadResult read = documents::ReadDocument({3, 2026, 0, 4});
    ASSERT_TRUE(read) << read.failure.toStdString();
    EXPECT_EQ(read.document->head().ScaricatoMag, step.stateByte);
    EXPECT_EQ(read.document->head().TrasfIncass, step.fulfilled);
    // The flag is kept twice, in the header and in the key. Both copies have to change together,
    // or a reader of the key would see another state than a reader of the document.
    EXPECT_EQ(read.document->key.TrasfIncass, step.fulfilled);
    EXPECT_TRUE(SessionDocument::now() == edited);
  }
  // A row whose document is not there: the read's message, nothing saved.
  port.clear();
  EXPECT_FALSE(summaries::ChangeDocumentMark(3, {5, 0, 2026}, MarkButton::Confirmed, summaries::MarkInvert::Off,
                                             summaries::MarkAuto::Auto));
  EXPECT_EQ(port.boxes().size(), 1);
  // Document 5 still can't be read afterwards, so the failed change didn't create it by saving an
  // empty one.
  EXPECT_FALSE(documents::ReadDocument({3, 2026, 0, 5}));
  EXPECT_TRUE(SessionDocument::now() == edited);
}

TEST_F(SummaryActionsTest, RowPrintCommandsOpenTheDialogOnTheRowsDocument) {
  const summaries::SummaryList list =
      ListOf(1, {{{Col::Number, "3"}}, {{Col::Name, "Sommano"}}, {{Col::Number, "12"}}});
  // Each number has a blank in front, the first one too. The "Sommano" row has no number and is
  // left out, so the list is not simply one entry per row.
  EXPECT_EQ(summaries::RowDocumentNumberList(list), QStringLiteral(" 3 12"));
  // Mail and PEC are ordinary prints with a different action, which sends at once. Posting differs
  // from printing only in its purpose.
  const struct {
    summaries::RowPrintCommand command;
    posting::PrintPurpose purpose;
    posting::PrintAction action;
  } cases[] = {{summaries::RowPrintCommand::Print, posting::PrintPurpose::Print, posting::PrintAction::Show},
               {summaries::RowPrintCommand::Mail, posting::PrintPurpose::Print, posting::PrintAction::MailAtOnce},
               {summaries::RowPrintCommand::Pec, posting::PrintPurpose::Print, posting::PrintAction::PecAtOnce},
               {summaries::RowPrintCommand::Post, posting::PrintPurpose::Post, posting::PrintAction::Show}};
  for (const auto& c : cases) {
    // The arguments of the print-and-post routine: kind, number, purpose, action, number list, and
    // the row's year and series.
    EXPECT_EQ(core::ArgumentsOf(summaries::RowPrintOpeningOf(1, {12, 0, 2026}, c.command, list)),
              (QStringList{QStringLiteral("1"), QStringLiteral("12"), QString::number(int(c.purpose)),
                           QString::number(int(c.action)), QStringLiteral(" 3 12"), QStringLiteral("2026"),
                           QStringLiteral("0")}));
  }
  // A row without a document opens nothing; a row's document opens the dialog on its own year and
  // series, and the document the user is entering stays as it is.
  saveDocument(12, QStringLiteral("Rossi Srl"), {}, [](documents::Rec_TestFatt2v&) {});
  const SessionDocument edited = EditAnotherDocument(4, 2025, 2, 9);
  // Number 0 marks a row without a document. The command returns false for it before any dialog is
  // opened.
  EXPECT_FALSE(summaries::RunRowPrintCommand(1, {0, 0, 2026}, summaries::RowPrintCommand::Post, list));
  EXPECT_TRUE(summaries::RunRowPrintCommand(1, {12, 0, 2026}, summaries::RowPrintCommand::Post, list));
  EXPECT_TRUE(SessionDocument::now() == edited);
}

TEST_F(SummaryActionsTest, WorkPhasesAndLiquidationOfEveryListedDocument) {
  for (int n : {1, 2}) saveDocument(n, QStringLiteral("Rossi Srl"), {});
  // The user is entering a quote of another year and series.
  const SessionDocument edited = EditAnotherDocument(4, 2025, 2, 9);
  using summaries::WorkPhaseField;
  // Each call returns true only when it changed and saved the stored document. Repeating the same
  // value, or naming a row without a document, returns false.
  EXPECT_TRUE(summaries::SetRowWorkPhase(1, {1, 0, 2026}, WorkPhaseField::Type, 3));
  EXPECT_TRUE(summaries::SetRowWorkPhase(1, {1, 0, 2026}, WorkPhaseField::Number, 2));
  EXPECT_FALSE(summaries::SetRowWorkPhase(1, {1, 0, 2026}, WorkPhaseField::Number, 2)) << "no change, no save";
  EXPECT_FALSE(summaries::SetRowWorkPhase(1, {0, 0, 2026}, WorkPhaseField::Type, 3));
  EXPECT_EQ(summaries::RowWorkPhaseType(1, {1, 0, 2026}), 3);
  const documents::DocumentReadResult read = documents::ReadDocument({1, 2026, 0, 1});
  ASSERT_TRUE(read) << read.failure.toStdString();
  EXPECT_EQ(read.document->head().NumFaseDoc, 2);
  // "Fine" on one, then "Liquidate" changes only the other; "da Liquidare" both.
  EXPECT_TRUE(summaries::SetRowWorkPhase(1, {2, 0, 2026}, WorkPhaseField::Concluded, 1));
  summaries::SummaryList list = ListOf(1, {{{Col::Number, "1"}}, {{Col::Number, "2"}}});
  // The result counts the documents changed, not those listed. Document 2 was concluded just
  // above, so only document 1 counts; a second run finds none, and undoing it changes both.
  EXPECT_EQ(summaries::SetAllPhasesConcluded(1, list, true), 1);
  EXPECT_EQ(summaries::SetAllPhasesConcluded(1, list, true), 0);
  EXPECT_EQ(summaries::SetAllPhasesConcluded(1, list, false), 2);
  EXPECT_TRUE(SessionDocument::now() == edited);
  EXPECT_EQ(summaries::LiquidationResult(true, 1), QStringLiteral("Provvigione liquidate su: 1 doc."));
  EXPECT_EQ(summaries::LiquidationResult(false, 0), QStringLiteral("Nessuna provvigione annullata"));
  // The note is chosen from the state letters together with the phase type. With empty letters
  // there is none, even for type 1, which gives a note two checks earlier.
  EXPECT_EQ(summaries::PhaseNoteOf(documents::Doc().CurrentDocKind, QStringLiteral("Lq"), 3),
            QStringLiteral("<<< Provvigione Liquidata >>>"));
  EXPECT_EQ(summaries::PhaseNoteOf(documents::Doc().CurrentDocKind, QStringLiteral("Fx"), 1),
            QStringLiteral("<<< Fasi di lavorazione concluse >>>"));
  EXPECT_EQ(summaries::PhaseNoteOf(documents::Doc().CurrentDocKind, QString(), 1), QString())
      << "no phase: no note, no table read";
  EXPECT_EQ(summaries::LiquidationQuestion(false),
            QStringLiteral("Confermi l'annullamento della liquidazione della provvigione su tutti i documenti "
                           "contenuti nel riepilogo"));
}

// Colours are numbers with blue in the high byte and red in the low one, so 0x800000 is navy and
// 0x0000FF is red. Reading them in the usual web order would swap the two.
TEST_F(SummaryActionsTest, CellColoursFollowTheSearchHitRejectionsAndMarks) {
  summaries::SummaryList list =
      ListOf(1, {{{Col::Number, "1"}, {Col::Collected, "Inc"}, {Col::EInvoiceState, "Scartata"}},
                 {{Col::Number, "2"}, {Col::Sent, "st pec"}},
                 {{Col::Number, "3"}, {Col::Collected, "Inc"}}});
  summaries::SummaryColourContext c;
  // The background of ordinary cells in this table. Row 2 shows it unchanged, while the rejected
  // invoice of row 1 overrides it.
  c.salesTable = 0xE8FFFF;
  const int total = list.columnOf(Col::Total), date = list.columnOf(Col::Date);
  EXPECT_EQ(summaries::SummaryCellColoursOf(list, c, 1, date).background, 0x00A6D5FFu) << "rejected e-invoice";
  EXPECT_EQ(summaries::SummaryCellColoursOf(list, c, 1, date).font, 0x800000u) << "posted: the date navy";
  EXPECT_EQ(summaries::SummaryCellColoursOf(list, c, 2, date).background, 0xE8FFFFu);
  EXPECT_EQ(summaries::SummaryCellColoursOf(list, c, 2, date).font, 0x0000FFu) << "blank mark column: red";
  EXPECT_EQ(summaries::SummaryCellColoursOf(list, c, 3, 1).background, 0xFFFFFFu);
  EXPECT_EQ(summaries::SummaryCellColoursOf(list, c, 3, total).font, 0x000080u);
  // The mask takes the red byte, which is 0xFF in the table's own background. A lower value shows
  // that the column has been darkened, without fixing by how much.
  EXPECT_LT(summaries::SummaryCellColoursOf(list, c, 3, total).background & 0xFF, 0xFFu) << "Totale darker";
  // Switches the font rule from the collection mark to the sending mark. Row 2 is not collected
  // but sent, and turns navy; row 3 is collected but not sent, and turns red.
  c.highlightUnsentPec = true;
  EXPECT_EQ(summaries::SummaryCellColoursOf(list, c, 2, date).font, 0x800000u) << "sent by PEC";
  EXPECT_EQ(summaries::SummaryCellColoursOf(list, c, 3, date).font, 0x0000FFu) << "not sent by PEC";
  c.hitRow = 3;
  // The search ignores case: "inc" finds the "Inc" of the Collected column.
  c.hitColumn = summaries::FoundSummaryColumn(list, 3, QStringLiteral("inc"));
  EXPECT_EQ(c.hitColumn, list.columnOf(Col::Collected));
  // A search hit colours the whole row, with a stronger green on the cell found and a paler one on
  // the others, and goes before the darker shade of the total.
  EXPECT_EQ(summaries::SummaryCellColoursOf(list, c, 3, c.hitColumn).background, 0x00F200u);
  EXPECT_EQ(summaries::SummaryCellColoursOf(list, c, 3, total).background, 0xA6FFA6u);
}

TEST_F(SummaryActionsTest, NameCheckComparesTheVatNumberOfTheParty) {
  // The archive folder is turned to the test's own data folder before the archive is written,
  // since both the writing and the loading that follow depend on it.
  core::WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(dataFolder());
  const testing_support::LayoutField fields[] = {{"Ragione Sociale", 30}, {"Partita IVA", 16}, {"Codice Fiscale", 16}};
  testing_support::WriteLayoutArchive(QStringLiteral("CLIENTI"), fields,
                                      {{"Rossi Srl", "01234567890", ""}, {"Bianchi Gino", "", "BNCGNI70A01F205X"}}, 1,
                                      storage::AClienti7);
  storage::PArchivio clients = storage::ClientsArchive();
  ASSERT_TRUE(storage::LoadArchive(clients, QStringLiteral("CLIENTI"), false, true));
  // Tells the archive which of its fields hold the name, the VAT number and the fiscal code, by
  // their position in the layout above. The party check needs these to find the values to compare.
  clients->DAT.CorrCampiDef3[1] = 1;
  clients->DAT.CorrCampiDef3[9] = 2;
  clients->DAT.CorrCampiDef3[10] = 3;
  const auto save = [&](int number, const char* vat, const char* fiscal) {
    saveDocument(number, QStringLiteral("Cliente"), {}, [&](documents::Rec_TestFatt2v& h) {
      // The party code is the record's position in the archive. Only two records were written, so
      // code 9 on document 3 points to none.
      h.NOMECLIFATT = number <= 2 ? number : 9;
      h.PartitaIva = QString::fromUtf8(vat);
      h.CodiceFisc = QString::fromUtf8(fiscal);
    });
  };
  save(1, "01234567890", "");
  // The fiscal code is in small letters with a blank at the end, while the archive has capitals.
  // The document must still pass, so case and outer blanks don't count.
  save(2, "", "bncgni70a01f205x ");
  save(3, "01234567890", "");  // a party no longer in the archive
  summaries::SummaryList list = ListOf(1, {{{Col::Number, "1"}, {Col::VatNumber, "01234567890"}},
                                           {{Col::Number, "2"}, {Col::FiscalCode, "bncgni70a01f205x "}},
                                           {{Col::Number, "3"}, {Col::VatNumber, "01234567890"}}});
  // Document 3 carries the same VAT number as the first record and is reported all the same. The
  // party is looked up by its code, and a matching number elsewhere in the archive doesn't help.
  EXPECT_EQ(summaries::CheckSummaryPartyNames(list, 1),
            QStringLiteral("Risultano delle incongruenze. Controllare: i Nominativi dei seguenti documenti (3) ."));
  // The row and its document reference are removed together, or the two lists would no longer
  // match.
  list.rows.removeLast();
  list.documents.removeLast();
  EXPECT_EQ(summaries::CheckSummaryPartyNames(list, 1), QStringLiteral("I Nominativi risultano esatti"));
}

// The statement's reference is the number as the invoices show it (their numbers alphanumeric),
// whatever kind, numbered otherwise, the editing session holds.
TEST_F(SummaryActionsTest, ARegisteredCollectionTakesTheNumberAsTheDocumentsKindShowsIt) {
  // The helper can fail with a fatal check, which by itself would only leave the helper. This
  // wrapper ends the test too.
  ASSERT_NO_FATAL_FAILURE(LoadClientAndAgent());
  // A precondition of the test: unless kind 1 shows alphanumeric numbers, there would be no
  // difference between "8/S" and the internal number 8 to look for.
  ASSERT_TRUE(documents::ReadDocumentParametersOf(1, 0).DocAlphanumericNumber);
  saveDocument(8, QStringLiteral("Rossi Srl"), {}, [](documents::Rec_TestFatt2v& h) {
    h.NOMECLIFATT = 1;
    h.ALFN_FATT2 = QStringLiteral("8/S");
    h.TOT_FATTURA = 122;
  });
  // Puts the session on another kind, whose setting is then turned off. Code that asked the
  // session instead of the document's own kind would write "8" as the reference.
  EditAnotherDocument(5, 2025, 1, 9);
  documents::DocParams().DocAlphanumericNumber = false;  // the session's kind numbers by the internal number
  summaries::SummaryList list = ListOf(1, {{{Col::Number, "8"}, {Col::Total, "122,00"}}});
  ASSERT_TRUE(summaries::RegisterRowDocumentCollection(list, 1, 1, QStringLiteral("Contanti"), 10, 5, 2026));
  storage::PArchivio clients = storage::ClientsArchive();
  // The keys are mapped before the movements are loaded. The loaded ones then sit in the statement
  // store, where the count and the first entry are read.
  accounts::MapStatementKeys(clients, false);
  ASSERT_TRUE(accounts::LoadStatementMovements(clients, clients->PE));
  ASSERT_EQ(accounts::CountStatementMovements(), 1);
  const auto& posted = accounts::StatementStore().StatementMovements[0].data;
  EXPECT_EQ(posted.reference.trimmed(), QStringLiteral("8/S"));
  EXPECT_TRUE(posted.description.startsWith(QStringLiteral("Inc. 8/S del "))) << posted.description.toStdString();
}

TEST_F(SummaryActionsTest, RegisteredCollectionGoesToThePartysStatement) {
  saveDocument(8, QStringLiteral("Rossi Srl"), {}, [](documents::Rec_TestFatt2v& h) { h.TOT_FATTURA = 122; });
  // The user is entering a supplier's invoice of another year and series.
  const SessionDocument edited = EditAnotherDocument(5, 2025, 1, 9);
  summaries::SummaryList list = ListOf(1, {{{Col::Number, "8"}, {Col::Total, "122,00"}}});
  // A collection type made only of blanks is refused. Nothing has been marked by that, since the
  // same row can still be registered by the next call.
  EXPECT_FALSE(summaries::RegisterRowDocumentCollection(list, 1, 1, QStringLiteral(" "), 10, 5, 2026));
  EXPECT_TRUE(summaries::RegisterRowDocumentCollection(list, 1, 1, QStringLiteral("Contanti"), 10, 5, 2026));
  EXPECT_TRUE(SessionDocument::now() == edited);
  // A successful call updates the shown row as well as the stored document, so the list doesn't
  // have to be gathered again.
  EXPECT_EQ(Cell(list, 1, Col::CollectionType), QStringLiteral("Contanti"));
  const documents::DocumentReadResult read = documents::ReadDocument({1, 2026, 0, 8});
  ASSERT_TRUE(read) << read.failure.toStdString();
  EXPECT_TRUE(read.document->head().TrasfIncass);
  EXPECT_EQ(read.document->head().TipoIncasso.trimmed(), QStringLiteral("Contanti"));
  // The movement is worked out from the document as read back. It is dated by the collection, 10
  // May, while number, year and series point to the invoice, whose own date of 5 April appears in
  // the description.
  const documents::StatementMovement m = summaries::CollectionStatementMovement(*read.document, true, true);
  EXPECT_DOUBLE_EQ(m.credit, 122);
  EXPECT_DOUBLE_EQ(m.debit, 0);
  EXPECT_EQ(m.day, 10);
  EXPECT_EQ(m.month, 5);
  EXPECT_EQ(m.number, 8);
  EXPECT_EQ(m.documentYear, 2026);
  EXPECT_EQ(m.series, 0);
  EXPECT_TRUE(m.description.startsWith(QStringLiteral("Inc. ")));
  EXPECT_TRUE(m.description.endsWith(QStringLiteral(" del 05/04/2026 a saldo Contanti")));
  EXPECT_DOUBLE_EQ(summaries::CollectionStatementMovement(*read.document, false, true).debit, 122)
      << "a payment is a debit";
  // A row whose document is not there: the read's message, the row as it was.
  summaries::SummaryList missing = ListOf(1, {{{Col::Number, "9"}, {Col::Total, "10,00"}}});
  // Clears the earlier boxes, so that the single one counted below belongs to the document that
  // couldn't be found.
  port.clear();
  EXPECT_FALSE(summaries::RegisterRowDocumentCollection(missing, 1, 1, QStringLiteral("Contanti"), 10, 5, 2026));
  EXPECT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(Cell(missing, 1, Col::CollectionType).isEmpty());
}

// All conditions have to hold at once: the update switched on, a partial transfer, an order as the
// source and a document generated. Each refusal below spoils one of them and leaves the rest in
// place.
TEST_F(SummaryActionsTest, OrderUpdatedOnlyAfterAPartialTransferThatMadeADocument) {
  using Op = summaries::TransferOperation;
  documents::DocumentTransferState& run = documents::DocumentTransfer();
  // First and last number of the documents made by the run. Equal values stand for exactly one
  // document.
  run.FirstGenerated = 4;
  run.LastGenerated = 4;
  core::Customisation().OrderUpdateAfterTransferMode = 2;
  core::SystemData().ManageDeliveredQuantity = false;
  EXPECT_FALSE(summaries::UpdateOrderAfterPartialTransfer(3, Op::Partial, {2, 0, 2026}, 0)) << "update off";
  core::Customisation().OrderUpdateAfterTransferMode = 1;
  EXPECT_FALSE(summaries::UpdateOrderAfterPartialTransfer(3, Op::Transfer, {2, 0, 2026}, 0));
  EXPECT_FALSE(summaries::UpdateOrderAfterPartialTransfer(5, Op::Partial, {2, 0, 2026}, 0)) << "not from an order";
  // A last number below the first, 3 against 4, is an empty range: the run made nothing, so the
  // order must stay as it was.
  run.LastGenerated = 3;
  EXPECT_FALSE(summaries::UpdateOrderAfterPartialTransfer(3, Op::Partial, {2, 0, 2026}, 0)) << "no document made";
  run.LastGenerated = 4;
  // With all conditions met the update runs, here for kind 11, which counts as an order just as
  // kind 3 does.
  EXPECT_TRUE(summaries::UpdateOrderAfterPartialTransfer(11, Op::Partial, {2, 0, 2026}, 0));
  // The customisation is shared by the whole program, so the mode is put back to keep it from
  // reaching later tests. The checks above don't end the test early, so this line is reached.
  core::Customisation().OrderUpdateAfterTransferMode = 0;
}

TEST_F(SummaryActionsTest, DuplicatingLastYearsInvoiceGoesToThisYearsFiles) {
  WriteEmptyMasterArchives();
  // The year is set before saving, because saveDocument writes into the files of the current year.
  // The header's own year is set as well in the call.
  documents::Doc().CurrentDocYear = 2025;
  saveDocument(7, QStringLiteral("Rossi Srl"), {{"VIT001", "Vite M4", 10, 0.5, 0.2}},
               [](documents::Rec_TestFatt2v& h) { h.DAA = 2025; });
  port.clear();
  EXPECT_TRUE(summaries::TransferRowDocument(summaries::DuplicationCode(1), summaries::TransferOperation::Duplicate,
                                             {7, 0, 2025}, 0, 2026));
  ASSERT_FALSE(port.messageTexts().isEmpty());
  EXPECT_TRUE(port.messageTexts().first().endsWith(
      QStringLiteral("Il nuovo documento verrà creato nel contenitore dei documenti relativi all’anno 2026")));
  // Moves the session to kind 1, year 2026, series 0 and number 1 before reading. This year's
  // files were empty, so the duplicate of number 7 is expected there as the first document.
  documents::Doc().CurrentDocKind = 1;
  documents::Doc().CurrentDocYear = 2026;
  documents::SetCurrentSeriesIndex(0);
  documents::Doc().CurrentDocNumber = 1;
  ASSERT_TRUE(documents::ReadCurrentDocument());
  // The header's year has to follow the new files. The source carried 2025, and a plain copy would
  // have kept it.
  EXPECT_EQ(documents::Doc().CurrentDocHeader.REC.DAA, 2026);
  EXPECT_EQ(documents::CountDocumentLines(), 1);
}

// Last year's numbers ran further than this year's: the duplicate takes this year's next number,
// beside this year's invoice, not last year's next one.
TEST_F(SummaryActionsTest, DuplicatingLastYearsInvoiceTakesThisYearsNextNumber) {
  WriteEmptyMasterArchives();
  // Each saved as the editor saves it, its number written into its year's book.
  documents::Doc().CurrentDocYear = 2025;
  saveDocument(7, QStringLiteral("Rossi Srl"), {{"VIT001", "Vite M4", 10, 0.5, 0.2}},
               [](documents::Rec_TestFatt2v& h) { h.DAA = 2025; });
  // Records the number of the document the session holds, in the book of its year. It has to run
  // before the year is changed: 2025 ends at 7 here, and 2026 at 1 after the second call.
  documents::UpdateLastDocumentNumber();
  documents::Doc().CurrentDocYear = 2026;
  saveDocument(1, QStringLiteral("Bianchi Snc"),
               {{"BUL010", "Bullone M10", 4, 1.5, 0.9}, {"DAD010", "Dado M10", 4, 0.3, 0.1}});
  documents::UpdateLastDocumentNumber();
  EXPECT_TRUE(summaries::TransferRowDocument(summaries::DuplicationCode(1), summaries::TransferOperation::Duplicate,
                                             {7, 0, 2025}, 0, 2026));
  // Reads a document of 2026 by its number without going through the session, so the result of
  // each reading can be kept and compared.
  const auto read = [](int number) { return documents::ReadDocument({1, 2026, 0, number}); };
  const documents::DocumentReadResult duplicate = read(2);
  ASSERT_TRUE(duplicate) << duplicate.failure.toStdString();
  EXPECT_EQ(duplicate.document->head().DestFattNom1.trimmed(), QStringLiteral("Rossi Srl"));
  EXPECT_EQ(duplicate.document->head().DAA, 2026);
  // The line is taken from the source, which has one, while the invoice already stored this year
  // has two. The counts tell the two documents apart.
  ASSERT_EQ(duplicate.document->lines.count(), 1);
  EXPECT_EQ(duplicate.document->lines.first()->REC.CODART, QStringLiteral("VIT001"));
  const documents::DocumentReadResult kept = read(1);
  ASSERT_TRUE(kept) << kept.failure.toStdString();
  EXPECT_EQ(kept.document->head().DestFattNom1.trimmed(), QStringLiteral("Bianchi Snc"));
  EXPECT_EQ(kept.document->lines.count(), 2);
  // Number 8 would follow 2025's last one. It must not exist among this year's documents.
  EXPECT_FALSE(read(8)) << "made with last year's next number";
  documents::Doc().CurrentDocKind = 1;
  documents::Doc().CurrentDocYear = 2026;
  documents::SetCurrentSeriesIndex(0);
  // The duplicate took number 2 and must have been written into this year's book, so the next free
  // number is 3. Had it not been recorded, 2 would be given out again.
  ASSERT_TRUE(documents::GetNextDocumentNumber());
  EXPECT_EQ(documents::Doc().CurrentDocNumber, 3);
}

// Two ways of collecting rows into one list. The multiple collection takes one party's documents
// and sorts them, while the Riba list keeps the order in which they were added. Row 2 is a
// negative document, row 3 is partly paid and row 4 belongs to another party.
TEST_F(SummaryActionsTest, MultipleCollectionAndRibaLists) {
  summaries::SummaryList list = ListOf(1, {{{Col::Number, "1"},
                                            {Col::Date, "05/01/2026"},
                                            {Col::Name, "Rossi"},
                                            {Col::Series, "A"},
                                            {Col::Total, "100,00"}},
                                           {{Col::Number, "2"},
                                            {Col::Date, "06/01/2026"},
                                            {Col::Name, "Rossi"},
                                            {Col::Series, "A"},
                                            {Col::Total, "-30,00"}},
                                           {{Col::Number, "3"},
                                            {Col::Date, "07/01/2026"},
                                            {Col::Name, "Rossi"},
                                            {Col::Series, "A"},
                                            {Col::Total, "50,00"},
                                            {Col::CollectedAmount, "10,00"}},
                                           {{Col::Number, "4"},
                                            {Col::Date, "08/01/2026"},
                                            {Col::Name, "Bianchi"},
                                            {Col::Series, "A"},
                                            {Col::Total, "70,00"},
                                            {Col::StateLetters, "Cnt"}}});
  summaries::DocumentListText multi;
  bool added = false;
  summaries::AddToMultiCollection(multi, list, 1, summaries::PartyScope::SameParty, true, added);
  summaries::AddToMultiCollection(multi, list, 2, summaries::PartyScope::SameParty, true, added);
  // An entry is a dash followed by number, year and series letter. The amounts are added with
  // their sign: 100,00 - 30,00 = 70.
  EXPECT_EQ(multi.entries, QStringLiteral("-1/2026/A-2/2026/A"));
  EXPECT_DOUBLE_EQ(multi.amount, 70);
  const summaries::DocumentListText before = multi;
  summaries::AddToMultiCollection(multi, list, 1, summaries::PartyScope::SameParty, true, added);
  // A document already in the list is not added twice, and its amount isn't counted again.
  EXPECT_FALSE(added);
  EXPECT_EQ(multi.entries, before.entries);
  summaries::AddToMultiCollection(multi, list, 3, summaries::PartyScope::SameParty, true, added);
  EXPECT_EQ(multi.entries, QStringLiteral("-3/2026/A-1/2026/A-2/2026/A"));  // invoices first, credit notes last
  EXPECT_EQ(summaries::AddToMultiCollection(multi, list, 4, summaries::PartyScope::SameParty, true, added),
            QStringLiteral("Attenzione! cliente diverso"));
  // Row 4 was refused above, so removing it must change nothing. Row 1 is then really taken out.
  summaries::RemoveFromDocumentList(multi, list, 4);
  summaries::RemoveFromDocumentList(multi, list, 1);
  EXPECT_EQ(multi.entries, QStringLiteral("-3/2026/A-2/2026/A"));
  EXPECT_EQ(multi.numbers, QStringLiteral("-2-3"));  // numbers are appended in the order added
  // Row 3 counted for what is still open, 50,00 - 10,00 = 40, which brought the amount to 110.
  // Without the 100,00 of row 1 it is 10.
  EXPECT_DOUBLE_EQ(multi.amount, 10);
  EXPECT_EQ(summaries::MultiCollectionCaption(multi, true), QStringLiteral("Incasso di più documenti di  Rossi"));

  // "Cerca doc." below the first document's amount still takes it.
  summaries::DocumentListText found;
  // The amount looked for is 5, while the first document is worth 100,00. It is taken all the
  // same, and the search stops there instead of returning an empty list.
  summaries::SearchDocumentsForAmount(found, list, 1, 5);
  EXPECT_EQ(found.entries, QStringLiteral("-1/2026/A"));
  // HandedList drops the dash at the front and leaves those between the entries. That is the form
  // ListedDocumentsPosted expects.
  EXPECT_FALSE(summaries::ListedDocumentsPosted(list, summaries::HandedList(found.entries), false));
  // One posted document is enough: number 4 has "Cnt" among its state letters. Number 99 isn't in
  // the summary and doesn't change the answer.
  EXPECT_TRUE(summaries::ListedDocumentsPosted(list, QStringLiteral("4/2026/A-99/2026/A"), false));

  summaries::DocumentListText riba;
  EXPECT_TRUE(summaries::AddToRibaList(riba, list, 2));
  EXPECT_TRUE(summaries::AddToRibaList(riba, list, 1));
  EXPECT_FALSE(summaries::AddToRibaList(riba, list, 1));
  EXPECT_EQ(riba.entries, QStringLiteral("-2/2026/A-1/2026/A"));
  EXPECT_EQ(summaries::HandedList(riba.entries), QStringLiteral("2/2026/A-1/2026/A"));

  // Each list carries the kind of its documents; a row of another kind's list joins neither.
  EXPECT_EQ(riba.kind, 1);
  EXPECT_EQ(multi.kind, 1);
  EXPECT_EQ(found.kind, 1);
  // The same rows under kind 2, so their number, year and series are equal to those of the
  // invoices. Only the kind can tell the documents apart.
  summaries::SummaryList clientDdts = list;
  clientDdts.kind = 2;
  // Row 3 isn't in the Riba list yet, so the refusal can't come from the check for duplicates. The
  // same holds for row 1 and the multiple collection, from which it was removed above.
  EXPECT_FALSE(summaries::AddToRibaList(riba, clientDdts, 3));
  summaries::AddToMultiCollection(multi, clientDdts, 1, summaries::PartyScope::SameParty, true, added);
  EXPECT_FALSE(added);
  // The list does contain an entry that reads the same, but for an invoice. It must stay.
  summaries::RemoveFromDocumentList(riba, clientDdts, 1);
  EXPECT_EQ(riba.entries, QStringLiteral("-2/2026/A-1/2026/A"));
  summaries::DocumentListText ddts;
  // An empty list takes the kind of the first document put into it, and from then on accepts only
  // that kind.
  EXPECT_TRUE(summaries::AddToRibaList(ddts, clientDdts, 3));
  EXPECT_EQ(ddts.kind, 2);
}

// Tests of the VAT register, built on real saved invoices. The two helpers cover saving an invoice
// with chosen rates and producing the register from the gathered summary.
class VatRegisterTest : public SummaryDocumentsTest {
 protected:
  // The slots of taxable amounts and rates are counted from 1. The total is the exempt part plus
  // each amount with its tax: 200 at 22, 50 at 10 and 20 exempt give 244 + 55 + 20 = 319. A credit
  // note is saved with positive amounts and the flag alone; the register turns the sign.
  static void saveInvoice(int number, std::initializer_list<std::pair<double, double>> slots, double exempt,
                          bool creditNote) {
    saveDocument(number, QStringLiteral("Cliente ") + QString::number(number), {}, [&](documents::Rec_TestFatt2v& h) {
      h.NotaCreditoOk = creditNote;
      int slot = 1;
      double total = exempt;
      for (const auto& [amount, rate] : slots) {
        h.TOTALI_IMP[slot] = amount;
        h.ALQ_IVA[slot] = rate;
        total += amount * (1 + rate / 100);
        ++slot;
      }
      h.TOT_NON_SOGG = exempt;
      h.TOT_FATTURA = total;
    });
  }
  static summaries::VatRegister build(const summaries::VatRegisterOptions& o) {
    summaries::DocumentSummaryState s = gatherInvoices(summaries::SummaryMode::Summary);
    // The index is built with the same kind and filter as the list. The caller owns it and has to
    // free it, but not before the register has been built from it.
    documents::DocumentIndexNode* index = summaries::BuildSummaryIndex(s.kind, s.filter);
    summaries::VatRegister r = summaries::BuildVatRegister(s.list, index, s.filter, o);
    documents::FreeDocumentIndexList(index);
    return r;
  }
};

TEST_F(VatRegisterTest, TheHeadersAreTakenAsScannedAndTheEditedDocumentIsLeftAlone) {
  saveInvoice(1, {{100, 22}}, 0, false);
  saveInvoice(2, {{200, 10}}, 0, false);
  summaries::DocumentSummaryState s = gatherInvoices(summaries::SummaryMode::Summary);
  // List and index are ready before the session moves to invoice 7, so only the building of the
  // register could disturb it.
  documents::DocumentIndexNode* index = summaries::BuildSummaryIndex(s.kind, s.filter);
  // The user is entering invoice 7 meanwhile, not saved yet.
  StartSummaryDocument(7, QStringLiteral("Verdi Snc"), {});
  // A copy of the whole header record, so that a change in any field shows up in the comparison at
  // the end.
  const documents::FileRec_TestFatt2v edited = documents::Doc().CurrentDocHeader;
  const summaries::VatRegister r = summaries::BuildVatRegister(s.list, index, s.filter, {});
  documents::FreeDocumentIndexList(index);
  ASSERT_EQ(r.documentRows, 2);
  EXPECT_EQ(r.rows[2][2], QStringLiteral("Cliente 2"));
  EXPECT_EQ(r.rows[2][3], QStringLiteral("2"));
  // The tax is worked out from the row's own header: 200 at 10 per cent gives 20,00.
  EXPECT_EQ(r.rows[2][8], QStringLiteral("20,00"));
  EXPECT_EQ(documents::Doc().CurrentDocNumber, 7);
  EXPECT_EQ(documents::Doc().CurrentDocHeader, edited);
}

TEST_F(VatRegisterTest, RowsPerRateTotalsAndCodes) {
  saveInvoice(1, {{100, 22}}, 0, false);
  saveInvoice(2, {{200, 22}, {50, 10}}, 20, true);
  saveInvoice(3, {}, 0, false);
  summaries::VatRegisterOptions o;
  const summaries::VatRegister r = build(o);
  // One row per rate and one for the exempt part: 1 for the first invoice, 3 for the credit note,
  // 1 for the invoice without amounts.
  ASSERT_EQ(r.documentRows, 5);
  EXPECT_EQ(r.rows[1][2], QStringLiteral("Cliente 1"));
  EXPECT_EQ(r.rows[1][7], QStringLiteral("100,00"));
  EXPECT_EQ(r.rows[2][1], QStringLiteral("Nota credito"));  // three negative rows, the first identified
  EXPECT_EQ(r.rows[2][7], QStringLiteral("-200,00"));
  EXPECT_EQ(r.rows[3][7], QStringLiteral("-50,00"));
  EXPECT_EQ(r.rows[4][7], QStringLiteral("-20,00"));
  // Only the first row of a document carries its name, so a blank one means that the row belongs
  // to the document above.
  EXPECT_EQ(r.rows[3][2], QString());
  EXPECT_EQ(r.rows[5][2], QStringLiteral("Cliente 3"));  // no slot, no exempt: one row, blank taxable
  EXPECT_EQ(r.rows[5][7], QString());
  // Each rate's row shows its tax beside its taxable; the exempt row has none.
  const QString taxes[] = {"22,00", "-44,00", "-5,00", ""};
  for (int row = 1; row <= 4; ++row) EXPECT_EQ(r.rows[row][8], taxes[row - 1]) << "row " << row;
  // The summary by code: the credit note netted against the invoice, taxable and tax alike.
  const summaries::VatCodeSum codes[] = {{22, -100, -22}, {10, -50, -5}};
  ASSERT_EQ(r.codes.size(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(codes[i].code);
    EXPECT_DOUBLE_EQ(r.codes[i].code, codes[i].code);
    EXPECT_DOUBLE_EQ(r.codes[i].taxable, codes[i].taxable);
    EXPECT_DOUBLE_EQ(r.codes[i].tax, codes[i].tax);
  }
  EXPECT_DOUBLE_EQ(r.exempt, -20);
  EXPECT_EQ(r.rows[6][2], QStringLiteral("--- TOTALI ---"));
  // The totals include the exempt part: -100 - 50 - 20 = -170,00. The tax is -22 - 5 = -27,00.
  EXPECT_EQ(r.rows[7][7], QStringLiteral("-170,00"));
  EXPECT_EQ(r.rows[7][8], QStringLiteral("-27,00"));

  // The same invoices again, now as the settlement alone: the rows of the single documents go away
  // and one row per code remains, with four columns.
  o.onlyVat = true;
  const summaries::VatRegister v = build(o);
  EXPECT_EQ(v.rows[0], QStringList({QStringLiteral("Descrizione"), QStringLiteral("%IVA"), QStringLiteral("Imponibile"),
                                    QStringLiteral("Imposta")}));
  ASSERT_EQ(v.rows.size(), 6);  // two codes, "Esente", the dashes and the sums
  const QStringList perCode[] = {{"22", "-100,00", "-22,00"}, {"10", "-50,00", "-5,00"}};
  for (int i = 0; i < 2; ++i) EXPECT_EQ(v.rows[i + 1].mid(1, 3), perCode[i]) << "code row " << i + 1;
  EXPECT_EQ(v.rows[3][0], QStringLiteral("Esente"));
  EXPECT_EQ(v.rows[5][2], QStringLiteral("-170,00"));
  EXPECT_EQ(v.rows[5][3], QStringLiteral("-27,00"));
}

// A split-payment invoice's VAT is paid by the public body: the settlement shows it apart and
// leaves it out of the VAT due.
TEST_F(VatRegisterTest, SettlementLeavesSplitPaymentVatOutOfTheVatDue) {
  saveInvoice(1, {{1000, 22}, {563, 10}}, 0, false);
  saveDocument(2, QStringLiteral("Comune di Lodi"), {}, [](documents::Rec_TestFatt2v& h) {
    h.TOTALI_IMP[1] = 800;
    h.ALQ_IVA[1] = 22;
    h.TOT_FATTURA = 976;
    h.SplitPaymentOk = true;
  });
  summaries::VatRegisterOptions o;
  o.onlyVat = true;
  const summaries::VatRegister v = build(o);
  ASSERT_EQ(v.rows.size(), 6);                        // two codes, the split payment, the dashes and the sums
  EXPECT_EQ(v.rows[1][3], QStringLiteral("396,00"));  // 220,00 + 176,00
  EXPECT_EQ(v.rows[2][3], QStringLiteral("56,30"));
  EXPECT_EQ(v.rows[3][0], QStringLiteral("IVA scissione dei pagamenti (versata dall'ente)"));
  EXPECT_EQ(v.rows[3][3], QStringLiteral("-176,00"));
  // The taxable amounts count in full, 1000 + 563 + 800 = 2363, while the tax is 396,00 + 56,30 -
  // 176,00 = 276,30. Thousands are parted by a blank.
  EXPECT_EQ(v.rows[5][2], QStringLiteral("2 363,00"));
  EXPECT_EQ(v.rows[5][3], QStringLiteral("276,30"));
}

// A split-payment credit note takes back VAT the public body was to pay: its VAT comes off the
// part set apart, not on top of it.
TEST_F(VatRegisterTest, SettlementTakesBackTheSplitPaymentVatOfACreditNote) {
  // Saves an invoice or a credit note with split payment. The taxable amount is positive in both
  // cases, and the flag decides the sign in the register.
  const auto publicBody = [](int number, double taxable, bool creditNote) {
    saveDocument(number, QStringLiteral("Comune di Lodi"), {}, [&](documents::Rec_TestFatt2v& h) {
      h.TOTALI_IMP[1] = taxable;
      h.ALQ_IVA[1] = 22;
      h.TOT_FATTURA = taxable;
      h.SplitPaymentOk = true;
      h.NotaCreditoOk = creditNote;
    });
  };
  saveInvoice(1, {{1000, 22}}, 0, false);
  publicBody(2, 800, false);
  publicBody(3, 200, true);
  summaries::VatRegisterOptions o;
  o.onlyVat = true;
  const summaries::VatRegister v = build(o);
  ASSERT_EQ(v.rows.size(), 5);                        // the code, the split payment, the dashes and the sums
  EXPECT_EQ(v.rows[1][3], QStringLiteral("352,00"));  // 220,00 + 176,00 - 44,00
  EXPECT_EQ(v.rows[2][0], QStringLiteral("IVA scissione dei pagamenti (versata dall'ente)"));
  EXPECT_EQ(v.rows[2][3], QStringLiteral("-132,00"));  // 176,00 - 44,00
  // The credit note lowers the taxable sum as well: 1000 + 800 - 200 = 1600.
  EXPECT_EQ(v.rows[4][2], QStringLiteral("1 600,00"));
  // 352,00 - 132,00 = 220,00. Adding the credit note's 44,00 to the part set apart, instead of
  // taking it off, would give 132,00 here.
  EXPECT_EQ(v.rows[4][3], QStringLiteral("220,00"));  // the company's own invoice only
}

// Feeds documents straight into the register without saving them, to reach 24 different rates
// cheaply. The list of codes has to grow with them, with none merged or dropped.
TEST_F(VatRegisterTest, EveryDistinctCodeKeepsItsOwnEntry) {
  summaries::VatRegister r;
  summaries::VatRegisterOptions o;
  // The titles go in first, because row 0 is theirs and the documents are appended after them.
  r.rows << summaries::VatRegisterTitles(o);
  documents::Rec_TestFatt2v& h = documents::Doc().CurrentDocHeader.REC;
  for (int code = 1; code <= 24; ++code) {
    // The header is cleared in each round, so nothing but the two fields set below can reach the
    // register. The reference h goes on pointing to the session's header, which is filled again in
    // place.
    documents::ClearDocumentHeader();
    h.ALQ_IVA[1] = code;
    h.TOTALI_IMP[1] = 10;
    summaries::AddDocumentToRegister(r, o, documents::DocHeader(), documents::Doc().CurrentDocNumber, QString());
  }
  ASSERT_EQ(r.codes.size(), 24);
  EXPECT_DOUBLE_EQ(r.codes[23].code, 24);
  // The last code has the amount of its own document only. A sum above 10 would mean that other
  // codes had been added to it.
  EXPECT_DOUBLE_EQ(r.codes[23].taxable, 10);
}

}  // namespace

// "Stampa Riepilogo" of one party's documents is mailed to that party: the e-mail field of its
// record, found by the documents' party code; a list of several parties names nobody, nor does a
// clients archive without an e-mail field.
TEST_F(SummaryActionsTest, APrintedListOfOnePartyIsMailedToIt) {
  static constexpr testing_support::LayoutField kFields[] = {{"Ragione Sociale", 24}, {"E-mail", 30}};
  testing_support::WriteLayoutArchive(QStringLiteral("CLIENTI"), kFields,
                                      {{QStringLiteral("Rossi Srl"), QStringLiteral("ufficio@rossi.it")},
                                       {QStringLiteral("Verdi Spa"), QStringLiteral("verdi@esempio.it")}},
                                      1, storage::AClienti7);
  storage::PArchivio clients = storage::ClientsArchive();
  ASSERT_TRUE(storage::LoadArchive(clients, QStringLiteral("CLIENTI"), false, true));
  // The position of the e-mail field in the record, counted from 1: the second field of the layout
  // above.
  clients->DAT.iNcEmail = 2;
  // The inner function keeps its own copy of the code. It is run after partyCode has returned,
  // when a reference to the argument would no longer be valid.
  const auto partyCode = [](int code) { return [code](documents::Rec_TestFatt2v& h) { h.NOMECLIFATT = code; }; };
  saveDocument(1, QStringLiteral("Rossi Srl"), {}, partyCode(1));
  saveDocument(2, QStringLiteral("Verdi Spa"), {}, partyCode(2));
  // The name is written differently from the first document, but the party code is the same. The
  // two must count as one party, so the names can't be what is compared.
  saveDocument(3, QStringLiteral("rossi srl "), {}, partyCode(1));
  summaries::DocumentSummaryState s = gatherInvoices(summaries::SummaryMode::Summary);
  ASSERT_EQ(summaries::LastUsedSummaryRow(s.list), 3);
  // With two parties in the list there is no single recipient, and the result is empty rather than
  // the first address found.
  EXPECT_EQ(summaries::SummaryPrintMailRecipient(s.list), QString());
  // "Nascondi riga" on Verdi's invoice: Rossi's two are left.
  for (int r = 1; r <= 3; ++r)
    if (s.list.rows[r].value(s.list.columnOf(summaries::SummaryColumn::Name)) == QStringLiteral("Verdi Spa"))
      summaries::HideSummaryRow(s.list, r);
  EXPECT_EQ(summaries::SummaryPrintMailRecipient(s.list), QStringLiteral("ufficio@rossi.it"));
  // Zero stands for an archive without an e-mail field. The list is still of one party, so the
  // empty result comes from this alone.
  clients->DAT.iNcEmail = 0;
  EXPECT_EQ(summaries::SummaryPrintMailRecipient(s.list), QString());
}
