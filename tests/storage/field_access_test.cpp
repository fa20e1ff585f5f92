/*
 * Reads and writes the fields of one archive record, which is a single text cut up by the start
 * and length stored for each field. The fixture builds a three-field schema and a fresh record
 * text, and the tests then go through the same archive and text by field number, by predefined
 * number or by name. Predefined numbers pass through the map in CorrCampiDef3 before any text is
 * touched, so a bad link has to be caught there. The last test needs no record text: it checks the
 * names, lengths, colours and tables that follow from the archive's layout alone.
 */
#include "storage/field_access.h"

#include <gtest/gtest.h>

#include "archive_fixture.h"
#include "storage/predefined_fields.h"

using namespace storage;

namespace {

class FieldAccessTest : public storage_testing::ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    a.TipoArc7 = AClienti7;
    a.Arita = 3;
    // Starts count from 1 and the fields lie end to end: 1 + 5 = 6, 6 + 12 = 18, so the three
    // cover positions 1 to 25.
    a.DatiCampi[1] = {QStringLiteral("CODICE"), 1, 5};
    a.DatiCampi[2] = {QStringLiteral("Note ..."), 6, 12};
    a.DatiCampi[3] = {QStringLiteral("Data"), 18, 8};
    a.DatiCampi[3].NUMOK = 1;
    // The index is the predefined number and the value the archive's field number: 8 leads to
    // field 1, 29 to field 2.
    a.DAT.CorrCampiDef3[8] = 1;
    a.DAT.CorrCampiDef3[29] = 2;
    a.DAT.CorrCampiDef3[5] = 12;  // beyond the field count
    InitRecordText(text, true);
  }
  RecArchivio a;
  QString text;
};

}  // namespace

TEST_F(FieldAccessTest, PredefinedNumbersOutsideTheMapGiveNothing) {
  EXPECT_EQ(GetPredefinedFieldNumber(&a, 8), 1);
  // This layout has 68 predefined fields, so 180 lies outside it; 5 has an entry, but its 12
  // exceeds Arita, which is 3. Both give 0, the answer for "no field".
  EXPECT_EQ(GetPredefinedFieldNumber(&a, 180), 0);
  EXPECT_EQ(GetPredefinedFieldNumber(&a, 5), 0);
  EXPECT_EQ(GetPredefinedFieldNumber(nullptr, 8), 0);
  const QString before = text;
  SetPredefinedField(&a, text, QStringLiteral("x"), 5);
  EXPECT_EQ(text, before);
  EXPECT_EQ(GetPredefinedField(&a, text, 5), QString());
}

TEST_F(FieldAccessTest, SetFieldFitsTheValueAndKeepsTheTextLength) {
  struct Case {
    QString value;
    QString raw;
  };
  // Field 1 is five characters wide: longer values are cut, outer blanks and tabs go, and the rest
  // is padded. The emoji takes two QChars but becomes one "?", so "AB?CDEF" is cut to "AB?CD".
  const Case cases[] = {{QStringLiteral("ABCDEFGH"), QStringLiteral("ABCDE")},
                        {QStringLiteral("  AB\t"), QStringLiteral("AB   ")},
                        {QString(), QStringLiteral("     ")},
                        // as the file keeps it: one "?" a character, the next fields in place
                        {QString::fromUtf8("AB\U0001F600CDEF"), QStringLiteral("AB?CD")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.toStdString());
    SetField(&a, text, c.value, 1);
    EXPECT_EQ(GetRawField(&a, text, 1), c.raw);
    EXPECT_EQ(text.size(), kRecordTextLength);
  }
  SetPredefinedField(&a, text, QStringLiteral("ABC // nota"), 29);
  EXPECT_EQ(GetFieldBeforeComment(&a, text, 2), QStringLiteral("ABC"));
  EXPECT_EQ(GetPredefinedField(&a, text, 29), QStringLiteral("ABC // nota"));
  // Field 2 starts at 6, past the end of this two-character text, so SetField has to lengthen it
  // before writing.
  QString shortText = QStringLiteral("12");
  SetField(&a, shortText, QStringLiteral("xyz"), 2);
  EXPECT_EQ(GetRawField(&a, shortText, 2), QStringLiteral("xyz         "));
}

