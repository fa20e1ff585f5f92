#include "support/form_shots.h"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QStyleOptionTab>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <cstdlib>
#include <typeinfo>

#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "support/dead_controls.h"
#include "support/help_buttons.h"

namespace testing_support {

namespace form_shots {

QString ShotsFolder() { return QStringLiteral(BRISOVAL_SHOTS_DIR); }

// Every widget of the window that the user sees (itself and its ancestors not hidden, and on a
// page that is the current one).
bool SeenByUser(const QWidget* w, const QWidget* form) {
  for (const QWidget* p = w; p != nullptr && p != form; p = p->parentWidget())
    if (p->isHidden() || !p->isVisible()) return false;
  return true;
}

QString NameOf(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A label's text without mnemonics and rich-text tags, as it is drawn.
QString PlainText(QString text) {
  text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
      .remove(QLatin1Char('&'))
      .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

void CheckLabel(const QLabel* l, QStringList& cuts) {
  if (l->text().isEmpty() || !l->pixmap().isNull()) return;
  const QRect room = l->contentsRect();
  if (l->wordWrap()) {
    if (l->heightForWidth(l->width()) > l->height())
      cuts << QStringLiteral("%1: \"%2\" needs %3 px of height, has %4")
                  .arg(NameOf(l), l->text())
                  .arg(l->heightForWidth(l->width()))
                  .arg(l->height());
    return;
  }
  const int need = l->fontMetrics().horizontalAdvance(PlainText(l->text())) + 2 * l->margin() + 2 * l->indent();
  if (need > room.width())
    cuts << QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(NameOf(l), l->text()).arg(need).arg(room.width());
}

void CheckButton(const QAbstractButton* b, QStringList& cuts) {
  if (b->text().isEmpty()) return;
  // A check or radio box needs its indicator beside the text; a push or tool button's hint keeps
  // a minimum width and roomy margins, so there the text with 2 pixels a side counts.
  const bool box = qobject_cast<const QCheckBox*>(b) != nullptr || qobject_cast<const QRadioButton*>(b) != nullptr;
  const int need = box ? b->sizeHint().width() : b->fontMetrics().horizontalAdvance(PlainText(b->text())) + 4;
  if (need > b->width())
    cuts << QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(NameOf(b), b->text()).arg(need).arg(b->width());
}

void CheckGroupTitle(const QGroupBox* g, QStringList& cuts) {
  const int need = g->fontMetrics().horizontalAdvance(g->title()) + 16;
  if (!g->title().isEmpty() && need > g->width())
    cuts << QStringLiteral("%1: title \"%2\" needs %3 px, has %4").arg(NameOf(g), g->title()).arg(need).arg(g->width());
}

// Whether the grid scrolls sideways: there the right edge cutting a column tells the user that
// more lies beyond, and the scroll bar shows it; a grid that does not scroll must show each
// column whole.
bool ScrollsSideways(const QAbstractItemView* view) {
  return view != nullptr && view->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
         view->horizontalScrollBar()->maximum() > 0;
}

// The room a section shows: its width, less what lies past the right edge of a grid that does
// not scroll.
int ShownWidth(const QHeaderView* h, int section) {
  const int left = h->sectionViewportPosition(section);
  if (ScrollsSideways(qobject_cast<const QAbstractItemView*>(h->parentWidget()))) return h->sectionSize(section);
  return std::min(left + h->sectionSize(section), h->viewport()->width()) - std::max(left, 0);
}

// Column titles narrower than their text, also where the header's right edge cuts a section.
void CheckHeader(const QHeaderView* h, QStringList& cuts) {
  if (h->orientation() != Qt::Horizontal || h->model() == nullptr) return;
  for (int s = 0; s < h->count(); ++s) {
    if (h->isSectionHidden(s)) continue;
    const int left = h->sectionViewportPosition(s);
    if (left >= h->viewport()->width() || left + h->sectionSize(s) <= 0) continue;  // scrolled out of sight
    const QString title = h->model()->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
    if (title.isEmpty()) continue;
    QStyleOptionHeader option;
    option.initFrom(h);
    option.text = title;
    option.section = s;
    const int need = h->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), h).width();
    if (need > ShownWidth(h, s))
      cuts << QStringLiteral("%1: column \"%2\" needs %3 px, shows %4")
                  .arg(NameOf(h->parentWidget()), title)
                  .arg(need)
                  .arg(ShownWidth(h, s));
  }
}

// The width a cell's text needs as the view's delegate draws it (text, margins, icon, tick box).
int CellNeed(const QAbstractItemView* view, const QModelIndex& index) {
  QStyleOptionViewItem option;
  option.initFrom(view);
  option.font = view->font();
  option.widget = view;
  option.rect = view->visualRect(index);
  return view->itemDelegateForIndex(index)->sizeHint(option, index).width();
}

// Cell texts the shown rows cut: narrower than their text (elided or clipped by the cell), or
// running past the right edge of a view that does not scroll sideways. A text of several lines
// is left out (it wraps).
void CheckCells(const QAbstractItemView* view, QStringList& cuts) {
  const QAbstractItemModel* model = view->model();
  if (model == nullptr || qobject_cast<const QHeaderView*>(view) != nullptr) return;
  if (const auto* list = qobject_cast<const QListView*>(view); list != nullptr && list->wordWrap())
    return;  // texts wrap
  const QRect seen = view->viewport()->rect();
  const auto* table = qobject_cast<const QTableView*>(view);
  const bool sideways = ScrollsSideways(view);
  int reported = 0;
  for (int r = 0; r < model->rowCount(view->rootIndex()) && reported < 5; ++r) {
    if (table != nullptr && table->rowViewportPosition(r) > seen.bottom()) break;  // the rest lie below
    for (int c = 0; c < model->columnCount(view->rootIndex()) && reported < 5; ++c) {
      if (table != nullptr && (table->isRowHidden(r) || table->isColumnHidden(c))) continue;
      const QModelIndex index = model->index(r, c, view->rootIndex());
      const QRect cell = view->visualRect(index);
      if (!cell.isValid() || !cell.intersects(seen)) continue;
      const QString text = index.data(Qt::DisplayRole).toString();
      if (text.trimmed().isEmpty() || text.contains(QLatin1Char('\n'))) continue;
      const int shown =
          sideways ? cell.width() : std::min(cell.right(), seen.right()) - std::max(cell.left(), seen.left()) + 1;
      const int need = CellNeed(view, index);
      if (need <= shown) continue;
      cuts << QStringLiteral("%1: cell %2,%3 \"%4\" needs %5 px, shows %6")
                  .arg(NameOf(view))
                  .arg(r + 1)
                  .arg(c)
                  .arg(text)
                  .arg(need)
                  .arg(shown);
      ++reported;  // a few say enough about one view
    }
  }
}

// The room the style gives a tab's text: the tab less its padding, icon and buttons, as the bar
// itself measures it before it elides the text.
int TabTextRoom(const QTabBar* t, int index) {
  QStyleOptionTab option;
  option.initFrom(t);
  option.rect = t->tabRect(index);
  option.text = t->tabText(index);
  option.icon = t->tabIcon(index);
  option.iconSize = t->iconSize();
  option.shape = t->shape();
  option.documentMode = t->documentMode();
  if (index == t->currentIndex()) option.state |= QStyle::State_Selected;
  if (const QWidget* b = t->tabButton(index, QTabBar::LeftSide); b != nullptr && b->isVisibleTo(t))
    option.leftButtonSize = b->size();
  if (const QWidget* b = t->tabButton(index, QTabBar::RightSide); b != nullptr && b->isVisibleTo(t))
    option.rightButtonSize = b->size();
  return t->style()->subElementRect(QStyle::SE_TabBarTabText, &option, t).width();
}

// Where the bar's scroll buttons begin, when it shows them: a tab running under them is cut.
int TabsEdge(const QTabBar* t) {
  int edge = t->width();
  for (const QToolButton* b : t->findChildren<const QToolButton*>(Qt::FindDirectChildrenOnly))
    if (b->isVisibleTo(t) && b->arrowType() != Qt::NoArrow) edge = std::min(edge, b->x());
  return edge;
}

void CheckTabs(const QTabBar* t, QStringList& cuts) {
  const int edge = TabsEdge(t);
  for (int i = 0; i < t->count(); ++i) {
    if (!t->isTabVisible(i)) continue;  // a hidden tab has no room to cut
    const int need = t->fontMetrics().horizontalAdvance(PlainText(t->tabText(i)));
    const QRect tab = t->tabRect(i);
    if (tab.left() < edge && tab.right() >= edge)  // one wholly past the edge is scrolled to
      cuts << QStringLiteral("%1: tab \"%2\" cut by the scroll buttons").arg(NameOf(t), t->tabText(i));
    const int room = TabTextRoom(t, i);
    if (need > room)
      cuts << QStringLiteral("%1: tab \"%2\" needs %3 px, has %4").arg(NameOf(t), t->tabText(i)).arg(need).arg(room);
  }
}

// One thing out of the user's reach: what it is (the part an allow-list names) and its measures.
struct Defect {
  QString what;
  QString measures;
  QString line() const { return measures.isEmpty() ? what : what + QStringLiteral(" (") + measures + u')'; }
};

// A widget placed past an edge of its parent is cut by the parent (the contents of a
// scroll area's viewport scroll, and are left out).
void CheckInsideParent(const QWidget* w, QList<Defect>& defects) {
  const QWidget* parent = w->parentWidget();
  if (parent == nullptr || qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) != nullptr) return;
  const QRect g = w->geometry(), room = parent->rect();
  if (g.left() < room.left())
    defects << Defect{QStringLiteral("%1 runs past the left edge of %2").arg(NameOf(w), NameOf(parent)),
                      QStringLiteral("%1 px").arg(room.left() - g.left())};
  if (g.top() < room.top())
    defects << Defect{QStringLiteral("%1 runs past the top edge of %2").arg(NameOf(w), NameOf(parent)),
                      QStringLiteral("%1 px").arg(room.top() - g.top())};
  if (g.right() > room.right())
    defects << Defect{QStringLiteral("%1 runs past the right edge of %2").arg(NameOf(w), NameOf(parent)),
                      QStringLiteral("%1 px").arg(g.right() - room.right())};
  if (g.bottom() > room.bottom())
    defects << Defect{QStringLiteral("%1 runs past the bottom edge of %2").arg(NameOf(w), NameOf(parent)),
                      QStringLiteral("%1 px").arg(g.bottom() - room.bottom())};
}

// A button or a box squeezed by its layout to a sliver: shown, but nothing the user can hit.
void CheckHasRoom(const QWidget* w, QList<Defect>& defects) {
  if (qobject_cast<const QAbstractButton*>(w) == nullptr && qobject_cast<const QComboBox*>(w) == nullptr &&
      qobject_cast<const QLineEdit*>(w) == nullptr)
    return;
  if (w->width() < 4 || w->height() < 4)
    defects << Defect{QStringLiteral("%1 has no room").arg(NameOf(w)),
                      QStringLiteral("%1 x %2").arg(w->width()).arg(w->height())};
}

// Whether a label laid inside the button paints its face (a key whose caption wraps over lines).
bool FaceDrawnByLabel(const QAbstractButton* b) {
  for (const QLabel* l : b->findChildren<const QLabel*>(Qt::FindDirectChildrenOnly))
    if (l->isVisibleTo(b) && (!PlainText(l->text()).trimmed().isEmpty() || !l->pixmap().isNull())) return true;
  return false;
}

// A push, radio or tool button the user cannot tell from another: no text and no picture (a
// tool button's arrow counts), its own or a label's laid on it.
void CheckButtonHasFace(const QAbstractButton* b, QList<Defect>& defects) {
  const auto* tool = qobject_cast<const QToolButton*>(b);
  if (qobject_cast<const QPushButton*>(b) == nullptr && qobject_cast<const QRadioButton*>(b) == nullptr &&
      tool == nullptr)
    return;
  if (tool != nullptr && tool->arrowType() != Qt::NoArrow) return;
  if (b->text().trimmed().isEmpty() && b->icon().isNull() && !FaceDrawnByLabel(b))
    defects << Defect{QStringLiteral("%1 has no text and no icon").arg(NameOf(b)), {}};
}

// Whether the widget takes the user's typing or choice: a line edit, combo, spin box or text box.
bool IsInput(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) != nullptr || qobject_cast<const QComboBox*>(w) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(w) != nullptr || qobject_cast<const QTextEdit*>(w) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(w) != nullptr;
}

