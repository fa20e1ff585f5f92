// Journey: a new user looks through "Dati Sistema" before the first invoice and closes it with
// "OK", changing nothing. The first invoice, printed and posted, still reaches the cash book on
// the accounts a new installation posts issued invoices to, and is marked posted there.
#include <gtest/gtest.h>

#include "core/custom_parameters_state.h"
#include "documents/current_document.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "posting/print_post_dialog_run.h"
#include "setup/forms/system_data_form.h"
#include "storage/archive_types.h"

namespace system_data_first_invoice_journey {

using journeys::ModalScript;
using journeys::On;

class SystemDataFirstInvoiceJourney : public journeys::JourneyTest {
 protected:
  QStringList takeBoxes() { return journeys::TakeBoxTexts(port); }
  // A month's entries of a cash-book account as "amount code" texts.
  static QStringList card(int account) { return journeys::CashBookCard(account); }
};

// 3 x 45,00 = 135,00 + 22 % = 164,70.
TEST_F(SystemDataFirstInvoiceJourney, OkInTheSystemDataKeepsTheInvoicesCashBookPostings) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  port.clear();

  // "Dati Sistema" from the main menu, "OK" pressed as it opens.
  setup::InstallSystemDataForm();
  {
    ModalScript script({On<setup::TFormDatSys>([](setup::TFormDatSys& f) { f.BitBtn1->click(); })});
    script.start();
    const QString item = QStringLiteral("DatiSistema");
    core::MenuItem(item).visible = core::MenuItem(item).enabled = true;
    core::RunMainCommand(item, view);
    ASSERT_EQ(script.done(), 1u) << "the system data window did not open";
  }
  EXPECT_EQ(takeBoxes(), QStringList{}) << "the system data";
  // The sales buttons a new installation shows stay shown: the window's "OK" stores the choices
  // the program read at its start, not six unticked ones.
  EXPECT_TRUE(core::Customisation().MenuSectionFlags.startsWith(QStringLiteral("SSSSSS")))
      << core::Customisation().MenuSectionFlags.toStdString();
  EXPECT_TRUE(core::MenuItem(QStringLiteral("Popup_Fatture")).checked);

  journeys::EnterRecord(storage::ClientsArchive(), {{1, QStringLiteral("Edilizia Moretti S.p.A.")},
                                                    {3, QStringLiteral("Via dei Mille 8")},
                                                    {4, QStringLiteral("Bergamo")},
                                                    {5, QStringLiteral("BG")},
                                                    {6, QStringLiteral("24122")},
                                                    {8, QStringLiteral("0012")},
                                                    {9, QStringLiteral("01234560165")}});
  journeys::EnterRecord(storage::ArticlesArchive(), {{1, QStringLiteral("SEG-150")},
                                                     {3, QStringLiteral("Seghetto alternativo 650W")},
                                                     {4, QStringLiteral("pz")},
                                                     {5, QStringLiteral("22")},
                                                     {6, QStringLiteral("45,00")},
                                                     {22, QStringLiteral("5")}});
  ASSERT_NO_FATAL_FAILURE(
      journeys::TypeDocument(view, 1, QStringLiteral("12"), {{QStringLiteral("SEG-150"), QStringLiteral("3")}}));
  EXPECT_EQ(takeBoxes(), QStringList{}) << "the master records and the invoice";

  // "Stampa" with the cash book ticked: printed and posted.
  journeys::PrintAndPost(1, 1, {.cashBook = true}, pathOf(QStringLiteral("fattura1.pdf")));
  EXPECT_EQ(takeBoxes(), QStringList{}) << "printing and posting";
  EXPECT_EQ(card(4), QStringList{QStringLiteral("135.00 EIF01")}) << "taxable";
  EXPECT_EQ(card(5), QStringList{QStringLiteral("29.70 EIF01")}) << "VAT";
  EXPECT_EQ(card(6), QStringList{QStringLiteral("164.70 EIF01")}) << "invoice total";
  ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(1, 1));
  EXPECT_EQ(documents::DocHeader().ScaricatoMag & posting::kPostedCashBookBit, posting::kPostedCashBookBit);
}

}  // namespace system_data_first_invoice_journey
