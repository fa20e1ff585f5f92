/*
 * Checks the numbered category lists from their entries in memory to the files written from them:
 * how an entry is formatted and parsed, which list an archive field belongs to, and the round trip
 * through CatAnalV.dat and the .tab tables. Lists and captions live in the shared state behind
 * Categories(), which the tests fill through item() before they call a function. bindList0() ties
 * list 0 to one client and one supplier field, so that saving the list can rename both fields and
 * write their table.
 */
#include "masters/analysis_categories.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/text_file.h"
#include "core/working_folders.h"
#include "masters/masters_services.h"
#include "storage/archive_schema.h"
#include "support/data_folder_test.h"
#include "support/full_disk.h"

namespace {

using namespace masters;

class AnalysisCategoriesTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // Both folders are the test's own data folder, so what a save writes lands where readFile()
    // and pathOf() look, whichever of the two it uses.
    core::WorkingFolders().DocumentsFolder = core::MakeDataRelativeFolder(dataFolder());
    core::WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(dataFolder());
  }
  // A reference into the shared lists: assigning to it fills the entry, and reading it after a
  // load shows what the load left there.
  static QString& item(int list, int n) { return Categories().CategoryTableItems[size_t(list)][size_t(n)]; }
  // Clients field 3 and suppliers field 5 bound to list 0 with the given table names.
  void bindList0(const QString& clientsTable, const QString& suppliersTable) {
    storage::PArchivio c = storage::ClientsArchive();
    storage::PArchivio s = storage::SuppliersArchive();
    c->Arita = 4;
    s->Arita = 6;
    // Slot 22 of the clients and slot 38 of the suppliers hold the number of the field tied to
    // list 0. The next suppliers slot, 39, stands for list 1, as ListOfAField checks.
    c->DAT.CorrCampiDef3[22] = 3;
    s->DAT.CorrCampiDef3[38] = 5;
    c->DatiCampi[3].NomeCampo = QStringLiteral("Categoria A");
    s->DatiCampi[5].NomeCampo = QStringLiteral("Cat");
    c->DatiCampi[3].NFTAB = clientsTable;
    s->DatiCampi[5].NFTAB = suppliersTable;
  }
};

TEST_F(AnalysisCategoriesTest, TextsNumbersAndItems) {
  item(3, 7) = QStringLiteral("Ferramenta [0012]");
  item(0, 7) = QStringLiteral("Rivenditori");
  using enum CategoryTextForm;
  // The bracketed code at the end is dropped from both display forms and kept by Stored alone.
  EXPECT_EQ(GetCategoryText(3, 7, NumberedText), QStringLiteral("7-Ferramenta"));
  EXPECT_EQ(GetCategoryText(3, 7, Text), QStringLiteral("Ferramenta"));
  EXPECT_EQ(GetCategoryText(3, 7, Stored), QStringLiteral("Ferramenta [0012]"));
  // Entry 8 was never filled, so its bare number stands in for the text, without a dash even in
  // the numbered form.
  for (CategoryTextForm form : {Text, NumberedText, Stored})
    EXPECT_EQ(GetCategoryText(3, 8, form), QStringLiteral("8"));
  EXPECT_EQ(GetCategoryText(3, 300, Text), QStringLiteral("300"));
  EXPECT_EQ(GetCategoryText(3, 0, NumberedText), QString());
  // The last argument picks the style: 0 pads the number to two digits, 1 leaves it unpadded, 2
  // gives the text alone.
  EXPECT_EQ(FormatCategoryItem(0, 7, 0), QStringLiteral("07 Rivenditori"));
  EXPECT_EQ(FormatCategoryItem(0, 7, 1), QStringLiteral("7 Rivenditori"));
  EXPECT_EQ(FormatCategoryItem(0, 7, 2), QStringLiteral("Rivenditori"));
  EXPECT_EQ(FormatCategoryItem(0, 251, 0), QString());
  EXPECT_EQ(FormatCategoryItemOrDefault(0, 251, 0, QStringLiteral("Tutte")), QStringLiteral("Tutte"));
  EXPECT_EQ(ParseCategoryNumber(QStringLiteral(" 12-Bar")), 12);
  EXPECT_EQ(ParseCategoryNumber(QStringLiteral("Bar")), 0);
  // Just the number of the old text counts: "7-vecchio" is read as 7 and the text comes from the
  // list as it is now.
  EXPECT_EQ(GetCategoryNumberedTextFromText(0, QStringLiteral("7-vecchio")), QStringLiteral("7-Rivenditori"));
  EXPECT_EQ(GetCategoryListCaption(5), QStringLiteral("Cat. C o Magazzino"));
  Categories().CategoryListCaptions[5] = QStringLiteral("Reparto");
  EXPECT_EQ(GetCategoryListCaption(5), QStringLiteral("Reparto"));
  EXPECT_EQ(GetCategoryListCaption(7), QString());
  EXPECT_TRUE(CategoryListHasEntries(0));
  EXPECT_FALSE(CategoryListHasEntries(1));
}

