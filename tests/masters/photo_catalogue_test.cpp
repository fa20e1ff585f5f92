/*
 * Checks the photo catalogue from its settings file to screen pages and printed PDF, over small
 * archives of articles built for each test. The settings give columns, rows and the boxes that
 * choose which texts a cell carries; the page functions then place a list of elements from a
 * zero-based start, and the printing function lays the same kind of list on paper. The fixture's
 * articles have predictable codes, prices and numbers, so a test can tell which article landed in
 * which cell. The PDF is read back as text, which needs an external tool.
 */
#include "masters/photo_catalogue.h"

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>

#include "core/text_file.h"
#include "shop_archives.h"
#include "support/pdf_text.h"
#include "support/required_tools.h"

using namespace masters;

namespace {

// Codes, barcodes and prices all derive from the article's number, so expected texts can be worked
// out by hand: article 1 is ART001, 8001234500001, with prices 1,50 and 2,00.
class PhotoCatalogueTest : public masters_testing::ShopArchiveTest {
 protected:
  // n articles "ART001".., "Articolo n", price 1 "n,50"; the odd ones with a photo.
  storage::PArchivio articles(int n, bool photos = false) {
    QList<QStringList> rows;
    for (int i = 1; i <= n; ++i)
      rows << QStringList{QStringLiteral("ART%1").arg(i, 3, 10, QLatin1Char('0')),
                          QStringLiteral("80012345%1").arg(i, 5, 10, QLatin1Char('0')),
                          QStringLiteral("Articolo %1").arg(i),
                          QStringLiteral("PZ"),
                          QStringLiteral("%1,50").arg(i),
                          QStringLiteral("%1,00").arg(i + 1)};
    storage::PArchivio a = writeArticles(rows);
    chooseAll(a);
    if (photos)
      for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc)
        if (e->CodiceInt % 2 == 1) {
          // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
          // returns a value. The hue steps by 37 degrees for each number, so neighbouring photos
          // differ in colour.
          EXPECT_TRUE(writePhoto(a, e, QColor::fromHsv((e->CodiceInt * 37) % 360, 160, 200)));
        }
    return a;
  }
};

}  // namespace

// Zeros and unticked boxes are both written as empty lines. The changed values can be followed by
// index: screenColumns at 0, screenRows 0 as the blank at 2, screenBoxes[4] at 7, printBoxes[1] as
// the blank at 11 and printBoxes[7] at 20.
TEST_F(PhotoCatalogueTest, SettingsFileHas42LinesAndReadsBack) {
  storage::PArchivio a = articles(1);
  EXPECT_TRUE(CatalogueSettingsPath(a).endsWith(QStringLiteral("Sys/ARTICOLI-CatMult.dat")));
  CatalogueSettings s;
  s.screenColumns = 5;
  s.screenRows = 0;
  s.screenBoxes[4] = true;
  s.printBoxes[1] = false;
  s.printBoxes[7] = true;
  ASSERT_TRUE(WriteCatalogueSettings(CatalogueSettingsPath(a), s));
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(CatalogueSettingsPath(a), lines));
  ASSERT_EQ(lines.size(), 42);
  EXPECT_EQ(lines.mid(0, 21), (QStringList{"5", "8", "",  "1", "1", "1", "1", "1", "5", "8", "1",
                                           "",  "1", "1", "",  "",  "",  "",  "",  "",  "1"}));
  EXPECT_EQ(lines[21], QStringLiteral(" "));
  EXPECT_EQ(lines[41], QStringLiteral("#FineDati#"));
  EXPECT_EQ(ReadCatalogueSettings(CatalogueSettingsPath(a)), s);
  // A file that doesn't exist gives the default settings, unlike a short file, whose missing lines
  // read as zero and unticked.
  EXPECT_EQ(ReadCatalogueSettings(pathOf(QStringLiteral("none.dat"))), CatalogueSettings{});
}

