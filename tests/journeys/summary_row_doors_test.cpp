// Journey: the row actions of a summary's pop-up enter the roads their menus use. "Duplica" of
// the third of three invoices printed and posted, and "Trasferisci nelle Fatture" of a quote, each
// chosen with the keys in the pop-up the right click opens: the new document takes the next
// number and opens in the editor, and every document already there stays byte for byte as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include "core/program_log.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_labels.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/forms/documents_maintenance_form.h"
#include "documents/header_packing.h"
#include "documents/line_packing.h"
#include "documents/maintenance_windows.h"
#include "entry/document_save.h"
#include "entry/forms/document_number_form.h"
#include "entry/forms/header_editor_form.h"
#include "entry/forms/line_editor_form.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "shell/main_commands.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"
#include "summaries/document_summary.h"
#include "summaries/forms/articles_summary_form.h"
#include "summaries/forms/document_summary_form.h"
#include "summaries/forms/summary_filter_form.h"
#include "summaries/forms/summary_tools_bar.h"

namespace summary_row_doors_journey {

using journeys::ModalScript;

// A document as its files hold it: header, key and lines packed as they are stored.
QByteArray StoredBytes(int kind, int number) {
  const documents::DocumentReadResult read = documents::ReadDocument({kind, 2026, 0, number});
  if (!read) return QByteArrayLiteral("<not there>");
  documents::Document d = *read.document;
  QByteArray bytes = documents::PackDocumentHeader(d.head()) + documents::PackKeyRecord(d.key);
  for (const documents::ARTC* l = d.lines.first(); l != nullptr; l = l->Pasucc)
    bytes += documents::PackDocumentLine(l->REC);
  return bytes;
}

// The summary's row of document `number` chosen with a click, then its pop-up opened with a right
// click and the items of `path` (a sub-menu, then its item) reached with the arrow keys and
// chosen with Invio, as the user moves through the menus. The captions the walk passed.
QStringList ChooseFromRowPopUp(summaries::TFormRiepil& form, const summaries::DocumentSummaryState& s, int number,
                               const QStringList& path) {
  int row = -1;
  for (int i = 0; i < s.list.documents.size(); ++i)
    if (s.list.documents[i].number == number) row = i;
  EXPECT_GE(row, 0) << "document " << number << " not listed";
  QTableView& grid = *form.JvSg;
  const QModelIndex cell = grid.model()->index(std::max(row, 0), 1);
  grid.scrollTo(cell);
  const QPoint at = grid.visualRect(cell).center();
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, grid.viewport()->mapToGlobal(at));
  QApplication::sendEvent(grid.viewport(), &rightClick);
  QStringList passed;
  for (int step = 0; step < path.size(); ++step) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) {
      ADD_FAILURE() << "no menu open for " << path[step].toStdString();
      return passed;
    }
    // Down until the item is the active one (the first press lands on the first item).
    for (int press = 0;
         press <= menu->actions().size() && !(menu->activeAction() && menu->activeAction()->text() == path[step]);
         ++press)
      QTest::keyClick(menu, Qt::Key_Down);
    if (!menu->activeAction() || menu->activeAction()->text() != path[step]) {
      ADD_FAILURE() << path[step].toStdString() << " not in the pop-up";
      menu->close();
      return passed;
    }
    passed << path[step];
    QTest::keyClick(menu, step + 1 < path.size() ? Qt::Key_Right : Qt::Key_Return);
  }
  return passed;
}

// The article lines of a document as "code quantity" (a transfer's reference lines left out).
QStringList LinesOf(int kind, int number) {
  const documents::DocumentReadResult read = documents::ReadDocument({kind, 2026, 0, number});
  QStringList lines;
  if (!read) return {QStringLiteral("<not there>")};
  for (const documents::ARTC* l = read.document->lines.first(); l != nullptr; l = l->Pasucc)
    if (!l->REC.CODART.trimmed().isEmpty()) lines << l->REC.CODART.trimmed() + u' ' + QString::number(l->REC.QTA1);
  return lines;
}
int PartyOf(int kind, int number) {
  const documents::DocumentReadResult read = documents::ReadDocument({kind, 2026, 0, number});
  return read ? read.document->head().NOMECLIFATT : -1;
}
bool PostedOf(int kind, int number) {
  const documents::DocumentReadResult read = documents::ReadDocument({kind, 2026, 0, number});
  return read && read.document->head().ScaricatoMag != 0;
}

