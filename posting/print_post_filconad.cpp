// The FILCONAD file of the selected document and the words of the window's captions.
#include "posting/print_post_filconad.h"

#include <QFile>

#include "core/folder_checks.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/settings_file.h"
#include "core/state.h"
#include "core/text_file.h"
#include "documents/current_document.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters_state.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "exchange/exchange_services.h"
#include "exchange/print_post_settings.h"
#include "posting/print_post_dialog_run.h"

namespace posting {

// Builds the tag that identifies a document to the FILCONAD export, adds documents to the chain's
// file or deletes it, and keeps the company's settings for this work. The settings sit in three
// shared places: the exchange settings, the two ticks for the document kinds and the folder in the
// company naming. Load and save pass through them in the same order. One function makes the tag
// both for the file name and for the writer, so the two agree. Captions, button visibility and the
// supplier code check read the settings at each call and follow a change at once.
FilconadKindsState& FilconadKinds() { return core::StateOf<FilconadKindsState>(); }

namespace {
// Can be compared with the stored layout type directly: types up to 100 are their own item and
// those above start at item 11, so no other stored value leads to item 9.
constexpr int kEuritmoItem = 9;
}

// Number 27 of 2024, kind 1 with no suffix, gives "2024 Fatt   27". Padding never cuts, so "12345"
// stays whole. Kind 3 takes the " Fatt " word too.
QString FilconadDocumentTagOf(int kind, int series, const documents::Rec_TestFatt2v& h, int year,
                              const documents::DocumentParameters& parameters) {
  QString number = documents::DocumentNumberTextOf(h, parameters.DocAlphanumericNumber);
  if (number.isEmpty()) number = QString::number(h.NUM_FATT);
  QString tag = QString::number(year) + (kind == 2 || kind == 6 ? QStringLiteral(" DdT ") : QStringLiteral(" Fatt ")) +
                number.rightJustified(4, QLatin1Char(' '));
  const QString suffix = documents::SeriesSuffixOf(series);
  if (!suffix.isEmpty()) tag += QLatin1Char('-') + suffix;
  return tag;
}

// Differs from FilconadFileWord in one case, layout 9 with several supplier codes:
// "Filconad/Euritmo" here, plain "Filconad" there.
QString FilconadFormatWord() {
  const exchange::FilconadSettingsState& f = exchange::FilconadSettings();
  if (f.FilconadLayoutType != kEuritmoItem) return QStringLiteral("Filconad");
  return f.EdiMultipleSupplierCodes ? QStringLiteral("Filconad/Euritmo") : QStringLiteral("Euritmo");
}

QString FilconadFileWord() {
  const exchange::FilconadSettingsState& f = exchange::FilconadSettings();
  return f.FilconadLayoutType == kEuritmoItem && !f.EdiMultipleSupplierCodes ? QStringLiteral("Euritmo")
                                                                             : QStringLiteral("Filconad");
}

// A stored 103 becomes item 13, which is an error in a list of 12; 100 itself is not shifted. The
// message shows the stored type, not the item, and callers must test for -1 before using the
// result as an index.
int FilconadLayoutItem(int layoutType, int count) {
  const int item = layoutType > 100 ? layoutType - 90 : layoutType;
  if (item < 0 || item >= count) {
    core::ShowError(QStringLiteral("Attenzione Tipo Tracciato Record Filconad non definito (Tipo = ") +
                    QString::number(layoutType) + QLatin1Char(')'));
    return -1;
  }
  return item;
}

// The conditions of the run come first and rule out every kind; the ticks count only once those
// are met.
bool FilconadButtonsShown(int kind, PrintPurpose purpose, bool severalDocuments) {
  if (!exchange::FilconadExportManaged() || purpose != PrintPurpose::Print || severalDocuments) return false;
  return kind == 1 || (kind == 2 && FilconadKinds().FilconadOnDdt) || (kind == 3 && FilconadKinds().FilconadOnOrders);
}

// Kind, series and number come from the document, but the numbering style and the file suffix come
// from the window's parameters, so the two have to belong to the same kind.
QString FilconadFileOf(const documents::Document& document, int year) {
  const documents::DocumentParameters& p = PrintPostParameters();
  return exchange::GetFilconadFileName(
      FilconadDocumentTagOf(document.ref.kind, document.ref.series, document.head(), year, p), p.DocEdiFileSuffix);
}

// A code made of blanks counts as missing. With several supplier codes the single one is not
// required, so its absence is not reported.
bool FilconadSupplierCodeMissing() {
  const exchange::FilconadSettingsState& f = exchange::FilconadSettings();
  return !f.EdiMultipleSupplierCodes && f.FilconadSupplierCode.trimmed().isEmpty();
}

bool AddDocumentToFilconad(int number, int year) {
  if (FilconadSupplierCodeMissing()) return false;
  const documents::DocumentReadResult read = documents::ReadDocument(RunDocumentRef(number), PrintPostParameters());
  if (!read) {
    // Shown for a number with no document as well, unlike the export run, which passes over such
    // numbers silently.
    core::ShowError(read.failure);
    return false;
  }
  // Refers into the read result, which must therefore outlive the export call.
  const documents::Document& document = *read.document;
  const documents::DocumentParameters& p = PrintPostParameters();
  return exchange::ExportFilconad(
      document, p, FilconadDocumentTagOf(document.ref.kind, document.ref.series, document.head(), year, p));
}

// The single-file setting changes just the word in the question; both wordings lead to the same
// deletion. The default button is No, so a hasty Enter deletes nothing.
bool ClearFilconadFile(const QString& file) {
  const QString what =
      exchange::FilconadSettings().FilconadSingleFile ? QStringLiteral("azzeramento") : QStringLiteral("cancellazione");
  if (!core::AskYesNo(QStringLiteral("Confermi ") + what + QStringLiteral(" file \"") + file + QLatin1Char('"'),
                      core::DefaultButton::No))
    return false;
  // A file that was not there counts as cleared: remove() fails, but nothing is left on disk. The
  // error is for a file that still exists after the attempt.
  if (QFile::remove(file) || !QFile::exists(file)) return true;
  core::ShowError(QStringLiteral("Impossibile cancellare il file \"") + file + u'"');
  return false;
}

namespace {
QString FilconadParametersFile() {
  return core::GetCompanySysFile(QStringLiteral("ParFilconad"), QStringLiteral("dat"));
}
}  // namespace

// The reset must come before the load and cover all three places, because the load leaves the
// values in memory untouched when the company has no file.
void LoadCompanyFilconadParameters() {
  // Another company's values never stay on.
  exchange::FilconadSettings() = {};
  FilconadKinds() = {};
  core::CompanyNaming().FilconadFolder.clear();
  LoadFilconadParameters();
}

void LoadFilconadParameters() {
  exchange::FilconadSettingsState& f = exchange::FilconadSettings();
  QStringList lines;
  const QString file = FilconadParametersFile();
  if (!QFile::exists(file) || !core::ReadTextLines(file, lines)) return;
  core::SettingsReader r(lines);
  // The eight values follow one another without names or markers, in the order
  // SaveFilconadParameters writes them. Inserting one in the middle would shift all the later ones
  // in files already saved.
  r.ReadParameterText(f.FilconadSupplierCode);
  r.ReadParameterText(core::CompanyNaming().FilconadFolder);
  r.ReadParameterInteger(f.FilconadLayoutType);
  r.ReadParameterBoolean(f.FilconadSingleFile);
  r.ReadParameterBoolean(f.FilconadTxtExtension);
  r.ReadParameterBoolean(f.EdiMultipleSupplierCodes);
  r.ReadParameterBoolean(FilconadKinds().FilconadOnDdt);
  r.ReadParameterBoolean(FilconadKinds().FilconadOnOrders);
  core::ReportNumericErrors(r.numericError(), file);
}

// Success is silent, unlike SaveExportParameters. After a failure the values stay in memory and in
// use, but the next load that finds a readable file replaces them.
bool SaveFilconadParameters() {
  const exchange::FilconadSettingsState& f = exchange::FilconadSettings();
  core::SettingsWriter w;
  w.WriteParameterText(f.FilconadSupplierCode);
  w.WriteParameterText(core::CompanyNaming().FilconadFolder);
  w.WriteParameterInteger(f.FilconadLayoutType);
  w.WriteParameterBoolean(f.FilconadSingleFile);
  w.WriteParameterBoolean(f.FilconadTxtExtension);
  w.WriteParameterBoolean(f.EdiMultipleSupplierCodes);
  w.WriteParameterBoolean(FilconadKinds().FilconadOnDdt);
  w.WriteParameterBoolean(FilconadKinds().FilconadOnOrders);
  const QString file = FilconadParametersFile();
  if (core::WriteTextLines(file, w.lines())) return true;
  core::ShowError(QStringLiteral("Scrittura su ") + file +
                  QStringLiteral(" non riuscita: i parametri non sono stati salvati"));
  return false;
}

}  // namespace posting
