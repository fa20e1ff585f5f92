// Journey: a second company kept in a folder of its own choosing ("Utilizza una cartella di
// lavoro personalizzata"), switched to through "Elenco Aziende" by keys and back again; opened
// once more while the program runs on it, the list shows that company, the one chosen last, and
// not the first of the list: its folder's name carries no number to find it by.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "core/working_folders.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "setup/company_list.h"
#include "setup/forms/company_chooser_form.h"
#include "setup/forms/company_entry_form.h"
#include "setup/forms/company_setup_form.h"
#include "shell/forms/program_forms.h"
#include "support/search_box_keys.h"

namespace company_chooser_last_choice {

using testing_support::ModalScript;
using testing_support::On;
using testing_support::PressWhereTheFocusIs;
using testing_support::TypeWhereTheFocusIs;

void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(qMin(8, w->width() / 2), w->height() / 2)); }
void Activate(QWidget& w) {
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  QApplication::processEvents();
}
void TypeIn(QWidget* field, const QString& text) {
  Click(field);
  PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
  TypeWhereTheFocusIs(text);
}

class CompanyChooserLastChoice : public journeys::JourneyTest {
 protected:
  void TearDown() override {
    stopRun(view);
    JourneyTest::TearDown();
  }
  // "Dati Azienda", page "Aziende", "Crea una nuova Azienda": the name and the own folder typed.
  void addCompanyWithOwnFolder(const QString& name, const QString& folder) {
    ModalScript entry({On<setup::TFormDatiAz>([&](setup::TFormDatiAz& e) {
      Activate(e);
      TypeIn(e.Edit_Nome, name);
      Click(e.CheckBox2);
      TypeIn(e.Edit_Cart, folder);
      Click(e.Button_OK);
    })});
    ModalScript s({On<setup::TFormSysAzi>([&](setup::TFormSysAzi& f) {
      Activate(f);
      for (int i = 0; i < f.PageControl->count(); ++i)
        if (f.PageControl->tabText(i).trimmed() == QStringLiteral("Aziende"))
          QTest::mouseClick(f.PageControl->tabBar(), Qt::LeftButton, {}, f.PageControl->tabBar()->tabRect(i).center());
      entry.start();
      for (QPushButton* b : f.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Crea una nuova Azienda")) Click(b);
      EXPECT_EQ(entry.done(), 1u) << "the entry window did not open";
      for (QPushButton* b : f.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("OK") && b->isVisible()) Click(b);
    })});
    s.start();
    core::RunMainCommand(QStringLiteral("DatiAzienda"), view);
    ASSERT_EQ(s.done(), 1u);
  }
  // "Seleziona Azienda": the company shown when the list opens, then `keys` in the list and
  // "Seleziona" (or "Chiudi" when `keys` is empty); a company's first "Dati Azienda" is left.
  QString chooseCompany(const std::vector<Qt::Key>& keys) {
    QString shownAtOpening;
    ModalScript s({On<setup::TFormMultAz>([&](setup::TFormMultAz& f) {
                     Activate(f);
                     shownAtOpening = f.ComboBox1_Vis->currentText();
                     if (keys.empty()) return Click(f.Button_Chiudi);
                     Click(f.ComboBox1_Vis);
                     for (Qt::Key k : keys) PressWhereTheFocusIs(k);
                     Click(f.Button_Seleziona);
                   }),
                   [](QWidget* w) {
                     if (auto* first = dynamic_cast<setup::TFormSysAzi*>(w)) first->reject();
                     return true;
                   }});
    s.start();
    const QString item = QStringLiteral("SelezionaAzienda");
    core::MenuItem(item).visible = core::MenuItem(item).enabled = true;
    core::RunMainCommand(item, view);
    EXPECT_GE(s.done(), 1u) << "the company list did not open";
    return shownAtOpening;
  }
};

TEST_F(CompanyChooserLastChoice, TheListOpensOnTheCompanyChosenLast) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  shell::InstallProgramForms();
  const QString own = dataFolder() + QStringLiteral("StudioNeri");
  ASSERT_TRUE(QDir().mkpath(own));
  ASSERT_NO_FATAL_FAILURE(addCompanyWithOwnFolder(QStringLiteral("Studio Neri"), own));
  const QString first = journeys::Company{}.name;

  // To the new company (its first opening), back, and to it again.
  EXPECT_EQ(chooseCompany({Qt::Key_Down, Qt::Key_Return}), first);
  EXPECT_EQ(QDir(core::ResolveDataRelativeFolder(core::WorkingFolders().ServerFolder)).absolutePath(),
            QDir(own).absolutePath());
  EXPECT_EQ(chooseCompany({Qt::Key_Home, Qt::Key_Return}), QStringLiteral("Studio Neri"));
  EXPECT_EQ(chooseCompany({Qt::Key_End, Qt::Key_Return}), first);
  ASSERT_EQ(QDir(core::ResolveDataRelativeFolder(core::WorkingFolders().ServerFolder)).absolutePath(),
            QDir(own).absolutePath());

  // Opened again and closed: the company the program runs on, twice.
  EXPECT_EQ(chooseCompany({}), QStringLiteral("Studio Neri"));
  EXPECT_EQ(chooseCompany({}), QStringLiteral("Studio Neri"));

  // "Salva parametri" keeps that choice for the next start.
  ModalScript s({On<setup::TFormMultAz>([](setup::TFormMultAz& f) {
    Activate(f);
    QTest::mouseClick(f.PageControl1->tabBar(), Qt::LeftButton, {}, f.PageControl1->tabBar()->tabRect(1).center());
    Click(f.CheckBox_AttPar);
    Click(f.BitBtn_SvPar);
    Click(f.Button_Chiudi);
  })});
  s.start();
  core::RunMainCommand(QStringLiteral("SelezionaAzienda"), view);
  ASSERT_EQ(s.done(), 1u);
  QFile params(setup::CompanyListParamsPath());
  ASSERT_TRUE(params.open(QIODevice::ReadOnly));
  const QStringList saved = QString::fromUtf8(params.readAll()).split(u'\n');
  EXPECT_EQ(saved.value(1).trimmed(), QStringLiteral("1"));
  EXPECT_EQ(saved.value(4).trimmed(), QStringLiteral("Studio Neri"));
  EXPECT_TRUE(journeys::TakeBoxTexts(port).isEmpty());
}

}  // namespace company_chooser_last_choice
