// The article import and price update from fixed-width text.
#include "exchange/article_import.h"

#include <QFileInfo>
#include <QHash>

#include "core/access_rights.h"
#include "core/char_filters.h"
#include "core/custom_parameters_state.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/placeholder.h"
#include "core/question_box.h"
#include "core/settings_file.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/translation.h"
#include "exchange/import_keys.h"
#include "masters/search.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/field_updates.h"
#include "storage/predefined_field_numbers.h"
#include "storage/record_file.h"

namespace exchange {
namespace {

// Turns lines of a fixed-width text file into new articles or into field values written over
// existing ones, depending on the import flag of the parameters. OpenArticleImport prepares the
// layout, loads the remembered parameter file over it and hands both to the installed window.
// RunArticleImport reads the data lines and feeds them one at a time to an ArticleRun, which cuts
// out the key, looks it up in maps built once at the start, then adds or updates. The parameter
// writer and reader walk the same sequence of values and markers, so they have to change together.
const QString kMarker = QStringLiteral("#Fine#");
void Filler(QStringList& lines, int count) {
  for (int i = 0; i < count; ++i) lines << QStringLiteral("0");
  lines << kMarker;
}

// The stored columns of a row: position, length, read (update), then initial and value on import.
QList<LayoutColumn> StoredColumns(bool import) {
  // Shared by writer and reader, so a row takes five lines for an import and three for an update.
  // The import flag must therefore be set before a parameter file is loaded.
  QList<LayoutColumn> columns{LayoutColumn::Position, LayoutColumn::Length, LayoutColumn::Read};
  if (import) columns << LayoutColumn::Initial << LayoutColumn::Value;
  return columns;
}

// Returns 0 for a field the archive does not have; the key list drops it and field() reads it as
// empty text.
int PredefinedField(storage::PArchivio archive, int predefined) {
  return storage::HasPredefinedField(archive, predefined) ? storage::GetPredefinedFieldNumber(archive, predefined) : 0;
}

// State of one run over the data file. It keeps a reference to the parameters, which must outlive
// it, and an index of the archive's articles taken at construction and extended as articles are
// added.
class ArticleRun {
 public:
  ArticleRun(storage::PArchivio archive, const ArticleImportParameters& p) : archive_(archive), p_(p) {
    const int supplier = PredefinedField(archive, storage::kArtSupplierCode),
              code = PredefinedField(archive, storage::kArtCode);
    switch (p.checkBy) {
      case kByArticleCode:
        keyFields_ = {code};
        // codeField_ is the field that receives prefix plus key in a new article: the supplier
        // code when articles are recognised by their own code, otherwise the article code.
        codeField_ = supplier;
        break;
      case kByBarcode:
        keyFields_ = {PredefinedField(archive, storage::kArtBarcode)};
        codeField_ = code;
        break;
      default:
        keyFields_ = {supplier};
        // Alternates lie at a fixed step after the main supplier code: with the main one in field
        // 10, two alternates and a step of 3, the keys are fields 10, 13 and 16. A step below 1
        // counts as 1.
        for (int k = 1; supplier > 0 && k <= archive->DAT.NumCodFornit; ++k)
          keyFields_ << supplier + k * qMax(1, archive->DAT.PasCodFornit);
        codeField_ = code;
        break;
    }
    // Fields outside 1..Arita cannot be read. If none is left, handle() gets an empty key for
    // every line and the run changes nothing.
    keyFields_.removeIf([archive](int f) { return f <= 0 || f > archive->Arita; });
    // The supplier code first in every element, then each alternate: the maps are tried in order.
    for (int f : keyFields_) {
      QHash<QString, QList<storage::PuntElem>> map;
      for (storage::PuntElem e = archive->PE; e; e = e->Psucc)
        map[ImportKeyText(storage::GetElementRawField(archive, e, f))] << e;
      // Articles sharing a key are all kept, in archive order, because an update may have to pass
      // over the first ones when they are not selected.
      byKey_ << map;
    }
  }
  bool stopped() const { return error_ || stop_; }
  ArticleImportResult& result() { return result_; }
  ArticleLineWatch watch;

  void handle(const QString& line) {
    // The key is cut at the position and length of the first key field only, even when that field
    // is not flagged as read; find() then compares it with the alternates too.
    const QString key = field(line, keyFields_.value(0));
    if (key.isEmpty()) return;
    storage::PuntElem article = find(ImportKeyText(key));
    ++result_.linesWithKey;
    if (watch) watch(line, result_.linesWithKey);
    if (p_.import) {
      // An import leaves articles already present untouched, and an update ignores keys it cannot
      // find. The question is asked only for lines that would change something.
      if (article == nullptr && confirm(line)) add(line, key);
    } else if (article != nullptr && confirm(line)) {
      update(line, article);
    }
  }

 private:
  bool isRead(int f) const { return IsLayoutFieldRead(p_.layout, f - 1); }

