// Single FatturaPA elements, their values and the entries of the error list.
#include "einvoice/xml_element_writing.h"

#include <gtest/gtest.h>

#include "core/einvoice_text.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/fatturapa_text.h"
#include "einvoice/xml_party_checks.h"
#include "einvoice/xml_value_texts.h"

using namespace einvoice;

namespace {

// The block number is the middle part of every entry, as in "1 -> 1.2 - ...". All other fields
// keep their defaults, so a new context numbers its first error 1.
XmlWriterContext ContextInBlock(const QString& block) {
  XmlWriterContext ctx;
  ctx.blockNumber = block;
  return ctx;
}

}  // namespace

// A mandatory element without a value is still written, empty, and gets an entry; an optional one
// gives neither. A value that breaks a limit is written as well, cut if too long and unchanged if
// too short.
TEST(XmlElementWriting, ElementsAreCleanedEscapedCheckedAndCut) {
  struct Case {
    QString value;
    int maximum, minimum;
    bool mandatory;
    QString line;   // empty: no line
    QString entry;  // empty: no entry
  };
  // Limits apply to the escaped text. "A & B" becomes "A &amp; B", 9 characters: it fits a maximum
  // of 9, while a maximum of 8 drops the B and leaves the blank before it. "Però & <C>" makes
  // 4+1+5+1+4+1+4 = 20, so it meets a minimum and maximum of 20.
  const Case cases[] = {
      {"", 10, 1, true, "  <Nome></Nome>", "1 -> 1.2 - Dato obbligatorio -> Nome"},
      {" \t\r\n ", 10, 1, true, "  <Nome></Nome>", "1 -> 1.2 - Dato obbligatorio -> Nome"},
      {"", 10, 1, false, "", ""},
      {"A & B", 9, 1, true, "  <Nome>A &amp; B</Nome>", ""},
      {"A & B", 8, 1, true, "  <Nome>A &amp; </Nome>", "1 -> 1.2 - Dimensione max errata -> Nome (A &amp; B) [1...8]"},
      {"a<b>c", 20, 1, false, "  <Nome>a&lt;b&gt;c</Nome>", ""},
      {"Però", 4, 4, true, "  <Nome>Però</Nome>", ""},  // the format takes accented letters as they are
      {"x", 5, 2, false, "  <Nome>x</Nome>", "1 -> 1.2 - Dimensione minima errata -> Nome (x) [2...5]"},
      {"xy", 1, 2, true, "  <Nome>x</Nome>", ""},  // two entries, checked below
      {"\"l'a\"", 10, 1, true, "  <Nome>\"l'a\"</Nome>", ""},
      // escaped on the way in, counted escaped: exactly at the limits
      {"Però & <C>", 20, 20, true, "  <Nome>Però &amp; &lt;C&gt;</Nome>", ""},
      {"A&B ", 7, 1, true, "  <Nome>A&amp;B</Nome>", ""},         // a blank to trim
      {"€ & x", 20, 1, false, "  <Nome>EUR &amp; x</Nome>", ""},  // a character outside the format
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.toStdString());
    // A new context for each case keeps the expected entries at number 1.
    XmlWriterContext ctx = ContextInBlock(QStringLiteral("1.2"));
    if (c.mandatory)
      WriteMandatoryElement(ctx, 2, QStringLiteral("Nome"), c.value, c.maximum, c.minimum);
    else
      WriteOptionalElement(ctx, 2, QStringLiteral("Nome"), c.value, c.maximum, c.minimum);
    EXPECT_EQ(ctx.lines().join(QString()), c.line);
    // This case has a maximum of 1 below its minimum of 2, so the contradictory limits are
    // reported in addition to the entry for the value itself. The table has room for one entry
    // only.
    if (c.value == QStringLiteral("xy")) {
      EXPECT_EQ(ctx.errors.size(), 2);
      EXPECT_TRUE(ctx.errors.last().contains(QStringLiteral("Dimensioni min > max")));
    } else {
      EXPECT_EQ(ctx.errors.join(QString()), c.entry);
    }
  }
}

