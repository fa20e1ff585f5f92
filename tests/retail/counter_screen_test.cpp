// The sale screen of a new installation as the cashier meets it, its keys typed as a keyboard or
// a scanner types them, into whatever holds the keyboard: the screen opens, and comes back after
// every sale, with the code cell of a new line ready, so that the first code scanned makes a line
// and the scan after a sale presses no button; codes scanned in a row each make their own line;
// a box a typed cell raises is closed by key or mouse and the sale goes on; the key column chosen
// from the grid's menu is kept for the next start; "Aggiorna" on an empty sale asks nothing and
// keeps the last sale; a receipt paid in cash is posted as cash whatever the screen's payment shows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "accounts/cash_book_accounts.h"
#include "core/clock.h"
#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/forms/typed_date_edit.h"
#include "core/system_data.h"
#include "core/users.h"
#include "documents/document_lookup.h"
#include "entry/forms/assign_total_form.h"
#include "masters/forms/master_entry_form.h"
#include "masters/forms/results_grid.h"
#include "masters/forms/search_form.h"
#include "masters/master_form_state.h"
#include "masters/search_dialog.h"
#include "masters/search_state.h"
#include "retail/counter_shop.h"
#include "retail/daily_takings.h"
#include "retail/fiscal_receipt.h"
#include "retail/forms/retail_sale_form.h"
#include "retail/paying_receipt_form.h"
#include "retail/register_protocols.h"
#include "retail/retail_parameters.h"
#include "retail/retail_sale.h"
#include "retail/retail_sale_files.h"
#include "retail/retail_services.h"
#include "retail/sale_screen_typing.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "support/form_shots.h"
#include "support/item_view_warnings.h"
#include "support/logged_user.h"
#include "support/pty_pair.h"
#include "support/real_boxes.h"
#include "support/required_tools.h"
#include "support/search_box_keys.h"
#include "warehouse/journal_store.h"

