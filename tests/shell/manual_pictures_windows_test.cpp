// The manual's pictures of the shop's daily windows, drawn from the example hardware shop
// ("Esempi") as its user opens them from the menus: the print window of an invoice, the summary,
// the transfer of the delivery notes, a counter sale and the deadline codes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "accounts/cash_book_card.h"
#include "accounts/forms/cash_book_card_form.h"
#include "accounts/forms/cash_book_chooser_forms.h"
#include "accounts/forms/deadline_code_builder_form.h"
#include "accounts/forms/document_collection_form.h"
#include "accounts/forms/statement_form.h"
#include "documents/forms/transfer_dialog_form.h"
#include "masters/forms/master_entry_form.h"
#include "masters/forms/results_grid.h"
#include "masters/forms/search_form.h"
#include "masters/forms/table_form_widgets.h"
#include "posting/forms/print_post_dialog_form.h"
#include "printing/forms/form_leggi_pdp.h"
#include "retail/sale_screen_typing.h"
#include "shell/forms/main_window.h"
#include "summaries/forms/document_summary_form.h"
#include "summaries/forms/summary_filter_form.h"
#include "support/manual_pictures.h"

namespace manual_pictures_windows_test {

using testing_support::ChooseSearchRow;
using testing_support::ClickButton;
using testing_support::kManualExampleShop;
using testing_support::Later;
using testing_support::On;
using testing_support::RunMenuCommand;
using testing_support::ShootStep;

class ManualPicturesWindowsTest : public testing_support::ManualPicturesTest {};

// The shop's first invoice posted from its print window ("Contabilizza"), as the pages that follow
// a posted invoice start.
void PostTheFirstInvoice(TForm1& main) {
  RunMenuCommand(main, QStringLiteral("Vendite_Doc1_Stampa"), {On<posting::TFormFattSt>([](posting::TFormFattSt& f) {
                   f.SpinEdit4->setValue(1);
                   ClickButton(f, QStringLiteral("Contabilizza"));
                   f.close();
                 })});
}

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
    RunMenuCommand(
        main, QStringLiteral("CodiciScadenze"),
        {ShootStep<accounts::TFormCreaCodScad>(QStringLiteral("TFormCreaCodScad"), [](accounts::TFormCreaCodScad& f) {
          f.Radio_Con->click();
          f.Spin_Rate->setValue(2);
          f.Radio_Base[1]->click();
          f.Combo_Giorni->setCurrentText(QStringLiteral("30"));
          f.Combo_Salta->setCurrentIndex(1);
          f.Button_Calcola->click();
        })});
  });
}

// The value typed into the field named `name` of the record's grid, as into its "Valore" cell.
void TypeFieldValue(masters::TFormInser& form, const QString& name, const QString& value) {
  for (int row = 0; row < form.StringGrid1->rowCount(); ++row)
    // A field checked for duplicates is shown as "* name".
    if (form.StringGrid1->item(row, 1) &&
        form.StringGrid1->item(row, 1)->text().remove(QRegularExpression(QStringLiteral("^\\* "))).trimmed() == name) {
      form.StringGrid1->setCurrentCell(row, 2);
      form.StringGrid1->item(row, 2)->setText(value);
      return;
    }
  ADD_FAILURE() << "no field " << name.toStdString() << " among the clients' fields";
}

// A new client of the shop typed from "Anagrafica" > "Clienti" > "Nuovo".
TEST_F(ManualPicturesWindowsTest, ANewClientTyped) {
  runProgram({}, [this](TForm1& main) {
    port.answerNext(1);  // leaving without saving
    RunMenuCommand(main, QStringLiteral("Anagrafica_C_Nuovo"),
                   {ShootStep<masters::TFormInser>(QStringLiteral("TFormInser"), [](masters::TFormInser& f) {
                     const std::pair<const char*, const char*> typed[] = {
                         {"Ragione Sociale", "Tinteggiature Baldini di Baldini Paolo"},
                         {"Indirizzo", "Via Montanara 31"},
                         {"Città", "Imola"},
                         {"Provincia", "BO"},
                         {"CAP", "40026"},
                         {"Partita IVA", "03527810372"},
                         {"Codice Fiscale", "03527810372"}};
                     for (const auto& [name, value] : typed)
                       TypeFieldValue(f, QString::fromUtf8(name), QString::fromUtf8(value));
                     f.StringGrid1->setCurrentCell(0, 2);
                   })});
    port.clear();
  });
}

// The first invoice of the shop posted from its print window, then its client's card opened from
// "Anagrafica" > "Clienti" > "Modifica": its statement of account.
TEST_F(ManualPicturesWindowsTest, TheClientsStatementOfAccount) {
  runProgram({.example = kManualExampleShop}, [this](TForm1& main) {
    PostTheFirstInvoice(main);
    port.clear();
    const auto client = On<masters::TFormRicer>([](masters::TFormRicer& f) {
      ChooseSearchRow(f, QStringLiteral("Ragione Sociale"), QStringLiteral("Edilizia Ravaglia S.r.l."));
    });
    RunMenuCommand(main, QStringLiteral("Anagrafica_C_Modifica"),
                   {client, On<masters::TFormInser>([](masters::TFormInser& f) {
                      Later([&f] {
                        testing_support::ChooseMenuItem(f, QStringLiteral("Estratto Conto"));
                        f.close();
                      });
                    }),
                    ShootStep<accounts::TFormEstCon>(QStringLiteral("TFormEstCon"))});
    port.clear();
  });
}

