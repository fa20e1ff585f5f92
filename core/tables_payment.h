#pragma once
// Payment kinds of receipts and the cash register as the system data set them: the customised
// names, register codes, the department of a VAT rate, the description length and the fitting
// of descriptions to it. The kinds' own names are core/payment_kinds.h.
#include <QString>

namespace core {

// Field kind + 1 of the customised names, trimmed; the default name when that is empty.
QString GetCustomPaymentName(int kind);
// Field kind + 1 of the register codes, trimmed; kind + 1 as text when empty.
QString GetRegisterPaymentCode(int kind);
// Trims the register codes; when shorter than 9 characters appends six one-character fields
// made of the first six characters of defaultDigits (blank-padded).
void InitRegisterPaymentCodes(const QString& defaultDigits);

// The register department of a VAT rate: the main department (1..4), or with departments by
// VAT the first department whose rate equals the rounded rate.
int GetRegisterDepartment(double vatRate);
// The set number of description characters, else 24 for register type 12, 32 for 13, 20.
int GetRegisterDescriptionLength();
// Shortens words ("Descrizione" -> "Descr.") until the text fits, then cuts it.
QString AbbreviateWordsToFit(const QString& text, int maxLength);

// Asks whether the mail was sent ("La mail è stata inviata con successo?" when question is
// empty); true at once when the question is switched off.
bool ConfirmMailSent(const QString& question);

}  // namespace core