// The summary's row of document `number` chosen with a click on it.
void ClickRow(summaries::TFormRiepil& form, const summaries::DocumentSummaryState& s, int number) {
  int row = -1;
  for (int i = 0; i < s.list.documents.size(); ++i)
    if (s.list.documents[i].number == number) row = i;
  ASSERT_GE(row, 0) << "document " << number << " not listed";
  const QModelIndex cell = form.JvSg->model()->index(row, 1);
  form.JvSg->scrollTo(cell);
  QTest::mouseClick(form.JvSg->viewport(), Qt::LeftButton, {}, form.JvSg->visualRect(cell).center());
}

// The drill's predefined field as the articles' file holds it.
QString DrillField(int predefined) {
  storage::PArchivio articles = storage::ArticlesArchive();
  EXPECT_TRUE(storage::LoadArchive(articles, QStringLiteral("ARTICOLI"), false, true));
  return articles->PE ? storage::GetElementPredefinedField(articles, articles->PE, predefined).trimmed() : QString();
}
constexpr int kCommitted = 47, kIncoming = 49;

class SummaryRowDoorsJourney : public testing_support::FreshInstallationTest {
 protected:
  QStringList takeBoxes() { return journeys::TakeBoxTexts(port); }

  // The kind's summary window, the pop-up of document `number`'s row and `path` chosen in it; the
  // new document opens in the editor (on its lines, through the header when that comes first) and
  // the user leaves it with "Annulla". The number it opened (0: none) and the documents the
  // summary then lists.
  struct PopUpRun {
    int opened = 0;
    qsizetype listed = 0;
  };
  PopUpRun transferFromPopUp(int kind, int number, const QStringList& path) {
    PopUpRun run;
    entry::InstallHeaderEditorForms();
    entry::InstallLineEditorForm();
    summaries::DocumentSummaryState s = journeys::KindSummary(kind, summaries::SummaryMode::Summary);
    summaries::TFormRiepil form;
    form.prepare(s);
    form.show();
    ModalScript script({[&run](QWidget* w) {
      if (auto* header = dynamic_cast<entry::TFormMfat1*>(w)) {
        header->Button_Dettaglio->click();
        return false;
      }
      auto* lines = dynamic_cast<entry::TFormMfat3*>(w);
      if (lines == nullptr) return false;
      run.opened = documents::Doc().CurrentDocNumber;
      lines->findChild<QPushButton*>(QStringLiteral("BitBtn_Annulla"))->click();
      return true;
    }});
    script.start();
    EXPECT_EQ(ChooseFromRowPopUp(form, s, number, path), path);
    entry::InstallLineEditorWindow(nullptr);
    entry::InstallGridToDocument(nullptr);
    run.listed = s.list.documents.size();
    return run;
  }

  // "Modifica" of the order from the main menu, its header's fulfilled box set as given (after
  // "Modifica", which opens the state boxes) and the order saved from the header.
  void saveOrderFulfilled(int number, bool fulfilled) {
    bool ticked = false;
    const std::size_t done = journeys::ModifyDocumentFromMenu(
        view, 3,
        {
            testing_support::On<entry::TFormNumFat>([number](entry::TFormNumFat& f) {
              if (!f.CheckBox_Mod->isChecked()) f.CheckBox_Mod->click();
              f.SpinEdit1->setValue(number);
              f.BitBtn1->click();
            }),
            [&](QWidget* w) {
              if (auto* lines = dynamic_cast<entry::TFormMfat3*>(w)) {
                lines->findChild<QPushButton*>(QStringLiteral("BitBtn_Testata"))->click();
                return false;
              }
              auto* header = dynamic_cast<entry::TFormMfat1*>(w);
              if (header == nullptr) return false;
              EXPECT_EQ(header->CheckBox3->text(), QStringLiteral("Evaso"));
              // The state boxes open to changes with "Modifica".
              if (!header->CheckBox6->isChecked()) QTest::mouseClick(header->CheckBox6, Qt::LeftButton);
              if (header->CheckBox3->isChecked() != fulfilled) QTest::mouseClick(header->CheckBox3, Qt::LeftButton);
              ticked = header->CheckBox3->isChecked() == fulfilled;
              QTest::mouseClick(header->Button_Salva, Qt::LeftButton);
              return true;
            },
        });
    ASSERT_EQ(done, 2u) << "the windows of order " << number << " stopped at step " << done;
    EXPECT_TRUE(ticked);
  }
};