namespace counter_screen_test {

using retail::RetailSale;
using retail_testing::ClickSaleButton;
using retail_testing::TypeIntoSaleCell;
using retail_testing::TypeIntoSaleScreen;

class CounterScreenTest : public retail_testing::CounterShopTest {
 protected:
  void SetUp() override {
    CounterShopTest::SetUp();
    retail::InstallRetailSaleForm();
  }
  void TearDown() override {
    retail::InstallReceiptWindows(nullptr);
    CounterShopTest::TearDown();
  }
  // "Vendita al Dettaglio" of the main menu; the cashier works on the screen while it is open,
  // then leaves it with "Esci".
  void atTheCounter(const std::function<void(retail::TFormVenDet&)>& cashier) {
    testing_support::ModalScript script({testing_support::On<retail::TFormVenDet>([&](retail::TFormVenDet& screen) {
      cashier(screen);
      EXPECT_TRUE(ClickSaleButton(screen, QStringLiteral("Esci")));
    })});
    script.start();
    retail::ShowRetailSale(1, 0, 0, 0);
    EXPECT_EQ(script.done(), 1u) << "the sale screen did not open";
  }
  // The code and quantity of the sale's first row.
  static std::string firstRow() {
    const retail::SaleGrid& grid = RetailSale().grid;
    if (grid.count() == 0) return "none";
    return (grid.row(1)[retail::kSaleCode] + u' ' + grid.row(1)[retail::kSaleQuantity]).toStdString();
  }
  // The code and quantity of each row of the sale.
  static QStringList rows() {
    QStringList all;
    const retail::SaleGrid& grid = RetailSale().grid;
    for (int r = 1; r <= retail::UsedSaleRows(grid); ++r)
      all << grid.row(r)[retail::kSaleCode] + u' ' + grid.row(r)[retail::kSaleQuantity];
    return all;
  }
  // The cell the cursor is on: row from 1, field.
  static std::pair<int, int> cursor(const retail::TFormVenDet& screen) {
    const retail::RetailParameters& p = retail::RetailParams();
    return {screen.Grid->currentRow() + 1,
            retail::SaleFieldOfColumn(screen.Grid->currentColumn(), p.CustomColumnOrder, p.ColumnOrder)};
  }
  static QString stock(const QString& code) {
    storage::PArchivio articles = storage::ArticlesArchive();
    EXPECT_TRUE(storage::LoadArchive(articles, QStringLiteral("ARTICOLI"), false, true));
    return storage::GetElementPredefinedField(articles, storage::FindElementByMainName(articles, code), 22).trimmed();
  }
};

// The sale screen makes sales: a user with "No modifica" on the retail sales is refused it with
// the module's message, and the screen does not open; a free user opens it.
TEST_F(CounterScreenTest, TheSaleScreenOpensOnlyForAUserWhoMaySell) {
  core::UserRecord& user = testing_support::LogInUserWith({{7, 'N'}});
  int opened = 0;
  testing_support::ModalScript script({testing_support::On<retail::TFormVenDet>([&](retail::TFormVenDet& screen) {
    ++opened;
    EXPECT_TRUE(ClickSaleButton(screen, QStringLiteral("Esci")));
  })});
  script.start();
  retail::ShowRetailSale(1, 0, 0, 0);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(port.messageTexts(),
            QStringList{QStringLiteral("Errore: Accesso \"Vendite al Dettaglio\" non autorizzato")});
  user.AccessType[6] = QChar('L');
  retail::ShowRetailSale(1, 0, 0, 0);
  EXPECT_EQ(opened, 1);
}

// Scanned as the screen opens, a bar code makes the first line; "Aggiorna" clicked posts the sale,
// and the next customer's code scanned at once makes the first line of the next sale, whose
// "Aggiorna" pressed again on the emptied screen asks nothing and leaves the last sale as it was.
TEST_F(CounterScreenTest, EachSaleStartsWithTheCodeCellReadyForTheScanner) {
  std::string opened, afterSale;
  atTheCounter([&](retail::TFormVenDet& screen) {
    EXPECT_TRUE(testing_support::SaveFormShot(screen, QStringLiteral("TFormVenDet_Apertura")));
    EXPECT_EQ(testing_support::CutTexts(screen), "");
    TypeIntoSaleScreen(screen, QStringLiteral("8001234567890"));
    opened = firstRow();
    EXPECT_TRUE(ClickSaleButton(screen, QStringLiteral("Aggiorna")));
    EXPECT_EQ(retail::UsedSaleRows(RetailSale().grid), 0) << "the first sale was not posted";
    TypeIntoSaleScreen(screen, QStringLiteral("8009876543210"));
    afterSale = firstRow();
    EXPECT_TRUE(ClickSaleButton(screen, QStringLiteral("Aggiorna")));
    EXPECT_TRUE(ClickSaleButton(screen, QStringLiteral("Aggiorna")));  // once more, on the empty screen
  });
  EXPECT_EQ(opened, "LAMP-9W 1");
  EXPECT_EQ(afterSale, "NAST-25 1");
  EXPECT_EQ(port.boxes().size(), 0) << port.boxes().value(0).text.toStdString();
  EXPECT_EQ(stock(QStringLiteral("LAMP-9W")), QStringLiteral("39"));
  EXPECT_EQ(stock(QStringLiteral("NAST-25")), QStringLiteral("14"));
  QStringList sales;
  for (const warehouse::REC_PNOT2v& p : warehouse::ReadJournalPostings(2026, warehouse::JournalKind::Warehouse))
    sales << p.nBolFat.trimmed() + u' ' + p.CodArt3.trimmed();
  EXPECT_EQ(sales, (QStringList{QStringLiteral("V-01 LAMP-9W"), QStringLiteral("V-02 NAST-25")}));
  // "Carica ultima Vendita effettuata" still finds the last sale posted.
  RetailSale().grid.rows.clear();
  ASSERT_TRUE(retail::LoadLastSale());
  EXPECT_EQ(firstRow(), "NAST-25 1");
}

// The screen's payment says "Carta" while the customer pays 50,00 in cash on the receipt form: the
// register is told cash, and "Aggiorna" posts the sale as the receipt was paid, so the day's
// takings count it as cash in the till.
TEST_F(CounterScreenTest, AReceiptPaidInCashIsPostedAsCashWhileTheScreenSaysCard) {
  testing_support::PtyPair pty;
  BRISOVAL_REQUIRE_INSTALLED_TOOL(pty.start(), "socat pseudo-terminal pair");
  retail::RegisterLink().RegisterDevicePath = pty.registerEnd();
  core::SystemData().RegisterShowCashForm = false;  // this cashier pays on the receipt form
  retail_testing::PayingReceiptForm receiptForm;    // 50,00 in cash
  retail::InstallReceiptWindows(&receiptForm);
  QString payment;
  atTheCounter([&](retail::TFormVenDet& screen) {
    TypeIntoSaleScreen(screen, QStringLiteral("8001234567890"));
    TypeIntoSaleCell(screen, 1, retail::kSaleQuantity, QStringLiteral("3"));
    screen.ComboPagamento->setCurrentIndex(1);
    payment = screen.ComboPagamento->isVisible() ? screen.ComboPagamento->currentText() : QString();
    EXPECT_TRUE(ClickSaleButton(screen, QStringLiteral("Scontrino")));
    EXPECT_TRUE(ClickSaleButton(screen, QStringLiteral("Aggiorna")));
  });
  EXPECT_EQ(payment, QStringLiteral("Carta"));
  EXPECT_TRUE(receiptForm.accepted);
  // 3 x 4,50 + 22 % = 16,47; the register's code of cash is 1.
  EXPECT_EQ(pty.read(4096, 500).toStdString(), "\"Lampadina LED 9W\"3*549H1R\r\n5000H1T\r\n");
  EXPECT_EQ(stock(QStringLiteral("LAMP-9W")), QStringLiteral("37"));
  retail::LoadRetailParametersSet();
  const retail::DailyTakings takings = retail::ReadDailyTakings(12, 12, 2026, retail::RetailParams());
  EXPECT_NEAR(takings.total, 16.47, 0.001);
  EXPECT_NEAR(takings.payments[0], 16.47, 0.001) << "in cash";
  EXPECT_NEAR(takings.payments[1], 0, 0.001) << "nothing by card";
  EXPECT_EQ(port.messageTexts(), QStringList{}) << "no box on the counter's road";
}

// On the touch page, with the receipt sent at once (no receipt window: the setting the test is
// about), "Scontrino" is tapped twice: once more while the register is being written, and once
// more queued, as a tap made while the screen did not answer is. The register gets the receipt
// once; the button takes taps again once it is sent.
TEST_F(CounterScreenTest, ASecondTapOnTheTouchReceiptWhileItIsSentSendsNothing) {
  testing_support::PtyPair pty;
  BRISOVAL_REQUIRE_INSTALLED_TOOL(pty.start(), "socat pseudo-terminal pair");
  retail::RegisterLink().RegisterDevicePath = pty.registerEnd();
  core::Customisation().ReceiptShowFromTouch = false;  // "Visualizza ... da Touch": the receipt goes at once
  bool enabledWhileSent = true, enabledAfter = false;
  int portOpened = 0;
  atTheCounter([&](retail::TFormVenDet& screen) {
    for (int i = 0; i < screen.Pages->count(); ++i)
      if (screen.Pages->tabText(i) == QLatin1String("Touch-screen"))
        QTest::mouseClick(screen.Pages->tabBar(), Qt::LeftButton, {}, screen.Pages->tabBar()->tabRect(i).center());
    ASSERT_EQ(screen.Pages->tabText(screen.Pages->currentIndex()), QStringLiteral("Touch-screen"));
    QPushButton* receipt = nullptr;
    for (QPushButton* b : screen.Pages->currentWidget()->findChildren<QPushButton*>())
      if (b->text() == QLatin1String("Scontrino") && b->isVisible()) receipt = b;
    ASSERT_NE(receipt, nullptr);
    TypeIntoSaleScreen(screen, QStringLiteral("8001234567890"));
    retail::RegisterLink().PortReady = [&] {
      if (portOpened++ > 0) return;
      enabledWhileSent = receipt->isEnabled();
      QTest::mouseClick(receipt, Qt::LeftButton);
      const QPoint at = receipt->rect().center();
      QCoreApplication::postEvent(receipt, new QMouseEvent(QEvent::MouseButtonPress, at, receipt->mapToGlobal(at),
                                                           Qt::LeftButton, Qt::LeftButton, {}));
      QCoreApplication::postEvent(receipt, new QMouseEvent(QEvent::MouseButtonRelease, at, receipt->mapToGlobal(at),
                                                           Qt::LeftButton, Qt::NoButton, {}));
    };
    QTest::mouseClick(receipt, Qt::LeftButton);
    QCoreApplication::processEvents();  // the queued tap, had it been left for later
    enabledAfter = receipt->isEnabled();
    retail::RegisterLink().PortReady = nullptr;
    port.answerNext(1);  // "Confermi uscita senza aggiornare"
  });
  EXPECT_EQ(portOpened, 1) << "the receipt was sent more than once";
  EXPECT_FALSE(enabledWhileSent);
  EXPECT_TRUE(enabledAfter);
  // 4,50 + 22 % = 5,49, nothing paid: the register's code of cash closes it.
  EXPECT_EQ(pty.read(4096, 500).toStdString(), "\"Lampadina LED 9W\"549H1R\r\n1T\r\n");
  EXPECT_EQ(port.messageTexts(), QStringList{});
}

// Just after midnight of the new year the cashier types 30/12/2026 on the "Dati " page for a sale
// of the old year and posts it; the next customer's sale, two minutes on, with no date typed, is of
// the day it is made: its stock movement goes into 2027's journal, not December's.
TEST_F(CounterScreenTest, ADateTheCashierTypedIsOfItsOwnSaleOnly) {
  core::SetFixedClock(QDateTime(QDate(2027, 1, 1), QTime(0, 5)));
  atTheCounter([&](retail::TFormVenDet& screen) {
    for (int i = 0; i < screen.Pages->count(); ++i)
      if (screen.Pages->tabText(i) == QLatin1String("Dati "))
        QTest::mouseClick(screen.Pages->tabBar(), Qt::LeftButton, {}, screen.Pages->tabBar()->tabRect(i).center());
    auto* date = screen.Pages->currentWidget()->findChild<core::TypedDateEdit*>();
    ASSERT_NE(date, nullptr);
    QTest::mouseClick(date, Qt::LeftButton);
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("30/12/2026"));
    QTest::keyClick(date, Qt::Key_Return);
    // Back to the code cell with the mouse, then the scan.
    const QModelIndex code = screen.Grid->currentIndex();
    QTest::mouseClick(screen.Grid->viewport(), Qt::LeftButton, {}, screen.Grid->visualRect(code).center());
    TypeIntoSaleScreen(screen, QStringLiteral("8001234567890"));
    EXPECT_TRUE(ClickSaleButton(screen, QStringLiteral("Aggiorna")));
    core::AdvanceClock(2 * 60 * 1000);  // 00:07
    TypeIntoSaleScreen(screen, QStringLiteral("8009876543210"));
    EXPECT_TRUE(ClickSaleButton(screen, QStringLiteral("Aggiorna")));
  });
  auto sales = [](int year) {
    QStringList out;
    for (const warehouse::REC_PNOT2v& p : warehouse::ReadJournalPostings(year, warehouse::JournalKind::Warehouse))
      out << p.nBolFat.trimmed() + u' ' + p.CodArt3.trimmed() + u' ' + core::DateText(p.PNG, p.PNM, p.PNA);
    return out;
  };
  EXPECT_EQ(sales(2026), QStringList{QStringLiteral("V-01 LAMP-9W 30/12/2026")});
  EXPECT_EQ(sales(2027), QStringList{QStringLiteral("V-02 NAST-25 01/01/2027")});
  EXPECT_EQ(port.messageTexts(), QStringList{});
}

