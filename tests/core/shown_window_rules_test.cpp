// Every window as it shows (the rules the program installs at start, as the tests' main does):
// within the free area of its screen, also when its contents widen it after it was placed, and
// its text boxes at the start of their text however they were filled.
#include "core/forms/shown_window_rules.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "core/forms/invio_button.h"
#include "core/rich_text.h"
#include "support/form_shots.h"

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

}  // namespace shown_window_rules_test