// The first invoice posted, then its collection registered from "Registra Incassi": the
// summary of the invoices to collect, "Reg. Incasso" on its row.
TEST_F(ManualPicturesWindowsTest, TheCollectionOfAnInvoice) {
  runProgram({.example = kManualExampleShop}, [this](TForm1& main) {
    PostTheFirstInvoice(main);
    port.clear();
    RunMenuCommand(main, QStringLiteral("RegistraIncassi"),
                   {On<summaries::TFormRiepDt>([](summaries::TFormRiepDt& f) { f.OK->click(); }),
                    On<summaries::TFormRiepil>([](summaries::TFormRiepil& f) {
                      f.JvSg->setCurrentIndex(f.JvSg->model()->index(0, 1));
                      Later([&f] { ClickButton(f, QStringLiteral("Reg. Incasso")); });
                    }),
                    ShootStep<accounts::TFormIncDoc>(QStringLiteral("TFormIncDoc"), {}, [](accounts::TFormIncDoc& f) {
                      f.close();
                      Later([] {
                        if (QWidget* summary = QApplication::activeModalWidget()) summary->close();
                      });
                    })});
    port.clear();
  });
}

// The cash book's card from the invoices' summary ("Scheda Prima Nota", the month and account as
// proposed), an expense typed into it as the page describes: the day, no code, the note, the
// amount out.
TEST_F(ManualPicturesWindowsTest, TheCashBookCard) {
  runProgram({.example = kManualExampleShop}, [this](TForm1& main) {
    RunMenuCommand(main, QStringLiteral("Vendite_Doc1_Riepilogo"),
                   {On<summaries::TFormRiepDt>([](summaries::TFormRiepDt& f) { f.OK->click(); }),
                    On<summaries::TFormRiepil>([](summaries::TFormRiepil& f) {
                      Later([&f] { ClickButton(f, QStringLiteral("Scheda Prima Nota")); });
                    }),
                    On<accounts::TFormpScSche>([](accounts::TFormpScSche& f) {
                      Later([&f] { QTest::mouseClick(f.Button_OK, Qt::LeftButton); });
                    }),
                    ShootStep<accounts::TFormpScheda>(
                        QStringLiteral("TFormpScheda"),
                        [](accounts::TFormpScheda& f) {
                          // Each cell written and left with Invio on the grid, as the card's own
                          // tests type.
                          const auto typeCell = [&f](int column, const QString& text) {
                            f.setCurrentCell(0, column);
                            f.typeCell(0, column, text);
                            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                            QCoreApplication::sendEvent(f.JvSg, &press);
                          };
                          typeCell(accounts::kCardDay, QStringLiteral("5"));
                          typeCell(accounts::kCardNote, QStringLiteral("Affitto negozio dicembre"));
                          typeCell(accounts::kCardExpense, QStringLiteral("650,00"));
                        },
                        [this](accounts::TFormpScheda& f) {
                          port.answerNext(2);  // "Salvare le modifiche": No, the picture's entry is not kept
                          f.close();
                          Later([] {
                            if (QWidget* summary = QApplication::activeModalWidget()) summary->close();
                          });
                        })});
    port.clear();
  });
}

// The list of the invoices' print layouts, from the print window's "Modulo" page: "Sfoglia ..."
// with "Utilizza anteprima in Sfoglia..." ticked.
TEST_F(ManualPicturesWindowsTest, TheInvoicesLayouts) {
  runProgram({.example = kManualExampleShop}, [](TForm1& main) {
    posting::TFormFattSt* print = nullptr;
    RunMenuCommand(main, QStringLiteral("Vendite_Doc1_Stampa"),
                   {On<posting::TFormFattSt>([&print](posting::TFormFattSt& f) {
                      print = &f;
                      auto* pages = f.findChild<QTabWidget*>();
                      ASSERT_NE(pages, nullptr);
                      for (int page = 0; page < pages->count(); ++page)
                        if (pages->tabText(page).remove(u'&') == QStringLiteral("Modulo")) pages->setCurrentIndex(page);
                      for (QCheckBox* box : f.findChildren<QCheckBox*>())
                        if (box->text() == QStringLiteral("Utilizza anteprima in Sfoglia...") && !box->isChecked())
                          box->click();
                      Later([&f] { ClickButton(f, QStringLiteral("Sfoglia ...")); });
                    }),
                    // The list opens on the print window's kind, "Fatture", and the first invoice
                    // layout is clicked for its preview.
                    ShootStep<printing::TFormLeggiPdp>(
                        QStringLiteral("FormLeggiPdp"),
                        [](printing::TFormLeggiPdp& f) {
                          EXPECT_TRUE(f.KindButtons.at(2)->isChecked());
                          ASSERT_GT(f.ListBox1->count(), 0);
                          const QRect first = f.ListBox1->visualItemRect(f.ListBox1->item(0));
                          QTest::mouseClick(f.ListBox1->viewport(), Qt::LeftButton, {}, first.center());
                        },
                        [&print](printing::TFormLeggiPdp& f) {
                          f.close();
                          Later([&print] { print->close(); });
                        })});
  });
}

}  // namespace manual_pictures_windows_test
