// "Nuovo" of an invoice when the file holding the last number used is gone or behind the
// documents on file (a partial restore, a copy by hand): the number window proposes the first
// number no live invoice holds, and the new invoice is saved beside the others, never over one.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "core/text_file.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "entry/forms/document_number_form.h"
#include "entry/forms/line_editor_form.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_typing.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "summaries/document_summary.h"

namespace lost_number_counter_journey {

using testing_support::On;

// The numbers stay a list in row order, so an invoice listed twice or out of place fails the
// comparison just as a missing one does.
QList<int> ListedInvoices() {
  QList<int> numbers;
  for (const summaries::SummaryDocumentRef& d :
       journeys::InvoiceSummary(summaries::SummaryMode::Summary).list.documentsInRowOrder())
    numbers << d.number;
  return numbers;
}

// The saved invoice's party and its lines, read back.
QString SavedInvoice(int number) {
  // Has to come first: the header and lines read below are those of the current document, which
  // this call changes.
  journeys::OpenDocument(1, number);
  QString text = QString::number(documents::DocHeader().NOMECLIFATT);
  // The lines are a linked list ended by a null Pasucc; an invoice without lines gives the party
  // alone.
  for (const documents::ARTC* line = documents::Doc().CurrentDocLines; line != nullptr; line = line->Pasucc)
    text += QLatin1Char(' ') + line->REC.CODART + QLatin1Char(' ') + QString::number(line->REC.QTA1);
  return text;
}

QString CounterFile() { return documents::DocumentFileNameFor(1, 2026, 0, QStringLiteral("NID"), false); }

// One state of the counter file before the new invoice; `content` is ignored when `removed` is
// true.
struct CounterCase {
  const char* name;
  bool removed;         // the file gone
  const char* content;  // else what it holds
};

class LostNumberCounter : public journeys::JourneyTest, public testing::WithParamInterface<CounterCase> {};

TEST_P(LostNumberCounter, NewInvoiceTakesTheFirstFreeNumber) {
  const CounterCase c = GetParam();
  // A fatal failure inside a helper only leaves that helper; the wrapper ends the test here too.
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  journeys::EnterMorettiClient();
  journeys::EnterDrillArticle();
  // Quantities 3 and 5, and 7 for the new invoice, make the three texts differ, so one saved over
  // another shows.
  for (const char* quantity : {"3", "5"})
    ASSERT_NO_FATAL_FAILURE(journeys::TypeDocument(view, 1, QStringLiteral("12"),
                                                   {{QStringLiteral("TRP-18"), QString::fromLatin1(quantity)}}));
  ASSERT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "typing the invoices";
  ASSERT_EQ(ListedInvoices(), QList<int>({1, 2}));
  // Read before the counter is touched, as the reference for the comparisons after the save.
  const QString first = SavedInvoice(1), second = SavedInvoice(2);

  // Adding one to the file's number would give 2 from "1" and 1 from "0", both held by invoices;
  // each case must reach 3.
  if (c.removed)
    ASSERT_TRUE(QFile::remove(CounterFile()));
  else
    ASSERT_TRUE(core::WriteTextLines(CounterFile(), {QString::fromLatin1(c.content)}));

  int proposed = 0, editing = 0;
  const std::size_t done = journeys::NewDocumentFromMenu(
      view, 1,
      {On<entry::TFormNumFat>([&](entry::TFormNumFat& f) {
         proposed = f.SpinEdit1->value();
         QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
       }),
       journeys::ChoosePartyThenLines(QStringLiteral("12")), On<entry::TFormMfat3>([&](entry::TFormMfat3& f) {
         // Read while the editor is open, to check that the proposed number reached the document
         // being typed.
         editing = documents::Doc().CurrentDocNumber;
         entry_testing::TypeIntoLineCell(f, entry::kFieldCode, 1, QStringLiteral("TRP-18"));
         entry_testing::TypeIntoLineCell(f, entry::kFieldQuantity, 1, QStringLiteral("7"));
         QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("BitBtn_Salva")), Qt::LeftButton);
       })});
  // Fewer than three steps means a window did not open, and the values captured in them would mean
  // nothing.
  ASSERT_EQ(done, 3u);
  EXPECT_EQ(proposed, 3);
  EXPECT_EQ(editing, 3);
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});
  EXPECT_EQ(ListedInvoices(), QList<int>({1, 2, 3}));
  EXPECT_EQ(SavedInvoice(1), first);
  EXPECT_EQ(SavedInvoice(2), second);
  // The first word of invoice 1's text is its party, which the new invoice shares.
  EXPECT_EQ(SavedInvoice(3), first.section(QLatin1Char(' '), 0, 0) + QStringLiteral(" TRP-18 7"));
  // Saving must also bring the counter back level with the documents.
  EXPECT_EQ(documents::ReadLastDocumentNumberOf({1, 2026, 0, 0}), 3);
}

// The case name ends the test's name, as in ".../Behind", so it must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Counters, LostNumberCounter,
                         testing::Values(CounterCase{"Removed", true, ""}, CounterCase{"Behind", false, "1"},
                                         CounterCase{"Zero", false, "0"}),
                         [](const testing::TestParamInfo<CounterCase>& i) { return std::string(i.param.name); });

}  // namespace lost_number_counter_journey