// "otto" stands on the font size line and becomes 0 with one message. The lines after it are
// absent and also give 0 or false, but without a message, so the count stays at one.
TEST_F(PhotoCatalogueTest, BadNumberIsReportedAndMissingLinesReadAsEmpty) {
  ASSERT_TRUE(core::WriteTextLines(pathOf(QStringLiteral("cat.dat")), {QStringLiteral("3"), QStringLiteral("otto")}));
  const CatalogueSettings s = ReadCatalogueSettings(pathOf(QStringLiteral("cat.dat")));
  EXPECT_EQ(s.screenColumns, 3);
  EXPECT_EQ(s.screenFontSize, 0);
  EXPECT_EQ(s.printColumns, 0);
  EXPECT_FALSE(s.screenBoxes[0]);
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("FormCatMulti")));
}

TEST_F(PhotoCatalogueTest, CellTextsOfAnArticleAndOfAClient) {
  storage::PArchivio a = articles(1);
  std::array<bool, kCatalogueBoxes> boxes{true, true, true, true, true, false, false, false};
  CatalogueCellTexts t = CatalogueTextsOf(a, a->PE, boxes);
  // Boxes 3 and 4 are prices 1 and 2, joined by a slash. The padding before each price is part of
  // the expected text.
  EXPECT_EQ(t.line1, QStringLiteral("ART001  - 8001234500001  - E  1,50 /  2,00"));
  EXPECT_EQ(t.line2, QStringLiteral("Articolo 1"));
  EXPECT_EQ(t.noPhotoTop, QStringLiteral("ART001"));
  boxes = {false, false, false, true, false, false, false, false};
  // With only price 1 ticked the separators go too: no dash or slash is left over from the
  // unticked boxes.
  EXPECT_EQ(CatalogueTextsOf(a, a->PE, boxes).line1, QStringLiteral("E  1,50"));

  // The same box positions mean other fields for clients: here they give town, province, code and
  // VAT number, while the name moves to the second line.
  storage::PArchivio c =
      writeShopClients({{"Ferramenta Rossi", "di Rossi Mario", "Bologna", "BO", "C0042", "01234567890"}});
  boxes = {true, true, true, true, true, false, false, false};
  t = CatalogueTextsOf(c, c->PE, boxes);
  EXPECT_EQ(t.line1, QStringLiteral("Bologna  BO  - C0042  P.IVA  01234567890"));
  EXPECT_EQ(t.line2, QStringLiteral("Ferramenta Rossi"));
  EXPECT_EQ(t.noPhotoBottom, QStringLiteral("di Rossi Mario"));
  const auto captions = CatalogueBoxCaptions(c);
  EXPECT_EQ(captions[0], QStringLiteral("Città"));
  EXPECT_TRUE(captions[5].isEmpty());
  // An empty caption marks a box that has no field behind it in this archive.
  EXPECT_EQ(CatalogueBoxCaptions(a)[6], QString());  // price 4 is not in this archive
  EXPECT_EQ(CatalogueBoxCaptions(a)[3], QStringLiteral("Prezzo 1"));
}

