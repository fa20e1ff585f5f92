// The check of the controls that do nothing (tests/support/dead_controls.h), on a window made here
// over the sources of a fixture tree (tests/data/dead_controls/tree): each way a control (a
// button, a box, an input) is reached, by a connection or by a reading in the sources, and each
// way it is not (placed through a brace list or a helper, read only by another window); the
// making of a caption two windows share is looked for first in the files of the window that
// shows it.
#include "support/dead_controls.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "support/control_sources.h"
#include "support/data_folder_test.h"

namespace {

using testing_support::DeadControls;

// The window the fixture tree's shop/forms/shop_window.h declares: its files come first where
// another window shows the same captions.
class ShopWindow : public QDialog {};
// A panel of the tree's kit (kit/forms/row_panel.h), a part of the window: its files are the
// window's, not those of another window that holds one too.
class RowPanel : public QWidget {};

QStringList DeadControlLines(const QWidget& form) {
  QStringList lines;
  for (const testing_support::DeadControl& d : DeadControls(form)) lines << d.line();
  return lines;
}

}  // namespace

TEST(DeadControlsTest, NamesEachControlNothingConnectsOrReads) {
  const testing_support::ControlSourcesRoot tree(testing_support::TestDataPath(QStringLiteral("dead_controls/tree")));
  ShopWindow form;
  auto* layout = new QVBoxLayout(&form);
  const auto add = [&](QWidget* w) {
    layout->addWidget(w);
    return w;
  };
  // Push and tool buttons: connected, or not.
  QObject::connect(static_cast<QPushButton*>(add(new QPushButton(QStringLiteral("Collegato")))), &QPushButton::clicked,
                   &form, &QDialog::accept);
  add(new QPushButton(QStringLiteral("Nessuno")));
  auto* menuButton = static_cast<QPushButton*>(add(new QPushButton(QStringLiteral("Menu"))));
  auto* buttonMenu = new QMenu(&form);
  QObject::connect(buttonMenu->addAction(QStringLiteral("Dal menu del tasto")), &QAction::triggered, &form,
                   &QDialog::reject);
  menuButton->setMenu(buttonMenu);
  static_cast<QToolButton*>(add(new QToolButton))->setText(QStringLiteral("Vuoto"));  // pressed by Qt's own only
  auto* find = new QAction(QStringLiteral("Cerca"), &form);
  static_cast<QToolButton*>(add(new QToolButton))->setDefaultAction(find);
  auto* open = new QAction(QStringLiteral("Apri elenco"), &form);
  QObject::connect(open, &QAction::triggered, &form, &QDialog::accept);
  static_cast<QToolButton*>(add(new QToolButton))->setDefaultAction(open);
  // A box of buttons whose acceptance only is connected.
  auto* box = static_cast<QDialogButtonBox*>(add(new QDialogButtonBox));
  box->addButton(QStringLiteral("Conferma"), QDialogButtonBox::AcceptRole);
  box->addButton(QStringLiteral("Rinuncia"), QDialogButtonBox::RejectRole);
  QObject::connect(box, &QDialogButtonBox::accepted, &form, &QDialog::accept);
  // A menu bar: an item connected, one not, a separator, a submenu whose menu is connected, a
  // checkable item whose making the sources do not hold.
  auto* bar = new QMenuBar(&form);
  layout->setMenuBar(bar);
  QMenu* file = bar->addMenu(QStringLiteral("File"));
  QObject::connect(file->addAction(QStringLiteral("Apri")), &QAction::triggered, &form, &QDialog::accept);
  file->addAction(QStringLiteral("Chiudi"));
  file->addSeparator();
  QMenu* recent = file->addMenu(QStringLiteral("Recenti"));
  recent->addAction(QStringLiteral("Uno"));
  recent->addAction(QStringLiteral("Due"));
  QObject::connect(recent, &QMenu::triggered, &form, &QDialog::accept);
  file->addAction(QStringLiteral("Mostra griglia"))->setCheckable(true);
  // Check boxes: connected, read in the sources in their ways, or neither.
  QObject::connect(static_cast<QCheckBox*>(add(new QCheckBox(QStringLiteral("Collegata")))), &QCheckBox::toggled, &form,
                   &QDialog::accept);
  for (const QString& caption :
       {QStringLiteral("Letta al salvataggio"), QStringLiteral("Mai letta"), QStringLiteral("Quantità letta"),
        QStringLiteral("Legata a un campo"), QStringLiteral("Decodificare gli articoli anche per \"Codice\""),
        QStringLiteral("Locale letta"), QStringLiteral("Non nei sorgenti")})
    add(new QCheckBox(caption));
  // Found by its object name in the statement that tags it, not in the one that makes it.
  add(new QCheckBox(QStringLiteral("Etichettata")))->setObjectName(QStringLiteral("CheckBox_Tag"));
  // Radio buttons: a group read through its name, a pair read from one of them.
  auto* choice = static_cast<QGroupBox*>(add(new QGroupBox(QStringLiteral(" Scelta "))));
  auto* choiceLayout = new QVBoxLayout(choice);
  auto* group = new QButtonGroup(&form);
  for (const QString& caption : {QStringLiteral("Prima"), QStringLiteral("Seconda")}) {
    auto* radio = new QRadioButton(caption, choice);
    choiceLayout->addWidget(radio);
    group->addButton(radio);
  }
  auto* pair = add(new QWidget);
  auto* pairLayout = new QVBoxLayout(pair);
  pairLayout->addWidget(new QRadioButton(QStringLiteral("tutti i dati"), pair));
  pairLayout->addWidget(new QRadioButton(QStringLiteral("il dettaglio"), pair));
  // Radio buttons whose making the sources do not hold (captions from the logic): not judged.
  auto* unknown = add(new QGroupBox(QStringLiteral(" Da un elenco ")));
  auto* unknownLayout = new QVBoxLayout(unknown);
  unknownLayout->addWidget(new QRadioButton(QStringLiteral("Voce fuori dai sorgenti"), unknown));
  unknownLayout->addWidget(new QRadioButton(QStringLiteral("Altra voce fuori dai sorgenti"), unknown));
  // Inputs: combo boxes read in the sources (an editable one, whose line edit is Qt's), one only
  // filled and set, one connected, one whose making the sources do not hold; a line edit whose
  // text is read, one that only shows; notes typed, one read and one not, and a text that only
  // shows; a date read; choices bound to a field, one of a record; spin boxes made without an
  // object name (found as a member and as locals of the window's sources).
  const auto named = [&](QWidget* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return add(w);
  };
  static_cast<QComboBox*>(named(new QComboBox, "ComboBox_Letta"))->setEditable(true);
  named(new QComboBox, "ComboBox_Mai");
  QObject::connect(static_cast<QComboBox*>(named(new QComboBox, "ComboBox_Collegata")), &QComboBox::activated, &form,
                   &QDialog::accept);
  named(new QComboBox, "ComboBox_Fuori");
  // The own pop-up menus of a line edit, a note and a text: one command connected, three not.
  static_cast<QLineEdit*>(named(new QLineEdit, "Edit_Testo"))->addAction(QStringLiteral("Svuota"));
  static_cast<QLineEdit*>(named(new QLineEdit, "Edit_Mostra"))->setReadOnly(true);
  auto* note = static_cast<QPlainTextEdit*>(named(new QPlainTextEdit, "Memo_Note"));
  note->setContextMenuPolicy(Qt::ActionsContextMenu);
  note->addAction(QStringLiteral("Incolla"), note, &QPlainTextEdit::paste);
  note->addAction(QStringLiteral("Taglia"));
  named(new QPlainTextEdit, "Memo_Mai");
  auto* guide = static_cast<QTextEdit*>(named(new QTextEdit, "RichEdit_Guida"));
  guide->setReadOnly(true);
  guide->addAction(QStringLiteral("Copia"));
  named(new QDateEdit, "DateEdit_Dal");
  named(new QComboBox, "ComboBox_Campo");
  named(new QComboBox, "ComboBox_Legata");
  named(new QComboBox, "ComboBox_Termine");
  for (int i = 0; i < 3; ++i) add(new QSpinBox);
  // Controls placed through brace lists and helpers, or read only by another window: a box placed
  // by the loop over its list, one read there; a line edit this window never reads while another
  // window reads its own of the same name; a spin box placed in a row of buttons, one read
  // through a helper.
  add(new QCheckBox(QStringLiteral("Inserire nell\u2019oggetto il nome allegato")));
  add(new QCheckBox(QStringLiteral("Salvata dal suo elenco")));
  named(new QLineEdit, "Edit_Nome");
  named(new QSpinBox, "SpinEdit_Gruppo");
  named(new QSpinBox, "SpinEdit_Letto");
  // A box handed to a function the sources do not define; a combo box only a connection's
  // receiver; a spin box the window's caller reads; the panel.
  add(new QCheckBox(QStringLiteral("Consegnata a una funzione")));
  named(new QComboBox, "ComboBox_Ricevente");
  named(new QSpinBox, "SpinEdit_Chiamata");
  add(new RowPanel);
  // A box placed by its own file's row helper, which another folder's helper of the same name
  // would read.
  add(new QCheckBox(QStringLiteral("Solo nella sua riga")));
  // Qt's own inner buttons: a line edit's clear button, a tab bar's arrows.
  static_cast<QLineEdit*>(add(new QLineEdit))->setClearButtonEnabled(true);
  auto* tabs = static_cast<QTabWidget*>(add(new QTabWidget));
  for (int i = 0; i < 30; ++i) tabs->addTab(new QWidget, QStringLiteral("Pagina %1").arg(i));

  EXPECT_EQ(DeadControlLines(form).join(u'\n').toStdString(),
            (QStringList{
                 "shop/forms/shop_window.cpp: \"Nessuno\": nothing connects it",
                 "shop/forms/shop_window.h: \"Vuoto\": nothing connects it",
                 "shop/forms/shop_window.h: \"Rinuncia\": nothing connects it",
                 "shop/forms/shop_window.cpp: \"Mai letta\": nothing connects or reads it",
                 "shop/forms/shop_window.cpp: \"Decodificare gli articoli anche per \"Codice\"\": "
                 "nothing connects or reads it",
                 "shop/forms/shop_window.cpp: \"Inserire nell\u2019oggetto il nome allegato\": "
                 "nothing connects or reads it",
                 "shop/forms/shop_window.cpp: \"Solo nella sua riga\": nothing connects or reads it",
                 "shop/forms/shop_window.cpp: ComboBox_Mai: nothing connects or reads it",
                 "shop/forms/shop_window.cpp: Memo_Mai: nothing connects or reads it",
                 "shop/forms/shop_window.cpp: Edit_Nome: nothing connects or reads it",
                 "shop/forms/shop_window.cpp: SpinEdit_Gruppo: nothing connects or reads it",
                 "shop/forms/shop_window.cpp: ComboBox_Ricevente: nothing connects or reads it",
                 "shop/forms/shop_window.h: SpinEdit_Anni: nothing connects or reads it",
                 "shop/forms/shop_window.cpp: giorni: nothing connects or reads it",
                 "shop/forms/shop_window.h: \"Cerca\": nothing connects it",
                 "shop/forms/shop_window.h: \"Chiudi\": nothing connects it",
                 "shop/forms/shop_window.cpp: \"Svuota\": nothing connects it",
                 "shop/forms/shop_window.cpp: \"Taglia\": nothing connects it",
                 "shop/forms/shop_window.cpp: \"Copia\": nothing connects it",
             })
                .join(u'\n')
                .toStdString());
}
