#pragma once
// Named configurations ("Gestione configurazioni"): named sets of parameters kept as files of
// one kind (an extension) in one folder, listed, searched, named, deleted with their companion
// files and picked again; and the one-line files of default values ("~28").
#include <QString>
#include <QStringList>

#include "core/dialog_services.h"
#include "core/state.h"

namespace core {

struct NamedConfigurationsState {
  QString LastName;  // pasted by "Button_Ultm"; forgotten for another extension
  QString LastExtension;
  bool ConfirmFileOverwrite = true;  // callers that append clear it
};
NamedConfigurationsState& NamedConfigurations();

// One call of the chooser: where, what, how.
struct NamedFileRequest {
  QString title{};
  QString buttonCaption{};
  QString proposedName{};
  QString folder{};  // blank: the data folder
  QString extension{};
  QString filter{};  // blank: "File  |*." + extension
  QString namePrefix{};
  QString companionExtensions{};  // ";" or "," separated
  ConfigurationChoice choice{};
};

QString NamedFileFolder(const QString& folder);
QString DisplayNameOf(const QString& fileName, bool capitalise);
// The file of an entry or name in the folder, found whatever the case of its name on disk.
QString NamedFilePath(const NamedFileRequest& request, const QString& name, const QString& extension);
// The entries of the list: files matching prefix + "*." + extension whose upper-cased names
// contain the search text, by their display names, sorted.
QStringList ListNamedFiles(const NamedFileRequest& request, const QString& search, bool capitalise);
bool IsSearchVisible(const QString& search, int entries);  // filled search or more than 5
// Deletes the entry's file and its companions.
void DeleteNamedFile(const NamedFileRequest& request, const QString& entry);
// The file chosen for a name; empty (after the user's No to overwriting) when refused.
QString NamedFileForName(const NamedFileRequest& request, const QStringList& entries, const QString& name,
                         bool capitalise);
// The form's height for its entries (list item height 14) with the fixed parts.
int NamedFileFormHeight(int entries, int fixedParts, int screenHeight, int mainWindowHeight, int top);
int NamedFileFontSizeStepped(int size, int step);  // within 6..32, unchanged outside
// The chooser's customisation parameters: the font size of the list (10 when outside 6..32)
// and the names shown in lower case with capital initials.
int NamedFileFontSize();
void SetNamedFileFontSize(int size);
bool NamedFileCapitalise();
void SetNamedFileCapitalise(bool capitalise);

// One-line files.
void WriteOneLineFile(const QString& fileName, const QString& text);
void ReadFirstLine(const QString& fileName, QString& text);
void SaveDefaultSettings(const QString& text);
void LoadDefaultSettings(QString& text);

// The window, installed by TFormScNfil; answers the chosen file, empty when none.
class NamedFileDialog {
 public:
  virtual ~NamedFileDialog() = default;
  virtual QString run(const NamedFileRequest& request) = 0;
};
void InstallNamedFileDialog(NamedFileDialog* dialog);
bool ShowNamedFileForm(const NamedFileRequest& request);  // the choice in FileDialogs().ChosenFileName

}  // namespace core
