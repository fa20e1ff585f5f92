// Journey: the hardware shop of the examples ("Arch_08") corrects an invoice it has posted, by the
// program's own road, with the mouse and the keyboard. Invoice 02 is posted from its print window
// ("Contabilizza"), which stores the cash-book rows it used as "S|04|EIF01|S|05|EIF01|S|06|EIF01|";
// the print window opened on it again shows those accounts as 04, 05 and 06; "Cancella -> solo gli
// Aggiornamenti" shows them too and takes the invoice's cash-book lines back; "Modifica" changes a
// line in the line editor; posted again, the cash book holds the invoice once, with its new figures.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <array>
#include <functional>

#include "documents/current_document.h"
#include "documents/forms/invoice_cancellation_form.h"
#include "entry/forms/document_number_form.h"
#include "entry/forms/header_editor_form.h"
#include "entry/forms/line_editor_form.h"
#include "entry/line_editor.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_typing.h"
#include "example_sets.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "posting/forms/posting_settings_page.h"
#include "posting/forms/print_post_dialog_form.h"
#include "posting/print_post_dialog.h"
#include "posting/print_post_dialog_run.h"
#include "shell/main_commands.h"
#include "support/form_shots.h"
#include "support/print_window_script.h"

namespace invoice_correction_road {

using posting::TFormFattSt;
using testing_support::ModalScript;
using testing_support::On;

// A button or a tab as the user reaches it: shown and enabled, then clicked.
void Click(QWidget* w, QPoint at = {}) {
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString();
  QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
}

void ShowPage(QTabWidget& pages, const QString& title) {
  QTabBar* tabs = pages.tabBar();
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->tabText(i) == title) return Click(tabs, tabs->tabRect(i).center());
  ADD_FAILURE() << "no page " << title.toStdString();
}

// A number typed over the one a spin box shows.
void TypeNumber(QSpinBox* spin, int number) {
  spin->setFocus();
  spin->selectAll();
  QTest::keyClicks(spin, QString::number(number));
  QTest::keyClick(spin, Qt::Key_Tab);
}

// The three cash-book lines as a window shows them: ticked, account, code.
struct ShownLine {
  bool ticked = false;
  QString account, code;
  bool operator==(const ShownLine&) const = default;
};
using ShownLines = std::array<ShownLine, 3>;
void PrintTo(const ShownLine& l, std::ostream* os) {
  *os << (l.ticked ? "[x] " : "[ ] ") << l.account.toStdString() << " / " << l.code.toStdString();
}

const ShownLines kPostedWith = {ShownLine{true, QStringLiteral("04  Imponibile"), QStringLiteral("EIF01")},
                                ShownLine{true, QStringLiteral("05  IVA"), QStringLiteral("EIF01")},
                                ShownLine{true, QStringLiteral("06  Totale Fatture Emesse"), QStringLiteral("EIF01")}};

class InvoiceCorrectionRoad : public journeys::JourneyTest {
 protected:
  void TearDown() override {
    documents::InstalledDocumentWindows().invoice = nullptr;
    JourneyTest::TearDown();
  }
  void openHardwareShop() {
    ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
    ASSERT_NO_FATAL_FAILURE(journeys::OpenExampleSet(view, QStringLiteral("Arch_08")));
    port.clear();
  }
  static void inPrintWindow(int n, const std::function<void(TFormFattSt&)>& act) {
    testing_support::InPrintWindow(1, n, posting::PrintPurpose::Print, act);
  }
  // The lines of the "Prima Nota" page, its tab clicked, then back to "Documento".
  static ShownLines printWindowLines(TFormFattSt& f) {
    ShowPage(*f.PageControl1, QStringLiteral("Prima Nota"));
    ShownLines lines;
    if (auto* page = dynamic_cast<posting::TPagePrimaNota*>(f.PageControl1->currentWidget()))
      for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = {page->CheckBoxes[i]->isChecked(),
                    page->ComboBoxes[i]->isVisible() ? page->ComboBoxes[i]->currentText() : QString(),
                    page->Edits[i]->text()};
    ShowPage(*f.PageControl1, QStringLiteral("Documento"));
    return lines;
  }
  static std::array<bool, 4> postingBoxes(const TFormFattSt& f) {
    return {f.CheckBox1_Mag->isChecked(), f.CheckBox2_Eco->isChecked(), f.CheckBox5_Pno->isChecked(),
            f.CheckBox4_Sca->isChecked()};
  }
  // December's entries of the invoice accounts 04, 05 and 06.
  static QStringList cashBook() {
    QStringList entries;
    for (int account : {4, 5, 6})
      for (const QString& entry : journeys::CashBookCard(account)) entries << QString::number(account) + u' ' + entry;
    return entries;
  }
};

