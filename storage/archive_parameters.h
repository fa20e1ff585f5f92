#pragma once
// The parameters of a master archive (TFormSysArc): its options record laid out as pages of
// options, each option a control with its caption, the page it lies on and its help number;
// the rules that show and hide them, the search through their captions, "Ripristina" and the
// store of OK into both option files.
#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

#include "storage/archive_types.h"

namespace storage {

struct ParameterPage {
  int number;
  const char* node;  // the tree's caption
  int parent;        // 0 for a top node
  const char* path;  // "Automatismi -> Controllo"
  const char* help;
};
const std::vector<ParameterPage>& ArchiveParameterPages();
const ParameterPage* FindParameterPage(int number);

enum class ParameterControl { Check, FieldList, Spin, Edit, Radio, Barcode };
using ParameterTarget =
    std::variant<bool REC_DATILOC::*, int REC_DATILOC::*, QString REC_DATILOC::*, double REC_DATILOC::*>;
struct ArchiveParameter {
  int page;
  const char* name;  // the control's name
  ParameterControl control;
  const char* caption;
  ParameterTarget target;
  int help;
  std::vector<const char*> items{};  // radio groups
};
const std::vector<ArchiveParameter>& ArchiveParameters();

// The controls hidden for the values chosen so far (by control name).
struct ParameterContext {
  bool userArchive = false;  // kind 6: the type may be chosen
  bool cashBookModule = false;
  bool reservedCommands = false;
  bool scadenzaField = false, colourField = false, emailField = false;  // the special fields exist
  bool vatField = false, fiscalField = false, postcodeField = false;    // predefined 9, 10, 6
  bool notesField = false, groupField = false, quickSearchField = false;
};
ParameterContext ParameterContextOf(PArchivio archive, bool cashBookModule, bool reservedCommands);
QStringList HiddenParameters(const REC_DATILOC& values, const ParameterContext& context);

// The search lines: each option's caption without control characters, "  |" and its page.
QStringList ParameterSearchLines();
// The captions of the options whose caption holds the phrase (case ignored), with their pages.
struct ParameterHit {
  QString caption;
  int page;
};
std::vector<ParameterHit> FindParameters(const QString& phrase, const QStringList& hidden);
// The lines of the settings search file (kind 4) the window rewrites when it closes: every option,
// shown or not, as its caption, "   |   ", its page's path, "   |   3" (found in "Parametri Archivio").
QStringList ParameterSearchFileLines();

// The items of "Il nome della cartella..." by the archive's type.
QStringList FolderNameItems(bool products);
// The five page names of "Default" by type (and supplier archive).
QStringList DefaultPageNames(bool products, bool suppliers);

// "Ripristina": the resettable options back to a new archive's values.
void RestoreArchiveParameters(REC_DATILOC& values);
// OK: the values kept (supplier-code step at least 1, the quick search state) and both option
// files saved.
bool StoreArchiveParameters(PArchivio archive, const REC_DATILOC& values);

}  // namespace storage
