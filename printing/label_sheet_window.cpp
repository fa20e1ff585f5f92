// The opening of the label window, the layout file of an archive and the window configurations.
#include "printing/label_sheet_window.h"

#include <QFileInfo>

#include "core/access_rights.h"
#include "core/number_format_parse.h"
#include "core/settings_file.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "storage/archive_load.h"
#include "storage/archive_names.h"
#include "storage/archive_options.h"
#include "storage/element_list.h"
#include "storage/master_file_hooks.h"

namespace printing {

namespace label_window {

// Opens the label window for an archive and keeps two things between runs: the layout name in the
// archive's options, and the window's run options in a text file. The opening checks access,
// loads, lets the user select, and then passes a request to the window held in the one static
// here; until InstallLabelWindow has filled it, nothing is shown. Configurations are written and
// read through one shared walk over the fields, so both directions keep the same order.
LabelWindow& Installed() {
  static LabelWindow window;  // the window, installed once for the run
  return window;
}

template <class V>
void WalkConfiguration(V& v, LabelWindowConfiguration& c) {
  // The order of these calls is the file format, because values are found by position alone. The
  // name is value 1, the seven switches are 2 to 8 and fieldEntry is 9, so a field added in the
  // middle would shift all later ones in existing files.
  v.text(c.fileName);
  for (bool* b :
       {&c.partlyUsed, &c.showDataBoxes, &c.showCuts, &c.showPage, &c.pause, &c.alsoInPrint, &c.closeAfterPrint})
    v.boolean(*b);
  v.integer(c.fieldEntry);
  for (bool* b : {&c.exact, &c.byField, &c.byQuantity, &c.byPackages}) v.boolean(*b);
  for (int* i : {&c.copies, &c.usedLabels, &c.pauseSheets}) v.integer(*i);
  v.boolean(c.truncate);
  v.boolean(c.noFormFeed);
  v.integer(c.divisor);
  v.boolean(c.divide);
  v.integer(c.multiplier);
}

struct ConfigWriter {
  core::SettingsWriter w;
  void text(QString& x) { w.WriteParameterText(x); }
  void boolean(bool& x) { w.WriteParameterBoolean(x); }
  void integer(int& x) { w.WriteParameterInteger(x); }
};
struct ConfigReader {
  core::SettingsReader& r;
  void text(QString& x) { r.ReadParameterText(x); }
  void boolean(bool& x) { r.ReadParameterBoolean(x); }
  void integer(int& x) { r.ReadParameterInteger(x); }
};

}  // namespace label_window

void InstallLabelWindow(LabelWindow window) { label_window::Installed() = std::move(window); }

bool IsArticlesArchive(storage::PArchivio archive) { return archive && archive->TipoArc7 == storage::AArticoli78; }

QString LabelFileOfArchive(storage::PArchivio archive, bool docMode) {
  QString name = docMode ? archive->DAT.NomeFEtichetteDoc : archive->DAT.NomeFEtichetteArc;
  // A name whose file no longer exists counts as no name, and the default layout is looked up
  // instead.
  if (core::IsBlank(name) || !QFileInfo::exists(LabelParameterPath(name)))
    name = FindDefaultLabelFile(IsArticlesArchive(archive));
  return name;
}

bool SaveLabelLayoutOfArchive(storage::PArchivio archive, const QString& name, bool docMode) {
  // The layout is written first, so the options never take the name of a file that could not be
  // written.
  if (!SaveLabelParameterFile(name)) return false;
  (docMode ? archive->DAT.NomeFEtichetteDoc : archive->DAT.NomeFEtichetteArc) = name;
  return storage::SaveArchiveOptions(archive);
}

void OpenLabelSheetWindow(storage::PArchivio archive, storage::LabelPrintingOptions options) {
  if (archive == nullptr) return;
  // Selection and the non-print branch can move PElemtr, so it is kept here and restored on both
  // ways out.
  storage::PuntElem current = archive->PElemtr;
  if (!core::CheckModuleAccess(core::GetArchiveAccessModule(archive->TipoArc7), false, true)) return;
  if (options.ensureLoaded && !storage::EnsureArchivesLoaded(archive->TipoArc7)) return;
  if (options.askSelection && options.printMode &&
      !storage::SelectElements(archive, storage::GetElementNamePlural(archive) + QStringLiteral(" da stampare"))) {
    archive->PElemtr = current;
    return;
  }
  if (!options.printMode) {
    // A run starts at the current element and takes the selected ones, so both are set to cover
    // the whole list.
    storage::SetAllSelected(archive->PE, true);
    archive->PElemtr = archive->PE;
  }
  if (const LabelWindow& window = label_window::Installed())
    window({archive, options, LabelFileOfArchive(archive, options.docMode),
            options.docMode ? documents::CurrentDocumentValue() : documents::Document{}});
  archive->PElemtr = current;
}

QStringList LabelWindowConfigurationLines(const LabelWindowConfiguration& c) {
  // The walk needs references it could write through, hence a copy of the const argument.
  LabelWindowConfiguration copy = c;
  label_window::ConfigWriter writer;
  label_window::WalkConfiguration(writer, copy);
  writer.w.WriteEmptyLines(10);
  writer.w.WriteRawLine(QStringLiteral("ScNfilVx9Ukj"));
  return writer.w.lines();
}

bool ReadLabelWindowConfiguration(const QString& path, LabelWindowConfiguration& c) {
  QStringList lines;
  if (!core::ReadTextLines(path, lines) || lines.isEmpty()) return false;
  core::SettingsReader reader(lines);
  label_window::ConfigReader visitor{reader};
  label_window::WalkConfiguration(visitor, c);
  core::ReportNumericErrors(reader.numericError(), path);
  return true;
}

}  // namespace printing
