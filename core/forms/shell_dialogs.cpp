// Colour choice and printing of pictures and trees.
#include "core/forms/shell_dialogs.h"

#include <QColorDialog>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QTreeWidget>

#include "core/file_dialogs.h"
#include "core/folder_names.h"
#include "core/forms/printer_queue.h"
#include "core/grid_utilities.h"
#include "core/image_file.h"
#include "core/messages.h"
#include "core/rich_text_viewer_hook.h"
#include "core/text_file.h"
#include "core/wait_window.h"

namespace core {

namespace shell_dialogs {

// Walks the tree depth first, so each parent comes right before its children; depth becomes the
// count of leading tabs, and only column 0 is taken.
void AppendTreeLines(const QTreeWidgetItem* item, int depth, QStringList& lines) {
  lines << QString(depth, QLatin1Char('\t')) + item->text(0);
  for (int i = 0; i < item->childCount(); ++i) AppendTreeLines(item->child(i), depth + 1, lines);
}

}  // namespace shell_dialogs

using namespace shell_dialogs;

std::optional<int> PickColour(int colour, QWidget* parent) {
  const QColor start = colour < 0 ? QColor(Qt::black) : ColourFromWindows(colour);
  const QColor chosen = QColorDialog::getColor(start, parent);
  // QColorDialog returns an invalid colour when the user cancels.
  if (!chosen.isValid()) return std::nullopt;
  return WindowsColourOf(chosen);
}

// On cancel the given number comes back untouched, so a negative one stays negative, not the black
// the dialog started on.
int ChooseColour(int colour, QWidget* parent) { return PickColour(colour, parent).value_or(colour); }

bool PrintImageFile(const QString& file) {
  // Tested before the dialog, so the user is not asked for a printer when the file is missing or
  // is a folder.
  if (!QFileInfo(file).isFile()) return false;
  QPrinter printer;
  QPrintDialog dialog(&printer);
  if (dialog.exec() != QDialog::Accepted) return false;
  const QImage image(file);
  return PrintOnPrinter(printer, [&] {
    QPainter painter;
    // The picture is tested first: begin() would already start a print job.
    if (image.isNull() || !painter.begin(&printer)) return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // Only the page's width and height are passed on, as the painter's origin is already the
    // corner of the printable area.
    painter.drawImage(ImagePrintArea(page.width(), page.height()), image);
    if (painter.end()) return true;
    printer.abort();
    return false;
  });
}

bool PrintTreeViewAsImage(QTreeWidget& tree, bool landscape) {
  ShowWaitMessageWithBar(QStringLiteral("Preparo la stampa"), QString());
  const QSize size = TreePictureSize(tree.width(), tree.height(), landscape);
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::white);
  // Grabs only what the widget currently shows, cut to the picture: a tree 307 wide gives at most
  // 300.
  const QPixmap grabbed =
      tree.grab(QRect(1, 1, std::min(tree.width() - 7, size.width()), std::min(tree.height() - 7, size.height())));
  // The unnamed painter ends with this statement, releasing the picture before it is written.
  QPainter(&picture).drawPixmap(1, 1, grabbed);
  const QString file = InTempFolder(QStringLiteral("StGraf.tmp"));
  // The format is named because the .tmp suffix tells none.
  const bool saved = WriteImageFile(picture, file, "png");
  HideWaitMessage();
  if (!saved) {
    ShowError(QStringLiteral("Impossibile scrivere ") + file);
    return false;
  }
  return PrintImageFile(file);
}

void PrintTreeViewAsText(const QTreeWidget& tree, const QString& title) {
  QStringList lines{QString(), QString(), QString(), title, QString(), QString()};
  for (int i = 0; i < tree.topLevelItemCount(); ++i) AppendTreeLines(tree.topLevelItem(i), 0, lines);
  // Added to the title and blank lines too; a child at depth 1 ends up with two tabs.
  for (QString& line : lines) line.prepend(QLatin1Char('\t'));
  const QString file = InTempFolder(QStringLiteral("memo.tmp"));
  if (!WriteTextLines(file, lines)) {
    ShowError(QStringLiteral("Impossibile scrivere ") + file);
    return;
  }
  OpenRichTextViewer(title, file, {.showPrint = true, .editable = true});
}

}  // namespace core
