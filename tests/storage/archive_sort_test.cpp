// The archive sort: keys, stability, directions and the record file rewritten in the new order.
#include "storage/archive_sort.h"

#include <gtest/gtest.h>

#include <QFile>

#include "archive_fixture.h"
#include "storage/archive_maintenance_services.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

using namespace storage;

namespace {

// Builds small two-column archives on disk and loads them, so the sorts run on the same linked
// list and record file as in use.
class ArchiveSortTest : public storage_testing::ArchiveTest {
 protected:
  // CLIENTI: field 1 "Nome" (10), field 2 "Numero" (5, numeric); codes 1.. in the given order.
  PArchivio makeArchive(const QList<std::pair<QString, QString>>& rows) {
    WriteSchema(QStringLiteral("CLIENTI"), {QStringLiteral("Nome"), QStringLiteral("Numero")}, {10, 5}, 0);
    QList<std::tuple<QString, int, bool>> records;
    for (int i = 0; i < rows.size(); ++i)
      records.append({rows[i].first.leftJustified(10) + rows[i].second.leftJustified(5), i + 1, false});
    WriteRecords(QStringLiteral("CLIENTI"), 0, records);
    PArchivio a = ClientsArchive();
    // EXPECT is used because an ASSERT cannot stand in a function that returns a value; after a
    // failed load the test carries on.
    EXPECT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
    // WriteSchema is given only names and lengths, so the numeric mark is put on the loaded field.
    a->DatiCampi[2].NUMOK = 1;
    return a;
  }
  static QStringList names(PArchivio a, int field = 1) {
    QStringList out;
    // Follows the list from its head, so the result is the current order of the elements.
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) out << GetElementField(a, e, field);
    return out;
  }
};

}  // namespace

TEST_F(ArchiveSortTest, OrdersByKeyAndKeepsEqualKeysInPlace) {
  struct Case {
    SortFields how;
    QStringList expected;
  };
  // Ignoring case, "b" and "B" are equal and stay in file order, also when descending: b, B, a
  // rather than B, b, a. With case respected, "B" comes before "a", as capitals have the lower
  // character codes.
  const Case cases[] = {
      {{.first = 1, .second = 1, .ascending = true, .ignoreCase = true}, {"a", "b", "B"}},
      {{.first = 1, .second = 1, .ascending = true, .ignoreCase = false}, {"B", "a", "b"}},
      {{.first = 1, .second = 1, .ascending = false, .ignoreCase = true}, {"b", "B", "a"}},
  };
  for (const Case& c : cases) {
    PArchivio a = makeArchive({{"b", "1"}, {"B", "2"}, {"a", "3"}});
    QStringList order;
    for (PuntElem e : SortedElements(a, c.how)) order << GetElementField(a, e, 1);
    EXPECT_EQ(order, c.expected) << c.how.ascending << c.how.ignoreCase;
  }
}

TEST_F(ArchiveSortTest, NumericFieldsComparePaddedAndTwoFieldsJoin) {
  PArchivio a = makeArchive({{"x", "10"}, {"x", "9"}, {"a", "10"}});
  QStringList byNumber;
  for (PuntElem e : SortedElements(a, {.first = 2, .second = 2})) byNumber << GetElementField(a, e, 2);
  // Compared as plain text "10" would come before "9"; padding the numbers to one width puts 9
  // first.
  EXPECT_EQ(byNumber, (QStringList{"9", "10", "10"}));
  QStringList byBoth;
  for (PuntElem e : SortedElements(a, {.first = 1, .second = 2}))
    byBoth << GetElementField(a, e, 1) + GetElementField(a, e, 2);
  // The second field decides only between equal first ones: "a" leads despite its 10, then the two
  // "x" follow as 9 and 10.
  EXPECT_EQ(byBoth, (QStringList{"a10", "x9", "x10"}));
}

TEST_F(ArchiveSortTest, SortRewritesTheRecordFileInTheNewOrderAndKeepsCodes) {
  PArchivio a = makeArchive({{"b", "1"}, {"B", "2"}, {"a", "3"}});
  SortArchive(a, 1, 1, true, true);
  EXPECT_EQ(names(a), (QStringList{"a", "b", "B"}));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().front().contains(QStringLiteral("Ordinamento terminato")));
  // The order survives a new load from the file; each text keeps its code.
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  EXPECT_EQ(names(a), (QStringList{"a", "b", "B"}));
  // "a" was the third row, so it keeps code 3 although it is now record 0: the code travels with
  // the text, the record number follows the place in the file.
  EXPECT_EQ(a->PE->CodiceInt, 3);
  EXPECT_EQ(a->PE->NUM_REC, 0);
}

TEST_F(ArchiveSortTest, NothingIsWrittenWhenSortedEmptyOrFieldsOutside) {
  PArchivio a = makeArchive({{"a", "1"}, {"b", "2"}});
  const QByteArray before = readFile(QStringLiteral("CLIENTI.A1R"));
  // The last argument turns messages on; with it off, neither the sorted archive nor the missing
  // field 9 says anything.
  SortArchive(a, 1, 1, true, false);
  SortArchive(a, 1, 9, true, false);
  EXPECT_EQ(readFile(QStringLiteral("CLIENTI.A1R")), before);
  EXPECT_TRUE(port.messageTexts().isEmpty());
  SortArchive(a, 1, 9, true, true);
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().front().contains(QStringLiteral("Campi da ordinare non definiti")));
}
