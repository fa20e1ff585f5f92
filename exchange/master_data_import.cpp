// The master-data import from text: new elements, updates of chosen elements, METEL prices.
#include "exchange/master_data_import.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>

#include "core/access_rights.h"
#include "core/char_filters.h"
#include "core/custom_parameters_state.h"
#include "core/folder_names.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_padding.h"
#include "core/number_format_parse.h"
#include "core/placeholder.h"
#include "core/question_box.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/translation.h"
#include "core/wait_window.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "exchange/import_keys.h"
#include "exchange/master_field_reader.h"
#include "masters/master_cell_checks.h"
#include "masters/search.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/field_updates.h"
#include "storage/predefined_field_numbers.h"
#include "storage/record_file.h"

namespace exchange {
namespace {

// "Prezzo 1" .. "Prezzo 5", the four costs, the average prices and costs.
const int kPricePredefined[] = {6, 7, 8, 9, 10, 28, 29, 30, 31, 36, 41, 52};
// One fixed-width column of a METEL line: position and length go into the layout as text, and
// predefined is translated to the archive's own field number before a row is picked.
struct MetelField {
  int predefined;
  int position;
  int length;
};
// The columns do not overlap, and some follow on directly: the entry at 20 with length 13 ends
// just before the one at 33. The entry at 109 with length 11 ends just before 120, where
// ApplyMetelLayout places the divisor.
const MetelField kMetelFields[] = {{1, 1, 16},   {2, 20, 13},  {3, 33, 43}, {42, 76, 5},
                                   {28, 98, 11}, {6, 109, 11}, {4, 129, 3}};

// One run: the parameters, the archive, the key map, the layout's error state.
class MasterRun {
 public:
  // large_ depends on the line count of the whole file, not on the records handled.
  // RunMasterImport applies the same threshold to the same total when it decides to reload the
  // archive, so the two tests must stay alike: otherwise added elements would be missing from
  // memory, or be loaded for nothing.
  MasterRun(storage::PArchivio archive, const MasterImportParameters& p, int totalLines)
      : archive_(archive), p_(p), large_(totalLines > kLargeMasterFileLines) {
    keyField_ = MasterKeyField(archive, p.searchKey);
    // The test on keyField_ comes first because 0 means the archive lacks the key field, and
    // DatiCampi is read here by field numbers that start at 1.
    numericKey_ = keyField_ > 0 && archive->DatiCampi[std::size_t(keyField_)].NUMOK == 1;
    nameField_ = storage::GetPredefinedFieldNumber(archive, IsArticlesArchive(archive) ? 3 : 1);
    // For article-type archives both numbers stay 0. No field has number 0, so kept() then leaves
    // each value alone and countryOf() returns an empty text.
    if (!storage::IsArticleTypeArchive(archive)) {
      vatField_ = storage::GetPredefinedFieldNumber(archive, storage::kPartyVatNumber);
      countryField_ = storage::GetPredefinedFieldNumber(archive, storage::kClientCountryPrefix);
    }
    // Fields count from 1 and layout rows from 0, hence field - 1. The two limits only shorten the
    // loops of update() and add(); fields below them may still be unused, so each loop tests its
    // field again. With fields 2 and 5 read and field 7 initialised, an import gets lastRead_ 5
    // and lastUsed_ 7.
    for (int field = 1; field <= archive->Arita; ++field) {
      if (IsLayoutFieldRead(p.layout, field - 1)) lastRead_ = field;
      if (IsLayoutFieldRead(p.layout, field - 1) || (p.import && IsLayoutFieldInitialised(p.layout, field - 1)))
        lastUsed_ = field;
    }
    WarnBadPriceNumbers(p);
    // One walk of the list a run: every later line finds its element by key in the map.
    if (keyField_ > 0 && (!p.import || p.importKind == kOnlyNewElements))
      for (storage::PuntElem e = archive->PE; e; e = e->Psucc)
        byKey_[keyOf(storage::GetElementRawField(archive, e, keyField_))].append(e);
  }

  // Two sources end a run: run_.stopped from the layout reading, and userStopped_ from the
  // confirmation or a failed write.
  bool stopped() const { return run_.stopped || userStopped_; }
  std::function<void(const QString&, int)> onRead;  // shown before the confirmation
  MasterImportResult& result() { return result_; }