TEST_F(FieldAccessTest, AbsurdStartsAndLengthsOfADamagedSchemaStayWithinARecord) {
  struct Case {
    int start;
    int length;
    QString raw;  // what the field reads afterwards
  };
  // Only the part of a field inside the record counts: the first case reads back the whole record,
  // "valore" and blanks. A start past the last position, even by one, drops the write and reads
  // empty.
  const Case cases[] = {{1, 20000000, QStringLiteral("valore") + QString(kRecordTextLength - 6, QLatin1Char(' '))},
                        {20000000, 5, QString()},
                        {kRecordTextLength + 1, 5, QString()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    a.DatiCampi[2].InizioCampo = c.start;
    a.DatiCampi[2].LunghCampo = c.length;
    InitRecordText(text, true);
    SetField(&a, text, QStringLiteral("valore"), 2);
    EXPECT_LE(text.size(), kRecordTextLength);
    EXPECT_EQ(GetRawField(&a, text, 2), c.raw);
  }
}

TEST_F(FieldAccessTest, NumbersNamesAndDates) {
  SetField(&a, text, QStringLiteral("125"), 3);
  double v = 0;
  EXPECT_TRUE(GetNumericField(&a, text, 3, v));
  EXPECT_DOUBLE_EQ(v, 125);
  // Field 9 does not exist in a three-field archive and counts as 0.
  EXPECT_DOUBLE_EQ(GetNumericFieldValue(&a, text, 9), 0);
  EXPECT_EQ(FindFieldByName(&a, QStringLiteral("codice")), 1);
  // Case is ignored but a leading space is not. A name not found gives Arita + 1, here 4, not 0,
  // so callers must compare the result with Arita.
  EXPECT_EQ(FindFieldByName(&a, QStringLiteral(" CODICE")), 4);
  // Field 3 has 8 characters, just enough for a two-digit year; field 2 has 12 and takes all four
  // digits.
  EXPECT_EQ(FormatDateForField(&a, 3, 4, 2026, 3), QStringLiteral("03/04/26"));
  EXPECT_EQ(FormatDateForField(&a, 3, 4, 2026, 2), QStringLiteral("03/04/2026"));
  EXPECT_EQ(GetFieldFormatCode(&a, 1, 17), 17);
}

TEST_F(FieldAccessTest, DefaultNamesAndTablesByLayout) {
  // The flag picks the prefix for suppliers, C_ or F_; a table name already given, as "MiaTab"
  // below, wins over both.
  EXPECT_EQ(DefaultTableName(AFornitori7, QStringLiteral("Provincia"), QString(), true), QStringLiteral("C_Provincia"));
  EXPECT_EQ(DefaultTableName(AFornitori7, QStringLiteral("Provincia"), QString(), false),
            QStringLiteral("F_Provincia"));
  EXPECT_EQ(DefaultTableName(AClienti7, QStringLiteral("Provincia"), QStringLiteral("MiaTab"), true),
            QStringLiteral("MiaTab"));
  EXPECT_EQ(GetPredefinedFieldCount(&a), 68);
  a.TipoArc7 = APersonale78;
  a.DAT.TipoArchArticoliOk = true;
  EXPECT_EQ(GetPredefinedFieldCount(&a), 85);
  EXPECT_EQ(GetPredefinedFieldDefaultName(&a, 73), QStringLiteral("Colonna aggiuntiva dett. 1"));
  BuildDefaultFieldNames(&a);
  EXPECT_EQ(a.NomeCampiDef3[3], QStringLiteral("Descrizione"));
  EXPECT_EQ(GetPredefinedFieldLayoutName(60, AFornitori7), QStringLiteral("Libero"));
  EXPECT_EQ(GetPredefinedFieldLayoutName(9, AFornitori7), QStringLiteral("Partita IVA"));
  int kind = 0, format = 0;
  GetDefaultFieldKind(&a, 6, kind, format);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(format, 12);
  EXPECT_EQ(GetDefaultFieldLength(&a, 3), 60);
  EXPECT_EQ(GetDefaultFieldColour(&a, 1), 0x0000FF);
  EXPECT_EQ(GetDefaultFieldPage(&a, 23), 2);
  // "Regione" holds the longest region's name, "FRIULI VENEZIA GIULIA", in every party archive; the
  // province, postcode and code beside it keep their own lengths.
  for (const Tarchivio kind : {AClienti7, AFornitori7}) {
    RecArchivio party;
    party.TipoArc7 = kind;
    SCOPED_TRACE(int(kind));
    EXPECT_EQ(GetDefaultFieldLength(&party, 7), 21);
    EXPECT_EQ(GetDefaultFieldLength(&party, 5), 2);
    EXPECT_EQ(GetDefaultFieldLength(&party, 6), 5);
    EXPECT_EQ(GetDefaultFieldLength(&party, 8), 5);
  }
}