// Leaving the screen with a sale typed asks "Confermi uscita senza aggiornare", whose "Sì" drops
// the sale: Invio answers "No", and the sale stays on the screen.
TEST_F(CounterScreenTest, InvioOnTheExitQuestionKeepsTheSaleBeingTyped) {
  QStringList asked, kept;
  bool stillOpen = false;
  atTheCounter([&](retail::TFormVenDet& screen) {
    TypeIntoSaleScreen(screen, QStringLiteral("8001234567890"));
    {
      testing_support::RealBoxes shown(testing_support::RealBoxes::By::Key, port);
      EXPECT_TRUE(ClickSaleButton(screen, QStringLiteral("Esci")));
      asked = shown.texts;
    }
    stillOpen = screen.isVisible();
    kept = rows();
    port.answerNext(1);  // "Sì" this time: the sale is left
  });
  EXPECT_EQ(asked, QStringList{QStringLiteral("Confermi uscita senza aggiornare")});
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(kept, QStringList{QStringLiteral("LAMP-9W 1")});
}

using testing_support::RealBoxes;

// Three codes scanned in a row as the screen opens, no click first: each makes its own line, and
// the cursor waits on the next line's code. No box, and Qt never writes a cell twice.
TEST_F(CounterScreenTest, CodesScannedInARowEachMakeTheirOwnLine) {
  const testing_support::ItemViewWarnings warnings;
  QStringList sold, boxes;
  std::pair<int, int> waiting;
  atTheCounter([&](retail::TFormVenDet& screen) {
    {
      RealBoxes shown(RealBoxes::By::Key, port);
      for (const char* code : {"8001234567890", "8009876543210", "8001234567890"})
        TypeIntoSaleScreen(screen, QString::fromLatin1(code));
      boxes = shown.texts;
    }
    sold = rows();
    waiting = cursor(screen);
    port.answerNext(1);  // "Confermi uscita senza aggiornare"
  });
  EXPECT_EQ(sold, (QStringList{QStringLiteral("LAMP-9W 1"), QStringLiteral("NAST-25 1"), QStringLiteral("LAMP-9W 1")}));
  EXPECT_EQ(waiting, std::make_pair(4, int(retail::kSaleCode)));
  EXPECT_EQ(boxes, QStringList{});
  EXPECT_EQ(warnings.seen(), QString());
}

