// The key pass of the window sweep: controls focused by clicks, keys sent where the focus is.
#include "support/window_sweep_keys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <algorithm>

namespace testing_support::window_sweep {

namespace {

QString NameOf(const QWidget* w) {
  if (!w->objectName().isEmpty()) return w->objectName();
  if (const auto* edit = qobject_cast<const QLineEdit*>(w); edit && !edit->placeholderText().isEmpty())
    return edit->placeholderText();
  if (const auto* box = qobject_cast<const QAbstractButton*>(w); box && !box->text().isEmpty())
    return box->text().remove(u'&');
  if (!w->toolTip().isEmpty()) return w->toolTip().left(40);
  return QString::fromLatin1(w->metaObject()->className());
}

// The kind of control the key pass presses, or empty.
QString KindOf(QWidget* w) {
  if (qobject_cast<QAbstractItemView*>(w)) return QStringLiteral("griglia");
  if (qobject_cast<QAbstractSpinBox*>(w)) return QStringLiteral("numero");
  if (qobject_cast<QComboBox*>(w)) return QStringLiteral("scelta");
  if (qobject_cast<QCheckBox*>(w)) return QStringLiteral("casella");
  // A line edit of its own, not the one inside a spin box, a combo box or a grid's cell.
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    QWidget* parent = edit->parentWidget();
    if (parent && (qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QComboBox*>(parent))) return {};
    return edit->isReadOnly() ? QString() : QStringLiteral("campo");
  }
  return {};
}

QList<QWidget*> ControlsOf(QDialog& dialog) {
  QList<QWidget*> controls;
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    if (w->window() != &dialog || KindOf(w).isEmpty()) continue;
    // The cell editors and the widgets a grid shows in its cells are the grid's.
    bool inView = false;
    for (QWidget* p = w->parentWidget(); p != nullptr && p != &dialog; p = p->parentWidget())
      if (qobject_cast<QAbstractItemView*>(p)) inView = true;
    if (!inView) controls << w;
  }
  return controls;
}

bool TakesTyping(const QAbstractItemView* view) {
  return (view->editTriggers() & (QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                  QAbstractItemView::EditKeyPressed)) != 0;
}

void Settle() { QApplication::processEvents(); }

void Activate(QDialog& dialog) {
  dialog.raise();
  dialog.activateWindow();
  QApplication::setActiveWindow(&dialog);
  Settle();
}

// The window as a key leaves it: shown, how it ended, where the focus and the cursor are, what
// the control shows.
struct Look {
  bool visible = false;
  int result = 0;
  QString focus, cell, shown;
};

Look LookOf(QDialog& dialog, QWidget* control) {
  Look look;
  look.visible = dialog.isVisible();
  look.result = dialog.result();
  if (QWidget* f = QApplication::focusWidget()) look.focus = NameOf(f);
  if (auto* view = qobject_cast<QAbstractItemView*>(control))
    look.cell = QStringLiteral("%1,%2").arg(view->currentIndex().row()).arg(view->currentIndex().column());
  else if (auto* edit = qobject_cast<QLineEdit*>(control))
    look.shown = edit->text();
  else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
    look.shown = spin->text();
  else if (auto* combo = qobject_cast<QComboBox*>(control))
    look.shown = combo->currentText();
  else if (auto* box = qobject_cast<QCheckBox*>(control))
    look.shown = box->isChecked() ? QStringLiteral("sì") : QStringLiteral("no");
  return look;
}

// What a key did, in words; the outcome marked when it closed the window.
void Tell(const QString& key, const Look& was, const Look& now, KeyOutcome& outcome) {
  QStringList what;
  if (!now.visible) {
    outcome.closed = true;
    outcome.confirmed = now.result == QDialog::Accepted;
    what << (outcome.confirmed ? QStringLiteral("confermata") : QStringLiteral("chiusa"));
  } else {
    if (now.cell != was.cell) what << QStringLiteral("cella ") + now.cell;
    if (now.shown != was.shown) what << QStringLiteral("mostra «") + now.shown + QStringLiteral("»");
    if (now.focus != was.focus) what << QStringLiteral("fuoco a ") + now.focus;
    if (what.isEmpty()) what << QStringLiteral("resta");
  }
  if (!outcome.words.isEmpty()) outcome.words += QStringLiteral("; ");
  outcome.words += key + QStringLiteral(": ") + what.join(u' ');
}

