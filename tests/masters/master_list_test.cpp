/*
 * Checks how an archive's chosen records become a list on a grid, in an export file and on printed
 * pages, comparing the results with literal texts. A test writes articles, marks them as chosen
 * and then prepares a MasterList. The marking has to come first, because preparation already loads
 * the grid. Settings changed afterwards reach the grid through LoadMasterListData or
 * ApplyColumnOrder, while the width, export and print calls read the settings and the column
 * selection when they run. Customisation, Letterhead and the archive itself are shared state that
 * the tests set before preparing.
 */
#include "masters/master_list.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>

#include "core/ansi_codec.h"
#include "core/custom_parameters_state.h"
#include "core/folder_checks.h"
#include "core/letterhead.h"
#include "core/text_file.h"
#include "core/value_tables.h"
#include "masters/master_list_export.h"
#include "masters/master_list_print.h"
#include "shop_archives.h"
#include "support/pdf_text.h"
#include "support/required_tools.h"

using namespace masters;

namespace {

class MasterListTest : public masters_testing::ShopArchiveTest {
 protected:
  // Two hardware articles; the category field has the table "CATEG" (3 Rivenditori, 5 Privati).
  storage::PArchivio shop() {
    // A value's position plus one is its field number, which is also its grid column, since column
    // 0 holds "N.". "A;B" is therefore field 3, the price field 5 and the category field 9.
    // Category 7 is left without an entry in the table, to exercise the fallback.
    storage::PArchivio a = writeArticles({{"ART1", "8001", "A;B", "PZ", "1.234,50", "", "5", "5", "3"},
                                          {"ART2", "8002", "C", "KG", "12,00", "", "5", "4,99", "7"}});
    // Both members are set so that the category field counts as having a table, which the table
    // choices need to turn "3" into "Rivenditori".
    a->DatiCampi[9].NFTAB = QStringLiteral("CATEG");
    a->DatiCampi[9].EsisteTabOk = true;
    // The table file alternates a key line with its text line, so these four lines make two
    // entries.
    EXPECT_TRUE(core::WriteTextLines(core::ValueTableFilePath(QStringLiteral("CATEG"), false),
                                     {"3", "Rivenditori", "5", "Privati"}));
    chooseAll(a);
    return a;
  }
  // Takes whatever articles archive was written last, so shop() or writeArticles() has to run
  // before it.
  MasterList prepared(int kind = 0) {
    MasterList list;
    PrepareMasterList(list, storage::ArticlesArchive(), kind);
    return list;
  }
};

}  // namespace

TEST_F(MasterListTest, GridHoldsTheChosenRecordsInTheEntryFormsColumns) {
  storage::PArchivio a = shop();
  a->PElemtr = elementOf(a, 2);  // from the current element on
  MasterList list = prepared();
  // The title row is not counted: cell(0, x) holds titles and cell(1, x) the first record, so one
  // record gives a rowCount of 1.
  EXPECT_EQ(list.rowCount(), 1);
  // The "N." column plus the nine fields of an article.
  EXPECT_EQ(list.columnCount(), 10);
  EXPECT_EQ(list.cell(0, 0), QStringLiteral("N."));
  EXPECT_EQ(list.cell(0, 3), QStringLiteral("Descrizione"));
  // The number is the row's place in this list, not in the archive: ART2 is the second article but
  // gets 1 here.
  EXPECT_EQ(list.cell(1, 0), QStringLiteral("1"));
  EXPECT_EQ(list.cell(1, 1), QStringLiteral("ART2"));
  EXPECT_EQ(list.caption, QStringLiteral("Stampa Anagrafica"));
  EXPECT_EQ(list.helpPage, QStringLiteral("anagrafica\\stampa_articoli.html"));
  EXPECT_EQ(list.settings.exportFile, QStringLiteral("Articoli"));
  // The archive's TP_ARC is part of the settings file's name, so the settings of one archive do
  // not overwrite those of another.
  EXPECT_TRUE(
      list.settingsPath.endsWith(QStringLiteral("Pst_") + QString::number(a->TP_ARC) + QStringLiteral("_0.dat")));
}