// A quantity too large for the figures raises its box as the cell is left with Invio; the box
// closed with Invio on "Ok", or with a click on it, leaves the screen at work: the next code
// scanned makes the next line.
TEST_F(CounterScreenTest, ABoxRaisedByATypedCellClosedByKeyOrMouseLeavesTheSaleGoingOn) {
  const testing_support::ItemViewWarnings warnings;
  for (const RealBoxes::By by : {RealBoxes::By::Key, RealBoxes::By::Mouse}) {
    SCOPED_TRACE(by == RealBoxes::By::Key ? "Invio" : "click");
    core::AdvanceClock(10000);  // each sale a while after the last box was closed
    QStringList boxes, sold;
    atTheCounter([&](retail::TFormVenDet& screen) {
      TypeIntoSaleScreen(screen, QStringLiteral("8001234567890"));
      {
        RealBoxes shown(by, port);
        TypeIntoSaleCell(screen, 1, retail::kSaleQuantity, QStringLiteral("99999999999"));
        boxes = shown.texts;
      }
      TypeIntoSaleScreen(screen, QStringLiteral("8009876543210"));
      sold = rows();
      port.answerNext(1);  // "Confermi uscita senza aggiornare"
    });
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'\n').toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("Controllare i calcoli, valori numerici molto grandi")))
        << boxes[0].toStdString();
    ASSERT_EQ(sold.size(), 2) << sold.join(u'\n').toStdString();
    EXPECT_TRUE(sold[0].startsWith(QStringLiteral("LAMP-9W "))) << sold[0].toStdString();
    EXPECT_EQ(sold[1], QStringLiteral("NAST-25 1"));
  }
  EXPECT_EQ(warnings.seen(), QString());
}

// "Digita fino a ..." of the grid's menu, chosen on a cell of the column: Enter then moves right up
// to that column. The choice is kept for the next start. Up to "Prezzo", a code scanned goes on
// to its quantity (past the description the article filled), then to "%Sc", to "Prezzo" and to the
// next line's code; "Codice" makes each Enter a new line again.
TEST_F(CounterScreenTest, TheKeyColumnChosenFromTheGridMenuIsKeptForTheNextStart) {
  struct Case {
    int field;
    const char* caption;
    int keyColumn;
  };
  const Case cases[] = {{retail::kSalePrice, "Digita fino a \"Prezzo\"", 5},
                        {retail::kSaleCode, "Digita fino a \"Codice\"", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    QStringList captions;
    atTheCounter([&](retail::TFormVenDet& screen) {
      const QModelIndex cell = screen.Grid->model()->index(0, c.field);  // the layout of a new installation
      const QPoint at = screen.Grid->visualRect(cell).center();
      QTest::mouseClick(screen.Grid->viewport(), Qt::LeftButton, {}, at);
      QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* item : menu->actions()) captions << item->text();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().value(0)).center());
      });
      QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, screen.Grid->viewport()->mapToGlobal(at));
      QApplication::sendEvent(screen.Grid->viewport(), &rightClick);
    });
    EXPECT_EQ(captions.value(0), QString::fromUtf8(c.caption));
    newRun();  // the next start
    ASSERT_TRUE(startProgram());
    QString title;
    QStringList sold;
    std::vector<std::pair<int, int>> walk;
    atTheCounter([&](retail::TFormVenDet& screen) {
      title = screen.Grid->horizontalHeaderItem(c.keyColumn)->text();
      TypeIntoSaleScreen(screen, QStringLiteral("8001234567890"));
      walk.push_back(cursor(screen));
      if (c.keyColumn == 5) {
        TypeIntoSaleScreen(screen, QStringLiteral("2"));
        walk.push_back(cursor(screen));
        TypeIntoSaleScreen(screen, QString());
        walk.push_back(cursor(screen));
        TypeIntoSaleScreen(screen, QString());
        walk.push_back(cursor(screen));
      }
      sold = rows();
      port.answerNext(1);  // "Confermi uscita senza aggiornare"
    });
    EXPECT_EQ(retail::RetailParams().TypeUpToColumn, c.keyColumn);
    EXPECT_EQ(title, QLatin1Char('*') + QString::fromUtf8(c.caption).section(QLatin1Char('"'), 1, 1));
    using Walk = std::vector<std::pair<int, int>>;
    if (c.keyColumn == 5) {
      EXPECT_EQ(walk, (Walk{{1, retail::kSaleQuantity},
                            {1, retail::kSaleDiscount},
                            {1, retail::kSalePrice},
                            {2, retail::kSaleCode}}));
      EXPECT_EQ(sold, QStringList{QStringLiteral("LAMP-9W 2")});
    } else {
      EXPECT_EQ(walk, (Walk{{2, retail::kSaleCode}}));
    }
  }
}

