// "Converti Dati Versione Precedente" from the menu of a fresh installation: at the end of the
// run its log is shown, read from the file the run wrote in the archives folder.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>

#include "shell/main_commands.h"
#include "support/fresh_installation_test.h"
#include "utilities/forms/text_viewer_forms.h"

namespace conversion_log_window_test {

using testing_support::On;

class ConversionLogWindowTest : public testing_support::FreshInstallationTest {};

TEST_F(ConversionLogWindowTest, TheWindowShowsTheLogTheRunWrote) {
  utilities::InstallTextViewerForms();
  QString title, text;
  testing_support::ModalScript script({On<utilities::TFormAgg>([&](utilities::TFormAgg& f) {
    title = f.windowTitle();
    text = f.Memo1->toPlainText();
    f.BitBtn_Chiudi->click();
  })});
  script.start();
  port.answerNext(1);  // "Confermi la trasformazione dei dati della versione precedente ..."
  const QString item = QStringLiteral("ConvertiDati");
  core::MenuItem(item).visible = core::MenuItem(item).enabled = true;  // an item a new installation hides
  core::RunMainCommand(item, view);

  ASSERT_EQ(script.done(), 1u) << "the log window did not open";
  EXPECT_EQ(title.toStdString(), "Storico \"Trasformazione dati Versione Precedente\"");
  EXPECT_TRUE(text.contains(QStringLiteral("Inizio della trasformazione dei dati della versione precedente")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Fine    Trasformazione"))) << text.toStdString();
}

}  // namespace conversion_log_window_test
