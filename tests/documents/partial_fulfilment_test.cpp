// The partial fulfilment of a client order by a DdT or an invoice, on documents saved in a data
// folder.
#include "documents/partial_fulfilment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <cmath>

#include "core/custom_parameters.h"
#include "core/packed_date.h"
#include "core/placeholder.h"
#include "core/system_data.h"
#include "document_store_fixture.h"
#include "documents/document_choice.h"
#include "documents/document_line_hooks.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_system_links.h"
#include "documents/document_totals.h"
#include "documents/forms/partial_fulfilment_form.h"
#include "documents/line_routines.h"
#include "support/folder_bytes.h"

using namespace documents;

namespace {

class PartialFulfilmentTest : public DocumentStoreTest {
 protected:
  // Saves document `number` of the kind for party 7 with the lines (code, quantity).
  void saveWithLines(int kind, int number, const QList<QPair<QString, double>>& lines, int year = 2026) {
    use(kind, year, 0);
    Doc().CurrentDocNumber = number;
    ClearDocumentHeader();
    Rec_TestFatt2v& h = DocHeader();
    h.NOMECLIFATT = 7;
    h.DestFattNom1 = QStringLiteral("Ferramenta Rossi Srl");
    h.NUM_FATT = number;
    h.DGG = 3;
    h.DMM = 4;
    h.DAA = quint16(year);
    FreeDocumentLines();
    for (const auto& [code, quantity] : lines) {
      ARTC* node = NewDocumentLine();
      node->REC.CODART = code;
      node->REC.QTA1 = quantity;
      node->REC.PRZ = 2.5;
      AppendDocumentLine(node);
    }
    PrepareNewDocumentKey();
    ASSERT_TRUE(SaveCurrentDocument(true));
  }
  Rec_TestFatt2v orderHeader() {
    use(3, 2026, 0);
    EXPECT_TRUE(open(1));
    return DocHeader();
  }
  // The update as the editing session made it: both documents made current and read there, the
  // delivered lines moved into the order's and the order saved by the session's save.
  static void updateInSession(const PartialFulfilmentChoice& c) {
    const bool track = ManageDeliveredQuantity();
    MakeDocumentCurrent(DeliveryKindFor(c.orderKind, c.byInvoice), c.deliverySeries, c.year, c.deliveryNumber);
    ASSERT_TRUE(ReadCurrentDocument());
    const Rec_TestFatt2v& dh = DocHeader();
    const QString note = QStringLiteral("Consegnati il ") +
                         core::PackedDateText(core::PackDate(dh.DGG, dh.DMM, dh.DAA)) + QStringLiteral(" con ") +
                         dh.NomeDoc + QStringLiteral(" N. ") + QString::number(c.deliveryNumber);
    const double delivered = std::round(SumLineQuantities());
    DeleteEmptyLines(EmptyLineRule::UncodedZeroQuantity, false);
    ARTC* lines = Doc().CurrentDocLines;
    Doc().CurrentDocLines = Doc().CurrentDocLinesTail = nullptr;
    MakeDocumentCurrent(c.orderKind, c.orderSeries, c.year, c.orderNumber);
    ASSERT_TRUE(ReadCurrentDocument());
    const double ordered = std::round(SumLineQuantitiesLessDelivered(track));
    if (c.action == 1) AppendDescriptionLine(note);
    while (lines) {
      ARTC* next = lines->Pasucc;
      lines->Pasucc = lines->Paprec = nullptr;
      lines->REC.QTA1 = -lines->REC.QTA1;
      lines->REC.Ncolli = -lines->REC.Ncolli;
      AppendDocumentLine(lines);
      lines = next;
    }
    if (c.action == 0) {
      MergeEqualLines(c.samePricesOnly ? MergePrices::SameOnly : MergePrices::Any, GroupArticlesMode::ArticlesOnly, 0);
      DeleteEmptyLines(EmptyLineRule::CodedZeroQuantity, false);
    }
    const bool open = Doc().CurrentDocLines && ordered - delivered > 0;
    DocHeader().TrasfIncass = !open;
    DocHeader().ScaricatoMag = open ? 0 : (c.byInvoice ? 4 : 2);
    RecalculateDocumentTotals();
    ASSERT_TRUE(SaveCurrentDocument(false));
  }
  // The client orders' parameters, as the run is given them.
  static DocumentParameters orders() { return ReadDocumentParametersOf(3, 0); }
  static PartialFulfilmentChoice choice(bool byInvoice) {
    return {.orderKind = 3, .byInvoice = byInvoice, .year = 2026, .orderNumber = 1, .deliveryNumber = 1, .action = 0};
  }
};

TEST_F(PartialFulfilmentTest, APartDeliveredLeavesTheOrderOpenWithThePiecesLeft) {
  saveWithLines(3, 1, {{QStringLiteral("A"), 10}, {QStringLiteral("B"), 5}});
  saveWithLines(2, 1, {{QStringLiteral("A"), 10}});
  const FulfilmentResult r = UpdateOrderFromDelivery(choice(false), orders());
  EXPECT_EQ(r.outcome, FulfilmentOutcome::Saved);
  EXPECT_EQ(r.remaining, 5);
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Sono rimasti ancora articoli da consegnare (5 Pz)"));
  const Rec_TestFatt2v h = orderHeader();
  EXPECT_FALSE(h.TrasfIncass);
  EXPECT_EQ(h.ScaricatoMag, 0);
  // The delivered lines went into the order negated and were merged: one line per article,
  // the article delivered whole gone.
  ASSERT_EQ(CountDocumentLines(), 1);
  EXPECT_EQ(Doc().CurrentDocLines->REC.CODART, QStringLiteral("B"));
  EXPECT_EQ(Doc().CurrentDocLines->REC.QTA1, 5);
}

TEST_F(PartialFulfilmentTest, AWholeDeliveryMarksTheOrderFulfilledByItsKind) {
  struct Case {
    bool byInvoice;
    int deliveryKind;
    int posted;
  };
  for (const Case& c : {Case{false, 2, 2}, Case{true, 1, 4}}) {
    SCOPED_TRACE(c.deliveryKind);
    saveWithLines(3, 1, {{QStringLiteral("A"), 10}, {QStringLiteral("B"), 5}});
    saveWithLines(c.deliveryKind, 1, {{QStringLiteral("A"), 10}, {QStringLiteral("B"), 5}});
    EXPECT_EQ(UpdateOrderFromDelivery(choice(c.byInvoice), orders()).remaining, 0);
    EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Consegna ultimata"));
    const Rec_TestFatt2v h = orderHeader();
    EXPECT_TRUE(h.TrasfIncass);
    EXPECT_EQ(h.ScaricatoMag, c.posted);
  }
}

TEST_F(PartialFulfilmentTest, SubtractingAddsTheDeliveryNoteAndTheNegatedLines) {
  saveWithLines(3, 1, {{QStringLiteral("A"), 10}});
  saveWithLines(2, 1, {{QStringLiteral("A"), 4}});
  PartialFulfilmentChoice c = choice(false);
  c.action = 1;
  UpdateOrderFromDelivery(c, orders());
  orderHeader();
  ASSERT_EQ(CountDocumentLines(), 3);
  const ARTC* note = Doc().CurrentDocLines->Pasucc;
  EXPECT_TRUE(note->REC.DSCR.startsWith(QStringLiteral("Consegnati il 03/04/2026 con ")));
  EXPECT_EQ(note->Pasucc->REC.QTA1, -4);
}

TEST_F(PartialFulfilmentTest, AMissingDocumentOrADifferentClientRefusedLeavesBothUntouched) {
  EXPECT_EQ(UpdateOrderFromDelivery(choice(false), orders()).outcome, FulfilmentOutcome::Stopped);
  EXPECT_TRUE(port.boxes().last().text.endsWith(QStringLiteral("Ordine inesistente")));
  saveWithLines(3, 1, {{QStringLiteral("A"), 10}});
  UpdateOrderFromDelivery(choice(false), orders());
  EXPECT_TRUE(port.boxes().last().text.endsWith(QStringLiteral("Fattura inesistente")));

  saveWithLines(2, 1, {{QStringLiteral("A"), 10}});
  use(2, 2026, 0);
  ASSERT_TRUE(open(1));
  DocHeader().NOMECLIFATT = 8;
  Doc().CurrentDocKey.REC.NOMECLIFATT = 8;
  ASSERT_TRUE(SaveCurrentDocument(false));
  use(3, 2026, 0);
  const QByteArray before = fileBytes(QStringLiteral("DTT")) + fileBytes(QStringLiteral("TST"));
  port.answerNext(2);
  EXPECT_EQ(UpdateOrderFromDelivery(choice(false), orders()).outcome, FulfilmentOutcome::Stopped);
  EXPECT_TRUE(port.boxes().last().text.endsWith(QStringLiteral("Clienti sono differenti, Confermi")));
  // Its Si rewrites the order with another client's delivery: Invio alone must not.
  EXPECT_EQ(port.boxes().last().defaultButton, core::DefaultButton::No);
  use(3, 2026, 0);
  EXPECT_EQ(fileBytes(QStringLiteral("DTT")) + fileBytes(QStringLiteral("TST")), before);
}

TEST_F(PartialFulfilmentTest, TheValueUpdateWritesWhatTheSessionUpdateWrote) {
  struct Case {
    int action;
    bool byInvoice;
    QList<QPair<QString, double>> delivered;
  };
  const Case cases[] = {{0, false, {{QStringLiteral("A"), 4}, {QString(), 0}}},
                        {1, false, {{QStringLiteral("B"), 2}}},
                        {0, true, {{QStringLiteral("A"), 10}, {QStringLiteral("B"), 5}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action * 10 + int(c.byInvoice));
    saveWithLines(3, 1, {{QStringLiteral("A"), 10}, {QStringLiteral("B"), 5}, {QStringLiteral("C"), 1}});
    saveWithLines(c.byInvoice ? 1 : 2, 1, c.delivered);
    PartialFulfilmentChoice update = choice(c.byInvoice);
    update.action = c.action;
    const QString folder = DocumentsFolderPath();
    const testing_support::FolderBytes before = testing_support::ReadFolderBytes(folder);
    ASSERT_NO_FATAL_FAILURE(updateInSession(update));
    const testing_support::FolderBytes bySession = testing_support::ReadFolderBytes(folder);
    EXPECT_NE(bySession, before);
    ASSERT_TRUE(testing_support::PutBackFolderBytes(folder, before));
    EXPECT_EQ(UpdateOrderFromDelivery(update, orders()).outcome, FulfilmentOutcome::Saved);
    const testing_support::FolderBytes byValue = testing_support::ReadFolderBytes(folder);
    EXPECT_EQ(byValue.keys(), bySession.keys());
    for (auto it = bySession.begin(); it != bySession.end(); ++it)
      EXPECT_TRUE(byValue.value(it.key()) == it.value()) << it.key().toStdString();
  }
}

TEST_F(PartialFulfilmentTest, TheRunLeavesTheEditedDocumentAndItsParametersAlone) {
  saveWithLines(3, 1, {{QStringLiteral("A"), 10}, {QStringLiteral("B"), 5}});
  ASSERT_TRUE(open(1));
  DocHeader().PercRitAcc = 20;
  DocHeader().TpContributi_123 = 0;  // none stored: a read gives the kind's
  ASSERT_TRUE(SaveCurrentDocument(false));
  saveWithLines(2, 1, {{QStringLiteral("A"), 4}});
  // The user is entering a quote of another year and series, with its lines, not saved yet; its
  // parameters differ from the order's on the withholding and the contribution kind.
  use(4, 2025, 1);
  Doc().CurrentDocNumber = 7;
  ClearDocumentHeader();
  DocHeader().DestFattNom1 = QStringLiteral("In modifica Srl");
  setLines(2, QStringLiteral("Q"));
  LoadCurrentDocumentParameters();
  DocParams().DocManageWithholding = !orders().DocManageWithholding;
  DocParams().DocContributionKind = (orders().DocContributionKind + 1) % 3;
  const DocumentParameters parameters = DocParams();
  const FileRec_TestFatt2v header = Doc().CurrentDocHeader;
  const FILEKEY_TESTFATT2f key = Doc().CurrentDocKey;
  const ARTC* lines = Doc().CurrentDocLines;
  RunPartialFulfilment(true, 3, false, 0, 0, 1, 2026, 1);
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Sono rimasti ancora articoli da consegnare (11 Pz)"));
  EXPECT_EQ(Doc().CurrentDocKind, 4);
  EXPECT_EQ(Doc().CurrentDocYear, 2025);
  EXPECT_EQ(GetCurrentSeriesIndex(), 1);
  EXPECT_EQ(Doc().CurrentDocNumber, 7);
  EXPECT_TRUE(Doc().CurrentDocHeader == header);
  EXPECT_TRUE(Doc().CurrentDocKey == key);
  ASSERT_EQ(Doc().CurrentDocLines, lines);
  EXPECT_EQ(CountDocumentLines(), 2);
  EXPECT_EQ(lines->REC.CODART, QStringLiteral("Q1"));
  EXPECT_TRUE(DocParams() == parameters);
  const DocumentReadResult read = ReadDocument({3, 2026, 0, 1});
  ASSERT_TRUE(read) << read.failure.toStdString();
  ASSERT_EQ(read.document->lines.count(), 2);
  EXPECT_EQ(read.document->lines.first()->REC.QTA1, 6);
  // The order's totals are those of its own kind's parameters.
  Document byOrders = *read.document, bySession = *read.document;
  RecalculateDocumentTotalsOf(byOrders, orders());
  RecalculateDocumentTotalsOf(bySession, parameters);
  EXPECT_TRUE(read.document->head() == byOrders.head());
  EXPECT_EQ(read.document->head().TpContributi_123, orders().DocContributionKind + 1);
  EXPECT_NE(read.document->head().TotaleRitAcc, bySession.head().TotaleRitAcc);
}

// The window updates the order from the delivery document it shows: the one of the year typed in
// the delivery's own year (a January DdT of a December order), not the order's year.
TEST_F(PartialFulfilmentTest, TheWindowTakesTheDeliveryOfItsOwnYear) {
  saveWithLines(3, 1, {{QStringLiteral("A"), 10}, {QStringLiteral("B"), 5}});
  saveWithLines(2, 1, {{QStringLiteral("A"), 10}, {QStringLiteral("B"), 5}});  // another delivery of 2026
  saveWithLines(2, 1, {{QStringLiteral("A"), 10}}, 2027);
  TFormMergDoc form(3, 2026);
  form.show();
  form.activateWindow();
  QApplication::processEvents();
  const auto type = [](QSpinBox* box, const QString& text) {
    auto* line = box->findChild<QLineEdit*>();
    QTest::mouseClick(line, Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), text);
  };
  type(form.SpinEdit1_nOrd, QStringLiteral("1"));
  type(form.SpinEdit4, QStringLiteral("2027"));
  type(form.SpinEdit3_nDdT, QStringLiteral("1"));
  EXPECT_EQ(form.SpinEdit4->value(), 2027);
  EXPECT_EQ(form.Label8->text(), QStringLiteral("Ferramenta Rossi Srl"));
  QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Sono rimasti ancora articoli da consegnare (5 Pz)"));
  EXPECT_FALSE(orderHeader().TrasfIncass);
}

// With the delivered column kept, the order's choices are hidden; a click on the note shows what
// the order does, not to be changed.
TEST_F(PartialFulfilmentTest, TheNoteOfTheDeliveredColumnShowsTheChoiceFixed) {
  core::SystemData().ManageDeliveredQuantity = true;  // the option this window speaks of
  TFormMergDoc form(3, 2026);
  form.show();
  EXPECT_TRUE(form.RadioGroup3->isHidden());
  QTest::mouseClick(form.Label_Cons, Qt::LeftButton);
  EXPECT_FALSE(form.RadioGroup3->isHidden());
  EXPECT_FALSE(form.RadioGroup3->isEnabled());
  EXPECT_EQ(form.OrderAction->checkedId(), 2);
}

// The window's choices of "Nell'Ordine:" and "Articoli consegnati con" are the ones the run after a
// partial transfer takes, and they are kept in the station's settings for the next start.
TEST_F(PartialFulfilmentTest, TheWindowsChoicesAreTheRememberedOnesAndOutliveARestart) {
  ASSERT_EQ(RememberedOrderAction(), 0);
  {
    TFormMergDoc form(3, 2026);
    form.show();
    // Clicked on their circles, where a user clicks.
    for (QAbstractButton* b : {form.OrderAction->button(2), form.DeliveryChoice->button(1)})
      QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    ASSERT_EQ(form.OrderAction->checkedId(), 2);
    ASSERT_EQ(form.DeliveryChoice->checkedId(), 1);
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);  // no order 1: "Ordine inesistente"
  }
  EXPECT_EQ(RememberedOrderAction(), 2);
  EXPECT_TRUE(RememberedDeliveryByInvoice());
  EXPECT_EQ(core::Customisation().OrderUpdateAfterTransferMode, 2);
  ASSERT_TRUE(core::SaveCustomisationParameters());
  core::Customisation() = core::CustomisationState{};
  ASSERT_TRUE(core::LoadCustomisationParameters());
  TFormMergDoc again(3, 2026);
  EXPECT_EQ(again.OrderAction->checkedId(), 2);
  EXPECT_EQ(again.DeliveryChoice->checkedId(), 1);
}

}  // namespace
