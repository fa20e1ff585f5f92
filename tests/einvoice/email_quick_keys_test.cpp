// The mail window's quick-text keys driven with the mouse and the keyboard: the "..." beside a key
// chooses its mail-text file and asks the name the key shows, proposing the key's caption when it
// is longer than three characters, else the file's name; a cancelled name changes nothing.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "core/folder_names.h"
#include "core/forms/named_file_form.h"
#include "core/forms/small_chooser_forms.h"
#include "core/named_configurations.h"
#include "core/small_choosers.h"
#include "core/text_file.h"
#include "einvoice/forms/email_form.h"
#include "einvoice/mail_history.h"
#include "einvoice/mail_sending.h"
#include "einvoice_fixture.h"
#include "support/modal_script.h"

namespace {

using namespace einvoice;

class EmailQuickKeysTest : public EInvoiceTest {
 protected:
  void SetUp() override {
    EInvoiceTest::SetUp();
    core::InstallSmallChooserForms();
    core::InstallNamedFileForm();
  }
  void TearDown() override {
    core::InstallSmallChooserDialogs(nullptr);
    core::InstallNamedFileDialog(nullptr);
    EInvoiceTest::TearDown();
  }
  // The program's chooser of mail-text files: the file clicked in its list, then "OK".
  static testing_support::ModalScript::Step chooser(const QString& name) {
    return [name](QWidget* window) {
      auto* form = qobject_cast<core::TFormScNfil*>(window);
      if (form == nullptr) return false;
      const QList<QListWidgetItem*> items = form->ListBox1->findItems(name, Qt::MatchExactly);
      EXPECT_EQ(items.size(), 1) << name.toStdString();
      if (items.isEmpty()) return true;
      QListWidget* list = form->ListBox1;
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
      QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
      return true;
    };
  }
  // The name prompt as it opens: what it proposes, then the name typed (or Esc for none).
  testing_support::ModalScript::Step prompt(QString& proposed, const QString& typed) {
    return [&proposed, typed](QWidget* window) {
      auto* form = qobject_cast<core::TFormLeggiStr*>(window);
      if (form == nullptr) return false;
      EXPECT_EQ(form->windowTitle(), QStringLiteral("Nome \"Tasto Rapido\""));
      proposed = form->LabeledEdit1->text();
      if (typed.isEmpty()) {
        QTest::keyClick(form, Qt::Key_Escape);
        return true;
      }
      form->LabeledEdit1->selectAll();
      QTest::keyClicks(form->LabeledEdit1, typed);
      QTest::keyClick(form->LabeledEdit1, Qt::Key_Return);
      return true;
    };
  }
};

}  // namespace

TEST_F(EmailQuickKeysTest, TheSelectButtonGivesTheKeyItsFileAndName) {
  EmailSession s = PrepareEmailSession({QStringLiteral("ufficio.acquisti@bianchi.it"),
                                        {},
                                        {},
                                        QStringLiteral("Offerta materiali"),
                                        QStringLiteral("Buongiorno"),
                                        {},
                                        {},
                                        true,
                                        false,
                                        0});
  s.quickTexts = QStringLiteral("/dati/Sollecito.Tem|Sollecito|||||||||");
  TFormEmail form(s);
  form.show();
  struct Case {
    int key;
    const char* file;
    const char* typed;  // empty: the prompt is left with Esc
    const char* proposed;
    const char* caption;
    const char* hint;
  };
  const Case cases[] = {
      // "..." is no name of its own: the file's name is proposed, and taken as typed.
      {2, "Ringraziamento.Tem", "Grazie", "Ringraziamento", "Grazie", "Ringraziamento.Tem"},
      // A key with a name keeps it on offer.
      {0, "Sollecito2.Tem", "Sollecito bis", "Sollecito", "Sollecito bis", "Sollecito2.Tem"},
      // Esc on the name leaves the key as it was.
      {1, "Offerta.Tem", "", "Offerta", "...", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString file = QString::fromLatin1(c.file);
    ASSERT_TRUE(core::WriteTextLines(core::InSysFolder(file), {QStringLiteral("Testo")}));
    QString proposed;
    testing_support::ModalScript script(
        {chooser(file.section(u'.', 0, 0)), prompt(proposed, QString::fromLatin1(c.typed))});
    script.start();
    QTest::mouseClick(form.QuickSelectButtons[c.key], Qt::LeftButton);
    EXPECT_EQ(script.done(), 2u);
    EXPECT_EQ(proposed, QString::fromLatin1(c.proposed));
    EXPECT_EQ(form.QuickButtons[c.key]->text(), QString::fromLatin1(c.caption));
    const QString hint = form.QuickButtons[c.key]->toolTip();
    if (*c.hint) {
      EXPECT_TRUE(hint.endsWith(u'/' + QString::fromLatin1(c.hint))) << hint.toStdString();
      EXPECT_TRUE(QFileInfo::exists(hint)) << hint.toStdString();
    } else {
      EXPECT_EQ(hint, QString());
    }
  }
}