TEST_F(SummaryRowDoorsJourney, DuplicaAndTrasferisciFromThePopUpMakeTheNextDocumentAndLeaveTheOthers) {
  journeys::EnterMorettiClient();
  journeys::EnterDrillArticle();
  // Three invoices printed and posted to every book, then a quote.
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    ASSERT_NO_FATAL_FAILURE(
        journeys::TypeDocument(view, 1, QStringLiteral("12"), {{QStringLiteral("TRP-18"), QString::number(n)}}));
    ASSERT_NO_FATAL_FAILURE(
        journeys::PrintAndPost(1, n, {.warehouse = true, .statement = true, .deadlines = true, .cashBook = true},
                               pathOf(QStringLiteral("fattura%1.pdf").arg(n))));
  }
  ASSERT_NO_FATAL_FAILURE(
      journeys::TypeDocument(view, 4, QStringLiteral("12"), {{QStringLiteral("TRP-18"), QStringLiteral("7")}}));
  EXPECT_EQ(takeBoxes(), QStringList{}) << "typing and posting";
  QList<QByteArray> invoices;
  for (int n = 1; n <= 3; ++n) invoices << StoredBytes(1, n);

  // "Duplica" of invoice 3 into the first series: invoice 4 opens in the editor.
  const PopUpRun duplicated = transferFromPopUp(1, 3, {QStringLiteral("Duplica"), documents::SeriesNameOf(1, 0)});
  EXPECT_EQ(takeBoxes(), QStringList{QStringLiteral("La duplicazione ha generato il doc. 4")});
  EXPECT_EQ(duplicated.opened, 4);
  EXPECT_EQ(duplicated.listed, 4) << "the summary lists the new invoice";
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(StoredBytes(1, n) == invoices[n - 1]) << "invoice " << n << " changed";
  EXPECT_EQ(LinesOf(1, 4), LinesOf(1, 3));
  EXPECT_EQ(PartyOf(1, 4), PartyOf(1, 3));
  EXPECT_FALSE(PostedOf(1, 4)) << "a copy is not posted";
  invoices << StoredBytes(1, 4);

  // "Trasferisci nelle Fatture" of the quote, into the first series: invoice 5.
  const PopUpRun transferred = transferFromPopUp(
      4, 1, {QStringLiteral("Trasferisci ") + documents::GetInInvoicesPhrase(), documents::SeriesNameOf(1, 0)});
  EXPECT_EQ(takeBoxes(), QStringList{QStringLiteral("Il trasferimento ha generato il doc. 5")});
  EXPECT_EQ(transferred.opened, 5);
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(StoredBytes(1, n) == invoices[n - 1]) << "invoice " << n << " changed";
  EXPECT_EQ(LinesOf(1, 5), LinesOf(4, 1));
  EXPECT_EQ(PartyOf(1, 5), PartyOf(4, 1));
  const documents::DocumentReadResult quote = documents::ReadDocument({4, 2026, 0, 1});
  ASSERT_TRUE(quote);
  EXPECT_EQ(quote.document->head().ScaricatoMag, 4) << "the quote is marked as gone into an invoice";
  EXPECT_EQ(int(quote.document->head().ImpIncasso), 5);
}

