#pragma once
// Letter models and their merge keys. A model is a rich-text file holding keys written
// "{{" + three-digit code + "*" + name + "}}" (blanks of the name as '_'); for a record the keys
// are replaced by the record's fields, the date, the signatures, a progressive number, the
// company's heading lines and the answers to the extra questions. The merge data is filled by
// the letters binder before each letter and read by the word processor.
#include <QString>
#include <QStringList>
#include <array>

#include "core/state.h"

namespace setup {

inline constexpr int kLetterQuestions = 20;

struct LetterMergeState {
  // '|' lists beginning with "|": field n is GetBarField(list, n).
  QString FieldNames;
  QString FieldValues;
  QString FieldNamesUnderscored;  // FieldNames with blanks as '_', to find a field by its key name
  QString DateNames = QStringLiteral("|Data|Firma 1|Firma 2|Firma 3|");
  QString DateValues;
  int Progressive = 0;
  std::array<QString, kLetterQuestions> Questions{};  // blanks stored as '_'
  std::array<QString, kLetterQuestions> Answers{};
  QString Recipient;
  QString ModelExtension = QStringLiteral("mlc");  // for the whole run
  bool ProgressiveUsed = false;                    // the progressive number went into the letter
  bool Printed = false;                            // the letter was printed
  bool Stop = false;                               // "Esci" ends a series of letters
};
LetterMergeState& LetterMerge();

// The model extension of a binder (0..3 for A..D): "mlc"/"mla" for binder A, the middle letter
// replaced by 1, 2 or 3 for the others; stored as the current one and returned.
QString SetModelExtension(int binder, bool nonArticles);
bool IsModelExtension(const QString& extension);

// The merge data of a record: names and values of fields 1 to min(count, 99).
void SetMergeFields(const QStringList& names, const QStringList& values);
// The letter date and the three signatures.
void SetMergeDateAndSignatures(const QString& dateText);
void RebuildUnderscoredNames();

// The name (asName) or the value of a key; for an archive field with fieldName given the field
// is looked up by that name (an unknown name shows "Campo "<name>" non trovato" and keeps the
// code's number). The value of 402 marks the progressive number as used.
QString GetKeyText(int code, bool asName, const QString& fieldName = {});
// "{{" + code + "*" + name with '_' for blanks + "}}".
QString MakeKeyMarkup(int code);

// The lines of the text being merged, as the editor gives them.
class KeyLines {
 public:
  virtual ~KeyLines() = default;
  virtual int count() const = 0;
  virtual QString line(int index) const = 0;
  virtual void replace(int index, int position, int length, const QString& text) = 0;
};
class KeyStringLines final : public KeyLines {
 public:
  explicit KeyStringLines(QStringList& lines) : lines_(lines) {}
  int count() const override { return int(lines_.size()); }
  QString line(int index) const override { return lines_.at(index); }
  void replace(int index, int position, int length, const QString& text) override {
    lines_[index].replace(position, length, text);
  }

 private:
  QStringList& lines_;
};

// The questions written in the text's keys 301-320; true when any "{{3" was found.
bool ReadQuestionsFromText(const KeyLines& lines);
// Every key of the line, at most 300 passes.
void ReplaceKeysInLine(KeyLines& lines, int index);
// Every line's keys (the extra questions must have been answered before).
void ReplaceKeysInLines(KeyLines& lines);
// The question of a key menu item: "Domanda " + n while it has none.
QString QuestionCaption(int number);
// The stored question from the prompt's entry: blanks as '_', "[...]" for an empty one.
QString StoredQuestion(const QString& entry);

// Writing a file with a model extension outside "Salva come Modello" and new-model mode asks
// "Confermi scrittura Modello".
bool ConfirmModelWrite(const QString& fileName, bool modelWriteAllowed);

}  // namespace setup
