// The quick modification pass: progressive numbers, formulas computed or only filled in,
// failing records left as they were, quantity changes posted to the warehouse, barcodes taken
// from the stored counter.
#include "storage/quick_modification.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "accounts/cash_book_windows.h"
#include "accounts/code_groups.h"
#include "archive_fixture.h"
#include "storage/archive_options.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/forms/quick_modification_form.h"
#include "storage/predefined_fields.h"
#include "warehouse/journal_store.h"

using namespace storage;

namespace {

// The tests write a small archive to disk, load it, run the pass on its selected elements and load
// it again to see what was stored. The boxes the pass shows go through the fixture's port, which
// supplies the queued answers and keeps the texts for checking.
class QuickModificationTest : public storage_testing::ArchiveTest {
 protected:
  // The three client fields take 20 + 10 + 16 = 46 characters, and the four article fields 4 x 12
  // = 48, so both fit this record class.
  static constexpr int kClass = 1;  // records of 50 characters
  // Clients of three text fields: Ragione Sociale, Codice, Importo; every element selected.
  PArchivio clients(const QStringList& amounts) {
    WriteSchema(QStringLiteral("CLIENTI"),
                {QStringLiteral("Ragione Sociale"), QStringLiteral("Codice"), QStringLiteral("Importo")}, {20, 10, 16},
                kClass);
    // Padding the name to 30 fills Ragione Sociale (20) and leaves Codice (10) blank, so the
    // amount begins exactly where Importo does. Changing the widths in the schema means changing
    // this padding too.
    QList<std::tuple<QString, int, bool>> records;
    for (int i = 0; i < amounts.size(); ++i)
      records.append(
          {QStringLiteral("Cliente %1").arg(i + 1).leftJustified(30) + amounts[i].leftJustified(16), i + 1, false});
    WriteRecords(QStringLiteral("CLIENTI"), kClass, records);
    PArchivio a = ClientsArchive();
    // The check is an EXPECT because an ASSERT cannot be used in a function that returns a value;
    // after a failed load the test goes on.
    EXPECT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
    selectAll(a);
    return a;
  }
  // Marks the whole list as selected and puts PElemtr on its head. It has to follow LoadArchive,
  // which builds the list; with an empty archive PElemtr becomes null.
  static void selectAll(PArchivio a) {
    for (PuntElem e = a->PE; e != nullptr; e = e->Psucc) e->ValidoSel = true;
    a->PElemtr = a->PE;
  }
  // Loads the archive again before reading, so the values are those stored on disk and not what
  // the pass left in memory. Afterwards a->PE heads the reloaded list, in record order.
  static QStringList fieldOnDisk(PArchivio a, const QString& name, int field) {
    EXPECT_TRUE(LoadArchive(a, name, false, true));
    QStringList values;
    for (PuntElem e = a->PE; e != nullptr; e = e->Psucc) values << GetElementField(a, e, field);
    return values;
  }
  // A fixed draw keeps the runs repeatable. The one case that writes a random value passes its own
  // function instead.
  static double noRandom() { return 0; }
};

}  // namespace

// Starting at 10 with step 5 the numbers are 10, 15 and 20; the minimum length of 4 puts two zeros
// before each.
TEST_F(QuickModificationTest, AProgressiveIsPaddedToTheMinimumLength) {
  PArchivio a = clients({"", "", ""});
  QList<int> reached;  // what the progress bar is given
  const QuickModificationResult r = RunQuickModification(
      a, {.mode = QuickMode::Progressive, .target = 2, .source = 2, .start = 10, .increment = 5, .minimumLength = 4},
      noRandom, [&reached](int n) { reached << n; });
  EXPECT_EQ(r.changed, 3);
  // The progress callback receives the count of elements handled, starting from 1 and not from 0.
  EXPECT_EQ(reached, (QList<int>{1, 2, 3}));
  EXPECT_EQ(fieldOnDisk(a, QStringLiteral("CLIENTI"), 2), (QStringList{"0010", "0015", "0020"}));
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Trasformazione archivio terminata")));
}

