// The article import and price update from a supplier's fixed-width list: the key by code or
// supplier code, the prefix of new codes, one article per key, prices stored as read, the
// parameter file.
#include "exchange/article_import.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/lock_slots.h"
#include "core/program_log.h"
#include "core/text_file.h"
#include "storage/archive_load.h"
#include "storage/field_access.h"
#include "storage/field_updates.h"
#include "support/data_folder_test.h"
#include "support/layout_archive.h"
#include "support/worker_processes.h"

namespace {

// Field numbers follow this order, from 1: code, description, price, supplier code. The tests pass
// these numbers to find() and fieldOf(), while layout rows are one less.
const testing_support::LayoutField kPriceListFields[] = {
    {"Codice Articolo", 10, -1},
    {"Descrizione", 30, -1},
    {"Prezzo 1", 10, 12},
    {"Cod. Art. Fornitore", 10, -1},
};

// Loads an archive with the one article "TASS-8", supplier code "F-100", and offers helpers that
// write a price list, describe its columns and look articles up.
class ArticleImportTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    core::WorkingFolders().SysFolder = dataFolder();
    testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), kPriceListFields,
                                        {{"TASS-8", "Tassello nylon 8 mm", "0,12", "F-100"}}, 1);
    ASSERT_TRUE(storage::LoadArchive(archive(), QStringLiteral("ARTICOLI"), false, true));
  }
  // Static, like the helpers below, so that the lambdas without captures in the station test can
  // call it.
  static storage::PArchivio archive() { return storage::ArticlesArchive(); }
  // Lines "KEY       DESCRIPTION          PRICE": key at 1 (10), description at 11 (20), price at 31 (8).
  exchange::ArticleImportParameters parameters(const QStringList& lines, int checkBy, bool import = true) const {
    exchange::ArticleImportParameters p;
    p.import = import;
    p.checkBy = checkBy;
    // The lists written here start with an article straight away, so the first line must not be
    // skipped.
    p.skipFirst = false;
    p.layout = exchange::ArticleFieldLayout(archive(), import);
    // The first column of the list is the key of the run and goes to the field the run checks by:
    // field 4 by supplier code, field 1 by article code. The other of the two is left unread, and
    // an import fills it from the prefix and the key.
    const int keyField = checkBy == exchange::kBySupplierCode ? 4 : 1;
    const std::tuple<int, int, int> read[] = {{keyField, 1, 10}, {2, 11, 20}, {3, 31, 8}};
    for (const auto& [field, position, length] : read) {
      // Layout rows count from 0: by supplier code, field 4 puts position 1 and length 10 in row
      // 3.
      p.layout.setCell(field - 1, exchange::LayoutColumn::Position, QString::number(position));
      p.layout.setCell(field - 1, exchange::LayoutColumn::Length, QString::number(length));
      p.layout.setCell(field - 1, exchange::LayoutColumn::Read, QStringLiteral("S"));
    }
    p.dataFile = dataFolder() + QStringLiteral("listino.txt");
    // EXPECT and not ASSERT, because ASSERT returns without a value and this method has one to
    // return.
    EXPECT_TRUE(core::WriteTextLines(p.dataFile, lines));
    return p;
  }
  // Pads but does not cut: "F-100" gets five blanks so that the description starts at 11. A key
  // over 10 characters or a description over 20 would push the later columns out of place.
  static QString line(const QString& key, const QString& description, const QString& price) {
    return key.leftJustified(10) + description.leftJustified(20) + price;
  }
  // Returns the first article whose trimmed field equals the value, case included, or null. The
  // tests look an article up again after they reload the archive and do not keep the element from
  // before.
  static storage::PuntElem find(int field, const QString& value) {
    for (storage::PuntElem e = archive()->PE; e; e = e->Psucc)
      if (storage::GetElementRawField(archive(), e, field).trimmed() == value) return e;
    return nullptr;
  }
  static QString fieldOf(storage::PuntElem e, int field) {
    return storage::GetElementRawField(archive(), e, field).trimmed();
  }
};