// A key sent where the focus is, told when `told`.
bool Key(QDialog& dialog, QWidget* control, Qt::Key key, const QString& name, KeyOutcome& outcome, bool told = true) {
  if (!dialog.isVisible()) return false;
  QWidget* focus = QApplication::focusWidget();
  const Look was = LookOf(dialog, control);
  QTest::keyClick(focus != nullptr ? focus : static_cast<QWidget*>(&dialog), key);
  Settle();
  if (told) Tell(name, was, LookOf(dialog, control), outcome);
  return dialog.isVisible();
}

bool Type(QDialog& dialog, const QString& text) {
  if (!dialog.isVisible()) return false;
  if (QWidget* focus = QApplication::focusWidget()) QTest::keyClicks(focus, text);
  Settle();
  return dialog.isVisible();
}

// The list a click on a combo box opened.
bool ListOpen(QComboBox* combo) { return combo->view() && combo->view()->isVisible(); }

// Focuses the control as a user does, by a click (a combo box's list opened by it chosen again
// with Invio, a check box ticked by it); false when it cannot be reached.
bool ClickInto(QDialog& dialog, QWidget* control, bool editableCell = false) {
  if (!Reveal(control, &dialog)) return false;
  Activate(dialog);
  if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
    const QModelIndex index = FirstRowIndex(view, editableCell);
    if (!index.isValid()) return false;
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
  } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) {
    QWidget* edit = spin->findChild<QLineEdit*>();
    QTest::mouseClick(edit ? edit : spin, Qt::LeftButton, {}, QPoint(4, (edit ? edit : spin)->height() / 2));
  } else {
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, control->height() / 2));
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && ListOpen(combo) && QApplication::focusWidget())
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  Settle();
  return dialog.isVisible();
}

// Changes the control by keys as a user would; false when the window closed meanwhile.
bool Change(QDialog& dialog, QWidget* control) {
  if (!control->isEnabled()) return true;
  if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
    if (!TakesTyping(view) || !ClickInto(dialog, control, true)) return dialog.isVisible();
    KeyOutcome ignored;
    return Type(dialog, QStringLiteral("1")) && Key(dialog, control, Qt::Key_Return, {}, ignored, false);
  }
  if (auto* combo = qobject_cast<QComboBox*>(control); combo && !combo->isEditable()) {
    if (!Reveal(control, &dialog)) return true;
    Activate(dialog);
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, control->height() / 2));
    KeyOutcome ignored;
    if (ListOpen(combo)) Key(dialog, control, Qt::Key_Down, {}, ignored, false);
    if (ListOpen(combo)) Key(dialog, control, Qt::Key_Return, {}, ignored, false);
    return dialog.isVisible();
  }
  if (!ClickInto(dialog, control)) return dialog.isVisible();
  if (qobject_cast<QCheckBox*>(control)) return true;  // the click ticked it
  KeyOutcome ignored;
  if (qobject_cast<QAbstractSpinBox*>(control)) return Key(dialog, control, Qt::Key_Up, {}, ignored, false);
  return Key(dialog, control, Qt::Key_End, {}, ignored, false) && Type(dialog, QStringLiteral("1"));
}

// A control that takes Tab for itself by its kind: a grid moving among its cells (and the editor
// of a cell), a text that writes the tab.
bool TakesTab(const QWidget* w) {
  for (const QWidget* p = w; p != nullptr; p = p->parentWidget())
    if (const auto* view = qobject_cast<const QAbstractItemView*>(p); view && view->tabKeyNavigation()) return true;
  if (const auto* text = qobject_cast<const QTextEdit*>(w)) return !text->tabChangesFocus() && !text->isReadOnly();
  if (const auto* text = qobject_cast<const QPlainTextEdit*>(w)) return !text->tabChangesFocus() && !text->isReadOnly();
  return false;
}

