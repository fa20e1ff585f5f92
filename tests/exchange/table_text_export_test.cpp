// The table export to text: delimiters, qualifiers, numeric columns, fixed widths, "invio",
// the column mask, the configurations and the window.
#include "exchange/table_text_export.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "../support/data_folder_test.h"
#include "../support/form_shots.h"
#include "core/custom_parameters_state.h"
#include "core/text_file.h"
#include "exchange/exchange_services.h"
#include "exchange/forms/table_text_export_form.h"
#include "support/replace_question.h"

namespace {

using exchange::TableExportOptions;
using exchange::TableRows;

class TableTextExportTest : public testing_support::FormsTest {
 protected:
  // The first row holds the column names. The values are picked to cause trouble: a semicolon and
  // a comma inside texts, an Italian amount with a thousands point, an empty amount, and a code
  // column mixing letters and digits.
  static TableRows sample() {
    return {{QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("Importo")},
            {QStringLiteral("A1"), QStringLiteral("a;b"), QStringLiteral("1.234,50")},
            {QStringLiteral("12"), QStringLiteral("Viti, dadi"), QString()},
            {QStringLiteral("7"), QStringLiteral("Rondelle"), QStringLiteral("3,5")}};
  }
  static QList<bool> all(int n = 3) { return QList<bool>(n, true); }
};

TEST_F(TableTextExportTest, DelimitersQualifiersAndNumbers) {
  TableExportOptions o;
  o.delimiter = 3;
  QStringList lines = exchange::TableExportLines(sample(), all(), o);
  // Four rows give three lines, because the names row is left out unless fieldNames is set.
  ASSERT_EQ(lines.size(), 3);
  // Delimiter 3 is the semicolon. With no qualifier to protect it, the one inside "a;b" becomes a
  // blank, otherwise the line would seem to have an extra field. The last field is followed by a
  // delimiter too.
  EXPECT_EQ(lines[0], QStringLiteral("A1;a b;1.234,50;"));
  o.delimiter = 1;
  o.qualifier = 2;
  o.fieldNames = true;
  lines = exchange::TableExportLines(sample(), all(), o);
  EXPECT_EQ(lines[0], QStringLiteral("\"Codice\",\"Descrizione\",\"Importo\","));
  // Index 2 is the row of code 12, as the names now take index 0. Inside quotes the comma of the
  // text can stay although it is also the delimiter, and an empty value still gets its pair of
  // quotes.
  EXPECT_EQ(lines[2], QStringLiteral("\"12\",\"Viti, dadi\",\"\","));
  // Back to the defaults, so the delimiter and qualifier set above do not carry over; the default
  // delimiter is the tab.
  o = {};
  o.numberMode = 2;
  o.fieldNames = true;
  lines = exchange::TableExportLines(sample(), {false, false, true}, o);
  // Number mode 2 drops the thousands point and turns the decimal comma into a point: "1.234,50"
  // gives "1234.50" and "3,5" gives "3.5". The empty amount stays empty and does not become zero.
  EXPECT_EQ(lines, (QStringList{QStringLiteral("Importo\t"), QStringLiteral("1234.50\t"), QStringLiteral("\t"),
                                QStringLiteral("3.5\t")}));
  // The name in the first row and empty cells do not count against a column; a single value such
  // as "A1" does.
  EXPECT_TRUE(exchange::IsNumericColumn(
      {{QStringLiteral("N")}, {QStringLiteral("12")}, {QString()}, {QStringLiteral("3,5")}}, 0));
  EXPECT_FALSE(exchange::IsNumericColumn({{QStringLiteral("N")}, {QStringLiteral("12")}, {QStringLiteral("A1")}}, 0));
}

TEST_F(TableTextExportTest, FixedWidthAndOneFieldALine) {
  TableExportOptions o;
  o.recordForm = 1;
  o.delimiter = 0;
  const TableRows rows = {{QStringLiteral("C")}, {QStringLiteral("12")}, {QStringLiteral("7")}};
  // The longest value, "12", has two characters and each field comes out three wide: "12" takes
  // one blank and "7" takes two.
  EXPECT_EQ(exchange::TableExportLines(rows, all(1), o), (QStringList{QStringLiteral("12 "), QStringLiteral("7  ")}));
  o = {};
  o.delimiter = exchange::kDelimiterNewLine;
  const QStringList lines = exchange::TableExportLines(sample(), {true, true, false}, o);
  // Each ticked field becomes a line of its own, with nothing added at its end, and the semicolon
  // in "a;b" survives because it is not the delimiter here.
  EXPECT_EQ(lines, (QStringList{QStringLiteral("A1"), QStringLiteral("a;b"), QStringLiteral("12"),
                                QStringLiteral("Viti, dadi"), QStringLiteral("7"), QStringLiteral("Rondelle")}));
}

TEST_F(TableTextExportTest, FortyColumnsWithAnEmptySavedMaskTickTheFirstThirtyThree) {
  // The mask lives in shared settings, so it is emptied here rather than trusted to be empty.
  core::Customisation().ExportColumnMask.clear();
  const QList<bool> ticks = exchange::TickedColumns(exchange::OpeningColumnMask(true, QString()), 40);
  EXPECT_EQ(ticks.count(true), 33);
  // Ticks count from zero: 0 to 32 are the thirty-three ticked columns and 33 is the first one
  // left out.
  EXPECT_TRUE(ticks[32]);
  EXPECT_FALSE(ticks[33]);
  // Without the column choice the caller's mask, empty ticking every column.
  EXPECT_EQ(exchange::TickedColumns(exchange::OpeningColumnMask(false, QString()), 40).count(true), 40);
  // Names are trimmed, and a column without a name gets "Dato" and its zero-based index, so the
  // second column is "Dato 1".
  EXPECT_EQ(exchange::ColumnItems({{QStringLiteral(" Codice "), QString()}}),
            (QStringList{QStringLiteral("Codice"), QStringLiteral("Dato 1")}));
}

TEST_F(TableTextExportTest, TheFileIsWrittenAndAnUnwritablePathIsReported) {
  TableExportOptions o;
  o.delimiter = 3;
  o.folder = dataFolder();
  o.fileName = QStringLiteral("Articoli");
  ASSERT_TRUE(exchange::WriteTableExportFile(sample(), all(), o));
  // The name given has no extension and the file gets ".txt". Every record ends in CR LF, the last
  // one included, and the empty amount shows as two semicolons in a row.
  EXPECT_EQ(readFile(QStringLiteral("Articoli.txt")),
            QByteArray("A1;a b;1.234,50;\r\n12;Viti, dadi;;\r\n7;Rondelle;3,5;\r\n"));
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Esportazione dati terminata"));
  // A plain file is then used as the folder: nothing can be created beneath it, whatever rights
  // the user running the test has.
  writeFile(QStringLiteral("blocco"), "x");
  o.folder = pathOf(QStringLiteral("blocco"));
  EXPECT_FALSE(exchange::WriteTableExportFile(sample(), all(), o));
  EXPECT_TRUE(port.messageTexts().last().endsWith(QStringLiteral("Scrittura su ") + exchange::TableExportPath(o)));
}

TEST_F(TableTextExportTest, ConfigurationsKeepTheOptions) {
  TableExportOptions o;
  o.recordForm = 1;
  o.delimiter = 9;
  o.numberMode = 2;
  o.fieldNames = true;
  o.fileName = QStringLiteral("x.csv");
  const QString path = pathOf(QStringLiteral("conf.~23"));
  ASSERT_TRUE(exchange::SaveTableExportParameters(path, o, QStringLiteral("SNS")));
  // Starts from the defaults, so the values checked below have to come from the file.
  TableExportOptions back;
  QString mask;
  ASSERT_TRUE(exchange::LoadTableExportParameters(path, back, mask));
  EXPECT_EQ(back.recordForm, 1);
  EXPECT_EQ(back.delimiter, 9);
  EXPECT_EQ(back.numberMode, 2);
  EXPECT_TRUE(back.fieldNames);
  EXPECT_EQ(back.fileName, QStringLiteral("x.csv"));
  EXPECT_EQ(mask, QStringLiteral("SNS"));
}

TEST_F(TableTextExportTest, TheWindowExportsCopiesAndSavesItsPicture) {
  core::Customisation().ExportFolder = dataFolder();
  core::Customisation().ExportStandard = false;
  exchange::TFormExpTot form({sample(), QStringLiteral("Listino articoli 2026"), QStringLiteral("SSN"), true});
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Esporta dati: Listino articoli 2026"));
  EXPECT_EQ(form.Options().fileName, QStringLiteral("Listino articoli 2026.txt"));
  // The mask "SSN" ticks the first two columns and leaves the amount out.
  EXPECT_EQ(form.Ticks(), (QList<bool>{true, true, false}));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormExpTot")));
  form.Pages->setCurrentIndex(1);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormExpTot-Dati")));
  form.Export();
  EXPECT_TRUE(QFile::exists(pathOf(QStringLiteral("Listino articoli 2026.txt"))));
  form.CopyToClipboard();
  // Tabs follow each field as in the file, but CR LF stands between the rows and not after the
  // last one. The names row is not copied.
  EXPECT_EQ(port.clipboard(), QStringLiteral("A1\ta;b\t\r\n12\tViti, dadi\t\r\n7\tRondelle\t"));
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Tabella copiata negli appunti di Windows"));
  // The third column is already unticked, so these two leave nothing to export and the button must
  // go off.
  form.CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
  form.CheckListBox1->item(1)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(form.ButtonExport->isEnabled());
  form.StoreOptions();
  EXPECT_EQ(core::Customisation().ExportColumnMask, QStringLiteral("NNN"));
  // The file name offered from the title is not stored as if it were the user's own choice.
  EXPECT_TRUE(core::Customisation().ExportFileName.isEmpty());
}

// The file button of the export window names a text file: a name chosen without an extension
// takes ".txt", and the file of that name already there is asked about at once.
TEST_F(TableTextExportTest, TheFileButtonAsksBeforeNamingATextFileThatIsThere) {
  core::Customisation().ExportFolder = dataFolder();
  exchange::TFormExpTot form({sample(), QStringLiteral("Listino"), QStringLiteral("SSN"), true});
  QPushButton* browse = nullptr;
  // The button is looked for by its caption; the check after the loop keeps a changed caption from
  // ending in a click through a null pointer.
  for (QPushButton* b : form.findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("Sfoglia ...")) browse = b;
  ASSERT_NE(browse, nullptr);
  const QString file = pathOf(QStringLiteral("Listino.txt"));
  ASSERT_TRUE(core::WriteFileBytes(file, "prima"));
  form.Edit1->setText(QStringLiteral("Listino"));
  form.Edit2->setText(dataFolder());
  testing_support::ExpectReplacingAskedAndRefused(port, file, [browse] { browse->click(); });
  EXPECT_EQ(port.proposedPaths().value(0), file);
  // After the refusal the box keeps what was typed, without the ".txt" that the proposed path had.
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("Listino"));
}

}  // namespace
