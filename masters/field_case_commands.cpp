// The case commands of the master-record form's grid menu.
#include "masters/field_case_commands.h"

#include "core/char_filters.h"
#include "core/word_case.h"
#include "documents/document_numbers.h"

namespace masters {

// The size is fixed here and in the header. A new command needs both raised, and a case in
// ApplyFieldCaseCommand, or choosing it leaves the cell unchanged.
const std::array<FieldCaseCaption, 8> kFieldCaseCommands = {{
    {FieldCaseCommand::Upper, "Trasformare in MAIUSCOLO"},
    {FieldCaseCommand::Lower, "Trasformare in minuscolo"},
    {FieldCaseCommand::Sentence, "In minuscolo (Tranne la prima)"},
    {FieldCaseCommand::Address, "In minuscolo (Tranne Le Prime)"},
    {FieldCaseCommand::SwapWords, "Invertire le parole"},
    {FieldCaseCommand::DigitsOnly, "Lasciare solo i Numeri"},
    {FieldCaseCommand::LettersOnly, "Lasciare solo le Lettere"},
    {FieldCaseCommand::LettersDigits, "Lasciare solo Lettere e Numeri"},
}};

QString ApplyFieldCaseCommand(FieldCaseCommand command, const QString& value) {
  switch (command) {
    case FieldCaseCommand::Upper: return value.toUpper();
    case FieldCaseCommand::Lower: return value.toLower();
    case FieldCaseCommand::Sentence: {
      QString text = value.toLower();
      // An empty cell has no first character to index. "ROMA NORD" becomes "Roma nord".
      if (!text.isEmpty()) text[0] = text[0].toUpper();
      return text;
    }
    case FieldCaseCommand::Address: return core::CapitalizeAsAddress(value);
    case FieldCaseCommand::SwapWords: {
      QString surname, name;
      documents::SplitSurnameAndName(value, QString(), surname, name);
      // With "Rossi" and "Mario" split apart the result is "Mario Rossi". When the split finds no
      // name, the surname goes back alone, without a leading blank.
      return name.isEmpty() ? surname : name + QLatin1Char(' ') + surname;
    }
    case FieldCaseCommand::DigitsOnly: return core::KeepDigits(value);
    case FieldCaseCommand::LettersOnly: return core::KeepLettersAndBlanks(value);
    case FieldCaseCommand::LettersDigits: return core::KeepAlphanumericAndBlanks(value);
  }
  // Reached only by a value with no case above; the cell's text then comes back as it was.
  return value;
}

}  // namespace masters