// In the formula @03 stands for field 3, Importo. Computed, "1.234" is read with the point as
// thousands separator, so 1234 * 2 gives 2468; with substituteOnly the field's text just replaces
// @03 and "1.234*2" is stored unevaluated.
TEST_F(QuickModificationTest, AFormulaIsComputedOrOnlyFilledIn) {
  struct Case {
    bool substituteOnly;
    const char* value;
  };
  const Case cases[] = {{false, "2468"}, {true, "1.234*2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.substituteOnly);
    // The archive is written anew for each case, so the Codice filled by the previous case cannot
    // pass for this one's result.
    PArchivio a = clients({"1.234"});
    RunQuickModification(a,
                         {.mode = QuickMode::Formula,
                          .target = 2,
                          .source = 2,
                          .formula = QStringLiteral("@03*2"),
                          .substituteOnly = c.substituteOnly},
                         noRandom);
    EXPECT_EQ(fieldOnDisk(a, QStringLiteral("CLIENTI"), 2), QStringList{QString::fromLatin1(c.value)});
    port.clear();
  }
}

TEST_F(QuickModificationTest, RecordsWhoseFormulaFailsAreLeftAsTheyWereAndCounted) {
  PArchivio a = clients({"10", "abc", "((3", "7"});
  // Each record keeps its Codice until the pass writes it.
  for (PuntElem e = a->PE; e != nullptr; e = e->Psucc) {
    // SetField changes this local copy of the record's text; UpdateElementRecord then stores it.
    // Without the old value in place, a record left alone could not be told from one blanked by a
    // failed formula.
    QString text = e->STR_ELEM.text();
    SetField(a, text, QStringLiteral("vecchio"), 2);
    ASSERT_TRUE(UpdateElementRecord(a, e, text));
  }
  port.answerNext(1);  // "Continuo trasformazione": Si
  const QuickModificationResult r = RunQuickModification(a,
                                                         {.mode = QuickMode::Formula,
                                                          .target = 2,
                                                          .source = 2,
                                                          .formula = QStringLiteral("@03+1"),
                                                          .substituteOnly = false},
                                                         noRandom);
  EXPECT_EQ(r.changed, 2);
  EXPECT_EQ(r.failed, 2);
  // 10 and 7 become 11 and 8, while "abc" and the unclosed "((3" cannot be evaluated. The 8 in the
  // last record shows that the pass went on after both failures.
  EXPECT_EQ(fieldOnDisk(a, QStringLiteral("CLIENTI"), 2), (QStringList{"11", "vecchio", "vecchio", "8"}));
  EXPECT_TRUE(port.messageTexts().join(u'\n').contains(QStringLiteral("Elementi non modificati: 2")));
  // The pass ran with the busy cursor; the first error and its question came with the normal one.
  ASSERT_GE(port.busyAtBoxes().size(), 2);
  // The evaluator's box comes first and the question second, so the two indices depend on that
  // order.
  EXPECT_FALSE(port.busyAtBoxes()[0]) << "the evaluator's error";
  EXPECT_FALSE(port.busyAtBoxes()[1]) << "Continuo trasformazione";
  EXPECT_FALSE(port.busyCursor());
}

// A pass without questions runs under the busy cursor and gives the normal one back at its end.
TEST_F(QuickModificationTest, ThePassRunsUnderTheBusyCursor) {
  PArchivio a = clients({"10", "20"});
  // Starting from false makes the test fail also when the progress callback is not called at all.
  bool busyWhileRunning = false;
  RunQuickModification(a, {.mode = QuickMode::Constant, .target = 2, .source = 2, .constant = QStringLiteral("X")},
                       noRandom, [&](int) { busyWhileRunning = port.busyCursor(); });
  EXPECT_TRUE(busyWhileRunning);
  EXPECT_FALSE(port.busyCursor());
  // The list must hold exactly one entry: a single box appeared, and the normal cursor was already
  // back when it did.
  EXPECT_EQ(port.busyAtBoxes(), QList<bool>{false}) << "\"Trasformazione archivio terminata\"";
}

// The first record fails and the answer 2 means No. The second, which would have given 5 + 1 = 6,
// stays empty, so the stop takes effect before the next record.
TEST_F(QuickModificationTest, ANoToContinueStopsThePass) {
  PArchivio a = clients({"abc", "5"});
  port.answerNext(2);
  const QuickModificationResult r = RunQuickModification(a,
                                                         {.mode = QuickMode::Formula,
                                                          .target = 2,
                                                          .source = 2,
                                                          .formula = QStringLiteral("@03+1"),
                                                          .substituteOnly = false},
                                                         noRandom);
  EXPECT_EQ(r.changed, 0);
  EXPECT_EQ(fieldOnDisk(a, QStringLiteral("CLIENTI"), 2), (QStringList{"", ""}));
}

// The words go from Importo (3) to Codice (2). A lone word counts as the first word and not as the
// last, so kCopyLastWord on "MARIO" gives an empty target. The move kinds also take the word out
// of the source: "MARIO ROSSI" keeps "ROSSI" once its first word has moved.
TEST_F(QuickModificationTest, CopyKindsTakeAndMoveWords) {
  struct Case {
    int kind;
    const char* source;
    const char* target;
    const char* sourceAfter;
  };
  const Case cases[] = {
      {kCopyFirstWord, "MARIO", "MARIO", "MARIO"},       {kCopyLastWord, "MARIO", "", "MARIO"},
      {kMoveFirstWord, "MARIO ROSSI", "MARIO", "ROSSI"}, {kMoveLastWord, "MARIO ROSSI", "ROSSI", "MARIO"},
      {kDigitsOnly, "Via 12 b", "12", "Via 12 b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    PArchivio a = clients({QString::fromLatin1(c.source)});
    RunQuickModification(a, {.mode = QuickMode::Copy, .target = 2, .source = 3, .copyKind = c.kind}, noRandom);
    EXPECT_EQ(fieldOnDisk(a, QStringLiteral("CLIENTI"), 2), QStringList{QString::fromLatin1(c.target)});
    // This reads the source field from the list fieldOnDisk has just reloaded, so it too is
    // checked as stored; the two lines must keep this order.
    EXPECT_EQ(GetElementField(a, a->PE, 3), QString::fromLatin1(c.sourceAfter));
    port.clear();
  }
}

// Each refused call shows one message and returns with completed false: a lower bound above the
// upper one, a target of 0 when fields count from 1, and a formula left empty.
TEST_F(QuickModificationTest, WrongParametersChangeNothing) {
  PArchivio a = clients({"1"});
  EXPECT_FALSE(
      RunQuickModification(a, {.mode = QuickMode::Random, .target = 2, .source = 2, .lower = 9, .upper = 5}, noRandom)
          .completed);
  EXPECT_FALSE(RunQuickModification(a, {.mode = QuickMode::Constant, .target = 0, .source = 0}, noRandom).completed);
  EXPECT_FALSE(RunQuickModification(a, {.mode = QuickMode::Formula, .target = 2, .source = 2}, noRandom).completed);
  EXPECT_EQ(port.messageTexts().size(), 3);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Intervallo Da 9 A 5 sbagliato")));
  // Random between 5 and 5 writes 5.
  RunQuickModification(a, {.mode = QuickMode::Random, .target = 2, .source = 2, .lower = 5, .upper = 5},
                       [] { return 0.99; });
  // With equal bounds even a draw of 0.99, close to the top, must not carry the value past 5.
  EXPECT_EQ(fieldOnDisk(a, QStringLiteral("CLIENTI"), 2), QStringList{QStringLiteral("5")});
}

TEST_F(QuickModificationTest, AQuantityChangePostsOneMovementPerChangedArticle) {
  PArchivio a = ArticlesArchive();
  QStringList names;
  QList<int> lengths;
  // The names come from the articles layout, so the archive's fields can be matched to their
  // predefined numbers although just four of them are present.
  for (int p : {1, 3, 4, 22}) {
    names << PredefinedNameOfLayout(0, p);
    lengths << 12;
  }
  WriteSchema(QStringLiteral("ARTICOLI"), names, lengths, kClass);
  WriteRecords(QStringLiteral("ARTICOLI"), kClass,
               {{QStringLiteral("VITE-M6     Vite M6     PZ          5"), 1, false},
                {QStringLiteral("TASS-8      Tassello 8  PZ          7"), 2, false}},
               AArticoli78);
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("ARTICOLI"), false, true));
  selectAll(a);
  // The predefined number 22 and the field's position differ: here the quantity is the fourth
  // field, and the pass takes the position.
  const int quantity = GetPredefinedFieldNumber(a, 22);
  ASSERT_EQ(quantity, 4);
  RunQuickModification(
      a, {.mode = QuickMode::Constant, .target = quantity, .source = quantity, .constant = QStringLiteral("7")},
      noRandom);
  const QList<warehouse::REC_PNOT2v> posted =
      warehouse::ReadJournalPostings(2026, warehouse::JournalKind::StockQuantity);
  // Both articles are set to 7, but TASS-8 already had 7 and posts nothing. VITE-M6 goes from 5 to
  // 7, a movement of 2. The size is asserted because posted[0] is read next.
  ASSERT_EQ(posted.size(), 1);
  EXPECT_EQ(posted[0].NumPN, 1);
  EXPECT_EQ(posted[0].TpMovPN, 10);
  EXPECT_EQ(posted[0].CodArt3, QStringLiteral("VITE-M6"));
  EXPECT_EQ(posted[0].PnImporto, 5.0);  // the stock before
  EXPECT_EQ(posted[0].PnCosto, 7.0);    // and after
  EXPECT_EQ(posted[0].QTA, 2.0);
  EXPECT_EQ(posted[0].ForCli, QStringLiteral("Modifica Rapida dell’Anagrafica"));
  EXPECT_TRUE(posted[0].nBolFat.isEmpty());
}

