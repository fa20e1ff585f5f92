// Detail lines from a delimited text file: the field order, the two layouts, the article's
// values for the fields not given, the price by price list and promotion, the discounts, the
// file's deletion, and a file that cannot be opened.
#include "entry/text_lines_import.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFileInfo>

#include "core/custom_parameters_state.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "masters/article_promotion.h"
#include "storage/archive_load.h"
#include "support/data_folder_test.h"
#include "support/layout_archive.h"

namespace {

// The second number is the width of the field in the record, so the order and widths fix where a
// value lies: Prezzo 5 starts at 10+40+4+5+4*10 = 99. Changing a width or moving a field shifts
// what comes after it, and ThePromotionalPriceOfAnArticle counts on that 99.
const testing_support::LayoutField kArticleFields[] = {
    {"Codice Articolo", 10, -1}, {"Descrizione", 40, -1},
    {"Unità di Misura", 4, -1},  {"IVA", 5, 12},
    {"Prezzo 1", 10, 12},        {"Prezzo 2", 10, 12},
    {"Prezzo 3", 10, 12},        {"Prezzo 4", 10, 12},
    {"Prezzo 5", 10, 12},        {"Sconti sulle Vendite", 20, -1},
    {"Costo Ultimo", 10, 24},    {"Sconti sugli Acquisti", 20, -1},
    {"Q.tà di default", 6, 12},  {"In promozione dal al", 21, -1},
};

// Puts two articles with known prices in the archive and resets the field order before a test body
// runs. The import leaves its result in the lines of documents::Doc(), which lines() reads back,
// so a test that imports twice has to free them in between.
class TextLinesImportTest : public testing_support::DataFolderTest {
 protected:
  // The base SetUp comes first because it prepares the data folder the archive is written for. A
  // failed ASSERT here keeps googletest from running the test body against an archive that did not
  // load.
  void SetUp() override {
    DataFolderTest::SetUp();
    // The values follow kArticleFields position by position, so an empty field still needs its "".
    // The promotion dates fill their 21 characters: 10+1+10.
    testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), kArticleFields,
                                        {{"TASS-8", "Tassello nylon 8 mm", "PZ", "22", "0,12", "0,10", "0,09", "0,08",
                                          "0,07", "10+5", "0,04", "", "30", ""},
                                         {"COLLA-PU", "Colla poliuretanica 750 ml", "PZ", "22", "12,90", "11,50",
                                          "10,80", "9,90", "9,50", "", "6,20", "", "6", "01/12/2026 31/12/2026"}},
                                        1);
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
    documents::Doc().CurrentDocKind = 1;
    // The slot picks the field of the detail line and the number in it picks the column of the
    // file, counted from 1. With "A;5;Zanche" the third slot holds 2, so the quantity is 5.
    core::Customisation().LineImportFieldOrder = QStringLiteral("1|3|2|");  // code 1, description 3, quantity 2
    core::Customisation().LineImportDeleteFileMode = 0;
  }
  // Writes the text as a file and points a request at it. Encoding 1 is a record on each line, cut
  // at the separator; 0 is a field on each line. What is not set here keeps the defaults of
  // LineTextImport.
  entry::LineTextImport request(const QString& name, const QByteArray& text, int encoding = 1,
                                const QString& separator = QStringLiteral(";")) {
    entry::LineTextImport r;
    r.fileName = writeFile(name, text);
    r.encoding = encoding;
    r.separator = separator;
    return r;
  }
  // Walks the linked lines from the head through Pasucc and copies the REC of each, so the list
  // stays usable after the lines are freed. With no lines the head is null and the list is empty.
  static QList<documents::Rec_DettFatt2v> lines() {
    QList<documents::Rec_DettFatt2v> out;
    for (const documents::ARTC* l = documents::Doc().CurrentDocLines; l; l = l->Pasucc) out << l->REC;
    return out;
  }
};

