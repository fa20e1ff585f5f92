// Pieces of the table print window.
#include "printing/forms/table_print_form_parts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/library_routines.h"
#include "core/system_data.h"

namespace printing {

namespace {

// Builds the small parts of the table print window and paints its grid. Check lists and "S"/"N"
// masks are turned into each other by TickFromMask and MaskOf, position by position. The layout
// helpers return rows without a parent, which the caller has to place. The grid's delegate finds a
// column's source number in model row 0 and uses it to ask whether the column prints and how it is
// aligned. The colour helpers here convert between QColor and numbers with red in the lowest byte.
QColor FromBgr(quint32 c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
// The reverse of FromBgr: red 0x40, green 0x80 and blue 0xC0 give 0xC08040. Alpha is lost.
quint32 ToBgr(const QColor& c) { return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16); }

}  // namespace

QListWidget* MakeCheckList(const QStringList& items, const QString& mask, bool allWhenEmpty) {
  auto* list = new QListWidget;
  // Creating the item with the list as its parent both appends it and gives the list its
  // ownership.
  for (const QString& text : items) new QListWidgetItem(text, list);
  TickFromMask(list, mask, allWhenEmpty);
  return list;
}

void TickFromMask(QListWidget* list, const QString& mask, bool allWhenEmpty) {
  for (int i = 0; i < list->count(); ++i) {
    // A mask of blanks counts as empty. Otherwise a position past the mask's end is unticked and a
    // small "s" is accepted: "sN" over three items ticks only the first.
    const bool ticked = (allWhenEmpty && mask.trimmed().isEmpty()) || (i < mask.size() && mask[i].toUpper() == u'S');
    list->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  }
}

QString MaskOf(const QListWidget* list) {
  QString mask;
  // An "N" is written for each unticked item, so a list with no ticks gives "NNN" and not a blank
  // mask, which TickFromMask could read back as all ticked.
  for (int i = 0; i < list->count(); ++i) mask += list->item(i)->checkState() == Qt::Checked ? u'S' : u'N';
  return mask;
}

QHBoxLayout* SelectAllButtons(QListWidget* list) {
  auto* row = new QHBoxLayout;
  for (const bool tick : {true, false}) {
    auto* button = new QPushButton(tick ? QStringLiteral("Seleziona tutti") : QStringLiteral("Deseleziona tutti"));
    // The list is the connection's context object, so the connection ends with it and the captured
    // pointer is not used after its deletion.
    QObject::connect(button, &QPushButton::clicked, list, [list, tick] {
      for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(tick ? Qt::Checked : Qt::Unchecked);
    });
    row->addWidget(button);
  }
  return row;
}

QHBoxLayout* MemoBlock(const QString& caption1, QPlainTextEdit* memo1, const QString& caption2, QPlainTextEdit* memo2) {
  auto* row = new QHBoxLayout;
  for (const auto& [caption, memo] : {std::pair{caption1, memo1}, std::pair{caption2, memo2}}) {
    auto* box = new QGroupBox(caption);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(memo);
    row->addWidget(box);
  }
  return row;
}

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> widgets) {
  auto* row = new QHBoxLayout;
  for (QWidget* w : widgets) row->addWidget(w);
  // The stretch takes up the spare width, which keeps the widgets together at the left.
  row->addStretch();
  return row;
}

CaptionClickFilter::CaptionClickFilter(QObject* parent, std::function<void()> onClick)
    : QObject(parent), onClick_(std::move(onClick)) {}

bool CaptionClickFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* box = qobject_cast<QGroupBox*>(watched);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The caption is taken to be the top strip, one text line and 2 pixels high: with a font
    // height of 15, a release at y 17 counts and one at 18 does not.
    if (box != nullptr && mouse->position().y() <= box->fontMetrics().height() + 2) {
      onClick_();
      // Returning true stops the event here, so the group box does not receive a release that was
      // used as a caption click.
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

TablePrintGridLook::TablePrintGridLook(QObject* parent, std::function<bool(int)> printed, ColumnAlignments alignments)
    : QStyledItemDelegate(parent), printed_(std::move(printed)), alignments_(std::move(alignments)) {}

void TablePrintGridLook::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  // The base class fills the option first; the alignment, background and text colour set below
  // would otherwise be overwritten.
  QStyledItemDelegate::initStyleOption(option, index);
  const QAbstractItemModel* model = index.model();
  const int row = index.row(), column = index.column();
  // Row 0 holds each column's source number, so the look stays with the column when the shown
  // order changes.
  const int source = model->index(0, column).data().toInt();
  const auto* table = qobject_cast<const QTableView*>(parent());
  // The parent has to be the table view itself; with another parent no column is treated as the
  // first shown.
  const bool firstShown = table != nullptr && table->horizontalHeader()->visualIndex(column) == 0;
  const CellAlignment alignment = ColumnAlignment(source, alignments_);
  if (firstShown || row <= 1 || alignment == CellAlignment::Centre)
    option->displayAlignment = Qt::AlignCenter;
  else if (alignment == CellAlignment::Right)
    option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
  const bool printed = printed_(source);
  // Data rows alternate from row 2, which takes the second colour, while row 3 takes the first.
  // Both title rows take the first.
  const bool firstColour = row <= 1 || row % 2 == 1;
  QColor back;
  if (printed) {
    const QColor highlight = option->palette.color(QPalette::Highlight);
    back = firstColour ? highlight.lighter(185) : highlight.lighter(165);
  } else {
    back = firstColour ? QColor(Qt::white) : FromBgr(quint32(core::SystemData().SalesGridColor));
  }
  // Besides the titles, the first shown column counts as fixed while its cells cannot be edited.
  const bool fixed = row <= 1 || (firstShown && !(index.flags() & Qt::ItemIsEditable));
  if (fixed) back = FromBgr(core::AdjustColorBrightness(ToBgr(back), -6));
  option->backgroundBrush = back;
  option->palette.setColor(QPalette::Text, printed && row >= 2 ? QColor(0x80, 0, 0) : QColor(Qt::black));
}

}  // namespace printing
