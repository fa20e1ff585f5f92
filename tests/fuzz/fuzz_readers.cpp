// One libFuzzer target per reader of files that come from outside the program: the input is
// written to a file of a new installation's data folder and handed to the reader, which must
// refuse it or read it without a crash, a leak or undefined behaviour (the target is built with
// AddressSanitizer and UndefinedBehaviorSanitizer). BRISOVAL_FUZZ_READER names the reader of
// the binary; the table below holds them all. Built only with -DBRISOVAL_FUZZ=ON (clang), run by
// scripts/fuzz.sh.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "accounts/riba_data_files.h"
#include "core/ansi_codec.h"
#include "core/seams.h"
#include "core/state.h"
#include "core/working_folders.h"
#include "core/zip_files.h"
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

namespace {

struct Reader {
  const char* name;
  const char* fileName;  // the name the input gets in the data folder
  std::function<void(const QString& path, const QByteArray& bytes)> read;
};

QStringList Lines(const QByteArray& bytes) { return core::DecodeAnsi(bytes).split(QStringLiteral("\r\n")); }

const Reader kReaders[] = {
    {"euritmo_invoic", "fattura.edi",
     [](const QString& path, const QByteArray&) {
       bool newParty = false;
       exchange::ImportEuritmoInvoice(storage::ClientsArchive(), newParty, path);
     }},
    {"filconad_layout", "tracciato.pfc",
     [](const QString& path, const QByteArray&) {
       static const exchange::FilconadCatalogues catalogues = exchange::BuildFilconadFieldCatalogue();
       exchange::FilconadLayout layout;
       exchange::LoadFilconadLayout(path, layout, catalogues);
     }},
    {"einvoice", "IT01234567890_00001.xml",
     [](const QString& path, const QByteArray&) {
       bool newParty = false;
       exchange::ImportDocumentFile(storage::SuppliersArchive(), newParty, path, exchange::kEInvoiceFormat);
     }},
    {"own_format", "documento.txt",
     [](const QString& path, const QByteArray&) {
       bool newParty = false;
       exchange::ReadOwnFormatFile(storage::ClientsArchive(), newParty, path);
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
    {"pdp_layout", "modello.pdp", [](const QString& path, const QByteArray&) { printing::ReadPdpLayout(path, false); }},
    {"label_parameters", "etichette.etc",
     [](const QString&, const QByteArray& bytes) {
       QFile f(printing::LabelParameterPath(QStringLiteral("etichette")));
       if (f.open(QIODevice::WriteOnly)) f.write(bytes);
       f.close();
       printing::LoadLabelParameterFile(QStringLiteral("etichette"));
     }},
    {"preprinted_form", "modulo.mdl",
     [](const QString&, const QByteArray& bytes) {
       printing::PreprintedFormModel model;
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
       QDir(folder).removeRecursively();
       QDir().mkpath(folder);
       core::UnzipAll(path, folder, 1 << 20);
       QDir(folder).removeRecursively();
     }},
};

const Reader* ChosenReader() {
  for (const Reader& r : kReaders)
    if (std::strcmp(r.name, BRISOVAL_FUZZ_READER) == 0) return &r;
  return nullptr;
}

// The folders of a new installation in a temporary data folder, as the tests make them.
void UseNewInstallation(const QString& data) {
  core::ResetAllState();
  core::WorkingFoldersState& f = core::WorkingFolders();
  f.BaseFolder = f.DataFolder = f.SysFolder = f.OthersFolder = data;
  f.TempFolder = data + QStringLiteral("Tmp/");
  core::SetWorkingFoldersUnder(QStringLiteral(".Archivi"));
  QDir().mkpath(f.TempFolder);
  for (const core::WorkingFolder* folder : {&f.ServerFolder, &f.PdfFolder, &f.ExchangeFolder, &f.EInvoiceFolder})
    QDir().mkpath(folder->path());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  core::RegisterAllSeams();
  if (ChosenReader() == nullptr) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QTemporaryDir dir;
  const QString folder = dir.path() + QLatin1Char('/');
  UseNewInstallation(folder);
  const Reader& reader = *ChosenReader();
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const QString path = folder + QLatin1String(reader.fileName);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
  file.write(bytes);
  file.close();
  reader.read(path, bytes);
  return 0;
}
