// A new invoice from the main window's "Nuova" command of "Fatture", with the real windows:
// the number dialog, the recipient chosen by its code, the header editor, then the lines (a
// scripted line editor) and the save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "core/placeholder.h"
#include "documents/current_document.h"
#include "documents/document_index.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_store.h"
#include "entry/document_editing_cycle.h"
#include "entry/forms/document_number_form.h"
#include "entry/forms/header_editor_form.h"
#include "entry/forms/line_editor_form.h"
#include "entry/forms/recipient_by_code_form.h"
#include "entry/header_editor.h"
#include "entry/line_editor.h"
#include "header_fixture.h"
#include "line_editor_typing.h"
#include "line_grid_fixture.h"
#include "shell/main_commands.h"
#include "shell/recording_main_window_view.h"
#include "storage/archive_load.h"
#include "support/modal_script.h"
#include "support/worker_processes.h"

namespace {

using entry_testing::HeaderTest;

using testing_support::ModalScript;

// The first steps of a new invoice: number 1 "Inserisci", then the client of code 12.
bool InsertNumberOne(QWidget* w) {
  auto* form = dynamic_cast<entry::TFormNumFat*>(w);
  if (!form) return false;
  form->BitBtn1->click();
  return true;
}
bool ChooseClientTwelve(QWidget* w) {
  auto* form = dynamic_cast<entry::TFormScCodInt*>(w);
  if (!form) return false;
  form->Edit1->setText(QStringLiteral("12"));
  form->BitBtn1->click();
  return true;
}

// The main window's "Nuova" of "Fatture".
void RunNewInvoiceCommand() {
  testing_support::RecordingMainWindowView view;
  const QString item = QStringLiteral("Vendite_Doc1_Nuovo");
  core::MenuItem(item).visible = true;
  core::MenuItem(item).enabled = true;
  core::RunMainCommand(item, view);
}

// The lines typed as the user would, then "Salva".
class TypingLineEditor : public entry::LineEditorWindow {
 public:
  entry::LineEditorClose showLineEditor() override {
    ++shown;
    documents::ARTC* line = documents::NewDocumentLine();
    line->REC.CODART = QStringLiteral("VITE8");
    line->REC.QTA1 = 100;
    documents::AppendDocumentLine(line);
    return {.code = entry::kLinesSave};
  }
  int shown = 0;
};

TEST_F(HeaderTest, NewInvoiceFromTheMainMenuGoesThroughHeaderAndLinesAndIsSaved) {
  writeClients();
  documents::DocParams().DocSearchPartyByCode = true;
  documents::SaveDocumentParameters(documents::GetDocumentParametersFileName(1));
  entry::InstallHeaderEditorForms();
  TypingLineEditor lines;
  entry::InstallLineEditorWindow(&lines);
  QString shownName, shownDestination, shownNumber;
  ModalScript script({
      InsertNumberOne,
      ChooseClientTwelve,
      [&](QWidget* w) {
        auto* form = dynamic_cast<entry::TFormMfat1*>(w);
        if (!form) return false;
        shownName = form->Edit3->text();
        shownDestination = form->Edit7->text();
        shownNumber = form->Edit2->text();
        form->Edit20->setText(QStringLiteral("2"));  // stamp duty typed by the user
        form->Button_Dettaglio->click();
        return true;
      },
  });
  script.start();
  RunNewInvoiceCommand();
  EXPECT_EQ(script.done(), 3u);
  EXPECT_EQ(shownName, QStringLiteral("Ferramenta Rossi S.r.l."));
  EXPECT_EQ(shownDestination, QStringLiteral("Magazzino Rossi"));
  EXPECT_EQ(shownNumber, QStringLiteral("01"));
  entry::InstallLineEditorWindow(nullptr);
  EXPECT_EQ(lines.shown, 1);
  EXPECT_EQ(entry::HeaderEditor().HeaderExitCode, entry::kHeaderGoToLines);
  EXPECT_FALSE(core::Placeholders().ReachedPlaceholders.contains(QStringLiteral("OpenDocumentEditor")));
  // Read back from the files.
  documents::Doc().CurrentDocKind = 1;
  documents::Doc().CurrentDocYear = 2026;
  documents::Doc().CurrentDocNumber = 1;
  documents::FreeDocumentLines();
  documents::ClearDocumentHeader();
  ASSERT_TRUE(documents::ReadCurrentDocument());
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  EXPECT_EQ(h.NOMECLIFATT, 1);
  EXPECT_EQ(h.DestFattNom1, QStringLiteral("Ferramenta Rossi S.r.l."));
  EXPECT_EQ(h.DestMercNom, QStringLiteral("Magazzino Rossi"));
  EXPECT_DOUBLE_EQ(h.SPEBOLLI, 2);
  ASSERT_EQ(documents::CountDocumentLines(), 1);
  EXPECT_EQ(documents::Doc().CurrentDocLines->REC.CODART, QStringLiteral("VITE8"));
  EXPECT_DOUBLE_EQ(documents::Doc().CurrentDocLines->REC.QTA1, 100);
}

TEST_F(HeaderTest, HeaderEditorClosedByTheWindowGivesMinusTen) {
  writeClients();
  entry::InstallHeaderEditorForms();
  documents::ClearDocumentHeader();
  QTimer::singleShot(0, [] {
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
  });
  int mode = 2;
  entry::ShowHeaderEditor(mode);
  EXPECT_EQ(mode, -8);
  EXPECT_EQ(entry::HeaderEditor().HeaderExitCode, -10);
}

// The same with the real line editor: two lines typed by article code and quantity, "Salva";
// the invoice is in the index of the kind and reads back whole from its files.
using NewInvoiceTypedTest = entry_testing::LineGridTest;
constexpr char kRestartFolderVariable[] = "BRISOVAL_NEW_INVOICE_RESTART_FOLDER";

TEST_F(NewInvoiceTypedTest, TypedInTheLineEditorSavedIndexedAndReadBack) {
  writeClients();
  writeShopArticles();
  documents::DocParams().DocSearchPartyByCode = true;
  documents::DocParams().DocEntryStopColumn = entry::EditorColumnOf(entry::kFieldQuantity);
  documents::SaveDocumentParameters(documents::GetDocumentParametersFileName(1));
  entry::InstallHeaderEditorForms();
  entry::InstallLineEditorForm();
  ModalScript script({
      InsertNumberOne,
      ChooseClientTwelve,
      [](QWidget* w) {
        auto* form = dynamic_cast<entry::TFormMfat1*>(w);
        if (!form) return false;
        form->Button_Dettaglio->click();
        return true;
      },
      [](QWidget* w) {
        auto* form = dynamic_cast<entry::TFormMfat3*>(w);
        if (!form) return false;
        entry_testing::TypeIntoLineCell(*form, entry::kFieldCode, 1, QStringLiteral("TRP-18"));
        entry_testing::TypeIntoLineCell(*form, entry::kFieldQuantity, 1, QStringLiteral("2"));
        entry_testing::TypeIntoLineCell(*form, entry::kFieldCode, 2, QStringLiteral("VTI-4X40"));
        entry_testing::TypeIntoLineCell(*form, entry::kFieldQuantity, 2, QStringLiteral("10"));
        form->findChild<QPushButton*>(QStringLiteral("BitBtn_Salva"))->click();
        return true;
      },
  });
  script.start();
  RunNewInvoiceCommand();
  entry::InstallLineEditorWindow(nullptr);
  entry::InstallGridToDocument(nullptr);  // the real editor's hook, which the later tests must not find
  ASSERT_EQ(script.done(), 4u);
  // A fresh process of the program's code, nothing kept in memory, finds it on disk.
  ASSERT_TRUE(
      testing_support::RunWorkerProcesses(QStringLiteral("NewInvoiceRestartWorker.DISABLED_FindsTheInvoiceOnDisk"),
                                          {{{QString::fromLatin1(kRestartFolderVariable), dataFolder()}}}));
}

// The program started again on the same data folder: the archives loaded from their files, the
// invoice found in the index of its kind and read back whole.
class NewInvoiceRestartWorker : public entry_testing::LineGridTest {
 protected:
  void SetUp() override {}
  void TearDown() override {}
  static void startOn(const QString& folder) {
    core::ResetAllState();
    UseFolder(folder);
    core::WorkingFoldersState& wf = core::WorkingFolders();
    wf.DataFolder = folder;
    wf.DocumentsFolder = wf.ServerFolder = core::MakeDataRelativeFolder(folder);
    for (int& c : core::Customisation().SeriesCounts) c = 1;
    use(1, 2026);
  }
};

TEST_F(NewInvoiceRestartWorker, DISABLED_FindsTheInvoiceOnDisk) {
  const QString folder = qEnvironmentVariable(kRestartFolderVariable);
  if (folder.isEmpty()) {
    GTEST_SKIP() << "started only by the new-invoice test";
  }
  startOn(folder);
  ASSERT_TRUE(storage::LoadArchive(storage::ClientsArchive(), QStringLiteral("CLIENTI"), false, true));
  ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  documents::DocumentIndexNode* list = nullptr;
  documents::DocumentIndexFilter filter;
  filter.kind = 1;
  filter.yearFrom = filter.yearTo = 2026;
  documents::BuildDocumentIndexList(list, filter);
  ASSERT_EQ(documents::CountDocumentIndexList(list), 1);
  EXPECT_EQ(list->number, 1);
  documents::FreeDocumentIndexList(list);
  documents::Doc().CurrentDocNumber = 1;
  ASSERT_TRUE(documents::ReadCurrentDocument());
  ASSERT_EQ(documents::CountDocumentLines(), 2);
  const documents::ARTC* first = documents::Doc().CurrentDocLines;
  EXPECT_EQ(first->REC.CODART, QStringLiteral("TRP-18"));
  EXPECT_DOUBLE_EQ(first->REC.QTA1, 2);
  EXPECT_NEAR(first->REC.PRZ, 129.9, 1e-6);
  EXPECT_EQ(first->Pasucc->REC.CODART, QStringLiteral("VTI-4X40"));
  EXPECT_DOUBLE_EQ(first->Pasucc->REC.QTA1, 10);
  EXPECT_EQ(documents::DocHeader().DestFattNom1, QStringLiteral("Ferramenta Rossi S.r.l."));
}

}  // namespace
