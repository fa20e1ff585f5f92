// The document parameter files: defaults, a new file, line encodings and damaged files.
#include "documents/document_parameters.h"

#include <QDir>
#include <QFileInfo>

#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_series.h"
#include "support/data_folder_test.h"

using namespace documents;

namespace {

// Exercises the loading, saving and side reading of document parameter files in a per-test data
// folder, checking both the file lines and the values held in memory. The session's parameters are
// one shared object behind DocParams(): defaults, loads and saves act on it for the current
// document kind, while ReadDocumentParametersOf returns a separate value. SetUp must run the base
// fixture first, because the documents folder is derived from dataFolder(). It also puts the kind
// back to 1, which some tests change to 4.
class DocumentParametersTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    core::WorkingFolders().DocumentsFolder = core::MakeDataRelativeFolder(dataFolder());
    core::WorkingFolders().InstallationState = 1;
    documents::Doc().CurrentDocKind = 1;
  }
  // The result of the read is not checked, so callers test the list's size or use value() before
  // relying on an index.
  QStringList linesOf(const QString& name) {
    QStringList lines;
    core::ReadTextLines(pathOf(name), lines);
    return lines;
  }
};

TEST_F(DocumentParametersTest, MissingFileIsCreatedWithTheDefaults) {
  // Planted before the load: DocPrintModule2 is expected to come out as this file's base name.
  writeFile(QStringLiteral("Fatt01.Pdp"), "x");
  LoadCurrentDocumentParameters();
  const QStringList lines = linesOf(QStringLiteral("SysFatA.dat"));
  // Fatal on purpose, since the checks below index up to 210 and a shorter list would be read out
  // of range.
  ASSERT_EQ(lines.size(), 512);
  EXPECT_EQ(lines[0], QStringLiteral("Fattura"));
  EXPECT_EQ(lines[111], QStringLiteral("Fattura Def"));
  EXPECT_EQ(DocParams().DocPrintModule2, QStringLiteral("Fatt01"));
  EXPECT_EQ(DocParams().DocPrintModule3, QString());
  EXPECT_EQ(DocParams().DocEInvoicePaymentFields, QStringLiteral("SSSS"));
  EXPECT_EQ(DocParams().DocLongDescriptionWidth, 60);
  EXPECT_TRUE(DocParams().DocPostWarehouse);
  EXPECT_EQ(lines[210], QString());  // DocCheckNumberingGaps true: inverted flag, empty line
  EXPECT_TRUE(QFileInfo::exists(pathOf(QStringLiteral("SysFatA_0.dat"))));
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

TEST_F(DocumentParametersTest, ShortFileKeepsWhatItHasAndReportsIt) {
  // 246 empty strings, so the valid indexes are 0 to 245 and any setting stored from 246 on is
  // missing, against the 512 lines of a full file.
  QStringList lines(246);
  lines[0] = QStringLiteral("Fattura accompagnatoria");
  lines[105] = QStringLiteral("2");        // DocAlphanumericNumber false only from "2"
  lines[110] = QStringLiteral("Modulo3");  // module 3 set: the file is not rewritten
  lines[211] = QStringLiteral(" ");        // DocNumberSuffix kept as a blank
  ASSERT_TRUE(core::WriteTextLines(pathOf(QStringLiteral("SysFatA.dat")), lines));
  LoadDocumentParameters(pathOf(QStringLiteral("SysFatA.dat")));
  const DocumentParameters& p = DocParams();
  EXPECT_EQ(p.DocParamName, QStringLiteral("Fattura accompagnatoria"));
  EXPECT_FALSE(p.DocAlphanumericNumber);
  EXPECT_EQ(p.DocNumberSuffix, QStringLiteral(" "));
  EXPECT_TRUE(p.DocPostOnPrint);  // past the end: inverted flags read true
  EXPECT_FALSE(p.DocPecCc);
  EXPECT_EQ(p.DocFePaymentRows, 0);  // past the end: 0, not the default -1
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().first().contains(QStringLiteral("Parametri del documento")));
  // Still 246 lines: the load fills the missing values in memory without padding the file.
  EXPECT_EQ(linesOf(QStringLiteral("SysFatA.dat")).size(), 246);
}

