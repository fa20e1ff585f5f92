// Names, VAT numbers and fiscal codes of the parties of an e-invoice.
#include "einvoice/xml_party_checks.h"

#include <algorithm>

#include "core/messages.h"
#include "core/text_utils.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/xml_element_writing.h"
#include "storage/check_characters.h"

namespace einvoice {

namespace {

// Tests the parties' data and words the complaints. The two IsWrong predicates decide for both
// routes, the error list of the file being written and the message shown to the user, so the two
// give the same verdict and text. The name checks work on the whole set of names, and
// CheckPartyNames also empties the caller's strings that do not fit the kind of party.
const QString kItaly = QStringLiteral("IT");

QString VatNumberMessage(const QString& number) {
  return QStringLiteral("Partita IVA errata \"") + number + QLatin1Char('"');
}
QString FiscalCodeMessage(const QString& code) {
  return QStringLiteral("Codice Fiscale errato \"") + code + QLatin1Char('"');
}

}  // namespace

// Counts the characters without outer blanks: " Li " has 2 and is warned about, while an empty
// surname has 0 and passes here.
void CheckSurname(XmlWriterContext& ctx, const QString& surname) {
  const QString trimmed = surname.trimmed();
  if (trimmed.size() == 1 || trimmed.size() == 2)
    AddXmlWarning(ctx, QStringLiteral("Controllare il Cognome (") + trimmed + QLatin1Char(')'));
}

void CheckInvoiceNumberHasDigit(XmlWriterContext& ctx, const QString& number) {
  // An empty number has no digit either, so it is an error too; "12/A" passes, "A/B" does not.
  if (std::none_of(number.begin(), number.end(), [](QChar c) { return c.isDigit(); }))
    AddXmlError(ctx, QStringLiteral("Nessun carattere numerico è presente sul Numero Fattura"));
}

bool IsWrongVatNumber(const QString& country, const QString& number) {
  // The country may be in any case or have blanks around it, as in " it "; the number is handed on
  // untrimmed.
  return country.trimmed().toUpper() == kItaly && core::IsFilled(number) && !storage::IsValidVatNumber(number);
}

bool IsWrongFiscalCode(const QString& country, const QString& code) {
  // Two checks must both fail, because an Italian company's fiscal code can have the form of a VAT
  // number.
  return country.trimmed().toUpper() == kItaly && core::IsFilled(code) && !storage::IsValidTaxCodeChecksum(code) &&
         !storage::IsValidVatNumber(code);
}

void CheckVatNumberElement(XmlWriterContext& ctx, const QString& country, const QString& number) {
  if (IsWrongVatNumber(country, number)) AddXmlError(ctx, VatNumberMessage(number));
}

void CheckFiscalCodeElement(XmlWriterContext& ctx, const QString& country, const QString& code) {
  if (IsWrongFiscalCode(country, code)) AddXmlError(ctx, FiscalCodeMessage(code));
}

void ShowWrongVatNumber(const QString& country, const QString& number) {
  if (IsWrongVatNumber(country, number)) core::ShowError(VatNumberMessage(number));
}

void ShowWrongFiscalCode(const QString& country, const QString& code) {
  if (IsWrongFiscalCode(country, code)) core::ShowError(FiscalCodeMessage(code));
}

// The strings are changed through their references, even when an error is added, so the caller
// goes on with the emptied ones.
void CheckPartyNames(XmlWriterContext& ctx, bool naturalPerson, QString& firstName, QString& surname,
                     const QString& label, QString& companyName) {
  if (naturalPerson) {
    companyName.clear();
    if (core::IsBlank(firstName)) AddXmlError(ctx, QStringLiteral("Inserire il Nome ") + label);
    // A short surname such as "Li" gets only the warning, an empty one only the error that
    // follows.
    CheckSurname(ctx, surname);
    if (core::IsBlank(surname)) AddXmlError(ctx, QStringLiteral("Inserire il Cognome ") + label);
  } else {
    firstName.clear();
    surname.clear();
    if (core::IsBlank(companyName)) AddXmlError(ctx, QStringLiteral("Inserire la Denominazione ") + label);
  }
}

void CheckFiscalRepresentativeNames(XmlWriterContext& ctx, const EInvoiceData& data) {
  const bool company = core::IsFilled(data.Ed_1442_RagSoc);
  const bool first = core::IsFilled(data.Ed_1443_Nome);
  const bool last = core::IsFilled(data.Ed_1444_Cogn);
  // Just two combinations pass; a company name with a first name, a first name alone or nothing at
  // all gives the error.
  if ((company && !first && !last) || (!company && first && last)) return;
  AddXmlError(ctx, QStringLiteral("Come “Rappresentante Fiscale” o si inserisce la Denominazione (nel caso di Persona "
                                  "NON Fisica) o si inserisce Cognome e Nome (nel caso di Persona Fisica)"));
}

}  // namespace einvoice
