// "Note" by its keys: the warning opens with "Chiudi" focused and Invio closes it; while editing,
// Invio in the text starts a new line and leaves the window open.
#include "masters/forms/record_notes_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "core/working_folders.h"
#include "masters/record_notes.h"
#include "support/fresh_installation_test.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"

namespace {

using testing_support::ModalScript;
using testing_support::On;

class RecordNotesFormTest : public testing_support::FreshInstallationTest {
 protected:
  void TearDown() override {
    masters::InstallNotesEditor(nullptr);
    FreshInstallationTest::TearDown();
  }
};

TEST_F(RecordNotesFormTest, InvioClosesTheWarningAndStartsALineWhileEditing) {
  masters::InstallRecordNotesForm();
  storage::PArchivio clients = storage::ClientsArchive();
  clients->DAT.TpVisMessNote = 1;  // the warning in the notes window (a fresh archive's own mode)
  struct Case {
    bool warning;
    const char* focus;  // what has the focus as the window opens
    bool closedByInvio;
  };
  const Case cases[] = {{true, "Chiudi", true}, {false, "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning ? "warning" : "editing");
    QString focused, text;
    bool openAfterInvio = true;
    ModalScript script({On<masters::TFormArNote>([&](masters::TFormArNote& form) {
      form.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
      auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
      focused = button != nullptr ? button->text() : QString();
      testing_support::PressWhereTheFocusIs(Qt::Key_Return);
      openAfterInvio = form.isVisible();
      text = form.NuovoRichEdit->toPlainText();
      if (form.isVisible()) form.reject();
    })});
    script.start();
    const QString summary = masters::ShowRecordNotes({.title = QStringLiteral("Bar Sport"),
                                                      .currentSummary = QStringLiteral("§ #A Cliente moroso"),
                                                      .warningMode = c.warning,
                                                      .code = 2,
                                                      .archive = clients});
    ASSERT_EQ(script.done(), 1u) << "the notes window did not open";
    EXPECT_EQ(focused, QString::fromLatin1(c.focus));
    EXPECT_EQ(openAfterInvio, !c.closedByInvio);
    if (!c.warning) EXPECT_EQ(text, QStringLiteral("\n")) << "Invio in the text starts a new line";
    EXPECT_EQ(summary, QStringLiteral("§ #A Cliente moroso")) << "nothing saved";
  }
}

}  // namespace
