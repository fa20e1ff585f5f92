// The by-name calls' arguments: written as the menus write theirs, so a call and a menu reach a
// routine alike, and read back by the binding into the same fields.
#include "core/routine_calls.h"

#include <gtest/gtest.h>

#include "core/placeholder.h"
#include "support/data_folder_test.h"

namespace {

using namespace core::calls;

class RoutineCallsTest : public testing_support::DataFolderTest {};

TEST_F(RoutineCallsTest, ArgumentsAreWrittenAsTheMenusWriteThem) {
  const struct {
    QStringList written;
    QStringList expected;
  } cases[] = {
      // Flags as 1 and 0; a field before the last given is written even at its default.
      {core::ArgumentsOf(ShowCompanySetupDialogArgs{.senderOnly = true}), {"0", "0", "1"}},
      // Fields after the last given are left out: the dialog's series stays the session's.
      {core::ArgumentsOf(RunDocumentPrintDialogArgs{
           .kind = 1, .number = 4, .purpose = core::PrintPurpose::Pec, .action = core::PrintAction::Show}),
       {"1", "4", "4", "1"}},
      {core::ArgumentsOf(RunDocumentPrintDialogArgs{.kind = 1,
                                                    .number = 4,
                                                    .purpose = core::PrintPurpose::Print,
                                                    .action = core::PrintAction::Show,
                                                    .series = 0}),
       {"1", "4", "1", "1", "", "0", "0"}},
      // An optional text left empty is the menus' "-".
      {core::ArgumentsOf(RunDocumentImportArgs{.kind = 5, .mode = 1, .eInvoice = true, .year = 2026}),
       {"5", "1", "-", "1", "2026"}},
      {core::ArgumentsOf(ShowWordProcessorArgs{.recipient = QStringLiteral("Rossi Srl")}), {"Rossi Srl"}},
      {core::ArgumentsOf(ShowWordProcessorArgs{}), {}},
      {core::ArgumentsOf(ShowCsvImportParametersArgs{.kind = 5, .series = 1}), {"5", "1"}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.written, c.expected);
}

TEST_F(RoutineCallsTest, TheBindingReadsTheCallersFieldsAndTheMenusShorterLists) {
  QHash<QString, core::CommandRoutine> routines;
  core::CommandRoutineTable table(routines);
  RunDocumentPrintDialogArgs read;
  RunDocumentPrintDialog.bind(table, [&read](const RunDocumentPrintDialogArgs& a) { read = a; });
  const core::CommandRoutine routine = routines.value(QStringLiteral("RunDocumentPrintDialog"));
  ASSERT_TRUE(routine);

  const RunDocumentPrintDialogArgs given{.kind = 2,
                                         .number = 7,
                                         .purpose = core::PrintPurpose::Print,
                                         .action = core::PrintAction::MailAtOnce,
                                         .numberList = QStringLiteral(" 3 7"),
                                         .year = 2024,
                                         .series = 0};
  EXPECT_FALSE(routine(core::ArgumentsOf(given)));  // a routine with no result answers false
  EXPECT_EQ(core::ArgumentsOf(read), core::ArgumentsOf(given));
  EXPECT_EQ(read.series, 0);

  // A menu's list stops before the year and the series: they read as their defaults.
  EXPECT_FALSE(routine({"1", "7", "1", "2", " 3 7"}));
  EXPECT_EQ(read.number, 7);
  EXPECT_EQ(read.numberList, QStringLiteral(" 3 7"));
  EXPECT_EQ(read.year, 0);
  EXPECT_EQ(read.series, -1);

  ShowWordProcessorArgs recipient{.recipient = QStringLiteral("x")};
  ShowWordProcessor.bind(table, [&recipient](const auto& a) { recipient = a; });
  routines.value(QStringLiteral("ShowWordProcessor"))({"-"});
  EXPECT_TRUE(recipient.recipient.isEmpty()) << "the menus' \"-\" is no recipient";
}

TEST_F(RoutineCallsTest, ACallReachesTheBoundRoutineOrThePlaceholder) {
  core::CommandRoutinesState& r = core::CommandRoutines();
  const QString name = ShowLogFile.name();
  const core::CommandRoutine kept = r.Routines.value(name);
  QStringList reached;
  r.Routines[name] = [&reached](const QStringList& a) {
    reached = a;
    return true;
  };
  EXPECT_TRUE(ShowLogFile({.caption = QStringLiteral("Stampa RiBa"), .fileName = QStringLiteral("StRiBa.log")}));
  EXPECT_EQ(reached, (QStringList{"Stampa RiBa", "StRiBa.log"}));
  r.Routines.remove(name);
  EXPECT_FALSE(ShowLogFile({.caption = QStringLiteral("Stampa RiBa")}));
  EXPECT_TRUE(core::PlaceholderReached(name));
  r.Routines[name] = kept;
}

}  // namespace
