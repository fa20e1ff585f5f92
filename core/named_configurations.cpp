// Named configurations: the list of a kind of files, names, deletes and one-line files.
#include "core/named_configurations.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "core/char_filters.h"
#include "core/custom_parameters.h"
#include "core/file_dialogs.h"
#include "core/file_lookup.h"
#include "core/folder_names.h"
#include "core/io_check.h"
#include "core/library_routines.h"
#include "core/question_box.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/translation.h"
#include "core/word_case.h"
#include "core/working_folders.h"

namespace core {

namespace {

// Lists, names and deletes the files of one extension in one folder, and reads and writes one-line
// files chosen that way. ChooseConfiguration packs its arguments into a request, ShowNamedFileForm
// hands it to the installed dialog, and the answer comes back through
// FileDialogs().ChosenFileName. An empty name means that nothing was chosen, and the one-line
// routines then touch no file. The dialog must be installed first, and must outlive its use here,
// since only its pointer is kept. The last accepted name and its extension are shared through
// NamedConfigurations().
NamedFileDialog* g_namedFileDialog = nullptr;
constexpr int kItemHeight = 14;

}  // namespace

NamedConfigurationsState& NamedConfigurations() { return StateOf<NamedConfigurationsState>(); }

void InstallNamedFileDialog(NamedFileDialog* dialog) { g_namedFileDialog = dialog; }

QString NamedFileFolder(const QString& folder) { return FolderOrDataFolder(folder); }

QString DisplayNameOf(const QString& fileName, bool capitalise) {
  const QString base = FileBaseName(fileName);
  return capitalise ? CapitalizeAsAddress(base.toLower()) : base;
}

QStringList ListNamedFiles(const NamedFileRequest& r, const QString& search, bool capitalise) {
  const QString key = UpperText(search);
  const QDir folder(NamedFileFolder(r.folder));
  QStringList entries;
  // Prefix "AB" and extension "cfg" give the pattern "AB*.cfg". Hidden and system files are asked
  // for too, as QDir would otherwise leave them out.
  for (const QString& file : folder.entryList({TrimControls(r.namePrefix) + QStringLiteral("*.") + r.extension},
                                              QDir::Files | QDir::Hidden | QDir::System)) {
    // The whole file name is searched, extension included, so typing the extension itself keeps
    // every entry.
    if (!key.isEmpty() && !UpperText(file).contains(key)) continue;
    entries.append(DisplayNameOf(file, capitalise));
  }
  entries.sort(Qt::CaseInsensitive);
  return entries;
}

bool IsSearchVisible(const QString& search, int entries) { return IsFilled(search) || entries > 5; }

QString NamedFilePath(const NamedFileRequest& r, const QString& name, const QString& extension) {
  const QString folder = NamedFileFolder(r.folder);
  // No extension asked for: the name as it stands, without a dot put after it.
  const QString file =
      IsBlank(extension) ? FileNameOfPath(name) : FileNameOfPath(BuildFilePath(folder, name, extension));
  // Only the file name is looked up, so a folder typed in the name is dropped and the search stays
  // in the request's folder.
  return FindFileNoCase(folder, file);
}

void DeleteNamedFile(const NamedFileRequest& r, const QString& entry) {
  DeleteFileIfExists(NamedFilePath(r, entry, r.extension));
  // "bak;idx" deletes two companions of the entry. Empty parts are skipped because NamedFilePath
  // takes a blank extension as the bare name, which would delete a file that is no companion.
  for (const QString& companion :
       r.companionExtensions.split(QRegularExpression(QStringLiteral("[;,| ]")), Qt::SkipEmptyParts))
    DeleteFileIfExists(NamedFilePath(r, entry, companion));
}

QString NamedFileForName(const NamedFileRequest& r, const QStringList& entries, const QString& name, bool capitalise) {
  if (IsBlank(name)) return {};
  QString kept = name;
  if (r.choice.storeMode) {
    // The name as typed, or as its file will be named once the characters a file name cannot
    // hold are dropped: either one already listed is a file the store would rewrite.
    kept = KeepNameChars(name);
    const auto listed = [&entries](const QString& n) {
      return std::any_of(entries.begin(), entries.end(),
                         [&n](const QString& e) { return e.compare(n, Qt::CaseInsensitive) == 0; });
    };
    // Only the entries passed in are compared: a list narrowed by a search would let an existing
    // file through without the question.
    const QString existing = listed(name) ? name : listed(kept) ? kept : QString();
    if (!existing.isEmpty() && NamedConfigurations().ConfirmFileOverwrite &&
        AskQuestion(
            QString(),
            TranslateText(QStringLiteral("Confermi riscrittura")) + QLatin1Char('"') + existing + QLatin1Char('"'),
            false, false, DefaultButton::No) != 1)
      return {};
    // A name made up only of dropped characters leaves nothing to name the file with.
    if (kept.isEmpty()) return {};
  }
  const QString display = DisplayNameOf(kept, capitalise);
  // Remembered only past the refusals above, so a rejected name does not replace the last good
  // one.
  NamedConfigurations().LastName = display;
  NamedConfigurations().LastExtension = r.extension;
  return NamedFilePath(r, display, r.extension);
}

int NamedFileFormHeight(int entries, int fixedParts, int screenHeight, int mainWindowHeight, int top) {
  // Ten entries with fixed parts of 100 give 12 * 15 + 100 + 42 = 322.
  int h = (entries + 2) * (kItemHeight + 1) + fixedParts + 42;
  // A main window lower than 480 is no useful limit, so nine tenths of the screen serve instead:
  // 972 of 1080.
  if (mainWindowHeight >= 480)
    h = std::min(h, mainWindowHeight - 6);
  else
    h = std::min(h, static_cast<int>(std::lround(screenHeight * 0.9)));
  // Keeps the form on the screen, with the top margin repeated below: height 762 at top 300 on a
  // screen of 1080 becomes 1080 - 600 - 60 = 420.
  if (top + h + 60 > screenHeight) h = screenHeight - 2 * top - 60;
  // The inner max keeps the upper bound from falling under 270 on a low screen, as std::clamp
  // requires.
  return std::clamp(h, 270, std::max(270, screenHeight - 60));
}

int NamedFileFontSize() {
  const int size = Customisation().FileChooserOption434;
  return size >= 6 && size <= 32 ? size : 10;
}
// Stored unchecked; NamedFileFontSize filters the value when it is read.
void SetNamedFileFontSize(int size) { Customisation().FileChooserOption434 = size; }
bool NamedFileCapitalise() { return Customisation().FileChooserLowerCaseNames; }
void SetNamedFileCapitalise(bool capitalise) { Customisation().FileChooserLowerCaseNames = capitalise; }

int NamedFileFontSizeStepped(int size, int step) {
  // A step past the edge is dropped, not shortened: 31 with step 2 stays 31.
  const int next = size + step;
  return next < 6 || next > 32 ? size : next;
}

void WriteOneLineFile(const QString& fileName, const QString& text) {
  if (IsBlank(fileName)) return;
  // Control characters are removed because ReadFirstLine gives back one line only; text after a
  // line break would be lost.
  if (!WriteTextLines(fileName, {TrimThenRemoveControls(text)})) {
    // WriteTextLines answers only true or false, so a result code is set before CheckWriteIOResult
    // is called.
    SetIOResult(5);
    CheckWriteIOResult(QStringLiteral("SalvaIn"));
  }
}

void ReadFirstLine(const QString& fileName, QString& text) {
  // Cleared before the name is tested: when the choice is cancelled, LoadDefaultSettings leaves
  // the caller's text empty, not unchanged.
  text.clear();
  if (IsBlank(fileName)) return;
  QStringList lines;
  if (!ReadTextLines(fileName, lines)) {
    SetIOResult(2);
    CheckReadIOResult(QStringLiteral("CaricaDa"));
    return;
  }
  if (!lines.isEmpty()) text = lines.first();
}

namespace {

QString ChooseDefaultValuesFile(bool store) {
  QString chosen;
  // Saving and loading share this folder and extension, so what one stores the other lists; only
  // storeMode differs.
  ChooseConfiguration(QString(), QString(), WorkingFolders().CashBookFolder.path(), QStringLiteral("~28"), QString(),
                      QString(), QString(), {.storeMode = store, .windowsDialogAllowed = false, .deleteAllowed = true},
                      chosen);
  return chosen;
}

}  // namespace

void SaveDefaultSettings(const QString& text) { WriteOneLineFile(ChooseDefaultValuesFile(true), text); }

void LoadDefaultSettings(QString& text) { ReadFirstLine(ChooseDefaultValuesFile(false), text); }

bool ShowNamedFileForm(const NamedFileRequest& request) {
  // Cleared first, so that without a dialog the choice of an earlier call is not taken for this
  // one.
  FileDialogs().ChosenFileName.clear();
  NamedConfigurationsState& s = NamedConfigurations();
  // The comparison is case-sensitive. LastExtension itself changes only when NamedFileForName
  // accepts a name.
  if (request.extension != s.LastExtension) s.LastName.clear();
  if (!g_namedFileDialog) return false;
  FileDialogs().ChosenFileName = g_namedFileDialog->run(request);
  return !FileDialogs().ChosenFileName.isEmpty();
}

void ChooseConfiguration(const QString& title, const QString& proposedName, const QString& folder,
                         const QString& extension, const QString& filter, const QString& namePrefix,
                         const QString& companionExtensions, ConfigurationChoice choice, QString& fileName) {
  // The values follow the field order of NamedFileRequest. Nearly all are QString, so a swapped
  // pair would still compile.
  ShowNamedFileForm(
      {title, QString(), proposedName, folder, extension, filter, namePrefix, companionExtensions, choice});
  fileName = FileDialogs().ChosenFileName;
}

}  // namespace core
