#pragma once
// Check characters of the identifiers the entry forms test: the check letter of record
// numbers typed into document lines, the Italian VAT number (partita IVA), the fiscal code
// (codice fiscale), EAN-8 and EAN-13 barcodes, and the region of an Italian province.
#include <QChar>
#include <QString>

namespace storage {

// Check letter of any text (the fiscal-code rule over its whole length); "*" when the text is
// empty or holds a character other than "A".."Z" and "0".."9".
QChar ComputeCheckLetter(const QString& text);
// The check letter followed by the number's digits; empty for 0.
QString FormatCheckedRecordNumber(int number);
bool IsCheckedRecordNumberValid(const QString& text);  // a blank text is valid
// The number after a right letter; 0 otherwise (error set when the rest is not a number).
int ParseCheckedRecordNumber(const QString& text, bool& error);
// The same, with "Valore numerico errato (text)" shown at once.
int ParseCheckedRecordNumberWarn(const QString& text);

// Partita IVA.
bool IsVatCheckDigitValid(const QString& text);  // a blank text is valid
bool IsVatOfficeCodeValid(const QString& text);  // characters 8..10: 1..100, 120, 121, 888, 999
bool IsValidVatNumber(const QString& text);      // "IT" prefix dropped; other countries pass
void SplitVatNumberCountry(const QString& text, const QString& defaultCountry, QString& country, QString& number);
// A VAT number as the parties' field keeps it and an e-invoice's IdCodice gives it: no blanks, in
// capitals, and without the country's own prefix in front ("IT" when no country is given).
QString PlainVatNumber(const QString& text, const QString& country = {});
// How a VAT number kept in a party's field of `fieldLength` characters stands to the number of the
// country read: the same number; or, a kept value that fills its field being the start of the
// number read (a number typed with its prefix and blanks, cut by the field), cut short; or another.
// The party's country is its country field (blank: the prefix kept with the number, else Italy);
// a number of another country is another.
enum class VatNumberMatch { Other, CutShort, Same };
VatNumberMatch CompareKeptVatNumber(const QString& kept, int fieldLength, const QString& partyCountry,
                                    const QString& country, const QString& number);
bool IsForeignCountry(const QString& countryCode);
QString GetForeignPostcode();  // "00000"

// Codice fiscale.
QChar ComputeTaxCodeCheckChar(const QString& text);  // of the first 15 characters; "*" when invalid
bool IsValidTaxCodeChecksum(const QString& text);    // exactly 16 characters, no cleaning
bool IsValidTaxCode(const QString& text);            // blanks removed, capitals

// Why a code is wrong, in words that follow its field's name: why IsValidVatNumber refuses it (its
// length, a character not a digit, the check digit it should end with, an office that does not
// exist) and why IsValidTaxCodeChecksum does (its length, a character that is not a capital
// letter or a digit, the check letter it should end with); empty when the check passes.
QString VatNumberFault(const QString& text);
QString TaxCodeFault(const QString& text);
// What follows "Dati Fiscali errati" in the box of a wrong Italian code, read as the company's
// data read it (up to 11 characters a VAT number, longer a fiscal code): the field, the code and why.
QString FiscalDataFaultDetail(const QString& fieldName, const QString& code);
// The same with the reason given: " nel campo \"name\" (\"code\"): why.".
QString CodeFaultDetail(const QString& fieldName, const QString& code, const QString& why);

// EAN-8 and EAN-13.
bool IsValidEanCode(const QString& text);
bool IsValidEanNumber(double number);

// "STATO ESTERO" for "EE" and "ST", the region of a province code, empty when unknown.
QString RegionFromProvince(const QString& province);

}  // namespace storage