TEST_F(MasterListTest, TableFieldsAndNumbersAreTransformed) {
  storage::PArchivio a = shop();
  // One call of TransformListCell: the field, its stored text, the table choice, the number choice
  // and the text expected in the cell.
  struct Case {
    int field;
    const char* value;
    int table, number;
    const char* shown;
  };
  // Table choice 0 keeps the key, 1 shows key and text, 2 the text alone; key 7 has no entry and
  // stays as it is. Number choice 1 turns "1.234,50" into "1234,50" and 2 into "1234.50". Field 3
  // is a description, so the same characters are left untouched there, and a blank price becomes
  // an empty text.
  const Case cases[] = {{9, "3", 2, 0, "Rivenditori"},
                        {9, "3", 1, 0, "3 ->  Rivenditori"},
                        {9, "7", 2, 0, "7"},
                        {9, "3", 0, 0, "3"},
                        {5, "1.234,50", 0, 1, "1234,50"},
                        {5, "1.234,50", 0, 2, "1234.50"},
                        {3, "1.234,50", 0, 2, "1.234,50"},
                        {5, "  ", 0, 2, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(TransformListCell(a, c.field, QString::fromUtf8(c.value), c.table, c.number), QString::fromUtf8(c.shown));
  }
  MasterList list = prepared();
  list.settings.tableChoice = 2;
  // Changing a choice leaves the loaded grid as it was. The reload is offered while the settings
  // differ from those the grid was loaded with, and loading again withdraws the offer.
  EXPECT_TRUE(MasterListReloadOffered(list));
  LoadMasterListData(list);
  EXPECT_FALSE(MasterListReloadOffered(list));
  EXPECT_EQ(list.cell(1, 9), QStringLiteral("Rivenditori"));
  EXPECT_EQ(list.cell(2, 9), QStringLiteral("7"));
}

TEST_F(MasterListTest, SavedColumnOrderFallsBackToTheRowsOwnPosition) {
  shop();
  MasterList list = prepared();
  // Each number names the field shown at that position. 0 and 99 are not usable fields, so
  // positions 4 and 5 take their own numbers, and the positions the text does not reach, 6 to 9,
  // do the same.
  list.settings.columnOrder = QStringLiteral("3|1|2|0|99|");
  ParseColumnOrder(list);
  // Element 0 is skipped because it belongs to the "N." column, which the saved text does not
  // mention.
  EXPECT_EQ(std::vector<int>(list.order.begin() + 1, list.order.begin() + 6), (std::vector<int>{3, 1, 2, 4, 5}));
  EXPECT_EQ(ColumnOrderText(list), QStringLiteral("3|1|2|4|5|6|7|8|9|"));
  ApplyColumnOrder(list);
  EXPECT_EQ(list.cell(0, 1), QStringLiteral("Descrizione"));
  EXPECT_EQ(list.cell(0, 2), QStringLiteral("Codice Articolo"));
  EXPECT_EQ(list.cell(1, 1), QStringLiteral("A;B"));
  // The third column now shows field 2, so ART2's barcode appears there; titles, values and
  // columnFields have to move together.
  EXPECT_EQ(list.cell(2, 3), QStringLiteral("8002"));
  EXPECT_EQ(list.columnFields[1], 3);
  // Applied again, the order works from the loaded copy, not from the reordered grid.
  ApplyColumnOrder(list);
  EXPECT_EQ(list.cell(0, 1), QStringLiteral("Descrizione"));
}

TEST_F(MasterListTest, ColumnSelectionWidthsAndTheirLabel) {
  shop();
  MasterList list = prepared();
  // One letter for each column, starting from "N.": S takes the column and N leaves it out.
  // Columns beyond the end of the text are not taken, so this gives "N." and the barcode.
  list.selection = QStringLiteral("SNS");
  ListColumnWidths w = ComputeListColumnWidths(list, false, false);
  EXPECT_EQ(w.count, 2);
  // Without the two flags the widths are fixed ones, 5 for "N." and 13 for the barcode, whatever
  // the rows contain. A column left out keeps its place in the vector with width 0, so indexes
  // still match the grid.
  EXPECT_EQ(w.total, 5 + 13);
  EXPECT_EQ(w.widths[1], 0);
  // With both flags the widths follow the values plus one character each: "8001" gives 4 + 1. The
  // title "Codice a Barre" is longer but does not widen the column.
  w = ComputeListColumnWidths(list, true, true);
  EXPECT_EQ(w.total, (3 + 1) + (4 + 1));  // "N." rows 1..2 are one character: at least 3
  EXPECT_EQ(MasterListWidthLabel(list), QStringLiteral("Stampare 2 colonne (Tot. 9 caratteri)"));
  list.selection.clear();
  // An empty selection means all the columns, unlike a short one, which drops those it does not
  // reach.
  EXPECT_EQ(ComputeListColumnWidths(list, false, false).count, 10);
}

TEST_F(MasterListTest, AboveAThousandRecordsTheLabelGivesOnlyTheColumns) {
  QList<QStringList> rows;
  // 1001 is the first count above the thousand. The rows give a code and leave the other fields
  // out, since the label depends on the number of records.
  for (int i = 1; i <= 1001; ++i) rows << QStringList{QStringLiteral("A%1").arg(i)};
  chooseAll(writeArticles(rows));
  MasterList list = prepared();
  list.selection = QStringLiteral("SS");
  EXPECT_EQ(MasterListWidthLabel(list), QStringLiteral("Numero di colonne da stampare: 2"));
}

TEST_F(MasterListTest, UnderStockKeepsTheArticlesBelowTheirMinimum) {
  storage::PArchivio a = shop();
  // The filter works by clearing ValidoSel on the articles that are not below their minimum, and
  // then moves the archive's current element to the first one left.
  EXPECT_TRUE(FilterUnderStock(a, true));
  EXPECT_FALSE(elementOf(a, 1)->ValidoSel);  // 5 and 5: not under stock
  // 4,99 against a minimum of 5 counts as under stock, so the values are compared as decimals with
  // a comma and equality is not enough.
  EXPECT_TRUE(elementOf(a, 2)->ValidoSel);   // 5 and 4,99
  EXPECT_EQ(a->PElemtr, elementOf(a, 2));
  // The choice is turned round so that the one chosen article is the one with enough stock; the
  // filter then leaves nothing, which it reports as a failure with a message.
  elementOf(a, 2)->ValidoSel = false;
  elementOf(a, 1)->ValidoSel = true;
  EXPECT_FALSE(FilterUnderStock(a, true));
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Gli articoli selezionati non sono in \"sottoscorta\"."));
  // Removes the link to one of the fields the filter needs. The result is false as for an empty
  // list, so the message is what tells the two cases apart.
  a->DAT.CorrCampiDef3[12] = 0;
  EXPECT_FALSE(FilterUnderStock(a, true));
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("non definiti")));
  // With false as second argument no filtering is asked for, so the missing field does not matter
  // and the call succeeds.
  EXPECT_TRUE(FilterUnderStock(a, false));
}