TEST_F(PhotoCatalogueTest, PagesFollowColumnsAndRows) {
  storage::PArchivio a = articles(13);
  std::vector<storage::PuntElem> elements = CatalogueElements(a);
  CatalogueSettings s;
  s.screenRows = 0;
  // Rows set to 0 means no limit, so the page grows to fit the list: 12 elements in 4 columns make
  // 3 rows and neither button has anywhere to go.
  elements.resize(12);  // 12 in 4 columns and no row limit: 3 rows, one page
  CataloguePage page = DrawCataloguePage(a, elements, s, 900, 0);
  EXPECT_EQ(page.cellsPerPage, 12);
  EXPECT_EQ(page.cells.size(), 12u);
  EXPECT_FALSE(page.nextEnabled);
  EXPECT_FALSE(page.previousEnabled);

  elements = CatalogueElements(a);  // 13 with 3 rows: 12, then the 13th
  s.screenRows = 3;
  page = DrawCataloguePage(a, elements, s, 900, 0);
  EXPECT_EQ(page.cells.size(), 12u);
  EXPECT_EQ(page.lastShown, 12);
  EXPECT_TRUE(page.nextEnabled);
  const CatalogueCellPlace second = page.cells[1];
  // Five pixels in from the corner is inside the cell, so the hit test must give back the element
  // drawn there.
  EXPECT_EQ(CatalogueElementAt(page, second.left + 5, second.top + 5), second.element);
  // The start is a zero-based index, so the previous page's lastShown, 12, is exactly where the
  // next page begins: at article 13.
  page = DrawCataloguePage(a, elements, s, 900, 12);
  ASSERT_EQ(page.cells.size(), 1u);
  EXPECT_EQ(page.cells[0].element->CodiceInt, 13);
  EXPECT_EQ(page.lastShown, 13);
  EXPECT_TRUE(page.previousEnabled);
  EXPECT_FALSE(page.nextEnabled);
  EXPECT_EQ(CatalogueElementAt(page, second.left + 5, second.top + 5), nullptr);  // no cell there on this page

  ChooseCatalogueElement(a, page.cells[0].element);
  EXPECT_EQ(a->PElemtr->CodiceInt, 13);
  // An element counts as chosen only with both flags set. chooseAll ran on every article before,
  // so a count of one shows that the others were deselected.
  int chosen = 0;
  for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc) chosen += e->ValidoSel && e->ValidoGrd ? 1 : 0;
  EXPECT_EQ(chosen, 1);

  // Zero columns can't be laid out; the page comes back with an error text.
  s.screenColumns = 0;
  EXPECT_EQ(DrawCataloguePage(a, elements, s, 900, 0).error, QStringLiteral("Durante la visualizzazione"));
}

TEST_F(PhotoCatalogueTest, CountStopsAt1200AndOnePageHoldsThemAll) {
  // Null elements are enough here, since only the length of the list matters to the count.
  const std::vector<storage::PuntElem> many(1500, nullptr);
  EXPECT_EQ(CatalogueCount(many), 1200);
  // With no row limit, 1200 elements in 4 columns need 300 rows. The width is integer arithmetic:
  // 879 / 4 is 219, less 4 gives 215.
  const CatalogueScreenLayout l = ComputeCatalogueScreenLayout(900, 4, 0, 1200, 14);
  EXPECT_EQ(l.rows * l.columns, 1200);
  EXPECT_EQ(l.cell.cellWidth, 879 / 4 - 4);
  EXPECT_EQ(l.cell.imageHeight, 161);
}

TEST_F(PhotoCatalogueTest, ThirteenArticlesInFourColumnsPrintOnTwoLandscapePages) {
  storage::PArchivio a = articles(13, true);
  CatalogueSettings s;
  s.printColumns = 4;
  const QString pdf = pathOf(QStringLiteral("catalogo.pdf"));
  int lastProgress = 0;
  {
    // The writer lives only in this block, so it's destroyed, and the PDF closed, before the text
    // tool opens the file.
    QPdfWriter writer(pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // The row count depends on the height of the printing font measured on this writer, not on the
    // screen. Three rows of 4 hold 12 articles, which leaves the 13th for page two.
    const CataloguePrintLayout l = ComputeCataloguePrintLayout(
        writer.width(), writer.height(), 4, QFontMetrics(QFont(QStringLiteral("Arial"), 8), &writer).height());
    EXPECT_EQ(l.rowsPerPage, 3);
    EXPECT_EQ(PrintPhotoCatalogue(writer, a, CatalogueElements(a), s, [&](int n) { lastProgress = n; }), 2);
  }
  EXPECT_EQ(lastProgress, 13);
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext missing");
  const QStringList pages = testing_support::PdfPageTexts(pdf);
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Articolo 12")));
  EXPECT_FALSE(pages[0].contains(QStringLiteral("Articolo 13")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("Articolo 13")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("ART013")));
  // The gaps between words in extracted PDF text depend on the tool, so the pattern accepts one or
  // more spaces.
  EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("ART001 +- +8001234500001 +- +E +1,50"))))
      << pages[0].toStdString();
}
