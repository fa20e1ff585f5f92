// The "|" and "~" field lists.
#include "core/field_lists.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using namespace core;

// Helpers that keep a record in one string, with a separator closing each field. The Take calls
// cut the front field off the string they are given, so they must run in field order, while the
// Get, Nth and Index calls leave it as it was. The writers turn a separator inside a value into a
// blank.
TEST(FieldListsTest, TakesFieldsFromTheFront) {
  QString text = QStringLiteral("a|b|");
  EXPECT_EQ(TakeField(text, QStringLiteral("|")), QStringLiteral("a"));
  EXPECT_EQ(text, QStringLiteral("b|"));
  // With no separator left, the whole text is the field and the string ends empty.
  text = QStringLiteral("abc");
  EXPECT_EQ(TakeField(text, QStringLiteral("|")), QStringLiteral("abc"));
  EXPECT_TRUE(text.isEmpty());
  text = QStringLiteral("12|S| x |last");  // the last "|" missing, as typed by hand
  EXPECT_EQ(TakeBarFieldInt(text), 12);
  EXPECT_TRUE(TakeBarFieldYes(text));
  EXPECT_EQ(TakeBarFieldTrimmed(text), QStringLiteral("x"));
  EXPECT_EQ(TakeBarField(text), QStringLiteral("last"));
  EXPECT_TRUE(text.isEmpty());
}

TEST(FieldListsTest, ReadsFieldsByIndex) {
  struct Case {
    QString text;
    int n;
    QString want;
  };
  // Positions count from 0, and an empty field, a position past the end and -1 alike give an empty
  // string.
  const Case cases[] = {
      {QStringLiteral("a||c|"), 1, QString()}, {QStringLiteral("a||c|"), 2, QStringLiteral("c")},
      {QStringLiteral("a|b"), 5, QString()},   {QStringLiteral("a|b"), 1, QStringLiteral("b")},
      {QStringLiteral("a|b"), -1, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString() + " " + std::to_string(c.n));
    EXPECT_EQ(GetBarField(c.text, c.n), c.want);
  }
  // Counts from 1, unlike GetBarField, where 2 would give "c".
  EXPECT_EQ(NthBarField(QStringLiteral("a|b|c|"), 2), QStringLiteral("b"));
  EXPECT_EQ(IndexInBarList(QStringLiteral("BANCOMAT"), QStringLiteral("Carta|Bancomat|")), 1);
  EXPECT_EQ(IndexInBarList(QStringLiteral("Assegno"), QStringLiteral("Carta|Bancomat|")), 0);
  // The key is found whatever its case, and the value at the same place comes back trimmed. An
  // unknown key gives an empty string.
  EXPECT_EQ(LookupInParallelLists(QStringLiteral("b"), QStringLiteral("a|B|"), QStringLiteral("1| 2 |")),
            QStringLiteral("2"));
  EXPECT_EQ(LookupInParallelLists(QStringLiteral("z"), QStringLiteral("a|B|"), QStringLiteral("1|2|")), QString());
}

TEST(FieldListsTest, WritesFieldsThatCannotBreakTheList) {
  EXPECT_EQ(MakeBarField(QStringLiteral("a|b\r\nc")), QStringLiteral("a bc|"));
  EXPECT_EQ(FlagBarField(true) + IntBarField(-3), QStringLiteral("S|-3|"));
  QString list = QStringLiteral("a|b|c|");
  SetSeparatedField(list, QStringLiteral("x|y"), QStringLiteral("|"), 1);
  EXPECT_EQ(list, QStringLiteral("a|x y|c|"));
  // A position past the end changes nothing; the list is not padded.
  SetSeparatedField(list, QStringLiteral("z"), QStringLiteral("|"), 7);
  EXPECT_EQ(list, QStringLiteral("a|x y|c|"));
}

TEST(FieldListsTest, TildeLists) {
  QString packed;
  AppendTildeField(QStringLiteral(" uno~due \n"), packed);
  // A maximum of 0 still cuts, here 400 letters to 300.
  AppendTildeFieldMax(QString(400, u'x'), 0, packed);
  AppendTildeFieldMax(QStringLiteral("abcdef"), 3, packed);
  EXPECT_EQ(GetTildeField(packed, 1), QStringLiteral("uno due"));
  EXPECT_EQ(GetTildeField(packed, 2).size(), 300);
  EXPECT_EQ(GetTildeField(packed, 3), QStringLiteral("abc"));
  SetTildeField(packed, QStringLiteral("tre"), 3);
  EXPECT_EQ(TakeTildeField(packed), QStringLiteral("uno due"));
  // Drops the 300 letters to reach the third field.
  TakeTildeField(packed);
  EXPECT_EQ(TakeTildeField(packed), QStringLiteral("tre"));
  EXPECT_TRUE(packed.isEmpty());
}

TEST(FieldListsTest, QuotedFieldsAndNameLines) {
  QString line = QStringLiteral("abc;$de;f$;gh");
  QString field;
  QStringList got;
  // Ends because each call shortens the line; the ";" between two "$" does not split.
  while (!line.isEmpty()) {
    TakeQuotedField(line, QStringLiteral(";"), QStringLiteral("$"), field);
    got << field;
  }
  EXPECT_EQ(got, (QStringList{QStringLiteral("abc"), QStringLiteral("de;f"), QStringLiteral("gh")}));
  QString first, rest;
  SplitAtDashOrBlank(first, rest, QStringLiteral("Sig.: Rossi Mario Luigi"));
  EXPECT_EQ(first, QStringLiteral("Rossi"));
  EXPECT_EQ(rest, QStringLiteral("Mario Luigi"));
  // A dash wins over an earlier blank, so the two-word surname stays whole.
  SplitAtDashOrBlank(first, rest, QStringLiteral("De Rossi - Anna"));
  EXPECT_EQ(first, QStringLiteral("De Rossi"));
  EXPECT_EQ(rest, QStringLiteral("Anna"));
}

}  // namespace