// A code that finds no article, typed at the counter: with "Inserisci un nuovo articolo se il
// codice digitato non esiste" (on in a new installation) the new article's window opens, preset
// with the code as "Riporta su cod...", "articolo", "a barre" and "fornitore" say (a bar code to
// the bar code when none of the three is ticked); saved, the article makes the line. Without
// "Riporta su cod..." the window opens empty, and closed it leaves the code as typed; with the
// option off the screen beeps and no window opens.
TEST_F(CounterScreenTest, ACodeNotInTheArchiveOpensTheNewArticlePresetAsTheOptionsSay) {
  struct Case {
    const char* name;
    const char* typed;
    bool newArticle, keepCode, article, barcode, supplier;
    bool opens;
    const char* presetInto;  // of code, bar code and supplier code, those holding the typed text ("cbs")
    bool save;
  };
  const Case cases[] = {
      {"new installation", "FARO-12", true, true, false, false, false, true, "c", true},
      {"an EAN-13 code", "4006381333931", true, true, false, false, false, true, "b", true},
      {"bar code and supplier", "RS-0042", true, true, false, true, true, true, "bs", true},
      {"code not kept", "FARO-13", true, false, true, false, false, true, "", false},
      {"no new article", "FARO-14", false, true, false, false, false, false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core::CustomisationState& o = core::Customisation();
    o.RetailSaleInsertNewArticle = c.newArticle;
    o.RetailSaleCopyToCode = c.keepCode;
    o.RetailSaleSearchArticle = c.article;
    o.RetailSaleSearchBarcode = c.barcode;
    o.RetailSaleSearchSupplier = c.supplier;
    port.clear();
    const QString typed = QString::fromLatin1(c.typed);
    QString presetInto, savedCode, line;
    bool opened = false;
    atTheCounter([&](retail::TFormVenDet& screen) {
      const storage::PArchivio articles = storage::ArticlesArchive();
      const auto field = [&articles](int predefined) {
        return masters::MasterFieldValue(storage::GetPredefinedFieldNumber(articles, predefined)).trimmed();
      };
      testing_support::ModalScript entry({testing_support::On<masters::TFormInser>([&](masters::TFormInser& f) {
        opened = true;
        const std::pair<char, int> fields[] = {
            {'c', storage::kArtCode}, {'b', storage::kArtBarcode}, {'s', storage::kArtSupplierCode}};
        for (const auto& [letter, predefined] : fields)
          if (field(predefined) == typed) presetInto += QLatin1Char(letter);
        savedCode = field(storage::kArtCode);  // the code typed, or the one the archive gives itself
        if (c.save)
          f.BitBtn_SalvaClick();
        else
          f.close();
      })});
      masters::MasterEntryForm();  // the program's window of a new record
      entry.start();
      TypeIntoSaleScreen(screen, typed);
      masters::InstallMasterEntryDialog(nullptr);
      line = QString::fromStdString(firstRow());
      port.answerNext(1);  // "Confermi uscita senza aggiornare"
    });
    EXPECT_EQ(opened, c.opens);
    EXPECT_EQ(presetInto, QString::fromLatin1(c.presetInto));
    // Saved, the new article makes the line; otherwise the code stays as typed.
    EXPECT_EQ(line, c.save ? savedCode + QStringLiteral(" 1") : typed + u' ');
    if (c.save) EXPECT_NE(documents::FindArticle(savedCode, 1), nullptr);
    EXPECT_EQ(port.beeps(), c.newArticle ? 0 : 1);
  }
}

// A code found by no article but held by the codes of some: "Consenti la ricerca con parte del
// codice articolo" lists them; the list closed without a choice ends there, with no new article
// offered and no beep, the code left as typed.
// The new-record window as a count of its openings.
struct CountedEntry : masters::MasterEntryDialog {
  int opened = 0;
  void runModal(bool) override { ++opened; }
};

TEST_F(CounterScreenTest, APartOfCodeListLeftWithoutAChoiceOffersNoNewArticle) {
  ASSERT_TRUE(core::Customisation().RetailSaleSearchPartOfCode);
  ASSERT_TRUE(core::Customisation().RetailSaleInsertNewArticle);
  masters::TFormRicer search;
  masters::InstallSearchDialog(&search);
  CountedEntry entry;
  int listed = 0;
  QString line;
  atTheCounter([&](retail::TFormVenDet& screen) {
    testing_support::ModalScript list({testing_support::On<masters::TFormRicer>([&listed](masters::TFormRicer& f) {
      listed = f.DrawGrid1->model()->rowCount();
      f.close();
    })});
    masters::InstallMasterEntryDialog(&entry);
    list.start();
    TypeIntoSaleScreen(screen, QStringLiteral("-"));  // LAMP-9W and NAST-25
    masters::InstallMasterEntryDialog(nullptr);
    line = QString::fromStdString(firstRow());
    port.answerNext(1);  // "Confermi uscita senza aggiornare"
  });
  masters::InstallSearchDialog(nullptr);
  EXPECT_GE(listed, 2);
  EXPECT_EQ(entry.opened, 0);
  EXPECT_EQ(line, QStringLiteral("- "));
  EXPECT_EQ(port.beeps(), 0);
}

// The search as a cashier who ticks every article it lists and confirms.
struct ChoosingEveryArticle : masters::SearchDialog {
  void runModal() override {
    for (storage::PuntElem e = storage::ArticlesArchive()->PE; e; e = e->Psucc) e->ValidoSel = true;
    masters::Search().confirmed = true;
  }
};

// "Ricerca" of the tool bar with two articles chosen: both come in from the cursor's row, and the
// cursor waits on the code of the row after them for the next scan.
TEST_F(CounterScreenTest, ArticlesChosenInTheSearchLeaveTheCursorAfterThem) {
  ChoosingEveryArticle search;
  masters::InstallSearchDialog(&search);
  QStringList lines;
  std::pair<int, int> waiting;
  atTheCounter([&](retail::TFormVenDet& screen) {
    for (QAction* a : screen.Tools->actions())
      if (a->text() == QStringLiteral("Ricerca")) a->trigger();
    lines = rows();
    waiting = cursor(screen);
    port.answerNext(1);  // "Confermi uscita senza aggiornare"
  });
  masters::InstallSearchDialog(nullptr);
  EXPECT_EQ(lines, (QStringList{QStringLiteral("LAMP-9W 1"), QStringLiteral("NAST-25 1")}));
  EXPECT_EQ(waiting, std::make_pair(3, int(retail::kSaleCode)));
}

// The screen opens on the archives as they are: articles not in memory (another station changed
// them, or none was read yet) are read first, so the first code scanned finds its article.
TEST_F(CounterScreenTest, TheScreenReadsTheArticlesItSells) {
  storage::FreeAllMasterArchives();
  std::string line;
  atTheCounter([&](retail::TFormVenDet& screen) {
    TypeIntoSaleScreen(screen, QStringLiteral("8001234567890"));
    line = firstRow();
    port.answerNext(1);  // "Confermi uscita senza aggiornare"
  });
  EXPECT_EQ(line, "LAMP-9W 1");
}

// The cash-book account the user had active is his again once the screen closes, whatever account
// the screen made active meanwhile (a card of the cash book looked at from its menu).
TEST_F(CounterScreenTest, TheActiveCashBookAccountIsGivenBackAtClosing) {
  core::Customisation().ActiveAccountCode = QStringLiteral("03");
  atTheCounter([&](retail::TFormVenDet&) { accounts::ActivateAccountNumber(9, true); });
  EXPECT_EQ(core::Customisation().ActiveAccountCode, QStringLiteral("03"));
}

// "Quando si modifica l'importo ricalcolare ... " "lo Sconto" ticked on the "Parametri" page is kept
// for the next start: an amount typed then gives the line its discount.
TEST_F(CounterScreenTest, TheAmountRuleTickedIsKeptForTheNextStart) {
  const auto box = [](retail::TFormVenDet& screen, const char* name) {
    return screen.findChild<QCheckBox*>(QLatin1String(name));
  };
  atTheCounter([&](retail::TFormVenDet& screen) {
    for (int i = 0; i < screen.Pages->count(); ++i)
      if (screen.Pages->tabText(i) == QStringLiteral("Parametri")) screen.Pages->setCurrentIndex(i);
    ASSERT_NE(box(screen, "CheckBox_ModImpSc"), nullptr);
    QTest::mouseClick(box(screen, "CheckBox_ModImpSc"), Qt::LeftButton);
  });
  stopRun(view);  // the program closed by its user
  newRun();       // the next start
  ASSERT_TRUE(startProgram());
  bool ticked = false;
  QString discount;
  atTheCounter([&](retail::TFormVenDet& screen) {
    ticked = box(screen, "CheckBox_ModImpSc")->isChecked();
    TypeIntoSaleScreen(screen, QStringLiteral("8001234567890"));  // 4,50
    TypeIntoSaleCell(screen, 1, retail::kSaleAmount, QStringLiteral("4,05"));
    discount = RetailSale().grid.row(1)[retail::kSaleDiscount];
    port.answerNext(1);  // "Confermi uscita senza aggiornare"
  });
  EXPECT_TRUE(ticked);
  EXPECT_EQ(discount, QStringLiteral("10"));
}

// The customer's name typed on the "Dati " page stays as the codes are scanned after it.
TEST_F(CounterScreenTest, TheCustomerTypedOnThePageStaysAsCodesAreScanned) {
  QString shown, kept;
  atTheCounter([&](retail::TFormVenDet& screen) {
    screen.ComboRif->lineEdit()->clear();
    QTest::keyClicks(screen.ComboRif->lineEdit(), QStringLiteral("Bianchi Luigi"));
    TypeIntoSaleScreen(screen, QStringLiteral("8001234567890"));
    shown = screen.ComboRif->currentText();
    kept = RetailSale().reference;
    port.answerNext(1);  // "Confermi uscita senza aggiornare"
  });
  EXPECT_EQ(shown, QStringLiteral("Bianchi Luigi"));
  EXPECT_EQ(kept, QStringLiteral("Bianchi Luigi"));
}

// "Reso Merce" ticked names the sale a customer's return; unticked, the sale goes back to the
// shop's own customer kept with "Memorizza dati default" (the window's caption with it), not to
// the screen's title: here "Bar Centrale", and on a new installation its "Vendita al dettaglio".
TEST_F(CounterScreenTest, AReturnUntickedGoesBackToTheShopsDefaultCustomer) {
  auto clickPage = [](retail::TFormVenDet& screen, const QString& title) {
    for (int i = 0; i < screen.Pages->count(); ++i)
      if (screen.Pages->tabText(i) == title)
        QTest::mouseClick(screen.Pages->tabBar(), Qt::LeftButton, {}, screen.Pages->tabBar()->tabRect(i).center());
  };
  struct Shown {
    QString customer, caption;
  };
  for (const QString& stored : {QString(), QStringLiteral("Bar Centrale")}) {
    SCOPED_TRACE(stored.toStdString());
    Shown asReturn, afterReturn;
    atTheCounter([&](retail::TFormVenDet& screen) {
      if (!stored.isEmpty()) {
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        clickPage(screen, QStringLiteral("Dati "));
        QTest::mouseClick(screen.ComboRif->lineEdit(), Qt::LeftButton);
        screen.ComboRif->lineEdit()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), stored);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (QPushButton* b : screen.findChildren<QPushButton*>())
          if (b->text() == QLatin1String("Memorizza dati default")) QTest::mouseClick(b, Qt::LeftButton);
      }
      clickPage(screen, QStringLiteral("Totali"));
      QTest::mouseClick(screen.CheckReso, Qt::LeftButton, {}, QPoint(6, screen.CheckReso->height() / 2));
      asReturn = {screen.ComboRif->currentText(), screen.windowTitle()};
      QTest::mouseClick(screen.CheckReso, Qt::LeftButton, {}, QPoint(6, screen.CheckReso->height() / 2));
      afterReturn = {screen.ComboRif->currentText(), screen.windowTitle()};
    });
    EXPECT_EQ(asReturn.customer, QStringLiteral("Reso Merce Cliente - "));
    EXPECT_EQ(asReturn.caption, QStringLiteral(" > > >  Reso Merce Cliente - "));
    const QString shop = stored.isEmpty() ? QStringLiteral("Vendita al dettaglio") : stored;
    EXPECT_EQ(afterReturn.customer, shop);
    EXPECT_EQ(afterReturn.caption, QStringLiteral(" > > >  ") + shop);
  }
}

