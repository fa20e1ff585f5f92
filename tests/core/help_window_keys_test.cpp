// The help window's index moved with the keys (arrows, Home/End, Right to open a folder): the topic
// reached shows its page as a click on it does, "Indietro" and "Avanti" go through the pages so
// shown with the index following them, and the index taking the focus changes no page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "core/forms/help_window_form.h"
#include "core/help_window.h"
#include "support/data_folder_test.h"
#include "support/modal_script.h"
#include "support/selecting_controls.h"

namespace help_window_keys_test {

using core::TFormHelpHtml;
using testing_support::ModalScript;

// What the window shows: the topic the index highlights, the page's title, "Indietro" and "Avanti".
struct Shown {
  QString highlighted, page;
  bool back = false, forward = false;
  bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << s.highlighted.toStdString() << " | " << s.page.toStdString() << " | " << s.back << s.forward;
}

Shown ShownIn(const TFormHelpHtml& f) {
  const QTreeWidgetItem* current = f.TreeView1->currentItem();
  return {current != nullptr ? current->text(0) : QString(),
          f.WebBrowser1->toPlainText().section(QLatin1Char('\n'), 0, 0), f.BitBtn_Ind->isEnabled(),
          f.BitBtn_Av->isEnabled()};
}

void ClickTopic(TFormHelpHtml& f, const QString& title) {
  EXPECT_TRUE(testing_support::ClickTreeItem(f.TreeView1, title)) << title.toStdString();
}

class HelpWindowKeysTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    for (const char* page : {"introduzione", "anagrafica/clienti", "anagrafica/fornitori", "vendite/fatture", "note"})
      writeFile(QStringLiteral("Manuale/%1.html").arg(QLatin1String(page)),
                QStringLiteral("<h1>Pagina %1</h1><p>Testo.</p>").arg(QLatin1String(page)).toUtf8());
    // "note.html" is a page of no topic.
    writeFile(QStringLiteral("Manuale/IndiceHelp.txt"),
              "1|Introduzione|introduzione.html\r\n2|Anagrafica|\r\n\t12|Clienti|anagrafica\\clienti.html\r\n"
              "\t13|Fornitori|anagrafica\\fornitori.html\r\n3|Vendite|\r\n\t30|Fatture|vendite\\fatture.html\r\n");
    previous_ = core::InstalledHelpWindowDialog();
    core::InstallHelpWindowForm();
  }
  void TearDown() override {
    core::InstallHelpWindowDialog(previous_);
    FormsTest::TearDown();
  }
  // The window a form's "Help" opens on the page; act on it, then Esc.
  static void openOn(const QString& page, const std::function<void(TFormHelpHtml&)>& act) {
    ModalScript script({[act](QWidget* w) {
      auto* f = qobject_cast<TFormHelpHtml*>(w);
      if (f == nullptr) return false;
      act(*f);
      f->close();
      return true;
    }});
    script.start();
    core::ShowHelpPage(page);
    EXPECT_EQ(script.done(), 1u) << "the help window did not open";
  }

 private:
  core::HelpWindowDialog* previous_ = nullptr;
};

TEST_F(HelpWindowKeysTest, ATopicReachedWithTheKeysShowsItsPage) {
  const struct {
    std::vector<int> keys;  // pressed in the index after a click on "Introduzione"
    const char* topic;
  } cases[] = {
      {{Qt::Key_Down, Qt::Key_Down}, "Clienti"},
      {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, "Fornitori"},
      {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, "Clienti"},
      {{Qt::Key_End, Qt::Key_Right, Qt::Key_Down}, "Fatture"},
      {{Qt::Key_End, Qt::Key_Home, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, "Fornitori"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.topic);
    // The other road to the same topic: a click on it.
    Shown clicked;
    openOn(QStringLiteral("anagrafica\\clienti"), [&](TFormHelpHtml& f) {
      ClickTopic(f, QStringLiteral("Introduzione"));
      ClickTopic(f, QString::fromLatin1(c.topic));
      clicked = ShownIn(f);
    });
    EXPECT_EQ(clicked.highlighted, QString::fromLatin1(c.topic));
    openOn(QStringLiteral("anagrafica\\clienti"), [&](TFormHelpHtml& f) {
      ClickTopic(f, QStringLiteral("Introduzione"));
      for (int key : c.keys) testing_support::PressWhereFocus(key);
      EXPECT_EQ(ShownIn(f), clicked);
    });
  }
}

TEST_F(HelpWindowKeysTest, IndietroAndAvantiGoThroughThePagesTheKeysShowed) {
  openOn(QStringLiteral("anagrafica\\clienti"), [&](TFormHelpHtml& f) {
    ClickTopic(f, QStringLiteral("Introduzione"));
    for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}) testing_support::PressWhereFocus(key);
    EXPECT_EQ(ShownIn(f), (Shown{"Fornitori", "Pagina anagrafica/fornitori", true, false}));
    const Shown steps[] = {{"Clienti", "Pagina anagrafica/clienti", true, true},
                           {"Introduzione", "Pagina introduzione", true, true},
                           {"Clienti", "Pagina anagrafica/clienti", false, true}};
    for (const Shown& step : steps) {
      QTest::mouseClick(f.BitBtn_Ind, Qt::LeftButton);
      EXPECT_EQ(ShownIn(f), step);
    }
    QTest::mouseClick(f.BitBtn_Av, Qt::LeftButton);
    EXPECT_EQ(ShownIn(f), (Shown{"Introduzione", "Pagina introduzione", true, true}));
    // Back in the index: a key goes on from the topic shown.
    ClickTopic(f, QStringLiteral("Introduzione"));
    testing_support::PressWhereFocus(Qt::Key_End);
    EXPECT_EQ(ShownIn(f), (Shown{"Vendite", "Pagina introduzione", true, true})) << "a folder of no page leaves it";
  });
}

TEST_F(HelpWindowKeysTest, ThePageOfNoTopicStaysWhenTheIndexTakesTheFocus) {
  openOn(QStringLiteral("note"), [&](TFormHelpHtml& f) {
    f.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(ShownIn(f).page.toStdString(), "Pagina note") << "the window opened";
    // From the page, Tab round to the index.
    testing_support::ClickToFocus(f.WebBrowser1);
    for (int i = 0; i < 10 && QApplication::focusWidget() != f.TreeView1; ++i)
      testing_support::PressWhereFocus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.TreeView1);
    EXPECT_EQ(ShownIn(f).page.toStdString(), "Pagina note");
  });
}

}  // namespace help_window_keys_test