TEST_F(MasterListTest, ExportLayouts) {
  shop();
  // The settings of one export, the column letters and the exact bytes expected in the file.
  struct Case {
    const char* name;
    int layout, qualifier, delimiter;
    bool names, minimise, oneLine, standard;
    int spacing;
    const char* selection;
    const char* text;
  };
  // Layout 0 puts the delimiter after each value, the last one included. Delimiter 10 is itself
  // the line break, so no further one closes the record. Layout 1 pads instead of delimiting and
  // so keeps the ";" in "A;B"; minimised, the description is 3 wide and "C" gets two spaces.
  // Spacing 3 writes two empty lines before each line, titles included. Standard export overrides
  // layout, quotes and delimiter and writes tabs.
  const Case cases[] = {
      {"semicolon replaced inside a value", 0, 0, 3, false, false, false, false, 1, "NNNS", "A B;\r\nC;\r\n"},
      {"double quotes and comma", 0, 2, 1, false, false, false, false, 1, "NSNS",
       "\"ART1\",\"A;B\",\r\n\"ART2\",\"C\",\r\n"},
      {"invio", 0, 0, 10, false, false, false, false, 1, "NSNS", "ART1\r\nA;B\r\nART2\r\nC\r\n"},
      {"one line", 0, 0, 9, false, false, true, false, 1, "NS", "ART1|ART2|"},
      {"fixed width of the field", 1, 0, 0, false, false, false, false, 1, "NNNS",
       "A;B                                     \r\nC                                       \r\n"},
      {"fixed width minimised", 1, 0, 0, false, true, false, false, 1, "NSNS", "ART1A;B\r\nART2C  \r\n"},
      {"spacing 3 with the titles", 0, 0, 3, true, false, false, false, 3, "NS",
       "\r\n\r\nCodice Articolo;\r\n\r\n\r\nART1;\r\n\r\n\r\nART2;\r\n"},
      {"standard export over fixed width", 1, 2, 3, false, false, false, true, 1, "NSNS",
       "ART1\tA;B\t\r\nART2\tC\t\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A list prepared afresh for each case, so the settings of one layout do not carry over to the
    // next.
    MasterList list = prepared();
    MasterListSettings& s = list.settings;
    s.layout = c.layout;
    s.qualifier = c.qualifier;
    s.delimiter = c.delimiter;
    s.fieldNamesFirst = c.names;
    s.minimise = c.minimise;
    s.oneLine = c.oneLine;
    s.standardExport = c.standard;
    // The name has no extension; the export adds ".txt", which is the name read back below.
    s.exportFile = pathOf(QStringLiteral("export"));
    list.lineSpacing = c.spacing;
    list.selection = QString::fromLatin1(c.selection);
    // Every case writes the same file, so a failed export has to stop the test here, or the text
    // of the previous case would be compared.
    ASSERT_TRUE(ExportMasterList(list));
    EXPECT_EQ(readFile(QStringLiteral("export.txt")), QByteArray(c.text));
    EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Stampa su file terminata"));
  }
}

// The name the list proposes (the archive's) has no folder: the file goes to the exchange folder,
// where "..." looks first, never to whatever folder the program was started from.
TEST_F(MasterListTest, ANameWithNoFolderIsWrittenInTheExchangeFolder) {
  shop();
  MasterList list = prepared();
  list.settings.exportFile = QStringLiteral("Articoli");
  ASSERT_TRUE(ExportMasterList(list));
  EXPECT_TRUE(QFileInfo::exists(core::GetExchangeFolderFile(QStringLiteral("Articoli.txt"))));
  // This relies on the directory the test runs in holding no files beforehand.
  EXPECT_TRUE(QDir::current().entryList(QDir::Files).isEmpty());
}

TEST_F(MasterListTest, ExportFileThatCannotBeWrittenIsReported) {
  shop();
  MasterList list = prepared();
  // A folder that already has the file's name makes the write fail without touching permissions.
  // The name ends in ".txt" and must be used as it stands, since a second extension would make it
  // writable.
  QDir().mkpath(pathOf(QStringLiteral("cartella.txt")));
  list.settings.exportFile = pathOf(QStringLiteral("cartella.txt"));
  EXPECT_FALSE(ExportMasterList(list));
  // Exactly one message: the failure is told and no "terminata" follows it. The check also guards
  // the index on the next line.
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Impossibile scrivere il file")));
}

TEST_F(MasterListTest, SettingsFileReadsBackAndStandardExportWins) {
  shop();
  // These shared options supply the starting values when the archive has no settings file yet, so
  // they are set before the list is prepared.
  core::Customisation().ExportDelimiter = 3;
  core::Customisation().ExportStandard = false;
  core::Customisation().ExportFileName = QStringLiteral("elenco");
  MasterList list = prepared();
  EXPECT_EQ(list.settings.delimiter, 3);  // no settings file: the table-export options
  EXPECT_EQ(list.settings.exportFile, QStringLiteral("elenco"));
  MasterListSettings& s = list.settings;
  s.otherDelimiter = QStringLiteral("&");
  s.delimiter = 11;
  s.layout = 1;
  s.qualifier = 2;
  s.tablePrint = true;
  s.customOrder = true;
  s.tableChoice = 2;
  // Swaps the first two fields. The leading 0 stands for the "N." column and is not written, so
  // the saved text starts with "2|1|".
  list.order = {0, 2, 1, 3, 4, 5, 6, 7, 8, 9};
  ASSERT_TRUE(WriteMasterListSettings(list));
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(list.settingsPath, lines));
  // The file is read by position, so the order of these sixteen lines is its format. A flag is "1"
  // when on and an empty line when off. The column order is at index 12, the table choice at 13
  // and the standard export at 15.
  EXPECT_EQ(lines, (QStringList{"Vesione270216", "elenco", "&", "1", "2", "11", "", "", "1", "1", "", "",
                                "2|1|3|4|5|6|7|8|9|", "2", "", ""}));
  MasterList again = prepared();
  EXPECT_EQ(again.settings.delimiter, 11);
  EXPECT_EQ(again.settings.otherDelimiter, QStringLiteral("&"));
  EXPECT_EQ(again.cell(0, 1), QStringLiteral("Codice a Barre"));  // the custom order applied at opening
  // The saved table choice is already in force for the first load, with no reload needed.
  EXPECT_EQ(again.cell(1, 9), QStringLiteral("Rivenditori"));

  // Index 15 is the standard export flag. Turning it on makes preparation replace the saved layout
  // 1, qualifier 2, delimiter 11 and table choice 2 with the standard values, although the file
  // still holds them.
  lines[15] = QStringLiteral("1");
  ASSERT_TRUE(core::WriteTextLines(list.settingsPath, lines));
  MasterList standard = prepared();
  EXPECT_EQ(standard.settings.layout, 0);
  EXPECT_EQ(standard.settings.delimiter, 2);
  EXPECT_EQ(standard.settings.qualifier, 0);
  EXPECT_EQ(standard.settings.numberChoice, 1);
  EXPECT_EQ(standard.settings.tableChoice, 1);
}