// Tab from where the dialog puts the focus, round its controls back to the start, each key sent
// where the focus is; told when a control keeps the focus or the dialog closes.
void TabRound(QDialog& dialog, KeyOutcome& outcome) {
  Activate(dialog);
  if (QApplication::focusWidget() == nullptr || QApplication::focusWidget()->window() != &dialog)
    QTest::keyClick(&dialog, Qt::Key_Tab);
  Settle();
  QWidget* start = QApplication::focusWidget();
  if (start == nullptr || start->window() != &dialog) return;
  const int limit = int(std::min<qsizetype>(dialog.findChildren<QWidget*>().size() + 4, 1000));
  for (int n = 1; n <= limit; ++n) {
    QWidget* before = QApplication::focusWidget();
    const Look was = LookOf(dialog, nullptr);
    const auto* text = qobject_cast<QTextEdit*>(before);
    const auto linkOf = [text] {
      return text != nullptr ? std::pair(text->textCursor().selectionStart(), text->textCursor().selectionEnd())
                             : std::pair(-1, -1);
    };
    const auto linkWas = linkOf();
    QTest::keyClick(before, Qt::Key_Tab);
    Settle();
    QWidget* now = QApplication::focusWidget();
    if (!dialog.isVisible()) {
      Tell(QStringLiteral("Tab"), was, LookOf(dialog, nullptr), outcome);
      return;
    }
    // A text shown read-only takes Tab from link to link (its selection moves), then lets it go.
    if (now == before && !TakesTab(before) && (text == nullptr || linkOf() == linkWas)) {
      outcome.words = QStringLiteral("Tab: ") + kTabStuck + QStringLiteral(" su ") + NameOf(before);
      return;
    }
    if (now == start) {
      outcome.words = QStringLiteral("Tab: giro di %1").arg(n);
      return;
    }
    if (now != nullptr && TakesTab(now)) {
      outcome.words = QStringLiteral("Tab: fino a ") + NameOf(now) + QStringLiteral(", che lo tiene");
      return;
    }
  }
  outcome.words = QStringLiteral("Tab: %1 senza tornare all'inizio").arg(limit);
}

QAbstractButton* AnnullaOf(QDialog& dialog) {
  for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
    if (b->window() == &dialog && b->text().remove(u'&').trimmed() == QStringLiteral("Annulla") && Reveal(b, &dialog))
      return b;
  return nullptr;
}

// The dialog's controls, each with its name: kind and name, those alike told apart by their order.
QList<std::pair<QString, QWidget*>> NamedControlsOf(QDialog& dialog) {
  QList<std::pair<QString, QWidget*>> named;
  QHash<QString, int> met;
  for (QWidget* w : ControlsOf(dialog)) {
    QString name = KindOf(w) + u' ' + NameOf(w);
    if (const int n = met[name]++; n > 0) name += u'#' + QString::number(n + 1);
    named.append({name, w});
  }
  return named;
}

// A grid's cells, a row a line; its first rows only, where the keys change it.
QStringList CellsOf(const QAbstractItemView* view) {
  QStringList rows;
  const QAbstractItemModel* model = view->model();
  if (model == nullptr) return rows;
  const int shownRows = std::min(model->rowCount(), 100);
  for (int row = 0; row < shownRows; ++row) {
    QStringList cells;
    for (int column = 0; column < model->columnCount(); ++column) {
      const QModelIndex index = model->index(row, column);
      QString cell = index.data(Qt::DisplayRole).toString();
      if (const QVariant check = index.data(Qt::CheckStateRole); check.isValid())
        cell += check.toInt() == Qt::Checked ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
      cells << cell;
    }
    rows << cells.join(QStringLiteral(" | "));
  }
  return rows;
}

}  // namespace

QList<Shown> ShownBy(QDialog& dialog) {
  QList<Shown> shown;
  for (const auto& [name, w] : NamedControlsOf(dialog)) {
    if (auto* view = qobject_cast<QAbstractItemView*>(w))
      shown << Shown{name, CellsOf(view)};
    else
      shown << Shown{name, {LookOf(dialog, w).shown}};
  }
  return shown;
}

