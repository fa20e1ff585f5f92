// The manual's pictures of the sales windows, drawn from the example hardware shop ("Esempi") as
// its user opens them: an invoice's lines and header, a new invoice typed and printed, the print
// window, the models, the summary, the transfer of the delivery notes, a counter sale.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "entry/forms/document_number_form.h"
#include "entry/forms/header_editor_form.h"
#include "entry/forms/line_editor_form.h"
#include "entry/line_editor_typing.h"
#include "masters/forms/results_grid.h"
#include "masters/forms/search_form.h"
#include "posting/forms/print_post_dialog_form.h"
#include "shell/forms/main_window.h"
#include "support/manual_pictures.h"

namespace manual_pictures_sales_test {

using testing_support::ChooseSearchRow;
using testing_support::ClickButton;
using testing_support::kManualExampleShop;
using testing_support::Later;
using testing_support::ModalScript;
using testing_support::On;
using testing_support::RunMenuCommand;
using testing_support::ShootForManual;
using testing_support::ShootStep;

class ManualPicturesSalesTest : public testing_support::ManualPicturesTest {};

// The number window on the saved document `number`, as "Modifica" asks for it.
ModalScript::Step OpenNumber(int number) {
  return On<entry::TFormNumFat>([number](entry::TFormNumFat& f) {
    if (!f.CheckBox_Mod->isChecked()) f.CheckBox_Mod->click();
    f.SpinEdit1->setValue(number);
    f.BitBtn1->click();
  });
}

TEST_F(ManualPicturesSalesTest, AnInvoiceOfTheShop) {
  runProgram({.example = kManualExampleShop}, [](TForm1& main) {
    RunMenuCommand(
        main, QStringLiteral("Vendite_Doc1_Modifica"),
        {OpenNumber(1),
         ShootStep<entry::TFormMfat3>(QStringLiteral("TFormMfat3"), {},
                                      [](entry::TFormMfat3& f) { ClickButton(f, QStringLiteral("Dati Testata")); }),
         ShootStep<entry::TFormMfat1>(QStringLiteral("TFormMfat1"), {},
                                      [](entry::TFormMfat1& f) { ClickButton(f, QStringLiteral("Chiudi")); })});
  });
}

// A new invoice to a painter: the client chosen in the search window, the lines typed by article
// code and quantity, one found with "Ricerca"; then "Stampa", which saves it and opens the print
// window.
TEST_F(ManualPicturesSalesTest, ANewInvoiceTypedAndPrinted) {
  runProgram({.example = kManualExampleShop}, [](TForm1& main) {
    const std::pair<const char*, const char*> typed[] = {{"PT-BIA14", "6"}, {"RL-22", "2"}, {"PN-70", "4"}};
    RunMenuCommand(main, QStringLiteral("Vendite_Doc1_Nuovo"),
                   {On<entry::TFormNumFat>([](entry::TFormNumFat& f) { f.BitBtn1->click(); }),
                    On<masters::TFormRicer>([](masters::TFormRicer& f) {
                      ChooseSearchRow(f, QStringLiteral("Ragione Sociale"),
                                      QStringLiteral("Imbiancature Gardini di Gardini Luca"));
                    }),
                    On<entry::TFormMfat1>([](entry::TFormMfat1& f) { ClickButton(f, QStringLiteral("Dettaglio")); }),
                    On<entry::TFormMfat3>([&typed](entry::TFormMfat3& f) {
                      int row = 0;
                      for (const auto& [code, quantity] : typed) {
                        entry_testing::TypeIntoLineCell(f, entry::kFieldCode, ++row, QString::fromLatin1(code));
                        entry_testing::TypeIntoLineCell(f, entry::kFieldQuantity, row, QString::fromLatin1(quantity));
                      }
                      f.SetCursor(entry::EditorColumnOf(entry::kFieldCode), row + 1);
                      Later([&f] { ClickButton(f, QStringLiteral("Ricerca")); });
                    }),
                    ShootStep<masters::TFormRicer>(QStringLiteral("TFormRicer"), {},
                                                   [](masters::TFormRicer& f) {
                                                     ChooseSearchRow(f, QStringLiteral("Codice Articolo"),
                                                                     QStringLiteral("NS-CAR50"));
                                                   }),
                    ShootStep<entry::TFormMfat3>(
                        QStringLiteral("corpo_documento"), {},
                        [](entry::TFormMfat3& f) { Later([&f] { ClickButton(f, QStringLiteral("Stampa")); }); }),
                    ShootStep<posting::TFormFattSt>(QStringLiteral("finestra_stampa"))});
  });
}

}  // namespace manual_pictures_sales_test
