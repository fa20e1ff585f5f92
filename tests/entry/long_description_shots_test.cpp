// The long description window filled with a line's description.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/custom_parameters_state.h"
#include "core/forms/named_file_form.h"
#include "core/named_configurations.h"
#include "core/text_file.h"
#include "entry/forms/long_description_form.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/modal_script.h"
#include "support/replace_question.h"
#include "support/search_box_keys.h"

namespace {

using testing_support::CutTexts;
using testing_support::SaveFormShot;

class LongDescriptionShotsTest : public testing_support::FormsTest {};

TEST_F(LongDescriptionShotsTest, TypedDescriptionAndAlign) {
  documents::LongDescriptionRequest request;
  request.lines = {QStringLiteral("Trapano avvitatore a batteria 18 V"),
                   QStringLiteral("con due batterie al litio da 2 Ah,"),
                   QStringLiteral("caricabatterie rapido e valigetta."), QStringLiteral("Garanzia 24 mesi.")};
  request.maxLineLength = 60;
  request.keepBreaks = true;
  entry::TFormFtDesc form;
  form.Prepare(request);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormFtDesc")));
  EXPECT_EQ(CutTexts(form), "");
  EXPECT_EQ(form.Label1->text(), QStringLiteral("Linee 4   car. 119"));
  EXPECT_TRUE(form.CheckBox2_Sempre->isVisible());
  form.Button_AllineaClick();
  EXPECT_EQ(form.Answer().lines.size(), 1);
  EXPECT_FALSE(form.Answer().confirmed);
}

// "Salva" writes the description as a text file, ".txt" put on a name typed without it: the file
// of that name already there is asked about first.
TEST_F(LongDescriptionShotsTest, SavingAsksBeforeReplacingTheTextFileItWrites) {
  core::Customisation().FileDialogsEnabled = true;  // the save dialog, not the named-file chooser
  entry::TFormFtDesc form;
  form.Prepare({.lines = {QStringLiteral("Trapano")}, .maxLineLength = 60});
  const QString file = pathOf(QStringLiteral("descrizione.txt"));
  ASSERT_TRUE(core::WriteFileBytes(file, "prima"));
  testing_support::ExpectReplacingAskedAndRefused(
      port, file, [&form] { form.BitBtn4Click(); }, testing_support::AfterNo::Stop);
}

// The window opens at its own size the first time, and after that at the size and place the
// user left it at.
TEST_F(LongDescriptionShotsTest, OpensAtTheSizeAndPlaceItWasLeftAt) {
  entry::InstallLongDescriptionForm();
  QList<QRect> shown;
  const auto closeAfter = [&shown](QRect left) { testing_support::LeaveModalWindowAt(shown, left); };
  int width = 60;
  const QRect left(70, 50, 640, 420);
  closeAfter(left);
  documents::EditLongDescription(QStringLiteral("Trapano|"), width, false);
  closeAfter({});
  documents::EditLongDescription(QStringLiteral("Trapano|"), width, false);
  documents::InstallLongDescriptionDialog(nullptr);
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0].size(), entry::TFormFtDesc().size());
  EXPECT_EQ(shown[1], left);
}

// The window opened on a description the user is typing takes the next keys at the end of its
// text, where the user was typing.
TEST_F(LongDescriptionShotsTest, TheNextKeysGoOnFromTheEndOfTheText) {
  entry::InstallLongDescriptionForm();
  QString text;
  testing_support::ModalScript script({[&text](QWidget* w) {
    auto* form = dynamic_cast<entry::TFormFtDesc*>(w);
    if (!form || !QApplication::focusWidget()) return false;
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("pq"));
    text = form->Memo1->toPlainText();
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    return true;
  }});
  script.start();
  int width = 60;
  documents::EditLongDescription(QStringLiteral("abcdefghij klmno"), width, false);
  documents::InstallLongDescriptionDialog(nullptr);
  ASSERT_EQ(script.done(), 1u);
  EXPECT_EQ(text, QStringLiteral("abcdefghij klmnopq"));
}

// A file that cannot be read or written is named in an error: after "Leggi" the text stays as it
// was, after "Salva" the file is not taken as the last one used.
TEST_F(LongDescriptionShotsTest, AFileThatCannotBeReadOrWrittenIsNamed) {
  core::Customisation().FileDialogsEnabled = true;  // the file dialogs, not the named-file chooser
  entry::TFormFtDesc form;
  form.Prepare({.lines = {QStringLiteral("Trapano")}, .maxLineLength = 60});
  const QString folder = pathOf(QStringLiteral("testi.txt"));  // a folder, no file
  ASSERT_TRUE(QDir().mkpath(folder));
  port.clear();
  port.chooseNextFile(folder);
  form.BitBtn3Click();
  EXPECT_EQ(form.Answer().lines, QStringList{QStringLiteral("Trapano")});
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].endsWith(QStringLiteral("Impossibile leggere il file ") + folder))
      << port.messageTexts()[0].toStdString();
  port.clear();
  port.chooseNextFile(folder);
  form.BitBtn4Click();
  ASSERT_FALSE(port.messageTexts().isEmpty());
  EXPECT_TRUE(port.messageTexts().last().endsWith(QStringLiteral("Impossibile scrivere il file ") + folder))
      << port.messageTexts().last().toStdString();
  EXPECT_TRUE(documents::LongDescription().LastTextFile.isEmpty());
}

// With the program's own file chooser (a new installation's), "Salva" and a name typed without
// extension write "<name>.txt" in the chooser's folder: the name is not left with a dot of its own.
TEST_F(LongDescriptionShotsTest, SavedUnderATypedNameWithTheTextExtension) {
  core::InstallNamedFileForm();
  entry::TFormFtDesc form;
  form.Prepare({.lines = {QStringLiteral("Trapano"), QStringLiteral("18 V")}, .maxLineLength = 60});
  form.show();
  testing_support::ModalScript script({testing_support::On<core::TFormScNfil>([](core::TFormScNfil&) {
    testing_support::TypeWhereTheFocusIs(QStringLiteral("nota"));
    testing_support::PressWhereTheFocusIs(Qt::Key_Return);
  })});
  script.start();
  QTest::mouseClick(form.BitBtn4, Qt::LeftButton);
  core::InstallNamedFileDialog(nullptr);  // the later tests of the binary meet no chooser
  ASSERT_EQ(script.done(), 1u);
  EXPECT_TRUE(port.messageTexts().isEmpty()) << port.messageTexts().join(u'\n').toStdString();
  const QString saved = documents::LongDescription().LastTextFile;
  EXPECT_EQ(QFileInfo(saved).fileName().toLower(), QStringLiteral("nota.txt")) << saved.toStdString();
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(saved, lines));
  EXPECT_EQ(lines, (QStringList{QStringLiteral("Trapano"), QStringLiteral("18 V")}));
  EXPECT_TRUE(QDir(QFileInfo(saved).path()).entryList({QStringLiteral("*..txt")}, QDir::Files).isEmpty());
}

}  // namespace