TEST_F(QuickModificationTest, BarcodesContinueFromTheStoredCounter) {
  PArchivio a = clients({"", ""});
  // Another station issued barcodes meanwhile: the stored counter is ahead of this one's.
  a->DAT.UltimoCodBar = 21000010;
  ASSERT_TRUE(SaveArchiveSharedOptions(a));
  // Only the value in memory goes back; the stored one remains 21000010. The pass must therefore
  // consult the stored counter, or it would issue again numbers the other station has used.
  a->DAT.UltimoCodBar = 21000000;
  RunQuickModification(a, {.mode = QuickMode::Progressive, .target = 2, .source = 2, .barcode = true}, noRandom);
  const QStringList codes = fieldOnDisk(a, QStringLiteral("CLIENTI"), 2);
  ASSERT_EQ(codes.size(), 2);
  EXPECT_GT(codes[0].toLongLong(), 21000010);
  EXPECT_GT(codes[1].toLongLong(), codes[0].toLongLong());
  // The counter ends on the last code issued, so the next pass continues after it.
  EXPECT_EQ(a->DAT.UltimoCodBar, codes[1].toDouble());
}

// The button beside the constant opens what the target field takes: the search groups of the
// archive (the chosen group's path), a supplier's first-entry postings (their editor on the
// constant typed), else nothing for a field without a table.
TEST_F(QuickModificationTest, TheConstantsButtonOpensTheGroupsOrThePostingsOfTheField) {
  PArchivio a = clients({"", ""});
  // These two settings name the fields with a table: 2 takes search groups and 3 takes postings.
  // The combo box counts from 0, so its items 1 and 2 are those fields, and item 0 is field 1,
  // which has none.
  a->DAT.iNcCatRic = 2;
  a->DAT.iNcRegPnot = 3;
  int trees = 0;
  accounts::InstallCodeGroupWindow([&trees](const accounts::CodeGroupRequest&, accounts::CodeGroupTree&) {
    ++trees;
    return accounts::CodeGroupAnswer{.outcome = accounts::CodeGroupAnswer::Outcome::Chosen, .selected = {0}};
  });
  QString postingsShown;
  // The request carries the typed text in and the edited postings out; returning true accepts
  // them.
  accounts::InstalledCashBookWindows().supplierPostings = [&postingsShown](accounts::SupplierPostingsRequest& r) {
    postingsShown = r.postings;
    r.postings = QStringLiteral("FORN01");
    return true;
  };
  TFormArModR form(a);
  const auto pick = [&form](int item, const QString& typed) {
    form.ComboBox1->setCurrentIndex(item);
    form.Edit1->setText(typed);
    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    return form.Edit1->text();
  };
  EXPECT_EQ(pick(1, QStringLiteral("X")), QStringLiteral("X")) << "no search groups yet, and no table";
  EXPECT_EQ(trees, 0);
  accounts::CodeGroupTree tree;
  accounts::AddGroup(tree, {}, QStringLiteral("Rivenditori"), false, accounts::GroupTreeKind::Searches);
  // The groups are saved after the form was built, yet its next click finds them, so the button
  // looks them up when pressed.
  ASSERT_TRUE(accounts::SaveGroupTree(tree, accounts::GroupTreeKind::Searches, a->NUMARCH, false));
  EXPECT_EQ(pick(1, QString()), accounts::GetGroupPath(tree, {0}, accounts::GroupTreeKind::Searches));
  EXPECT_EQ(trees, 1);
  EXPECT_EQ(pick(2, QStringLiteral("AB")), QStringLiteral("FORN01"));
  EXPECT_EQ(postingsShown, QStringLiteral("AB"));
  EXPECT_EQ(pick(0, QStringLiteral("Rossi")), QStringLiteral("Rossi")) << "a field without a table";
  // The installed functions outlive the test but refer to its local variables, so they must be
  // removed before it returns.
  accounts::InstallCodeGroupWindow(nullptr);
  accounts::InstalledCashBookWindows().supplierPostings = nullptr;
}
