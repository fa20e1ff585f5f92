// Check letters of record numbers, partita IVA, codice fiscale and EAN codes.
#include "storage/check_characters.h"

#include <cmath>

#include "core/ansi_codec.h"
#include "core/messages.h"
#include "core/text_utils.h"

namespace storage {

namespace check_characters_detail {

// Weights of the odd positions (1st, 3rd, ...) in the fiscal-code rule, by character value.
constexpr int kOddWeight[26] = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
// Sum of the digits of 2d, for the even positions of the partita IVA.
constexpr int kDoubled[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};

// Value of a letter or digit, -1 for anything else.
int CharValue(QChar c) {
  // Letters give 0..25 and digits 0..9, so "A" and "0" share the value 0, "B" and "1" the value 1.
  // Both kinds can therefore index kOddWeight directly. Small letters give -1, so callers put the
  // text in capitals first when they want them accepted.
  if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) return c.unicode() - 'A';
  if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c.unicode() - '0';
  return -1;
}

// The fiscal-code check over the text; '*' when a character is not a letter or a digit.
QChar CheckLetterOf(const QString& text) {
  // Adds one value per character and takes the sum modulo 26 as a letter. For "12", the "1" stands
  // first and weighs kOddWeight[1] = 0, the "2" stands second and counts as 2; the sum 2 gives
  // "C".
  int sum = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const int v = CharValue(text[i]);
    if (v < 0) return QLatin1Char('*');
    // i counts from 0, so an even i is an odd position (1st, 3rd, ...) and takes the weight table.
    sum += (i % 2 == 0) ? kOddWeight[v] : v;
  }
  return QChar('A' + sum % 26);
}