namespace {

// A hardware shop's 80 articles: screws of every size, then the tools.
QList<QStringList> HardwareArticles() {
  QList<QStringList> rows;
  for (int i = 1; i <= 80; ++i) {
    // Diameters run from 3 to 8 and lengths from 10 to 50. Article 1 gets 3 + 1 = 4 and 10 + 5 =
    // 15, the "M4x15" looked for on the first page.
    const int diameter = 3 + i % 6, length = 10 + 5 * (i % 9);
    // Numbers are padded with zeros so that codes have one length, VIT001 to VIT080. The price of
    // article 1 is 0.08 + 0.05, written "0,13" with the decimal comma of the archive.
    rows << QStringList{QStringLiteral("VIT%1").arg(i, 3, 10, QLatin1Char('0')),
                        QStringLiteral("80012340%1").arg(i, 5, 10, QLatin1Char('0')),
                        QStringLiteral("Vite testa esagonale M%1x%2 zincata").arg(diameter).arg(length),
                        QStringLiteral("PZ"),
                        QString::number(0.08 + 0.05 * i, 'f', 2).replace(u'.', u','),
                        QString(),
                        QStringLiteral("100"),
                        QStringLiteral("%1").arg(40 * i),
                        QStringLiteral("3")};
  }
  return rows;
}

}  // namespace