// An input laid over a label beside it (the same parent, both shown): one hides part of the other.
void CheckOverLabel(const QLabel* l, const QWidget* form, QList<Defect>& defects) {
  const QWidget* parent = l->parentWidget();
  if (parent == nullptr || (PlainText(l->text()).trimmed().isEmpty() && l->pixmap().isNull())) return;
  for (const QObject* o : parent->children()) {
    const auto* input = qobject_cast<const QWidget*>(o);
    if (input == nullptr || !IsInput(input) || !SeenByUser(input, form)) continue;
    const QRect common = l->geometry() & input->geometry();
    if (!common.isEmpty())
      defects << Defect{QStringLiteral("%1 overlaps the label %2").arg(NameOf(input), NameOf(l)),
                        QStringLiteral("%1 x %2").arg(common.width()).arg(common.height())};
  }
}

// A word of a wrapped label wider than the label: the label cuts it whatever its height.
void CheckWrappedWords(const QLabel* l, QList<Defect>& defects) {
  if (!l->wordWrap() || l->text().isEmpty() || !l->pixmap().isNull() || l->textFormat() == Qt::RichText) return;
  const int room = l->contentsRect().width() - 2 * l->margin() - 2 * std::max(l->indent(), 0);
  for (const QString& word :
       PlainText(l->text()).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
    const int need = l->fontMetrics().horizontalAdvance(word);
    if (need <= room) continue;
    defects << Defect{QStringLiteral("%1: word \"%2\" wider than the label").arg(NameOf(l), word),
                      QStringLiteral("needs %1 px, has %2").arg(need).arg(room)};
    return;  // one word says it
  }
}

