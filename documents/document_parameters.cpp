// The document parameters of the current kind and series: defaults, load and save.
#include "documents/document_parameters.h"

#include <QDir>
#include <QFileInfo>
#include <vector>

#include "core/access_rights.h"
#include "core/file_lookup.h"
#include "core/messages.h"
#include "core/parameter_file.h"
#include "core/program_log.h"
#include "core/reference_date.h"
#include "core/settings_file.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_parameters_table.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "documents/document_system_links.h"
#include "documents/layout_question_labels_hook.h"
#include "storage/archive_types.h"

namespace documents {

namespace document_parameters {

// Loads, completes and saves the parameters that govern a document kind and series. Loading starts
// from the kind's defaults, reads the main file over them, gives print layouts to a kind that has
// none, then reads the current user's file on top and derives the remaining values. Tables of
// lines, shared by reading and writing, tie each value to its place in the file, so both
// directions must handle them alike. Functions without a parameter set work on the session's
// DocParams(), and their "Of" counterparts on the set they are given.
constexpr int kShortFileLines = 246;

// The position is the key: FEDataName(1) is the first entry. Inserting or reordering entries would
// change the name of every later row.
const char* const kFEDataNames[] = {
    "Imposta di bollo",
    "Divisa",
    "Causale 1",
    "Causale 2",
    "Causale 3",
    "Rif. Amministrazione",
    "Pagamento Condizioni",
    "Pagamento Modalità",
    "Pagamento Banca",
    "Pagamento IBAN",
    "Pagamento BIC",
    "Trasporto a mezzo",
    "Causale Trasporto",
    "Aspetto dei colli",
    "Data Ritiro",
    "Data Inizio Trasporto",
    "Data Consegna",
    "Vettore-Paese",
    "Vettore-P.IVA",
    "Vettore-Cognome/Rag.Soc",
    "Vettore-Nome",
    "Vettore-N.Lic. di Guida",
    "Tipo Documento",
    "Tipo Ritenuta d'acconto",
    "Causale Pag. Ritenuta",
    "Tipo Cassa Previdenza",
    "Natura eventuale esenz.IVA",
    "Rif. Amministrazione Rit.",
    "Esigibilità IVA (633/1972)",
    "Codice Pagamento",
    "Pagamento ABI",
    "Pagamento CAB",
};

QString KindWord(int kind) {
  switch (kind) {
    case 1: return QStringLiteral("Fattura");
    case 2:
    case 6: return QStringLiteral("DdT");
    case 3:
    case 7: return QStringLiteral("Ordine");
    case 5: return QStringLiteral("Fattura Acq");
    default: return QStringLiteral("Preventivo");
  }
}

// The reader moves on through the file as the table is walked, so the table's order is the file's
// order. The encoding must match the pointer type held by the entry, or std::get throws.
void ReadLines(core::SettingsReader& reader, const std::vector<ParamLine>& table) {
  for (const ParamLine& l : table) {
    switch (l.encoding) {
      case ParamEncoding::Text: reader.ReadParameterText(*std::get<QString*>(l.value)); break;
      case ParamEncoding::ExactText: reader.ReadRawLine(*std::get<QString*>(l.value)); break;
      case ParamEncoding::Integer:
      // A legacy line lands in a separate integer array, which ApplyLegacyFieldNumbers later turns
      // into answers.
      case ParamEncoding::LegacyField: reader.ReadParameterInteger(*std::get<int*>(l.value)); break;
      case ParamEncoding::Real: reader.ReadParameterReal(*std::get<double*>(l.value)); break;
      case ParamEncoding::Flag: reader.ReadParameterBoolean(*std::get<bool*>(l.value)); break;
      case ParamEncoding::InvertedFlag: reader.ReadParameterInverted(*std::get<bool*>(l.value)); break;
      // Stored as 1 for true and 2 for false. Any value other than 2 reads as true, including the
      // initial 0.
      case ParamEncoding::OneTwoFlag: {
        int v = 0;
        reader.ReadParameterInteger(v);
        *std::get<bool*>(l.value) = v != 2;
        break;
      }
    }
  }
}

QStringList WriteLines(const std::vector<ParamLine>& table) {
  core::SettingsWriter w;
  for (const ParamLine& l : table) {
    switch (l.encoding) {
      case ParamEncoding::Text: w.WriteParameterText(*std::get<QString*>(l.value)); break;
      case ParamEncoding::ExactText: w.WriteRawLine(*std::get<QString*>(l.value)); break;
      case ParamEncoding::Integer: w.WriteParameterInteger(*std::get<int*>(l.value)); break;
      // A blank line keeps the lines after it in place. The old number is not written again, as
      // its meaning now lives in the "[name]" answer.
      case ParamEncoding::LegacyField: w.WriteRawLine(QString()); break;
      case ParamEncoding::Real: w.WriteParameterReal(*std::get<double*>(l.value)); break;
      case ParamEncoding::Flag: w.WriteParameterBoolean(*std::get<bool*>(l.value)); break;
      case ParamEncoding::InvertedFlag: w.WriteParameterInverted(*std::get<bool*>(l.value)); break;
      case ParamEncoding::OneTwoFlag: w.WriteParameterInteger(*std::get<bool*>(l.value) ? 1 : 2); break;
    }
  }
  return w.lines();
}

// A field number of an old file names a field of the party archive: the answer becomes "[name]".
void ApplyLegacyFieldNumbers(DocumentParameters& p, int kind, const Array1<int, 33>& legacy) {
  // Field numbers refer to clients or suppliers depending on the kind. Without that archive the
  // answers stay as read, and numbers outside 1 to Arita are ignored. For example, 4 becomes the
  // fourth field's name in brackets.
  storage::PArchivio party = IsClientDocumentKind(kind) ? storage::ClientsArchive() : storage::SuppliersArchive();
  if (!party) return;
  for (int i = 1; i <= 33; ++i) {
    const int n = legacy[i];
    if (n >= 1 && n <= party->Arita)
      p.DocParamAnswers[i] = QLatin1Char('[') + party->DatiCampi[std::size_t(n)].NomeCampo + QLatin1Char(']');
  }
}

// Layout files of the documents folder matching a pattern, in name order.
QStringList LayoutFiles(const QString& pattern) {
  const QString folder = DocumentsFolderPath();
  QDir dir(folder);
  dir.setNameFilters({pattern});
  dir.setFilter(QDir::Files);
  dir.setSorting(QDir::Name | QDir::IgnoreCase);
  return dir.entryList();
}

bool LayoutExists(const QString& name) {
  const QString folder = DocumentsFolderPath();
  return core::FileExistsNoCase(folder, name + QStringLiteral(".Pdp"));
}

QString KindLayoutLetter(int kind) {
  return IsDocumentKindIn(kind, {1, 5})   ? QStringLiteral("F")
         : IsDocumentKindIn(kind, {2, 6}) ? QStringLiteral("D")
         : IsDocumentKindIn(kind, {3, 7}) ? QStringLiteral("O")
                                          : QStringLiteral("P");
}

// Sales and purchase invoices share their layouts' letter: a layout named after the purchase
// invoices prints those alone, any other the sales invoices.
bool LayoutFitsKind(const QString& name, int kind) {
  // Needed because "F*.Pdp" finds both families: "Fattura Acq Def" fits kind 5 and is refused for
  // kind 1, while "Fattura Def" does the opposite. Other kinds accept any name.
  if (!IsDocumentKindIn(kind, {1, 5})) return true;
  return name.startsWith(KindWord(5), Qt::CaseInsensitive) == (kind == 5);
}

struct SpecialLayout {
  int slot;
  QString name;
};

// Slot 6 prints a document with withholding tax: the invoices' layout for it, and the quotes'
// (a professional's pro-forma invoice) likewise, so that neither is left without one.
std::vector<SpecialLayout> SpecialLayoutsOf(int kind) {
  struct Special {
    int kind, slot;
    const char* pattern;
  };
  // Slots are numbered as the print modules are, from 2 to 6 here. A kind may have several rows,
  // and kinds without a row get no special layout.
  static const Special kSpecials[] = {
      {1, 6, "FAT058*.pdp"}, {5, 6, "FAT058*.pdp"}, {4, 2, "PRE023*.pdp"}, {4, 6, "PRE058*.pdp"}};
  std::vector<SpecialLayout> found;
  for (const Special& s : kSpecials) {
    if (s.kind != kind) continue;
    const QStringList f = LayoutFiles(QString::fromLatin1(s.pattern));
    // When several files match, the first in name order is taken. A pattern without a match adds
    // nothing, so its slot keeps what it had.
    if (!f.isEmpty()) found.push_back({s.slot, QFileInfo(f.first()).completeBaseName()});
  }
  return found;
}

}  // namespace document_parameters

using namespace document_parameters;

// For purchase invoices this gives "Fattura Acq Def", whose beginning is what LayoutFitsKind looks
// for.
QString DefaultPrintModuleName(int kind) { return KindWord(kind) + QStringLiteral(" Def"); }

QString FEDataName(int row) {
  // Rows count from 1, and one outside the table gives an empty text.
  if (row < 1 || row > int(std::size(kFEDataNames))) return {};
  return QString::fromUtf8(kFEDataNames[row - 1]);
}

// Reads no parameter file. Fields not set here keep the initial values of DocumentParameters.
DocumentParameters DocumentParameterDefaultsOf(int kind, int series) {
  DocumentParameters p;
  // Kinds 1, 2, 5 and 6 start with warehouse posting and the check for numbering gaps. Of these,
  // the invoices 1 and 5 also post statement, deadlines and cash book.
  const bool accounting = IsDocumentKindIn(kind, {1, 2, 5, 6});
  const bool invoice = IsDocumentKindIn(kind, {1, 5});
  p.DocParamName = GetDocumentKindNameOf(kind, kKindNameOnly).trimmed();
  if (p.DocParamName.isEmpty()) p.DocParamName = QStringLiteral("-");
  p.DocPrintModule1 = DefaultPrintModuleName(kind);
  p.DocPostWarehouse = accounting;
  p.DocCheckNumberingGaps = accounting;
  p.DocTransferredEditMode = accounting ? 1 : 0;
  p.DocPostStatement = invoice;
  p.DocPostDeadlines = invoice;
  p.DocPostCashBook = invoice;
  p.DocAutoPdfMode = invoice ? 1 : 0;
  // The year tested is today's, not the document's.
  p.DocEInvoiceFlagMode = invoice && core::TodayYear() >= 2019 ? 3 : 0;
  p.DocNumberSuffix = IsDocumentKindIn(kind, {1, 2}) ? SeriesSuffixOf(series) : QString();
  p.DocCustomColumnOrder = core::SystemData().SystemCustomColumnOrder;
  p.DocColumnOrder = core::SystemData().SystemColumnOrder;
  return p;
}

void SetDocumentParameterDefaults() {
  DocumentParameters& p = DocParams();
  // The assignment below replaces the whole structure, so the file name is saved first and put
  // back after it.
  const QString fileName = p.DocParamFileName;
  p = DocumentParameterDefaultsOf(Doc().CurrentDocKind, GetCurrentSeriesIndex());
  p.DocParamFileName = fileName;
  core::SystemData().ExtraColumnNames = {};
}

namespace document_parameters {

// Fills p, already holding the kind's defaults, from the kind's main file; true when the print
// layouts were assigned anew (both first slots empty), for the loader to write them back.
bool ReadMainParametersInto(DocumentParameters& p, int kind, const QString& fileName) {
  // Set even when the file does not exist, so that a later save through DocParamFileName knows
  // where to write.
  p.DocParamFileName = fileName;
  p.DocParamLoadedShort = false;

  QStringList lines;
  // A missing file and an unreadable one are told apart: the first may be created with defaults,
  // the second must stay untouched on disk.
  const bool exists = QFileInfo::exists(fileName);
  const bool read = exists && core::ReadTextLines(fileName, lines);
  bool keepFile = false;
  if (exists && !read) {
    // A file that is there but cannot be read keeps its values on disk: never replaced by defaults.
    keepFile = true;
    core::ShowError(QStringLiteral("Il file dei parametri del documento \"%1\" non è leggibile: "
                                   "vengono usati i valori predefiniti e il file non viene modificato")
                        .arg(QFileInfo(fileName).fileName()));
  }
  if (read) {
    // Counted before the padding below, which would hide a short file. 246 lines are marked short,
    // 247 are not.
    p.DocParamLoadedShort = lines.size() <= kShortFileLines;
    while (lines.size() < kParameterFileLines) lines.append(QString());  // missing lines read empty
    core::SettingsReader reader(lines);
    Array1<int, 33> legacy;
    ReadLines(reader, MainParameterLines(p, legacy));
    ApplyLegacyFieldNumbers(p, kind, legacy);
    // Sales invoices always have this on, whatever the file says.
    if (kind == 1) p.DocInitNumberOnEntry = true;
    // For these kinds the mode is at least 1, so a stored 0 is raised.
    if (IsDocumentKindIn(kind, {1, 2, 5, 6}) && p.DocTransferredEditMode < 1) p.DocTransferredEditMode = 1;
    core::SettingsFileStatus status;
    // Bad numbers do not stop the reading: they are gathered by the reader and reported once for
    // the file.
    status.numericError = reader.numericError();
    status.lastBadText = reader.lastBadText();
    core::ReportSettingsNumericErrors(status, fileName);
  }
  bool assigned = false;
  // Slots 2 and 3 both at "-" mean that layouts were never given out. After the assignment a slot
  // left over is empty rather than "-", so a saved result does not start it again. An unreadable
  // file is excluded because a true result lets the callers write.
  if (p.DocPrintModule2 == QLatin1String("-") && p.DocPrintModule3 == QLatin1String("-") && !keepFile) {
    AssignDefaultPrintModulesOf(p, kind, true);
    // The free header questions are those module 1's layout names.
    TakeQuestionLabelsFromLayout(p, p.DocPrintModule1);
    assigned = true;
  }
  return assigned;
}

void ReadUserParametersInto(DocumentParameters& p, const QString& fileName) {
  QStringList lines;
  // Without a readable user file the values of the main one stand.
  if (!core::ReadTextLines(UserDocumentParametersFileName(fileName), lines)) return;
  while (lines.size() < kUserParameterFileLines) lines.append(QString());
  core::SettingsReader reader(lines);
  ReadLines(reader, UserParameterLines(p));
}

// The user file read over the main one, and the values derived from both.
void FinishParametersInto(DocumentParameters& p, const QString& fileName) {
  // Filled before the user file is read, so a value given there still prevails.
  if (p.DocEInvoicePaymentFields.trimmed().isEmpty()) p.DocEInvoicePaymentFields = QStringLiteral("SSSS");
  ReadUserParametersInto(p, fileName);
  // Checked after both files, since either may hold the width: 14 becomes 60, 15 stays.
  if (p.DocLongDescriptionWidth < 15) p.DocLongDescriptionWidth = 60;
  // The length is derived from the prefix, so it follows the user file and must be set again
  // whenever the prefix changes.
  p.DocPartialTotalCodePrefixLength = int(p.DocPartialTotalCodePrefix.size());
  // Saving replaces a blank name by "-", so a blank one here points to a file that did not load
  // properly.
  if ((p.DocParamLoadedShort || p.DocParamName.trimmed().isEmpty()) && core::WorkingFolders().InstallationState < 2)
    core::ShowError(QStringLiteral("Il programma non è riuscito a caricare i \"Parametri del documento\""));
}

}  // namespace document_parameters

void LoadDocumentParameters(const QString& fileName) {
  SetDocumentParameterDefaults();
  DocumentParameters& p = DocParams();
  // The layouts given to a kind read for the first time are kept in its file, unless the user
  // may only look at the parameters: they are given again at the next read.
  if (ReadMainParametersInto(p, Doc().CurrentDocKind, fileName) && core::ModuleAllowsChange(core::kParametersModule))
    SaveDocumentParameters(fileName);
  FinishParametersInto(p, fileName);
}

// Works on its own copy and leaves DocParams() as it is, so it suits documents outside the
// session. New layouts reach the disk only if the caller asks for WriteToFile.
DocumentParameters ReadDocumentParametersOf(int kind, int series, NewLayouts newLayouts) {
  DocumentParameters p = DocumentParameterDefaultsOf(kind, series);
  const QString fileName = DocumentParametersFileNameOf(kind, series);
  if (ReadMainParametersInto(p, kind, fileName) && newLayouts == NewLayouts::WriteToFile)
    SaveDocumentParametersOf(p, fileName);
  FinishParametersInto(p, fileName);
  return p;
}

bool AlphanumericNumberingOf(int kind, int series) {
  // The counter's sale has no parameters of its own: it is numbered as the session it is made in.
  if (!HasOwnDocumentParameters(kind)) return AlphanumericNumbering();
  // The files are read again at each call, so a loop over many documents of one kind and series
  // pays that cost every time.
  return ReadDocumentParametersOf(kind, series).DocAlphanumericNumber;
}

bool SaveDocumentParameters(const QString& fileName) { return SaveDocumentParametersOf(DocParams(), fileName); }

bool SaveDocumentParametersOf(DocumentParameters& p, const QString& fileName) {
  // The table needs an array for its legacy lines, but WriteLines puts blanks there and does not
  // use its contents.
  Array1<int, 33> legacy;
  const QString name = p.DocParamName;
  // The "-" is for the file alone: the name is put back once the lines are built, so the caller
  // sees no change.
  if (p.DocParamName.trimmed().isEmpty()) p.DocParamName = QStringLiteral("-");
  const QStringList lines = WriteLines(MainParameterLines(p, legacy));
  p.DocParamName = name;
  const bool written = core::WriteTextLines(fileName, lines);
  if (!written) core::LogErrorLine(QStringLiteral("@ write SaveDocumentParameters Errore IO ") + fileName);
  // The user file is attempted even if the main one failed, and success requires both.
  const bool userWritten = SaveUserDocumentParametersOf(p, fileName);
  p.DocPartialTotalCodePrefixLength = int(p.DocPartialTotalCodePrefix.size());
  return written && userWritten;
}

void LoadCurrentDocumentParameters() { LoadDocumentParameters(GetDocumentParametersFileName(Doc().CurrentDocKind)); }

QString UserDocumentParametersFileName(const QString& fileName) {
  const QFileInfo info(fileName);
  // Cuts the last suffix with its dot, so that the user number goes before it: for user 3,
  // "Doc.par" becomes "Doc_3.par".
  const QString base = fileName.left(fileName.size() - (info.suffix().isEmpty() ? 0 : info.suffix().size() + 1));
  return base + QLatin1Char('_') + QString::number(CurrentUserNumber()) + QLatin1Char('.') + info.suffix();
}

void LoadUserDocumentParameters(const QString& fileName) { ReadUserParametersInto(DocParams(), fileName); }

bool SaveUserDocumentParameters(const QString& fileName) { return SaveUserDocumentParametersOf(DocParams(), fileName); }

bool SaveUserDocumentParametersOf(DocumentParameters& p, const QString& fileName) {
  const QString path = UserDocumentParametersFileName(fileName);
  if (core::WriteTextLines(path, WriteLines(UserParameterLines(p)))) return true;
  core::LogErrorLine(QStringLiteral("@ write SaveUserDocumentParameters Errore IO ") + path);
  return false;
}

void EnableWithholdingParameters() {
  // Reloads first, so that what is saved is the stored parameters plus this one flag. Changes in
  // DocParams() not yet saved are replaced by the reload.
  LoadCurrentDocumentParameters();
  DocParams().DocManageWithholding = true;
  SaveDocumentParameters(DocParams().DocParamFileName);
}

namespace {
bool WithholdingNeeded(const DocumentParameters& p, const Rec_TestFatt2v& h) {
  // True when the header carries a contribution or withholding amount of either sign while the
  // parameters do not manage them.
  return !p.DocManageWithholding && (h.TotaleContrb != 0 || h.TotaleRitAcc != 0);
}
}  // namespace

void EnableWithholdingIfNeeded() {
  if (WithholdingNeeded(DocParams(), DocHeader())) EnableWithholdingParameters();
}

// Unlike the session version it does not reload: p is saved as it stands, so it must already hold
// the full parameters and their file name.
void EnableWithholdingIfNeededOf(DocumentParameters& p, const Rec_TestFatt2v& h) {
  if (!WithholdingNeeded(p, h)) return;
  p.DocManageWithholding = true;
  SaveDocumentParametersOf(p, p.DocParamFileName);
}

bool AssignDefaultPrintModules(bool withSpecialLayouts) {
  return AssignDefaultPrintModulesOf(DocParams(), Doc().CurrentDocKind, withSpecialLayouts);
}

// Free slots ("-") take the kind's other layouts of the documents folder, in name order: never
// module 1's or another slot's, and for the sales invoices none of the purchase invoices' (nor
// the other way round); with withSpecialLayouts the withholding layout goes to slot 6 first.
bool AssignDefaultPrintModulesOf(DocumentParameters& p, int kind, bool withSpecialLayouts) {
  // Slot 2 is at index 0, hence the "slot - 2" below: the withholding layout for slot 6 goes to
  // index 4.
  QString* modules[] = {&p.DocPrintModule2, &p.DocPrintModule3, &p.DocPrintModule4, &p.DocPrintModule5,
                        &p.DocPrintModule6};
  // A slot that is blank, or names a layout no longer in the folder, becomes free again before
  // anything is given out.
  for (QString* m : modules)
    if (*m != QLatin1String("-") && (m->trimmed().isEmpty() || !LayoutExists(m->trimmed()))) *m = QStringLiteral("-");
  // A layout is offered once: module 1's, the ones the modules already hold and the kind's
  // special ones are not given to another module.
  QStringList held{p.DocPrintModule1.trimmed()};
  for (const QString* m : modules)
    if (*m != QLatin1String("-") && !m->trimmed().isEmpty()) held << m->trimmed();
  if (withSpecialLayouts) {
    // A special layout replaces whatever its slot held. The replaced name is already in the held
    // list, so it is not offered to another slot either.
    for (const SpecialLayout& s : SpecialLayoutsOf(kind)) {
      *modules[s.slot - 2] = s.name;
      held << s.name;
    }
  }
  const QStringList files = LayoutFiles(KindLayoutLetter(kind) + QStringLiteral("*.Pdp"));
  // One position serves all slots and only moves forward. A refused file need not be seen again,
  // because the held list only grows and the kind does not change.
  qsizetype next = 0;
  // Set by the ordinary layouts alone: filling just a special slot leaves it false.
  bool assigned = false;
  // Names are stored capitalised, so they may differ in case from the files, and comparisons with
  // them ignore case.
  auto nameAt = [&](qsizetype i) { return core::CapitalizeText(QFileInfo(files.at(i)).completeBaseName()); };
  auto offered = [&](const QString& name) {
    return !held.contains(name, Qt::CaseInsensitive) && LayoutFitsKind(name, kind);
  };
  for (QString* m : modules) {
    if (*m != QLatin1String("-")) continue;
    while (next < files.size() && !offered(nameAt(next))) ++next;
    if (next >= files.size()) {
      // When the files run out, the remaining slots become empty: with three free slots and two
      // suitable files, the third is cleared.
      m->clear();
      continue;
    }
    *m = nameAt(next++);
    // Recorded at once, so that a later slot cannot receive the same name.
    held << *m;
    assigned = true;
  }
  return assigned;
}

// Changes the session's parameters without saving them. It applies the same test as the loader, so
// layouts already chosen in slot 2 or 3 stop it.
void RefreshDefaultPrintModules() {
  DocumentParameters& p = DocParams();
  if (p.DocPrintModule2 == QLatin1String("-") && p.DocPrintModule3 == QLatin1String("-")) {
    AssignDefaultPrintModules(true);
    TakeQuestionLabelsFromLayout(p, p.DocPrintModule1);
  }
}

}  // namespace documents
