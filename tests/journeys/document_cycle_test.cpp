// Journey: a sale through its documents. A quote becomes an order; the order is delivered in
// part by a delivery note and then in full by a second one; both notes become one deferred
// invoice (TD24 in its FatturaPA) whose deadlines and cash-book entry are posted; one note is
// then cancelled. The stock and the order's remaining quantities are checked at each step.
#include <gtest/gtest.h>

#include <QFile>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_store.h"
#include "accounts/deadline_store.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_transfer.h"
#include "documents/partial_fulfilment.h"
#include "documents/posting_cancellation.h"
#include "documents/transfer_dialog.h"
#include "documents/transfer_modes.h"
#include "documents/transfer_settings.h"
#include "einvoice/invoice_fixture.h"
#include "einvoice/xml_schema_validation.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

namespace document_cycle_journey {

using journeys::OpenDocument;

constexpr int kInvoice = 1, kDeliveryNote = 2, kOrder = 3, kQuote = 4;
constexpr int kCurrentQuantity = 22;  // articles: "Quantità Attuale"

class DocumentCycleJourney : public journeys::JourneyTest {
 protected:
  // The stock of each article as its archive holds it on disk.
  static std::string stock() {
    storage::PArchivio articles = storage::ArticlesArchive();
    EXPECT_TRUE(storage::LoadArchive(articles, QStringLiteral("ARTICOLI"), false, true));
    QStringList quantities;
    for (storage::PuntElem e = articles->PE; e != nullptr; e = e->Psucc)
      quantities << storage::GetElementPredefinedField(articles, e, kCurrentQuantity).trimmed();
    return quantities.join(QStringLiteral(", ")).toStdString();
  }
  // The lines of a saved document as "code quantity".
  static std::string lines(int kind, int number) {
    OpenDocument(kind, number);
    QStringList out;
    for (const documents::ARTC* p = documents::Doc().CurrentDocLines; p; p = p->Pasucc)
      if (!p->REC.CODART.isEmpty()) out << p->REC.CODART + u' ' + QString::number(p->REC.QTA1);
    return out.join(QStringLiteral(", ")).toStdString();
  }
  // The transfer window's run with what it proposes when opened for the mode.
  void transfer(documents::TransferMode mode) {
    documents::TransferSettings s = documents::InitialTransferSettings(mode);
    ASSERT_TRUE(documents::ExecuteDocumentTransfer(s, false)) << port.messageTexts().join(u'\n').toStdString();
  }
  // The December entries of a cash-book account.
  static double booked(int account) {
    accounts::ActivateAccountNumber(account, true);
    accounts::LoadPostings(accounts::GetPostingFileName(12, 2026), true);
    double sum = 0;
    for (const accounts::PostingEntry& e : accounts::CashBookStore().PostingList) sum += e.amount;
    return sum;
  }
  QString pdf(const char* name) const { return pathOf(QString::fromLatin1(name)); }
};

TEST_F(DocumentCycleJourney, QuoteOrderTwoDeliveryNotesDeferredInvoiceAndACancelledNote) {
  journeys::Company company;
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(company));
  journeys::EnterRecord(storage::ClientsArchive(), {{1, QStringLiteral("Cantieri Riva S.r.l.")},
                                                    {3, QStringLiteral("Via Lago 2")},
                                                    {4, QStringLiteral("Como")},
                                                    {5, QStringLiteral("CO")},
                                                    {6, QStringLiteral("22100")},
                                                    {8, QStringLiteral("0030")},
                                                    {9, QStringLiteral("01234560165")},
                                                    {10, QStringLiteral("01234560165")},
                                                    {19, QStringLiteral("3")},
                                                    {48, QStringLiteral("S")},
                                                    {53, QStringLiteral("M5UXCR1")}});
  journeys::EnterRecord(storage::ArticlesArchive(), {{1, QStringLiteral("TUBO-20")},
                                                     {3, QStringLiteral("Tubo rame 20 mm")},
                                                     {4, QStringLiteral("m")},
                                                     {5, QStringLiteral("22")},
                                                     {6, QStringLiteral("8,00")},
                                                     {22, QStringLiteral("100")}});
  journeys::EnterRecord(storage::ArticlesArchive(), {{1, QStringLiteral("RAC-20")},
                                                     {3, QStringLiteral("Raccordo a gomito 20 mm")},
                                                     {4, QStringLiteral("pz")},
                                                     {5, QStringLiteral("22")},
                                                     {6, QStringLiteral("2,50")},
                                                     {22, QStringLiteral("50")}});
  ASSERT_EQ(stock(), "100, 50");

  // The quote, typed; it moves no stock.
  ASSERT_NO_FATAL_FAILURE(journeys::TypeDocument(
      view, kQuote, QStringLiteral("30"),
      {{QStringLiteral("TUBO-20"), QStringLiteral("40")}, {QStringLiteral("RAC-20"), QStringLiteral("20")}}));
  EXPECT_EQ(lines(kQuote, 1), "TUBO-20 40, RAC-20 20");

  // Accepted: the quote becomes order 1.
  ASSERT_NO_FATAL_FAILURE(transfer(documents::TransferMode::QuoteToOrder));
  EXPECT_EQ(lines(kOrder, 1), "TUBO-20 40, RAC-20 20");
  EXPECT_EQ(stock(), "100, 50");

