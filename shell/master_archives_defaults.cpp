// The default master archives of a new company.
#include "shell/master_archives_defaults.h"

#include <QDir>
#include <utility>
#include <vector>

#include "accounts/default_cash_book.h"
#include "accounts/statement_store.h"
#include "core/custom_parameters.h"
#include "core/file_lookup.h"
#include "core/folder_names.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "masters/default_vat_table.h"
#include "masters/record_notes.h"
#include "storage/archive_names.h"
#include "storage/archive_options.h"
#include "storage/archive_paths.h"
#include "storage/archive_schema.h"
#include "storage/element_list.h"
#include "storage/predefined_field_help.h"
#include "storage/predefined_fields.h"
#include "storage/record_file.h"
#include "storage/record_layout.h"

namespace core {

namespace master_archives_defaults {

using storage::PArchivio;

// A record may fill this length exactly; AddField refuses only a field that would end beyond it.
constexpr int kLongestDefaultRecord = 2032;
constexpr int kPhoneFieldLength = 24;

// One field at the end of the layout, with its help text; false when the record would pass its
// longest length.
bool AddField(PArchivio a, int& start, const QString& name, int length, int predefined, const QString& help) {
  // Positions count from 1, so start - 1 bytes are already taken: a 24-byte field at 2009 ends at
  // 2008 + 24 = 2032 and fits, at 2010 it is refused. A refusal leaves the field count and start
  // untouched, so a shorter field that follows can still be added.
  if (length <= 0 || start - 1 + length > kLongestDefaultRecord || a->Arita >= storage::kMaxFields) return false;
  // The count goes up before it is used as the index, so fields are numbered from 1 and Arita is
  // also the index of the last one.
  storage::INF_CAMPI& f = a->DatiCampi[++a->Arita];
  f.NomeCampo = name;
  f.LHELP = help;
  f.InizioCampo = start;
  f.LunghCampo = length;
  // With 0 the field is a plain one: its kind, colour and page stay as the descriptor already
  // holds them.
  if (predefined > 0) {
    storage::GetDefaultFieldKind(a, predefined, f.NUMOK, f.ARRNM);
    f.Colore = storage::GetDefaultFieldColour(a, predefined);
    f.NumPgVis = storage::GetDefaultFieldPage(a, predefined);
  }
  // The caller's own variable moves on, so fields lie end to end without gaps.
  start += length;
  return true;
}

// The predefined fields of the archive's own layout; the contacts archive takes the address
// fields of the clients' layout and two telephone numbers.
void FillDefaultFields(PArchivio a) {
  int start = 1;
  a->Arita = 0;
  if (a->TipoArc7 == storage::APersonale78) {
    // A throwaway descriptor that carries just the kind, so that the lookups answer with the
    // clients' names, lengths and help. The fields are added with 0 because the numbers 1 to 8
    // belong to the clients' layout, not to this archive's.
    storage::RecArchivio clients;
    clients.TipoArc7 = storage::AClienti7;
    for (int p = 1; p <= 8; ++p)
      AddField(a, start, storage::GetPredefinedFieldDefaultName(&clients, p),
               storage::GetDefaultFieldLength(&clients, p), 0, storage::GetDefaultFieldHelp(&clients, p));
    AddField(a, start, QStringLiteral("Telefono"), kPhoneFieldLength, 0, QStringLiteral("Numero di telefono"));
    AddField(a, start, QStringLiteral("Cellulare"), kPhoneFieldLength, 0, QStringLiteral("Numero di cellulare"));
    return;
  }
  const int count = storage::GetPredefinedFieldCount(a);
  for (int p = 1; p <= count; ++p) {
    const QString name = storage::GetPredefinedFieldDefaultName(a, p);
    // A number without a name takes no room in the record. The later ones keep their predefined
    // number though their position shifts: if 3 is blank and the rest fit, predefined field 4
    // becomes field 3.
    if (IsBlank(name)) continue;
    AddField(a, start, name, storage::GetDefaultFieldLength(a, p), p, storage::GetDefaultFieldHelp(a, p));
  }
}

}  // namespace master_archives_defaults

bool ArchivesFolderIsNew() {
  const QDir dir(storage::ArchivesFolderPath());
  if (!dir.exists()) return true;
  // Subfolders and files of other kinds do not count, and the patterns match in either letter
  // case.
  return dir.entryList({QStringLiteral("*.A1R"), QStringLiteral("*.A1K")}, QDir::Files).isEmpty();
}

// The fields come first because the record class follows from their total length, and the record
// file from that class. Without fields or without a record file it stops at once; a failure after
// that is remembered in the result while the remaining steps still run.
bool CreateDefaultArchive(storage::Tarchivio kind, const QString& baseName) {
  using namespace master_archives_defaults;
  std::unique_ptr<storage::RecArchivio> archive;
  storage::CreateBlankArchiveDescriptor(archive);
  PArchivio a = archive.get();
  a->TipoArc7 = kind;
  a->NOME_ARCH7 = baseName;
  a->DAT.TipoArchArticoliOk = kind == storage::AArticoli78;
  storage::ResetArchiveOptions(a);
  FillDefaultFields(a);
  if (a->Arita == 0) return false;
  a->AritaAtt2_0Ana1Ric = {a->Arita, a->Arita};
  const storage::INF_CAMPI& last = a->DatiCampi[a->Arita];
  // The last byte used, counted from 1: a last field at 25 of length 24 ends at 25 + 24 - 1 = 48.
  a->TP_ARC = storage::GetRecordClassForLength(last.InizioCampo + last.LunghCampo - 1);
  a->NUMARCH = storage::ChooseFreeArchiveNumber();
  if (kind == storage::APersonale78) {
    a->DAT.NomeFArchivio7 = CapitalizeText(baseName);
    a->DAT.NomeElementi2p = QStringLiteral("Elementi");
    a->DAT.NomeElemento1s = QStringLiteral("Elemento");
  }
  storage::FillDefaultTableNames(a);
  if (!storage::CreateArchiveFile(a, baseName, a->TP_ARC, true)) return false;
  bool ok = storage::SaveArchiveDefinition(a, false, false);
  // The call stands before "&& ok" so that it runs even when an earlier step failed.
  ok = storage::SaveAllArchiveOptions(a) && ok;
  // Its empty stores, so that the new company's first note or posting asks nothing about them.
  ok = masters::CreateEmptyNoteFiles(a) && ok;
  if (kind == storage::AClienti7 || kind == storage::AFornitori7) ok = accounts::CreateEmptyStatementFiles(a) && ok;
  storage::BuildDefaultFieldNames(a);
  storage::SaveDefaultFieldNames(a);
  // The articles' "IVA" field gets the VAT table a new company starts with.
  if (kind == storage::AArticoli78) {
    storage::BuildPredefinedMap(a);
    ok = masters::WriteDefaultVatTable(a) && ok;
  }
  storage::FreeElementList(a);
  return ok;
}

bool CreateDefaultMasterArchives() {
  // A folder that already exists also counts as success here.
  if (!QDir().mkpath(storage::ArchivesFolderPath())) return false;
  // The company's other working folders, so that the folder check at start finds them.
  const WorkingFoldersState& f = WorkingFolders();
  for (const WorkingFolder* folder : {&f.CashBookFolder, &f.PdfFolder, &f.ExchangeFolder, &f.EInvoiceFolder})
    if (!folder->isBlank()) QDir().mkpath(folder->path());
  if (!f.CashBookFolder.isBlank()) accounts::WriteDefaultCashBook(f.CashBookFolder.path());
  // Trimmed, with the same fallback as ContactsBaseName, because OpenMasterArchives loads the
  // archive under that name.
  const QString contacts = Customisation().ContactsArchiveName.trimmed();
  const std::pair<storage::Tarchivio, QString> archives[] = {
      {storage::AClienti7, QStringLiteral("CLIENTI")},
      {storage::AFornitori7, QStringLiteral("FORNITOR")},
      {storage::AArticoli78, QStringLiteral("ARTICOLI")},
      {storage::APersonale78, contacts.isEmpty() ? QStringLiteral("CONTATTI") : contacts},
  };
  bool ok = true;
  for (const auto& [kind, name] : archives) {
    // An archive whose schema file is there is left as it is and does not affect the result.
    if (FileExistsNoCase(storage::ArchivesFolderPath(), name + QStringLiteral(".A1K"))) continue;
    ok = CreateDefaultArchive(kind, name) && ok;
  }
  // OpenMasterArchives clears the new-company marker only on true.
  return ok;
}

}  // namespace core
