// "Cerca Parametro" of the "Utilità" menu on a new installation: the program ships the search files
// of "Dati Sistema" and of the documents' parameters (data/Help_p/Memo_Cerca_*), so the command is
// there from the first start and finds a setting by the words of its caption. The shipped files are
// what those dialogs write when they close: opened and closed on a new installation, each leaves its
// file byte for byte as shipped. A file that differs (a caption or page changed since) is saved as
// build/shipped/<name>: copy it into data/Help_p/.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/help_files.h"
#include "core/shipped_files.h"
#include "core/text_file.h"
#include "documents/forms/series_choice_form.h"
#include "entry/forms/document_parameters_form.h"
#include "main_window_new_installation.h"
#include "setup/forms/settings_search_form.h"
#include "setup/forms/system_data_form.h"
#include "shell/forms/program_forms.h"
#include "support/main_menu_clicks.h"
#include "support/own_process.h"

namespace settings_search_files_test {

using testing_support::On;

class SettingsSearchFilesTest : public testing_support::MainWindowOnNewInstallationTest {
 protected:
  static QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

TEST_F(SettingsSearchFilesTest, CercaParametroFindsASettingFromTheFirstStart) {
  if (!testing_support::InOwnProcess()) return;
  shell::InstallProgramForms();  // the program's windows, as its start installs them
  TForm1 main({programPath()});
  ASSERT_NO_FATAL_FAILURE(startNewInstallation(main));
  QStringList found;
  QString place;
  testing_support::ModalScript search({On<setup::TFormRicParam>([&](setup::TFormRicParam& f) {
    QTest::keyClicks(f.Edit_Cerca1, QStringLiteral("migliaia"));
    for (int row = 0; row < f.ListBox_Cerca->count(); ++row) found << f.ListBox_Cerca->item(row)->text();
    if (f.ListBox_Cerca->count() > 0) {
      QListWidgetItem* first = f.ListBox_Cerca->item(0);
      QTest::mouseClick(f.ListBox_Cerca->viewport(), Qt::LeftButton, {},
                        f.ListBox_Cerca->visualItemRect(first).center());
      place = f.Memo_Ris->toPlainText();
    }
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
  })});
  search.start();
  testing_support::ClickMainMenuItem(main, QStringLiteral("Utilit_11"), QStringLiteral("CercaParametro1"));
  ASSERT_EQ(search.done(), 1u) << "the search window did not open";
  EXPECT_TRUE(found.contains(QStringLiteral("Separatore delle migliaia  > punto > spazio > niente")))
      << found.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(place.endsWith(QStringLiteral("Utilità -> Dati Sistema -> Arrotondamenti"))) << place.toStdString();
  EXPECT_EQ(port.messageTexts(), QStringList{});
  EXPECT_TRUE(main.close());
}

TEST_F(SettingsSearchFilesTest, TheShippedFilesAreWhatTheDialogsWriteOnANewInstallation) {
  if (!testing_support::InOwnProcess()) return;
  shell::InstallProgramForms();
  TForm1 main({programPath()});
  ASSERT_NO_FATAL_FAILURE(startNewInstallation(main));
  // The installation's copies, taken from the shipped ones; a dialog rewrites only a file that is
  // there, so a missing shipped file leaves an empty one to be written.
  const int kinds[] = {1, 3};
  for (const int kind : kinds) {
    const QString file = core::GetSettingsSearchFile(kind);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    if (!QFileInfo::exists(file)) ASSERT_TRUE(core::WriteTextLines(file, {}));
  }
  testing_support::ModalScript systemData(
      {On<setup::TFormDatSys>([](setup::TFormDatSys& f) { QTest::mouseClick(f.BitBtn2, Qt::LeftButton); })});
  systemData.start();
  testing_support::ClickMainMenuItem(main, QStringLiteral("Utilit_11"), QStringLiteral("DatiSistema"));
  ASSERT_EQ(systemData.done(), 1u) << "the system data did not open";
  testing_support::ModalScript parameters(
      {On<documents::TFormBolFat>([](documents::TFormBolFat& f) { f.Buttons[0]->click(); }),
       On<entry::TFormSysFat>([](entry::TFormSysFat& f) { QTest::mouseClick(f.BitBtn2, Qt::LeftButton); })});
  parameters.start();
  testing_support::ClickMainMenuItem(
      main, {QStringLiteral("Utilit_11"), QStringLiteral("Parametri_Util"), QStringLiteral("Parametri_Vendita"),
             QStringLiteral("Parametri_Vendita_1")});
  ASSERT_EQ(parameters.done(), 2u) << "the invoices' parameters did not open";
  EXPECT_TRUE(main.close());

  const QString out = QStringLiteral(BRISOVAL_SHOTS_DIR "/../shipped/");
  for (const int kind : kinds) {
    const QString written = core::GetSettingsSearchFile(kind);
    const QString name = QFileInfo(written).fileName();
    SCOPED_TRACE(name.toStdString());
    const QByteArray made = bytesOf(written);
    EXPECT_GT(made.count('\n'), 100) << "the dialog wrote no index";
    const QString shipped = core::ShippedFiles().SourceDataFolder + QStringLiteral("Help_p/") + name;
    if (bytesOf(shipped) == made) continue;
    ASSERT_TRUE(QDir().mkpath(out));
    QFile copy(out + name);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly) && copy.write(made) == made.size());
    ADD_FAILURE() << "the shipped " << shipped.toStdString() << " is not what the dialog writes: copy "
                  << QFileInfo(copy).canonicalFilePath().toStdString() << " over it";
  }
}

}  // namespace settings_search_files_test
