// Delivery-note references, journal tags, lot codes, module switches, movement names and the
// field order of the document line import.
#include "core/tables_document.h"

#include <QDate>
#include <array>

#include "core/char_filters.h"
#include "core/custom_parameters_state.h"
#include "core/field_lists.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/packed_date_calendar.h"
#include "core/reference_date.h"
#include "core/system_data_state.h"
#include "core/tables_state.h"
#include "core/text_utils.h"

namespace core {

namespace tables_document {

// Upper case, with the alternative text for "DDT N." put back to "DDT N.".
QString NormalisedReference(const QString& text) {
  // Both the text and the alternative are put in upper case before the search, so the replacement
  // works whatever case either was typed in.
  QString upper = UpperText(text);
  const QString alternative = SystemData().DdtReferenceAlternative;
  // The check matters because an empty search text would match at every position and scatter "DDT
  // N." through the string.
  if (IsFilled(alternative)) upper.replace(UpperText(alternative), QStringLiteral("DDT N."));
  return upper;
}

bool StartsAsReference(const QString& upper) {
  // Six is the length of both accepted openings, "DDT N." and "DOC N.".
  const QString head = CollapseBlanks(upper).left(6);
  return head == QStringLiteral("DDT N.") || head == QStringLiteral("DOC N.");
}

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); }

// The position in this list is the movement kind used by GetMovementKindName, so entries must not
// be reordered or inserted in the middle.
const std::array<const char*, 14> kMovementNames = {
    "Carico Doc.Diff.", "Carico Doc.Imm.", "Carico Manuale",   "Scarico Doc.Diff.", "Scarico Doc.Imm.",
    "Scarico Manuale",  "Carico da Prod.", "Scarico da Prod.", "Ins-Articolo",      "Mod-Articolo",
    "Mod-Rapida",       "Ricalcolata",     "Carico Sp.Merce",  "Scarico Sp.Merce"};

}  // namespace tables_document

bool IsDeliveryNoteReference(const QString& text) {
  return tables_document::StartsAsReference(tables_document::NormalisedReference(text));
}

// Skips the six-character opening and splits the rest into number and date. "DDT N.123 DEL
// 01/02/2024" leaves "123 DEL 01/02/2024", where " DEL " is found at 3, giving number "123" and
// date "01/02/2024". Both results are cut from the upper-case text, and the date is not checked to
// be a real one.
bool ParseDeliveryNoteReference(const QString& text, bool digitsOnly, bool clearIfNone, QString& number,
                                QString& date) {
  const QString upper = tables_document::NormalisedReference(text);
  if (!tables_document::StartsAsReference(upper)) {
    // Without clearIfNone the caller's number and date keep their earlier values, so only the
    // return value tells that nothing was read.
    if (clearIfNone) {
      number.clear();
      date.clear();
    }
    return false;
  }
  const QString rest = TrimControls(upper.mid(6, 300));
  qsizetype at = rest.indexOf(QStringLiteral(" DEL "));
  qsizetype separatorLength = 5;
  // With no " DEL " the first blank divides number from date; with no blank either, everything is
  // the number and the date is empty.
  if (at < 0) {
    at = rest.indexOf(u' ');
    separatorLength = 1;
  }
  number = TrimControls(at < 0 ? rest : rest.left(at));
  if (digitsOnly) number = KeepDigits(number);
  date = at < 0 ? QString() : TrimControls(rest.mid(at + separatorLength)).left(100);
  return true;
}

QString FormatJournalNumberRangeTag(int first) {
  // The counter holds the next number to assign, so the last one used is one less: first 10 and
  // counter 13 give " {PN=10-12}".
  return QStringLiteral(" {PN=%1-%2}").arg(first).arg(Tables().NextCashBookEntryNumber - 1);
}

QString FormatLastJournalNumberTag() { return QStringLiteral(" {PN=%1}").arg(Tables().NextCashBookEntryNumber - 1); }

bool NotifyJournalEntries(int first) {
  const int last = Tables().NextCashBookEntryNumber - 1;
  // A last number below first means nothing was posted since the caller noted first; false tells
  // that no message was shown.
  if (!Tables().CashBookModuleEnabled || !SystemData().ShowEntryNumberAfterPosting || last < first) return false;
  if (last == first)
    ShowTranslatedMessageWithDetail(QStringLiteral("Registrazione di Prima Nota effettuata "), QString::number(first));
  else
    ShowTranslatedMessageWithDetail(QStringLiteral("Registrazioni di Prima Nota effettuate dal "),
                                    QString::number(first) + QStringLiteral(" al ") + QString::number(last));
  return true;
}

