// The import of the off-line stations' documents and retail sales.
#include "exchange/offline_import.h"

#include <QDir>

#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/file_dialogs.h"
#include "core/placeholder.h"
#include "core/routine_calls.h"
#include "core/state.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_texts_output_names.h"
#include "exchange/document_import.h"
#include "exchange/exchange_services.h"
#include "exchange/own_format_file.h"

namespace exchange {

namespace offline_import {

// Finds the files that off-line stations left, shows them in a window and imports the chosen ones.
// ImportOffLineData sets the order: scan, load the options, run the window, store the options,
// then RunOffLineImport. That one calls ImportOffLineKind for each document kind, which passes the
// names of one book and one year at a time through the shared OffLineImport() settings. While a
// kind reports files left over, the folder is scanned again and another pass follows, up to
// kMaxPasses.
constexpr int kMaxPasses = 11;
constexpr int kBooks = 12;  // "A" to "L"

// The runner the forms library installs; kept apart from the hooks a test may replace.
std::function<void(OffLineWindowState&)>& WindowRunner() {
  static std::function<void(OffLineWindowState&)> runner;
  return runner;
}

// File names have fixed places: in "VD_A_2024_000123" the book letter is at index 3 and the year
// at 5 to 8. A name without a number there gives 0.
int YearOfName(const QString& name) { return name.mid(5, 4).toInt(); }

}  // namespace offline_import

using namespace offline_import;

OffLineImportHooks& OffLineHooks() { return core::StateOf<OffLineImportHooks>(); }

void InstallOffLineImportWindow(std::function<void(OffLineWindowState&)> runner) { WindowRunner() = std::move(runner); }
bool OffLineImportWindowInstalled() { return bool(WindowRunner()); }

QString RetailOffLineCaption() {
  return QStringLiteral("Movimenti della ") + QStringLiteral("\"Vendita al dettaglio\"");
}

bool IsOffLineFileOfKind(const QString& name, int kind) {
  const QString start = name.left(3).toUpper();
  // Accepted whatever the kind; among such names it is the extension filter of ScanOffLineKind
  // that separates the lists.
  if (start == QLatin1String("VD_")) return true;
  return start == documents::DocumentTypeCodeOf(kind) + QLatin1Char('_');
}

void ScanOffLineKind(OffLineKindList& list, int kind) {
  list.kind = kind;
  list.extension = kind == documents::kRetailSale ? QStringLiteral("Vd3") : documents::GetDocumentExportExtension(kind);
  list.files.clear();
  const QDir folder(OffLineFolderPath());
  // The order by name matters: ImportOffLineKind takes its year from the first entry. With
  // "VD_A_2024_000001" and "VD_B_2023_000001" that is 2024, not the earliest year.
  const QStringList names = folder.exists() ? folder.entryList({QStringLiteral("*.") + list.extension},
                                                               QDir::Files | QDir::Hidden | QDir::System, QDir::Name)
                                            : QStringList();
  for (const QString& name : names)
    if (IsOffLineFileOfKind(name, kind)) list.files << name;
  list.shown = !list.files.isEmpty();
  list.checked = list.shown;
  list.caption = kind == documents::kRetailSale ? RetailOffLineCaption()
                 : list.shown                   ? documents::GetDocumentKindTitle(kind)
                                                : QString();
}

void ScanOffLineFiles(OffLineWindowState& window) {
  window.found = false;
  ScanOffLineKind(window.lists[0], documents::kRetailSale);
  window.found = window.lists[0].shown;
  for (int kind = 1; kind <= 7; ++kind) {
    ScanOffLineKind(window.lists[size_t(kind)], kind);
    window.found = window.found || window.lists[size_t(kind)].shown;
  }
}

OffLineImportOptions LoadOffLineImportOptions() {
  // The values are matched by position, so their order must follow the members of
  // OffLineImportOptions.
  const core::CustomisationState& c = core::Customisation();
  return {c.DocImportShowAfter761, c.DocImportInsertNewClients, c.OffLineImportFileAction,
          c.DocImportDuplicateCheck764};
}

void StoreOffLineImportOptions(const OffLineImportOptions& o) {
  core::CustomisationState& c = core::Customisation();
  c.DocImportShowAfter761 = o.RadioGroup5;
  c.DocImportInsertNewClients = o.CheckBox9;
  c.OffLineImportFileAction = o.RadioGroup3;
  c.DocImportDuplicateCheck764 = o.RadioGroup4;
  core::SaveCustomisationParameters();
}

bool ImportOffLineKind(const OffLineKindList& list) {
  if (!list.shown || !list.checked || list.files.isEmpty()) return false;
  OffLineImportSettings& s = OffLineImport();
  const OffLineImportOptions o = LoadOffLineImportOptions();
  const int year = YearOfName(list.files.first());
  int added = 0;
  for (int book = 0; book < kBooks; ++book) {
    const QChar letter = QLatin1Char(char('A' + book));
    s.ImportFileNames.clear();
    // More than 10 characters means that something follows the year and its underscore:
    // "VD_A_2024_" is left out, "VD_A_2024_1" is taken.
    for (const QString& name : list.files)
      if (name.size() > 10 && name.at(3).toUpper() == letter && YearOfName(name) == year)
        s.ImportFileNames << name + QLatin1Char('|');
    if (s.ImportFileNames.isEmpty()) continue;
    added += int(s.ImportFileNames.size());
    // The call below carries neither book, year nor file names, so these settings are filled anew
    // for each book before it.
    s.OffLineImportBook = book;
    s.OffLineImportYear = year;
    s.ShowAfter = o.RadioGroup5;
    s.InsertAutomatically = o.CheckBox9;
    s.DuplicateCheck = o.RadioGroup4;
    s.FileAction = o.RadioGroup3;
    RunDocumentImport(list.kind, DocumentImportMode::OffLineFiles, QString(), false);
  }
  // Counts names handed over, not documents saved. Of 5 files, 3 with the first one's year give
  // true. A name whose letter is outside A to L is not counted either and keeps the result true,
  // which is why the caller limits its passes.
  return added < list.files.size();
}

void RunOffLineImport(OffLineWindowState& window) {
  // ImportOffLineKind reads its options from the customisation parameters, not from the window, so
  // they must be stored before the first pass.
  StoreOffLineImportOptions(window.options);
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    if (window.lists[0].shown && window.lists[0].checked) {
      OffLineImportHooks& hooks = OffLineHooks();
      if (hooks.showRetailSale)
        hooks.showRetailSale(1, 0, 1, 0);
      else
        core::calls::ShowRetailSale({.sale = 1, .fromLineEditor = 0, .importOffLine = 1, .retailOperator = 0});
    }
    bool left = false;
    // The call stands before the "or": the other way round, the first kind with files left would
    // keep the later kinds from being imported in this pass. The retail sales do not count towards
    // another pass.
    for (int kind = 1; kind <= 7; ++kind) left = ImportOffLineKind(window.lists[size_t(kind)]) || left;
    if (!left) return;
    // Another pass for the files of the other years; a kind the user left out stays out.
    std::array<bool, 8> wanted{};
    // Saved before the scan, because ScanOffLineKind checks every list that has files.
    for (size_t i = 0; i < wanted.size(); ++i) wanted[i] = window.lists[i].checked;
    ScanOffLineFiles(window);
    for (size_t i = 0; i < wanted.size(); ++i) window.lists[i].checked = window.lists[i].checked && wanted[i];
  }
}

void OpenOffLineFolder(OffLineWindowState& window) {
  core::ExploreFolder(OffLineFolderPath());
  window.reloadShown = true;
}

// True when the import was run; false in another off-line mode, with nothing found and showAlways
// off, without a window, or when the window closes without "Importa".
bool ImportOffLineData(bool showAlways) {
  if (core::SystemData().OffLineMode != 2) return false;
  OffLineWindowState window;
  ScanOffLineFiles(window);
  if (!showAlways && !window.found) return false;
  window.options = LoadOffLineImportOptions();
  // An installed hook takes precedence over the forms library's runner.
  const auto& runner = OffLineHooks().showWindow ? OffLineHooks().showWindow : WindowRunner();
  if (!runner) {
    core::NotYetAvailable(QStringLiteral("TFormOffLine"), showAlways);
    return false;
  }
  runner(window);
  // Stored even when the user leaves without importing, so changed options are kept.
  StoreOffLineImportOptions(window.options);
  if (!window.importPressed) return false;
  RunOffLineImport(window);
  return true;
}

}  // namespace exchange