bool AllDigits(const QString& text) {
  // An empty text passes, since no character refuses it; callers that need a length test it
  // themselves.
  for (QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

bool IsAsciiLetter(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }

QString WithoutBlanks(const QString& text) {
  QString s = text;
  return s.remove(QLatin1Char(' '));
}

}  // namespace check_characters_detail

using namespace check_characters_detail;

// The empty test is needed because CheckLetterOf would give "A" for an empty text, its sum being
// 0.
QChar ComputeCheckLetter(const QString& text) {
  const QString t = core::TrimControls(text);
  if (t.isEmpty()) return QLatin1Char('*');
  return CheckLetterOf(t);
}

// Record 12 becomes "C12" and record 5 becomes "N5". ParseCheckedRecordNumber reads the same form
// back, and 0 is its answer for no number, which is why 0 has no text here.
QString FormatCheckedRecordNumber(int number) {
  if (number == 0) return {};
  const QString digits = QString::number(number);
  return ComputeCheckLetter(digits) + digits;
}

bool IsCheckedRecordNumberValid(const QString& text) {
  const QString t = core::TrimControls(text);
  if (t.isEmpty()) return true;
  return t[0] == ComputeCheckLetter(t.mid(1));
}

// A wrong letter gives 0 without an error; `error` is set only when the letter is right and the
// rest is not a number, as in "BA", where "B" is the letter of "A". The flag is never reset here,
// so the caller must set it to false first.
int ParseCheckedRecordNumber(const QString& text, bool& error) {
  const QString t = core::TrimControls(text);
  // The blank test comes first because a blank text counts as valid below, and its empty rest
  // would then be reported as a wrong number.
  if (t.isEmpty() || !IsCheckedRecordNumberValid(t)) return 0;
  bool ok = false;
  const int number = t.mid(1).toInt(&ok);
  if (!ok) {
    error = true;
    return 0;
  }
  return number;
}

int ParseCheckedRecordNumberWarn(const QString& text) {
  bool error = false;
  const int number = ParseCheckedRecordNumber(text, error);
  if (error) core::ShowTranslatedErrorParts(QStringLiteral("Valore numerico errato ("), text, QStringLiteral(")"));
  return number;
}

bool IsVatCheckDigitValid(const QString& text) {
  if (core::IsBlank(text)) return true;
  // Only the first ten characters are tested for digits; the eleventh is compared with the
  // computed digit at the end, which a non-digit cannot equal.
  if (text.size() != 11 || !AllDigits(text.left(10))) return false;
  // For 12345678903 the odd positions add 1+3+5+7+9 = 25 and the even ones, doubled with their
  // digits summed, 4+8+3+7+0 = 22. The sum 47 asks for 10 - 7 = 3, the last digit.
  int sum = 0;
  for (int i = 0; i < 10; ++i) {
    const int d = text[i].unicode() - '0';
    sum += (i % 2 == 1) ? kDoubled[d] : d;
  }
  // The outer % 10 turns the 10 of a sum that ends in 0 into the digit 0.
  return text[10] == QChar('0' + (10 - sum % 10) % 10);
}

bool IsVatOfficeCodeValid(const QString& text) {
  bool ok = false;
  // A text too short to have these characters, or with something else in them, counts as office 0
  // and is refused.
  int office = text.mid(7, 3).toInt(&ok);
  if (!ok) office = 0;
  return (office >= 1 && office <= 100) || office == 120 || office == 121 || office == 888 || office == 999;
}

// Blanks go and letters become capitals before any test. An empty text passes the check digit test
// but has no office code, so it is refused here. 12345678903 is refused too: its check digit is
// right, but its office would be 890.
bool IsValidVatNumber(const QString& text) {
  QString t = core::UpperText(WithoutBlanks(text));
  // Two letters and a digit in exactly 13 characters are read as a country prefix; anything else
  // goes to the Italian tests as it stands.
  if (t.size() == 13 && IsAsciiLetter(t[0]) && IsAsciiLetter(t[1]) && CharValue(t[2]) >= 0 && !IsAsciiLetter(t[2])) {
    if (!t.startsWith(QLatin1String("IT"))) return true;  // a foreign number is not checked
    t = t.mid(2);
  }
  return IsVatCheckDigitValid(t) && IsVatOfficeCodeValid(t);
}

// The prefix is split off only when digits alone follow it. "ATU12345678" leaves "U12345678" after
// "AT", so the whole text stays the number and the default country is given back. Letters are
// compared in capitals, but the number keeps the case it was typed in.
void SplitVatNumberCountry(const QString& text, const QString& defaultCountry, QString& country, QString& number) {
  const QString plain = WithoutBlanks(text);
  const QString upper = core::UpperText(plain);
  country = defaultCountry;
  QString rest = plain;
  if (upper.size() >= 2 && IsAsciiLetter(upper[0]) && IsAsciiLetter(upper[1])) {
    country = upper.left(2);
    rest = plain.mid(2);
  }
  if (AllDigits(rest)) {
    number = rest;
  } else {
    number = plain;
    country = defaultCountry;
  }
}

QString PlainVatNumber(const QString& text, const QString& country) {
  QString plain = core::UpperText(WithoutBlanks(text));
  const QString prefix = country.trimmed().isEmpty() ? QStringLiteral("IT") : core::UpperText(country.trimmed());
  // The prefix goes only when something follows it, so a text that is just "IT" stays as it is.
  if (plain.size() > prefix.size() && plain.startsWith(prefix)) plain.remove(0, prefix.size());
  return plain;
}

namespace {

// The country of a party's VAT number: its country field; where that is blank, the prefix the
// number was typed with; else Italy, as the field's caption says.
QString KeptVatCountry(const QString& kept, const QString& partyCountry) {
  const QString own = core::UpperText(partyCountry.trimmed());
  if (!own.isEmpty()) return own;
  const QString plain = core::UpperText(WithoutBlanks(kept));
  if (plain.size() >= 2 && IsAsciiLetter(plain[0]) && IsAsciiLetter(plain[1])) return plain.left(2);
  return QStringLiteral("IT");
}

}  // namespace

// With a field of 13 characters, "IT 12345678903" is kept as "IT 1234567890". Without blanks and
// prefix that is "1234567890", the start of the number read, and the field is full to its last
// character: the answer is CutShort.
VatNumberMatch CompareKeptVatNumber(const QString& kept, int fieldLength, const QString& partyCountry,
                                    const QString& country, const QString& number) {
  // A number of another country is not the party's, whatever its digits.
  const QString read = country.trimmed().isEmpty() ? QStringLiteral("IT") : core::UpperText(country.trimmed());
  if (KeptVatCountry(kept, partyCountry) != read) return VatNumberMatch::Other;
  // Both sides drop the prefix of the same country, which the test above has made sure they share.
  const QString plainKept = PlainVatNumber(kept, country), plainNumber = PlainVatNumber(number, country);
  // Without this test two missing numbers would be equal and count as the same.
  if (plainKept.isEmpty() || plainNumber.isEmpty()) return VatNumberMatch::Other;
  if (plainKept == plainNumber) return VatNumberMatch::Same;
  // Fewer than 6 characters of a number say too little to tell its party.
  constexpr int kLeastCutNumber = 6;
  // A value padded with blanks up to the field's length is not full: its last character must be a
  // real one, or nothing was cut.
  const bool filled = fieldLength > 0 && kept.size() >= fieldLength && !kept.at(fieldLength - 1).isSpace();
  return filled && plainKept.size() >= kLeastCutNumber && plainNumber.startsWith(plainKept) ? VatNumberMatch::CutShort
                                                                                            : VatNumberMatch::Other;
}

// A blank country counts as Italy, so it is not foreign.
bool IsForeignCountry(const QString& countryCode) {
  const QString code = core::TrimUpper(countryCode);
  return !code.isEmpty() && code != QLatin1String("IT");
}

QString GetForeignPostcode() { return QStringLiteral("00000"); }

QChar ComputeTaxCodeCheckChar(const QString& text) {
  if (core::IsBlank(text) || text.size() < 15) return QLatin1Char('*');
  return CheckLetterOf(text.left(15));
}

bool IsValidTaxCodeChecksum(const QString& text) {
  if (text.size() != 16) return false;
  const QChar check = ComputeTaxCodeCheckChar(text);
  // The "*" must be ruled out by itself: it marks an invalid text, and a code that ends in "*"
  // would otherwise match it.
  return check != QLatin1Char('*') && text[15] == check;
}

bool IsValidTaxCode(const QString& text) { return IsValidTaxCodeChecksum(core::UpperText(WithoutBlanks(text))); }

// The tests run in order and the first that fails gives the reason, so each message can rely on
// the ones before it. The digits, for instance, are known to be digits before they index kDoubled.
QString VatNumberFault(const QString& text) {
  if (IsValidVatNumber(text)) return {};
  QString t = core::UpperText(WithoutBlanks(text));
  if (t.size() == 13 && t.startsWith(QLatin1String("IT"))) t = t.mid(2);
  if (t.size() != 11) return QStringLiteral("una Partita IVA ha 11 cifre, questa ne ha %1").arg(t.size());
  if (!AllDigits(t)) return QStringLiteral("una Partita IVA ha solo cifre");
  if (!IsVatCheckDigitValid(t)) {
    int sum = 0;
    for (int i = 0; i < 10; ++i) sum += (i % 2 == 1) ? kDoubled[t[i].unicode() - '0'] : t[i].unicode() - '0';
    return QStringLiteral("l'ultima cifra (di controllo) dovrebbe essere %1").arg((10 - sum % 10) % 10);
  }
  // Length, digits and check digit are right by now, so only the office is left: 12345678903 is
  // reported with 890.
  return QStringLiteral("le cifre 8, 9 e 10 (%1) non sono il codice di un ufficio IVA").arg(t.mid(7, 3));
}

QString TaxCodeFault(const QString& text) {
  if (IsValidTaxCodeChecksum(text)) return {};
  if (text.size() != 16) return QStringLiteral("un Codice Fiscale ha 16 caratteri, questo ne ha %1").arg(text.size());
  const QChar check = ComputeTaxCodeCheckChar(text);
  // The computed "*" covers the first 15 characters and CharValue the last one. The text is not
  // put in capitals, so a small letter ends up here as well.
  if (check == QLatin1Char('*') || CharValue(text[15]) < 0)
    return QStringLiteral("un Codice Fiscale ha solo lettere maiuscole e cifre");
  return QStringLiteral("l'ultimo carattere (di controllo) dovrebbe essere ") + check;
}

QString FiscalDataFaultDetail(const QString& fieldName, const QString& code) {
  return CodeFaultDetail(fieldName, code, code.size() < 12 ? VatNumberFault(code) : TaxCodeFault(code));
}

QString CodeFaultDetail(const QString& fieldName, const QString& code, const QString& why) {
  return QStringLiteral(" nel campo \"") + fieldName + QStringLiteral("\" (\"") + code + QStringLiteral("\"): ") + why +
         u'.';
}

bool IsValidEanCode(const QString& text) {
  const QByteArray bytes = core::EncodeAnsi(text).left(24);
  const qsizetype n = bytes.size();
  if (n != 8 && n != 13) return false;
  // The step through quint8 keeps bytes above 127 from turning negative where char is signed.
  auto c = [&bytes](int i) { return int(quint8(bytes[i - 1])) - '0'; };  // from 1
  int sum = 0;
  for (int i = 1; i < n; ++i) {
    // EAN-8 weighs 3 on odd positions, EAN-13 on even ones.
    const bool heavy = (n == 8) ? (i % 2 == 1) : (i % 2 == 0);
    sum += heavy ? 3 * c(i) : c(i);
  }
  const int r = sum % 10;
  // A sum that ends in 0 needs the check digit 0, not 10. For 1234567890128 the odd positions add
  // 26 and the even ones 3 * 22 = 66; 92 leaves 2, and 10 - 2 = 8 is the last digit.
  return c(int(n)) == (r <= 0 ? r : 10 - r);
}

bool IsValidEanNumber(double number) {
  const double whole = std::nearbyint(number);
  // Up to this limit, below 2^53, a double holds each whole number exactly and the conversion to
  // qint64 is defined; NaN and infinity stop here as well.
  if (!std::isfinite(whole) || whole < 0 || whole > 9.0e15) return false;
  return IsValidEanCode(QString::number(qint64(whole)));
}

}  // namespace storage