TEST_F(ArticleImportTest, BySupplierCodeANewArticleTakesThePrefixAndTheSameKeyTwiceMakesOne) {
  // Four lines, one article added: "F-100" is in the archive already, "F-200" is new, "f-200" is
  // the same key in another case, and the empty line has no key. That makes three lines with a
  // key.
  exchange::ArticleImportParameters p =
      parameters({line(QStringLiteral("F-100"), QStringLiteral("Già presente"), QStringLiteral("1,00")),
                  line(QStringLiteral("F-200"), QStringLiteral("Vite nuova"), QStringLiteral("2,00")),
                  line(QStringLiteral("f-200"), QStringLiteral("Vite doppia"), QStringLiteral("3,00")), QString()},
                 exchange::kBySupplierCode);
  p.prefix = QStringLiteral("AB");
  const exchange::ArticleImportResult r = exchange::RunArticleImport(archive(), p);
  EXPECT_EQ(r.added, 1);
  EXPECT_EQ(r.linesWithKey, 3);
  storage::PuntElem e = find(4, QStringLiteral("F-200"));
  ASSERT_NE(e, nullptr);
  // By supplier code the key itself goes to field 4 and the code in field 1 becomes prefix plus
  // key, "AB" + "F-200".
  EXPECT_EQ(fieldOf(e, 1), QStringLiteral("ABF-200"));
  // The first line of a repeated key wins: "Vite doppia" is not stored.
  EXPECT_EQ(fieldOf(e, 2), QStringLiteral("Vite nuova"));
  // Loading again replaces what the run left in memory, so the next check sees what was written to
  // disk.
  ASSERT_TRUE(storage::LoadArchive(archive(), QStringLiteral("ARTICOLI"), false, true));
  EXPECT_NE(find(1, QStringLiteral("ABF-200")), nullptr) << "written to the archive";
}

TEST_F(ArticleImportTest, ByArticleCodeThePrefixGoesToTheSupplierCode) {
  exchange::ArticleImportParameters p = parameters(
      {line(QStringLiteral("NEW-1"), QStringLiteral("Nuovo"), QStringLiteral("1,00"))}, exchange::kByArticleCode);
  p.prefix = QStringLiteral("X");
  ASSERT_EQ(exchange::RunArticleImport(archive(), p).added, 1);
  storage::PuntElem e = find(1, QStringLiteral("NEW-1"));
  ASSERT_NE(e, nullptr);
  // The mirror of the case above: the key stays bare as the article code, and field 4 takes "X" +
  // "NEW-1".
  EXPECT_EQ(fieldOf(e, 4), QStringLiteral("XNEW-1"));
}

TEST_F(ArticleImportTest, AnUpdateStoresThePriceAsReadOnTheChosenArticles) {
  // ValidoSel marks the article as chosen; the update works on chosen articles.
  find(1, QStringLiteral("TASS-8"))->ValidoSel = true;
  const exchange::ArticleImportParameters p =
      parameters({line(QStringLiteral("TASS-8"), QStringLiteral("Tassello"), QStringLiteral("12,50")),
                  line(QStringLiteral("TASS-8"), QStringLiteral("Tassello"), QStringLiteral("13,50")),
                  line(QStringLiteral("ALTRO"), QStringLiteral("Mai visto"), QStringLiteral("1"))},
                 exchange::kByArticleCode, false);
  // The count is of updates and not of articles: two lines for "TASS-8" give 2.
  EXPECT_EQ(exchange::RunArticleImport(archive(), p).updated, 2) << "every line of the key updates again";
  ASSERT_TRUE(storage::LoadArchive(archive(), QStringLiteral("ARTICOLI"), false, true));
  // In an update the last line of a repeated key wins, unlike an import, where the first does.
  EXPECT_EQ(fieldOf(find(1, QStringLiteral("TASS-8")), 3), QStringLiteral("13,50"));
  // An update adds nothing: a key that is not in the archive is passed over.
  EXPECT_EQ(find(1, QStringLiteral("ALTRO")), nullptr);
}

// A station of a network installation: while a question of the run is on screen (a layout
// position that is no number), the other station changes the article's supplier code; the
// price read is written over the article as that station left it.
TEST_F(ArticleImportTest, AnUpdateKeepsWhatAnotherStationWroteWhileAQuestionWasOpen) {
  // The stations have to be joined before the run, so that it works on the archive as a shared
  // one.
  testing_support::JoinSharedStations(1, 2);
  ASSERT_TRUE(core::CreateInfoMuFile());
  find(1, QStringLiteral("TASS-8"))->ValidoSel = true;
  exchange::ArticleImportParameters p =
      parameters({line(QStringLiteral("TASS-8"), QStringLiteral("Tassello"), QStringLiteral("12,50"))},
                 exchange::kByArticleCode, false);
  // Spoils the position of the description, row 1. The key and the price keep good numbers, so the
  // price can still be stored once the question is answered.
  p.layout.setCell(1, exchange::LayoutColumn::Position, QStringLiteral("(("));
  // The action and the answer are both set up before the run, because the question comes up inside
  // RunArticleImport. The other station looks the article up for itself and captures nothing from
  // here.
  port.actOnNextQuestion([] {
    EXPECT_TRUE(testing_support::WorkOnAnotherStation(
        [] { storage::SetElementFieldByNumberAndSave(archive(), find(1, QStringLiteral("TASS-8")), 4, "F-101"); }));
  });
  port.answerNext(1);  // "Errore nei dati numerici, continuo"
  EXPECT_EQ(exchange::RunArticleImport(archive(), p).updated, 1);
  ASSERT_TRUE(storage::LoadArchive(archive(), QStringLiteral("ARTICOLI"), false, true));
  EXPECT_EQ(fieldOf(find(1, QStringLiteral("TASS-8")), 3), QStringLiteral("12,50"));
  // If the run wrote back the article as it was first loaded, "F-100" would return here and the
  // other station's change would be lost.
  EXPECT_EQ(fieldOf(find(1, QStringLiteral("TASS-8")), 4), QStringLiteral("F-101"));
}

