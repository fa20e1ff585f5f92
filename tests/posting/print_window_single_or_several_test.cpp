// "un solo documento" / "più documenti" of "Stampa documento" clicked: what holds for the one
// document shown (its "Anticipo Fatture" page, the electronic invoice's buttons) goes with the
// choice at once and comes back with it, while the "Prima Nota" page keeps what it shows.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "core/custom_parameters_state.h"
#include "posting/forms/posting_settings_page.h"
#include "posting/forms/print_post_dialog_form.h"
#include "print_post_fixture.h"
#include "support/print_window_script.h"

namespace print_window_single_or_several_test {

using posting::TFormFattSt;

class PrintWindowSingleOrSeveralTest : public print_post_fixture::PrintPostRunTest {
 protected:
  static void clickBox(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
  static bool tabShown(TFormFattSt& f, const QString& text) {
    for (int i = 0; i < f.PageControl1->count(); ++i)
      if (f.PageControl1->tabText(i) == text) return f.PageControl1->isTabVisible(i);
    return false;
  }
  static bool taxLineTicked(TFormFattSt& f) {
    auto* page = dynamic_cast<posting::TPagePrimaNota*>(f.findChild<QWidget*>(QStringLiteral("PagePrimaNota")));
    return page != nullptr && page->CheckBoxes[1]->isChecked();
  }
};

TEST_F(PrintWindowSingleOrSeveralTest, WhatHoldsForTheOneDocumentGoesWithTheChoice) {
  // The test is about the "Anticipo Fatture" page, which shows only with invoice advances on.
  core::Customisation().InvoiceAdvancesEnabled = true;
  SaveInvoice(1, 12, 12, 1, [] {
    documents::DocHeader().sRegPnotaDoc = QStringLiteral("S|04|EIF01|N|05|EIF01|S|06|EIF01|");  // posted without tax
    documents::DocHeader().FatturaPaOk = true;
  });
  SaveInvoice(2);
  testing_support::InPrintWindow(1, 1, posting::PrintPurpose::Print, [&](TFormFattSt& f) {
    QApplication::setActiveWindow(&f);
    QApplication::processEvents();
    ASSERT_TRUE(tabShown(f, QStringLiteral("Anticipo Fatture")));
    EXPECT_FALSE(taxLineTicked(f)) << "the document's own settings";
    EXPECT_TRUE(f.Button_Elct->isEnabled());
    clickBox(f.RadioButton4);
    ASSERT_TRUE(f.RadioButton4->isChecked());
    EXPECT_FALSE(tabShown(f, QStringLiteral("Anticipo Fatture")));
    EXPECT_FALSE(taxLineTicked(f)) << "the page as the user left it";
    EXPECT_FALSE(f.Button_Elct->isEnabled());
    EXPECT_FALSE(f.Button_pec->isEnabled());
    clickBox(f.RadioButton3);
    EXPECT_TRUE(tabShown(f, QStringLiteral("Anticipo Fatture")));
    EXPECT_FALSE(taxLineTicked(f));
    EXPECT_TRUE(f.Button_Elct->isEnabled());
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
  });
}

}  // namespace print_window_single_or_several_test