  // Handles one record that has passed the filter: look up its key, count and show it, then add or
  // update. Without a key field the key is empty and nothing is found, so an import of new
  // elements treats each line as new, while an update changes nothing.
  void handle(const QString& record) {
    storage::PuntElem element = nullptr;
    bool found = false;
    if (!p_.import || p_.importKind == kOnlyNewElements) {
      const QString key = keyOf(rawField(record, keyField_));
      found = find(key, element);
      if (p_.import && !found && !key.isEmpty()) createdKeys_.insert(key);
    }
    ++result_.linesRead;
    // Called before confirm(), so that the record is already on show when the question about it
    // appears.
    if (onRead) onRead(record, result_.linesRead);
    if (p_.import) {
      // confirm() stands last in the condition so that no question is asked about a line whose
      // element already exists and would be skipped.
      if ((!found || p_.importKind == kAllElements) && confirm(record)) add(record);
    } else if (element != nullptr && confirm(record)) {
      update(record, element);
    }
  }

 private:
  // The first element of the key still to be handled; in update mode only the chosen ones, each
  // once a run. A key created during the run is found too, whatever the file's size.
  bool find(const QString& key, storage::PuntElem& element) {
    // Elements with a blank key field are in the map under the empty text; without this test a
    // line lacking its key would match the first of them.
    if (key.isEmpty()) return false;
    // Elements added by this run are not put into byKey_, so their keys are looked up here. The
    // element pointer stays null, which is enough because an import uses only the found answer.
    if (p_.import && createdKeys_.contains(key)) return true;
    for (storage::PuntElem e : byKey_.value(key))
      if (p_.import || e->ValidoSel) {
        // Clearing the mark is what limits an update to one line per element. With two chosen
        // elements of key "A1", the first such line takes the first element, the second line the
        // other, and a third finds none. The mark belongs to the element itself, so the selection
        // stays changed after the run.
        e->ValidoSel = false;
        element = e;
        return true;
      }
    return false;
  }

  // A numeric key names its element whatever zeros lead it: the record's window keeps "0021" as
  // typed, a run stores the number read ("21"), and a file may hold either.
  QString keyOf(const QString& raw) const {
    const QString key = ImportKeyText(raw);
    // Only keys made of digits alone lose their zeros; one with a sign, a separator or a letter is
    // compared as it stands.
    if (!numericKey_ || key.isEmpty() || !std::all_of(key.begin(), key.end(), [](QChar c) { return c.isDigit(); }))
      return key;
    // The last character is never dropped, so that a zero key does not become empty: "0021" skips
    // two zeros and gives "21", while "000" gives "0".
    qsizetype zeros = 0;
    while (zeros < key.size() - 1 && key.at(zeros) == u'0') ++zeros;
    return key.mid(zeros);
  }
  // For keys, names and the country, which are needed outside the normal reading of a line: it
  // asks nothing and leaves the run's error state as it was.
  QString rawField(const QString& record, int field) { return reader_.raw(record, field); }
  // The full reading, with price steps, number formatting and questions. It can set the run's
  // error state, so callers check run_ before they write.
  QString field(const QString& record, int field) { return reader_.read(record, field); }

  bool confirm(const QString& record) {
    if (!p_.confirmEach) return true;
    // Answer 1 handles the record, 0 ends the whole run, and another answer skips just this
    // record.
    const int answer = core::AskQuestion(
        QString(), rawField(record, nameField_) + core::TranslateText(QStringLiteral(", confermi")), false, true);
    if (answer == 0) userStopped_ = true;
    return answer == 1;
  }

  // Callers pass the counter already raised, so a log line pairs the number of the record read
  // with the running number of elements added or updated.
  void note(const QString& record, int handled) {
    result_.log << core::IntToTwoDigitsGrouped(result_.linesRead) + QStringLiteral(" - ") +
                       core::IntToTwoDigitsGrouped(handled) + QStringLiteral(": ") + rawField(record, nameField_);
  }

