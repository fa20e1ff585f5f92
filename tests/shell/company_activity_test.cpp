// The company's activity as a new user meets it in "Dati Azienda": the page "Attività" is there at
// every opening, on the activity the company has; a change asks first (Invio keeps the company as
// it is), the same activity confirmed changes nothing; an example company opens on its own.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "setup/activity_presets.h"
#include "setup/forms/company_setup_form.h"
#include "setup/forms/example_data_form.h"
#include "setup/setup_state.h"
#include "shell/main_commands.h"
#include "support/fresh_installation_test.h"

namespace company_activity_test {

using setup::ActivityChoice;
using setup::TFormSysAzi;
using testing_support::ModalScript;
using testing_support::On;

// What the page showed when the window opened on it.
struct ShownActivity {
  bool pageShown = false;
  QString checked;  // the caption of the checked choice
  QString listed;   // the listed activity under the cursor, when "Altro ..." is checked
};

class CompanyActivityTest : public testing_support::FreshInstallationTest {
 protected:
  static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
  // A radio or check box takes a click on its box, not on the empty width past its text.
  static void clickBox(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2)); }
  static void clickTab(QTabWidget& pages, const QString& caption) {
    QTabBar* bar = pages.tabBar();
    for (int i = 0; i < bar->count(); ++i)
      if (bar->tabText(i).trimmed() == caption && pages.isTabVisible(i))
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
  }
  static ShownActivity shown(TFormSysAzi& f) {
    ShownActivity s;
    for (int i = 0; i < f.PageControl->count(); ++i)
      if (f.PageControl->tabText(i).trimmed() == QStringLiteral("Attività"))
        s.pageShown = f.PageControl->isTabVisible(i);
    clickTab(*f.PageControl, QStringLiteral("Attività"));
    for (QRadioButton* r : {f.RadioButton_Abbigl, f.RadioButton_Alim, f.RadioButton_Conc, f.RadioButton_Gdo,
                            f.RadioButton_Studio, f.RadioButton_Conai, f.RadioButton_Altro, f.RadioButton_Nessuno})
      if (r->isChecked()) s.checked = r->text();
    if (f.RadioButton_Altro->isChecked() && f.List_Attivita->currentItem() != nullptr)
      s.listed = f.List_Attivita->currentItem()->text();
    return s;
  }
  // "Dati Azienda" from the main menu, `act` in its window.
  std::size_t openCompanyWindow(const std::function<void(TFormSysAzi&)>& act) {
    ModalScript script({On<TFormSysAzi>(act)});
    script.start();
    core::RunMainCommand(QStringLiteral("DatiAzienda"), view);
    return script.done();
  }
  static void chooseListed(TFormSysAzi& f, const QString& activity) {
    clickBox(f.RadioButton_Altro);
    if (!f.CheckBox_Scegli->isChecked()) clickBox(f.CheckBox_Scegli);
    const QList<QListWidgetItem*> items = f.List_Attivita->findItems(activity, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    f.List_Attivita->scrollToItem(items.first());
    QTest::mouseClick(f.List_Attivita->viewport(), Qt::LeftButton, {},
                      f.List_Attivita->visualItemRect(items.first()).center());
  }
  static void clickOk(TFormSysAzi& f) {
    for (QPushButton* b : f.findChildren<QPushButton*>())
      if (b->text() == QLatin1String("OK")) return click(b);
  }
};

TEST_F(CompanyActivityTest, TheActivityPageIsThereAtEveryOpeningOnTheCompanysActivity) {
  // The second opening: the page is there, on no activity yet; "Ferramenta" chosen, the question
  // left with Invio: nothing changes.
  ShownActivity second;
  ASSERT_EQ(openCompanyWindow([&](TFormSysAzi& f) {
              second = shown(f);
              chooseListed(f, QStringLiteral("Ferramenta"));
              port.pressInvioNext();
              clickOk(f);
            }),
            1u);
  EXPECT_TRUE(second.pageShown) << "the page \"Attività\" is gone at the second opening";
  EXPECT_EQ(second.checked, QStringLiteral("Nessuna"));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes()[0].text.startsWith(QStringLiteral("Confermi il cambio del tipo di Attività")));
  EXPECT_EQ(port.boxes()[0].defaultButton, core::DefaultButton::No);
  EXPECT_FALSE(setup::CompanyList().ActivityApplied);
  EXPECT_EQ(setup::LoadCompanyActivity().choice, ActivityChoice::Nessuna);

  // Again, "Sì": the activity is the company's.
  port.clear();
  ASSERT_EQ(openCompanyWindow([&](TFormSysAzi& f) {
              chooseListed(f, QStringLiteral("Ferramenta"));
              port.answerNext(1);
              clickOk(f);
            }),
            1u);
  EXPECT_TRUE(setup::CompanyList().ActivityApplied);
  EXPECT_EQ(setup::LoadCompanyActivity(),
            (setup::CompanyActivity{ActivityChoice::Altro, QStringLiteral("Ferramenta")}));

  // The next opening shows it, and "OK" on it, "Scegli" ticked, asks nothing and changes nothing.
  port.clear();
  ShownActivity third;
  ASSERT_EQ(openCompanyWindow([&](TFormSysAzi& f) {
              third = shown(f);
              clickBox(f.CheckBox_Scegli);
              ASSERT_TRUE(f.CheckBox_Scegli->isChecked());
              clickOk(f);
            }),
            1u);
  EXPECT_TRUE(third.pageShown);
  EXPECT_EQ(third.checked, QStringLiteral("Altro ..."));
  EXPECT_EQ(third.listed, QStringLiteral("Ferramenta"));
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  EXPECT_FALSE(setup::CompanyList().ActivityApplied);
}

// "Esempi": the example's activity page shows the kind of business the example is, and "OK" on it
// keeps the example's archives as they are.
TEST_F(CompanyActivityTest, AnExampleOpensOnItsOwnActivity) {
  const struct Case {
    int set;
    const char* checked;
    const char* listed;
  } cases[] = {{4, "Altro ...", "Abbigliamento"}, {20, "Contributo CONAI", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    port.clear();
    ShownActivity page;
    ModalScript script({On<setup::TFormEsempi>([&c](setup::TFormEsempi& f) {
                          f.JvImageComboBox1->setCurrentIndex(c.set);
                          f.accept();
                        }),
                        On<TFormSysAzi>([&](TFormSysAzi& f) {
                          page = shown(f);
                          clickOk(f);
                        })});
    script.start();
    core::RunMainCommand(QStringLiteral("Esempi"), view);
    ASSERT_EQ(script.done(), 2u);
    EXPECT_TRUE(page.pageShown);
    EXPECT_EQ(page.checked, QString::fromUtf8(c.checked));
    EXPECT_EQ(page.listed, QString::fromUtf8(c.listed));
    EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
    EXPECT_FALSE(setup::CompanyList().ActivityApplied) << "the example's archives were replaced";
  }
}

}  // namespace company_activity_test