TEST_F(TextLinesImportTest, FieldsAreTakenByTheFieldOrderInBothLayouts) {
  // "2,5" reads as 2.5 with the decimal comma, and the line end after the last record adds no
  // third line.
  ASSERT_TRUE(entry::ImportDocumentLinesFromText(request(QStringLiteral("r.csv"), "A;5;Zanche\r\nX9;2,5;Viti\r\n")));
  QList<documents::Rec_DettFatt2v> read = lines();
  ASSERT_EQ(read.size(), 2);
  EXPECT_EQ(read[0].CODART, QStringLiteral("A"));
  EXPECT_DOUBLE_EQ(read[0].QTA1, 5);
  EXPECT_EQ(read[0].DSCR, QStringLiteral("Zanche"));
  EXPECT_DOUBLE_EQ(read[1].QTA1, 2.5);
  // Without this the count of 2 below could not be put down to the second file alone.
  documents::FreeDocumentLines();
  // One field a line: each record takes three lines, in column order.
  ASSERT_TRUE(entry::ImportDocumentLinesFromText(
      request(QStringLiteral("r.txt"), "A\r\n5\r\nZanche\r\nD\r\n7\r\nErba\r\n", 0)));
  read = lines();
  ASSERT_EQ(read.size(), 2);
  EXPECT_EQ(read[1].CODART, QStringLiteral("D"));
  EXPECT_DOUBLE_EQ(read[1].QTA1, 7);
  EXPECT_EQ(read[1].DSCR, QStringLiteral("Erba"));
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

// Both "B" and "E" fail as numbers, yet the file gives one message, and the lines still go in with
// quantity 0 and their other fields.
TEST_F(TextLinesImportTest, ABadQuantityReadsZeroAndIsReportedOnce) {
  ASSERT_TRUE(entry::ImportDocumentLinesFromText(request(QStringLiteral("r.csv"), "A;B;Z\r\nD;E;F\r\n")));
  const QList<documents::Rec_DettFatt2v> read = lines();
  ASSERT_EQ(read.size(), 2);
  EXPECT_EQ(read[0].CODART, QStringLiteral("A"));
  EXPECT_DOUBLE_EQ(read[0].QTA1, 0);
  EXPECT_EQ(read[0].DSCR, QStringLiteral("Z"));
  EXPECT_EQ(port.messageTexts().size(), 1);
}

TEST_F(TextLinesImportTest, QuotesDoNotProtectTheSeparatorAndAccentsAreDropped) {
  // The separator cuts the record into "A, then 3", then the description. \xe8 goes into the file
  // as one raw byte; the space after it ends the escape, where a hexadecimal digit would be taken
  // as part of it.
  ASSERT_TRUE(entry::ImportDocumentLinesFromText(request(QStringLiteral("r.csv"), "\"A;3\";Caff\xe8 macinato\r\n")));
  const QList<documents::Rec_DettFatt2v> read = lines();
  ASSERT_EQ(read.size(), 1);
  EXPECT_EQ(read[0].CODART, QStringLiteral("A"));  // the quote split off with its field
  EXPECT_DOUBLE_EQ(read[0].QTA1, 0);               // 3" keeps its closing quote: no number
  EXPECT_EQ(read[0].DSCR, QStringLiteral("Caff macinato"));
  EXPECT_EQ(port.messageTexts().size(), 1);
}

// A one-line file with the settings it is read under, then the price and discounts expected on the
// line. The discount text "10+5" is expected as sc1 10 and sc2 5.
struct PriceCase {
  const char* name;
  const char* record;
  bool fillEmpty;
  int priceList;
  bool salesSide;
  bool promotions;
  int discountMode;
  double price;
  double sc1;
  int sc2;
};

TEST_F(TextLinesImportTest, TheArticleCompletesAndPricesTheLine) {
  // The 0 in the second slot says that the file has no description column, and the fourth slot
  // takes the price from column 3.
  core::Customisation().LineImportFieldOrder = QStringLiteral("1|0|2|3|");  // code, quantity, price
  // The archive row explains the numbers: list 3 is Prezzo 3 (0,09), list 7 on a purchase is Costo
  // Ultimo (6,20), and the promotion puts Prezzo 5 (9,50) in place of 12,90. An empty price and a
  // price of 0 are both filled from the article.
  const PriceCase cases[] = {
      {"price 0 filled from the article", "TASS-8;10;0", true, 1, true, false, 0, 0.12, 0, 0},
      {"price 0 kept when not filling", "TASS-8;10;0", false, 1, true, false, 0, 0, 0, 0},
      {"price list 3", "TASS-8;10;", true, 3, true, false, 0, 0.09, 0, 0},
      {"price list 7 on a purchase: the last cost", "COLLA-PU;1;", true, 7, false, false, 0, 6.20, 0, 0},
      {"an active promotion", "COLLA-PU;1;", true, 1, true, true, 0, 9.50, 0, 0},
      {"no promotion on a purchase", "COLLA-PU;1;", true, 1, false, true, 0, 12.90, 0, 0},
      {"the article's discounts with its price", "TASS-8;10;", true, 1, true, false, 2, 0.12, 10, 5},
      {"no discounts with a given price", "TASS-8;10;0,11", true, 1, true, false, 2, 0.11, 0, 0},
  };
  for (const PriceCase& c : cases) {
    SCOPED_TRACE(c.name);
    documents::FreeDocumentLines();
    // Both settings are shared by the whole program, so each pass writes them even when false;
    // otherwise a case would inherit those of the one before.
    core::Customisation().LineImportFillEmptyFromArticle = c.fillEmpty;
    core::SystemData().PromotionsEnabled = c.promotions;
    entry::LineTextImport r = request(QStringLiteral("p.csv"), QByteArray(c.record) + "\r\n");
    r.priceList = c.priceList;
    r.salesSide = c.salesSide;
    r.discountMode = c.discountMode;
    r.discountModeSetting = c.discountMode;
    ASSERT_TRUE(entry::ImportDocumentLinesFromText(r));
    const QList<documents::Rec_DettFatt2v> read = lines();
    ASSERT_EQ(read.size(), 1);
    // Prices are read from decimal text into doubles, hence the tolerance; SC2 is an integer and
    // is compared exactly.
    EXPECT_NEAR(read[0].PRZ, c.price, 1e-9);
    EXPECT_NEAR(read[0].SC1, c.sc1, 1e-9);
    EXPECT_EQ(read[0].SC2, c.sc2);
  }
}

TEST_F(TextLinesImportTest, TheArticleFillsUnitVatDescriptionAndQuantity) {
  // With the code as the one slot, the other values can come from nowhere but the archive.
  core::Customisation().LineImportFieldOrder = QStringLiteral("1|");
  ASSERT_TRUE(entry::ImportDocumentLinesFromText(request(QStringLiteral("c.csv"), "TASS-8\r\nCOLLA-PU\r\n")));
  const QList<documents::Rec_DettFatt2v> read = lines();
  ASSERT_EQ(read.size(), 2);
  EXPECT_EQ(read[0].DSCR, QStringLiteral("Tassello nylon 8 mm"));
  EXPECT_EQ(read[0].UM3, QStringLiteral("PZ"));
  EXPECT_DOUBLE_EQ(read[0].IVA3, 22);
  EXPECT_DOUBLE_EQ(read[0].QTA1, 30);  // "Q.tà di default"
  EXPECT_DOUBLE_EQ(read[1].QTA1, 6);
  EXPECT_DOUBLE_EQ(read[0].CstUlt, 0.04);
}

TEST_F(TextLinesImportTest, ThePromotionalPriceOfAnArticle) {
  // Builds the record by hand: 10 characters of code and 89 blanks bring Prezzo 5 to offset 99.
  // The record ends before the promotion dates and the price still comes back, so here the first
  // argument alone decides between a price and an empty text.
  const QString record = QStringLiteral("COLLA-PU").leftJustified(10) + QString().leftJustified(89) +
                         QStringLiteral("9,50").leftJustified(10);
  EXPECT_EQ(masters::GetArticlePromotionText(false, 1, record), QString());
  EXPECT_EQ(masters::GetArticlePromotionText(true, 1, record), QStringLiteral("9,50"));
}

TEST_F(TextLinesImportTest, TheFileIsDeletedAfterTheImportWhenTheSettingsSaySo) {
  core::Customisation().LineImportDeleteFileMode = 1;
  // The request is kept in a variable because its file name is needed after the import to look for
  // the file.
  const entry::LineTextImport r = request(QStringLiteral("d.csv"), "A;1;B\r\n");
  ASSERT_TRUE(entry::ImportDocumentLinesFromText(r));
  EXPECT_FALSE(QFileInfo::exists(r.fileName));
  // An empty file imports nothing (the caller is told) and is deleted all the same.
  const entry::LineTextImport empty = request(QStringLiteral("e.csv"), "");
  EXPECT_FALSE(entry::ImportDocumentLinesFromText(empty));
  EXPECT_FALSE(QFileInfo::exists(empty.fileName));
}

TEST_F(TextLinesImportTest, AFileThatCannotBeOpenedIsNotDeleted) {
  core::Customisation().LineImportDeleteFileMode = 1;
  const QString path = dataFolder() + QStringLiteral("righe.csv");
  // A FIFO exists by name but is no regular file, and a blocking open for reading would wait for a
  // writer. The import has to give up with its message and leave the name in place, even with
  // deletion switched on.
  ASSERT_EQ(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);  // a name that is no readable file
  // Filled by hand, since request() would write a regular file under the name.
  entry::LineTextImport r;
  r.fileName = path;
  r.encoding = 1;
  EXPECT_FALSE(entry::ImportDocumentLinesFromText(r));
  EXPECT_TRUE(QFileInfo::exists(path));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().first().contains(QStringLiteral("Nell'apertura del file:")));
  EXPECT_EQ(documents::CountDocumentLines(), 0);
}

}  // namespace