// The room a line edit gives its text: its contents less the frame and the edit's own margins of
// 2 pixels a side.
int LineEditRoom(const QLineEdit* e) {
  const QMargins text = e->textMargins();
  const int frame = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
  return e->contentsRect().width() - 2 * frame - 4 - text.left() - text.right();
}

// A line edit (a combo's or a spin box's too) or a list combo showing a text wider than its box:
// the user sees part of it.
void CheckBoxText(const QWidget* w, QList<Defect>& defects) {
  QString text;
  int room = 0;
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
    text = e->text().isEmpty() ? e->placeholderText() : e->displayText();
    room = LineEditRoom(e);
  } else if (const auto* c = qobject_cast<const QComboBox*>(w); c != nullptr && !c->isEditable()) {
    text = c->currentText();
    QStyleOptionComboBox option;
    option.initFrom(c);
    option.editable = false;
    room = c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c).width() - 2;
    if (!c->itemIcon(c->currentIndex()).isNull()) room -= c->iconSize().width() + 4;
  } else {
    return;
  }
  const int need = w->fontMetrics().horizontalAdvance(text);
  if (text.trimmed().isEmpty() || need <= room) return;
  // A combo's or spin box's own edit is named after its owner.
  const QWidget* named = qobject_cast<const QLineEdit*>(w) != nullptr && w->objectName().isEmpty() && w->parentWidget()
                             ? w->parentWidget()
                             : w;
  defects << Defect{QStringLiteral("%1: text \"%2\" wider than the box").arg(NameOf(named), text),
                    QStringLiteral("needs %1 px, has %2").arg(need).arg(room)};
}