TEST_F(MasterListTest, PrintsTheTickedColumnsToPdfAsATableOrAsText) {
  storage::PArchivio a = writeArticles(HardwareArticles());
  chooseAll(a);
  // The letterhead is shared state and is set before printing. Its empty second line stands
  // between the name and the address.
  core::Letterhead().UserDataLines = {QStringLiteral("Ferramenta Rossi S.r.l."), QString(),
                                      QStringLiteral("Via Roma 12 - 20121 Milano"),
                                      QStringLiteral("P.IVA 01234567890")};
  MasterList list = prepared();
  list.selection = QStringLiteral("SSNSNSNNNS");  // N., code, description, price 1, category
  const MasterListPrintData data = MasterListPrintDataOf(list);
  // The columns keep their grid numbers, so the gaps show which ones were left out.
  EXPECT_EQ(data.columns, (std::vector<int>{0, 1, 3, 5, 9}));
  // Row 0 holds the titles, hence 81 for 80 articles and article 80 at index 80.
  ASSERT_EQ(data.rows.size(), 81);
  EXPECT_EQ(data.rows[80][1], QStringLiteral("VIT080"));

  struct Case {
    bool table;
    int lineSpacing;
    const char* file;
    int pages;
  };
  // Doubling the line spacing of the text report takes the same 80 articles from two pages to
  // three.
  const Case cases[] = {{true, 1, "tabella.pdf", 2}, {false, 1, "testo.pdf", 2}, {false, 2, "testo2.pdf", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    list.settings.tablePrint = c.table;
    list.settings.wholeTitles = true;
    list.lineSpacing = c.lineSpacing;
    // The page counts expected above hold for this font size on A4 without margins; changing any
    // of them changes the counts.
    list.fontSize = 10;
    const QString pdf = pathOf(QString::fromLatin1(c.file));
    {
      // The inner block ends the writer's life before the file is read, because the PDF is
      // complete once the writer has been destroyed.
      QPdfWriter writer(pdf);
      writer.setPageSize(QPageSize(QPageSize::A4));
      writer.setPageMargins(QMarginsF(0, 0, 0, 0));
      EXPECT_EQ(PrintMasterList(list, writer), c.pages);
    }
    BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext missing");
    const QStringList pages = testing_support::PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), c.pages);
    const QString& first = pages.first();
    const QString& last = pages.last();
    EXPECT_TRUE(first.contains(QStringLiteral("Vite testa esagonale M4x15 zincata"))) << first.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("VIT080")));
    // The last article must be missing from the first page, which shows that the rows were really
    // divided between pages.
    EXPECT_FALSE(first.contains(QStringLiteral("VIT080")));
    EXPECT_FALSE(first.contains(QStringLiteral("Scorta Minima")));  // an unticked column
    // The price column right-aligned under its title, the category on the left of its own.
    EXPECT_TRUE(
        first.contains(QRegularExpression(QStringLiteral("VIT001 +Vite testa esagonale M4x15 zincata +0,13 +3"))))
        << first.toStdString();
    // The two forms have different headings: the table prints the letterhead and "Anagrafica" with
    // the archive's name, the text report the list's caption and no letterhead.
    if (c.table) {
      // The letterhead and the title on the first page, the column titles on every page.
      EXPECT_TRUE(first.contains(QStringLiteral("Ferramenta Rossi S.r.l.")));
      EXPECT_TRUE(first.contains(QStringLiteral("P.IVA 01234567890")));
      EXPECT_TRUE(first.contains(QStringLiteral("] Anagrafica ") + storage::GetArchiveDisplayName(a)));
      EXPECT_FALSE(last.contains(QStringLiteral("Ferramenta Rossi")));
      EXPECT_TRUE(
          last.contains(QRegularExpression(QStringLiteral("N\\. +Codice Articolo +Descrizione +Prezzo 1 +Categoria"))))
          << last.toStdString();
    } else {
      EXPECT_TRUE(
          first.trimmed().section(u'\n', 0, 0).endsWith(QStringLiteral("] Stampa Anagrafica")));  // the date tag first
      EXPECT_FALSE(first.contains(QStringLiteral("Ferramenta Rossi")));
      EXPECT_TRUE(first.contains(
          QRegularExpression(QStringLiteral("N\\. +Codice Articolo +Descrizione +Prezzo 1 +Categoria"))));
    }
  }
}

