// Journey: default answers that name a field of the client's record, "[" + field name + "]" as
// the parameters' "Campi" button writes them. A new invoice typed for the client takes the
// client's values in its free header fields, and its FatturaPA takes them in the e-invoice data
// ("Causale"): the field's value in any letter case of its name, a field the record leaves empty
// or an unknown name gives nothing, a fixed text stays as typed.
#include <gtest/gtest.h>

#include <QFile>

#include "documents/current_document.h"
#include "documents/document_parameters.h"
#include "einvoice/invoice_fixture.h"
#include "einvoice/xml_schema_validation.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"

namespace party_field_answers_journey {

constexpr int kInvoice = 1;
constexpr int kCity = 4, kSecondName = 2;  // predefined fields of the clients

class PartyFieldAnswersJourney : public journeys::JourneyTest {
 protected:
  static QString fieldName(int predefined) {
    storage::PArchivio clients = storage::ClientsArchive();
    return clients->DatiCampi[std::size_t(storage::GetPredefinedFieldNumber(clients, predefined))].NomeCampo.trimmed();
  }
};

TEST_F(PartyFieldAnswersJourney, ANewInvoiceAndItsEInvoiceTakeTheClientsFieldValues) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  journeys::EnterRecord(storage::ClientsArchive(), {{1, QStringLiteral("Cantieri Riva S.r.l.")},
                                                    {3, QStringLiteral("Via Lago 2")},
                                                    {4, QStringLiteral("Como")},
                                                    {5, QStringLiteral("CO")},
                                                    {6, QStringLiteral("22100")},
                                                    {8, QStringLiteral("0030")},
                                                    {9, QStringLiteral("01234560165")},
                                                    {10, QStringLiteral("01234560165")},
                                                    {48, QStringLiteral("S")},
                                                    {53, QStringLiteral("M5UXCR1")}});
  journeys::EnterRecord(storage::ArticlesArchive(), {{1, QStringLiteral("TUBO-20")},
                                                     {3, QStringLiteral("Tubo rame 20 mm")},
                                                     {4, QStringLiteral("m")},
                                                     {5, QStringLiteral("22")},
                                                     {6, QStringLiteral("8,00")}});
  const QString city = fieldName(kCity), secondName = fieldName(kSecondName);
  ASSERT_FALSE(city.isEmpty());
  ASSERT_FALSE(secondName.isEmpty());
  // The invoices' default answers this test is about, as the parameters window saves them.
  documents::DocumentParameters p =
      documents::ReadDocumentParametersOf(kInvoice, 0, documents::NewLayouts::WriteToFile);
  p.DocParamQuestions[33] = QStringLiteral("Destinazione");
  p.DocParamAnswers[33] = u'[' + city.toLower() + u']';
  p.DocFEAnswers[3] = QStringLiteral("Consegna a [") + city.toUpper() + u']';  // "Causale 1"
  p.DocFEAnswers[4] = u'[' + secondName + QStringLiteral("][Campo inesistente]");
  p.DocFEAnswers[5] = QStringLiteral("Merce resa franco destino");
  ASSERT_TRUE(documents::SaveDocumentParametersOf(p, p.DocParamFileName));

  ASSERT_NO_FATAL_FAILURE(
      journeys::TypeDocument(view, kInvoice, QStringLiteral("30"), {{QStringLiteral("TUBO-20"), QStringLiteral("5")}}));
  journeys::OpenDocument(kInvoice, 1);
  EXPECT_EQ(documents::DocHeader().RISPOSTE3[33], QStringLiteral("Como"));

  QFile xml(journeys::CreateEInvoice());
  ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
  const QByteArray bytes = xml.readAll();
  EXPECT_EQ(invoice_fixture::ReadTexts(bytes, QStringLiteral("Causale")),
            QStringList({QStringLiteral("Consegna a Como"), QStringLiteral("Merce resa franco destino")}));
  EXPECT_FALSE(bytes.contains('[')) << bytes.toStdString();
  const einvoice::SchemaCheck check = einvoice::ValidateEInvoiceXml(bytes, einvoice::EInvoiceSchema::Ordinary);
  EXPECT_TRUE(check.valid()) << check.messages.join(u'\n').toStdString();
}

}  // namespace party_field_answers_journey