// A loyalty card read into the code cell makes its holder the sale's customer (the screen's pages
// no longer write the customer they showed before over it) and puts no article in the row: with
// Enter going up to "Prezzo", the cursor goes on to the description, not past it.
TEST_F(CounterScreenTest, ALoyaltyCardReadNamesTheHolderAndIsNoArticleForEnter) {
  const QString card = QStringLiteral("RSSMRA85T10A562S");
  core::SystemData().LoyaltyCardsEnabled = true;  // this shop gives loyalty cards
  masters::MasterEntryForm();
  masters::ClearMasterPresetValues();
  masters::AddMasterPresetValue(QStringLiteral("Rossi Mario"), storage::kPartyName);
  masters::AddMasterPresetValue(card, storage::kPartyFiscalCode);
  testing_support::ModalScript client(
      {testing_support::On<masters::TFormInser>([](masters::TFormInser& f) { f.BitBtn_SalvaClick(); })});
  client.start();
  ASSERT_TRUE(masters::InsertMasterRecord(storage::ClientsArchive(), {.applyPresets = true}));
  masters::InstallMasterEntryDialog(nullptr);
  port.clear();
  retail::LoadRetailParametersSet();
  retail::RetailParams().TypeUpToColumn = 5;  // "Digitare dati fino a" "Prezzo", as a saved choice
  ASSERT_TRUE(retail::SaveRetailParametersSet());
  std::pair<int, int> waiting;
  QString holder, page;
  atTheCounter([&](retail::TFormVenDet& screen) {
    TypeIntoSaleScreen(screen, card);
    waiting = cursor(screen);
    holder = RetailSale().reference;
    page = screen.Pages->tabText(screen.Pages->currentIndex());
  });
  EXPECT_EQ(holder, QStringLiteral("Rossi Mario"));
  EXPECT_EQ(waiting, std::make_pair(1, int(retail::kSaleDescription)));
  EXPECT_EQ(page, QStringLiteral("Dati "));  // the holder's data brought forward
  // On a touch page the cashier stays on it.
  atTheCounter([&](retail::TFormVenDet& screen) {
    for (int i = 0; i < screen.Pages->count(); ++i)
      if (screen.Pages->tabText(i) == QStringLiteral("Touch-screen")) screen.Pages->setCurrentIndex(i);
    screen.Grid->setFocus();
    TypeIntoSaleScreen(screen, card);
    page = screen.Pages->tabText(screen.Pages->currentIndex());
  });
  EXPECT_EQ(page, QStringLiteral("Touch-screen"));
}

