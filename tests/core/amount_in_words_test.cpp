// Amounts in Italian words.
#include "core/amount_in_words.h"

#include "support/data_folder_test.h"

using namespace core;

class AmountInWordsTest : public testing_support::DataFolderTest {};

// Words are joined without blanks. The cases cover dropped vowels ("ventuno", "centotto",
// "centottanta") next to "duemilaotto", which keeps both, and the singular forms "mille",
// "unmilione" and "unmiliardo". The largest value written is 999999999999; one more gives an empty
// text.
TEST_F(AmountInWordsTest, IntegersInWords) {
  struct Case {
    qint64 value;
    QString words;
  };
  const Case cases[] = {
      {0, "zero"},
      {1, "uno"},
      {8, "otto"},
      {11, "undici"},
      {17, "diciassette"},
      {21, "ventuno"},
      {28, "ventotto"},
      {38, "trentotto"},
      {100, "cento"},
      {108, "centotto"},
      {180, "centottanta"},
      {199, "centonovantanove"},
      {1000, "mille"},
      {1001, "milleuno"},
      {1100, "millecento"},
      {2000, "duemila"},
      {2008, "duemilaotto"},
      {21000, "ventunomila"},
      {1250, "milleduecentocinquanta"},
      {1000000, "unmilione"},
      {1000001, "unmilioneuno"},
      {2000000, "duemilioni"},
      {1000000000, "unmiliardo"},
      {-3, "-tre"},
      {3000000000LL, "tremiliardi"},
      {999999999999LL,
       "novecentonovantanovemiliardinovecentonovantanovemilioninovecentonovantanovemilanovecentonovantanove"},
      {1000000000000LL, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(IntegerInWords(c.value), c.words);
  }
}

// The code sets how many decimals are written: none for 10, one for 22, two for 12, three for 15,
// eight for 31. The style sets their form: 0 "/" and digits, 1 "," and words, 2 "," and digits, 3
// "/" and words.
TEST_F(AmountInWordsTest, AmountsByCodeAndStyle) {
  struct Case {
    int code;
    int style;
    double value;
    QString words;
  };
  // Rounding comes before the split, so 2.999 with two decimals carries into the whole part and
  // gives "tre/00". Code 1 instead cuts 7.8 to "sette".
  const Case cases[] = {
      {12, 0, 1250.5, "milleduecentocinquanta/50"},
      {12, 1, 12.05, "dodici,zerocinque"},
      {12, 2, 7, "sette,00"},
      {10, 2, 7, "sette"},
      {12, 0, 2.999, "tre/00"},
      {12, 3, 7, "sette/zero"},
      {12, 1, 7, "sette,zero"},
      {12, 2, 12.05, "dodici,05"},
      {12, 3, 0.5, "zero/cinquanta"},
      {15, 0, 1.005, "uno/005"},
      {22, 0, 3, "tre/0"},
      {20, 0, 3, "tre/00"},
      {1, 0, 7.8, "sette"},
      {23, 0, 7, "sette"},
      {31, 2, 1, "uno,00000000"},
      {12, 0, -2.999, "-tre/00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.code).arg(c.style).arg(c.value).toStdString());
    EXPECT_EQ(AmountInWords(c.code, c.style, c.value), c.words);
  }
}