QString BuildLotCode(const QString& articleCode) {
  const CustomisationState& c = Customisation();
  int day = 0, month = 0, year = 0;
  const double lotDate = Tables().LotDate;
  // A lot date below 1 counts as not set, and the working date is used in its place.
  if (lotDate >= 1 && DateFromDateTime(lotDate).isValid()) {
    DecodeDateParts(lotDate, day, month, year);
  } else {
    day = TodayDay();
    month = TodayMonth();
    year = TodayYear();
  }
  // The shift comes before any part is formatted, so day, month, year and day of the year all
  // belong to the moved date.
  if (c.LotAddDays && c.LotDaysToAdd != 0) AddDays(day, month, year, c.LotDaysToAdd);

  using tables_document::TwoDigits;
  // Adding 100 before the second remainder keeps the two-digit year from going negative.
  const QString d = TwoDigits(day), m = TwoDigits(month), y2 = TwoDigits(((year % 100) + 100) % 100);
  const QString y4 = QString::number(year);
  const QDate date(year, month, day);
  // Day of the year on three digits, 032 for 1 February; an invalid date gives 000.
  const QString j = QStringLiteral("%1").arg(date.isValid() ? date.dayOfYear() : 0, 3, 10, QChar(u'0'));
  QString code;
  // For 1 February 2024, coding 0 gives 010224, 4 gives 03224, 7 gives 20240201 and 14 gives
  // 20240102.
  switch (c.LotCoding) {
    case 0: code = d + m + y2; break;
    case 1: code = d + m + y4; break;
    case 2: code = m + y2; break;
    case 3: code = m + y4; break;
    case 4: code = j + y2; break;
    case 5: code = j + y4; break;
    case 6: code = y2 + m + d; break;
    case 7: code = y4 + m + d; break;
    case 8: code = y2 + m; break;
    case 9: code = y4 + m; break;
    case 10: code = y2 + j; break;
    case 11: code = y4 + j; break;
    case 13: code = j; break;
    case 14: code = y4 + d + m; break;
    case 15: code = y2 + d + m; break;
    default: break;  // 12 "niente" and anything else: no lot
  }
  // An empty article code adds no separator either, so the lot never starts with one. With article
  // A1, separator 2 and lot 010224 the result is A1-010224; a separator value other than 1, 2 or 3
  // joins the two directly.
  if (c.LotArticleCodeFirst && !articleCode.isEmpty()) {
    QString separator;
    if (c.LotSeparator == 1) separator = QStringLiteral(" ");
    if (c.LotSeparator == 2) separator = QStringLiteral("-");
    if (c.LotSeparator == 3) separator = QStringLiteral("/");
    code = articleCode + separator + code;
  }
  return code;
}

QString StripProductionLot(const QString& code) {
  // With production off a '+' is an ordinary part of the code and is kept; with it on, "A1+L5"
  // becomes "A1".
  if (!IsProductionEnabled()) return TrimControls(code);
  const qsizetype plus = code.indexOf(u'+');
  return TrimControls(plus < 0 ? code : code.left(plus));
}

QString StripProductionLotIf(const QString& code, bool condition) {
  // When the condition is false the code is returned untouched, without even the trimming.
  return condition ? StripProductionLot(code) : code;
}

// The setting is stored the other way round, as a switch that turns production off.
bool IsProductionEnabled() { return !SystemData().ProductionModuleOff; }

void WarnIfProductionInactive() {
  if (!IsProductionEnabled()) ShowTranslatedWarning(QStringLiteral("Gestione della Produzione non attiva"));
}

bool IsCustomArchivesEnabled() { return SystemData().ExtraArchivesEnabled; }
bool IsWarehouseJournalEnabled() { return Tables().WarehouseModuleEnabled; }
bool IsMultiWarehouseEnabled() { return Tables().MultiWarehouseEnabled; }
QString GetWarehouseWord() { return QStringLiteral("Magazzino"); }

QString GetMovementKindName(int kind) {
  QString text = FormatInteger(kind) + u' ';
  // The range check guards the array; a kind outside 0..13 yields just its number and the blank.
  if (kind >= 0 && kind < static_cast<int>(tables_document::kMovementNames.size()))
    text += QString::fromLatin1(tables_document::kMovementNames[kind]);
  return text;
}

void SetLineImportFieldOrder(int a, int b, int c, int d) {
  Customisation().LineImportFieldOrder = IntBarField(a) + IntBarField(b) + IntBarField(c) + IntBarField(d);
}

void InitLineImportFieldOrder() {
  CustomisationState& c = Customisation();
  // An order already set is kept, so calling this again does not overwrite it.
  if (IsBlank(c.LineImportFieldOrder)) {
    switch (c.LineImportEncoding) {
      case 2: SetLineImportFieldOrder(1, 0, 2, 3); break;
      case 3: SetLineImportFieldOrder(1, 0, 2, 0); break;
      case 4: SetLineImportFieldOrder(1, 0, 0, 0); break;
      case 5: SetLineImportFieldOrder(0, 1, 0, 0); break;
      default: SetLineImportFieldOrder(1, 2, 3, 4); break;
    }
  }
  // Must follow the switch, which still needs the values 2 to 5 to choose the field order; once
  // that is stored, they are all reduced to 1.
  if (c.LineImportEncoding > 1) c.LineImportEncoding = 1;
}

}  // namespace core