TEST_F(DocumentParametersTest, SaveAndLoadRoundTrip) {
  documents::Doc().CurrentDocKind = 4;
  SetDocumentParameterDefaults();
  // A reference, not a copy: SaveDocumentParameters takes only a path and writes the shared
  // object, so edits to a copy would never reach the file.
  DocumentParameters& p = DocParams();
  p.DocPrintModule3 = QStringLiteral("Pre");
  p.DocContributionPercent = -4;
  p.DocFEAnswers[7] = QStringLiteral("[Pagamento]");
  p.DocParamQuestions[33] = QStringLiteral("Agente");
  p.DocShowHeaderFirstOnInsert = false;
  const QString file = pathOf(QStringLiteral("SysPreA.dat"));
  SaveDocumentParameters(file);
  // Wipes the edits from memory, so the values checked after the load can only have come from the
  // file.
  SetDocumentParameterDefaults();
  LoadDocumentParameters(file);
  EXPECT_EQ(DocParams().DocContributionPercent, -4);
  EXPECT_EQ(DocParams().DocFEAnswers[7], QStringLiteral("[Pagamento]"));
  EXPECT_EQ(DocParams().DocParamQuestions[33], QStringLiteral("Agente"));
  EXPECT_FALSE(DocParams().DocShowHeaderFirstOnInsert);
  // The flag saved as false goes with a "1" here, the inverted form in which an empty line means
  // true. value() yields an empty string if the file is missing or short, so the check fails
  // without an out-of-range access.
  EXPECT_EQ(linesOf(QStringLiteral("SysPreA_0.dat")).value(5), QStringLiteral("1"));
}

TEST_F(DocumentParametersTest, AKindsValueReadMatchesItsLoadAndLeavesTheSessionsParameters) {
  documents::Doc().CurrentDocKind = 4;
  SetDocumentParameterDefaults();
  DocParams().DocPrintModule3 = QStringLiteral("Pre");
  DocParams().DocContributionPercent = -4;
  DocParams().DocParamQuestions[33] = QStringLiteral("Agente");
  DocParams().DocShowHeaderFirstOnInsert = false;  // the user file's
  ASSERT_TRUE(SaveDocumentParameters(pathOf(QStringLiteral("SysPreA.dat"))));
  // The session moves to kind 1 before the read of kind 4, so that a read which merely returned
  // the session's parameters would be caught.
  documents::Doc().CurrentDocKind = 1;
  LoadCurrentDocumentParameters();
  // Taken after the load has created the file, for the comparison at the end that shows the reads
  // did not rewrite it.
  const QStringList sessionFile = linesOf(QStringLiteral("SysFatA.dat"));

  const DocumentParameters quote = ReadDocumentParametersOf(4, 0);
  EXPECT_EQ(quote.DocParamName, QStringLiteral("Preventivo"));
  EXPECT_EQ(quote.DocPrintModule1, QStringLiteral("Preventivo Def"));
  EXPECT_EQ(quote.DocPrintModule3, QStringLiteral("Pre"));
  EXPECT_EQ(quote.DocContributionPercent, -4);
  EXPECT_EQ(quote.DocParamQuestions[33], QStringLiteral("Agente"));
  EXPECT_FALSE(quote.DocShowHeaderFirstOnInsert);
  EXPECT_EQ(quote.DocParamFileName, pathOf(QStringLiteral("SysPreA.dat")));
  // A series' own file and suffix; a file not there yet is not written by a read.
  const DocumentParameters second = ReadDocumentParametersOf(1, 2);
  EXPECT_EQ(second.DocNumberSuffix, SeriesSuffixOf(2));
  EXPECT_FALSE(QFileInfo::exists(second.DocParamFileName));

  EXPECT_EQ(documents::Doc().CurrentDocKind, 1);
  EXPECT_EQ(DocParams().DocParamName, QStringLiteral("Fattura"));
  EXPECT_EQ(DocParams().DocParamFileName, pathOf(QStringLiteral("SysFatA.dat")));
  // Only kind 4 was given "Agente" at index 33, so finding it here would mean the read had spilled
  // into the session's parameters.
  EXPECT_TRUE(DocParams().DocParamQuestions[33].isEmpty());
  EXPECT_EQ(linesOf(QStringLiteral("SysFatA.dat")), sessionFile);
}

TEST_F(DocumentParametersTest, UnreadableFileIsReportedAndKept) {
  ASSERT_TRUE(QDir().mkpath(pathOf(QStringLiteral("SysFatA.dat"))));  // there, but not a readable file
  LoadCurrentDocumentParameters();
  EXPECT_TRUE(QFileInfo(pathOf(QStringLiteral("SysFatA.dat"))).isDir());
  // At least one message is required and only the first is examined, so further reports do not
  // fail the test.
  ASSERT_GE(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().first().contains(QStringLiteral("non è leggibile")));
  // After the failed read the session still has usable values, the defaults of kind 1.
  EXPECT_EQ(DocParams().DocPrintModule1, QStringLiteral("Fattura Def"));
}

}  // namespace