// A data file that is missing, or no file at all, is told and left in the error log under the
// name of the step that read it: the count of "Scegli", the import itself.
TEST_F(ArticleImportTest, AMissingDataFileIsTold) {
  core::ProgramLogGlobals().DiagnosticMode = true;  // the mode that keeps the error log
  // A folder with the name of a data file: the name exists, yet it cannot be read as a file.
  ASSERT_TRUE(QDir().mkpath(pathOf(QStringLiteral("cartella.txt"))));
  for (const char* name : {"manca.txt", "cartella.txt"}) {
    SCOPED_TRACE(name);
    // The log is removed in each round, or the lines of the first name would satisfy the checks
    // for the second.
    QFile::remove(pathOf(QStringLiteral("ErrDebug.dat")));
    // The helper writes an empty "listino.txt" and points at it; the next line replaces that name
    // with the one under test.
    exchange::ArticleImportParameters p = parameters({}, exchange::kByArticleCode);
    p.dataFile = pathOf(QString::fromLatin1(name));
    EXPECT_EQ(exchange::CountDataLines(p.dataFile), 0);
    EXPECT_EQ(exchange::RunArticleImport(archive(), p).added, 0);
    // last() may not be called on an empty list, so this has to stop the test first.
    ASSERT_FALSE(port.messageTexts().isEmpty());
    EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Nell'apertura del file ")));
    const QByteArray log = readFile(QStringLiteral("ErrDebug.dat"));
    EXPECT_TRUE(log.contains("@ read ContaRighe Errore IO")) << log.toStdString();
    EXPECT_TRUE(log.contains("@ read ImportaAggiorna Errore IO")) << log.toStdString();
  }
  // The count takes the lines of the file as they are, two here, without a layout or a key.
  EXPECT_EQ(exchange::CountDataLines(parameters({line(QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("1")),
                                                 line(QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("2"))},
                                                exchange::kByArticleCode)
                                         .dataFile),
            2);
}

TEST_F(ArticleImportTest, TheParameterFileReadsBackAndAFailedSaveIsTold) {
  exchange::ArticleImportParameters p = parameters({}, exchange::kBySupplierCode);
  p.prefix = QStringLiteral("AB");
  p.skipLines = 3;
  p.parameterFile = QStringLiteral("Fornitore1");
  ASSERT_TRUE(exchange::SaveArticleImportParameters(p));
  exchange::ArticleImportParameters back;
  // The parameters to be filled get a fresh import layout and the file's name; the rest has to
  // come out of the file.
  back.layout = exchange::ArticleFieldLayout(archive(), true);
  back.parameterFile = p.parameterFile;
  ASSERT_TRUE(exchange::LoadArticleImportParameters(back));
  EXPECT_EQ(back.prefix, QStringLiteral("AB"));
  EXPECT_EQ(back.skipLines, 3);
  EXPECT_EQ(back.dataFile, p.dataFile);
  // Row 3 is the supplier code, which the helper made the key at position 1; row 2 below is the
  // price with its length of 8.
  EXPECT_EQ(back.layout.cell(3, exchange::LayoutColumn::Position), QStringLiteral("1"));
  EXPECT_EQ(back.layout.cell(2, exchange::LayoutColumn::Length), QStringLiteral("8"));

  // The same parameters were saved a moment ago, so the folder that does not exist is the one
  // reason for this failure. SetUp points the working folder back for the next test.
  core::WorkingFolders().SysFolder = dataFolder() + QStringLiteral("manca/");
  EXPECT_FALSE(exchange::SaveArticleImportParameters(p));
  ASSERT_FALSE(port.messageTexts().isEmpty());
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Nel salvataggio dei parametri d'importazione (")));
}

}  // namespace
