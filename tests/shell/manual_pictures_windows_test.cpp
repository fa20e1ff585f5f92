// The manual's pictures of the shop's daily windows, drawn from the example hardware shop
// ("Esempi") as its user opens them from the menus: the print window of an invoice, the summary,
// the transfer of the delivery notes, a counter sale and the deadline codes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "accounts/forms/deadline_code_builder_form.h"
#include "documents/forms/transfer_dialog_form.h"
#include "posting/forms/print_post_dialog_form.h"
#include "retail/sale_screen_typing.h"
#include "shell/forms/main_window.h"
#include "summaries/forms/document_summary_form.h"
#include "summaries/forms/summary_filter_form.h"
#include "support/manual_pictures.h"

namespace manual_pictures_windows_test {

using testing_support::ClickButton;
using testing_support::kManualExampleShop;
using testing_support::Later;
using testing_support::On;
using testing_support::RunMenuCommand;
using testing_support::ShootStep;

class ManualPicturesWindowsTest : public testing_support::ManualPicturesTest {};

TEST_F(ManualPicturesWindowsTest, TheShopsDailyWindows) {
  runProgram({.example = kManualExampleShop}, [this](TForm1& main) {
    // The last invoice to print; then the first posted, as the window posts it.
    RunMenuCommand(main, QStringLiteral("Vendite_Doc1_Stampa"),
                   {ShootStep<posting::TFormFattSt>(QStringLiteral("FormFattSt"), {}, [](posting::TFormFattSt& f) {
                     f.SpinEdit4->setValue(1);
                     Later([&f] {
                       ClickButton(f, QStringLiteral("Contabilizza"));
                       f.close();
                     });
                   })});
    for (const auto& box : port.boxes()) ADD_FAILURE() << box.text.toStdString();
    port.clear();
    RunMenuCommand(main, QStringLiteral("Vendite_Doc1_Riepilogo"),
                   {On<summaries::TFormRiepDt>([](summaries::TFormRiepDt& f) { f.OK->click(); }),
                    ShootStep<summaries::TFormRiepil>(QStringLiteral("TFormRiepil"))});
    RunMenuCommand(main, QStringLiteral("Vendite_Doc2_InFatture"),
                   {ShootStep<documents::TFormTrasfD>(QStringLiteral("TFormTrasfD"))});
    port.answerNext(1);  // "Confermi uscita senza aggiornare"
    RunMenuCommand(main, QStringLiteral("VenditaDettaglio"),
                   {ShootStep<retail::TFormVenDet>(QStringLiteral("TFormVenDet"), [](retail::TFormVenDet& f) {
                     int row = 0;
                     for (const char* code : {"PN-70", "GU-LAV", "SI-SIL"})
                       retail_testing::TypeIntoSaleCell(f, ++row, retail::kSaleCode, QString::fromLatin1(code));
                     retail_testing::TypeIntoSaleCell(f, 2, retail::kSaleQuantity, QStringLiteral("2"));
                   })});
    // "60 e 90 giorni fine mese", as the page makes it.
    RunMenuCommand(main, QStringLiteral("CodiciScadenze"),
                   {ShootStep<accounts::TFormCreaCodScad>(QStringLiteral("TFormCreaCodScad"),
                                                          [](accounts::TFormCreaCodScad& f) {
                                                            f.Radio_Con->click();
                                                            f.Spin_Rate->setValue(2);
                                                            f.Radio_Base[1]->click();
                                                            f.Combo_Giorni->setCurrentText(QStringLiteral("30"));
                                                            f.Combo_Salta->setCurrentIndex(1);
                                                            f.Button_Calcola->click();
                                                          })});
  });
}

}  // namespace manual_pictures_windows_test
