/*
 * Checks the fiscal code from its parts up to the whole. The surname, name and date parts are
 * tested alone first, then ComposeFiscalCode joins them with a place code and adds the check
 * character. Whole codes come from an independent list of valid ones and from places looked up by
 * FindBirthplaceCode. Missing or wrong data must show as asterisks in the code.
 */
#include "masters/fiscal_code.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>

#include "core/state.h"
#include "support/data_folder_test.h"

namespace {

using namespace masters;

TEST(FiscalCodeParts, LettersDatesAndSex) {
  // Consonants come before vowels and X fills up to three letters: T, then O, then X.
  EXPECT_EQ(FiscalSurnamePart(QStringLiteral("Ot")), QStringLiteral("TOX"));
  EXPECT_EQ(FiscalSurnamePart(QStringLiteral("De Rossi-Nicolò")), QStringLiteral("DRS"));
  EXPECT_EQ(FiscalSurnamePart(QStringLiteral("Aiello")), QStringLiteral("LLA"));
  // With four or more consonants the name part takes the first, third and fourth: G, N, F, R gives
  // GFR. A surname takes the first three.
  EXPECT_EQ(FiscalNamePart(QStringLiteral("Gianfranco")), QStringLiteral("GFR"));
  EXPECT_EQ(FiscalNamePart(QStringLiteral("Mario")), QStringLiteral("MRA"));
  EXPECT_EQ(FiscalNamePart(QStringLiteral("Ea")), QStringLiteral("EAX"));
  struct Case {
    int day, month, year;
    FiscalSex sex;
    const char* part;
  };
  // A woman's day is raised by 40, so 5 becomes 45 and 31 becomes 71. A day or month out of range
  // gives four asterisks for the whole part, and a negative year counts as 00.
  const Case cases[] = {
      {5, 3, 1980, FiscalSex::Female, "80C45"},   {5, 3, 1980, FiscalSex::Male, "80C05"},
      {31, 12, 2005, FiscalSex::Female, "05T71"}, {1, 6, 2000, FiscalSex::Male, "00H01"},
      {0, 1, 1960, FiscalSex::Male, "****"},      {32, 1, 1960, FiscalSex::Male, "****"},
      {1, 13, 1960, FiscalSex::Female, "****"},   {10, 7, -5, FiscalSex::Male, "00L10"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FiscalDatePart(c.day, c.month, c.year, c.sex), QString::fromUtf8(c.part)) << c.part;
  }
}

// The fixture's valid codes (checked by python-stdnum): every one whose letter groups are
// their own surname and name parts is rebuilt from its parts, and the check character must be
// the same.
TEST(FiscalCodeParts, RebuiltCodesAgreeWithTheIndependentFixture) {
  QFile file(testing_support::TestDataPath(QStringLiteral("storage/check_characters.csv")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  QTextStream in(&file);
  int rebuilt = 0;
  const QString months = QStringLiteral("ABCDEHLMPRST");
  while (!in.atEnd()) {
    const QStringList f = in.readLine().split(QLatin1Char(';'));
    if (f.size() != 3 || f[0] != QLatin1String("cf") || f[2] != QLatin1String("1") || f[1].size() != 16) continue;
    const QString& code = f[1];
    FiscalPerson p;
    p.surname = code.mid(0, 3);
    p.name = code.mid(3, 3);
    bool yearOk = false, dayOk = false;
    // The code holds two digits of the year, so the century chosen here has no effect on the
    // rebuilt code.
    p.year = 1900 + code.mid(6, 2).toInt(&yearOk);
    // An unknown letter gives -1 + 1 = 0, and the check below skips that row.
    p.month = months.indexOf(code[8]) + 1;
    const int day = code.mid(9, 2).toInt(&dayOk);
    p.sex = day > 40 ? FiscalSex::Female : FiscalSex::Male;
    p.day = day > 40 ? day - 40 : day;
    if (!yearOk || !dayOk || p.month == 0 || p.day < 1 || p.day > 31) continue;
    if (FiscalSurnamePart(p.surname) != p.surname || FiscalNamePart(p.name) != p.name) continue;
    EXPECT_EQ(ComposeFiscalCode(p, code.mid(11, 4)), code);
    ++rebuilt;
  }
  // Rows are skipped for several reasons, so this makes sure that enough codes were really
  // compared.
  EXPECT_GT(rebuilt, 50);
}

class FiscalCodeTest : public testing_support::DataFolderTest {};

// Whole codes from names, dates and places found in the shipped cadastral list.
TEST_F(FiscalCodeTest, PersonsBornInItalyAndAbroad) {
  core::ResetAllState();
  struct Case {
    FiscalPerson person;
    const char* place;
    const char* code;
  };
  const Case cases[] = {
      {{QStringLiteral("Verdi"), QStringLiteral("Anna"), 5, 1, 2005, FiscalSex::Female}, "Roma", "VRDNNA05A45H501H"},
      {{QStringLiteral("Müller"), QStringLiteral("Luigia"), 21, 5, 1990, FiscalSex::Female},
       "Francia",
       "MLLLGU90E61Z110M"},
      {{QStringLiteral("Ot"), QStringLiteral("Gianfranco"), 12, 7, 1977, FiscalSex::Male}, "roma", "TOXGFR77L12H501N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    QString town;
    ASSERT_TRUE(FindBirthplaceCode(QString::fromUtf8(c.place), false, town));
    EXPECT_EQ(ComposeFiscalCode(c.person, town), QString::fromUtf8(c.code));
  }
  // The published example, with its code given directly.
  const FiscalPerson rossi{QStringLiteral("Rossi"), QStringLiteral("Mario"), 10, 12, 1985, FiscalSex::Male};
  EXPECT_EQ(ComposeFiscalCode(rossi, QStringLiteral("A562")), QStringLiteral("RSSMRA85T10A562S"));
  // A place not in the list: no municipality part and no valid check character.
  QString none;
  EXPECT_FALSE(FindBirthplaceCode(QStringLiteral("Nessun Paese Qui"), false, none));
  EXPECT_EQ(ComposeFiscalCode(rossi, none), QStringLiteral("RSSMRA85T10*"));
  FiscalPerson wrongDay = rossi;
  wrongDay.day = 0;
  // The place code is valid here, yet a wrong date alone is enough to put an asterisk in place of
  // the check character.
  EXPECT_EQ(ComposeFiscalCode(wrongDay, QStringLiteral("A562")), QStringLiteral("RSSMRA****A562*"));
}

}  // namespace