// A tool bar too narrow for its buttons hides the rest behind its "»" button.
void CheckToolBar(const QToolBar* t, QList<Defect>& defects) {
  const auto* more = t->findChild<const QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
  if (more != nullptr && more->isVisibleTo(t))
    defects << Defect{QStringLiteral("%1 hides buttons behind its \u00bb menu").arg(NameOf(t)), {}};
}

// What a column needs to be read: its title's room, and the widest of its cells the view shows.
int ColumnNeed(const QAbstractItemView* view, const QHeaderView* h, int section) {
  QStyleOptionHeader option;
  option.initFrom(h);
  option.text = h->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
  option.section = section;
  int need =
      option.text.isEmpty() ? 0 : h->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), h).width();
  const QAbstractItemModel* model = view->model();
  const QRect seen = view->viewport()->rect();
  for (int r = 0; model != nullptr && r < model->rowCount(view->rootIndex()); ++r) {
    const QModelIndex index = model->index(r, section, view->rootIndex());
    const QRect cell = view->visualRect(index);
    if (cell.top() > seen.bottom()) break;
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!cell.isValid() || text.trimmed().isEmpty() || text.contains(u'\n')) continue;
    need = std::max(need, CellNeed(view, index));
  }
  return need;
}

// A column of a grid that scrolls sideways, cut by the grid's right edge as the window opens: the
// user reads part of its title or its texts (a column wholly out of sight is reached by the
// scroll bar). A grid that does not scroll sideways and lays a column wholly past its right
// edge: the user never sees that column at all.
void CheckColumnsAtTheEdge(const QAbstractItemView* view, QList<Defect>& defects) {
  if (qobject_cast<const QHeaderView*>(view) != nullptr) return;
  const QHeaderView* h = nullptr;
  if (const auto* table = qobject_cast<const QTableView*>(view)) h = table->horizontalHeader();
  if (h == nullptr) h = view->findChild<const QHeaderView*>();
  if (h == nullptr || h->orientation() != Qt::Horizontal || h->model() == nullptr) return;
  const int edge = view->viewport()->width();
  const bool sideways = ScrollsSideways(view);
  for (int s = 0; s < h->count(); ++s) {
    if (h->isSectionHidden(s) || h->sectionSize(s) == 0) continue;
    const int left = h->sectionViewportPosition(s), right = left + h->sectionSize(s);
    if (!sideways && left >= edge)
      defects << Defect{QStringLiteral("%1: column \"%2\" past the right edge")
                            .arg(NameOf(view), h->model()->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString()),
                        QStringLiteral("starts at %1 of %2").arg(left).arg(edge)};
    if (!sideways || left >= edge || right <= edge) continue;
    const int need = ColumnNeed(view, h, s);
    if (need > edge - left)
      defects << Defect{QStringLiteral("%1: column \"%2\" cut by the right edge")
                            .arg(NameOf(view), h->model()->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString()),
                        QStringLiteral("needs %1 px, shows %2").arg(need).arg(edge - left)};
  }
}

