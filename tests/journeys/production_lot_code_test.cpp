// "Nuovo + Lotto di Prod." of the production form makes a new article whose code is the
// article's code, "+" and the lot: a code that would not fit the code field is refused with a box
// (cut, two lots of different days would share one code), and one that fits is made.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "masters/forms/master_entry_form.h"
#include "masters/forms/search_form.h"
#include "retail/counter_shop.h"
#include "retail/forms/retail_sale_form.h"
#include "retail/retail_services.h"
#include "retail/sale_screen_typing.h"
#include "shell/forms/program_forms.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "support/search_box_keys.h"
#include "warehouse/forms/lot_dialog_form.h"
#include "warehouse/forms/production_form.h"

namespace production_lot_code_test {

class ProductionLotCodeTest : public retail_testing::CounterShopTest {
 protected:
  void SetUp() override {
    CounterShopTest::SetUp();
    shell::InstallProgramForms();
    retail::InstallRetailSaleForm();
  }
  // The lamp scanned at the counter, "Produzione Manuale", "Nuovo + Lotto di Prod.": the previous
  // article chosen ("Ricerca" on all, "Seleziona"), its window saved, the lot proposed accepted
  // with Invio in its name, then the article's window left if it is still open. The production
  // row's code after it.
  QString newLot(int coding) {
    QString row;
    QPointer<QWidget> handled;
    bool entrySaved = false;
    QTimer steps;
    QObject::connect(&steps, &QTimer::timeout, [&] {
      QWidget* w = QApplication::activeModalWidget();
      if (w == nullptr || w == handled) return;
      handled = w;
      // Each window is answered from the event loop, outside this tick: the next one it opens is
      // modal in its turn. An answer still queued when this lot is done goes with the timer (the
      // record window is kept for the next lot, and would be saved again).
      QTimer::singleShot(0, &steps, [guard = QPointer<QWidget>(w), &handled, &entrySaved, coding] {
        QWidget* w = guard.data();
        if (w == nullptr) return;
        if (auto* search = dynamic_cast<masters::TFormRicer*>(w)) {
          QTest::mouseClick(search->Button_RicAll, Qt::LeftButton);
          for (QPushButton* b : search->findChildren<QPushButton*>())
            if (b->isVisible() && b->text() == QLatin1String("Seleziona")) QTest::mouseClick(b, Qt::LeftButton);
        } else if (auto* entry = dynamic_cast<masters::TFormInser*>(w)) {
          // Saved once; met again after the lot was refused, it is left.
          if (entrySaved) {
            entry->close();
            return;
          }
          entrySaved = true;
          handled = nullptr;  // the same window comes back to the front after the lot
          entry->BitBtn_SalvaClick();
        } else if (auto* lot = dynamic_cast<warehouse::TFormLeggiLotto*>(w)) {
          // The coding chosen as the user does: "Consenti modifica", then the coding's button.
          QAbstractButton* wanted = lot->CodingButtons->button(coding);
          if (wanted != nullptr && !wanted->isChecked()) {
            QTest::mouseClick(lot->CheckBox_Modifica, Qt::LeftButton, {},
                              QPoint(6, lot->CheckBox_Modifica->height() / 2));
            QTest::mouseClick(wanted, Qt::LeftButton, {}, QPoint(6, wanted->height() / 2));
          }
          QTest::mouseClick(lot->Edit_Nome, Qt::LeftButton);
          testing_support::PressWhereTheFocusIs(Qt::Key_Return);
        }
      });
    });
    steps.start(20);
    testing_support::ModalScript script({testing_support::On<retail::TFormVenDet>([&](retail::TFormVenDet& screen) {
      retail_testing::TypeIntoSaleScreen(screen, QStringLiteral("8001234567890"));
      testing_support::ModalScript production(
          {testing_support::On<warehouse::TFormDisLav>([&](warehouse::TFormDisLav& form) {
            for (QPushButton* b : form.findChildren<QPushButton*>())
              if (b->text() == QLatin1String("Nuovo + Lotto di Prod.")) QTest::mouseClick(b, Qt::LeftButton);
            row = form.StringGrid1->item(0, 1) ? form.StringGrid1->item(0, 1)->text() : QString();
            form.reject();
          })});
      production.start();
      for (QAction* a : screen.findChildren<QAction*>())
        if (a->text() == QLatin1String("Produzione Manuale")) a->trigger();
      port.answerNext(1);  // "Confermi uscita senza aggiornare"
      retail_testing::ClickSaleButton(screen, QStringLiteral("Esci"));
    })});
    script.start();
    retail::ShowRetailSale(1, 0, 0, 0);
    return row;
  }
  static QStringList codes() {
    storage::PArchivio articles = storage::ArticlesArchive();
    EXPECT_TRUE(storage::LoadArchive(articles, QStringLiteral("ARTICOLI"), false, true));
    QStringList all;
    for (storage::PuntElem e = articles->PE; e; e = e->Psucc)
      all << storage::GetElementPredefinedField(articles, e, 1).trimmed();
    return all;
  }
};

TEST_F(ProductionLotCodeTest, ALotCodeThatDoesNotFitTheCodeFieldIsRefused) {
  const struct Case {
    int coding;  // chosen in the lot window: "gg mm aa" or "gg mm aaaa"
    const char* row;
    QStringList codes;
    const char* box;
  } cases[] = {
      {0, "LAMP-9W+121226", {"LAMP-9W", "NAST-25", "LAMP-9W+121226"}, ""},
      {1,
       "LAMP-9W",
       {"LAMP-9W", "NAST-25", "LAMP-9W+121226"},
       "Errore: Il codice \"LAMP-9W+12122026\" non sta nel campo del codice (15 caratteri): scegliere un lotto più "
       "corto"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coding);
    port.clear();
    EXPECT_EQ(newLot(c.coding), QString::fromUtf8(c.row));
    EXPECT_EQ(codes(), c.codes);
    QStringList errors;
    for (const QString& text : port.messageTexts())
      if (text.startsWith(QLatin1String("Errore"))) errors << text;
    EXPECT_EQ(errors.join(u'|'), QString::fromUtf8(c.box)) << port.messageTexts().join(u'|').toStdString();
  }
}

}  // namespace production_lot_code_test
