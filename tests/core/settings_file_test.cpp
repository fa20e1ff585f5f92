// Line kinds of settings files, the section marker and the registry tables.
#include "core/settings_file.h"

#include <QFile>

#include "core/installation_data.h"
#include "core/number_format_parse.h"
#include "core/parameter_file.h"
#include "core/section_marker.h"
#include "core/system_data.h"
#include "core/system_data_folders.h"
#include "core/system_data_table.h"
#include "core/workstation_state.h"
#include "support/data_folder_test.h"

namespace {

using core::LineKind;

// One field per line kind, with Code as a second text for the length limit. The tests read the
// initial values as defaults: a line absent from a short file leaves its field as it stood before
// the read.
struct Sample {
  QString Text;
  int Number = 0;
  double Amount = 0.0;
  bool Flag = false;
  bool Shown = true;
  QChar Letter = u'C';
  QString Code;
};

const core::SettingsTable& SampleTable() {
  static const core::SettingsTable table = [] {
    core::SettingsTable t = {
        BRISOVAL_SETTING(Sample, 1, Text, Text, "a text"),
        BRISOVAL_SETTING(Sample, 2, Number, Integer, "an integer"),
        BRISOVAL_SETTING(Sample, 3, Amount, Real, "a real"),
        BRISOVAL_SETTING(Sample, 4, Flag, Boolean, "a flag"),
        BRISOVAL_SETTING(Sample, 5, Shown, Inverted, "an inverted flag"),
        BRISOVAL_SETTING(Sample, 6, Letter, Character, "one character"),
        BRISOVAL_SETTING(Sample, 7, Code, Text, "a code kept to five characters"),
        core::ReservedSetting(8, QStringLiteral("Reserved8"), LineKind::Integer, QStringLiteral("reserved")),
    };
    t[6].keepChars = 5;
    return t;
  }();
  return table;
}

class SettingsFileTest : public testing_support::DataFolderTest {};

TEST_F(SettingsFileTest, EachKindWritesItsForm) {
  struct Case {
    Sample in;
    QStringList lines;
  };
  Sample zero;
  zero.Shown = true;  // a true inverted flag is an empty line, as are 0 and false
  zero.Letter = u'C';
  Sample filled;
  // Blanks at both ends, a tab and a carriage return: the line written is "Cittànuova", so a text
  // cannot break the one-value-per-line form.
  filled.Text = QStringLiteral("  Città\tnuova \r");
  filled.Number = -42;
  filled.Amount = 1234.5;
  filled.Flag = true;
  filled.Shown = false;
  filled.Letter = u'F';
  filled.Code = QStringLiteral("0123456");
  // The eighth, empty string in both lists is the reserved line: it has no value but is still
  // written, which keeps the numbering of whatever follows it.
  const Case cases[] = {
      {zero, {"", "", "", "", "", "C", "", ""}},
      {filled, {QStringLiteral("Cittànuova"), "-42", "1234,5", "1", "1", "F", "0123456", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.join(u'|').toStdString());
    core::SettingsWriter w;
    core::WriteSettingsLines(SampleTable(), &c.in, w);
    EXPECT_EQ(w.lines(), c.lines);
  }
}

TEST_F(SettingsFileTest, ReadingTakesEachKindBack) {
  // Values a file may hold though the writer makes none of them: "3" reads as true because it is
  // not 0, "0" on the inverted line leaves Shown true, and "Xyz" gives its first character.
  const QStringList lines = {"  Città ", "7", "1,25", "3", "0", "Xyz", "0123456789", "99"};
  Sample s;
  core::SettingsReader r(lines);
  // The result counts lines taken, the reserved one included: its "99" is consumed and goes
  // nowhere.
  EXPECT_EQ(core::ReadSettingsLines(SampleTable(), &s, r), 8);
  EXPECT_EQ(s.Text, QStringLiteral("  Città "));  // a text line is taken whole
  EXPECT_EQ(s.Number, 7);
  EXPECT_DOUBLE_EQ(s.Amount, 1.25);
  EXPECT_TRUE(s.Flag);
  EXPECT_TRUE(s.Shown);
  EXPECT_EQ(s.Letter, QChar(u'X'));
  EXPECT_EQ(s.Code, QStringLiteral("01234"));
  EXPECT_FALSE(r.numericError());
}

TEST_F(SettingsFileTest, BadNumbersBecomeZeroAndAreNoted) {
  Sample s;
  s.Number = 5;
  // Only the second text is bad. The good real after it clears neither the error nor the
  // remembered text, so a caller may ask once at the end.
  core::SettingsReader r({"x", "abc", "1,5"});
  core::ReadSettingsLines(SampleTable(), &s, r);
  EXPECT_EQ(s.Number, 0);
  EXPECT_TRUE(r.numericError());
  EXPECT_EQ(r.lastBadText(), QStringLiteral("abc"));
}

TEST_F(SettingsFileTest, ShortFileKeepsTheDefaultsOfTheMissingLines) {
  Sample s;
  s.Flag = true;
  s.Code = QStringLiteral("AB");
  core::SettingsReader r({"testo", "3"});
  EXPECT_EQ(core::ReadSettingsLines(SampleTable(), &s, r), 2);
  EXPECT_EQ(s.Number, 3);
  EXPECT_TRUE(s.Flag);
  EXPECT_EQ(s.Code, QStringLiteral("AB"));
}

TEST_F(SettingsFileTest, ExponentRealsAndPlainNumbers) {
  bool error = false;
  // With an exponent the point is the decimal sign; without one, as in "1.234,5", the point groups
  // thousands and the comma is the decimal sign.
  EXPECT_DOUBLE_EQ(core::ParseFloatWithExponent(QStringLiteral("1.23456789E+20"), error), 1.23456789e20);
  EXPECT_DOUBLE_EQ(core::ParseFloatWithExponent(QStringLiteral("1.234,5"), error), 1234.5);
  EXPECT_FALSE(error);
  EXPECT_EQ(core::FormatPlainNumber(1234567.125), QStringLiteral("1234567,125"));
  EXPECT_EQ(core::FormatPlainNumber(0.0), QString());
  EXPECT_EQ(core::IntToStrOrEmpty(0), QString());
}

TEST_F(SettingsFileTest, RegistryReachesSettingsByName) {
  Sample s;
  EXPECT_TRUE(core::SetSettingValue(SampleTable(), &s, u"Number", 12));
  EXPECT_EQ(s.Number, 12);
  EXPECT_EQ(core::SettingValue(SampleTable(), &s, u"Number").toInt(), 12);
  // A reserved line has a name in the table but no value, so asking for it gives the same invalid
  // result as an unknown name.
  EXPECT_FALSE(core::SettingValue(SampleTable(), &s, u"Reserved8").isValid());
  EXPECT_FALSE(core::SettingValue(SampleTable(), &s, u"Nothing").isValid());
  ASSERT_NE(core::FindSettingAtLine(SampleTable(), 5), nullptr);
  EXPECT_EQ(core::FindSettingAtLine(SampleTable(), 5)->name, QStringLiteral("Shown"));
}

TEST_F(SettingsFileTest, TablesAreNumberedWithoutGapsAndNamedOnce) {
  struct Case {
    const char* file;
    const core::SettingsTable& table;
    int lines;
  };
  const Case cases[] = {
      {"wiSys.dat", core::SystemDataTable(), core::kSystemDataLineCount},
      {"wiSysMul.dat", core::SharedSystemDataTable(), core::kSharedSystemDataLineCount},
      {"3Dir_Sys.dat", core::FolderFileTable(), 7},
      {"Installazione.dat", core::InstallationDataTable(), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(static_cast<int>(c.table.size()), c.lines);
    // An empty string means that the check found nothing to report; otherwise the text shows in
    // the failure.
    EXPECT_EQ(core::CheckSettingsTable(c.table), QString());
  }
  // A shared line carries the value of its wiSys.dat line, under the same name.
  EXPECT_EQ(core::FindSettingAtLine(core::SharedSystemDataTable(), 256)->name,
            core::FindSettingAtLine(core::SystemDataTable(), 341)->name);
  // Pins a name to its line number: an entry inserted above it would shift the line and misread
  // files already written.
  EXPECT_EQ(core::FindSettingAtLine(core::SharedSystemDataTable(), 264)->name,
            QStringLiteral("InvoicePostingAccounts"));
}

TEST_F(SettingsFileTest, SectionMarkerClosesASection) {
  core::SettingsWriter w;
  w.WriteParameterInteger(5);
  core::WriteSectionMarker(w, 10);
  w.WriteParameterText(QStringLiteral("dopo"));
  // One integer, ten blank lines, the marker and the text make 13 lines, which puts the marker at
  // index 11.
  ASSERT_EQ(w.lines().size(), 13);
  EXPECT_EQ(w.lines().at(11), QStringLiteral("ScNfilVx9Ukj"));

  // A reader of an older layout skips what it does not know up to the marker.
  core::SettingsReader r(w.lines());
  int n = 0;
  r.ReadParameterInteger(n);
  // After the integer the reader stands on the first blank line. A successful skip consumes the
  // marker too, so the next read gives "dopo".
  ASSERT_TRUE(core::SkipToSectionMarker(r));
  QString after;
  r.ReadParameterText(after);
  EXPECT_EQ(after, QStringLiteral("dopo"));
}

TEST_F(SettingsFileTest, SectionMarkerIsSoughtForAtMostAThousandLines) {
  struct Case {
    int blanks;
    bool found;
  };
  for (const Case c : {Case{1000, true}, Case{1001, false}}) {
    SCOPED_TRACE(c.blanks);
    core::SettingsWriter w;
    core::WriteSectionMarker(w, c.blanks);
    core::SettingsReader r(w.lines());
    EXPECT_EQ(core::SkipToSectionMarker(r), c.found);
  }
  core::SettingsReader empty;
  EXPECT_FALSE(core::SkipToSectionMarker(empty));
}

// The settings index lists every line of the tables: docs/settings/<file>.md is made from them.
QString TableMarkdown(const QString& file, const core::SettingsTable& table, const void* state) {
  // Indexed by the numeric value of LineKind: the order must follow the enum, and a new kind needs
  // its name here or the lookup runs past the end.
  static const char* kinds[] = {"text", "integer", "real", "Boolean", "inverted Boolean", "character"};
  QString md = QStringLiteral("# %1\n\n| line | name | kind | default | meaning |\n|---|---|---|---|---|\n").arg(file);
  for (const core::SettingLine& e : table) {
    QString meaning = e.meaning;
    // A bare bar would end the Markdown cell and shift the columns after it.
    meaning.replace(u'|', QStringLiteral("\\|"));
    QString def = core::DescribeSettingValue(e, state);
    def.replace(u'|', QStringLiteral("\\|"));
    // The four texts go in through a single arg call, so a "%1" inside a meaning or a default is
    // not taken for a placeholder.
    md += QStringLiteral("| %1 | %2 | %3 | %4 | %5 |\n")
              .arg(e.line)
              .arg(e.name, QString::fromLatin1(kinds[static_cast<int>(e.kind)]), def, meaning);
  }
  return md;
}

TEST_F(SettingsFileTest, DocumentationListsEveryLine) {
  // The default column is read from the live system data, so it is set back to its defaults before
  // the tables are described.
  core::SetSystemDataDefaults();
  struct FolderDefaults {
    QString ServerFolder, CashBookFolder, PdfFolder, ExchangeFolder, FiscalPrinterFolder, EInvoiceFolder;
    int FolderLayoutMode = 0;
  } folders;
  struct Case {
    QString file;
    const core::SettingsTable& table;
    const void* state;
  };
  const Case cases[] = {
      {QStringLiteral("wiSys.dat"), core::SystemDataTable(), &core::SystemData()},
      {QStringLiteral("wiSysMul.dat"), core::SharedSystemDataTable(), &core::SystemData()},
      {QStringLiteral("3Dir_Sys.dat"), core::FolderFileTable(), &folders},
      {QStringLiteral("Installazione.dat"), core::InstallationDataTable(), &core::WS()},
  };
  const QString docs = QStringLiteral(BRISOVAL_TEST_DATA "/../../docs/settings/");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    const QString expected = TableMarkdown(c.file, c.table, c.state);
    const QString path = docs + QString(c.file).replace(QStringLiteral(".dat"), QStringLiteral(".md"));
    // With the variable set, the page is rewritten first and then compared with itself. The inner
    // block closes the file, flushing it, before it is opened again for reading.
    if (qEnvironmentVariableIsSet("BRISOVAL_WRITE_SETTINGS_DOCS")) {
      QFile out(path);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(expected.toUtf8());
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    // Random defaults are described, not drawn, so the table is the same on every run.
    EXPECT_EQ(QString::fromUtf8(in.readAll()), expected);
  }
}

}  // namespace

TEST_F(SettingsFileTest, ALineThatCannotBeReadAsItsKindIsReportedOnceWithItsNumberAndName) {
  // Line 2 an integer written by hand, line 3 a real with the bytes of another encoding.
  const QString path = writeFile(QStringLiteral("prova.dat"), QByteArray("x\r\n22%x\r\n\xFF\xFE\r\n1\r\n"));
  Sample s;
  s.Number = 5;
  core::SettingsFileStatus status;
  ASSERT_TRUE(core::LoadSettingsFile(SampleTable(), &s, path, false, 0, status));
  EXPECT_EQ(s.Number, 0);
  EXPECT_EQ(s.Amount, 0.0);
  EXPECT_TRUE(s.Flag);
  EXPECT_EQ(status.badLine, 2);
  EXPECT_EQ(status.badLineName, QStringLiteral("Number"));
  core::ReportSettingsNumericErrors(status, QStringLiteral("prova.dat"));
  EXPECT_EQ(port.messageTexts(),
            QStringList{QStringLiteral("Errore: Dati numerici errati -> prova.dat riga 2 (Number) [22%x]")});
}

// Plain digits are read directly; every other text through the general number parser: both
// give what that parser gives.
TEST(SettingsReaderIntegers, PlainDigitsReadAsTheNumberParserReadsThem) {
  // The mix covers leading zeros, signs, a blank, decimals and an exponent; 1234567890 has ten
  // digits and still fits a 32-bit int.
  const QStringList texts = {"0",  "7",   "007",  "240", "123456789", "1234567890",
                             "-5", " 12", "12.6", "3,5", "+4",        "1e3"};
  core::SettingsReader r(texts);
  for (const QString& text : texts) {
    // None of the texts means -1, so a reader that left the value untouched would fail the
    // comparison.
    int value = -1;
    ASSERT_TRUE(r.ReadParameterInteger(value));
    bool error = false;
    const int expected = core::TextToIntFlag(text, error);
    EXPECT_EQ(value, error ? 0 : expected) << text.toStdString();
  }
}