const QString kTooLarge = QStringLiteral("larger than the screen with its frame");

// The window with its frame (the title bar and borders the window manager adds) larger than the
// free area of its screen, or fitting but lying partly past it (placed, then grown past an edge):
// the user cannot reach what lies beyond.
void CheckOnScreen(const QWidget& form, QList<Defect>& defects) {
  if (!form.isWindow()) return;
  const QRect area = core::AvailableAreaFor(form);
  const QRect framed = form.geometry().marginsAdded(core::FrameAround(form));
  if (area.isEmpty() || area.contains(framed)) return;
  const QString measures = QStringLiteral("%1 x %2 at %3, %4 with its frame, on %5 x %6 at %7, %8")
                               .arg(framed.width())
                               .arg(framed.height())
                               .arg(framed.x())
                               .arg(framed.y())
                               .arg(area.width())
                               .arg(area.height())
                               .arg(area.x())
                               .arg(area.y());
  if (framed.width() > area.width() || framed.height() > area.height())
    defects << Defect{kTooLarge, measures};
  else
    defects << Defect{QStringLiteral("runs past the edge of the screen"), measures};
}

// A text box showing other than the beginning of its text: the user reads a page from its middle
// (or a first line cut in half) and takes it for the whole.
void CheckTextBoxAtStart(const QTextEdit* box, QList<Defect>& defects) {
  const QScrollBar* down = box->verticalScrollBar();
  const QScrollBar* across = box->horizontalScrollBar();
  if (down->value() == down->minimum() && across->value() == across->minimum()) return;
  defects << Defect{
      QStringLiteral("%1 is not scrolled to the start of its text").arg(NameOf(box)),
      QStringLiteral("at %1 of %2 px down, %3 across").arg(down->value()).arg(down->maximum()).arg(across->value())};
}

