// The editing cycle driven with scripted screens: each returns its close code and may change
// the document as the user would; the documents are read back from the temporary data folder.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <functional>

#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_store.h"
#include "entry/document_editing_cycle.h"
#include "entry/entry_services.h"
#include "entry/header_editor.h"
#include "entry/line_editor.h"
#include "header_fixture.h"
#include "support/full_disk.h"
#include <optional>

namespace {

using entry_testing::HeaderTest;

// A screen that plays the given steps in turn, one per showing; each returns its close code.
template <class Window>
class ScriptedScreen : public Window {
 public:
  using Step = std::function<int()>;
  std::vector<Step> steps;
  int shown = 0;
  int play() { return shown < int(steps.size()) ? steps[shown++]() : -10; }
};

class ScriptedLines : public ScriptedScreen<entry::LineEditorWindow> {
 public:
  int showLineEditor() override { return play(); }
};
class ScriptedHeader : public ScriptedScreen<entry::HeaderEditorWindow> {
 public:
  int run() override { return play(); }
};

void AddLine(const QString& code, double quantity) {
  documents::ARTC* line = documents::NewDocumentLine();
  line->REC.CODART = code;
  line->REC.QTA1 = quantity;
  documents::AppendDocumentLine(line);
  entry::MarkHeaderModified();
}

class EditingCycleTest : public HeaderTest {
 protected:
  void SetUp() override {
    HeaderTest::SetUp();
    writeClients();
    entry::InstallLineEditorWindow(&lines);
    entry::InstallHeaderEditorWindow(&header);
    documents::DocParams().DocShowHeaderFirstOnEdit = false;
  }
  void TearDown() override {
    entry::InstallLineEditorWindow(nullptr);
    entry::InstallHeaderEditorWindow(nullptr);
    HeaderTest::TearDown();
  }
  // Invoice 1 of 2026 for client 1 with one line, on disk.
  void writeInvoice() {
    documents::Doc().CurrentDocNumber = 1;
    documents::ClearDocumentHeader();
    documents::ResetDocumentKey();
    documents::FreeDocumentLines();
    documents::ReadDocumentKey({});
    documents::DocHeader().NOMECLIFATT = 1;
    documents::DocHeader().DestFattNom1 = QStringLiteral("Ferramenta Rossi S.r.l.");
    AddLine(QStringLiteral("VITE8"), 100);
    ASSERT_TRUE(documents::SaveCurrentDocument(true));
  }
  // Invoice 1 read back from the files: its line codes and quantities.
  QStringList storedLines() {
    use(1, 2026);
    documents::Doc().CurrentDocNumber = 1;
    documents::FreeDocumentLines();
    EXPECT_TRUE(documents::ReadCurrentDocument());
    QStringList out;
    for (documents::ARTC* l = documents::Doc().CurrentDocLines; l; l = l->Pasucc)
      out << l->REC.CODART + QLatin1Char('=') + QString::number(l->REC.QTA1);
    return out;
  }
  // Every file of the invoices of 2026 in series A (key, header, lines, mirrors, history).
  QMap<QString, QByteArray> invoiceFiles() const {
    QMap<QString, QByteArray> files;
    QDirIterator it(dataFolder(), {QStringLiteral("FT_26A*")}, QDir::Files);
    while (it.hasNext()) {
      QFile f(it.next());
      if (f.open(QIODevice::ReadOnly)) files[f.fileName()] = f.readAll();
    }
    return files;
  }
  void modifyInvoice() {
    use(1, 2026);
    documents::Doc().CurrentDocNumber = 1;
    entry::RunDocumentEditor(1, 3, 0, {.modify = true, .numberKnown = true, .partyViewable = true});
  }
  ScriptedLines lines;
  ScriptedHeader header;
};

TEST_F(EditingCycleTest, ModifiedInvoiceSavedFromTheLinesOrTheHeaderReadsBackWithItsNewLine) {
  struct Case {
    const char* name;
    int lineCode;   // the line editor's close code after adding a line
    int headerCode; // when the lines pass to the header first
  };
  for (const Case& c : {Case{"Salva on the lines", entry::kLinesSave, 0},
                        Case{"Dati Testata then Salva on the header", entry::kLinesHeader, entry::kHeaderSave}}) {
    SCOPED_TRACE(c.name);
    writeInvoice();
    lines.shown = header.shown = 0;
    lines.steps = {[&] {
      AddLine(QStringLiteral("DADO8"), 50);
      return c.lineCode;
    }};
    header.steps = {[&] { return c.headerCode; }};
    entry::EditingCycle().DocumentSaved = false;
    modifyInvoice();
    EXPECT_TRUE(entry::EditingCycle().DocumentSaved);
    EXPECT_EQ(storedLines(), (QStringList{QStringLiteral("VITE8=100"), QStringLiteral("DADO8=50")}));
    EXPECT_EQ(port.pendingAnswers(), 0);
  }
}

TEST_F(EditingCycleTest, LeavingWithChangesAsksAndNoLeavesEveryFileByteIdentical) {
  writeInvoice();
  const QMap<QString, QByteArray> before = invoiceFiles();
  lines.steps = {[] {
    AddLine(QStringLiteral("DADO8"), 50);
    return int(entry::kLinesClose);
  }};
  port.answerNext(2);  // "No" to "Vuoi salvare le modifiche"
  entry::EditingCycle().DocumentSaved = false;
  modifyInvoice();
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes().first().text.contains(QStringLiteral("Vuoi salvare le modifiche")));
  EXPECT_FALSE(entry::EditingCycle().DocumentSaved);
  EXPECT_EQ(invoiceFiles(), before);
}

TEST_F(EditingCycleTest, LeavingWithChangesAndYesSaves) {
  writeInvoice();
  lines.steps = {[] {
    AddLine(QStringLiteral("DADO8"), 50);
    return int(entry::kLinesClose);
  }};
  port.answerNext(1);  // "Si"
  modifyInvoice();
  EXPECT_EQ(storedLines().size(), 2);
}

TEST_F(EditingCycleTest, FailedSaveSaysSoAndReturnsToTheLinesWithTheData) {
  writeInvoice();
  const QMap<QString, QByteArray> before = invoiceFiles();
  std::optional<testing_support::FullDisk> full;
  int linesOnReturn = 0;
  lines.steps = {[&] {
                   AddLine(QStringLiteral("DADO8"), 50);
                   full.emplace(1);  // no file may grow or be rewritten past its first byte
                   return int(entry::kLinesSave);
                 },
                 [&] {
                   full.reset();
                   linesOnReturn = documents::CountDocumentLines();
                   return int(entry::kLinesClose);
                 }};
  port.answerNext(2);  // then leaving without saving
  entry::EditingCycle().DocumentSaved = false;
  modifyInvoice();
  EXPECT_EQ(lines.shown, 2);
  EXPECT_EQ(linesOnReturn, 2);
  EXPECT_FALSE(entry::EditingCycle().DocumentSaved);
  EXPECT_FALSE(port.messageTexts().isEmpty());
  EXPECT_EQ(invoiceFiles(), before);
}

}  // namespace