TEST_F(MasterListTest, TextReportColumnsFollowTheirTextsAndATitleIsCutUnlessWhole) {
  MasterListPrintData data;
  // The longest values set the widths: 1, 8 for "TRAP-18V" and 6 for "129,90". With a space
  // between columns that makes 17, the length of the rules.
  data.rows = {{"N.", "Codice Articolo", "Prezzo 1"}, {"1", "VIT001", "0,50"}, {"2", "TRAP-18V", "129,90"}};
  data.columns = {0, 1, 2};
  data.textColumns = {false, true, false};
  // Titles are cut to those widths, so "Codice Articolo" becomes "Codice A". The column marked as
  // text is aligned left, the others right, which puts "0,50" under the end of "129,90".
  EXPECT_EQ(MasterListTextLines(data, QStringLiteral("Stampa Anagrafica"), 1),
            (QStringList{"Stampa Anagrafica", "", "", "_________________", "N Codice A Prezzo", "-----------------",
                         "1 VIT001     0,50", "2 TRAP-18V 129,90", "_________________"}));
  // With 0 the columns widen to hold the whole titles. An empty heading still takes its line, so
  // the titles stay at index 4.
  EXPECT_EQ(MasterListTextLines(data, QString(), 0)[4], QStringLiteral("N. Codice Articolo Prezzo 1"));
}

TEST_F(MasterListTest, AnUnwritablePdfPrintsNothing) {
  storage::PArchivio a = writeArticles(HardwareArticles().mid(0, 3));
  chooseAll(a);
  MasterList list = prepared();
  // The folder "manca" is not created, so the writer cannot open its file, and the number of pages
  // returned is 0.
  QPdfWriter writer(pathOf(QStringLiteral("manca/lista.pdf")));
  EXPECT_EQ(PrintMasterList(list, writer), 0);
}
