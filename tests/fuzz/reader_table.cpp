// The table of outside-file readers that the fuzz targets and the replay test run.
#include "reader_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "accounts/riba_data_files.h"
#include "core/ansi_codec.h"
#include "core/state.h"
#include "core/working_folders.h"
#include "core/zip_files.h"
#include "documents/document_parameters_state.h"
#include "exchange/document_import.h"
#include "exchange/edi_settings.h"
#include "exchange/euritmo_messages.h"
#include "exchange/filconad_layout.h"
#include "exchange/master_data_import.h"
#include "exchange/own_format_file.h"
#include "exchange/text_document_import.h"
#include "printing/label_parameters.h"
#include "printing/layout_questions.h"
#include "printing/pdp_layout_file.h"
#include "printing/preprinted_form.h"
#include "storage/archive_types.h"
#include "support/imports_into_session.h"

namespace fuzz_readers {

namespace {

// Splits at CR LF only, so a lone LF stays inside its line, and input ending in CR LF gives a last
// empty line: "a\r\nb\r\n" becomes "a", "b", "".
QStringList Lines(const QByteArray& bytes) { return core::DecodeAnsi(bytes).split(QStringLiteral("\r\n")); }

}  // namespace

// The table is built at the first call and lives until the program ends, so the pointers
// FindReader gives out stay valid and the fuzz entry can keep a reference to its reader. The first
// field is the key used by FindReader and by seeds.txt.
const std::vector<Reader>& Readers() {
  static const std::vector<Reader> kReaders = {
      {"euritmo_invoic", "fattura.edi",
       [](const QString& path, const QByteArray&) {
         bool newParty = false;
         testing_support::ImportEuritmoInvoice(storage::ClientsArchive(), newParty, path);
       }},
      {"filconad_layout", "tracciato.pfc",
       [](const QString& path, const QByteArray&) {
         // Built once, from the questions as they stand at this reader's first run, and used again
         // for each later input although RunReader resets the state in between.
         static const exchange::FilconadCatalogues catalogues =
             exchange::BuildFilconadFieldCatalogue(documents::DocParams().DocParamQuestions);
         exchange::FilconadLayout layout;
         exchange::LoadFilconadLayout(path, layout, catalogues);
       }},
      {"einvoice", "IT01234567890_00001.xml",
       [](const QString& path, const QByteArray&) {
         bool newParty = false;
         testing_support::ImportDocumentFile(storage::SuppliersArchive(), newParty, path, exchange::kEInvoiceFormat);
       }},
      {"own_format", "documento.txt",
       [](const QString& path, const QByteArray&) {
         bool newParty = false;
         testing_support::ReadOwnFormatFile(storage::ClientsArchive(), newParty, path);
       }},
      {"document_import_parameters", "parametri.pid",
       [](const QString&, const QByteArray& bytes) {
         exchange::DocumentImportParameters p;
         exchange::ReadDocumentImportParameterLines(p, Lines(bytes));
       }},
      {"master_import_parameters", "parametri.fpi",
       [](const QString& path, const QByteArray&) {
         exchange::MasterImportParameters p;
         exchange::LoadMasterImportParameters(p, storage::ClientsArchive(), path);
       }},
      {"pdp_layout", "modello.pdp",
       [](const QString& path, const QByteArray&) { printing::ReadPdpLayout(path, false); }},
      {"label_parameters", "etichette.etc",
       [](const QString&, const QByteArray& bytes) {
         // The loader takes a name, not a path, so the bytes are written again at the path the
         // program derives from that name. The file is closed before the load so that no byte is
         // still in the buffer.
         QFile f(printing::LabelParameterPath(QStringLiteral("etichette")));
         if (f.open(QIODevice::WriteOnly)) f.write(bytes);
         f.close();
         printing::LoadLabelParameterFile(QStringLiteral("etichette"));
       }},
      {"preprinted_form", "modulo.mdl",
       [](const QString&, const QByteArray& bytes) {
         printing::PreprintedFormModel model;
         // Only there to be filled: the outcome is not looked at, since a refused form is as good
         // as one read.
         bool numericError = false;
         printing::ReadPreprintedFormLines(Lines(bytes), model, numericError);
       }},
      {"layout_questions", "domande.txt",
       [](const QString& path, const QByteArray&) {
         QStringList questions;
         printing::ReadLayoutQuestions(path, questions);
       }},
      {"riba_definitions", "RiBaDett.txt",
       [](const QString& path, const QByteArray&) {
         accounts::RibaDefinitions grid;
         accounts::LoadRibaFieldDefinitions(grid, path);
       }},
      {"edi_settings", "Mitt_EDI.dat",
       [](const QString& path, const QByteArray&) {
         exchange::LoadEdiSettings(path, documents::DocParams().DocParamQuestions);
       }},
      {"zip", "copia.zip",
       [](const QString& path, const QByteArray&) {
         const QString folder = QFileInfo(path).absolutePath() + QStringLiteral("/estratti/");
         // Emptied before and after, because the fuzz entry runs its inputs in one data folder and
         // files of one zip must not be met by the next.
         QDir(folder).removeRecursively();
         QDir().mkpath(folder);
         core::UnzipAll(path, folder, 1 << 20);
         QDir(folder).removeRecursively();
       }},
  };
  return kReaders;
}

// The match is exact, case included. An unknown name gives null, which the fuzz entry's
// initializer turns into an abort, so that its per-input function can dereference the result
// unchecked.
const Reader* FindReader(const QString& name) {
  for (const Reader& r : Readers())
    if (name == QLatin1String(r.name)) return &r;
  return nullptr;
}

// Files already in `data` are left there; the replay test empties the folder itself before each
// input.
void UseNewInstallation(const QString& data) {
  core::ResetAllState();
  core::WorkingFoldersState& f = core::WorkingFolders();
  f.BaseFolder = f.DataFolder = f.SysFolder = f.OthersFolder = data;
  f.TempFolder = data + QStringLiteral("Tmp/");
  core::SetWorkingFoldersUnder(QStringLiteral(".Archivi"));
  QDir().mkpath(f.TempFolder);
  // Runs after the folders are set, as it takes the paths from that state.
  for (const core::WorkingFolder* folder : {&f.ServerFolder, &f.PdfFolder, &f.ExchangeFolder, &f.EInvoiceFolder})
    QDir().mkpath(folder->path());
}

// True means that the reader returned, not that it accepted the input.
bool RunReader(const Reader& reader, const QString& data, const QByteArray& bytes) {
  UseNewInstallation(data);
  const QString path = data + QLatin1String(reader.fileName);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) return false;
  // The reader opens the file by its path, so the buffered bytes must be on disk first.
  file.close();
  reader.read(path, bytes);
  return true;
}

// An unreadable list gives no files, the same as a reader without seeds.
QStringList SeedFiles(const QString& sourceRoot, const QString& reader) {
  QStringList files;
  QFile list(sourceRoot + QStringLiteral("/tests/fuzz/seeds.txt"));
  if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) return files;
  QTextStream in(&list);
  while (!in.atEnd()) {
    const QStringList parts = in.readLine().simplified().split(u' ');
    // Runs of blanks count as one, and a line without exactly two words is passed over, so a path
    // with a space in it cannot be listed.
    if (parts.size() != 2 || parts[0] != reader) continue;
    const QFileInfo pattern(sourceRoot + u'/' + parts[1]);
    // Sorted by name, so the replay order does not hang on the file system. A pattern that matches
    // nothing adds nothing.
    const QStringList names = QDir(pattern.absolutePath()).entryList({pattern.fileName()}, QDir::Files, QDir::Name);
    for (const QString& name : names) files << pattern.absolutePath() + u'/' + name;
  }
  return files;
}

}  // namespace fuzz_readers