// The "Archivio" menu of the screen, opened by a click on its title: the items it shows.
QStringList ShownArchiveItems(retail::TFormVenDet& screen) {
  auto* bar = screen.findChild<QMenuBar*>();
  QAction* title = nullptr;
  for (QAction* a : bar ? bar->actions() : QList<QAction*>{})
    if (a->text() == QStringLiteral("Archivio")) title = a;
  if (title == nullptr) return {QStringLiteral("<no Archivio menu>")};
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
  for (int round = 0; round < 100 && !title->menu()->isVisible(); ++round) QApplication::processEvents();
  QStringList shown;
  for (QAction* a : title->menu()->actions())
    if (a->isVisible() && !a->isSeparator()) shown << a->text();
  title->menu()->close();
  return shown;
}

// The history and off-line items of "Archivio" by the installation's off-line mode and the history
// option (the settings are the subject): an off-line station saves and reads its sales, the main
// station reads them and takes them in; elsewhere neither. A sale updated at an off-line station
// waits for the main station: the station itself neither offers nor runs the import, so the sale
// is counted once.
TEST_F(CounterScreenTest, TheArchiveMenuFollowsTheOffLineMode) {
  const QString history = QStringLiteral("Salva nello Storico"),
                saveOffLine = QStringLiteral("Salva Vendita in off-line"),
                readOffLine = QStringLiteral("Leggi da Vendite in off-line"),
                import = QStringLiteral("Scarica Vendite fatte in off-line");
  struct Case {
    int mode;
    bool keepHistory;
    QStringList shown;  // of the four items
  } cases[] = {
      {0, false, {}},
      {0, true, {history}},
      {1, false, {saveOffLine, readOffLine}},
      {2, true, {history, readOffLine, import}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.keepHistory);
    core::SystemData().OffLineMode = c.mode;
    retail::LoadRetailParametersSet();
    retail::RetailParams().RetailKeepHistory = c.keepHistory;
    ASSERT_TRUE(retail::SaveRetailParametersSet());
    QStringList shown;
    atTheCounter([&](retail::TFormVenDet& screen) { shown = ShownArchiveItems(screen); });
    QStringList ofTheFour;
    for (const QString& item : shown)
      if (QStringList{history, saveOffLine, readOffLine, import}.contains(item)) ofTheFour << item;
    EXPECT_EQ(ofTheFour, c.shown);
    EXPECT_TRUE(shown.contains(QStringLiteral("Leggi dallo Storico")));
  }

  // An off-line station: one sale updated, its files waiting for the main station.
  core::SystemData().OffLineMode = 1;
  retail::RetailParams().RetailKeepHistory = false;
  ASSERT_TRUE(retail::SaveRetailParametersSet());
  port.clear();
  atTheCounter([&](retail::TFormVenDet& screen) {
    TypeIntoSaleScreen(screen, QStringLiteral("8001234567890"));
    EXPECT_TRUE(ClickSaleButton(screen, QStringLiteral("Aggiorna")));
  });
  EXPECT_EQ(port.boxes().size(), 0) << port.boxes().value(0).text.toStdString();
  EXPECT_EQ(stock(QStringLiteral("LAMP-9W")), QStringLiteral("39"));
  ASSERT_EQ(retail::PendingOffLineSales().size(), 1);
  EXPECT_EQ(retail::ImportOffLineSales(), 0) << "the station posts its own sale again";
  EXPECT_EQ(stock(QStringLiteral("LAMP-9W")), QStringLiteral("39"));
  EXPECT_EQ(retail::PendingOffLineSales().size(), 1);
  // The main station takes it in.
  core::SystemData().OffLineMode = 2;
  EXPECT_EQ(retail::ImportOffLineSales(), 1);
  EXPECT_EQ(retail::PendingOffLineSales().size(), 0);
  EXPECT_EQ(port.messageTexts().value(port.messageTexts().size() - 1),
            QStringLiteral("Contabilizzata una sola vendita"));
}

