// Merge keys of the letter models: their texts and values, and their replacement in a text.
#include "setup/letter_models.h"

#include <QTime>

#include "core/clock.h"
#include "core/field_lists.h"
#include "core/folder_names.h"
#include "core/letterhead.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_padding.h"
#include "core/question_box.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/tables_dates.h"

namespace setup {

// Holds the merge data in one shared state, turns key codes into names or values and replaces the
// keys found in a text. SetMergeFields and SetMergeDateAndSignatures fill the lists,
// ReadQuestionsFromText collects the questions, and ReplaceKeysInLines then asks GetKeyText for
// the value of each key it meets. GetKeyText picks the source by the range of the code. The data
// must be filled and the questions answered before the replacement, since values are read at that
// moment.
LetterMergeState& LetterMerge() { return core::StateOf<LetterMergeState>(); }

QString SetModelExtension(int binder, bool nonArticles) {
  QString ext = nonArticles ? QStringLiteral("mlc") : QStringLiteral("mla");
  // Binder 2 for a non-article archive turns "mlc" into "m2c"; binder 0 or a number out of range
  // keeps the "l".
  if (binder >= 1 && binder <= 3) ext[1] = QChar(u'0' + binder);
  LetterMerge().ModelExtension = ext;
  return ext;
}

bool IsModelExtension(const QString& extension) {
  // These are the eight extensions SetModelExtension can produce; a new binder would have to be
  // added in both places.
  static const QStringList kExtensions = {"mlc", "mla", "m1c", "m2c", "m3c", "m1a", "m2a", "m3a"};
  return kExtensions.contains(extension.toLower());
}

void RebuildUnderscoredNames() {
  LetterMergeState& m = LetterMerge();
  m.FieldNamesUnderscored = m.FieldNames;
  m.FieldNamesUnderscored.replace(QLatin1Char(' '), QLatin1Char('_'));
}

void SetMergeFields(const QStringList& names, const QStringList& values) {
  LetterMergeState& m = LetterMerge();
  m.FieldNames = QStringLiteral("|");
  m.FieldValues = QStringLiteral("|");
  const int count = std::min<int>(int(names.size()), 99);
  for (int i = 0; i < count; ++i) {
    m.FieldNames += core::MakeBarField(names.at(i));
    // A missing value still adds an empty entry, so field n of the values keeps belonging to field
    // n of the names.
    m.FieldValues += core::MakeBarField(i < values.size() ? values.at(i).trimmed() : QString());
  }
  RebuildUnderscoredNames();
}

void SetMergeDateAndSignatures(const QString& dateText) {
  LetterMergeState& m = LetterMerge();
  // The order must match DateNames: the date first, then the signatures, as one position serves
  // both lists.
  m.DateValues = QStringLiteral("|") + core::MakeBarField(dateText);
  for (const QString& s : core::SystemData().SignatureTexts) m.DateValues += core::MakeBarField(s);
}

QString QuestionCaption(int number) {
  // The number counts from 1 and must lie within 1 to 20, since at() does not accept an index
  // outside the array.
  const QString& q = LetterMerge().Questions.at(number - 1);
  return q.isEmpty() ? QStringLiteral("Domanda %1").arg(number) : q;
}

QString StoredQuestion(const QString& entry) {
  QString q = entry;
  q.replace(QLatin1Char(' '), QLatin1Char('_'));
  return q.isEmpty() ? QStringLiteral("[...]") : q;
}

namespace letter_models {

QString FieldKeyText(int code, bool asName, const QString& fieldName) {
  LetterMergeState& m = LetterMerge();
  // The last two digits are the field's position: 207 gives field 7.
  int field = code % 100;
  if (!fieldName.isEmpty() && !asName) {
    // For values the name wins over the number: key 205 carrying the name of field 8 gives the
    // value of field 8. Both sides are upper-cased, so case does not matter.
    const int found = core::IndexInBarList(fieldName.toUpper(), m.FieldNamesUnderscored.toUpper());
    if (found > 0) {
      field = found;
    } else {
      core::ShowError(QStringLiteral("Campo \"%1\" non trovato").arg(fieldName));
    }
  }
  return core::GetBarField(asName ? m.FieldNames : m.FieldValues, field);
}

struct FixedKey {
  int code;
  const char* name;
};
constexpr FixedKey kVariousNames[] = {
    {401, "Data Odierna"},       {402, "Numero Progressivo"}, {411, "Ora Corrente"},
    {412, "Anno Corrente aaaa"}, {413, "Anno Corrente aa"},
};

QString VariousValue(int code) {
  LetterMergeState& m = LetterMerge();
  switch (code) {
    case 401: return core::FormatReferenceDate();
    // Only asking for the value sets the flag; asking for the name, as MakeKeyMarkup does, leaves
    // it alone.
    case 402: m.ProgressiveUsed = true; return core::FormatIntegerBlankZero(m.Progressive);
    case 411: return core::Now().time().toString(QStringLiteral("hh:mm:ss"));
    case 412: return QString::number(core::TodayYear()).rightJustified(4, QLatin1Char('0'));
    case 413: return core::YearToTwoDigits(core::TodayYear());
    default: return {};
  }
}

}  // namespace letter_models

using namespace letter_models;

// The ranges are tested in turn and the first match answers. Codes 407 to 410 and 501 to 560 are
// empty both as name and as value, while an unknown code is named "***" and has an empty value.
QString GetKeyText(int code, bool asName, const QString& fieldName) {
  LetterMergeState& m = LetterMerge();
  if (code >= 201 && code <= 299) return FieldKeyText(code, asName, fieldName);
  // Captions count from 1 and answers from 0: code 315 is question 15 and answer index 14.
  if (code >= 301 && code <= 320) return asName ? QuestionCaption(code - 300) : m.Answers.at(code - 301);
  for (const FixedKey& k : kVariousNames) {
    if (k.code == code) return asName ? QString::fromUtf8(k.name) : VariousValue(code);
  }
  if (code >= 403 && code <= 406) return core::GetBarField(asName ? m.DateNames : m.DateValues, code - 402);
  if ((code >= 407 && code <= 410) || (code >= 501 && code <= 560)) return {};
  if (code >= 801 && code <= 808) {
    if (!asName) return core::Letterhead().UserDataLines.at(code - 801);
    return code == 801 ? QStringLiteral("Studio Nome") : QStringLiteral("Studio riga %1").arg(code - 800);
  }
  return asName ? QStringLiteral("***") : QString();
}

QString MakeKeyMarkup(int code) {
  QString name = GetKeyText(code, true);
  name.replace(QLatin1Char(' '), QLatin1Char('_'));
  // Code 412 gives "{{412*Anno_Corrente_aaaa}}". The name is inserted last, so a "%1" inside it is
  // not taken for a placeholder.
  return QStringLiteral("{{%1*%2}}").arg(code).arg(name);
}

bool ReadQuestionsFromText(const KeyLines& lines) {
  bool found = false;
  LetterMergeState& m = LetterMerge();
  for (int i = 0; i < lines.count(); ++i) {
    QString rest = lines.line(i);
    for (;;) {
      const int start = int(rest.indexOf(QStringLiteral("{{3")));
      if (start < 0) break;
      // Set before the code is checked, so a key such as 350 also makes the result true although
      // no question is stored.
      found = true;
      int end = int(rest.indexOf(QStringLiteral("}}"), start));
      if (end < 0) end = int(rest.size());
      const int code = rest.mid(start + 2, 3).toInt();
      // In "{{305*Nome}}" the code is at 2 to 4 and the text starts at 6, so "Nome" goes to index
      // 4. When a code occurs twice, the later text replaces the earlier one.
      if (code >= 301 && code <= 320) m.Questions[code - 301] = rest.mid(start + 6, end - start - 6);
      rest = rest.mid(end);
    }
  }
  return found;
}

void ReplaceKeysInLine(KeyLines& lines, int index) {
  static const QString kOpen = QStringLiteral("{{");
  static const QString kClose = QStringLiteral("}}");
  // Each pass reads the line again and replaces its first key. A value may itself contain a key,
  // even the same one, and the limit keeps that from looping forever.
  for (int pass = 0; pass < 300; ++pass) {
    const QString line = lines.line(index);
    const int start = int(line.indexOf(kOpen));
    if (start < 0) return;
    int end = int(line.indexOf(kClose));
    if (end < 0) {
      // The key runs to the line's end; a "}}" that opens the next line closes it there.
      end = int(line.size()) - 1 - 1;
      if (index + 1 < lines.count()) {
        const QString next = lines.line(index + 1);
        const int close = int(next.indexOf(kClose));
        const int open = int(next.indexOf(kOpen));
        // A "{{" ahead of the "}}" means that the next line closes a key of its own, so it is left
        // whole.
        if (close >= 0 && (open < 0 || open > close)) lines.replace(index + 1, 0, close + 2, QString());
      }
    }
    if (end < start) return;
    const int code = line.mid(start + 2, 3).toInt();
    const QString fieldName = line.mid(start + 6, end - start - 6).trimmed();
    // In "Gentile {{201*Nome}}," start is 8 and end is 18, so 12 characters are replaced, both
    // pairs of braces included.
    lines.replace(index, start, end + 2 - start, GetKeyText(code, false, fieldName));
  }
}

void ReplaceKeysInLines(KeyLines& lines) {
  // The lookup by field name reads the underscored list, which must match the current names. Lines
  // then go from first to last, because a key left open may cut the start of the following line.
  RebuildUnderscoredNames();
  for (int i = 0; i < lines.count(); ++i) ReplaceKeysInLine(lines, i);
}

bool ConfirmModelWrite(const QString& fileName, bool modelWriteAllowed) {
  if (modelWriteAllowed) return true;
  const QString path = core::FileNameOfPath(fileName);
  const int dot = int(path.lastIndexOf(QLatin1Char('.')));
  // Files without an extension or with a non-model one are written without a question.
  if (dot < 0 || !IsModelExtension(path.mid(dot + 1))) return true;
  return core::AskQuestion(QString(), QStringLiteral("Confermi scrittura Modello"), false, false,
                           core::DefaultButton::No) == 1;
}

}  // namespace setup