QList<ShownChange> ChangesBetween(const QList<Shown>& was, const QList<Shown>& now) {
  QList<ShownChange> changes;
  for (const Shown& before : was) {
    const auto after =
        std::find_if(now.begin(), now.end(), [&](const Shown& s) { return s.control == before.control; });
    if (after == now.end()) {
      changes << ShownChange{before.control, before.lines.join(u'\n'), QStringLiteral("(non c'è più)")};
      continue;
    }
    if (after->lines == before.lines) continue;
    qsizetype line = 0;
    while (line < before.lines.size() && line < after->lines.size() && before.lines[line] == after->lines[line]) ++line;
    const QString where =
        before.lines.size() > 1 || after->lines.size() > 1 ? QStringLiteral("riga %1: ").arg(line + 1) : QString();
    changes << ShownChange{before.control, where + before.lines.value(line), where + after->lines.value(line)};
  }
  return changes;
}

QList<KeyControl> KeyControlsOf(QDialog& dialog) {
  QList<KeyControl> keys;
  for (auto [name, w] : NamedControlsOf(dialog)) {
    name += QStringLiteral(": ");
    keys << KeyControl{KeyPass::Invio, w, name + QStringLiteral("Invio")};
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
      keys << KeyControl{KeyPass::ArrowInvio, w, name + QStringLiteral("freccia, Invio")};
      if (TakesTyping(view)) keys << KeyControl{KeyPass::TypedInvio, w, name + QStringLiteral("1, Invio, Invio")};
    }
  }
  keys << KeyControl{KeyPass::Tab, nullptr, QStringLiteral("giro: Tab")};
  keys << KeyControl{KeyPass::Escape, nullptr, QStringLiteral("tutto cambiato: Esc")};
  if (AnnullaOf(dialog) != nullptr)
    keys << KeyControl{KeyPass::Annulla, nullptr, QStringLiteral("tutto cambiato: Annulla")};
  return keys;
}

KeyOutcome PressKeys(const KeyControl& c, QDialog& dialog) {
  KeyOutcome outcome;
  dialog.setResult(0);
  if (c.pass == KeyPass::Tab) {
    TabRound(dialog, outcome);
    return outcome;
  }
  if (c.pass == KeyPass::Escape || c.pass == KeyPass::Annulla) {
    for (QWidget* w : ControlsOf(dialog))
      if (!Change(dialog, w)) {
        Tell(QStringLiteral("cambiando ") + NameOf(w), {}, LookOf(dialog, nullptr), outcome);
        return outcome;
      }
    if (c.pass == KeyPass::Escape) {
      Key(dialog, nullptr, Qt::Key_Escape, QStringLiteral("Esc"), outcome);
    } else if (QAbstractButton* annulla = AnnullaOf(dialog)) {
      const Look was = LookOf(dialog, nullptr);
      QTest::mouseClick(annulla, Qt::LeftButton);
      Settle();
      Tell(QStringLiteral("Annulla"), was, LookOf(dialog, nullptr), outcome);
    }
    return outcome;
  }
  QWidget* control = c.widget;
  if (control == nullptr || !control->isEnabled()) return outcome;
  const bool typed = c.pass == KeyPass::TypedInvio;
  if (!ClickInto(dialog, control, typed)) {
    if (!dialog.isVisible()) Tell(QStringLiteral("clic"), {}, LookOf(dialog, control), outcome);
    return outcome;
  }
  if (c.pass == KeyPass::ArrowInvio) {
    auto* view = qobject_cast<QAbstractItemView*>(control);
    const bool oneRow = view->model()->rowCount() < 2;
    if (!Key(dialog, control, oneRow ? Qt::Key_Right : Qt::Key_Down,
             oneRow ? QStringLiteral("destra") : QStringLiteral("giù"), outcome))
      return outcome;
  }
  if (typed && !Type(dialog, QStringLiteral("1"))) {
    Tell(QStringLiteral("1"), {}, LookOf(dialog, control), outcome);
    return outcome;
  }
  if (Key(dialog, control, Qt::Key_Return, QStringLiteral("Invio"), outcome) && typed)
    Key(dialog, control, Qt::Key_Return, QStringLiteral("Invio"), outcome);
  // A box ticked by the click is put back.
  if (auto* box = qobject_cast<QCheckBox*>(control); box && dialog.isVisible() && box->isEnabled() && box->isVisible())
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
  return outcome;
}

}  // namespace testing_support::window_sweep
