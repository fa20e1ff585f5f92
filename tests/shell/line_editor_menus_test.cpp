// The line editor's menus as the user finds them on the example shop. The commands that save a
// document elsewhere ("File"): absent while a new invoice is typed, there when an invoice on file
// is opened with "Modifica"; "Salva su altro tipo ..." then writes the invoice as a supplier
// order, which opens at once on its header asking for the supplier in place of the client. The
// warehouse journal's analyses ("Visualizza") are not offered: this program keeps no journal module.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTest>

#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_store.h"
#include "entry/forms/document_number_form.h"
#include "entry/forms/header_editor_form.h"
#include "entry/forms/line_editor_form.h"
#include "entry/forms/save_as_other_kind_form.h"
#include "main_window_new_installation.h"
#include "masters/forms/search_form.h"
#include "shell/forms/program_forms.h"
#include "support/main_menu_clicks.h"
#include "support/manual_pictures.h"
#include "support/own_process.h"

namespace line_editor_menus_test {

using testing_support::ClickButton;
using testing_support::Later;
using testing_support::On;

const QStringList kSaveElsewhere = {QStringLiteral("SalvacomeNuovoDoc1"), QStringLiteral("Salvasualtrotipo1")};
const QStringList kJournalAnalyses = {QStringLiteral("AnalisiPNota1"), QStringLiteral("AnalisiMovimentiQtAttuale1")};

class LineEditorMenusTest : public testing_support::MainWindowOnNewInstallationTest {
 protected:
  // A menu of the editor opened by a click on its title in the menu bar.
  static QMenu* openMenu(entry::TFormMfat3& f, const QString& caption) {
    for (QAction* title : f.MainMenu1->actions()) {
      if (title->text() != caption || title->menu() == nullptr) continue;
      QTest::mouseClick(f.MainMenu1, Qt::LeftButton, {}, f.MainMenu1->actionGeometry(title).center());
      for (int round = 0; round < 100 && !title->menu()->isVisible(); ++round) QApplication::processEvents();
      return title->menu()->isVisible() ? title->menu() : nullptr;
    }
    return nullptr;
  }
  // The items of the open menu shown among `names`.
  static QStringList shownItems(QMenu& menu, const QStringList& names) {
    QStringList shown;
    for (QAction* a : menu.actions())
      if (names.contains(a->objectName()) && a->isVisible()) shown << a->objectName();
    return shown;
  }
  static void closeMenus() {
    for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
      popup->close();
  }
};

TEST_F(LineEditorMenusTest, SavingElsewhereIsOfferedForAnInvoiceOnFileAndTheJournalsAnalysesNever) {
  if (!testing_support::InOwnProcess()) return;
  shell::InstallProgramForms();  // the document windows, as the program's start installs them
  TForm1 main({programPath()});
  ASSERT_NO_FATAL_FAILURE(startNewInstallation(main));
  ASSERT_EQ(testing_support::ChooseExampleFromMenu(main, testing_support::kManualExampleShop), 2u);
  port.clear();

  // "Nuova": the invoice being typed has nothing on file to copy.
  QStringList shownWhileNew{QStringLiteral("not reached")};
  QStringList journalShown{QStringLiteral("not reached")};
  testing_support::ModalScript typing({
      On<entry::TFormNumFat>([](entry::TFormNumFat& f) { f.BitBtn1->click(); }),
      On<masters::TFormRicer>([](masters::TFormRicer& f) {
        testing_support::ChooseSearchRow(f, QStringLiteral("Ragione Sociale"),
                                         QStringLiteral("Imbiancature Gardini di Gardini Luca"));
      }),
      On<entry::TFormMfat1>([](entry::TFormMfat1& f) { ClickButton(f, QStringLiteral("Dettaglio")); }),
      On<entry::TFormMfat3>([&](entry::TFormMfat3& f) {
        QMenu* file = openMenu(f, QStringLiteral("&File"));
        ASSERT_NE(file, nullptr) << "the File menu did not open";
        shownWhileNew = shownItems(*file, kSaveElsewhere);
        closeMenus();
        QMenu* view = openMenu(f, QStringLiteral("Visualizza"));
        ASSERT_NE(view, nullptr) << "the Visualizza menu did not open";
        journalShown = shownItems(*view, kJournalAnalyses);
        closeMenus();
        Later([&f] { ClickButton(f, QStringLiteral("Annulla")); });
      }),
  });
  typing.start();
  port.answerNext(2);  // "No" to "Vuoi salvare le modifiche": the new invoice is left unsaved
  testing_support::ClickMainMenuItem(
      main, {QStringLiteral("Vendite_2"), QStringLiteral("Vendite_Doc1"), QStringLiteral("Vendite_Doc1_Nuovo")});
  ASSERT_EQ(typing.done(), 4u) << "the new invoice's windows stopped: "
                               << port.messageTexts().join(" / ").toStdString();
  EXPECT_EQ(shownWhileNew, QStringList{});
  EXPECT_EQ(journalShown, QStringList{});

  // "Modifica" of invoice 1: both commands are in the menu; "Salva su altro tipo ..." to
  // "Ordini Fornitori" writes the copy and opens it on its header.
  QStringList shownOnFile;
  QString reopenedTitle;
  testing_support::ModalScript reopened({
      // The header opens on the placeholder and asks at once for the supplier.
      On<masters::TFormRicer>([](masters::TFormRicer& f) {
        testing_support::ChooseSearchRow(f, QStringLiteral("Ragione Sociale"),
                                         QStringLiteral("Utensileria Padana S.p.A."));
      }),
      On<entry::TFormMfat1>([&](entry::TFormMfat1& f) {
        reopenedTitle = f.windowTitle();
        ClickButton(f, QStringLiteral("Salva"));
      }),
  });
  testing_support::ModalScript modifying({
      On<entry::TFormNumFat>([](entry::TFormNumFat& f) {
        f.SpinEdit1->setValue(1);
        f.BitBtn1->click();
      }),
      On<entry::TFormMfat3>([&](entry::TFormMfat3& f) {
        QMenu* file = openMenu(f, QStringLiteral("&File"));
        ASSERT_NE(file, nullptr) << "the File menu did not open";
        shownOnFile = shownItems(*file, kSaveElsewhere);
        QAction* otherKind = f.findChild<QAction*>(QStringLiteral("Salvasualtrotipo1"));
        ASSERT_TRUE(otherKind != nullptr && file->actions().contains(otherKind));
        const QPoint at = file->actionGeometry(otherKind).center();
        Later([file, at] { QTest::mouseClick(file, Qt::LeftButton, {}, at); });
      }),
      On<entry::TFormExpDoc>([&](entry::TFormExpDoc& f) {
        f.KindButtons->button(documents::kSupplierOrder - 1)->click();
        // The copy written and read again runs the event loop many times before it opens.
        reopened.start();
        f.BitBtn1->click();
      }),
  });
  modifying.start();
  testing_support::ClickMainMenuItem(
      main, {QStringLiteral("Vendite_2"), QStringLiteral("Vendite_Doc1"), QStringLiteral("Vendite_Doc1_Modifica")});
  ASSERT_EQ(modifying.done(), 3u) << "the windows of the save stopped";
  ASSERT_EQ(reopened.done(), 2u) << "the copy did not open";
  EXPECT_EQ(shownOnFile, kSaveElsewhere);
  EXPECT_EQ(port.messageTexts(),
            QStringList{QStringLiteral("Ricordarsi di sostituire il Cliente nel documento creato")});
  EXPECT_TRUE(reopenedTitle.contains(QStringLiteral("Ordine"))) << reopenedTitle.toStdString();

  // The supplier order is on file with its supplier and the invoice's lines.
  documents::DocumentState& d = documents::Doc();
  d.CurrentDocKind = documents::kSupplierOrder;
  d.CurrentDocNumber = 1;
  documents::FreeDocumentLines();
  documents::ClearDocumentHeader();
  ASSERT_TRUE(documents::ReadCurrentDocument());
  EXPECT_EQ(documents::DocHeader().DestFattNom1, QStringLiteral("Utensileria Padana S.p.A."));
  EXPECT_GT(documents::CountDocumentLines(), 0);
  EXPECT_TRUE(main.close());
}

}  // namespace line_editor_menus_test
