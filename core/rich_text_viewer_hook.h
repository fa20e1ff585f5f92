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
};
using RichTextViewer = std::function<void(const QString& title, const QString& fileName, RichTextViewerOptions)>;
// Not part of the reset state: the viewer stays installed for the whole run.
void InstallRichTextViewer(RichTextViewer viewer);
bool RichTextViewerInstalled();

// The modal viewer of the file, captioned with the title when one is given.
void OpenRichTextViewer(const QString& title, const QString& fileName, RichTextViewerOptions options);

}  // namespace core
