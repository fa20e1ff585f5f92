// In-place field updates of stored elements: record read from the file, changed, formulas
// applied, record and element rewritten.
#include "storage/field_updates.h"

#include <QFile>

#include "archive_fixture.h"
#include "core/number_format.h"
#include "core/system_data.h"
#include "field_table_fixture.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/predefined_fields.h"
#include "storage/record_layout.h"
#include "support/system_data_clicks.h"

using namespace storage;

namespace {

using storage_testing::FieldDef;

class FieldUpdatesTest : public storage_testing::ArchiveTest {
 protected:
  // The articles archive with these fields and one record per text of `values` (field 1).
  void makeArticles(std::initializer_list<FieldDef> defs, const QStringList& names) {
    TINF_CAMPI fields;
    int start = 0;
    const int i = storage_testing::FillFieldTable(fields, defs, start);
    const int cls = GetRecordClassForLength(start);
    ASSERT_TRUE(SaveArchiveSchema(QStringLiteral("ARTICOLI"), i, cls, 1, fields));
    QList<std::tuple<QString, int, bool>> records;
    for (int n = 0; n < names.size(); ++n) records.append({names[n], n + 1, false});
    WriteRecords(QStringLiteral("ARTICOLI"), cls, records, AArticoli78);
    a = ArticlesArchive();
    ASSERT_TRUE(LoadArchive(a, QStringLiteral("ARTICOLI"), false, true));
    ASSERT_EQ(ElementCount(a), names.size());
  }
  PuntElem element(int code) { return FindElementByCode(a->PE, code); }
  // The field as stored in the record file.
  QString stored(int code, int field) {
    ArchiveFileOpen open(a, ArchiveAccess::Read);
    EXPECT_TRUE(open.held());
    QString text;
    EXPECT_TRUE(ReadArchiveRecord(a, element(code)->NUM_REC, text));
    return GetField(a, text, field);
  }