  QString field(const QString& line, int f) {
    if (f <= 0) return {};
    // A cell that is not a number raises error_, which ends the run unless the user chooses to
    // continue below.
    const int position = core::TextToIntFlag(p_.layout.cell(f - 1, LayoutColumn::Position).trimmed(), error_);
    const int length = core::TextToIntFlag(p_.layout.cell(f - 1, LayoutColumn::Length).trimmed(), error_);
    // Positions count from 1: position 5 and length 3 on "ABCDEFGHIJ" give "EFG". A line that ends
    // earlier gives a shorter or empty text.
    const QString text = position >= 1 && length > 0 ? core::TrimControls(line.mid(position - 1, length)) : QString();
    if (error_ && core::AskTranslatedYesNo(QStringLiteral("Errore nei dati numerici, continuo"))) error_ = false;
    return text;
  }

  storage::PuntElem find(const QString& key) const {
    if (key.isEmpty()) return nullptr;
    for (const auto& map : byKey_)
      for (storage::PuntElem e : map.value(key))
        if (p_.import || e->ValidoSel) return e;
    return nullptr;
  }

  bool confirm(const QString& line) {
    if (!p_.confirmEach) return true;
    const int answer = core::AskQuestion(QString(),
                                         field(line, PredefinedField(archive_, storage::kArtDescription)) +
                                             core::TranslateText(QStringLiteral(", confermi")),
                                         false, true);
    // Answer 0 ends the whole run, 1 accepts the line, and any other answer skips just this line.
    if (answer == 0) stop_ = true;
    return answer == 1;
  }

  void add(const QString& line, const QString& key) {
    QString text;
    storage::InitRecordText(text, false);
    for (int f = 1; f <= archive_->Arita; ++f) {
      QString value;
      // The prefix rule wins over a text read for the same field, and a read text wins over an
      // initial value. Fields matching none of these are stored empty.
      if (f == codeField_ && p_.prefixOn)
        value = p_.prefix + key;
      else if (isRead(f))
        value = field(line, f);
      else if (p_.import && IsLayoutFieldInitialised(p_.layout, f - 1))
        value = p_.layout.cell(f - 1, LayoutColumn::Value);
      storage::SetField(archive_, text, value, f);
    }
    // Reading the fields may have raised an error the user chose not to pass over, so this check
    // comes before a code is taken and a record saved.
    if (stopped()) return;
    int code = storage::NextElementCode(archive_);
    const int position = storage::SaveNewArchiveRecord(archive_, text, code);
    if (position == storage::kNoPosition) {
      // A record that could not be saved ends the run; articles added before it stay.
      stop_ = true;
      return;
    }
    ++result_.added;
    storage::PuntElem e = storage::NewElementAtEnd(archive_, code, position, text);
    e->ValidoGrd = e->ValidoSel = true;
    e->NREC_FILE1 = e->NREC_FILE2 = kImportNoMark;
    // A later line with the same key finds the new article.
    if (!byKey_.isEmpty()) byKey_[0][ImportKeyText(storage::GetElementRawField(archive_, e, keyFields_.value(0)))] << e;
  }

  // The fields read (and the questions they ask) first; then written over the article as the
  // file holds it, so what another station wrote meanwhile stays.
  void update(const QString& line, storage::PuntElem article) {
    storage::FieldValueList values;
    // A blank slice of the line is passed on as an empty value, not left out.
    for (int f = 1; f <= archive_->Arita; ++f)
      if (isRead(f)) values.append({f, field(line, f)});
    if (error_) return;
    if (storage::SetStoredElementFields(archive_, article, values)) ++result_.updated;
  }

