#pragma once
// The dialogs of the shared file and shell routines that need widgets: the colour choice and
// printing a picture file or a tree (as a picture or as text) through QPrinter.
#include <QString>
#include <optional>

class QTreeWidget;
class QWidget;

namespace core {

// The chosen colour (0x00BBGGRR) on OK, else the given one; a negative colour starts on black.
int ChooseColour(int colour, QWidget* parent = nullptr);
// The same, with nothing when the user leaves the dialog with "Annulla".
std::optional<int> PickColour(int colour, QWidget* parent = nullptr);
// One page with the picture between the margins, after the print dialog; false when nothing
// was printed.
bool PrintImageFile(const QString& file);
// The tree drawn into a picture of A4 proportions ("StGraf.tmp" in the temporary folder), printed.
bool PrintTreeViewAsImage(QTreeWidget& tree, bool landscape);
// The tree's lines under the title, each after a tab, in the rich-text viewer.
void PrintTreeViewAsText(const QTreeWidget& tree, const QString& title);

}  // namespace core
