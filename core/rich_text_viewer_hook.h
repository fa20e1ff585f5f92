#pragma once
// The rich-text viewer that core's windows open on an RTF or text file. The window belongs to
// the setup utilities, which install it at start (setup::RegisterSeams); until one is
// installed the viewer answers as the placeholder does.
#include <QString>
#include <functional>

namespace core {

struct RichTextViewerOptions {
  bool showPrint = false;  // the print button
  bool editable = false;
  bool showWord = false;  // the word-processor button
  // Where "Salva" writes; the file shown when empty. A shipped page is saved as the user's own
  // copy, never over the installation's file.
  QString saveFileName;
};
using RichTextViewer = std::function<void(const QString& title, const QString& fileName, RichTextViewerOptions)>;
// Not part of the reset state: the viewer stays installed for the whole run.
void InstallRichTextViewer(RichTextViewer viewer);
bool RichTextViewerInstalled();

// The modal viewer of the file, captioned with the title when one is given.
void OpenRichTextViewer(const QString& title, const QString& fileName, RichTextViewerOptions options);
// A page of the help folder (the file found for it) in the viewer, with printing and editable:
// "Salva" writes the user's own copy in "Altri/Help/" of the data folder, never the
// installation's page; read-only when there is no data folder. Gives that copy's path (empty
// then).
QString OpenHelpFolderPage(const QString& title, const QString& fileName);

}  // namespace core