QList<Defect> DefectsOf(const QWidget& form) {
  QList<Defect> defects;
  CheckOnScreen(form, defects);
  for (const QWidget* w : form.findChildren<QWidget*>()) {
    if (!SeenByUser(w, &form)) continue;
    CheckInsideParent(w, defects);
    CheckHasRoom(w, defects);
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
      CheckButtonHasFace(b, defects);
    else if (const auto* l = qobject_cast<const QLabel*>(w)) {
      CheckWrappedWords(l, defects);
      CheckOverLabel(l, &form, defects);
    } else if (const auto* t = qobject_cast<const QToolBar*>(w))
      CheckToolBar(t, defects);
    else if (const auto* v = qobject_cast<const QAbstractItemView*>(w))
      CheckColumnsAtTheEdge(v, defects);
    else if (const auto* t = qobject_cast<const QTextEdit*>(w))
      CheckTextBoxAtStart(t, defects);
    else
      CheckBoxText(w, defects);
  }
  return defects;
}

// The defects known and still to mend ("form name: what" a line) and the controls a window
// keeps without an action on purpose ("form name: control # why"), and those met in this run; at
// the end of the run a listed line of a window whose picture was taken and that no longer shows
// it fails, so the lists only shrink.
class AllowedList : public ::testing::Environment {
 public:
  static AllowedList& Defects() { return Kept("allowed_defects.txt", false); }
  static AllowedList& DeadControls() { return Kept("dead_controls_allowed.txt", true); }
  static AllowedList& InvioPresses() { return Kept("invio_presses.txt", false); }
  // Every window whose picture is taken, with defects or none: a listed line of a window that
  // shows none is stale too.
  void taken(const QString& formName) { shot_ << formName; }
  bool allows(const QString& formName, const QString& what) {
    const QString entry = formName + QStringLiteral(": ") + what;
    if (!listed_.contains(entry)) return false;
    met_ << entry;
    return true;
  }
  void TearDown() override {
    for (const QString& entry : listed_)
      if (shot_.contains(entry.section(QStringLiteral(": "), 0, 0)) && !met_.contains(entry))
        ADD_FAILURE() << name_.toStdString() << " lists \"" << entry.toStdString()
                      << "\", which its window no longer shows: remove the line";
  }