  // A first delivery note with part of the pipe; the order keeps what is left to deliver.
  ASSERT_NO_FATAL_FAILURE(journeys::TypeDocument(view, kDeliveryNote, QStringLiteral("30"),
                                                 {{QStringLiteral("TUBO-20"), QStringLiteral("25")}}));
  const documents::FulfilmentResult part = documents::UpdateOrderFromDelivery(
      {.orderKind = kOrder, .byInvoice = false, .year = 2026, .orderNumber = 1, .deliveryNumber = 1, .action = 0},
      documents::ReadDocumentParametersOf(kOrder, 0));
  EXPECT_EQ(part.outcome, documents::FulfilmentOutcome::Saved);
  EXPECT_EQ(part.remaining, 35);
  EXPECT_EQ(lines(kOrder, 1), "TUBO-20 15, RAC-20 20");
  EXPECT_FALSE(documents::DocHeader().TrasfIncass) << "the order is still open";
  journeys::PrintAndPost(kDeliveryNote, 1, {.warehouse = true}, pdf("ddt1.pdf"));
  EXPECT_EQ(stock(), "75, 50");

  // The rest delivered: the order becomes delivery note 2 and is closed.
  ASSERT_NO_FATAL_FAILURE(transfer(documents::TransferMode::OrderToDdt));
  EXPECT_EQ(lines(kDeliveryNote, 2), "TUBO-20 15, RAC-20 20");
  OpenDocument(kOrder, 1);
  EXPECT_EQ(documents::DocHeader().ScaricatoMag & documents::TransferStateBitOf(documents::TransferMode::OrderToDdt),
            documents::TransferStateBitOf(documents::TransferMode::OrderToDdt));
  journeys::PrintAndPost(kDeliveryNote, 2, {.warehouse = true}, pdf("ddt2.pdf"));
  EXPECT_EQ(stock(), "60, 30");

  // Both notes into one deferred invoice; its posting moves no stock again.
  ASSERT_NO_FATAL_FAILURE(transfer(documents::TransferMode::DdtToInvoice));
  EXPECT_EQ(lines(kInvoice, 1), "TUBO-20 25, TUBO-20 15, RAC-20 20");
  OpenDocument(kInvoice, 1);
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  EXPECT_EQ(h.TipoDocForn2, 10) << "deferred";
  // 40 m x 8,00 + 20 x 2,50 = 370,00 + 22 % = 451,40.
  EXPECT_NEAR(h.TOT_FATTURA, 451.40, 0.001);
  for (int note : {1, 2}) {
    OpenDocument(kDeliveryNote, note);
    EXPECT_TRUE(documents::DocHeader().TrasfIncass) << "note " << note << " is invoiced";
  }
  journeys::PrintAndPost(kInvoice, 1, {.warehouse = true, .statement = true, .deadlines = true, .cashBook = true},
                         pdf("fattura.pdf"));
  EXPECT_EQ(stock(), "60, 30");
  accounts::SetCurrentLedger(1);
  ASSERT_TRUE(accounts::LoadDeadlineList());
  double due = 0;
  for (const accounts::RecGSCA& d : accounts::DeadlineStore().DeadlineList) due += d.IMPORTO;
  EXPECT_EQ(accounts::DeadlineStore().DeadlineList.size(), 3);
  EXPECT_NEAR(due, 451.40, 0.001);
  // The cash book of a new company: the taxable, the VAT and the total on accounts 4, 5 and 6.
  EXPECT_NEAR(booked(4), 370.00, 0.001);
  EXPECT_NEAR(booked(5), 81.40, 0.001);
  EXPECT_NEAR(booked(6), 451.40, 0.001);

  // Its FatturaPA is a deferred invoice.
  OpenDocument(kInvoice, 1);
  const QString xmlPath = journeys::CreateEInvoice();
  QFile xml(xmlPath);
  ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
  const QByteArray bytes = xml.readAll();
  EXPECT_EQ(invoice_fixture::ReadTexts(bytes, QStringLiteral("TipoDocumento")).value(0), QStringLiteral("TD24"));
  const einvoice::SchemaCheck check = einvoice::ValidateEInvoiceXml(bytes, einvoice::EInvoiceSchema::Ordinary);
  EXPECT_TRUE(check.valid()) << check.messages.join(u'\n').toStdString();
  // A deferred invoice names its delivery notes.
  EXPECT_EQ(invoice_fixture::ReadTexts(bytes, QStringLiteral("NumeroDDT")).join(u' ').toStdString(), "01 02");
  EXPECT_EQ(invoice_fixture::ReadTexts(bytes, QStringLiteral("ImportoTotaleDocumento")).value(0).toStdString(),
            "451.40");

  // The second note cancelled with its stock movements: the goods are back in stock, and the
  // order it came from, unmarked when asked, can be delivered again.
  port.answerNext(1);  // "Togliere la spunta di trasferito ai documenti di origine": yes
  documents::CancelTransportDocumentAndPostings(
      {.kind = kDeliveryNote, .series = 0, .year = 2026, .number = 2, .postingsOnly = false, .warehouse = true});
  EXPECT_EQ(stock(), "75, 50");
  OpenDocument(kDeliveryNote, 1);
  EXPECT_TRUE(documents::DocHeader().TrasfIncass) << "the first note stays invoiced";
  EXPECT_EQ(lines(kOrder, 1), "TUBO-20 15, RAC-20 20");
  EXPECT_EQ(documents::DocHeader().ScaricatoMag & documents::TransferStateBitOf(documents::TransferMode::OrderToDdt),
            0);
  EXPECT_FALSE(documents::DocHeader().TrasfIncass);
  EXPECT_EQ(port.pendingAnswers(), 0);
}

}  // namespace document_cycle_journey
