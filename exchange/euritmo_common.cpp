// The parts the Euritmo messages share: code$type values, units, points of sale, order
// references, header charge labels, the file name and the writing of the file.
#include "exchange/euritmo_common.h"

#include <QFile>
#include <QFileInfo>

#include "core/date_text.h"
#include "core/date_text_conversions.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format_rounding.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_system_links.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "exchange/exchange_document_helpers.h"
#include "exchange/print_post_settings.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

namespace exchange {

namespace euritmo_common {

// Turns the texts typed in a document (code$type pairs, units, order references, goods
// destinations) into the values the Euritmo records hold, then names and writes the finished file.
// The helpers that report or remember something share one EdiExportRun, which keeps the missing
// points of sale already reported and the charge labels once loaded. SplitCodeAndType is the base
// of both point-of-sale lookups, and an empty code in their result means that there is none.
// WriteEdiFile comes last: it takes the finished records and notes the document as exported only
// after the write has succeeded.
struct UnitPair {
  const char* from;
  const char* to;
};
// Matched whole against the trimmed, upper-cased unit, so the left side must stay in capitals;
// "M", "ML" and "MT" all give "MTR".
const UnitPair kUnits[] = {{"PZ", "PCE"}, {"KG", "KGM"}, {"M", "MTR"}, {"ML", "MTR"}, {"MT", "MTR"},
                           {"MQ", "MTK"}, {"M2", "MTK"}, {"L", "LTR"}, {"LT", "LTR"}, {"CM", "CMT"},
                           {"G", "GRM"},  {"MM", "MLT"}, {"%", "P1"},  {"HL", "HLT"}};

// Client fields of a point of sale.
constexpr int kClientName = 1, kClientName2 = 2, kClientAddress = 3, kClientCity = 4, kClientProvince = 5,
              kClientPostCode = 6, kClientNation = 50, kClientPointOfSale = 56;
constexpr int kWriteTries = 3;
// Limits what follows the ")" in a destination's city; the nation field of the party records is 3
// wide.
constexpr int kNationMax = 99;

// An empty text is not a number here, so a missing first word cannot pass for a post code.
bool AllDigits(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if (!c.isDigit()) return false;
  return true;
}

}  // namespace euritmo_common

using namespace euritmo_common;

EuritmoVariantsState& EuritmoVariants() { return core::StateOf<EuritmoVariantsState>(); }

// Only the first '$' splits: "123$va" gives "123" and "VA", and "123$" gives "123" with the
// default type. The default is used as passed, without upper-casing.
EdiCodeAndType SplitCodeAndType(const QString& text, const QString& defaultType) {
  const qsizetype at = text.indexOf(QLatin1Char('$'));
  EdiCodeAndType r;
  r.code = (at < 0 ? text : text.left(at)).trimmed();
  r.type = at < 0 ? QString() : text.mid(at + 1).trimmed().toUpper();
  if (r.type.isEmpty()) r.type = defaultType;
  return r;
}

// section counts from 0, hence n - 1. A field past the last is empty, so "ON$12" gives "" for n =
// 3; n must be at least 1, because section counts negative positions from the end.
QString DollarField(const QString& text, int n) { return text.section(QLatin1Char('$'), n - 1, n - 1).trimmed(); }

QString EdiUnitCode(const QString& unit) {
  const QString u = unit.trimmed().toUpper();
  for (const UnitPair& p : kUnits)
    if (u == QLatin1String(p.from)) return QString::fromLatin1(p.to);
  return u;
}

// With a zero quantity a missing unit stays blank, so a line of text alone claims no pieces.
QString EdiUnitCodeOrPieces(const QString& unit, double quantity) {
  const QString u = EdiUnitCode(unit);
  return u.isEmpty() && core::IsNonZero(quantity) ? QStringLiteral("PCE") : u;
}

// The special code decides first; the description is tested for a delivery note only when the code
// is none of the three kinds. What neither test recognises counts as an article.
EdiLineKind GetEdiLineKind(const documents::ARTC* line) {
  switch (documents::GetLineSpecialCodeKind(line)) {
    case 1: return EdiLineKind::kPointOfSaleFromClients;
    case 2: return EdiLineKind::kPointOfSaleInLine;
    case 3: return EdiLineKind::kReference;
    default: break;
  }
  return core::IsDeliveryNoteReference(line->REC.DSCR) ? EdiLineKind::kDeliveryNote : EdiLineKind::kArticle;
}

// The fields after the code take 199 characters (3+70+70+35+9+9+3), whatever codeWidth is; callers
// rely on this when they pad the rest of the record. It returns the record it was given, so the
// chain can go on, and that record must be a named variable.
EdiRecord& WritePartyFields(EdiRecord& r, int codeWidth, const EdiPointOfSale& p) {
  return r.text(codeWidth, p.code)
      .text(3, p.type)
      .text(70, p.name)
      .text(70, p.address)
      .text(35, p.city)
      .text(9, p.province)
      .text(9, p.postCode)
      .text(3, p.nation);
}

EdiPointOfSale PointOfSaleFromClients(const QString& text, EdiExportRun& run) {
  storage::PArchivio clients = storage::ClientsArchive();
  const QString wanted = text.trimmed();
  storage::PuntElem found = nullptr;
  if (clients != nullptr) {
    // The whole text is searched for, type included, and the result is read from the archive's
    // current element straight after the search.
    storage::LocateElementByField(clients, wanted, kClientPointOfSale);
    found = clients->PElemtr;
  }
  if (found == nullptr) {
    const QString mark = QLatin1Char('-') + text;
    if (!run.missingPointsOfSale.contains(mark)) {
      core::ShowError(QStringLiteral("Punto Vendita (PV=\"") + text +
                      QStringLiteral("\") non trovato nell'anagrafica Clienti"));
      // Remembering the code keeps a document with many lines for the same unknown shop from
      // showing the message box again and again.
      run.missingPointsOfSale += mark;
    }
    // The empty code is the signal to callers, which then write no record for this point of sale.
    return {};
  }
  auto field = [&](int p) { return storage::GetElementPredefinedField(clients, found, p); };
  const EdiCodeAndType ct = SplitCodeAndType(field(kClientPointOfSale), QStringLiteral("92"));
  EdiPointOfSale pos{ct.code,
                     ct.type,
                     field(kClientName) + QLatin1Char(' ') + field(kClientName2),
                     field(kClientAddress),
                     field(kClientCity),
                     field(kClientProvince),
                     field(kClientPostCode),
                     field(kClientNation)};
  if (pos.nation.isEmpty()) pos.nation = QStringLiteral("IT");
  return pos;
}

// Takes the address apart from one city text: "20100 Milano (MI) IT" gives post code 20100, city
// Milano, province MI and nation IT. Without brackets the province stays blank and the nation is
// IT.
EdiPointOfSale PointOfSaleFromDestination(const QString& text, const documents::Rec_TestFatt2v& h) {
  const EdiCodeAndType ct = SplitCodeAndType(text, QStringLiteral("92"));
  if (ct.code.isEmpty()) return {};
  EdiPointOfSale pos{ct.code, ct.type, h.DestMercNom, h.DestMercInd, {}, {}, {}, {}};
  QString city = h.DestMercCit.trimmed();
  // Only a first word made of digits is a post code: "San Donato" stays whole, and so does a lone
  // "20100", which has no blank after it.
  const qsizetype blank = city.indexOf(QLatin1Char(' '));
  if (blank > 0 && AllDigits(city.left(blank).trimmed())) {
    pos.postCode = city.left(blank).trimmed();
    city = city.mid(blank + 1).trimmed();
  }
  const qsizetype open = city.indexOf(QLatin1Char('(')), close = city.indexOf(QLatin1Char(')'));
  if (open >= 0 && close > open) {
    pos.province = city.mid(open + 1, close - open - 1).trimmed();
    pos.nation = city.mid(close + 1).trimmed().left(kNationMax);
    // The city is cut last, because province and nation are read from the same text at the bracket
    // positions found above.
    city = city.left(open).trimmed();
  }
  pos.city = city;
  if (pos.nation.isEmpty()) pos.nation = QStringLiteral("IT");
  return pos;
}

// "123 05/03/2024" becomes "ON$123$20240305$", the last field being empty without a time. A text
// that already has a '$' is taken as typed in its final form.
QString NormaliseOrderReference(const QString& text) {
  if (text.contains(QLatin1Char('$')) || !text.contains(QLatin1Char(' ')) || !text.contains(QLatin1Char('/')))
    return text;
  const QStringList words = text.simplified().split(QLatin1Char(' '));
  // A text such as "12/3 " passes the first test through its trailing blank, but has one word once
  // simplified and so no date to convert.
  if (words.size() < 2) return text;
  return QStringLiteral("ON$") + words[0] + QLatin1Char('$') + core::DateTextToCompact(words[1]) + QLatin1Char('$') +
         words.mid(2).join(QLatin1Char(' '));
}

QString GetExtraAmountLabel(int k, EdiExportRun& run) {
  return GetExtraAmountLabel(k, documents::IsClientDocument(), run);
}

QString GetExtraAmountLabel(int k, bool clientDocument, EdiExportRun& run) {
  // The labels are loaded once per run, so the side given at the first call holds for the later
  // ones; a run must not mix client and supplier documents.
  if (!run.amountLabelsLoaded) {
    run.amountLabels = documents::DocAmountLabels(clientDocument).split(QLatin1Char('|'));
    run.amountLabelsLoaded = true;
  }
  // k counts from 1 and the list from 0. A blank or missing label falls through to the built-in
  // names below.
  const QString own = k >= 1 && k <= run.amountLabels.size() ? run.amountLabels[k - 1].trimmed() : QString();
  if (!own.isEmpty()) return own;
  switch (k) {
    case 1: return QStringLiteral("Trasporto");
    case 2: return run.parameters.conaiOnWeight ? QStringLiteral("Contr. CONAI") : QStringLiteral("Spese Varie");
    case 3: return QStringLiteral("Spese bolli");
    case 4: return QStringLiteral("Ritenuta d'Acc.");
    case 5: return QStringLiteral("Contributi");
    default: return {};
  }
}

namespace euritmo_common {

QString KindCode(int kind) {
  switch (kind) {
    case 1:
    case 30: return QStringLiteral("FAT");
    case 2: return QStringLiteral("DDT");
    case 3: return QStringLiteral("ORC");
    case 5: return QStringLiteral("FTF");
    case 6: return QStringLiteral("DTF");
    case 7: return QStringLiteral("ORF");
    default: return QStringLiteral("PRE");
  }
}

// Letters, digits, blank, '-' and '_' only.
QString KeepFileNameChars(const QString& text) {
  QString kept;
  for (QChar c : text)
    if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_')) kept += c;
  return kept;
}

}  // namespace euritmo_common

QString EdiFileNameOf(int message, const documents::Document& document, const ChainFileParameters& parameters) {
  const FilconadOptions f = CurrentFilconadOptions();
  static const char* const kBases[] = {"EDI_INVOIC", "EDI_DESADV", "EDI_ORDERS"};
  QString name;
  if (f.FilconadSingleFile) {
    // The name holds nothing of the single document, so successive exports reach the same file and
    // WriteEdiFile can add to it. The message number is clamped to the three names.
    name = QString::fromLatin1(kBases[qBound(0, message, 2)]);
    if (!f.EdiMultipleSupplierCodes) name += QLatin1Char('-') + QString::number(f.FilconadLayoutType);
  } else {
    const documents::Rec_TestFatt2v& h = document.head();
    QString suffix = parameters.fileSuffix.trimmed();
    if (!suffix.isEmpty()) suffix.prepend(QLatin1Char(' '));
    // The characters are filtered before the folder and ".txt" are added, since the filter would
    // drop their separators and the dot. Blanks survive it, so number 12 keeps its padding as "
    // 12".
    name = KeepFileNameChars(
        core::SystemData().PdfExportPrefix + QLatin1Char(' ') + KindCode(document.ref.kind) + QLatin1Char('_') +
        QString::number(h.DAA) + QLatin1Char('_') + documents::SeriesLetterFromIndex(document.ref.series) +
        QLatin1Char('_') +
        documents::DocumentNumberTextOf(h, parameters.alphanumericNumbers).rightJustified(5, QLatin1Char(' ')) +
        suffix + QLatin1Char('_') + h.DestFattNom1);
  }
  // No extension leaves no dot at the end of the name.
  if (f.FilconadTxtExtension) name += QStringLiteral(".txt");
  return core::JoinPath(core::ResolveDataRelativeFolder(core::GetFilconadFolder()), name);
}

bool WriteEdiFile(const EdiExportRun& run, int documentNumber, const QString& path, const QStringList& records,
                  const QString& endMessage) {
  QByteArray bytes;
  // The single file gathers the documents exported before: one that cannot be read whole is
  // left as it is, not replaced by this document's records alone.
  if (CurrentFilconadOptions().FilconadSingleFile && QFileInfo::exists(path) && !core::ReadFileBytes(path, bytes)) {
    core::ShowError(QStringLiteral("Scrittura su ") + path +
                    QStringLiteral(": il file che raccoglie i documenti già esportati non si legge e non è stato "
                                   "modificato"));
    return false;
  }
  // In single-file mode bytes already holds the earlier documents and the new records follow them;
  // otherwise it is empty and the file gets this document alone.
  bytes += EncodeEdiRecords(records);
  bool written = false;
  for (int i = 0; i < kWriteTries && !written; ++i) written = core::WriteFileBytes(path, bytes);
  if (!written) {
    core::ShowError(QStringLiteral("Scrittura su ") + path);
    return false;
  }
  if (!run.silent) core::ShowMessageText(endMessage);
  // Reached only after a successful write, so a failed export is not noted. A silent run skips the
  // end message but still shows the errors above.
  NoteExportedDocumentNumber(documentNumber, false);
  return true;
}

}  // namespace exchange
