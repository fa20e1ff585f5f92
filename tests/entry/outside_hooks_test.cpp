// The hooks through which the document entry reaches the deadlines, the cash book and the
// warehouse: with one missing, its wrapper answers as the placeholder does and reports nothing
// as written; installed, it answers with the installed subsystem.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "core/clock.h"
#include "core/placeholder.h"
#include "entry/cash_book_hooks.h"
#include "entry/deadline_hooks.h"
#include "entry/stock_hooks.h"
#include "support/data_folder_test.h"

namespace {

// Takes one hook out for the scope and puts it back at its end.
template <typename Hook>
class [[nodiscard]] MissingHook {
 public:
  // The exchange keeps the installed hook and leaves an empty one in its place in a single step.
  explicit MissingHook(Hook& hook) : hook_(hook), kept_(std::exchange(hook, nullptr)) {}
  // The destructor puts the hook back even when a failed assertion leaves the test early, so later
  // tests find it installed.
  ~MissingHook() { hook_ = std::move(kept_); }
  // A copy would put the same hook back a second time, so copying is ruled out.
  MissingHook(const MissingHook&) = delete;
  MissingHook& operator=(const MissingHook&) = delete;

 private:
  // Held by reference, so the installed hook must outlive this object.
  Hook& hook_;
  Hook kept_;
};

class OutsideHooksTest : public testing_support::DataFolderTest {};

TEST_F(OutsideHooksTest, MissingBooksWriteNothingAndSaySo) {
  {
    // Each block takes out one hook and has it back at its closing brace, so the next block runs
    // with only its own hook missing.
    const MissingHook missing(entry::InstalledDeadlineHooks().appendDeadlines);
    EXPECT_FALSE(entry::AppendDeadlinesToSchedule({.deadlinesText = QStringLiteral("1|12/01/2027|100,00|")}));
  }
  {
    const MissingHook missing(entry::InstalledCashBookHooks().postDocumentEntries);
    QString failed;
    // The first entry is named by its account text, "Banca"; the second has none and is named by
    // its number, "5". Each name is quoted and has a space before it.
    entry::PostDocumentEntriesToCashBook(
        {{.account = 4, .code = QStringLiteral("UPF01"), .amount = 100, .accountText = QStringLiteral("Banca")},
         {.account = 5, .code = QStringLiteral("UPF01"), .amount = 22}},
        failed);
    EXPECT_EQ(failed, QStringLiteral(" \"Banca\" \"5\"")) << "a posting that could not be made is named as failed";
  }
  {
    const MissingHook missing(entry::InstalledDeadlineHooks().instalmentDates);
    // The starting values are neither zero nor empty, so the checks show that the wrapper resets
    // all three results instead of leaving them untouched.
    int count = 3;
    QString amount = QStringLiteral("x"), dates = QStringLiteral("y");
    entry::ComputePaymentTermInstalments(12, 12, 2026, 1, 100, count, amount, false, dates);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(amount + dates, QString());
  }
  const QStringList reached = core::Placeholders().ReachedPlaceholders;
  // The list is not cleared between the blocks, so it holds one name for each wrapper called, in
  // call order.
  EXPECT_EQ(reached,
            QStringList({QStringLiteral("AppendDocumentDeadlines"), QStringLiteral("PostDocumentCashBookEntries"),
                         QStringLiteral("ComputeInstalmentDates")}));
  EXPECT_TRUE(port.boxes().isEmpty()) << "steps the program runs by itself only log";
}

TEST_F(OutsideHooksTest, AMissingWarehouseWindowTellsTheUserAndChoosesNothing) {
  struct Case {
    const char* routine;
    std::function<bool()> call;
  };
  // Each case pairs the name the placeholder must record with a call that takes out its own hook.
  // The hook is removed inside the lambda, so it is back before the next case.
  const Case cases[] = {
      {"ChooseActiveWarehouse",
       [] {
         int code = 3;
         const MissingHook missing(entry::InstalledStockHooks().chooseActiveWarehouse);
         // True if a choice is reported or the code was changed, so one false result proves both
         // that nothing was chosen and that the 3 was kept.
         return entry::ChooseActiveWarehouseCode(code) || code != 3;
       }},
      {"ShowWarehouseMovementDialog",
       [] {
         const MissingHook missing(entry::InstalledStockHooks().moveGoods);
         return entry::MoveDocumentGoods({.numberText = QStringLiteral("12"), .warehouses = {QStringLiteral("A")}});
       }},
      {"ChooseUnderStockRule",
       [] {
         masters::UnderStockRule rule;
         const MissingHook missing(entry::InstalledStockHooks().underStockRule);
         return entry::ChooseUnderStockQuantityRule(rule);
       }},
      {"ShowBillOfMaterialsForm",
       [] {
         masters::BillOfMaterialsEdit edit;
         const MissingHook missing(entry::InstalledStockHooks().billOfMaterialsForm);
         return entry::OpenBillOfMaterialsForm(edit);
       }},
  };
  for (const Case& c : cases) {
    core::AdvanceClock(5000);  // the same box is not repeated within 3 seconds
    core::Placeholders().ReachedPlaceholders.clear();
    // Boxes pile up over the cases, so each one is measured from the count before its call and
    // must add exactly one.
    const qsizetype boxes = port.boxes().size();
    EXPECT_FALSE(c.call()) << c.routine;
    EXPECT_EQ(core::Placeholders().ReachedPlaceholders, QStringList{QString::fromLatin1(c.routine)});
    ASSERT_EQ(port.boxes().size(), boxes + 1) << c.routine;
    EXPECT_TRUE(port.boxes().last().text.startsWith(QStringLiteral("Funzione non ancora disponibile"))) << c.routine;
  }
}

TEST_F(OutsideHooksTest, InstalledHooksAnswerForTheirSubsystem) {
  // The cash book's accounts at installation, as the account combos list them.
  const QStringList items = entry::CashBookAccountComboItems(true);
  // An empty list has to stop the test here, because the next line reads the first item.
  ASSERT_FALSE(items.isEmpty());
  EXPECT_EQ(items.first().left(4), QStringLiteral("01  "));
  // No placeholder was reached, so the list came from the installed cash book and not from the
  // wrapper's answer for a missing hook.
  EXPECT_TRUE(core::Placeholders().ReachedPlaceholders.isEmpty());
}

}  // namespace
