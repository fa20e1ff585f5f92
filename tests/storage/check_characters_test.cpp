// Check characters of record numbers, partite IVA, codici fiscali and EAN codes, against a
// fixture whose verdicts come from an independent implementation (python-stdnum).
#include "storage/check_characters.h"

#include <QFile>

#include "support/data_folder_test.h"

namespace {

using testing_support::DataFolderTest;

TEST(CheckCharactersTest, AgreesWithIndependentFixture) {
  QFile file(testing_support::TestDataPath(QStringLiteral("storage/check_characters.csv")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  int checked = 0;
  for (const QByteArray& raw : file.readAll().split('\n')) {
    const QString line = QString::fromLatin1(raw).trimmed();
    if (line.isEmpty()) continue;
    const QStringList parts = line.split(QLatin1Char(';'));
    ASSERT_EQ(parts.size(), 3) << line.toStdString();
    SCOPED_TRACE(line.toStdString());
    const QString& kind = parts[0];
    const QString& text = parts[1];
    const bool expected = parts[2] == QLatin1String("1");
    if (kind == QLatin1String("iva")) {
      EXPECT_EQ(storage::IsValidVatNumber(text), expected);
      EXPECT_EQ(storage::VatNumberFault(text).isEmpty(), expected);  // a reason for every refusal, none else
    } else if (kind == QLatin1String("cf")) {
      EXPECT_EQ(storage::IsValidTaxCode(text), expected);
      EXPECT_EQ(storage::TaxCodeFault(text.toUpper().remove(u' ')).isEmpty(), expected);
    } else if (kind == QLatin1String("ean")) {
      EXPECT_EQ(storage::IsValidEanCode(text), expected);
    } else if (kind == QLatin1String("letter")) {
      EXPECT_EQ(storage::ComputeCheckLetter(text), parts[2][0]);
    } else
      ADD_FAILURE() << "unknown kind";
    ++checked;
  }
  EXPECT_GT(checked, 5000);
}

TEST(CheckCharactersTest, VatNumberRules) {
  struct Case {
    const char* text;
    bool checkDigit;
    bool valid;
  };
  const Case cases[] = {
      {"", true, false},             // blank: check digit fine, office code not
      {"0074311015", false, false},  // ten digits
      {"00743110157", true, true},
      {"IT00743110157", false, true},  // "IT" dropped by the full test, digits checked
      {"IT00743110158", false, false},
      {"DE123456789", false, false},   // eleven characters: not a foreign prefix
      {"DE12345678901", false, true},  // foreign, thirteen characters: not checked
      {"00743 110157", false, true},   // blanks removed by the full test only
      {"12345670009", true, false},    // right check digit, office code 000
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(storage::IsVatCheckDigitValid(QString::fromLatin1(c.text)), c.checkDigit);
    EXPECT_EQ(storage::IsValidVatNumber(QString::fromLatin1(c.text)), c.valid);
  }
}

// A wrong code is told why: its length, its characters, the check character it should end with
// (and ending with it makes it right) or an office that does not exist.
TEST(CheckCharactersTest, FaultsSayWhyACodeIsWrong) {
  struct Case {
    const char* text;
    bool vat;
    const char* why;
  };
  const Case cases[] = {
      {"0074311015", true, "una Partita IVA ha 11 cifre, questa ne ha 10"},
      {"IT0074311015", true, "una Partita IVA ha 11 cifre, questa ne ha 12"},
      {"0074311015A", true, "una Partita IVA ha solo cifre"},
      {"00743110158", true, "l'ultima cifra (di controllo) dovrebbe essere 7"},
      {"IT00743110158", true, "l'ultima cifra (di controllo) dovrebbe essere 7"},
      {"12345670009", true, "le cifre 8, 9 e 10 (000) non sono il codice di un ufficio IVA"},
      {"RCCMNL83S18D969", false, "un Codice Fiscale ha 16 caratteri, questo ne ha 15"},
      {"rccmnl83s18d969h", false, "un Codice Fiscale ha solo lettere maiuscole e cifre"},
      {"RCCMNL83S18D969-", false, "un Codice Fiscale ha solo lettere maiuscole e cifre"},
      {"RCCMNL83S18D969K", false, "l'ultimo carattere (di controllo) dovrebbe essere H"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromLatin1(c.text);
    EXPECT_EQ(c.vat ? storage::VatNumberFault(text) : storage::TaxCodeFault(text), QString::fromUtf8(c.why));
  }
  // The check character the reason names is the one that makes the code right.
  EXPECT_TRUE(storage::IsValidVatNumber(QStringLiteral("00743110157")));
  EXPECT_TRUE(storage::IsValidTaxCodeChecksum(QStringLiteral("RCCMNL83S18D969H")));
  // The box's detail: the field, the code and why, read as a VAT number up to 11 characters.
  EXPECT_EQ(storage::FiscalDataFaultDetail(QStringLiteral("P.IVA"), QStringLiteral("00743110158")),
            QStringLiteral(" nel campo \"P.IVA\" (\"00743110158\"): l'ultima cifra (di controllo) dovrebbe essere 7."));
  EXPECT_EQ(storage::FiscalDataFaultDetail(QStringLiteral("C.F."), QStringLiteral("RCCMNL83S18D969K")),
            QStringLiteral(" nel campo \"C.F.\" (\"RCCMNL83S18D969K\"): l'ultimo carattere (di controllo) dovrebbe "
                           "essere H."));
}

TEST(CheckCharactersTest, TaxCodeAndCheckLetters) {
  EXPECT_TRUE(storage::IsValidTaxCode(QStringLiteral("rccmnl 83s18 d969h")));
  EXPECT_FALSE(storage::IsValidTaxCodeChecksum(QStringLiteral("rccmnl83s18d969h")));  // no cleaning
  EXPECT_FALSE(storage::IsValidTaxCode(QStringLiteral("RCCMNL83S18D969")));           // 15 characters
  EXPECT_EQ(storage::ComputeTaxCodeCheckChar(QStringLiteral("RCCMNL83S18D969")), QLatin1Char('H'));
  EXPECT_EQ(storage::ComputeTaxCodeCheckChar(QStringLiteral("RCCMNL83S18D96")), QLatin1Char('*'));
  EXPECT_EQ(storage::ComputeCheckLetter(QStringLiteral("ab")), QLatin1Char('*'));   // lower case
  EXPECT_EQ(storage::ComputeCheckLetter(QStringLiteral("A B")), QLatin1Char('*'));  // blank inside
  EXPECT_EQ(storage::ComputeCheckLetter(QStringLiteral("  ")), QLatin1Char('*'));
}

TEST(CheckCharactersTest, CheckedRecordNumbers) {
  EXPECT_EQ(storage::FormatCheckedRecordNumber(0), QString());
  EXPECT_TRUE(storage::IsCheckedRecordNumberValid(QStringLiteral("  ")));
  for (int n : {1, 7, 1234, 99999999}) {
    SCOPED_TRACE(n);
    const QString text = storage::FormatCheckedRecordNumber(n);
    EXPECT_EQ(text.mid(1), QString::number(n));
    EXPECT_TRUE(storage::IsCheckedRecordNumberValid(text));
    bool error = false;
    EXPECT_EQ(storage::ParseCheckedRecordNumber(text, error), n);
    EXPECT_FALSE(error);
    QString wrong = text;
    wrong[0] = QChar(text[0] == QLatin1Char('A') ? 'B' : 'A');
    EXPECT_EQ(storage::ParseCheckedRecordNumber(wrong, error), 0);
  }
}

TEST(CheckCharactersTest, EanLengthsAndNumbers) {
  EXPECT_TRUE(storage::IsValidEanCode(QStringLiteral("4006381333931")));
  EXPECT_TRUE(storage::IsValidEanCode(QStringLiteral("96385074")));
  EXPECT_FALSE(storage::IsValidEanCode(QStringLiteral("036000291452")));  // twelve digits
  EXPECT_TRUE(storage::IsValidEanNumber(4006381333931.0));
  EXPECT_FALSE(storage::IsValidEanNumber(4006381333932.0));
}

TEST(CheckCharactersTest, CountriesAndVatSplit) {
  EXPECT_TRUE(storage::IsForeignCountry(QStringLiteral(" de")));
  EXPECT_FALSE(storage::IsForeignCountry(QStringLiteral("it ")));
  EXPECT_FALSE(storage::IsForeignCountry(QStringLiteral("  ")));
  EXPECT_EQ(storage::GetForeignPostcode(), QStringLiteral("00000"));
  struct Case {
    const char* text;
    const char* country;
    const char* number;
  };
  const Case cases[] = {{"IT 0074311 0157", "IT", "00743110157"},
                        {"de123456789", "DE", "123456789"},
                        {"00743110157", "IT", "00743110157"},
                        {"ESX1234567X", "IT", "ESX1234567X"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QString country, number;
    storage::SplitVatNumberCountry(QString::fromLatin1(c.text), QStringLiteral("IT"), country, number);
    EXPECT_EQ(country, QString::fromLatin1(c.country));
    EXPECT_EQ(number, QString::fromLatin1(c.number));
  }
}

// A party's kept VAT number (in a field of 11) against the number an e-invoice gives.
TEST(CheckCharactersTest, KeptVatNumberAgainstTheNumberRead) {
  using storage::VatNumberMatch;
  struct Case {
    const char* kept;
    const char* partyCountry;  // the party's country field
    const char* country;       // the country read with the number
    const char* number;
    VatNumberMatch match;
  };
  const Case cases[] = {
      {"03456780171", "", "IT", "03456780171", VatNumberMatch::Same},
      {"0345678 0171", "", "", "03456780171", VatNumberMatch::Same},
      {"it03456780171", "", "IT", "03456780171", VatNumberMatch::Same},
      {"IT 03456780", "", "IT", "03456780171", VatNumberMatch::CutShort},  // typed with prefix and blank, cut
      {"IT034567801", "IT", "IT", "03456780171", VatNumberMatch::CutShort},
      {"03456780   ", "", "IT", "03456780171", VatNumberMatch::Other},  // short, not cut by its field
      {"IT 03456781", "", "IT", "03456780171", VatNumberMatch::Other},
      {"IT 0345    ", "", "IT", "03456780171", VatNumberMatch::Other},
      {"IT 034  5  ", "", "IT", "03456780171", VatNumberMatch::Other},  // too little left to tell
      {"03456780172", "", "IT", "03456780171", VatNumberMatch::Other},
      {"DE123456789", "", "DE", "123456789", VatNumberMatch::Same},
      {"ESX1234567X", "", "ES", "X1234567X", VatNumberMatch::Same},
      {"12345678901", "FR", "FR", "12345678901", VatNumberMatch::Same},
      {"", "", "IT", "03456780171", VatNumberMatch::Other},
      {"03456780171", "", "IT", "", VatNumberMatch::Other},
      // The same digits from another country: an Italian party (its field blank or "IT") is not it.
      {"03456780171", "", "FR", "03456780171", VatNumberMatch::Other},
      {"03456780171", "it", "FR", "03456780171", VatNumberMatch::Other},
      {"IT 03456780", "", "FR", "03456780171", VatNumberMatch::Other},
      {"DE123456789", "", "AT", "123456789", VatNumberMatch::Other},
      {"12345678901", "FR", "IT", "12345678901", VatNumberMatch::Other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kept) + " " + c.country);
    EXPECT_EQ(storage::CompareKeptVatNumber(QString::fromLatin1(c.kept), 11, QString::fromLatin1(c.partyCountry),
                                            QString::fromLatin1(c.country), QString::fromLatin1(c.number)),
              c.match);
  }
  EXPECT_EQ(storage::PlainVatNumber(QStringLiteral("IT 034 5678 0171")), QStringLiteral("03456780171"));
  EXPECT_EQ(storage::PlainVatNumber(QStringLiteral("fr ab123456789"), QStringLiteral("FR")),
            QStringLiteral("AB123456789"));
}

TEST(CheckCharactersTest, RegionOfProvince) {
  struct Case {
    const char* province;
    const char* region;
  };
  const Case cases[] = {{"EE", "STATO ESTERO"},
                        {"ST", "STATO ESTERO"},
                        {"mi", "LOMBARDIA"},
                        {"XX", ""},
                        {"FI", "TOSCANA"},
                        {"EI", "TOSCANA"},
                        {"AO", "VALLE D'AOSTA"},
                        {"BZ", "TRENTINO ALTO ADIGE"},
                        {"M", ""},
                        {"VV", "CALABRIA"},
                        {"UD", "FRIULI VENEZIA GIULIA"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.province);
    EXPECT_EQ(storage::RegionFromProvince(QString::fromLatin1(c.province)), QString::fromLatin1(c.region));
  }
}

}  // namespace