  PArchivio a = nullptr;
};

TEST_F(FieldUpdatesTest, AddToNumericFieldFormatsAndRunsFormulas) {
  makeArticles({{1, "", 20, 0, 0, ""}, {0, "Scorta", 10, 1, 10, ""}, {0, "Doppia", 10, 1, 10, "[Scorta]*2"}},
               {QStringLiteral("Vite")});
  ASSERT_TRUE(AddToElementNumericField(a, element(1), 2, 2.5));
  EXPECT_EQ(stored(1, 2), QStringLiteral("2,50"));
  EXPECT_EQ(stored(1, 3), QStringLiteral("5"));
  EXPECT_EQ(GetElementField(a, element(1), 2), QStringLiteral("2,50"));
  ASSERT_TRUE(AddToElementNumericField(a, element(1), 2, -2.5));
  EXPECT_EQ(stored(1, 2), QString());
  EXPECT_FALSE(AddToElementNumericField(a, element(1), 9, 1));  // no such field
  EXPECT_FALSE(AddToElementNumericField(a, nullptr, 2, 1));
}

// The stock update, the last costs of a document, the party totals and the quick modification
// rewrite a record inside one open of the file: a field computed by a formula follows them.
TEST_F(FieldUpdatesTest, ARewriteInsideAnOpenFileRunsTheFormulas) {
  makeArticles({{1, "", 20, 0, 0, ""}, {0, "Scorta", 10, 1, 10, ""}, {0, "Doppia", 10, 1, 10, "[Scorta]*2"}},
               {QStringLiteral("Vite")});
  QString text = element(1)->STR_ELEM.text();
  SetField(a, text, QStringLiteral("4"), 2);
  {
    ArchiveFileOpen open(a, ArchiveAccess::Write);
    ASSERT_TRUE(open.held());
    ASSERT_TRUE(UpdateElementInOpenArchive(a, element(1), text));
  }
  EXPECT_EQ(stored(1, 3), QStringLiteral("8"));
  EXPECT_EQ(GetElementField(a, element(1), 3), QStringLiteral("8"));
}

TEST_F(FieldUpdatesTest, TheRecordIsReadFromTheFileNotFromMemory) {
  makeArticles({{1, "", 20, 0, 0, ""}, {0, "Nota", 10, 0, 0, ""}}, {QStringLiteral("Vite")});
  QString changedInMemory = element(1)->STR_ELEM.text();
  SetField(a, changedInMemory, QStringLiteral("Bullone"), 1);  // as if loaded before another station's change
  element(1)->STR_ELEM.setText(changedInMemory);
  ASSERT_TRUE(SetElementFieldByNumberAndSave(a, element(1), 2, QStringLiteral("ok")));
  EXPECT_EQ(stored(1, 1), QStringLiteral("Vite"));
  EXPECT_EQ(GetElementField(a, element(1), 1), QStringLiteral("Vite"));
  EXPECT_EQ(stored(1, 2), QStringLiteral("ok"));
}

// A record window's save: for every field, the one the user typed goes over the record as the file
// holds it, where another station changed a different field meanwhile; the other station's change
// stays, the last field included, and every field left as the window showed it keeps the file's.
TEST_F(FieldUpdatesTest, AWindowsChangeOfEachFieldMergesWithAnotherStationsChange) {
  makeArticles({{1, "", 10, 0, 0, ""},
                {0, "Nota", 10, 0, 0, ""},
                {0, "Colore", 10, 0, 0, ""},
                {0, "Scaffale", 10, 0, 0, ""},
                {0, "Campo Utente", 10, 0, 0, ""}},
               {QStringLiteral("Vite")});
  const int last = a->Arita;
  ASSERT_EQ(last, 5);
  QString shown;  // the record as the window read it
  InitRecordText(shown, true);
  for (int n = 1; n <= last; ++n) SetField(a, shown, QStringLiteral("F%1").arg(n), n);
  for (int typed = 1; typed <= last; ++typed) {
    const int other = typed % last + 1;  // another station's field
    SCOPED_TRACE(QStringLiteral("typed %1, the other station's %2").arg(typed).arg(other).toStdString());
    ASSERT_TRUE(UpdateElementRecord(a, element(1), shown));
    ASSERT_TRUE(SetElementFieldByNumberAndSave(a, element(1), other, QStringLiteral("Altra")));
    QString saved = shown;
    SetField(a, saved, QStringLiteral("Digitato"), typed);
    ASSERT_TRUE(RewriteStoredElement(a, element(1), [&](QString& current) {
      MergeChangedFields(a, current, shown, saved);
      return true;
    }));
    for (int n = 1; n <= last; ++n)
      EXPECT_EQ(stored(1, n), n == typed   ? QStringLiteral("Digitato")
                              : n == other ? QStringLiteral("Altra")
                                           : QStringLiteral("F%1").arg(n))
          << "field " << n;
  }
}

TEST_F(FieldUpdatesTest, ARecordMovedByACompactionElsewhereIsFoundByItsCode) {
  makeArticles({{1, "", 20, 0, 0, ""}, {2, "", 10, 0, 0, ""}},
               {QStringLiteral("Uno"), QStringLiteral("Due"), QStringLiteral("Tre")});
  // Another station dropped "Uno" and compacted: "Due" and "Tre" moved down one position
  // while this station's list still holds the old positions.
  WriteRecords(QStringLiteral("ARTICOLI"), a->TP_ARC,
               {{element(2)->STR_ELEM.text(), 2, false}, {element(3)->STR_ELEM.text(), 3, false}}, AArticoli78);
  ASSERT_TRUE(SetElementFieldByNumberAndSave(a, element(2), 2, QStringLiteral("X")));
  EXPECT_EQ(stored(2, 1), QStringLiteral("Due"));
  EXPECT_EQ(stored(2, 2), QStringLiteral("X"));
  EXPECT_EQ(stored(3, 1), QStringLiteral("Tre"));
  EXPECT_EQ(stored(3, 2), QString());
  EXPECT_EQ(GetElementField(a, element(2), 1), QStringLiteral("Due"));

  element(3)->NUM_REC = 0;  // stale again, now on the record of "Due"
  element(3)->ValidoSel = true;
  a->PElemtr = element(3);
  EXPECT_TRUE(SetFieldOfSelectedElements(a, 2, QStringLiteral("Y"), true));
  EXPECT_EQ(stored(3, 1), QStringLiteral("Tre"));
  EXPECT_EQ(stored(3, 2), QStringLiteral("Y"));
}

TEST_F(FieldUpdatesTest, SetFieldOfSelectedElementsFromTheCurrentOne) {
  makeArticles({{1, "", 20, 0, 0, ""}, {2, "", 10, 0, 0, ""}},
               {QStringLiteral("Uno"), QStringLiteral("Due"), QStringLiteral("Tre"), QStringLiteral("Quattro")});
  for (int code : {1, 2, 4}) element(code)->ValidoSel = true;
  a->PElemtr = nullptr;
  EXPECT_TRUE(SetFieldOfSelectedElements(a, 2, QStringLiteral("X"), true));
  EXPECT_EQ(stored(1, 2), QString());

  a->PElemtr = element(2);
  EXPECT_TRUE(SetFieldOfSelectedElements(a, 2, QStringLiteral("X"), true));
  const char* expected[] = {"", "X", "", "X"};
  for (int code = 1; code <= 4; ++code) {
    SCOPED_TRACE(code);
    EXPECT_EQ(stored(code, 2), QString::fromLatin1(expected[code - 1]));
  }
  EXPECT_FALSE(SetFieldOfSelectedElements(a, 150, QStringLiteral("X"), true));
  EXPECT_EQ(port.messageTexts().filter(QStringLiteral("Campo anagrafica non definito")).size(), 1);
}

TEST_F(FieldUpdatesTest, AFileThatCannotBeOpenedIsNoSuccess) {
  makeArticles({{1, "", 20, 0, 0, ""}, {2, "", 10, 1, 10, ""}}, {QStringLiteral("Uno")});
  element(1)->ValidoSel = true;
  a->PElemtr = element(1);
  ASSERT_TRUE(QFile::remove(ArchiveRecordFilePath(a)));
  EXPECT_FALSE(SetFieldOfSelectedElements(a, 2, QStringLiteral("1"), false));
  EXPECT_FALSE(BlankNegativeFieldOfSelected(a, 2, false));
  EXPECT_FALSE(SetElementFieldAndSave(element(1), a, 2, QStringLiteral("1")));
  EXPECT_EQ(a->NUM_APRI, 0);
}

TEST_F(FieldUpdatesTest, BlankNegativeLeavesEmptyAndZero) {
  makeArticles({{1, "", 20, 0, 0, ""}, {2, "", 10, 1, 10, ""}},
               {QStringLiteral("Uno"), QStringLiteral("Due"), QStringLiteral("Tre")});
  const char* values[] = {"", "0", "-1"};
  for (int code = 1; code <= 3; ++code) {
    ASSERT_TRUE(SetElementFieldAndSave(element(code), a, 2, QString::fromLatin1(values[code - 1])));
    element(code)->ValidoSel = true;
  }
  a->PElemtr = a->PE;
  EXPECT_TRUE(BlankNegativeFieldOfSelected(a, 2, true));
  EXPECT_EQ(stored(1, 2), QString());
  EXPECT_EQ(stored(2, 2), QStringLiteral("0"));
  EXPECT_EQ(stored(3, 2), QString());
}

class LastCostTest : public FieldUpdatesTest {
 protected:
  void SetUp() override {
    FieldUpdatesTest::SetUp();
    makeArticles({{1, "", 20, 0, 0, ""},
                  {23, "", 62, 0, 0, ""},
                  {24, "", 20, 0, 0, ""},
                  {25, "", 10, 0, 0, ""},
                  {26, "", 10, 0, 0, ""},
                  {28, "", 12, 1, 10, ""},
                  {29, "", 12, 1, 10, ""},
                  {30, "", 12, 1, 10, ""},
                  {60, "", 12, 1, 10, ""},
                  {84, "", 12, 0, 0, ""}},
                 {QStringLiteral("Vite")});
    core::SystemData().LastCostsBySupplier = true;
    core::SystemData().LastSupplierMaxChars = 10;
  }
  QString field(const QString& text, int predefined) { return GetPredefinedField(a, text, predefined); }
};

TEST_F(LastCostTest, ANewCostShiftsCostsDatesAndSuppliers) {
  QString text = element(1)->STR_ELEM.text();
  UpdateArticleLastCost(text, QStringLiteral("Primo"), QStringLiteral("12"), 10, 1, 3, 2026);
  UpdateArticleLastCost(text, QStringLiteral("Fornitore dal nome molto lungo srl"), QStringLiteral("34"), 12.5, 5, 4,
                        2026);
  EXPECT_EQ(field(text, 28), QStringLiteral("12,50"));
  EXPECT_EQ(field(text, 29), QStringLiteral("10"));
  EXPECT_EQ(field(text, 60), QStringLiteral("12,50"));
  EXPECT_EQ(field(text, 84), QStringLiteral("12,50"));
  EXPECT_EQ(field(text, 24), QStringLiteral("05/04/2026-34"));
  EXPECT_EQ(field(text, 25), QStringLiteral("01/03/2026"));
  // (62 - 2) / 3 = 20 characters, more than the 10 of the settings.
  EXPECT_EQ(field(text, 23), QStringLiteral("Fornitore dal nome m/Primo/"));

  // The same cost again: nothing shifts, cost and date are written again.
  UpdateArticleLastCost(text, QStringLiteral("Terzo"), QString(), 12.5, 6, 4, 2026);
  EXPECT_EQ(field(text, 29), QStringLiteral("10"));
  EXPECT_EQ(field(text, 25), QStringLiteral("01/03/2026"));
  EXPECT_EQ(field(text, 24), QStringLiteral("06/04/2026"));
  EXPECT_EQ(field(text, 23), QStringLiteral("Terzo/Primo/"));
}

// "Legare i costi ultimi ai Fornitori" as the user ticks it in "Dati di Sistema" >
// "Personalizza": before, a new cost names no supplier beside it; after, the suppliers field
// keeps the last suppliers in the order of the costs.
TEST_F(LastCostTest, TickedInTheSystemDataTheCostsNameTheirSuppliers) {
  core::SystemData().LastCostsBySupplier = false;  // a new installation
  ASSERT_TRUE(core::SaveSystemData());
  QString text = element(1)->STR_ELEM.text();
  UpdateArticleLastCost(text, QStringLiteral("Primo"), QString(), 10, 1, 3, 2026);
  EXPECT_EQ(field(text, 23), QString());
  ASSERT_TRUE(testing_support::ChangeSystemData([](setup::TFormDatSys& f) {
    testing_support::ClickSystemDataNode(f, {}, QStringLiteral("Personalizza"));
    testing_support::ClickSystemDataControl(f, QStringLiteral("CheckBox_Lcf"));
  }));
  EXPECT_TRUE(core::SystemData().LastCostsBySupplier);
  UpdateArticleLastCost(text, QStringLiteral("Secondo"), QString(), 11, 5, 4, 2026);
  UpdateArticleLastCost(text, QStringLiteral("Terzo"), QString(), 12, 6, 4, 2026);
  EXPECT_EQ(field(text, 23), QStringLiteral("Terzo/Secondo/"));
  EXPECT_EQ(field(text, 28), QStringLiteral("12"));
  EXPECT_EQ(field(text, 29), QStringLiteral("11"));
}

TEST_F(LastCostTest, ProductionCostIsRecordedWithTheWorkingDate) {
  ASSERT_TRUE(RecordProductionCost(a, element(1), 7.25));
  EXPECT_EQ(stored(1, GetPredefinedFieldNumber(a, 28)), QStringLiteral("7,25"));
  EXPECT_EQ(stored(1, GetPredefinedFieldNumber(a, 24)), QStringLiteral("12/12/2026"));
  EXPECT_EQ(stored(1, GetPredefinedFieldNumber(a, 23)), QStringLiteral("Produzione//"));
}

}  // namespace
