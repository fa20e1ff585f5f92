// " Elenco Tabelle" (the table to copy into a value table): a table reached in the list with the
// keys (Down, Up, Home, End, PgDn) is previewed as a click previews it, and Invio takes that table.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <vector>

#include "core/forms/table_list_form.h"
#include "core/grid_sort.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"
#include "support/modal_script.h"
#include "support/selecting_controls.h"

namespace table_list_keys_test {

using core::TFormLeggiTab;
using testing_support::ModalScript;

class TableListKeysTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    core::WorkingFolders().DataFolder = dataFolder();
    core::WorkingFolders().SysFolder = dataFolder();
    core::WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(dataFolder());
    writeFile(QStringLiteral("Agenti.tab"), "1\r\nRossi Mario\r\n");
    writeFile(QStringLiteral("Pagamenti.tab"), "RD\r\nRimessa diretta\r\n");
    writeFile(QStringLiteral("Zone.tab"), "N\r\nNord Italia\r\n");
    core::InstallTableListForm();
  }
};

struct Shown {
  QString highlighted, previewTitle, firstComment;
  bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << s.highlighted.toStdString() << " | " << s.previewTitle.toStdString() << " | "
             << s.firstComment.toStdString();
}

Shown ShownIn(const TFormLeggiTab& f) {
  const QTableWidgetItem* comment = f.StringGrid1->item(0, 1);
  return {f.ListBox1->currentItem() ? f.ListBox1->currentItem()->text() : QString(), f.GroupBox2->title(),
          comment ? comment->text() : QString()};
}

// "OK" takes the highlighted table (Invio in the list is no choice of its own: the window's
// choices are "OK" and a double click).
void ClickOk(TFormLeggiTab& f) {
  QAbstractButton* ok = nullptr;
  for (QAbstractButton* b : f.findChildren<QAbstractButton*>())
    if (b->text() == QStringLiteral("OK")) ok = b;
  ASSERT_NE(ok, nullptr);
  QTest::mouseClick(ok, Qt::LeftButton);
}

TEST_F(TableListKeysTest, ATableReachedWithTheKeysIsPreviewedAndTaken) {
  const struct {
    std::vector<int> keys;  // pressed in the list after a click on "Agenti"
    const char* table;
  } cases[] = {
      {{Qt::Key_Down}, "Pagamenti"},
      {{Qt::Key_End}, "Zone"},
      {{Qt::Key_PageDown}, "Zone"},
      {{Qt::Key_End, Qt::Key_Up}, "Pagamenti"},
      {{Qt::Key_End, Qt::Key_Home}, "Agenti"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    bool stillOpen = true;
    ModalScript script({[&](QWidget* w) {
      auto* f = dynamic_cast<TFormLeggiTab*>(w);
      if (f == nullptr) return false;
      QListWidget* list = f->ListBox1;
      const auto clickOn = [list](const QString& name) {
        QListWidgetItem* item = list->findItems(name, Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr) << name.toStdString();
        testing_support::ClickItem(list, list->indexFromItem(item));
      };
      // The other road to the same table: a click on it.
      clickOn(QString::fromLatin1(c.table));
      const Shown clicked = ShownIn(*f);
      EXPECT_EQ(clicked.highlighted, QString::fromLatin1(c.table));
      clickOn(QStringLiteral("Agenti"));
      for (int key : c.keys) testing_support::PressWhereFocus(key);
      EXPECT_EQ(ShownIn(*f), clicked);
      ClickOk(*f);
      stillOpen = f->isVisible();
      if (stillOpen) f->reject();
      return true;
    }});
    script.start();
    const bool chosen =
        core::ChooseTableFromList(QStringLiteral("File tabella da copiare"), QStringLiteral("Zone.tab"), "tab");
    ASSERT_EQ(script.done(), 1u) << "the list did not open";
    EXPECT_FALSE(stillOpen) << "OK takes the table";
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(core::TableList().ChosenTableFile.endsWith(QString::fromLatin1(c.table) + QStringLiteral(".tab")))
        << core::TableList().ChosenTableFile.toStdString();
  }
}

// A list where the current table is none of those listed: reached with Tab it highlights none and
// keeps that table, which "OK" takes.
TEST_F(TableListKeysTest, TheListTakingTheFocusKeepsTheCurrentTable) {
  Shown shown;
  ModalScript script({[&](QWidget* w) {
    auto* f = dynamic_cast<TFormLeggiTab*>(w);
    if (f == nullptr) return false;
    // From "Visualizza Anteprima" (clicked twice: ticked again), Shift+Tab back to the list.
    testing_support::ClickToFocus(f->CheckBox1);
    testing_support::ClickToFocus(f->CheckBox1);
    EXPECT_TRUE(f->CheckBox1->isChecked());
    for (int i = 0; i < 6 && QApplication::focusWidget() != f->ListBox1; ++i)
      testing_support::PressWhereFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f->ListBox1);
    shown = ShownIn(*f);
    ClickOk(*f);
    if (f->isVisible()) f->reject();
    return true;
  }});
  script.start();
  EXPECT_TRUE(core::ChooseTableFromList(QStringLiteral("File tabella da copiare"), QStringLiteral("Nuova.tab"), "tab"));
  EXPECT_EQ(script.done(), 1u);
  EXPECT_EQ(shown, (Shown{QString(), QStringLiteral(" Anteprima: Nuova "), QString()}));
  EXPECT_TRUE(core::TableList().ChosenTableFile.endsWith(QStringLiteral("Nuova.tab"), Qt::CaseInsensitive))
      << core::TableList().ChosenTableFile.toStdString();
}

}  // namespace table_list_keys_test
