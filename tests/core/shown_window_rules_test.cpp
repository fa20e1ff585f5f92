// Every window as it shows (the rules the program installs at start, as the tests' main does):
// within the free area of its screen, also when its contents widen it after it was placed, and
// its text boxes at the start of their text however they were filled; Tab moves on from a text box
// and a tab widget's pages change by keys.
#include "core/forms/shown_window_rules.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/forms/invio_button.h"
#include "core/forms/text_box_tabs.h"
#include "core/rich_text.h"
#include "support/form_shots.h"
#include "support/search_box_keys.h"

namespace shown_window_rules_test {

QRect FreeArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

void Settle() {
  for (int turn = 0; turn < 3; ++turn) {
    QApplication::sendPostedEvents();
    QApplication::processEvents();
  }
}

// A window placed where its first size fits (centred on the office screen, as a kept window of
// 1024 pixels opens), then widened by its contents past the screen's right edge, as the line
// editor's "Vari" page widens it with figures of thirteen digits: it is moved back within.
TEST(ShownWindowRulesTest, AWindowWidenedByItsContentsStaysWithinTheScreen) {
  QWidget window;
  auto* content = new QWidget;
  (new QHBoxLayout(&window))->addWidget(content);
  window.setGeometry(171, 40, 1024, 500);
  window.show();
  Settle();
  ASSERT_TRUE(FreeArea().contains(window.frameGeometry()));
  content->setMinimumWidth(1289);
  Settle();
  EXPECT_GE(window.width(), 1289);
  EXPECT_TRUE(FreeArea().contains(window.frameGeometry()))
      << window.frameGeometry().x() << "," << window.frameGeometry().y() << " " << window.frameGeometry().width();
  EXPECT_EQ(testing_support::LayoutDefects(window), "");
  // Made larger than the screen (a size given by hand): as large as the free area.
  window.resize(1600, 900);
  Settle();
  EXPECT_TRUE(FreeArea().contains(window.frameGeometry()));
}

// A text box filled through its document before its window shows (the rich-text reader, as the
// side help pages and the mail texts are loaded) opens at the start of its text, not at its end.
TEST(ShownWindowRulesTest, ATextBoxFilledThroughItsDocumentOpensAtItsStart) {
  QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\r\n\\pard\\f0 ";
  for (int i = 1; i <= 60; ++i) rtf += "Riga " + QByteArray::number(i) + " della pagina di aiuto\\par\r\n";
  rtf += "}\r\n";
  QWidget window;
  auto* box = new QTextEdit;
  box->setObjectName(QStringLiteral("RichEdit1"));
  box->setReadOnly(true);
  (new QHBoxLayout(&window))->addWidget(box);
  window.resize(300, 160);
  ASSERT_TRUE(core::ReadRichText(rtf, *box->document()));
  window.show();
  Settle();
  EXPECT_EQ(box->verticalScrollBar()->value(), 0);
  EXPECT_EQ(box->textCursor().position(), 0);
  EXPECT_EQ(testing_support::LayoutDefects(window), "");
  // From then on the cursor is the user's: put at the end, it stays there.
  box->moveCursor(QTextCursor::End);
  window.hide();
  window.show();
  Settle();
  EXPECT_EQ(box->textCursor().position(), box->document()->characterCount() - 1);
}

// Invio in a field of a dialog: what the window says it presses (a button, said before or once
// shown, pressed only while shown; or nothing, "OK" or not); in a dialog that says nothing (Qt's
// own), the default its window made, or its "OK", never the button Qt would pick for standing
// first after the field.
TEST(ShownWindowRulesTest, InvioInAFieldPressesWhatTheWindowSays) {
  constexpr int kSaysNothingOfIt = -2, kSaysNothing = -1;
  struct Case {
    QStringList buttons;  // in their order after the field
    int madeDefault;      // -1: none
    const char* pressed;
    int says = kSaysNothingOfIt;  // the button Invio presses, as the window says it
    bool saidOnceShown = false;
    bool saidHidden = false;  // the button said is hidden once shown
  };
  const Case cases[] = {
      {{QStringLiteral("Cancella"), QStringLiteral("Annulla")}, -1, ""},
      {{QStringLiteral("Riporta il percorso di Default"), QStringLiteral("OK")}, -1, ""},
      {{QStringLiteral("OK"), QStringLiteral("Annulla")}, -1, "OK"},
      {{QStringLiteral("&Ok"), QStringLiteral("Annulla")}, -1, "&Ok"},
      {{QStringLiteral("Elimina"), QStringLiteral("Trova")}, 1, "Trova"},
      {{QStringLiteral("OK"), QStringLiteral("Annulla")}, -1, "", kSaysNothing},
      {{QStringLiteral("Cancella"), QStringLiteral("Seleziona")}, -1, "Seleziona", 1},
      {{QStringLiteral("Cancella"), QStringLiteral("Seleziona")}, -1, "Seleziona", 1, true},
      {{QStringLiteral("Seleziona"), QStringLiteral("Chiudi")}, -1, "", 0, false, true},
  };
  for (const Case& c : cases) {
    QDialog dialog;
    auto* layout = new QHBoxLayout(&dialog);
    auto* field = new QLineEdit;
    layout->addWidget(field);
    QStringList pressed;
    QList<QPushButton*> buttons;
    for (int i = 0; i < c.buttons.size(); ++i) {
      auto* b = new QPushButton(c.buttons[i]);
      layout->addWidget(b);
      if (i == c.madeDefault) b->setDefault(true);
      QObject::connect(b, &QPushButton::clicked, [&pressed, b] { pressed << b->text(); });
      buttons << b;
    }
    const auto say = [&] {
      if (c.says == kSaysNothing) core::InvioPressesNothing(dialog);
      if (c.says >= 0) core::InvioPresses(dialog, *buttons[c.says]);
    };
    if (!c.saidOnceShown) say();
    dialog.show();
    Settle();
    if (c.saidOnceShown) say();
    if (c.saidHidden) buttons[c.says]->hide();
    field->setFocus();
    QTest::keyClicks(field, "abc");
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
    const QString expected = QString::fromLatin1(c.pressed);
    EXPECT_EQ(pressed.join(u'|'), expected.isEmpty() ? QString() : expected + u'|' + expected)
        << c.buttons.join(u',').toStdString() << " says " << c.says;
  }
}

// A dialog shown and made active, as on the user's desktop.
void ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Invio in a grid, a list or a tree of a dialog whose Invio presses "OK", pressed where the focus
// is after a click on a row (and in a cell typed into): the grid lets the key through, and it
// presses nothing, the user being at work in the grid; from the field beside it, "OK"; from the
// list too once the window says its list is the choice.
TEST(ShownWindowRulesTest, InvioLetThroughByAGridPressesNothing) {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* field = new QLineEdit;
  auto* table = new QTableWidget(3, 2);
  auto* list = new QListWidget;
  list->addItems({QStringLiteral("Clienti"), QStringLiteral("Fornitori")});
  auto* tree = new QTreeWidget;
  for (const char* page : {"Automatismi", "Gestire"}) new QTreeWidgetItem(tree, {QString::fromLatin1(page)});
  auto* ok = new QPushButton(QStringLiteral("OK"));
  for (QWidget* w : std::initializer_list<QWidget*>{field, table, list, tree, ok}) layout->addWidget(w);
  core::InvioPresses(dialog, *ok);
  int pressed = 0;
  QObject::connect(ok, &QPushButton::clicked, [&pressed] { ++pressed; });
  ASSERT_NO_FATAL_FAILURE(ShowActive(dialog));
  const struct {
    const char* name;
    QAbstractItemView* view;
    const char* typed;
  } cases[] = {{"grid", table, ""}, {"grid, a cell typed", table, "7"}, {"list", list, ""}, {"tree", tree, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect cell = c.view->visualRect(c.view->model()->index(0, 0));
    QTest::mouseClick(c.view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(dialog.isVisible());
  }
  QTest::mouseClick(field, Qt::LeftButton);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(pressed, 1) << "the field beside the grids lets Invio press \"OK\"";
  // A window whose list is the choice says so: Invio there presses "OK" too.
  core::InvioFromListsPresses(dialog);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(pressed, 2);
}

// Tab in a text box moves to the next field, whichever kind of box, and types nothing; Ctrl+Tab
// types a tab. A box that is a document (a letter) keeps Tab typing a tab.
TEST(ShownWindowRulesTest, TabMovesOnFromATextBoxAndCtrlTabTypesATab) {
  using testing_support::PressWhereTheFocusIs;
  QDialog window;
  auto* layout = new QVBoxLayout(&window);
  auto* subject = new QLineEdit;
  auto* body = new QTextEdit;
  auto* notes = new QPlainTextEdit;
  auto* letter = new QTextEdit;
  core::KeepTabTypingIn(*letter);
  for (QWidget* w : std::initializer_list<QWidget*>{subject, body, notes, letter}) layout->addWidget(w);
  body->setPlainText(QStringLiteral("Gentile Cliente,"));
  ShowActive(window);

  QTest::mouseClick(subject, Qt::LeftButton);
  PressWhereTheFocusIs(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), body);
  PressWhereTheFocusIs(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), notes);
  PressWhereTheFocusIs(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), letter);
  EXPECT_EQ(body->toPlainText().toStdString(), "Gentile Cliente,");
  EXPECT_EQ(notes->toPlainText().toStdString(), "");
  PressWhereTheFocusIs(Qt::Key_Tab);  // the letter's own tab
  EXPECT_EQ(QApplication::focusWidget(), letter);
  EXPECT_EQ(letter->toPlainText().toStdString(), "\t");

  QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
  PressWhereTheFocusIs(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), body);
  EXPECT_EQ(body->toPlainText().toStdString(), "\tGentile Cliente,");
}

// A tab widget's pages changed from the keyboard wherever the focus is in it (a grid, a field, a
// field): Ctrl+PgDn and Ctrl+Tab forward, Ctrl+PgUp and Ctrl+Shift+Tab back, round the ends, a
// disabled tab passed over; its tab bar is a stop of Tab.
TEST(ShownWindowRulesTest, ATabWidgetsPagesChangeByKeys) {
  using testing_support::PressWhereTheFocusIs;
  QDialog window;
  auto* before = new QLineEdit;
  auto* tabs = new QTabWidget;
  auto* grid = new QTableWidget(3, 3);
  auto* search = new QLineEdit;
  auto* notes = new QPlainTextEdit;
  tabs->addTab(grid, QStringLiteral("Righe"));
  tabs->addTab(search, QStringLiteral("Cerca"));
  tabs->addTab(new QLineEdit, QStringLiteral("Chiuso"));
  tabs->setTabEnabled(2, false);
  tabs->addTab(notes, QStringLiteral("Note"));
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(before);
  layout->addWidget(tabs);
  ShowActive(window);

  QTest::mouseClick(before, Qt::LeftButton);
  PressWhereTheFocusIs(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), tabs->tabBar());

  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
  ASSERT_EQ(QApplication::focusWidget(), grid);
  struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int page;
  };
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
  const Press presses[] = {{Qt::Key_PageDown, ctrl, 1}, {Qt::Key_PageDown, ctrl, 3},     {Qt::Key_PageDown, ctrl, 0},
                           {Qt::Key_PageUp, ctrl, 3},   {Qt::Key_Backtab, ctrlShift, 1}, {Qt::Key_Tab, ctrl, 3},
                           {Qt::Key_PageDown, ctrl, 0}};
  for (const Press& p : presses) {
    PressWhereTheFocusIs(p.key, p.modifiers);
    EXPECT_EQ(tabs->currentIndex(), p.page) << "after the key " << p.key << " from the page before";
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(QApplication::focusWidget()->isVisible()) << "the focus stayed in the page left";
  }
  // In a text box Ctrl+Tab types a tab; Ctrl+PgDn still changes page.
  tabs->setCurrentIndex(3);
  ASSERT_EQ(QApplication::focusWidget(), notes);
  PressWhereTheFocusIs(Qt::Key_Tab, ctrl);
  EXPECT_EQ(tabs->currentIndex(), 3);
  EXPECT_EQ(notes->toPlainText().toStdString(), "\t");
}

}  // namespace shown_window_rules_test
