// "Contabilizza documento" (the print window opened to post a document) comes up with every book
// it can post to ticked once its warehouse box would open unticked, whatever the document shown
// brought: the command is there to post, and "Contabilizza" clicked as it opens posts to all of them.
// "Stampa documento" on the same document keeps the boxes its parameters and marks give.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "posting/forms/print_post_dialog_form.h"
#include "print_post_fixture.h"
#include "support/kind_parameters_fixture.h"
#include "support/print_window_script.h"

namespace post_window_targets_test {

using posting::TFormFattSt;

class PostWindowTargetsTest : public print_post_fixture::PrintPostRunTest {
 protected:
  // The four boxes as the window shows them: warehouse, statement, cash book, deadlines.
  static quint8 ticked(TFormFattSt& f) {
    quint8 bits = 0;
    if (f.CheckBox1_Mag->isChecked()) bits |= 1;
    if (f.CheckBox2_Eco->isChecked()) bits |= 2;
    if (f.CheckBox5_Pno->isChecked()) bits |= 4;
    if (f.CheckBox4_Sca->isChecked()) bits |= 8;
    return bits;
  }
};

TEST_F(PostWindowTargetsTest, ThePostingWindowOpensWithEveryBookTickedOnceItsWarehouseBoxWouldNot) {
  struct Case {
    const char* name;
    bool warehouseByDefault;  // the invoices' parameter
    quint8 posted;            // the invoice's marks before the window opens
    quint8 printTicks;        // the boxes "Stampa documento" shows
    quint8 postTicks;         // the boxes "Contabilizza documento" shows
  };
  const Case cases[] = {
      {"warehouse off by default, not posted", false, 0, 2 | 4 | 8, 15},
      {"posted to every book", true, 15, 0, 15},
      {"posted to the warehouse only", true, 1, 2 | 4 | 8, 15},
      {"posted to the statement only: the warehouse box opens ticked", true, 2, 1 | 4 | 8, 1 | 4 | 8},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(kind_parameters_fixture::SaveKindParameters(
        1, [&c](documents::DocumentParameters& p) { p.DocPostWarehouse = c.warehouseByDefault; }));
    SaveInvoice(++n, 12, 12, 1, [&c] { documents::DocHeader().ScaricatoMag = c.posted; });
    for (const auto purpose : {posting::PrintPurpose::Print, posting::PrintPurpose::Post}) {
      const bool posting = purpose == posting::PrintPurpose::Post;
      testing_support::InPrintWindow(1, n, purpose, [&](TFormFattSt& f) {
        EXPECT_EQ(ticked(f), posting ? c.postTicks : c.printTicks) << (posting ? "Contabilizza" : "Stampa");
        EXPECT_EQ(f.BitBtn6->isVisible(), (posting ? c.postTicks : c.printTicks) != 0);
        f.BitBtn2->click();
      });
    }
  }
}

// The invoice whose parameters leave the warehouse out, posted from "Contabilizza documento" as
// it opens: every book takes it.
TEST_F(PostWindowTargetsTest, ContabilizzaAsTheWindowOpensPostsToEveryBook) {
  ASSERT_TRUE(kind_parameters_fixture::SaveKindParameters(
      1, [](documents::DocumentParameters& p) { p.DocPostWarehouse = false; }));
  SaveInvoice(1);
  port.clear();
  testing_support::InPrintWindow(1, 1, posting::PrintPurpose::Post, [&](TFormFattSt& f) {
    QApplication::setActiveWindow(&f);
    QTest::mouseClick(f.BitBtn6, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible()) << "the window closes once the document is posted";
    if (f.isVisible()) f.BitBtn2->click();
  });
  EXPECT_EQ(StoredKey(1).ScaricatoMag, 15);
  EXPECT_EQ(jobFiles(), 0) << "posting prints nothing";
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
}

}  // namespace post_window_targets_test
