// The tree of search groups edited: a group reached with the keys (arrows, PgDn, Home/End, Left to
// close a group) shows its name below the tree and offers "Rinomina" and "Cancella" as a click on it
// does, and "Rinomina" renames that group.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "accounts/code_groups.h"
#include "accounts/forms/cash_book_forms.h"
#include "accounts/forms/code_group_form.h"
#include "support/data_folder_test.h"
#include "support/modal_script.h"
#include "support/selecting_controls.h"

namespace code_group_keys_test {

using accounts::GroupTreeKind;
using accounts::TFormGruppi;
using testing_support::ModalScript;

constexpr int kSet = 2;

// What the window shows of the group highlighted in the tree.
struct Shown {
  QString highlighted, name, shortName;
  bool renameOffered = false, deleteOffered = false;
  bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << s.highlighted.toStdString() << " | " << s.name.toStdString() << " | " << s.shortName.toStdString()
             << " | " << s.renameOffered << s.deleteOffered;
}

Shown ShownIn(const TFormGruppi& f) {
  const QTreeWidgetItem* current = f.TreeView1->currentItem();
  return {current != nullptr ? current->text(0) : QString(), f.LabelName->text(), f.EditShort->text(),
          f.Button_Rinomina->isEnabled(), f.Button_Cancella->isEnabled()};
}

void ClickGroup(TFormGruppi& f, const QString& name) {
  EXPECT_TRUE(testing_support::ClickTreeItem(f.TreeView1, name)) << name.toStdString();
}

class CodeGroupKeysTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    accounts::InstallCashBookForms();
  }
  // Zona > Nord, Centro, Sud; Settore; Clienti del centro storico (longer than the short box).
  static void saveTree() {
    accounts::CodeGroupTree tree;
    const auto add = [&tree](const accounts::GroupPlace& at, const char* name, bool sub) {
      accounts::AddGroup(tree, at, QString::fromLatin1(name), sub, GroupTreeKind::Searches);
    };
    add({}, "Zona", false);
    add({0}, "Nord", true);
    add({0, 0}, "Centro", false);
    add({0, 1}, "Sud", false);
    add({0}, "Settore", false);
    add({1}, "Clienti del centro storico", false);
    ASSERT_TRUE(accounts::SaveGroupTree(tree, GroupTreeKind::Searches, kSet, false));
  }
  // The tree opened to be edited, as the archive's search window opens it; act, then "Salva ed Esci".
  static void editTree(const std::function<void(TFormGruppi&)>& act) {
    ModalScript script({[act](QWidget* w) {
      auto* f = dynamic_cast<TFormGruppi*>(w);
      if (f == nullptr) return false;
      act(*f);
      if (f->isVisible()) QTest::mouseClick(f->Button_Salva, Qt::LeftButton);
      return true;
    }});
    script.start();
    accounts::ChooseCodeGroup({.setNumber = kSet, .kind = GroupTreeKind::Searches, .editOnly = true});
    EXPECT_EQ(script.done(), 1u) << "the tree did not open";
  }
  static QStringList names(const accounts::CodeGroupTree& tree) {
    QStringList all;
    for (const accounts::CodeGroup& g : tree) all << g.name << names(g.children);
    return all;
  }
};

TEST_F(CodeGroupKeysTest, AGroupReachedWithTheKeysIsShownAndRenamed) {
  const struct {
    std::vector<int> keys;  // pressed in the tree after a click on "Zona"
    const char* group;
  } cases[] = {
      {{Qt::Key_Down}, "Nord"},
      {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, "Settore"},
      {{Qt::Key_End}, "Clienti del centro storico"},
      {{Qt::Key_End, Qt::Key_Up}, "Settore"},
      {{Qt::Key_PageDown}, "Clienti del centro storico"},
      {{Qt::Key_Left, Qt::Key_Down}, "Settore"},
      {{Qt::Key_End, Qt::Key_Home, Qt::Key_Down}, "Nord"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    saveTree();
    const QString group = QString::fromLatin1(c.group);
    // The other road to the same group: a click on it.
    Shown clicked;
    editTree([&](TFormGruppi& f) {
      ClickGroup(f, group);
      clicked = ShownIn(f);
    });
    EXPECT_EQ(clicked.name, group);
    EXPECT_TRUE(clicked.renameOffered);

    const QStringList before = names(accounts::LoadGroupTree(GroupTreeKind::Searches, kSet));
    editTree([&](TFormGruppi& f) {
      ClickGroup(f, QStringLiteral("Zona"));
      for (int key : c.keys) testing_support::PressWhereFocus(key);
      EXPECT_EQ(ShownIn(f), clicked);
      testing_support::ClickToFocus(f.EditName);
      testing_support::TypeWhereFocus(QStringLiteral("Rinominato"));
      QTest::mouseClick(f.Button_Rinomina, Qt::LeftButton);
      EXPECT_EQ(f.LabelName->text(), QStringLiteral("Rinominato"));
    });
    QStringList expected = before;
    expected.replace(before.indexOf(group), QStringLiteral("Rinominato"));
    EXPECT_EQ(names(accounts::LoadGroupTree(GroupTreeKind::Searches, kSet)), expected);
  }
}

}  // namespace code_group_keys_test
