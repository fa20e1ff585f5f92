// The deadline description answer and the rows' warehouses.
#include "entry/line_editor_header_data.h"

#include <gtest/gtest.h>

#include "documents/current_document.h"
#include "documents/document_parameters.h"
#include "line_editor_fixture.h"

namespace {

using entry_testing::LineEditorTest;

// Adds nothing to the shared fixture, whose SetUp gives the grid its 20 program rows before each
// test.
class LineEditorHeaderDataTest : public LineEditorTest {};

TEST_F(LineEditorHeaderDataTest, ChosenCodeOverwritesTheAnswerRefreshingKeepsIt) {
  // This parameter is the index in RISPOSTE3 that the description is written to, so slot 5 is
  // seeded and read back.
  documents::DocParams().DocPaymentsQuestion = 5;
  documents::DocHeader().RISPOSTE3[5] = QStringLiteral("Rimessa diretta");
  // With false, an answer already present survives the call.
  entry::ShowDeadlineDescription(QStringLiteral("RiBa 30/60 gg f.m."), false);
  EXPECT_EQ(documents::DocHeader().RISPOSTE3[5], QStringLiteral("Rimessa diretta"));
  EXPECT_EQ(entry::ShowDeadlineDescription(QStringLiteral("RiBa 30/60 gg f.m."), true),
            QStringLiteral("RiBa 30/60 gg f.m."));
  EXPECT_EQ(documents::DocHeader().RISPOSTE3[5], QStringLiteral("RiBa 30/60 gg f.m."));
  documents::DocParams().DocPaymentsQuestion = 40;  // no answer
  // Overwriting is on, yet slot 5 keeps the earlier text because the parameter no longer points to
  // it.
  entry::ShowDeadlineDescription(QStringLiteral("Bonifico"), true);
  EXPECT_EQ(documents::DocHeader().RISPOSTE3[5], QStringLiteral("RiBa 30/60 gg f.m."));
}

TEST_F(LineEditorHeaderDataTest, WarehousesFromTheChosenList) {
  putRow(1, {{entry::kFieldCode, QStringLiteral("A")}});
  putRow(2, {{entry::kFieldCode, QStringLiteral("B")}});
  // Entries are taken by position: row 2 gets the second entry, 3, not its own row number.
  entry::FillWarehouseColumnFromList(entry::EditorLines(), QStringLiteral("1|3|"));
  EXPECT_EQ(cell(entry::kFieldCategory5, 1), QStringLiteral("1"));
  EXPECT_EQ(cell(entry::kFieldCategory5, 2), QStringLiteral("3"));
}

}  // namespace