// "Evaso", "Trasferito" and "No Trasf." of the orders' summary move the drill's committed quantity
// as the editor's save of an order with the same mark does, closing it and opening it again.
TEST_F(SummaryRowDoorsJourney, OrderMarksOfTheSummaryMoveTheCommittedQuantityAsTheEditorsSave) {
  core::SystemData().ManageCommittedQuantity = true;  // the committed quantity is what the test is about
  journeys::EnterMorettiClient();
  journeys::EnterDrillArticle();
  for (int n = 1; n <= 3; ++n)
    ASSERT_NO_FATAL_FAILURE(
        journeys::TypeDocument(view, 3, QStringLiteral("12"), {{QStringLiteral("TRP-18"), QStringLiteral("10")}}));
  ASSERT_EQ(DrillField(kCommitted), QStringLiteral("30")) << "three open orders of 10";
  EXPECT_EQ(takeBoxes(), QStringList{}) << "typing the orders";
  const auto fulfilled = [](int number) {
    const documents::DocumentReadResult read = documents::ReadDocument({3, 2026, 0, number});
    return read ? QStringLiteral("%1/%2").arg(read.document->head().TrasfIncass).arg(read.document->head().ScaricatoMag)
                : QStringLiteral("<not there>");
  };

  // Closed: order 1 saved fulfilled in the editor, order 2 by "Evaso", order 3 by "Trasferito".
  ASSERT_NO_FATAL_FAILURE(saveOrderFulfilled(1, true));
  EXPECT_EQ(DrillField(kCommitted), QStringLiteral("20")) << "the editor's save of order 1 fulfilled";
  summaries::DocumentSummaryState s = journeys::KindSummary(3, summaries::SummaryMode::Summary);
  summaries::TFormRiepil form;
  form.prepare(s);
  form.show();
  summaries::SummaryActionControls& c = form.actions();
  ASSERT_NO_FATAL_FAILURE(ClickRow(form, s, 2));
  ASSERT_EQ(c.Confermato->text(), QStringLiteral("Evaso"));
  QTest::mouseClick(c.Confermato, Qt::LeftButton);
  EXPECT_EQ(DrillField(kCommitted), QStringLiteral("10")) << "\"Evaso\" on order 2";
  EXPECT_EQ(fulfilled(2), fulfilled(1));
  ASSERT_NO_FATAL_FAILURE(ClickRow(form, s, 3));
  QTest::mouseClick(c.InvertiMarca, Qt::LeftButton);
  ASSERT_EQ(c.NoTrasf->text(), QStringLiteral("Trasferito"));
  port.answerNext(1);
  QTest::mouseClick(c.NoTrasf, Qt::LeftButton);
  EXPECT_EQ(DrillField(kCommitted), QString()) << "\"Trasferito\" on order 3: none committed";
  EXPECT_EQ(takeBoxes(), QStringList{QStringLiteral("Imposto il documento come \"Trasferito\"")});

  // Open again: order 1 in the editor, order 3 by "No Trasf.".
  ASSERT_NO_FATAL_FAILURE(saveOrderFulfilled(1, false));
  EXPECT_EQ(DrillField(kCommitted), QStringLiteral("10")) << "the editor's save of order 1 open";
  ASSERT_NO_FATAL_FAILURE(ClickRow(form, s, 3));
  QTest::mouseClick(c.InvertiMarca, Qt::LeftButton);
  ASSERT_EQ(c.NoTrasf->text(), QStringLiteral("No Trasf."));
  port.answerNext(1);
  QTest::mouseClick(c.NoTrasf, Qt::LeftButton);
  EXPECT_EQ(DrillField(kCommitted), QStringLiteral("20")) << "\"No Trasf.\" on order 3";
  EXPECT_EQ(fulfilled(3), fulfilled(1));
  EXPECT_EQ(takeBoxes(), QStringList{QStringLiteral("Imposto il documento come \"Non Trasferito\"")});
}

