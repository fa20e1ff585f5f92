// The master-record form's element: load, presets, save, deletion, Save button and close test.
#include "masters/master_entry.h"

#include <QFile>

#include "core/char_filters.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/program_log.h"
#include "core/question_box.h"
#include "core/reference_date.h"
#include "core/tables_document.h"
#include "core/text_utils.h"
#include "core/ui_port.h"
#include "masters/article_stock_hooks.h"
#include "masters/master_cell_checks.h"
#include "masters/master_codes.h"
#include "masters/master_entry_tools.h"
#include "masters/master_insertion_lock.h"
#include "masters/master_photo.h"
#include "storage/archive_names.h"
#include "storage/archive_options.h"
#include "storage/automatic_codes.h"
#include "storage/case_rules.h"
#include "storage/duplicate_tests.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/field_formulas.h"
#include "storage/field_updates.h"
#include "storage/predefined_field_numbers.h"
#include "storage/quantity_change_hook.h"
#include "storage/record_file.h"

namespace masters {

namespace master_entry {

constexpr int kNoRecord = 99999999;
constexpr int kLogModuleMasters = 1;
constexpr int kLogDeletion = 34, kLogModification = 35, kLogInsertion = 36;
constexpr int kCurrentQuantity = 22;  // predefined "Quantità Attuale"
constexpr int kArticleCode = 1, kProductionLot = 63;

bool IsArticlesArchive(storage::PArchivio a) { return a->TipoArc7 == storage::AArticoli78; }

// The i-th item of a "|"-terminated list; empty past its end.
QString ItemAt(const QString& list, int i) { return list.section(QLatin1Char('|'), i, i); }

// The working text with every field of the form written in.
QString TextOfFields(storage::PArchivio a, const MasterRecordsState& f) {
  QString text = f.WorkingRecordText;
  if (text.isEmpty()) storage::InitRecordText(text, true);
  const int countryField = storage::GetPredefinedFieldNumber(a, storage::kClientCountryPrefix);
  const QString country = countryField > 0 ? f.FieldValues.value(countryField - 1).trimmed() : QString();
  for (int n = 1; n <= a->Arita && n <= f.FieldValues.size(); ++n) {
    const QString value = storage::ApplyFieldCaseRule(a, core::RemoveControlChars(f.FieldValues[n - 1]), n);
    storage::SetField(a, text, KeptTypedValue(a, n, value, country), n);
  }
  return text;
}

// The duplicate key of a new element and the label its questions begin with; no label, no test.
struct DuplicateKey {
  QString key;
  QString label;
};
DuplicateKey DuplicateKeyOf(storage::PArchivio a, const QString& text) {
  const QChar quote(u'"');
  if (a->DAT.ContrDuplPivaCodFiscOk)
    return {storage::GetDuplicateKeyOfVatAndTaxCode(a, text),
            QStringLiteral("Campo ") + quote + QStringLiteral("P.IVA/CodFisc.") + quote};
  const int field = a->DAT.CAMPO_EL_CONTR;
  if (!storage::IsFieldNumberValid(field, a->Arita)) return {};
  return {storage::GetRawField(a, text, field),
          QStringLiteral("Campo ") + quote + a->DatiCampi[field].NomeCampo.trimmed() + quote};
}

// False when the user declines a blank or duplicate key.
bool ConfirmKey(storage::PArchivio a, const QString& text) {
  const DuplicateKey k = DuplicateKeyOf(a, text);
  if (k.label.isEmpty()) return true;
  if (core::IsBlank(k.key)) return core::AskYesNo(k.label + QStringLiteral(" vuoto confermi inserimento"));
  if (a->DAT.ContrDuplFinalOk && storage::ExistsDuplicateElement(a, k.key.trimmed().toUpper()))
    return core::AskYesNo(k.label + QStringLiteral(" duplicato confermi inserimento"));
  return true;
}

void PostAdjustment(storage::PArchivio a, const QString& text, int kind, const QString& reason,
                    const QString& newQuantity, const QString& oldQuantity) {
  storage::PostArticleQuantityChange({.kind = kind,
                                      .packedDate = core::TodayPacked(),
                                      .reason = reason,
                                      .changeText = {},
                                      .documentText = {},
                                      .unit = storage::GetPredefinedField(a, text, storage::kArtUnit),
                                      .description = storage::GetPredefinedField(a, text, storage::kArtDescription),
                                      .code = storage::GetPredefinedField(a, text, storage::kArtCode),
                                      .newQuantity = newQuantity,
                                      .oldQuantity = oldQuantity});
}

void LogSave(storage::PArchivio a, const QString& text, int code) {
  const MasterRecordsState& f = MasterRecords();
  core::AddModuleLog(kLogModuleMasters,
                     f.FormCaption + QStringLiteral(": ") + storage::GetPredefinedField(a, text, storage::kMainField),
                     code);
}

// The stock a save writes over the file's, with the figures of its movement: the file's stock
// moved by what the user typed over the figure the window showed (the typed figure itself when
// no other station moved the stock meanwhile).
struct StockChange {
  QString fileQuantity, newQuantity;
};
StockChange ApplyTypedStock(storage::PArchivio a, QString& current, const QString& shown, const QString& typed) {
  const int field = storage::GetPredefinedFieldNumber(a, kCurrentQuantity);
  StockChange change{storage::GetField(a, current, field), typed};
  if (change.fileQuantity != shown) {
    const int format = storage::GetFieldFormatCode(a, field, 17);
    change.newQuantity =
        core::FormatNumber(format, true,
                           core::TextToFloatDef0(change.fileQuantity, format) + core::TextToFloatDef0(typed, format) -
                               core::TextToFloatDef0(shown, format));
  }
  storage::SetField(a, current, change.newQuantity, field);
  change.newQuantity = storage::GetField(a, current, field);
  return change;
}

// The user's changes written over the record as the file holds it now: every field the window
// left as it showed it keeps the file's value (the stock and balances other stations moved).
bool SaveModified(storage::PArchivio a, MasterRecordsState& f, const QString& text) {
  if (f.Element == nullptr) {  // dropped: deleted elsewhere, or lost to a reload
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Elemento non più presente nell'archivio "), a->NOME_ARCH7);
    return false;
  }
  const bool articles = IsArticlesArchive(a);
  const QString shownQuantity =
      articles ? storage::GetPredefinedField(a, f.WorkingRecordText, kCurrentQuantity) : QString();
  const QString typedQuantity = articles ? storage::GetPredefinedField(a, text, kCurrentQuantity) : QString();
  const bool quantityTyped = articles && typedQuantity != shownQuantity;
  StockChange stock;
  if (f.SignalSaveOption) core::Ui().beep();
  const bool written = storage::RewriteStoredElement(a, f.Element, [&](QString& current) {
    QString after = text;
    // The stock goes its own way below.
    if (quantityTyped) storage::SetPredefinedField(a, after, shownQuantity, kCurrentQuantity);
    storage::MergeChangedFields(a, current, f.WorkingRecordText, after);
    if (quantityTyped) stock = ApplyTypedStock(a, current, shownQuantity, typedQuantity);
    return true;
  });
  if (!written) {
    // Another station deleted the record meanwhile (the engine has said so): the window no
    // longer holds it, so nothing more is saved to it and it closes without asking.
    if (storage::IsElementGone(a, f.Element)) f.Element = nullptr;
    return false;
  }
  f.WorkingRecordText = f.Element->STR_ELEM.text();
  LoadMasterGrid();  // the form shows the record as saved
  LogSave(a, f.WorkingRecordText, kLogModification);
  if (quantityTyped)
    PostAdjustment(a, f.WorkingRecordText, 9, QStringLiteral("Modifica Anagrafica"), stock.newQuantity,
                   stock.fileQuantity);
  return true;
}

bool SaveInserted(storage::PArchivio a, MasterRecordsState& f, QString text, bool signal, bool confirmMessage) {
  if (!ConfirmKey(a, text)) return false;
  storage::ApplyFieldFormulas(a, text);
  int code = storage::NextElementCode(a);
  const int position = storage::SaveNewArchiveRecord(a, text, code);
  if (position == storage::kNoPosition) return false;
  storage::PuntElem e = storage::NewElementAtEnd(a, code, position, text);
  e->NumCodAuto = -1;
  e->ValidoGrd = true;
  e->ValidoSel = true;
  e->NREC_FILE1 = kNoRecord;
  e->NREC_FILE2 = kNoRecord;
  // The stock of a new article moves only once the article is on disk.
  const QString newQuantity = IsArticlesArchive(a) ? storage::GetPredefinedField(a, text, kCurrentQuantity) : QString();
  if (!newQuantity.trimmed().isEmpty())
    PostAdjustment(a, text, 8, QStringLiteral("Inserisci in Anagrafica"), newQuantity, QString());
  LogSave(a, text, kLogInsertion);
  f.WorkingRecordText.clear();
  if (signal) AnnounceMasterInsertion(f.SignalSaveOption, confirmMessage);
  if (f.ClearAfterInsertOption) f.FieldValues = QStringList(f.FieldValues.size(), QString());
  return true;
}

// The open element's values saved as a new element; a declined save leaves the open element
// as it was, in modify mode.
bool SaveAsNewElement(MasterRecordsState& f) {
  f.Mode = MasterFormMode::Insert;
  CarryMasterPhotoToCopy();
  const bool saved = SaveMasterRecord(true, true);
  f.InsertedAsNew = saved;
  if (saved)
    f.MasterRecordSaved = true;
  else
    f.Mode = MasterFormMode::Modify;
  return saved;
}

// A code the window took from the archive is saved only while no other element holds it (one
// saved elsewhere without the insertion lock, by an import or a station that gave the lock up).
bool TakenCodeStillFree(storage::PArchivio a, const MasterRecordsState& f, const QString& text) {
  const int field = a->DAT.NUMC_CODICE_AUT;
  if (f.TakenCode.isEmpty() || !storage::IsFieldNumberValid(field, a->Arita)) return true;
  const QString code = storage::GetField(a, text, field).trimmed();
  if (code != f.TakenCode.trimmed()) return true;  // typed over: the user's own code
  const storage::PuntElem own = f.Mode == MasterFormMode::Modify ? f.Element : nullptr;
  if (!storage::AutomaticCodeTaken(a, code, own)) return true;
  core::ShowError(QStringLiteral("Il codice ") + code +
                  QStringLiteral(" è già stato salvato per un altro elemento: assegnare un nuovo codice"));
  return false;
}

// Above this count the run asks first.
constexpr int kRunWithoutQuestion = 3;

// The name and code fields of a run: description and article code, or name and code.
struct RunFields {
  int name;
  int code;
};
RunFields RunFieldsOf(storage::PArchivio a) {
  if (storage::IsArticleTypeArchive(a))
    return {storage::GetPredefinedFieldNumber(a, storage::kArtDescription),
            storage::GetPredefinedFieldNumber(a, storage::kArtCode)};
  return {storage::GetPredefinedFieldNumber(a, storage::kPartyName),
          storage::GetPredefinedFieldNumber(a, storage::kPartyCode)};
}

// name := trimmed (name + " " + the value of field), when that field has a value.
void AppendFieldToName(int nameField, int field) {
  const QString value = MasterFieldValue(field).trimmed();
  if (value.isEmpty()) return;
  SetMasterFieldValue(nameField, (MasterFieldValue(nameField) + QLatin1Char(' ') + value).trimmed());
}

}  // namespace master_entry

QList<int> MasterGridFields(storage::PArchivio a) {
  QList<int> fields;
  const int shown = a->AritaAtt2_0Ana1Ric[0];
  for (int k = 1; k <= shown && k <= a->Arita; ++k) {
    const int field = a->DatiCampi[k].CorrDaAttANum21_0Ana1Ric[0];
    if (storage::IsFieldNumberValid(field, a->Arita)) fields.append(field);
  }
  if (fields.isEmpty())
    for (int n = 1; n <= a->Arita; ++n) fields.append(n);
  return fields;
}

int RemainingSelectedElements() {
  const MasterRecordsState& f = MasterRecords();
  if (f.Element == nullptr || f.Element->owner == nullptr) return 0;
  return storage::CountSelectedElements(f.Element->Psucc);
}

void LoadMasterGrid() {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  f.FieldValues.clear();
  for (int n = 1; n <= a->Arita; ++n) f.FieldValues.append(storage::GetField(a, f.WorkingRecordText, n));
}

void ApplyMasterPresets() {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  const int count = int(f.PresetFields.count(QLatin1Char('|')));
  for (int i = 0; i < count; ++i) {
    const int predefined = master_entry::ItemAt(f.PresetFields, i).toInt();
    const int base = storage::GetPredefinedFieldNumber(a, predefined);
    if (base <= 0) continue;  // the archive lacks the field
    const int field = base + master_entry::ItemAt(f.PresetOffsets, i).toInt();
    if (!storage::IsFieldNumberValid(field, a->Arita)) continue;
    const QString value = KeptTypedValue(a, field, master_entry::ItemAt(f.PresetValues, i).trimmed(), {});
    SetMasterFieldValue(field, value.left(a->DatiCampi[field].LunghCampo));
    f.Modified = true;
  }
}

bool SaveMasterRecord(bool signal, bool confirmMessage) {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  if (a == nullptr) return false;
  const QString text = master_entry::TextOfFields(a, f);
  if (!master_entry::TakenCodeStillFree(a, f, text)) return false;
  bool written = false;
  if (f.Mode == MasterFormMode::Modify)
    written = master_entry::SaveModified(a, f, text);
  else if (f.Mode == MasterFormMode::Insert)
    written = master_entry::SaveInserted(a, f, text, signal, confirmMessage);
  if (!written) return false;
  // "Modified" clears only now: a declined key or a failed write keeps the values to save.
  f.Modified = false;
  f.TakenCode.clear();
  SaveMasterPhotoWithRecord(a, f.Mode == MasterFormMode::Insert ? storage::GetLastElement(a->PE) : f.Element);
  if (a->DAT.UltimoCodBar != a->DAT.PrecCodBar) storage::SaveArchiveSharedOptions(a);
  return true;
}

MasterEntryInput CurrentMasterEntryInput() {
  const MasterRecordsState& f = MasterRecords();
  return {.fieldValues = f.FieldValues,
          .options = {.deleteAll = f.DeleteAll,
                      .signalSave = f.SignalSaveOption,
                      .clearAfterInsert = f.ClearAfterInsertOption,
                      .insertInSuccession = f.InsertInSuccession,
                      .clearQuantitiesOnCopy = f.ClearQuantitiesOnCopy,
                      .tablesOnDoubleClick = f.TablesOnDoubleClickOption,
                      .checkFields = f.CheckFieldsOption},
          .startCode = f.StartCode,
          .insertion = {}};
}

void KeepMasterEntryInput(const MasterEntryInput& input) {
  MasterRecordsState& f = MasterRecords();
  const MasterEntryOptions& o = input.options;
  f.FieldValues = input.fieldValues;
  f.DeleteAll = o.deleteAll;
  f.SignalSaveOption = o.signalSave;
  f.ClearAfterInsertOption = o.clearAfterInsert;
  if (o.insertInSuccession) f.InsertInSuccession = *o.insertInSuccession;
  f.ClearQuantitiesOnCopy = o.clearQuantitiesOnCopy;
  f.TablesOnDoubleClickOption = o.tablesOnDoubleClick;
  f.CheckFieldsOption = o.checkFields;
  f.StartCode = input.startCode;
}

bool InsertConsecutiveElements(const ConsecutiveInsertion& insertion) {
  storage::PArchivio a = MasterRecords().FormArchive;
  const int count = insertion.count;
  const QString plural = storage::GetElementNamePlural(a);
  if (count > master_entry::kRunWithoutQuestion &&
      !core::AskYesNo(QStringLiteral("Confermi l’inserimento automatico di ") + QString::number(count) +
                      QStringLiteral("  ") + plural + QStringLiteral(" consecutivi aggiornando solo il codice")))
    return false;
  const master_entry::RunFields fields = master_entry::RunFieldsOf(a);
  if (insertion.useStartCode) SetMasterFieldValue(fields.code, NextMasterCode(false));
  const QString base = MasterFieldValue(fields.name);
  for (int i = 1; i <= count; ++i) {
    if (insertion.addCodeToName && a->DAT.InserCodAutoOk)
      master_entry::AppendFieldToName(fields.name, a->DAT.NUMC_CODICE_AUT);
    if (insertion.addBarcodeToName && a->DAT.InsCodBarAutoOk)
      master_entry::AppendFieldToName(fields.name, a->DAT.NumCCodBarAuto);
    // An abandoned save does not stop the run: the next element is prepared in turn.
    SaveMasterRecord(true, false);
    if (i < count) {
      SetMasterFieldValue(fields.name, base);
      AssignAutomaticCodes(!insertion.useStartCode);
    }
  }
  return true;
}

bool MasterSaveCommand(const MasterEntryInput& input) {
  KeepMasterEntryInput(input);
  MasterRecordsState& f = MasterRecords();
  const ConsecutiveInsertion& run = input.insertion;
  bool saved = false;
  if (f.Mode == MasterFormMode::Modify && f.NewBatchMode) {
    return DuplicateAsNewBatch();
  } else if (f.Mode == MasterFormMode::Modify && f.DuplicateMode) {
    saved = DuplicateAsNew();
  } else if (f.Mode == MasterFormMode::Insert && run.run && run.count > 1) {
    // Declined, the window stays open with what was typed, as after a key answered No.
    saved = InsertConsecutiveElements(run);
  } else if (f.Mode == MasterFormMode::Insert || f.Mode == MasterFormMode::Modify) {
    saved = SaveMasterRecord(true, false);
  } else if (f.Mode == MasterFormMode::Delete) {
    saved = DeleteMasterElement(false);
  } else {
    saved = true;  // view: Ok goes on to the next element
  }
  if (saved) f.MasterRecordSaved = true;
  if (f.Mode == MasterFormMode::Insert && f.InsertInSuccession && f.OfferInSuccession) {
    if (saved) {
      AssignAutomaticCodes(true);
      f.Element = nullptr;
    }
    return false;
  }
  return saved || f.Mode == MasterFormMode::View;
}

bool DeleteMasterElement(bool bulk) {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  storage::PuntElem e = f.Element;
  if (a == nullptr || e == nullptr) return false;
  const QString text = e->STR_ELEM.text();
  if (!bulk) master_entry::LogSave(a, text, master_entry::kLogDeletion);
  if (!storage::DeleteElementRecord(a, e)) {
    core::ShowError(QStringLiteral("Cancellazione non riuscita"));
    return false;
  }
  QFile::remove(storage::GetElementPhotoPath(a, e));
  if (a->PElemtr == e) a->PElemtr = nullptr;
  storage::RemoveElement(a, e);
  f.Element = nullptr;
  f.MasterRecordSaved = true;
  return true;
}

bool AskSaveOnClose() {
  MasterRecordsState& f = MasterRecords();
  if (!f.Modified) return true;
  if (f.Mode != MasterFormMode::Insert && f.Mode != MasterFormMode::Modify) return true;
  // A window whose element is gone has nothing left to save it to: asking would keep it open
  // for ever for a user who answers "Sì".
  const auto nothingToSaveTo = [&f] { return f.Mode == MasterFormMode::Modify && f.Element == nullptr; };
  if (nothingToSaveTo()) return true;
  const int answer = core::AskSaveChanges();
  if (answer == 2) return true;
  if (answer != 1) return false;
  if (!SaveMasterRecord(true, false)) return nothingToSaveTo();
  f.MasterRecordSaved = true;
  return true;
}

bool DuplicateAsNew() {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  if (f.Mode != MasterFormMode::Modify) return false;
  // The copy is an insertion: its code is taken and saved under the lock "Nuovo" holds.
  MasterInsertionHold insertion(a);
  if (!insertion.take()) return false;
  if (a->DAT.InserCodAutoOk && storage::IsFieldNumberValid(a->DAT.NUMC_CODICE_AUT, a->Arita)) AssignNewCodeCommand();
  if (storage::IsArticleTypeArchive(a) && f.ClearQuantitiesOnCopy) ClearArticleQuantityFields(a, f.FieldValues);
  return master_entry::SaveAsNewElement(f);
}

bool SaveAndContinue() {
  MasterRecordsState& f = MasterRecords();
  if (f.Mode != MasterFormMode::Modify || f.Element == nullptr) return false;
  if (!SaveMasterRecord(true, false)) return false;
  f.MasterRecordSaved = true;
  return true;
}

void ApplyProductionBatch(const QString& lot) {
  storage::PArchivio a = MasterRecords().FormArchive;
  const int code = storage::GetPredefinedFieldNumber(a, master_entry::kArticleCode);
  if (code > 0)
    SetMasterFieldValue(code, core::StripProductionLot(MasterFieldValue(code)) + QLatin1Char('+') + lot.trimmed());
  const int lotField = storage::GetPredefinedFieldNumber(a, master_entry::kProductionLot);
  if (lotField > 0) SetMasterFieldValue(lotField, lot.trimmed());
}

bool DuplicateAsNewBatch() {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  if (a == nullptr || (f.Mode != MasterFormMode::Insert && f.Mode != MasterFormMode::Modify)) return false;
  const int code = storage::GetPredefinedFieldNumber(a, master_entry::kArticleCode);
  LotChoice choice;
  if (!OpenLotDialog(QString(), QStringLiteral("Nome"), code > 0 ? MasterFieldValue(code).trimmed() : QString(),
                     LotDialogMode::ForDuplicate, choice))
    return false;
  // A code cut to its field would lose the lot's end, and two lots of different days could share
  // one code: the user chooses a shorter lot instead.
  const auto lotCodeFits = [&] {
    if (code <= 0) return true;
    const QString lotCode =
        core::StripProductionLot(MasterFieldValue(code)).trimmed() + QLatin1Char('+') + choice.lot.trimmed();
    const int width = a->DatiCampi[std::size_t(code)].LunghCampo;
    if (width <= 0 || lotCode.size() <= width) return true;
    core::ShowError(QStringLiteral("Il codice \"") + lotCode + QStringLiteral("\" non sta nel campo del codice (") +
                    QString::number(width) + QStringLiteral(" caratteri): scegliere un lotto più corto"));
    return false;
  };
  if (f.Mode == MasterFormMode::Insert) {  // only written: the user saves
    if (lotCodeFits()) {
      ApplyProductionBatch(choice.lot);
      f.Modified = true;
    }
    return false;
  }
  MasterInsertionHold insertion(a);  // as "Nuovo" holds it
  if (!insertion.take() || !lotCodeFits()) return false;
  ApplyProductionBatch(choice.lot);
  f.Modified = true;
  ClearArticleQuantityFields(a, f.FieldValues);
  return master_entry::SaveAsNewElement(f);
}

}  // namespace masters