 private:
  static AllowedList& Kept(const char* name, bool reasons) {
    static QHash<QString, AllowedList*> kept;  // each list read once for the run, owned by GoogleTest once added
    AllowedList*& list = kept[QString::fromLatin1(name)];
    if (list == nullptr) {
      list = new AllowedList(QString::fromLatin1(name), reasons);
      ::testing::AddGlobalTestEnvironment(list);
    }
    return *list;
  }
  AllowedList(const QString& name, bool reasons) : name_(name) {
    QFile file(QStringLiteral(BRISOVAL_TEST_DATA "/shots/") + name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    for (const QByteArray& raw : file.readAll().split('\n')) {
      const QString line = QString::fromUtf8(raw).trimmed();
      if (line.isEmpty() || line.startsWith(u'#')) continue;
      // A control kept without an action says why.
      if (reasons && !line.contains(QStringLiteral(" # ")))
        ADD_FAILURE() << name.toStdString() << ": \"" << line.toStdString() << "\" gives no reason after \" # \"";
      listed_ << line.section(QStringLiteral(" # "), 0, 0).trimmed();
    }
  }
  QString name_;
  QSet<QString> listed_, met_, shot_;
};

// What a window shows that one of the lists may allow: the list's words for it and the line that
// reports it.
struct Found {
  QString what;
  QString line;
};

// Fails the test with every line its list does not allow.
void FailUnlisted(AllowedList& list, const QString& formName, const QList<Found>& found, const char* heading) {
  list.taken(formName);
  QStringList unlisted;
  for (const Found& f : found)
    if (!list.allows(formName, f.what)) unlisted << f.line;
  if (!unlisted.isEmpty())
    ADD_FAILURE() << formName.toStdString() << ' ' << heading << ":\n" << unlisted.join(u'\n').toStdString();
}

// What Invio pressed in the dialog as its picture shows it, in the words of invio_presses.txt: the
// caption of the button it said, or "nothing"; empty when it said nothing.
QString InvioPressedIn(const QDialog& dialog) {
  const core::InvioChoice choice = core::InvioChoiceOf(dialog);
  if (!choice.said) return {};
  if (choice.button == nullptr) return QStringLiteral("nothing");
  const QString caption = QLatin1Char('"') + choice.button->text().remove(u'&').trimmed() + QLatin1Char('"');
  if (!choice.button->isVisible() || !choice.button->isEnabled())
    return QStringLiteral("nothing, ") + caption + " not shown";
  return caption;
}

// Every dialog says what Invio presses in it, and the list records it for each picture.
void CheckInvio(const QWidget& form, const QString& formName) {
  const auto* dialog = qobject_cast<const QDialog*>(&form);
  if (dialog == nullptr) return;
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(form).name(), nullptr, nullptr, &status);
  const std::string window = status == 0 && name != nullptr ? name : typeid(form).name();
  std::free(name);
  // Qt's own dialogs (the printer's) keep Qt's handling.
  if (window.starts_with('Q') && window.find("::") == std::string::npos) return;
  const QString pressed = InvioPressedIn(*dialog);
  if (pressed.isEmpty()) {
    ADD_FAILURE() << formName.toStdString() << " (" << window
                  << ") says nothing of what Invio presses: its window calls core::InvioPresses with its confirming "
                     "button, or core::InvioPressesNothing (core/forms/invio_button.h)";
    return;
  }
  FailUnlisted(AllowedList::InvioPresses(), formName, {{pressed, formName + QStringLiteral(": ") + pressed}},
               "presses with Invio what tests/data/shots/invio_presses.txt does not record (a line of its own)");
}

}  // namespace form_shots

using namespace form_shots;

QScreen* ScaledOfficeScreen() {
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->name() == QStringLiteral("Ufficio 125 %")) return screen;
  return nullptr;
}

