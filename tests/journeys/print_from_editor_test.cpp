// Journey: the print-and-post window the line editor and the sending wizard open after a save
// works on the invoice the user was editing, not on the last one of the book. The example shop
// holds two invoices: the first is edited, the print window and the PEC mail must be about it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "core/system_data.h"
#include "einvoice/fatturapa_form.h"
#include "einvoice/forms/email_form.h"
#include "einvoice/forms/fatturapa_document_form.h"
#include "einvoice/forms/signing_wizard_form.h"
#include "einvoice/signing_wizard.h"
#include "entry/forms/line_editor_form.h"
#include "entry/line_editor_columns.h"
#include "example_sets.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "posting/forms/print_post_dialog_form.h"
#include "shell/forms/program_forms.h"
#include "support/search_box_keys.h"

namespace print_from_editor_journey {

using journeys::On;
using testing_support::PressWhereTheFocusIs;
using testing_support::TypeWhereTheFocusIs;

struct PrintWindowSeen {
  int number = 0;
  QString party;
};

class PrintFromEditorJourney : public journeys::JourneyTest {
 protected:
  void SetUp() override {
    JourneyTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
    ASSERT_NO_FATAL_FAILURE(journeys::OpenExampleSet(view, QStringLiteral("Arch_08")));
    shell::InstallProgramForms();
    port.clear();
    port.answerUnscripted(2);
  }
  static void clickButton(QAbstractButton* b) {
    b->window()->activateWindow();
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(qMin(6, b->width() / 2), b->height() / 2));
    QApplication::processEvents();
  }
  // Invoice 1 by "Modifica", row 1's quantity typed, then `leave` in the line editor; the print
  // window that opens after the save is noted and closed.
  std::vector<PrintWindowSeen> printAfter(const std::function<void(entry::TFormMfat3&)>& leave) {
    std::vector<PrintWindowSeen> seen;
    journeys::ModifyDocumentFromMenu(
        view, 1,
        {journeys::ChooseNumberToModify(1), On<entry::TFormMfat3>([&](entry::TFormMfat3& f) {
           f.activateWindow();
           testing_support::ClickGridCell(*f.JvSg, 0, entry::EditorColumnOf(entry::kFieldQuantity));
           TypeWhereTheFocusIs(QStringLiteral("7"));
           PressWhereTheFocusIs(Qt::Key_Return);
           leave(f);
         }),
         On<posting::TFormFattSt>([&](posting::TFormFattSt& p) {
           seen.push_back({p.SpinEdit4->value(), p.Label17->text()});
           p.close();
         })});
    return seen;
  }
};

TEST_F(PrintFromEditorJourney, SaveAndPrintOpensThePrintWindowOnTheInvoiceEdited) {
  const std::pair<const char*, std::function<void(entry::TFormMfat3&)>> ways[] = {
      {"F4", [](entry::TFormMfat3&) { PressWhereTheFocusIs(Qt::Key_F4); }},
      {"Stampa", [](entry::TFormMfat3& f) { clickButton(f.findChild<QPushButton*>(QStringLiteral("BitBtn_Stampa"))); }},
  };
  for (const auto& [way, leave] : ways) {
    SCOPED_TRACE(way);
    const std::vector<PrintWindowSeen> seen = printAfter(leave);
    ASSERT_EQ(seen.size(), 1u) << "no print window after the save";
    EXPECT_EQ(seen[0].number, 1);
    EXPECT_TRUE(seen[0].party.startsWith(QStringLiteral("Edilizia Ravaglia"))) << seen[0].party.toStdString();
  }
}

// The sending wizard reached by "Invio -> pec" of the FatturaPA window: `act` on it; the mail
// form and the print window that may come after it are noted and closed.
class WizardAfterSend : public PrintFromEditorJourney {
 protected:
  struct After {
    QStringList mailSubjects, mailAttachments;
    std::vector<PrintWindowSeen> printWindows;
  };
  After throughTheWizard(const std::function<void(einvoice::TFormF23Xml&)>& act) {
    core::SystemData().EInvoicePecStepEnabled = true;  // the sending step is what is walked
    einvoice::WizardTools().PecSendToolConfigured = true;
    After after;
    QTimer closer;  // the viewer of the XML just made
    QObject::connect(&closer, &QTimer::timeout, [] {
      QWidget* m = QApplication::activeModalWidget();
      if (m && QString::fromLatin1(m->metaObject()->className()) == QStringLiteral("einvoice::TFormVsXml3")) m->close();
    });
    closer.start(30);
    std::vector<testing_support::ModalScript::Step> steps{
        journeys::ChooseNumberToModify(1), On<entry::TFormMfat3>([&](entry::TFormMfat3& f) {
          clickButton(f.findChild<QPushButton*>(QStringLiteral("Button_FtPa")));
        }),
        On<einvoice::TFormDocXml>([&](einvoice::TFormDocXml& x) {
          clickButton(x.BitBtn1);  // "Crea XML"
          clickButton(x.Button_pec);
        }),
        On<einvoice::TFormF23Xml>([&](einvoice::TFormF23Xml& w) { act(w); })};
    for (int i = 0; i < 2; ++i)
      steps.push_back([&](QWidget* w) {
        if (auto* m = qobject_cast<einvoice::TFormEmail*>(w)) {
          after.mailSubjects << m->Edit_Oggetto->text();
          after.mailAttachments << m->Memo_Allegati->toPlainText();
        } else if (auto* p = dynamic_cast<posting::TFormFattSt*>(w)) {
          after.printWindows.push_back({p->SpinEdit4->value(), p->Label17->text()});
        }
        w->close();
        return true;
      });
    journeys::ModifyDocumentFromMenu(view, 1, steps);
    return after;
  }
};

TEST_F(WizardAfterSend, TheInternalMailManagerSendsTheInvoiceEdited) {
  const After after = throughTheWizard([](einvoice::TFormF23Xml& w) {
    if (!w.CheckBox_Modifica->isChecked()) clickButton(w.CheckBox_Modifica);
    clickButton(w.Radio_PecInterno);
    clickButton(w.Button_Invia);  // "Apri gestore interno per invio pec"
  });
  ASSERT_EQ(after.mailSubjects.size(), 1) << "no PEC mail composed";
  EXPECT_EQ(after.mailSubjects[0], QStringLiteral("Invio Fattura Elettronica N. 01-2026"));
  EXPECT_TRUE(after.mailAttachments[0].contains(QStringLiteral(".xml"))) << after.mailAttachments[0].toStdString();
  EXPECT_FALSE(journeys::TakeBoxTexts(port).contains(QStringLiteral("Attenzione: Manca l’allegato")));
}

}  // namespace print_from_editor_journey
