// Loading a whole archive into memory, compacting its record file, and reloading the master
// archives that another workstation has changed.
#include "storage/archive_load.h"

#include <QFile>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/access_rights.h"
#include "core/io_check.h"
#include "core/lock_slots.h"
#include "core/messages.h"
#include "core/number_format_state.h"
#include "core/workstation.h"
#include "storage/archive_compaction.h"
#include "storage/archive_options.h"
#include "storage/archive_schema.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "storage/predefined_fields.h"
#include "storage/record_file.h"
#include "storage/record_layout.h"

namespace storage {

namespace archive_load_detail {

constexpr int kLargeArticlesArchive = 15000;
constexpr qint64 kChunkBytes = 1 << 20;  // records are read a megabyte at a time

// Predefined article fields that show purchase costs (hidden from users who may not see them).
constexpr int kCostFields[] = {15, 28, 29, 30, 31, 33, 41, 43, 44, 52, 60, 61, 84};

// Reads every record into the list. False when a read failed (the list is then freed).
// A first load reads the records straight into blocks kept with the list and each element's
// text stays where it was read, in its pieces (the load touches only each record's code and
// status); a reload writes each text into the room its element had.
bool ReadAllRecords(PArchivio a, int& recordsRead, int& deleted) {
  const RecordClass* cls = FindRecordClass(a->TP_ARC);
  if (cls == nullptr) return true;  // an unknown class reads nothing
  QFile& file = *a->file;
  const qint64 total = file.size() / cls->recordSize;
  const qint64 perChunk = qMax<qint64>(1, kChunkBytes / cls->recordSize);
  DeferCodeIndex(a);  // built by the first lookup by code, not record by record here
  const bool inPlace = a->store->retiredByCode.empty();
  const PieceShape shape = PieceShapeOf(*cls);
  if (inPlace) ReserveElements(a, int(total));  // a reload takes its elements back by code
  // One buffer for every chunk of a reload: fresh memory for each would cost more than the read.
  QByteArray chunk(inPlace ? 0 : perChunk * cls->recordSize, Qt::Uninitialized);
  for (qint64 done = 0; done < total;) {
    const qint64 count = qMin(perChunk, total - done);
    char* data = inPlace ? NewRecordBlock(a, count * cls->recordSize) : chunk.data();
    if (file.read(data, count * cls->recordSize) != count * cls->recordSize) {
      core::RecordIOResult(file);
      core::CheckReadIOResult(QStringLiteral("LOAD_A1R"));
      RetireAllElements(a);
      return false;
    }
    for (qint64 i = 0; i < count; ++i, data += cls->recordSize) {
      const int code = DecodeRecordCode(data);
      a->MAX_NUMCOD_EL = qMax(a->MAX_NUMCOD_EL, code);
      if (data[kStatusOffset] == kDeletedStatus) {
        ++deleted;
      } else {
        // A new element's flags are those of a loaded one; the text stays as stored.
        PuntElem e = NewElementAtEnd(a, code, int(done + i));
        if (inPlace)
          AdoptLoadedPieces(e, RecordTextStart(data), cls->longestText, shape);
        else
          SetLoadedText(a, e, cls->longestText, [&](char* room) { return CopyRecordTextBytes(*cls, data, room); });
      }
      ++recordsRead;
    }
    done += count;
  }
  return true;
}

// A record file larger than any the program writes is not read (it would be read whole into
// memory): told, naming it. False then.
bool RecordFileWithinItsSize(PArchivio a) {
  const RecordClass* cls = FindRecordClass(a->TP_ARC);
  if (cls == nullptr) return true;
  const qint64 size = a->file->size();
  const qint64 most = kMostRecordsWritten * cls->recordSize;
  if (size <= most) return true;
  core::ShowError(QStringLiteral("L'archivio ") + a->NOME_ARCH7 + QStringLiteral(" non è stato letto: il file ") +
                  ArchiveRecordFilePath(a) +
                  QStringLiteral(" è di %1 byte, più di quanto il programma scriva in un "
                                 "archivio (al massimo %2 schede da %3 byte)")
                      .arg(size)
                      .arg(kMostRecordsWritten)
                      .arg(cls->recordSize));
  return false;
}

struct Selection {
  PArchivio (*archive)();
  const char* kinds;  // the selectors that include this archive
};

}  // namespace archive_load_detail

using namespace archive_load_detail;

void ApplyPostSchemaAdjustments(PArchivio a) {
  StorageState& s = S();
  if (s.CostFieldsVisibility > 0 && IsArticleTypeArchive(a)) {
    const bool maySeeCosts = core::CheckPurchaseCostAccess();
    if (maySeeCosts) {
      s.CostFieldsVisibility = 0;
    } else {
      s.CostFieldsVisibility = 2;
      for (int p : kCostFields) {
        const int field = GetPredefinedFieldNumber(a, p);
        if (field <= 0) continue;
        a->DatiCampi[field].CampoAttivoOk_0Ana1Ric_Def = {false, false};
        a->DatiCampi[field].CampoAttivoOk_0Ana1Ric_Att = {false, false};
      }
      BuildActiveFieldMaps(a);
    }
  }
  if (a->TipoArc7 == AArticoli78) {
    const int field = GetPredefinedFieldNumber(a, kArtUnit);
    s.UnitCaseRule = field > 0 ? a->DatiCampi[field].ARRNM : 0;
  }
}

bool CompactionWanted(int deleted, int read, bool multiUser) {
  const double share = read > 0 ? double(deleted) / read : 0;
  return deleted > (multiUser ? 900 : 90) && share > 0.15;
}

bool LoadArchive(PArchivio a, const QString& name, bool allowCompaction, bool showError) {
  if (a->file || a->lock.held()) {  // a count left wrong by an earlier failure does not survive
    a->NUM_APRI = 1;
    CloseArchiveFile(a);
  }
  a->NUM_APRI = 0;
  RetireAllElements(a);  // elements kept elsewhere stay valid and are given back by code
  a->DAT.MaskNumPrecRic = 0;
  // First, as a layout change cut short may put the old schema back.
  if (!RecoverInterruptedCompaction(ArchiveRecordFilePath(name))) return false;
  if (!LoadArchiveSchema(name, a->Arita, a->TP_ARC, a->NUMARCH, a->DatiCampi)) return false;
  ApplyPostSchemaAdjustments(a);
  a->NOME_ARCH7 = name;
  ConvertOlderFieldEncoding(a);
  BuildActiveFieldMaps(a);
  ArchiveFileOpen open(a, ArchiveAccess::Read, showError ? OpenFailure::Show : OpenFailure::LogOnly);
  if (!open || !RecordFileWithinItsSize(a)) return false;
  a->MAX_NUMCOD_EL = 0;
  a->NUM_EL_ARCH = 0;
  int recordsRead = 0;
  int deleted = 0;
  const bool read = ReadAllRecords(a, recordsRead, deleted);
  open.close();
  if (!read) {
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Errore di lettura dell'archivio "), name);
    return false;
  }
  a->NUM_EL_ARCH = ElementCount(a);
  a->store->loaded = true;
  if (IsArticleTypeArchive(a)) S().LargeArticlesArchive = recordsRead >= kLargeArticlesArchive;

  const bool multiUser = core::WS().MultiUserMode;
  if (allowCompaction && !(multiUser && !core::WS().IsMainWorkstation) &&
      CompactionWanted(deleted, recordsRead, multiUser) && CompactionHasRoom(a)) {
    // The display name is known only once the options are read.
    LoadArchiveOptions(a);
    const bool go =
        !multiUser ||
        core::AskTranslatedYesNoParts(
            QStringLiteral("Riscrivo l’archivio "), a->DAT.NomeFArchivio7,
            QStringLiteral(" eliminando i cancellati. Uscire dal programma dalle altre postazioni. Posso procedere"),
            core::DefaultButton::No);
    if (go && RewriteArchiveFile(a) && multiUser) core::ShowTranslatedMessage(QStringLiteral("Riscrittura terminata"));
  }
  LoadArchiveOptions(a);
  LoadDefaultFieldNames(a);
  if (a->DAT.GestRicercaRapidaOk) {
    bool any = false;
    for (ELEM* e = a->PE; e != nullptr && !any; e = e->Psucc) any = !GetElementField(a, e, a->DAT.iNcRicRapd).isEmpty();
    a->DAT.ParGestireRicercaRapidaOk = any;
    UpdateQuickSearchState(a);
  }
  return true;
}

bool ReloadArchivesIfChanged(int k, bool freeFirst) {
  if (freeFirst) FreeAllMasterArchives();
  core::NumberFormatGlobals().LastBadNumberText.clear();
  const Selection selections[] = {
      {&ArticlesArchive, "0345"}, {&ClientsArchive, "134"}, {&SuppliersArchive, "245"}, {&ContactsArchive, "6"}};
  bool failed = false;
  for (const Selection& sel : selections) {
    if (k < 0 || k > 9 || !QByteArray(sel.kinds).contains(char('0' + k))) continue;
    PArchivio a = sel.archive();
    const bool changed = core::TestLockSlotChanged(GetArchiveLockId(a));
    if ((a->PE != nullptr || a->store->loaded) && !changed) continue;
    const QString name = a == ContactsArchive() ? S().ContactsArchiveName : a->NOME_ARCH7;
    if (LoadArchive(a, name, false, true))
      RefreshTableFlags(a->DatiCampi);
    else
      failed = true;
  }
  return failed;
}

void KeepStoredCostFieldActivation(PArchivio a, TINF_CAMPI& fields, const std::vector<int>& sourceOf) {
  if (S().CostFieldsVisibility != 2 || !IsArticleTypeArchive(a)) return;
  auto stored = std::make_unique<TINF_CAMPI>();
  int count = 0, recordClass = 0, number = 0;
  if (!LoadArchiveSchema(a->NOME_ARCH7, count, recordClass, number, *stored)) return;
  for (int p : kCostFields) {
    const int field = GetPredefinedFieldNumber(a, p);
    if (field <= 0 || field > count) continue;
    // In a changed layout the field may stand elsewhere, or be gone.
    int target = field;
    if (!sourceOf.empty()) {
      const auto at = std::find(sourceOf.begin(), sourceOf.end(), field);
      target = at == sourceOf.end() ? 0 : int(at - sourceOf.begin());
    }
    if (target > 0 && target <= kMaxFields)
      fields[target].CampoAttivoOk_0Ana1Ric_Def = (*stored)[field].CampoAttivoOk_0Ana1Ric_Def;
  }
}

void ReloadArticleArchivesForLoggedUser() {
  for (PArchivio a : {ArticlesArchive(), ContactsArchive()}) {
    if (!a->store->loaded || !IsArticleTypeArchive(a)) continue;
    const QString name = a == ContactsArchive() ? S().ContactsArchiveName : a->NOME_ARCH7;
    if (LoadArchive(a, name, false, true)) RefreshTableFlags(a->DatiCampi);
  }
}

bool EnsureArchivesLoaded(int k) {
  if (!ReloadArchivesIfChanged(k, false)) return true;
  core::ShowTranslatedErrorParts(QStringLiteral("Archivio "), GetArchiveGroupTitle(k), QStringLiteral(" non trovato"));
  return false;
}

QString GetArchiveGroupTitle(int kind) {
  switch (kind) {
    case AArticoli78: return QStringLiteral("Articoli");
    case AClienti7: return QStringLiteral("Clienti");
    case AFornitori7: return QStringLiteral("Fornitori");
    case AArtCli7: return QStringLiteral("Articoli e Clienti");
    case AArtCliFor7: return QStringLiteral("Articoli, Clienti e Fornitori");
    case AArtFor7: return QStringLiteral("Articoli e Fornitori");
    case APersonale78: return QStringLiteral("Personale");
    default: return QString();
  }
}

}  // namespace storage