namespace form_shots {

// Lets a shown window lay itself out: posted events, and the layouts a first pass asked for.
void Settle() {
  QApplication::sendPostedEvents();
  QApplication::processEvents();
  QApplication::processEvents();
}

// The texts the shown window cuts and what it puts out of reach fail the test; `scale` names the
// screen's scale for a pass but the first ("at 125 %: "), in the report and in the allow list.
void CheckSeen(const QWidget& form, const QString& formName, const QString& scale) {
  QList<Found> defects;
  bool tooLarge = false;
  for (const Defect& d : DefectsOf(form)) {
    defects.append({scale + d.what, scale + d.line()});
    tooLarge = tooLarge || d.what == kTooLarge;
  }
  FailUnlisted(AllowedList::Defects(), formName, defects, "puts out of reach");
  // A window too large for the screen at a larger scale is reported by its size alone: the texts
  // its least size squeezes are judged once it fits.
  if (tooLarge && !scale.isEmpty()) return;
  const std::string cuts = CutTexts(form);
  if (!cuts.empty()) ADD_FAILURE() << formName.toStdString() << ' ' << scale.toStdString() << "cuts texts:\n" << cuts;
}

// The window as it shows on the office screen at 125 %: moved there at its place on the first
// screen, fitted as a window showing there is, checked and grabbed; then put back where it was.
QPixmap CheckAtScale(QWidget& form, const QString& formName, QScreen& scaled) {
  const QRect kept = form.geometry();
  const QPoint office = form.screen() != nullptr ? form.screen()->geometry().topLeft() : QPoint();
  form.move(scaled.geometry().topLeft() + (form.pos() - office));
  core::FitWindowToScreen(form);
  Settle();
  const QPixmap picture = form.grab();
  CheckSeen(form, formName, QStringLiteral("at 125 %: "));
  form.setGeometry(kept);
  Settle();
  return picture;
}

bool SavePicture(const QPixmap& picture, const QString& name) {
  // Only a passing test's picture is kept: one of a failed test (or an earlier run's) would be
  // taken for a window that is right.
  const QString path = ShotsFolder() + QLatin1Char('/') + name + QStringLiteral(".png");
  if (::testing::Test::HasFailure()) {
    QFile::remove(path);
    return true;  // the failure is reported already; a false here would only repeat it
  }
  // zlib's quickest level: a run writes a thousand pictures to look at, and the default level
  // took about a sixth of a picture test's time for files 5 % smaller.
  constexpr int kFastestPng = 80;  // zlib level 1
  return QDir().mkpath(ShotsFolder()) && picture.save(path, "PNG", kFastestPng);
}

}  // namespace form_shots

bool SaveFormShot(QWidget& form, const QString& formName) {
  form.show();
  Settle();
  const QPixmap picture = form.grab();
  // Every saved picture is checked: a text it cuts fails the test that took it.
  CheckSeen(form, formName, {});
  // Every button, action and box it shows does something.
  QList<Found> dead;
  for (const DeadControl& d : DeadControls(form)) dead.append({d.control, d.line()});
  FailUnlisted(AllowedList::DeadControls(), formName, dead, "shows controls that do nothing");
  CheckInvio(form, formName);
  // Its "Help" opens the window's own page of the shipped manual.
  const QString missingPages = PressHelpButtons(form);
  if (!missingPages.isEmpty())
    ADD_FAILURE() << formName.toStdString() << ": \"Help\" asks for a page the manual lacks:\n"
                  << missingPages.toStdString();
  // The same window where a desktop shows it at 125 %.
  QPixmap scaled;
  if (QScreen* screen = ScaledOfficeScreen(); screen != nullptr && form.isWindow())
    scaled = CheckAtScale(form, formName, *screen);
  if (!SavePicture(picture, formName)) return false;
  return scaled.isNull() || SavePicture(scaled, formName + QStringLiteral("-125"));
}

std::string CutTexts(const QWidget& form) {
  QStringList cuts;
  QList<QWidget*> widgets = form.findChildren<QWidget*>();
  widgets.prepend(const_cast<QWidget*>(&form));
  for (const QWidget* w : widgets) {
    if (!SeenByUser(w, &form)) continue;
    if (const auto* l = qobject_cast<const QLabel*>(w))
      CheckLabel(l, cuts);
    else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
      CheckButton(b, cuts);
    else if (const auto* g = qobject_cast<const QGroupBox*>(w))
      CheckGroupTitle(g, cuts);
    else if (const auto* h = qobject_cast<const QHeaderView*>(w))
      CheckHeader(h, cuts);
    else if (const auto* t = qobject_cast<const QTabBar*>(w))
      CheckTabs(t, cuts);
    else if (const auto* v = qobject_cast<const QAbstractItemView*>(w))
      CheckCells(v, cuts);
  }
  return cuts.join(QLatin1Char('\n')).toStdString();
}

std::string LayoutDefects(const QWidget& form) {
  QStringList lines;
  for (const Defect& d : DefectsOf(form)) lines << d.line();
  return lines.join(u'\n').toStdString();
}

}  // namespace testing_support