// An order made from a quote, deleted from the orders' summary ("Cancella il documento") and from
// the main menu ("Cancella" of the orders): both roads name the quote it came from and, with "Sì",
// take the quote's mark back, so it can be transferred again.
TEST_F(SummaryRowDoorsJourney, DeletingAnOrderFromTheSummaryAsksItsTiesAsTheMenuDoes) {
  journeys::EnterMorettiClient();
  journeys::EnterDrillArticle();
  for (int n = 1; n <= 2; ++n) {
    ASSERT_NO_FATAL_FAILURE(
        journeys::TypeDocument(view, 4, QStringLiteral("12"), {{QStringLiteral("TRP-18"), QStringLiteral("4")}}));
    // The quote into an order from its summary's pop-up; the order opens, the user leaves it.
    ASSERT_EQ(
        transferFromPopUp(
            4, n, {QStringLiteral("Trasferisci ") + documents::GetInOrdersPhrase(), documents::SeriesNameOf(3, 0)})
            .opened,
        n);
  }
  ASSERT_EQ(takeBoxes(), (QStringList{QStringLiteral("Il trasferimento ha generato il doc. 1"),
                                      QStringLiteral("Il trasferimento ha generato il doc. 2")}));
  const auto quoteMark = [](int number) {
    const documents::DocumentReadResult read = documents::ReadDocument({4, 2026, 0, number});
    return read ? QStringLiteral("%1 in %2")
                      .arg(read.document->head().ScaricatoMag)
                      .arg(read.document->head().ImpIncasso)
                : QStringLiteral("<not there>");
  };
  ASSERT_EQ(quoteMark(1), QStringLiteral("1 in 1"));
  ASSERT_EQ(quoteMark(2), QStringLiteral("1 in 2"));
  const auto tiesQuestion = [](int order, int quote) {
    return QStringLiteral(
               "Attenzione, documenti collegati da trasferimenti:\r\nDoc. N. %1: il documento è stato "
               "generato da Preventivo N. %2/A del 2026\r\nTogliere la spunta di trasferito ai documenti di "
               "origine, così che possano essere trasferiti di nuovo? (No: cancella lasciandoli come sono)")
        .arg(order)
        .arg(quote);
  };

  // The menu's road: "Cancella" of the orders, order 1 in its window, "Cancella"; "Sì" to the ties.
  ModalScript window({testing_support::On<documents::TFormCancDc>([](documents::TFormCancDc& f) {
    f.SpinEdit4->setValue(1);
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
  })});
  window.start();
  port.answerNext(1);
  documents::InstalledDocumentWindows().maintenance = documents::ShowDocumentsMaintenanceForm;  // as the program
  const QString item = QStringLiteral("Vendite_Doc3_Cancella");
  core::MenuItem(item).visible = core::MenuItem(item).enabled = true;
  core::RunMainCommand(item, view);
  documents::InstalledDocumentWindows().maintenance = {};
  ASSERT_EQ(window.done(), 1u) << "the orders' deletion window did not open: " << takeBoxes().join(u'\n').toStdString();
  EXPECT_EQ(takeBoxes(), (QStringList{tiesQuestion(1, 1), QStringLiteral("Cancellato Documento N. 1")}));
  EXPECT_EQ(quoteMark(1), QStringLiteral("0 in 0"));

  // The summary's road: "Cancella il documento" of order 2, "Sì" to its question and to the ties.
  summaries::DocumentSummaryState s = journeys::KindSummary(3, summaries::SummaryMode::Summary);
  summaries::TFormRiepil form;
  form.prepare(s);
  form.show();
  port.answerNext(1);
  port.answerNext(1);
  const QStringList path{QStringLiteral("Cancella il documento")};
  EXPECT_EQ(ChooseFromRowPopUp(form, s, 2, path), path);
  EXPECT_EQ(takeBoxes(),
            (QStringList{QStringLiteral("Confermi la cancellazione del documento N.2 di ") + journeys::kMorettiName,
                         tiesQuestion(2, 2), QStringLiteral("Cancellato Documento N. 2")}));
  EXPECT_EQ(quoteMark(2), quoteMark(1));
  EXPECT_EQ(LinesOf(3, 1), QStringList{QStringLiteral("<not there>")});
  EXPECT_EQ(LinesOf(3, 2), QStringList{QStringLiteral("<not there>")});
}

