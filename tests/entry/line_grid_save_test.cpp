// What is typed in the line grid reaches the saved document through the editing cycle, and a
// second save with only the header shown keeps the lines taken by the first.
#include <gtest/gtest.h>

#include <functional>

#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_store.h"
#include "editing_cycle_fixture.h"
#include "entry/document_editing_cycle.h"
#include "entry/entry_services.h"
#include "entry/header_editor.h"
#include "entry/line_editor.h"
#include "entry/line_grid_lines.h"
#include "line_grid_fixture.h"

namespace {

using namespace entry;
using entry_testing::LineGridTest;

// The line editor as the user leaves it: what the step types, then the close code.
class TypingLines : public LineEditorWindow {
 public:
  std::function<int()> step;
  int shown = 0;
  LineEditorClose showLineEditor() override {
    ++shown;
    return {.code = step()};
  }
};

// The header editor saved at once.
class SavingHeader : public HeaderEditorWindow {
 public:
  int run() override {
    MarkHeaderModified();
    return kHeaderSave;
  }
};

class LineGridSaveTest : public LineGridTest {
 protected:
  void SetUp() override {
    LineGridTest::SetUp();
    writeClients();
    InstallLineGridHooks();
    InstallLineEditorWindow(&lines);
    InstallHeaderEditorWindow(&header);
    documents::DocParams().DocShowHeaderFirstOnEdit = false;
    entry_testing::StartNewDocument(1, 1);
    addLine({QStringLiteral("TRP-18"), QStringLiteral("Trapano avvitatore 18V"), 1, 129.9});
    ASSERT_TRUE(documents::SaveCurrentDocument(true));
  }
  void TearDown() override {
    InstallLineEditorWindow(nullptr);
    InstallHeaderEditorWindow(nullptr);
    InstallGridToDocument(nullptr);
    LineGridTest::TearDown();
  }
  static QStringList storedCodes() {
    use(1, 2026);
    documents::Doc().CurrentDocNumber = 1;
    documents::FreeDocumentLines();
    EXPECT_TRUE(documents::ReadCurrentDocument());
    QStringList out;
    for (documents::ARTC* l = documents::Doc().CurrentDocLines; l; l = l->Pasucc) out << l->REC.CODART;
    return out;
  }
  static void modify(int firstStep = kStepLines) {
    use(1, 2026);
    documents::Doc().CurrentDocNumber = 1;
    RunDocumentEditor(1, firstStep, 0, {.modify = true, .numberKnown = true, .partyViewable = true});
  }
  TypingLines lines;
  SavingHeader header;
};

TEST_F(LineGridSaveTest, ARowTypedInTheGridIsSaved) {
  lines.step = [] {
    putRow(2, {{kFieldCode, QStringLiteral("VTI-4X40")},
               {kFieldDescription, QStringLiteral("Viti")},
               {kFieldQuantity, QStringLiteral("12")}});
    MarkHeaderModified();
    return kLinesSave;
  };
  modify();
  EXPECT_EQ(storedCodes(), (QStringList{"TRP-18", "VTI-4X40"}));
  // A row left in the grid is not taken by a save from the header alone.
  putRow(3, {{kFieldCode, QStringLiteral("SIL-TR")}});
  modify(kStepHeader);
  EXPECT_EQ(lines.shown, 1);
  EXPECT_EQ(storedCodes(), (QStringList{"TRP-18", "VTI-4X40"}));
}

}  // namespace