// Names and addresses keep their letters: the format takes every Basic Latin and Latin-1
// character; what lies outside gets its plain form, a blank only when it has none.
TEST(XmlElementWriting, ValuesKeepTheFormatsLettersAndGiveOthersTheirPlainForm) {
  struct Case {
    const char* typed;
    const char* written;
  };
  // Only characters outside Latin-1 change: in "Łódź" the Ł and the ź lose their marks while the ó
  // stays. The two Japanese characters become one blank each, which with the typed blank makes
  // three. The emoji takes two UTF-16 units in a QString but must give a single blank. The literal
  // with \x85 is split so that the c after it is not read as another hexadecimal digit.
  const Case cases[] = {
      {"Müller GmbH", "Müller GmbH"},
      {"Hauptstraße 12", "Hauptstraße 12"},
      {"perché è così, ÀÉÎÕÜ ñ ç ø å « » ½ °", "perché è così, ÀÉÎÕÜ ñ ç ø å « » ½ °"},
      {"Prezzo € 10", "Prezzo EUR 10"},
      {"“Ditta” – l’ufficio — fine", "\"Ditta\" - l'ufficio - fine"},
      {"Łódź, Čačak, Œuvre", "Lódz, Cacak, OEuvre"},
      {"ﬁnitura № 5…", "finitura No 5..."},
      {"a\tb\xc2\x85"
       "c",
       "a b c"},
      {"日本 x", "   x"},
      {"\U0001F600x", " x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(ToFatturaPaText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.written));
  }
  // Counted as the letters they are: "Müller" is 6 characters long.
  XmlWriterContext ctx = ContextInBlock(QStringLiteral("1.4.1"));
  // With minimum and maximum both 6, a count of UTF-8 bytes (7) would report an error and cut the
  // last letter.
  WriteMandatoryElement(ctx, 2, QStringLiteral("Nome"), QStringLiteral("Müller"), 6, 6);
  EXPECT_EQ(ctx.lines().join(QString()), QStringLiteral("  <Nome>Müller</Nome>"));
  EXPECT_TRUE(ctx.errors.isEmpty()) << ctx.errors.join(QLatin1Char('\n')).toStdString();
}

TEST(XmlElementWriting, ALongValueFullOfEntitiesIsCutOnlyBeforeAnEntity) {
  QString description;
  // Every piece has 4 characters, so 250 of them make exactly 1000. The typed text is thus within
  // the limit and only the escaping takes it over: "R&D " grows to 8 characters and "a<b " to 7.
  for (int i = 0; description.size() < 1000; ++i)
    description += (i % 3 == 0) ? QStringLiteral("R&D ") : QStringLiteral("a<b ");
  description.truncate(1000);
  XmlWriterContext ctx = ContextInBlock(QStringLiteral("2.2.1 <DettaglioLinee>"));
  // These two fields produce the " sulla linea 12" at the end of the entry.
  ctx.inLines = true;
  ctx.lineNumber = 12;
  WriteMandatoryElement(ctx, 8, QStringLiteral("Descrizione"), description, 1000, 1);
  ASSERT_EQ(ctx.lines().size(), 1);
  const QString line = ctx.lines().first();
  // Strips the 8 blanks of indentation, the 13 characters of <Descrizione> and the 14 of
  // </Descrizione>.
  const QString value = line.mid(8 + 13, line.size() - 8 - 13 - 14);
  EXPECT_LE(value.size(), 1000);
  // Stepping back to the start of an entity gives up at most 4 characters, since the longest one
  // here, &amp;, has 5. A much shorter value would mean that the cut took away more than one
  // broken entity.
  EXPECT_GE(value.size(), 995);
  EXPECT_FALSE(value.endsWith(QLatin1Char('&')));
  // The typed text has no semicolon of its own, so each one closes an entity and the two counts
  // must agree.
  EXPECT_EQ(value.count(QLatin1Char('&')), value.count(QLatin1Char(';')));  // no entity cut in two
  EXPECT_TRUE(core::IsWellFormedXml(line.toUtf8()));
  ASSERT_EQ(ctx.errors.size(), 1);
  EXPECT_TRUE(ctx.errors.first().startsWith(
      QStringLiteral("1 -> 2.2.1 <DettaglioLinee> - Dimensione max errata -> Descrizione (")));
  EXPECT_TRUE(ctx.errors.first().endsWith(QStringLiteral("[1...1000] sulla linea 12")));
}

TEST(XmlElementWriting, CutKeepsWholeEntities) {
  struct Case {
    QString prepared;
    int maximum;
    QString cut;
  };
  // In "ab&amp;cd" the entity fills characters 3 to 7. A limit of 4 falls inside it and leaves
  // "ab", 7 just takes it in, and 8 adds the c. When the value starts with an entity that does not
  // fit, nothing remains.
  const Case cases[] = {
      {"ab&amp;cd", 4, "ab"}, {"ab&amp;cd", 7, "ab&amp;"}, {"ab&amp;cd", 8, "ab&amp;c"}, {"&lt;", 3, ""},
      {"abc", 2, "ab"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CutXmlValue(c.prepared, c.maximum), c.cut) << c.prepared.toStdString() << c.maximum;
}

TEST(XmlElementWriting, ErrorsCountAndWarningsDoNot) {
  XmlWriterContext ctx = ContextInBlock(QStringLiteral("2.4"));
  AddXmlError(ctx, QStringLiteral("uno"));
  AddXmlWarning(ctx, QStringLiteral("avviso"));
  AddXmlError(ctx, QStringLiteral("Dato obbligatorio -> ModalitaPagamento"));
  EXPECT_EQ(ctx.errorCount, 2);
  // A warning takes its place in the list in order of arrival but uses up no number, so the error
  // after it is 2 and not 3.
  EXPECT_EQ(ctx.errors, QStringList({"1 -> 2.4 - uno", "Attenzione! -> 2.4 - avviso",
                                     "2 -> 2.4 - Dato obbligatorio -> ModalitaPagamento"}));
  // The flag has to start as true: a filled value leaves it alone and a blank one clears it, with
  // text made only of blanks counting as empty.
  ctx.allFilled = true;
  MarkGroupFilled(ctx, QStringLiteral("x"));
  EXPECT_TRUE(ctx.allFilled);
  MarkGroupFilled(ctx, QStringLiteral("  "));
  EXPECT_FALSE(ctx.allFilled);
}

TEST(XmlValueTexts, NumbersPercentagesAndRates) {
  struct Case {
    int code;
    bool blank;
    double value;
    const char* text;
  };
  // With code 32 the decimals run from two (10 gives "10.00") to eight (a third gives
  // "0.33333333"), as many as the value needs. With the blank flag set, 0.0000005 counts as zero
  // and gives no text; without it, zero is written as "0.00".
  const Case cases[] = {
      {32, false, 10, "10.00"},       {32, false, -3.456, "-3.456"}, {32, false, 1.0 / 3, "0.33333333"},
      {12, false, 1234.5, "1234.50"}, {12, false, 0, "0.00"},        {12, true, 0.0000005, ""},
      {0, false, 1234567, "1234567"}, {32, false, 12.125, "12.125"},
  };
  for (const Case& c : cases) EXPECT_EQ(XmlNumberText(c.code, c.blank, c.value), QLatin1String(c.text)) << c.value;

  XmlWriterContext ctx;
  // A percentage out of range is reported but its text is still returned. The context has no block
  // number, hence the two blanks after the arrow in the entry.
  EXPECT_EQ(XmlPercentText(ctx, false, 120), QStringLiteral("120.00"));
  EXPECT_EQ(ctx.errors, QStringList{QStringLiteral("1 ->  - Valore della percentuale errato (120.00)")});
  // A rate of 122 loses its hundred and comes out as 22.00, while 10 passes unchanged.
  EXPECT_EQ(XmlVatRate(ctx, 122).toString(), QStringLiteral("22.00"));
  EXPECT_EQ(XmlVatRate(ctx, 10).toString(), QStringLiteral("10.00"));
}

TEST(XmlValueTexts, DatesAreCheckedAgainstTheCalendar) {
  struct Case {
    const char* typed;
    const char* iso;
    bool error;
  };
  // A date that does not exist is still rearranged into year, month and day, and the entry quotes
  // it as typed. 29 February is right in 2024, a leap year, and wrong in 2025. An empty date gives
  // empty text and no error.
  const Case cases[] = {
      {"15/03/2026", "2026-03-15", false}, {"29/02/2024", "2024-02-29", false}, {"31/02/2024", "2024-02-31", true},
      {"29/02/2025", "2025-02-29", true},  {"01/13/2024", "2024-13-01", true},  {"", "", false},
      {"32/01/2024", "2024-01-32", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    XmlWriterContext ctx;
    EXPECT_EQ(XmlDateText(ctx, QLatin1String(c.typed)), QLatin1String(c.iso));
    EXPECT_EQ(ctx.errors, c.error ? QStringList{QStringLiteral("1 ->  - Data errata (%1)").arg(QLatin1String(c.typed))}
                                  : QStringList());
  }
  XmlWriterContext level2;
  // Hours and minutes of one digit are padded, so "9" and "5" become 09:05.
  EXPECT_EQ(XmlDateTimeText(level2, QStringLiteral("05/03/2026"), QStringLiteral("9"), QStringLiteral("5")),
            QStringLiteral("2026-03-05T09:05:00"));
  XmlWriterContext level0;
  // At rules level 0 the text ends in Z. Missing minutes count as 00, but without a date there is
  // no text at all, even if an hour is given.
  level0.rulesLevel = 0;
  EXPECT_EQ(XmlDateTimeText(level0, QStringLiteral("05/03/2026"), QStringLiteral("14"), QString()),
            QStringLiteral("2026-03-05T14:00:00Z"));
  EXPECT_EQ(XmlDateTimeText(level0, QString(), QStringLiteral("14"), QString()), QString());
}

TEST(XmlValueTexts, AccountsTypedNumbersAndDiscounts) {
  XmlWriterContext ctx;
  // The blanks are removed, but the word IBAN stays in the result: it is only reported, and the
  // user has to delete it.
  EXPECT_EQ(XmlIbanText(ctx, QStringLiteral("IBAN IT60 X054 2811 1010 0000 0123 456")),
            QStringLiteral("IBANIT60X0542811101000000123456"));
  EXPECT_EQ(ctx.errors, QStringList{QStringLiteral("1 ->  - IBAN errato (eliminare la scritta IBAN)")});
  EXPECT_DOUBLE_EQ(ParseXmlNumber(ctx, QStringLiteral("1,5")), 1.5);
  EXPECT_DOUBLE_EQ(ParseXmlNumber(ctx, QStringLiteral("#")), 0);
  // One error comes from the IBAN, which leaves one for the two numbers: "1,5" is read with its
  // decimal comma, and "#" counts as zero.
  EXPECT_EQ(ctx.errorCount, 2);

  XmlWriterContext discount;
  // A zero discount writes nothing. The sign chooses the type and is then dropped: -5 is written
  // as MG with 5.00, and 12.5 as SC with 12.50.
  WritePercentDiscount(discount, QStringLiteral("2.2.1.10"), 0);
  EXPECT_TRUE(discount.text.isEmpty());
  WritePercentDiscount(discount, QStringLiteral("2.2.1.10"), -5);
  WriteAmountDiscount(discount, QStringLiteral("2.1.1.8"), 12.5);
  EXPECT_EQ(discount.lines(),
            QStringList({"        <ScontoMaggiorazione>", "          <Tipo>MG</Tipo>",
                         "          <Percentuale>5.00</Percentuale>", "        </ScontoMaggiorazione>",
                         "        <ScontoMaggiorazione>", "          <Tipo>SC</Tipo>",
                         "          <Importo>12.50</Importo>", "        </ScontoMaggiorazione>"}));
  // The block number passed to a discount stays in the context afterwards, so later entries would
  // carry it.
  EXPECT_EQ(discount.blockNumber, QStringLiteral("2.1.1.8"));
  EXPECT_TRUE(discount.errors.isEmpty());
}

TEST(XmlPartyChecks, VatNumbersFiscalCodesAndNames) {
  // The last digit is a check digit. For 0123456001 the digits in odd places add up to 12 and the
  // doubled others, less 9 when above 9, to 11; 23 needs 7 to reach the next ten, which is the
  // final digit. For 0123456789 the sum is 43, which also needs 7, but the number ends in 0.
  // Another country's number is not checked this way, and a blank one is not wrong.
  EXPECT_FALSE(IsWrongVatNumber(QStringLiteral("IT"), QStringLiteral("01234560017")));
  EXPECT_TRUE(IsWrongVatNumber(QStringLiteral("IT"), QStringLiteral("01234567890")));
  EXPECT_FALSE(IsWrongVatNumber(QStringLiteral("FR"), QStringLiteral("01234567890")));
  EXPECT_FALSE(IsWrongVatNumber(QStringLiteral("IT"), QStringLiteral("  ")));
  EXPECT_FALSE(IsWrongFiscalCode(QStringLiteral("IT"), QStringLiteral("RSSMRA80A01H501U")));
  EXPECT_FALSE(IsWrongFiscalCode(QStringLiteral("IT"), QStringLiteral("01234560017")));  // a company's VAT number
  // Differs from the valid code above only in its last letter, the check character.
  EXPECT_TRUE(IsWrongFiscalCode(QStringLiteral("IT"), QStringLiteral("RSSMRA80A01H501X")));

  XmlWriterContext ctx = ContextInBlock(QStringLiteral("1.4"));
  CheckVatNumberElement(ctx, QStringLiteral("IT"), QStringLiteral("01234567890"));
  CheckFiscalCodeElement(ctx, QStringLiteral("IT"), QStringLiteral("XX"));
  CheckInvoiceNumberHasDigit(ctx, QStringLiteral("A/B"));
  // The names are variables because the check can change them: for a person with first name and
  // surname, the company name is emptied. The two-letter surname brings only a warning.
  QString first = QStringLiteral("Mario"), surname = QStringLiteral("Li"), company = QStringLiteral("Rossi Srl");
  CheckPartyNames(ctx, true, first, surname, QStringLiteral("del Vettore"), company);
  EXPECT_TRUE(company.isEmpty());
  QString noFirst, noSurname, noCompany;
  CheckPartyNames(ctx, false, noFirst, noSurname, QStringLiteral("del Terzo Intermediario"), noCompany);
  // A first name without a surname gives entry 5. The second call, with both names, must add
  // nothing, which the full comparison of the list proves.
  EInvoiceData d;
  d.Ed_1443_Nome = QStringLiteral("Mario");
  CheckFiscalRepresentativeNames(ctx, d);
  d.Ed_1444_Cogn = QStringLiteral("Rossi");
  CheckFiscalRepresentativeNames(ctx, d);  // both names: right
  EXPECT_EQ(ctx.errors, QStringList({
                            "1 -> 1.4 - Partita IVA errata \"01234567890\"",
                            "2 -> 1.4 - Codice Fiscale errato \"XX\"",
                            "3 -> 1.4 - Nessun carattere numerico è presente sul Numero Fattura",
                            "Attenzione! -> 1.4 - Controllare il Cognome (Li)",
                            "4 -> 1.4 - Inserire la Denominazione del Terzo Intermediario",
                            // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one message in two literals
                            "5 -> 1.4 - Come “Rappresentante Fiscale” o si inserisce la Denominazione (nel caso di "
                            "Persona NON Fisica) o si inserisce Cognome e Nome (nel caso di Persona Fisica)",
                        }));
}