  storage::PArchivio archive_;
  const ArticleImportParameters& p_;
  QList<int> keyFields_;
  int codeField_ = 0;
  QList<QHash<QString, QList<storage::PuntElem>>> byKey_;
  bool error_ = false, stop_ = false;
  ArticleImportResult result_;
};

}  // namespace

FieldLayout ArticleFieldLayout(storage::PArchivio archive, bool import) {
  FieldLayout layout{LayoutColumnsOf(import ? LayoutForm::ArticleImport : LayoutForm::ArticleUpdate, kFixedWidthLayout),
                     {}};
  for (int f = 1; f <= archive->Arita; ++f) {
    layout.rows << QStringList(layout.columns.roles.size(), QString());
    // Row f - 1 stands for field f throughout, as field() and isRead() expect.
    layout.setCell(f - 1, LayoutColumn::Number, QString::number(f));
    layout.setCell(f - 1, LayoutColumn::Name, archive->DatiCampi[std::size_t(f)].NomeCampo);
  }
  return layout;
}

QString ArticleImportParameterPath(const QString& parameterFile) {
  // Folder and last extension are dropped, so "listini/Rossi.ida" and "Rossi" name the same file,
  // while "Rossi.2" also becomes "Rossi.ida".
  const QString base =
      QFileInfo(core::IsBlank(parameterFile) ? QStringLiteral("ParamImporta") : parameterFile).completeBaseName();
  return core::InSysFolder(base + QStringLiteral(".ida"));
}

QStringList ArticleImportParameterLines(const ArticleImportParameters& p) {
  QStringList lines{core::RemoveControlsThenTrim(p.dataFile), p.prefix, QString::number(p.checkBy)};
  // The zeros pad each block and the marker closes it; the reader goes to the marker after taking
  // the values it knows.
  Filler(lines, 30);
  lines << core::SettingsBooleanText(p.prefixOn) << core::SettingsBooleanText(p.confirmEach)
        << core::SettingsBooleanText(p.skipFirst) << QString::number(p.skipLines);
  Filler(lines, 30);
  const QList<LayoutColumn> columns = StoredColumns(p.import);
  for (int row = 0; row < p.layout.rows.size(); ++row) {
    for (LayoutColumn c : columns) lines << p.layout.cell(row, c);
    Filler(lines, 10);
  }
  Filler(lines, 30);
  return lines;
}

void ReadArticleImportParameterLines(ArticleImportParameters& p, const QStringList& lines) {
  ImportParameterReader r(lines);
  p.dataFile = r.text();
  p.prefix = r.text();
  p.checkBy = r.itemIndex(3);
  r.skipPast(kMarker);
  p.prefixOn = r.flag();
  p.confirmEach = r.flag();
  p.skipFirst = r.flag();
  p.skipLines = r.integer();
  r.skipPast(kMarker);
  const QList<LayoutColumn> columns = StoredColumns(p.import);
  // The row count comes from the layout already in p, not from the file, so the layout must be
  // built for the archive first.
  for (int row = 0; row < p.layout.rows.size(); ++row) {
    for (LayoutColumn c : columns) p.layout.setCell(row, c, r.text());
    r.skipPast(kMarker);
  }
  r.skipPast(kMarker);
  core::ReportNumericErrors(r.loadError(), ArticleImportParameterPath(p.parameterFile));
}

bool SaveArticleImportParameters(const ArticleImportParameters& p) {
  return SaveImportParameterFile(ArticleImportParameterPath(p.parameterFile), ArticleImportParameterLines(p));
}

bool LoadArticleImportParameters(ArticleImportParameters& p) {
  QStringList lines;
  // On either failure p is left untouched, so the caller goes on with the values it had.
  if (!QFileInfo(ArticleImportParameterPath(p.parameterFile)).isFile() ||
      !core::ReadTextLines(ArticleImportParameterPath(p.parameterFile), lines))
    return false;
  ReadArticleImportParameterLines(p, lines);
  return true;
}

ArticleImportResult RunArticleImport(storage::PArchivio archive, const ArticleImportParameters& p,
                                     const ArticleLineWatch& watch) {
  if (archive == nullptr || core::IsBlank(p.dataFile)) return {};
  QStringList lines;
  if (!ReadImportDataLines(p.dataFile, QStringLiteral("ImportaAggiorna"), lines)) {
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Nell'apertura del file "), p.dataFile);
    return {};
  }
  ArticleRun run(archive, p);
  run.watch = watch;
  // With skipFirst on and skipLines 2, reading starts at the third line; a negative count skips
  // nothing.
  for (qsizetype i = p.skipFirst ? qMax(0, p.skipLines) : 0; i < lines.size() && !run.stopped(); ++i)
    run.handle(lines.at(i));
  ArticleImportResult result = run.result();
  // Set for a refused numeric error, a stop answer or a failed save; the counts still tell what
  // was done before.
  result.stopped = run.stopped();
  return result;
}

}  // namespace exchange

namespace exchange {

std::function<void(ArticleImportWindowRequest&)>& ArticleImportWindow() {
  static std::function<void(ArticleImportWindowRequest&)> window;  // installed once for the run
  return window;
}

void OpenArticleImport(storage::PArchivio archive, bool import) {
  if (archive == nullptr || !core::CheckModuleAccess(3, true, true)) return;
  // An import needs the whole archive loaded to recognise existing articles, while an update works
  // on the articles the user picks here.
  if (import ? !storage::EnsureArchivesLoaded(archive->TipoArc7)
             : !masters::SearchArchive(archive, QStringLiteral("Articoli su cui effettuare l'aggiornamento"),
                                       {.multipleAllowed = true}))
    return;
  ArticleImportParameters p;
  p.import = import;
  p.layout = ArticleFieldLayout(archive, import);
  QString& remembered = core::Customisation().ArticlePriceImportParamName;
  p.parameterFile = core::IsBlank(remembered) ? QStringLiteral("ParamImporta") : remembered;
  LoadArticleImportParameters(p);
  // The request refers to p itself, so a parameter file name changed in the window is the one
  // remembered below.
  ArticleImportWindowRequest request{archive, p};
  if (ArticleImportWindow())
    ArticleImportWindow()(request);
  else
    core::NotYetAvailable(QStringLiteral("ImportArticles"));
  remembered = p.parameterFile;
}

}  // namespace exchange
