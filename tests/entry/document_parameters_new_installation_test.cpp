// The document parameters window of a new installation, reached from the parameters command:
// the "Moduli" page proposes each kind's own layouts, none twice, each name shown whole; the
// withholding's deadline ledger is one the installation has, named beside its number.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "core/command_routines.h"
#include "core/forms/page_tree_items.h"
#include "core/users.h"
#include "entry/document_parameters_dialog.h"
#include "entry/forms/document_parameters_form.h"
#include "support/folder_bytes.h"
#include "support/form_shots.h"
#include "support/fresh_installation_test.h"
#include "support/logged_user.h"

namespace {

using entry::TFormSysFat;

// Runs the real window on the kind the command opens, lets a test act on it, then cancels.
class ActingDialog : public entry::DocumentParametersDialog {
 public:
  std::function<void(TFormSysFat&)> act;
  int opened = 0;
  bool run(entry::DocumentParametersSession& session) override {
    TFormSysFat form(session);
    form.show();
    ++opened;
    act(form);
    form.reject();
    return false;
  }
};

// The page the user reaches by clicking its node in the tree.
void ClickPageNode(TFormSysFat& form, int page) {
  QTreeWidgetItem* node = nullptr;
  for (int i = 0; i < form.TreeView1->topLevelItemCount() && node == nullptr; ++i)
    node = core::FindPageTreeItem(form.TreeView1->topLevelItem(i), page);
  ASSERT_NE(node, nullptr) << page;
  QTest::mouseClick(form.TreeView1->viewport(), Qt::LeftButton, {}, form.TreeView1->visualItemRect(node).center());
}

class NewInstallationParametersTest : public testing_support::FreshInstallationTest {
 protected:
  void SetUp() override {
    FreshInstallationTest::SetUp();
    core::CommandRoutines().Routines["ChooseDocumentSeries"] = [](const QStringList&) { return true; };
    entry::InstallDocumentParametersDialog(&dialog);
  }
  void TearDown() override {
    entry::InstallDocumentParametersDialog(nullptr);
    FreshInstallationTest::TearDown();
  }
  void open(int kind) { core::CallCommandRoutine("OpenDocumentParameters", {QString::number(kind), "0"}); }
  ActingDialog dialog;
};

// A user who may only look at the parameters opens the kind's window, which says so: OK, the
// imports, the defaults, a module's layout and the e-mail text's file are off, its grids take no
// typing, and a new installation's files are as they were (the first read's layouts not kept).
TEST_F(NewInstallationParametersTest, AReadOnlyUserReadsTheParametersAndWritesNothing) {
  testing_support::LogInUserWith({{17, 'N'}});
  const testing_support::FolderBytes before = testing_support::ReadTreeBytes(dataFolder());
  dialog.act = [&](TFormSysFat& form) {
    EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral(" (sola lettura)"))) << form.windowTitle().toStdString();
    EXPECT_FALSE(form.BitBtn1->isEnabled()) << "OK";
    EXPECT_FALSE(form.Button_def2->isEnabled()) << "Ripristina";
    for (const char* name : {"Button_Mod1", "Button_SalvaTesto"}) {
      auto* button = form.findChild<QWidget*>(QLatin1String(name));
      if (button) EXPECT_FALSE(button->isEnabled()) << name;
    }
    for (QAbstractItemView* grid : form.findChildren<QAbstractItemView*>())
      EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers) << grid->objectName().toStdString();
    QTest::keyClick(&form, Qt::Key_Return);
  };
  open(4);
  EXPECT_EQ(dialog.opened, 1);
  QStringList changed = testing_support::ChangedPaths(before, testing_support::ReadTreeBytes(dataFolder()));
  changed.removeIf([](const QString& path) { return path.endsWith(QStringLiteral(".pos")); });
  EXPECT_EQ(changed.join(u' ').toStdString(), "");
}

TEST_F(NewInstallationParametersTest, ModulesProposeTheKindsOwnLayoutsOnceWithTheirNamesWhole) {
  struct Case {
    int kind;
    const char* modules[6];
  };
  const Case cases[] = {
      {1, {"Fattura Def", "", "", "", "", "FAT058 Fattura con ritenuta"}},
      {2, {"DdT Def", "", "", "", "", ""}},
      {3, {"Ordine Def", "", "", "", "", ""}},
      {4, {"Preventivo Def", "", "", "", "", "PRE058 Preventivo con ritenuta"}},
      {5, {"Fattura Acq Def", "", "", "", "", "FAT058 Fattura con ritenuta"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    QStringList shown;
    QList<int> highlighted;  // the modules whose edit wears the colour of the chosen entry
    std::string cut = "not opened";
    dialog.act = [&](TFormSysFat& form) {
      ClickPageNode(form, 21);
      for (int k = 1; k <= 6; ++k) {
        auto* edit = form.findChild<QLineEdit*>(QStringLiteral("Edit_%1").arg(k));
        shown << (edit != nullptr && edit->isVisible() ? edit->text() : QStringLiteral("(not shown)"));
        if (edit != nullptr && edit->styleSheet().contains(QStringLiteral("#fed2cb"))) highlighted << k;
      }
      testing_support::SaveFormShot(form, QStringLiteral("TFormSysFat_Moduli_%1").arg(c.kind));
      cut = testing_support::CutTexts(form);
    };
    open(c.kind);
    QStringList expected;
    for (const char* m : c.modules) expected << QString::fromUtf8(m);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(highlighted, QList<int>{1});  // the default module, the first ticked
    EXPECT_EQ(cut, "");
  }
  EXPECT_EQ(dialog.opened, 5);
}

// Ticking the withholding's deadline ledger shows the name of the ledger its default number is.
TEST_F(NewInstallationParametersTest, TheWithholdingDeadlineLedgerIsOneTheInstallationHas) {
  int number = 0;
  QString name;
  dialog.act = [&](TFormSysFat& form) {
    ClickPageNode(form, 11);
    auto* schedule = form.findChild<QCheckBox*>(QStringLiteral("CheckBox21"));
    ASSERT_NE(schedule, nullptr);
    ASSERT_FALSE(schedule->isChecked());
    QTest::mouseClick(schedule, Qt::LeftButton, {}, QPoint(8, schedule->height() / 2));
    ASSERT_TRUE(schedule->isChecked());
    number = form.Controls().value(QStringLiteral("SpinEdit5"));
    auto* label = form.findChild<QLabel*>(QStringLiteral("Label82"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    name = label->text();
  };
  open(1);
  EXPECT_EQ(dialog.opened, 1);
  EXPECT_EQ(number, 4);
  EXPECT_EQ(name, QStringLiteral("Ritenute d'acconto"));
}

}  // namespace