  // The value a new element takes for field f: read from the line, or the layout's initial one.
  QString newValue(const QString& record, int f) {
    // A field that is both read and initialised takes the line's text, even when that text is
    // blank; the initial value does not step in for it.
    if (IsLayoutFieldRead(p_.layout, f - 1)) return field(record, f);
    if (IsLayoutFieldInitialised(p_.layout, f - 1)) return p_.layout.cell(f - 1, LayoutColumn::Value);
    return {};
  }
  // The party's country prefix: the line's (read quietly: its own read asks what it asks), else
  // the element's or the layout's initial one.
  QString countryOf(const QString& record, storage::PuntElem element) {
    if (countryField_ <= 0) return {};
    if (IsLayoutFieldRead(p_.layout, countryField_ - 1)) return rawField(record, countryField_).trimmed();
    if (element != nullptr) return storage::GetElementField(archive_, element, countryField_).trimmed();
    return newValue(record, countryField_).trimmed();
  }
  // A party's VAT number longer than its field loses the blanks and the country's prefix read
  // with it, as the record's window keeps it, so that the field's length never cuts its digits.
  QString kept(int f, const QString& value, const QString& country) const {
    return f == vatField_ ? masters::KeptTypedValue(archive_, f, value, country) : value;
  }

  // Builds the record's text field by field, saves it, and then, unless the file is large, links
  // the element into the list in memory.
  void add(const QString& record) {
    QString text;
    storage::InitRecordText(text, true);
    bool any = false;
    // Worked out before the loop because the VAT number may come at a lower field number than the
    // country it depends on.
    const QString country = countryOf(record, nullptr);
    for (int f = 1; f <= lastUsed_; ++f) {
      const QString value = kept(f, newValue(record, f), country);
      // Blank values are not set, so the field stays as InitRecordText left it, and a line with
      // nothing but blanks does not count as a record.
      if (core::IsBlank(value)) continue;
      storage::SetField(archive_, text, value, f);
      any = true;
    }
    // Tested after the loop because reading any of the fields may have raised an error or stopped
    // the run; up to here nothing has been written.
    if (!any || run_.layoutError || stopped()) return;
    int code = storage::NextElementCode(archive_);
    const int position = storage::SaveNewArchiveRecord(archive_, text, code);
    if (position == storage::kNoPosition) {
      userStopped_ = true;  // the archive could not be written: nothing more is tried
      return;
    }
    // Counted and logged only once the record has been saved, so result_.added does not include
    // refused or failed lines.
    note(record, ++result_.added);
    if (large_) return;  // reloaded at the end of the run
    storage::PuntElem e = storage::NewElementAtEnd(archive_, code, position, text);
    // A new element is marked as selected, and both NREC_FILE numbers start from the mark for not
    // matched yet.
    e->ValidoGrd = e->ValidoSel = true;
    e->NREC_FILE1 = e->NREC_FILE2 = kImportNoMark;
  }

  // The fields read (and the questions they ask) first; then written over the element as the
  // file holds it, so what another station wrote meanwhile stays.
  void update(const QString& record, storage::PuntElem element) {
    storage::FieldValueList values;
    const QString country = countryOf(record, element);
    // Unlike add(), blank values are handed over too, since a field marked as read belongs to the
    // update even when the line holds nothing for it. Initial values play no part here.
    for (int f = 1; f <= lastRead_; ++f)
      if (IsLayoutFieldRead(p_.layout, f - 1)) values.append({f, kept(f, field(record, f), country)});
    if (run_.layoutError || run_.stopped) return;
    // The element counts as updated only when the storage call reports success.
    if (storage::SetStoredElementFields(archive_, element, values)) note(record, ++result_.updated);
  }

