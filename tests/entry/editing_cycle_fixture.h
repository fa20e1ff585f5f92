#pragma once
// The editing cycle driven with scripted screens: each returns its close code and may change
// the document as the user would; the documents are read back from the temporary data folder.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <functional>
#include <utility>

#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_store.h"
#include "documents/document_store_numbers.h"
#include "entry/document_editing_cycle.h"
#include "entry/entry_services.h"
#include "entry/header_editor.h"
#include "entry/line_editor.h"
#include "header_fixture.h"

namespace entry_testing {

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
  // What the command closing the next showing asks besides its close code (a save mode, the
  // off-line file); a step fills it.
  entry::LineEditorClose asked;
  entry::LineEditorClose showLineEditor() override {
    const int code = play();
    entry::LineEditorClose closing = std::exchange(asked, {});
    closing.code = code;
    return closing;
  }
};
class ScriptedHeader : public ScriptedScreen<entry::HeaderEditorWindow> {
 public:
  int run() override { return play(); }
};

inline void AddLine(const QString& code, double quantity) {
  documents::ARTC* line = documents::NewDocumentLine();
  line->REC.CODART = code;
  line->REC.QTA1 = quantity;
  documents::AppendDocumentLine(line);
  entry::MarkHeaderModified();
}

// An empty document of the current kind with the number, for the party.
inline void StartNewDocument(int number, int party) {
  documents::Doc().CurrentDocNumber = number;
  documents::ClearDocumentHeader();
  documents::ResetDocumentKey();
  documents::FreeDocumentLines();
  documents::ReadDocumentKey({});
  documents::DocHeader().NOMECLIFATT = documents::Doc().CurrentDocKey.REC.NOMECLIFATT = party;
}

// The user adds the line DADO8 x 50 on the line editor and closes it with the code.
inline std::function<int()> AddLineThen(int closeCode) {
  return [closeCode] {
    AddLine(QStringLiteral("DADO8"), 50);
    return closeCode;
  };
}

class EditingCycleTest : public HeaderTest {
 protected:
  void SetUp() override {
    HeaderTest::SetUp();
    writeClients();
    entry::InstallLineEditorWindow(&lines);
    entry::InstallHeaderEditorWindow(&header);
    // The scripted windows change the document itself: no grid of an earlier test rebuilds it.
    entry::InstallGridToDocument(nullptr);
    documents::DocParams().DocShowHeaderFirstOnEdit = false;
  }
  void TearDown() override {
    entry::InstallLineEditorWindow(nullptr);
    entry::InstallHeaderEditorWindow(nullptr);
    HeaderTest::TearDown();
  }
  // An invoice of 2026 for client 1 with one line, on disk: number 1 of series A by default.
  void writeInvoice(int series = 0, int number = 1, const QString& code = QStringLiteral("VITE8")) {
    writeDocument(1, series, number, code, 100);
  }
  void writeDocument(int kind, int series, int number, const QString& code, double quantity) {
    use(kind, 2026);
    documents::SetCurrentSeriesIndex(series);
    StartNewDocument(number, 1);
    documents::DocHeader().DestFattNom1 = QStringLiteral("Ferramenta Rossi S.r.l.");
    documents::DocHeader().DGG = 10;
    documents::DocHeader().DMM = 2;
    documents::DocHeader().DAA = 2026;
    AddLine(code, quantity);
    ASSERT_TRUE(documents::SaveCurrentDocument(true));
    documents::UpdateLastDocumentNumber();
  }
  // A document read back from the files (invoice 1 of series A by default): its line codes
  // and quantities; its header stays current.
  QStringList storedLines(int kind = 1, int series = 0, int number = 1) {
    use(kind, 2026);
    documents::SetCurrentSeriesIndex(series);
    documents::Doc().CurrentDocNumber = number;
    documents::FreeDocumentLines();
    EXPECT_TRUE(documents::ReadCurrentDocument());
    QStringList out;
    for (documents::ARTC* l = documents::Doc().CurrentDocLines; l; l = l->Pasucc)
      out << l->REC.CODART + QLatin1Char('=') + QString::number(l->REC.QTA1);
    return out;
  }
  // Every file of the documents whose names start with the prefix (key, header, lines, mirrors,
  // history); by default the invoices of 2026 in series A.
  QMap<QString, QByteArray> invoiceFiles(const QString& prefix = QStringLiteral("FT_26A")) const {
    QMap<QString, QByteArray> files;
    QDirIterator it(dataFolder(), {prefix + QLatin1Char('*')}, QDir::Files);
    while (it.hasNext()) {
      QFile f(it.next());
      if (f.open(QIODevice::ReadOnly)) files[f.fileName()] = f.readAll();
    }
    return files;
  }
  // True when the editor saved.
  bool modifyInvoice(int kind = 1) {
    use(kind, 2026);
    documents::Doc().CurrentDocNumber = 1;
    return entry::RunDocumentEditor(kind, 3, 0, {.modify = true, .numberKnown = true, .partyViewable = true});
  }
  ScriptedLines lines;
  ScriptedHeader header;
};

}  // namespace entry_testing