TEST_F(AnalysisCategoriesTest, ListOfAField) {
  storage::PArchivio s = storage::SuppliersArchive();
  s->Arita = 10;
  s->DAT.CorrCampiDef3[39] = 6;
  // The flag shifts the answer by one, list 1 becoming 2; a field of no list still gives -1 with
  // the flag set, not 0.
  EXPECT_EQ(GetCategoryListOfField(s, 6, false), 1);
  EXPECT_EQ(GetCategoryListOfField(s, 6, true), 2);
  storage::PArchivio a = storage::ArticlesArchive();
  a->Arita = 10;
  a->DAT.CorrCampiDef3[16] = 4;
  EXPECT_EQ(GetCategoryListOfField(a, 4, false), 6);
  EXPECT_EQ(GetCategoryListOfField(a, 5, true), -1);
}

TEST_F(AnalysisCategoriesTest, FileIsCrLfAnsiAndReadsBack) {
  item(0, 3) = QStringLiteral("Prezzo in €");
  Categories().CategoryListCaptions[6] = QStringLiteral("Merce");
  ASSERT_TRUE(SaveCategoryLists(-1));
  const QByteArray bytes = readFile(QStringLiteral("CatAnalV.dat"));
  // Six empty captions and "Merce", list 0 as two empty lines and its entry, then six end lines.
  QByteArray expected = QByteArray("\r\n\r\n\r\n\r\n\r\n\r\nMerce\r\n\r\n\r\nPrezzo in \x80\r\n");
  // The first end line closes list 0, with nothing written for the entries after number 3; each of
  // the others stands for an empty list.
  for (int list = 0; list < kCategoryLists; ++list) expected += "FineListaDatiPersonalizzati\r\n";
  EXPECT_EQ(bytes, expected);
  // Emptied first, so that the values checked below can come from the file alone.
  Categories() = {};
  LoadCategoryLists(true);
  EXPECT_EQ(item(0, 3), QStringLiteral("Prezzo in €"));
  EXPECT_EQ(item(0, 1), QString());
  EXPECT_EQ(Categories().CategoryListCaptions[6], QStringLiteral("Merce"));
  EXPECT_EQ(Categories().CategoryLoadCount, 1);
}

TEST_F(AnalysisCategoriesTest, ReadingDropsLinesBeyond250AndMissingFileEmptiesAll) {
  QStringList lines(7);
  for (int i = 1; i <= 260; ++i) lines << QString::number(i);
  lines << QStringLiteral("FineListaDatiPersonalizzati") << QStringLiteral("B1");
  ReadCategoryListsLines(lines);
  EXPECT_EQ(item(0, 250), QStringLiteral("250"));
  EXPECT_EQ(item(1, 1), QStringLiteral("B1"));
  // This test has written no CatAnalV.dat, so the load finds no file and must clear the entries
  // read above.
  LoadCategoryLists(false);
  EXPECT_EQ(item(0, 250), QString());
  EXPECT_EQ(Categories().CategoryLoadCount, 0);
}

TEST_F(AnalysisCategoriesTest, SavingAListNamesItsFieldsAndWritesOneSharedTable) {
  bindList0(QStringLiteral("CatCli"), QStringLiteral("catcli"));
  storage::ClientsArchive()->NOME_ARCH7 = QStringLiteral("CLIENTI");
  storage::SuppliersArchive()->NOME_ARCH7 = QStringLiteral("FORNITOR");
  item(0, 3) = QStringLiteral("Grossisti");
  Categories().CategoryListCaptions[0] = QStringLiteral("Tipo cliente");
  ASSERT_TRUE(SaveCategoryLists(0));
  // Each entry takes two lines, its number and its text, from 1 up to the last filled one; the
  // empty entries 1 and 2 keep their place.
  EXPECT_EQ(readFile(QStringLiteral("CatCli.tab")), QByteArray("1\r\n\r\n2\r\n\r\n3\r\nGrossisti\r\n"));
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("catcli.tab"))));  // the same table is written once
  EXPECT_EQ(storage::ClientsArchive()->DatiCampi[3].NomeCampo, QStringLiteral("Tipo cliente"));
  EXPECT_EQ(storage::SuppliersArchive()->DatiCampi[5].NomeCampo, QStringLiteral("Tipo cliente"));
  // An empty list still gives a table of one empty row.
  EXPECT_EQ(CategoryValueTableLines(2), (QStringList{QStringLiteral("1"), QString()}));
}

TEST_F(AnalysisCategoriesTest, AFailedSaveSaysSoAndKeepsTheOldFile) {
  item(0, 1) = QStringLiteral("Uno");
  ASSERT_TRUE(SaveCategoryLists(-1));
  const QByteArray before = readFile(QStringLiteral("CatAnalV.dat"));
  // Makes the new file far longer than the limit below, so the save cannot complete.
  item(0, 1) = QString(5000, QLatin1Char('x'));
  {
    testing_support::FullDisk full(64);
    EXPECT_FALSE(SaveCategoryLists(-1));
  }
  // A failed save must leave the earlier file byte for byte, neither truncated nor half written.
  EXPECT_EQ(readFile(QStringLiteral("CatAnalV.dat")), before);
  ASSERT_FALSE(port.boxes().isEmpty());
  EXPECT_TRUE(port.boxes().last().text.contains(QStringLiteral("CatAnalV.dat")));
}

}  // namespace