// "Assegna il totale uguale a ..." proposes the total the screen shows (VAT on the net prices of a
// new installation added) and reaches the total typed there: "OK" on the proposal changes no line,
// a round total typed on the current row is the total shown afterwards; on a customer's return as
// on a sale.
TEST_F(CounterScreenTest, TheTotalAssignedIsTheTotalTheScreenShows) {
  entry::InstallAssignTotalForm();
  struct Case {
    bool isReturn;
    QString typed;  // empty: the proposal confirmed as it is
    QString shown;  // the screen's total afterwards
  };
  for (const Case& c :
       {Case{false, QString(), QStringLiteral("18,91")}, Case{false, QStringLiteral("20,00"), QStringLiteral("20,00")},
        Case{true, QString(), QStringLiteral("-18,91")},
        Case{true, QStringLiteral("-20,00"), QStringLiteral("-20,00")}}) {
    SCOPED_TRACE((c.typed + (c.isReturn ? " on a return" : " on a sale")).toStdString());
    QString proposed, shown;
    QStringList before, after;
    atTheCounter([&](retail::TFormVenDet& screen) {
      TypeIntoSaleScreen(screen, QStringLiteral("8001234567890"));  // 4,50 + 22 %
      TypeIntoSaleCell(screen, 1, retail::kSaleQuantity, QStringLiteral("3"));
      TypeIntoSaleScreen(screen, QStringLiteral("8009876543210"));  // 2,00 + 22 %
      if (c.isReturn)
        QTest::mouseClick(screen.CheckReso, Qt::LeftButton, {}, QPoint(6, screen.CheckReso->height() / 2));
      const auto lines = [] {
        QStringList all;
        for (int r = 1; r <= retail::UsedSaleRows(RetailSale().grid); ++r)
          all << RetailSale().grid.row(r)[retail::kSalePrice] + u'/' + RetailSale().grid.row(r)[retail::kSaleAmount];
        return all;
      };
      before = lines();
      // The cursor on the tape's row (one piece: a cent of its price is a cent and a bit of total).
      const QModelIndex tape = screen.Grid->model()->index(
          1, retail::SaleColumnOfField(retail::kSaleCode, retail::RetailParams().CustomColumnOrder,
                                       retail::RetailParams().ColumnOrder));
      QTest::mouseClick(screen.Grid->viewport(), Qt::LeftButton, {}, screen.Grid->visualRect(tape).center());
      testing_support::ModalScript dialog({testing_support::On<entry::TFormLegTot>([&](entry::TFormLegTot& d) {
        proposed = d.Edit1->text();
        if (!c.typed.isEmpty()) {
          QTest::mouseClick(d.Edit1, Qt::LeftButton);
          testing_support::PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
          testing_support::TypeWhereTheFocusIs(c.typed);
        }
        for (QAbstractButton* scope : d.RadioGroup1Buttons->buttons())
          if (scope->text() == QStringLiteral("la riga attuale"))
            QTest::mouseClick(scope, Qt::LeftButton, {}, QPoint(6, scope->height() / 2));
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);  // "OK"
      })});
      dialog.start();
      for (QAction* a : screen.findChildren<QAction*>())
        if (a->text() == QStringLiteral("Assegna il totale uguale a ...")) a->trigger();
      EXPECT_EQ(dialog.done(), 1u);
      after = lines();
      shown = screen.LabelTotale->text();
      port.answerNext(1);  // "Confermi uscita senza aggiornare"
    });
    EXPECT_EQ(proposed, c.isReturn ? QStringLiteral("-18,91") : QStringLiteral("18,91"));
    EXPECT_EQ(shown, c.shown) << after.join(u' ').toStdString();
    if (c.typed.isEmpty()) EXPECT_EQ(after, before);
  }
  entry::InstallAssignTotalWindow(nullptr);
}

// "Visualizza Foto", of the "Articoli" menu as of the "Stampa" menu, is offered on a row whose
// article is found, and not on a row typed by hand without a code (where it would do nothing).
TEST_F(CounterScreenTest, ThePhotoIsOfferedOnlyOnARowWithItsArticle) {
  QStringList offered;
  atTheCounter([&](retail::TFormVenDet& screen) {
    TypeIntoSaleScreen(screen, QStringLiteral("8001234567890"));
    TypeIntoSaleCell(screen, 2, retail::kSaleDescription, QStringLiteral("Nota a mano"));
    for (const int row : {2, 1}) {
      const QModelIndex cell = screen.Grid->model()->index(
          row - 1, retail::SaleColumnOfField(retail::kSaleDescription, retail::RetailParams().CustomColumnOrder,
                                             retail::RetailParams().ColumnOrder));
      QTest::mouseClick(screen.Grid->viewport(), Qt::LeftButton, {}, screen.Grid->visualRect(cell).center());
      QStringList items;
      for (QAction* a : screen.findChildren<QAction*>())
        if (a->text() == QStringLiteral("Visualizza Foto")) items << QString(a->isEnabled() ? u'+' : u'-');
      offered << QString::number(row) + u' ' + items.join(QString());
    }
    port.answerNext(1);  // "Confermi uscita senza aggiornare"
  });
  EXPECT_EQ(offered.join(u'|'), QStringLiteral("2 --|1 ++"));
}

}  // namespace counter_screen_test