TEST_F(InvoiceCorrectionRoad, APostedInvoiceIsCancelledCorrectedAndPostedOnceWithItsNewFigures) {
  ASSERT_NO_FATAL_FAILURE(openHardwareShop());
  const std::array<bool, 4> allTicked{true, true, true, true};

  // Invoice 02 to Verdi Marco: 2 x 16,90 + 6,20 + 3 x 3,50 = 50,50 + 22 % = 61,61.
  inPrintWindow(2, [&](TFormFattSt& f) {
    EXPECT_TRUE(f.Label17->text().startsWith(QStringLiteral("Verdi Marco"))) << f.Label17->text().toStdString();
    EXPECT_FALSE(f.Label_Agg->isVisible());
    EXPECT_EQ(postingBoxes(f), allTicked);
    EXPECT_EQ(printWindowLines(f), kPostedWith);
    Click(f.BitBtn6);  // "Contabilizza"
  });
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});
  const QStringList first{"4 50.50 EIF01", "5 11.11 EIF01", "6 61.61 EIF01"};
  EXPECT_EQ(cashBook(), first);
  journeys::OpenDocument(1, 2);
  EXPECT_EQ(documents::DocHeader().ScaricatoMag, 15);
  EXPECT_TRUE(documents::DocHeader().sRegPnotaDoc.startsWith(QStringLiteral("S|04|EIF01|S|05|EIF01|S|06|EIF01|")))
      << documents::DocHeader().sRegPnotaDoc.toStdString();

  // Opened again: posted, its targets unticked, the accounts its cash book was posted on.
  inPrintWindow(2, [&](TFormFattSt& f) {
    EXPECT_TRUE(f.Label_Agg->isVisible());
    EXPECT_EQ(f.Label_Agg->text(), QStringLiteral("Già SCARICATO"));
    EXPECT_EQ(postingBoxes(f), (std::array<bool, 4>{}));
    EXPECT_EQ(printWindowLines(f), kPostedWith);
    Click(f.BitBtn2);  // "Chiudi"
  });
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});
  EXPECT_EQ(cashBook(), first);

  // "Cancella -> solo gli Aggiornamenti" on invoice 02: every target it is posted to ticked, the
  // cash-book rows on the accounts and code it was posted with.
  documents::InstalledDocumentWindows().invoice = documents::ShowDeleteInvoiceForm;
  ModalScript cancel({On<documents::TFormFtCanc>([&](documents::TFormFtCanc& f) {
    TypeNumber(f.SpinEdit4, 2);
    EXPECT_EQ(f.Label17->text(), QStringLiteral("Verdi Marco"));
    EXPECT_EQ(f.Label1->text(), QStringLiteral("Documento già SCARICATO"));
    for (QCheckBox* box : {f.CheckBoxMag, f.CheckBoxEC, f.CheckBoxPN, f.CheckBoxSc})
      EXPECT_TRUE(box->isVisible() && box->isChecked()) << box->text().toStdString();
    EXPECT_TRUE(f.GroupBox2->isVisible());
    ShownLines lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const documents::TFormFtCanc::CashBookRowControls& r = f.Rows[i];
      lines[i] = {r.box->isChecked(), r.account->isVisible() ? r.account->currentText() : QString(), r.code->text()};
      EXPECT_EQ(r.description->text(), QStringLiteral("Fatture Emesse"));
    }
    EXPECT_EQ(lines, kPostedWith);
    EXPECT_TRUE(testing_support::SaveFormShot(f, QStringLiteral("TFormFtCanc_Contabilizzata")));
    Click(f.BitBtn6);  // "Cancella solo gli aggiornamenti"
  })});
  cancel.start();
  const QString postingsOnly = QStringLiteral("Vendite_Doc1_CancellaAggiornamenti");
  core::MenuItem(postingsOnly).visible = core::MenuItem(postingsOnly).enabled = true;
  core::RunMainCommand(postingsOnly, view);
  ASSERT_EQ(cancel.done(), 1u) << "the cancel window did not open";
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{QStringLiteral("Cancellazione degli aggiornamenti terminata")});
  EXPECT_EQ(cashBook(), QStringList{});
  journeys::OpenDocument(1, 2);
  EXPECT_EQ(documents::DocHeader().ScaricatoMag, 0);

  // "Modifica": the number window no longer warns it is posted; the line of the keys, 3 x 3,50,
  // becomes 6 x 3,50 in the line editor, and the invoice is saved: 61,00 + 13,42 = 74,42.
  const std::size_t edited = journeys::ModifyDocumentFromMenu(
      view, 1,
      {
          On<entry::TFormNumFat>([](entry::TFormNumFat& f) {
            TypeNumber(f.SpinEdit1, 2);
            EXPECT_EQ(f.Label3_VisCli->text(), QStringLiteral("Verdi Marco"));
            EXPECT_FALSE(f.Label_agg->isVisible());
            EXPECT_EQ(f.BitBtn1->text(), QStringLiteral("Modifica"));
            Click(f.BitBtn1);
          }),
          [](QWidget* w) {
            if (auto* header = dynamic_cast<entry::TFormMfat1*>(w)) {
              Click(header->Button_Dettaglio);
              return false;
            }
            auto* lines = dynamic_cast<entry::TFormMfat3*>(w);
            if (!lines) return false;
            entry_testing::TypeIntoLineCell(*lines, entry::kFieldQuantity, 3, QStringLiteral("6"));
            Click(lines->findChild<QPushButton*>(QStringLiteral("BitBtn_Salva")));
            return true;
          },
      });
  ASSERT_EQ(edited, 2u) << "the editor's windows stopped at step " << edited;
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});
  journeys::OpenDocument(1, 2);
  EXPECT_NEAR(documents::DocHeader().TOT_FATTURA, 74.42, 0.001);

  // Posted again from its print window, with the accounts it shows.
  inPrintWindow(2, [&](TFormFattSt& f) {
    EXPECT_FALSE(f.Label_Agg->isVisible());
    EXPECT_EQ(postingBoxes(f), allTicked);
    EXPECT_EQ(printWindowLines(f), kPostedWith);
    Click(f.BitBtn6);
  });
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});
  EXPECT_EQ(cashBook(), (QStringList{"4 61.00 EIF01", "5 13.42 EIF01", "6 74.42 EIF01"}));
  journeys::OpenDocument(1, 2);
  EXPECT_EQ(documents::DocHeader().ScaricatoMag, 15);
}

}  // namespace invoice_correction_road
