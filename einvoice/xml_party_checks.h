#pragma once
// The checks of the parties' names, VAT numbers and fiscal codes made while a FatturaPA file is
// written (entries of its error list) and when the user leaves a field of the data page.
#include <QString>

#include "einvoice/xml_writer_context.h"

namespace documents {
struct EInvoiceData;
}  // namespace documents

namespace einvoice {

using EInvoiceData = documents::EInvoiceData;

// A surname of 1 or 2 characters: warning "Controllare il Cognome (surname)".
void CheckSurname(XmlWriterContext& ctx, const QString& surname);
// "Nessun carattere numerico è presente sul Numero Fattura" when the number has no digit.
void CheckInvoiceNumberHasDigit(XmlWriterContext& ctx, const QString& number);

// Only an Italian, filled, invalid VAT number is wrong.
bool IsWrongVatNumber(const QString& country, const QString& number);
// Only an Italian, filled code that is neither a fiscal code nor a VAT number is wrong.
bool IsWrongFiscalCode(const QString& country, const QString& code);
void CheckVatNumberElement(XmlWriterContext& ctx, const QString& country, const QString& number);
void CheckFiscalCodeElement(XmlWriterContext& ctx, const QString& country, const QString& code);
void ShowWrongVatNumber(const QString& country, const QString& number);
void ShowWrongFiscalCode(const QString& country, const QString& code);

// A natural person needs first name and surname (the company name is emptied), a company its
// name (first name and surname emptied); label names the party ("del Vettore").
void CheckPartyNames(XmlWriterContext& ctx, bool naturalPerson, QString& firstName, QString& surname,
                     const QString& label, QString& companyName);
// The client's fiscal representative: a company name alone, or first name and surname.
void CheckFiscalRepresentativeNames(XmlWriterContext& ctx, const EInvoiceData& data);

}  // namespace einvoice