// "Merce da Ordinare" > "Crea Ordini" with "Imposta Evaso": the supplier order it makes adds its
// goods to the incoming quantity and writes its "Ins." line as a supplier order typed in the
// editor does, and the client orders it marks fulfilled leave the committed quantity.
TEST_F(SummaryRowDoorsJourney, GoodsToOrderMakeSupplierOrdersAsTheEditorsSaveAndFulfilTheClientOrders) {
  core::SystemData().ManageCommittedQuantity = true;  // the committed and incoming quantities are the test's
  const QString supplier = QStringLiteral("Utensileria Rossi S.r.l.");
  journeys::EnterMorettiClient();
  journeys::EnterRecord(storage::SuppliersArchive(),
                        {{1, supplier}, {8, QStringLiteral("0021")}, {9, QStringLiteral("03456780174")}});
  journeys::EnterRecord(storage::ArticlesArchive(), {{1, QStringLiteral("TRP-18")},
                                                     {3, QStringLiteral("Trapano avvitatore 18V")},
                                                     {4, QStringLiteral("pz")},
                                                     {5, QStringLiteral("22")},
                                                     {6, QStringLiteral("129,90")},
                                                     {22, QStringLiteral("10")},
                                                     {23, supplier}});
  // The editor's road: a supplier order of 5 typed and saved.
  ASSERT_NO_FATAL_FAILURE(
      journeys::TypeDocument(view, 7, QStringLiteral("0021"), {{QStringLiteral("TRP-18"), QStringLiteral("5")}}));
  EXPECT_EQ(DrillField(kIncoming), QStringLiteral("5"));
  for (const char* quantity : {"15", "10"})
    ASSERT_NO_FATAL_FAILURE(journeys::TypeDocument(view, 3, QStringLiteral("12"),
                                                   {{QStringLiteral("TRP-18"), QString::fromLatin1(quantity)}}));
  EXPECT_EQ(DrillField(kCommitted), QStringLiteral("25"));
  EXPECT_EQ(takeBoxes(), QStringList{}) << "typing the orders";
  const auto insertions = [] {
    QStringList lines;
    for (const QString& line : core::GetModuleLogText(2).split(u'|'))
      if (line.contains(QStringLiteral("Ins.")) || line.contains(QStringLiteral("Impegnato"))) lines << line;
    return lines;
  };
  const QStringList typed = insertions();

  // The summary's road: 25 ordered, 10 in stock and 5 coming: an order of 10 to the supplier.
  summaries::InstallSummaryFilterForm();
  summaries::InstallArticlesSummaryForm();
  ModalScript script({testing_support::On<summaries::TFormRiepDt>([](summaries::TFormRiepDt& f) { f.OK->click(); }),
                      testing_support::On<summaries::TFormRpOrdn>([](summaries::TFormRpOrdn& f) {
                        EXPECT_EQ(f.Button_Crea->text(), QStringLiteral("Crea Ordini"));
                        if (!f.CheckBox_Evaso->isChecked()) QTest::mouseClick(f.CheckBox_Evaso, Qt::LeftButton);
                        QTest::mouseClick(f.Button_Crea, Qt::LeftButton);
                        QTest::mouseClick(f.Button_Chiudi, Qt::LeftButton);
                      })});
  script.start();
  const QString item = QStringLiteral("Vendite_Doc3_MerceDaOrdinare");
  core::MenuItem(item).visible = core::MenuItem(item).enabled = true;
  core::RunMainCommand(item, view);
  ASSERT_EQ(script.done(), 2u) << takeBoxes().join(u'\n').toStdString();
  EXPECT_EQ(takeBoxes(), QStringList{QStringLiteral("L'ordine a Fornitore N. 2 è stato creato N.doc: 2")});
  EXPECT_EQ(LinesOf(7, 2), QStringList{QStringLiteral("TRP-18 10")});
  EXPECT_EQ(DrillField(kIncoming), QStringLiteral("15")) << "the new order's 10 coming";
  EXPECT_EQ(DrillField(kCommitted), QString()) << "both client orders fulfilled";
  // The new supplier order's lines of the documents' log read as those of the typed one.
  const QStringList all = insertions();
  const QStringList ofTyped = typed.filter(QStringLiteral("Ordini Fornitori ND=1/2026"));
  ASSERT_EQ(ofTyped.size(), 2) << typed.join(u'\n').toStdString();
  QStringList expected;
  for (QString line : ofTyped)
    expected << line.replace(QStringLiteral("ND=1/2026 NF=01"), QStringLiteral("ND=2/2026 NF=02"))
                    .replace(QStringLiteral("OF261A"), QStringLiteral("OF262A"));
  EXPECT_EQ(all.filter(QStringLiteral("Ordini Fornitori ND=2/2026")), expected);
  EXPECT_EQ(all.filter(QStringLiteral("Decrementa Impegnato")).size(), 2) << "the client orders fulfilled";
}

}  // namespace summary_row_doors_journey
