#include "support/form_shots.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStringList>
#include <QTabBar>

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
  return text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(
      QLatin1Char('\x01'), QLatin1Char('&'));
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

void CheckHeader(const QHeaderView* h, QStringList& cuts) {
  if (h->orientation() != Qt::Horizontal || h->model() == nullptr) return;
  for (int s = 0; s < h->count(); ++s) {
    if (h->isSectionHidden(s)) continue;
    const QString title = h->model()->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
    if (title.isEmpty()) continue;
    QStyleOptionHeader option;
    option.initFrom(h);
    option.text = title;
    option.section = s;
    const int need = h->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), h).width();
    if (need > h->sectionSize(s))
      cuts << QStringLiteral("%1: column \"%2\" needs %3 px, has %4")
                  .arg(NameOf(h->parentWidget()), title)
                  .arg(need)
                  .arg(h->sectionSize(s));
  }
}

void CheckTabs(const QTabBar* t, QStringList& cuts) {
  for (int i = 0; i < t->count(); ++i) {
    if (!t->isTabVisible(i)) continue;  // a hidden tab has no room to cut
    const int need = t->fontMetrics().horizontalAdvance(t->tabText(i));
    if (need > t->tabRect(i).width())
      cuts << QStringLiteral("%1: tab \"%2\" cut").arg(NameOf(t), t->tabText(i));
  }
}

// A text widget placed by hand past its parent's right edge is cut by the parent (the contents
// of a scroll area's viewport scroll, and are left out).
void CheckInsideParent(const QWidget* w, QStringList& cuts) {
  const QWidget* parent = w->parentWidget();
  if (parent == nullptr || qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) != nullptr) return;
  if (w->geometry().right() > parent->rect().right())
    cuts << QStringLiteral("%1: runs %2 px past the right edge of %3")
                .arg(NameOf(w))
                .arg(w->geometry().right() - parent->rect().right())
                .arg(NameOf(parent));
}

}  // namespace form_shots

using namespace form_shots;

bool SaveFormShot(QWidget& form, const QString& formName) {
  form.show();
  QApplication::sendPostedEvents();
  QApplication::processEvents();
  const QPixmap picture = form.grab();
  if (!QDir().mkpath(ShotsFolder())) return false;
  return picture.save(ShotsFolder() + QLatin1Char('/') + formName + QStringLiteral(".png"));
}

std::string CutTexts(const QWidget& form) {
  QStringList cuts;
  QList<QWidget*> widgets = form.findChildren<QWidget*>();
  widgets.prepend(const_cast<QWidget*>(&form));
  for (const QWidget* w : widgets) {
    if (!SeenByUser(w, &form)) continue;
    if (w != &form && (qobject_cast<const QLabel*>(w) != nullptr || qobject_cast<const QAbstractButton*>(w) != nullptr))
      CheckInsideParent(w, cuts);
    if (const auto* l = qobject_cast<const QLabel*>(w)) CheckLabel(l, cuts);
    else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) CheckButton(b, cuts);
    else if (const auto* g = qobject_cast<const QGroupBox*>(w)) CheckGroupTitle(g, cuts);
    else if (const auto* h = qobject_cast<const QHeaderView*>(w)) CheckHeader(h, cuts);
    else if (const auto* t = qobject_cast<const QTabBar*>(w)) CheckTabs(t, cuts);
  }
  return cuts.join(QLatin1Char('\n')).toStdString();
}

}  // namespace testing_support