  storage::PArchivio archive_;
  // Held by reference, so the parameters must outlive the run and must not change while it goes
  // on.
  const MasterImportParameters& p_;
  bool large_;
  int keyField_ = 0, nameField_ = 0, lastRead_ = 0, lastUsed_ = 0;
  bool numericKey_ = false;
  int vatField_ = 0, countryField_ = 0;  // a party's VAT number and country prefix
  // Plain pointers to the archive's elements. They serve only while the list stays loaded, which
  // is why the reload after a large file comes when no more lines are handled.
  QHash<QString, QList<storage::PuntElem>> byKey_;
  QSet<QString> createdKeys_;
  // Declaration order matters here: reader_ is built from archive_ and p_, and run_ refers to a
  // state obtained from reader_, so these members must keep their sequence.
  MasterFieldReader reader_{archive_, p_};
  LayoutRunState& run_ = reader_.run();
  bool userStopped_ = false;
  MasterImportResult result_;
};

}  // namespace

// Works on a copy of the run state, so an error met here is forgotten with the copy and the later
// read() can still report it. Prices are not cleaned, and a field number of 0 gives an empty text.
QString MasterFieldReader::raw(const QString& record, int field) {
  if (field <= 0) return {};
  LayoutRunState quiet = run_;
  quiet.continueWithoutAsking = true;
  return ReadLayoutField(record, p_.layout, field - 1, p_.options, false, LayoutQuestion::MasterData, quiet);
}

// Cuts the text out of the record, then turns it into a number in the field's own format where
// that applies. A price is converted only when multiplying or dividing is on; otherwise its text
// is kept as read, without a number check. Other numeric fields are converted unless empty.
QString MasterFieldReader::read(const QString& record, int field) {
  const bool price = IsMasterPriceField(archive_, field);
  QString text = ReadLayoutField(record, p_.layout, field - 1, p_.options, price && p_.cleanPrices,
                                 LayoutQuestion::MasterData, run_);
  const storage::INF_CAMPI& info = archive_->DatiCampi[std::size_t(field)];
  bool error = false;
  // Keeps the text as it came from the line, because the conversion below overwrites it and the
  // error message has to show the original.
  const QString read = text;
  if (price && (p_.multiplyPrices || p_.divisorOn))
    text = core::FormatNumber(info.ARRNM, true, MasterPriceValue(p_, text, record, error));
  else if (!price && info.NUMOK == 1 && !text.isEmpty())
    text = core::FormatNumber(info.ARRNM, true, core::TextToFloatFlag(text, 30, error));
  // A number that is no number asks at once, naming its field and its text.
  if (error) {
    run_.detail = QStringLiteral("D=\"") + read + u'"';
    run_.layoutError = true;
    // When the error is not settled, the value is dropped and an empty text returned; otherwise
    // the converted text goes on as usual.
    if (!SettleLayoutError(field - 1, LayoutQuestion::MasterData, run_)) return {};
  }
  return text.trimmed();
}

bool IsArticlesArchive(storage::PArchivio archive) { return archive && archive->DAT.TipoArchArticoliOk; }

// The archive must not be null, since its type is read once the article and supplier tests have
// failed.
QString MasterImportHelpPage(storage::PArchivio archive, bool import) {
  const QString kind = IsArticlesArchive(archive)                   ? QStringLiteral("articoli")
                       : archive == storage::SuppliersArchive()     ? QStringLiteral("fornitori")
                       : archive->TipoArc7 == storage::APersonale78 ? QStringLiteral("personale")
                                                                    : QStringLiteral("clienti");
  return import ? QStringLiteral("archivi2\\importa_") + kind + QStringLiteral("_arc.html")
                : QStringLiteral("archivi2\\aggiorna_dati_") + kind + QStringLiteral(".html");
}

int MasterKeyField(storage::PArchivio archive, int searchKey) {
  static constexpr int kArticles[] = {1, 3, 2}, kOthers[] = {8, 1, 9};
  // An index outside the three choices is pulled to the nearest one, so 3 counts as 2, which is
  // predefined field 2 for articles and 9 for the other archives.
  const int index = std::clamp(searchKey, 0, 2);
  const int predefined = IsArticlesArchive(archive) ? kArticles[index] : kOthers[index];
  return storage::HasPredefinedField(archive, predefined) ? storage::GetPredefinedFieldNumber(archive, predefined) : 0;
}

// The field is the archive's own number, so each predefined number is translated before the
// comparison. HasPredefinedField is asked first because an archive may lack some of these prices.
bool IsMasterPriceField(storage::PArchivio archive, int field) {
  if (!IsArticlesArchive(archive)) return false;
  for (int predefined : kPricePredefined)
    if (storage::HasPredefinedField(archive, predefined) &&
        storage::GetPredefinedFieldNumber(archive, predefined) == field)
      return true;
  return false;
}

FieldLayout MasterFieldLayout(storage::PArchivio archive, bool import, int kind) {
  LayoutDefaults defaults;
  // Field 1 goes in first and so becomes row 0 of the layout; the rest of the import relies on row
  // = field - 1.
  for (int field = 1; field <= archive->Arita; ++field) {
    defaults.names << archive->DatiCampi[std::size_t(field)].NomeCampo;
    defaults.archiveLengths << archive->DatiCampi[std::size_t(field)].LunghCampo;
  }
  return DefaultFieldLayout(import ? LayoutForm::MasterImport : LayoutForm::MasterUpdate, kind, defaults);
}

// The conditions that are on must all hold. Both sides are put in upper case, so "abc" matches "x
// ABC"; blank search texts are passed over rather than failing the line.
bool LinePassesFilter(const MasterImportParameters& p, const QString& line) {
  if (!p.filterOn) return true;
  const QString upper = line.toUpper();
  if (p.startsOn && !upper.startsWith(p.startsWith.toUpper())) return false;
  if (p.containsOn)
    for (const QString& text : p.contains)
      if (!core::IsBlank(text) && !upper.contains(text.toUpper())) return false;
  return true;
}

// Only warns: the parameters are left unchanged and the caller carries on.
void WarnBadPriceNumbers(const MasterImportParameters& p) {
  const auto warn = [](const QString& text, bool integer) {
    if (text.trimmed().isEmpty()) return;  // an empty box reads 0
    bool error = false;
    if (integer)
      core::TextToIntFlag(text.trimmed(), error);
    else
      core::TextToFloatFlag(text.trimmed(), 30, error);
    if (error) core::ShowTranslatedWarningParts(QStringLiteral("Valore numerico errato ("), text, QStringLiteral(")"));
  };
  if (p.multiplyPrices) warn(p.multiplier, false);
  if (p.divisorOn) {
    warn(p.divisorPosition, true);
    warn(p.divisorLength, true);
  }
}

// With the METEL settings a price text of "00000012500" gives 12500 * 0.01 = 125, and a divisor
// text of "000100" brings it to 1.25. Only the price text can set error; faults in the multiplier
// or the divisor stay local, so they do not raise a question on each line.
double MasterPriceValue(const MasterImportParameters& p, const QString& text, const QString& line, bool& error) {
  double value = core::TextToFloatFlag(text.trimmed(), 30, error);
  if (p.multiplyPrices) {
    bool multiplierError = false;
    value *= core::TextToFloatFlag(p.multiplier.trimmed(), 30, multiplierError);
  }
  const int position = core::TextToIntDef0(p.divisorPosition.trimmed());
  const int length = core::TextToIntDef0(p.divisorLength.trimmed());
  // The position counts from 1, so 120 with length 6 reads the characters at indexes 119 to 124. A
  // position or length that is no number counts as 0 and switches the division off.
  if (p.divisorOn && position > 0 && length > 0) {
    bool divisorError = false;
    const double divisor = core::TextToFloatFlag(line.mid(position - 1, length).trimmed(), 30, divisorError);
    // A divisor below 1, which includes 0, leaves the price as it is, so there is no division by
    // zero.
    if (divisor >= 1) value /= divisor;
  }
  return value;
}

// Overwrites the current options and layout with the price list's. The layout must already have
// its rows for this archive, as MasterFieldLayout builds them.
void ApplyMetelLayout(MasterImportParameters& p, storage::PArchivio archive) {
  if (!IsArticlesArchive(archive)) return;
  p.metel = true;
  p.options.kind = kFixedWidthLayout;
  p.skipFirst = true;
  p.options.skipLines = 1;
  p.multiplyPrices = true;
  p.multiplier = QStringLiteral("0.01");
  p.filterOn = false;
  p.divisorOn = true;
  p.divisorPosition = QStringLiteral("120");
  p.divisorLength = QStringLiteral("6");
  // Must follow the setting of options.kind, because the columns depend on it.
  p.layout.columns = LayoutColumnsOf(p.import ? LayoutForm::MasterImport : LayoutForm::MasterUpdate, p.options.kind);
  // Every row is emptied and set to not read first, so that no field of an earlier layout is still
  // read beside the METEL ones.
  for (int row = 0; row < p.layout.rows.size(); ++row) {
    for (LayoutColumn c : {LayoutColumn::Position, LayoutColumn::Length, LayoutColumn::Initial, LayoutColumn::Value})
      p.layout.setCell(row, c, QString());
    p.layout.setCell(row, LayoutColumn::Read, QStringLiteral("N"));
  }
  for (const MetelField& m : kMetelFields) {
    if (!storage::HasPredefinedField(archive, m.predefined)) continue;
    const int row = storage::GetPredefinedFieldNumber(archive, m.predefined) - 1;
    p.layout.setCell(row, LayoutColumn::Position, QString::number(m.position));
    p.layout.setCell(row, LayoutColumn::Length, QString::number(m.length));
    p.layout.setCell(row, LayoutColumn::Read, QStringLiteral("S"));
  }
  if (storage::HasPredefinedField(archive, storage::kArtVat)) {
    const int row = storage::GetPredefinedFieldNumber(archive, storage::kArtVat) - 1;
    // The VAT field is given a fixed value instead of a place in the line. It reaches new elements
    // through newValue(); an update uses read fields only and leaves the element's VAT alone.
    p.layout.setCell(row, LayoutColumn::Initial, QStringLiteral("S"));
    p.layout.setCell(row, LayoutColumn::Value, QStringLiteral("22"));
  }
}

QString MasterImportProgressText(qint64 elapsedMilliseconds) {
  // FormatTimeOfDay takes a fraction of a day, and a day has 86400000 milliseconds: 90000 ms shows
  // as 00:01:30.
  return QStringLiteral("Importo i dati ") + core::FormatTimeOfDay(double(elapsedMilliseconds) / 86400000.0);
}

// Reads the whole file into memory, then passes its records one by one through the filter to
// MasterRun. An empty result comes back when there is no archive, no file name or no readable
// file.
MasterImportResult RunMasterImport(storage::PArchivio archive, const MasterImportParameters& p,
                                   const MasterImportWatch& watch) {
  if (archive == nullptr || core::IsBlank(p.dataFile)) return {};
  if (core::WS().MultiUserMode)
    core::ShowTranslatedWarning(QStringLiteral("Controllare che nessun altro utente stia utilizzando il programma"));
  QStringList lines;
  if (!ReadImportDataLines(p.dataFile, QStringLiteral("ImportaAggiorna"), lines)) {
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Nell'apertura del file "), p.dataFile);
    return {};
  }
  const int total = int(lines.size());
  const bool wait = total > kMasterWaitLines;
  // A long run works as on a single station; the mode comes back on every path.
  const bool multiUser = core::WS().MultiUserMode;
  // Set up before the mode is switched and the window opened, so that an early return or an
  // exception also puts both back. The saved mode is captured by value.
  const auto restore = qScopeGuard([multiUser, wait] {
    core::WS().MultiUserMode = multiUser;
    if (wait) core::HideWaitMessage();
  });
  if (wait) {
    core::WS().MultiUserMode = false;
    core::OpenWaitWindowTranslated(QStringLiteral("Importo i dati"), true);
  }
  TextLayoutOptions options = p.options;
  // The number of lines to skip stays in the parameters even when skipping is off, so it has to be
  // zeroed in this copy.
  if (!p.skipFirst) options.skipLines = 0;
  if (p.rangeOn) options.skipLines += qMax(0, p.rangeFrom - 1);
  // Both ends of the range are included: 11 to 20 skips 10 lines more and gives a limit of 20 - 11
  // + 1 = 10 records.
  const int limit = p.rangeOn ? p.rangeTo - p.rangeFrom + 1 : total;
  MasterRun run(archive, p, total);
  TextRecordReader reader(lines, options);
  QString record;
  QElapsedTimer clock;
  clock.start();
  // Otherwise onRead stays empty, and handle() tests for that before calling it; an empty
  // recordRead is therefore accepted as well.
  if (p.monitor || p.confirmEach) run.onRead = watch.recordRead;
  // stopped() is tested before next(), so no further record is taken once the run has been
  // stopped.
  while (!run.stopped() && reader.next(record)) {
    // A filtered record never reaches handle(), so it is neither counted nor shown nor looked up.
    if (!LinePassesFilter(p, record)) continue;
    run.handle(record);
    if (p.rangeOn && run.result().linesRead >= limit) break;
    // The window is refreshed only once per 100 records handled, and qMax keeps the total passed
    // to it at 1 or more.
    if (wait && run.result().linesRead % 100 == 0)
      core::UpdateWaitProgress(MasterImportProgressText(clock.elapsed()), run.result().linesRead, qMax(1, limit));
  }
  MasterImportResult result = run.result();
  result.stopped = run.stopped();
  // A long run returns its counts without the log lines.
  if (wait) result.log.clear();
  // add() has written the records of a large file without linking them into the list, so they
  // become visible only through this reload.
  if (total > kLargeMasterFileLines) storage::LoadArchive(archive, archive->NOME_ARCH7, false, true);
  core::ShowTranslatedMessage(QStringLiteral("Operazione Terminata"));
  return result;
}

}  // namespace exchange

namespace exchange {
namespace {

// The writer and the reader share this text as the end of each section; changing it would leave
// already saved files without a marker the reader can find.
const QString kFpiMarker = QStringLiteral("##FineDatiParImp##");

// The order here is the order of the cells in the file, for writing and reading alike. An import
// has six columns, an update four.
QList<LayoutColumn> FpiColumns(bool import) {
  QList<LayoutColumn> c{LayoutColumn::ArchiveLength, LayoutColumn::Position, LayoutColumn::Length, LayoutColumn::Read};
  if (import) c << LayoutColumn::Initial << LayoutColumn::Value;
  return c;
}

// Returns a reference into the customisation state, so that OpenMasterImport can both read the
// last name used and store the new one. The archive must not be null.
QString& RememberedName(storage::PArchivio archive) {
  core::CustomisationState& c = core::Customisation();
  if (IsArticlesArchive(archive)) return c.ArticleImportParamName;
  if (archive == storage::SuppliersArchive()) return c.SupplierImportParamName;
  if (archive->TipoArc7 == storage::APersonale78) return c.ContactImportParamName;
  return c.ClientImportParamName;
}

}  // namespace

QString MasterImportParameterPath(const QString& parameterFile) {
  const QFileInfo info(parameterFile);
  // Only the last suffix is replaced: "prices.txt" has 10 characters, loses 3 + 1 and becomes
  // "prices.fpi", while "list.v2.txt" becomes "list.v2.fpi". A name without a suffix just gains
  // one.
  const QString name =
      parameterFile.left(parameterFile.size() - (info.suffix().isEmpty() ? 0 : info.suffix().size() + 1)) +
      QStringLiteral(".fpi");
  return core::JoinPathUnlessQualified(core::WorkingFolders().ArchivesFolder, name);
}

// The values carry no names, so their order is the format: ReadMasterImportParameterLines must
// take them in the same sequence, and a change here needs its match there. The range and monitor
// settings are not stored.
QStringList MasterImportParameterLines(const MasterImportParameters& p, bool automatic, bool succession) {
  ImportParameterWriter w;
  w.marker(QStringLiteral("VersSorvin_30.09_2003"));
  w.integer(int(p.layout.rows.size()));
  // One more than the cells stored per row, 6 + 1 for an import and 4 + 1 for an update; the
  // reader subtracts it again.
  w.integer(p.import ? 7 : 5);
  w.text(p.dataFile);
  w.integer(p.importKind);
  w.integer(p.searchKey);
  w.integer(p.options.kind);
  w.integer(p.options.delimiterIndex);
  w.integer(p.options.skipLines);
  w.integer(p.options.linesPerRecord);
  w.flag(p.confirmEach);
  w.flag(p.skipFirst);
  w.flag(p.preview);
  w.flag(p.namesOnFirstLine);
  w.flag(p.metel);
  w.flag(p.multiplyPrices);
  w.text(p.multiplier);
  w.flag(automatic);
  w.flag(succession);
  w.integer(p.options.qualifier);
  w.flag(p.divisorOn);
  w.text(p.divisorPosition);
  w.text(p.divisorLength);
  w.flag(p.cleanPrices);
  w.flag(p.filterOn);
  w.text(p.startsWith);
  w.flag(p.containsOn);
  w.flag(p.startsOn);
  for (int i = 0; i < 3; ++i) w.text(p.contains.value(i));
  // Empty lines ahead of the marker; the reader passes over them with skipPast, so it does not
  // depend on how many there are.
  for (int i = 0; i < 30; ++i) w.marker(QString());
  w.marker(kFpiMarker);
  for (int row = 0; row < p.layout.rows.size(); ++row)
    for (LayoutColumn c : FpiColumns(p.import)) w.text(p.layout.cell(row, c));
  for (int i = 0; i < 30; ++i) w.marker(QString());
  w.marker(kFpiMarker);
  return w.lines();
}

// Needs p.import set and the layout rows already built for the archive, since the file supplies
// cell values only and not the shape of the grid.
void ReadMasterImportParameterLines(MasterImportParameters& p, storage::PArchivio archive, const QStringList& lines) {
  ImportParameterReader r(lines);
  // The version line is read past without being checked.
  r.text();
  const int rows = r.integer();
  const int columns = r.integer();
  p.dataFile = r.text();
  p.importKind = r.itemIndex(2);
  p.searchKey = r.itemIndex(3);
  p.options.kind = r.itemIndex(2);
  p.options.delimiterIndex = r.itemIndex(12);
  p.options.skipLines = r.integer();
  // A record takes at least one line, whatever number the file holds.
  p.options.linesPerRecord = qMax(1, r.integer());
  p.confirmEach = r.flag();
  p.skipFirst = r.flag();
  p.preview = r.flag();
  p.namesOnFirstLine = r.flag();
  p.metel = r.flag();
  p.multiplyPrices = r.flag();
  p.multiplier = r.text();
  // The automatic and succession flags have no place in the parameters, but they must be read to
  // keep the following values in step.
  r.flag();
  r.flag();
  p.options.qualifier = r.itemIndex(4);
  p.divisorOn = r.flag();
  p.divisorPosition = r.text();
  p.divisorLength = r.text();
  p.cleanPrices = r.flag();
  p.filterOn = r.flag();
  p.startsWith = r.text();
  p.containsOn = r.flag();
  p.startsOn = r.flag();
  for (int i = 0; i < 3; ++i) p.contains[i] = r.text();
  r.skipPast(kFpiMarker);
  const QList<LayoutColumn> stored = FpiColumns(p.import);
  // Cells are emptied first so that rows absent from the file do not keep older settings. The
  // archive length is left out here and below because it comes from the archive itself, not from
  // the file.
  for (int row = 0; row < p.layout.rows.size(); ++row)
    for (LayoutColumn c : stored)
      if (c != LayoutColumn::ArchiveLength) p.layout.setCell(row, c, QString());
  for (int row = 0; row < rows && !r.atEnd(); ++row)
    for (int c = 0; c < columns - 1; ++c) {
      const QString value = r.text();
      // Each stored cell is read even when it has no place in the grid, so the position in the
      // file stays right. An import file loaded for an update has six cells a row, of which the
      // last two are read and dropped.
      if (row < p.layout.rows.size() && c < stored.size() && stored[c] != LayoutColumn::ArchiveLength)
        p.layout.setCell(row, stored[c], value);
    }
  r.skipPast(kFpiMarker);
  if (!IsArticlesArchive(archive)) p.cleanPrices = p.multiplyPrices = p.divisorOn = p.metel = false;
}

bool SaveMasterImportParameters(const MasterImportParameters& p, const QString& parameterFile) {
  return SaveImportParameterFile(MasterImportParameterPath(parameterFile), MasterImportParameterLines(p, true, false));
}

// When the file cannot be read, the function warns and returns false with p untouched.
bool LoadMasterImportParameters(MasterImportParameters& p, storage::PArchivio archive, const QString& parameterFile) {
  QStringList lines;
  const QString path = MasterImportParameterPath(parameterFile);
  if (!LoadImportParameterFile(path, lines)) {
    core::ShowTranslatedWarningParts(QStringLiteral("Attenzione! Parametri d'importazione non trovati ("), path,
                                     QStringLiteral(")"));
    return false;
  }
  ReadMasterImportParameterLines(p, archive, lines);
  return true;
}

// The reference lets the form install its function here, so this code can open the window without
// depending on the form.
std::function<void(MasterImportWindowRequest&)>& MasterImportWindow() {
  static std::function<void(MasterImportWindowRequest&)> window;  // installed once for the run
  return window;
}

void OpenMasterImport(storage::PArchivio archive, bool import) {
  if (archive == nullptr || !core::CheckModuleAccess(1, true, true)) return;
  // The records imported or updated are the archive's own: its module is asked too.
  const int module = core::GetArchiveAccessModule(archive->TipoArc7);
  if (module != 1 && !core::CheckModuleAccess(module, true, true)) return;
  // An import needs the archive loaded, whereas an update first has the user choose the elements;
  // giving up either step ends the command.
  if (import ? !storage::EnsureArchivesLoaded(archive->TipoArc7)
             : !masters::SearchArchive(archive, QStringLiteral("Elementi su cui effettuare l'aggiornamento"),
                                       {.multipleAllowed = true}))
    return;
  MasterImportParameters p;
  p.import = import;
  p.options.delimiterSet = DelimiterSet::MasterData;
  p.layout = MasterFieldLayout(archive, import, p.options.kind);
  QString& remembered = RememberedName(archive);
  // The request refers to p itself, so the parameters loaded on the next line are seen by the
  // window, while the file name is a copy. If loading fails, the window still opens on the
  // defaults.
  MasterImportWindowRequest request{archive, p, remembered};
  if (!core::IsBlank(remembered)) LoadMasterImportParameters(p, archive, remembered);
  if (MasterImportWindow())
    MasterImportWindow()(request);
  else
    core::NotYetAvailable(QStringLiteral("ImportMasterData"));
  // The window may have changed the name; storing it makes the next opening for this kind of
  // archive start from the same file.
  remembered = request.parameterFile;
}

}  // namespace exchange
