#pragma once
// The case commands of the master-record form's grid menu: each turns the value of the current
// cell into another form of itself (upper case, words swapped, digits only, ...).
#include <QString>
#include <array>

namespace masters {

enum class FieldCaseCommand {
  Upper,          // "Trasformare in MAIUSCOLO"
  Lower,          // "Trasformare in minuscolo"
  Sentence,       // "In minuscolo (Tranne la prima)"
  Address,        // "In minuscolo (Tranne Le Prime)"
  SwapWords,      // "Invertire le parole": surname and name swapped
  DigitsOnly,     // "Lasciare solo i Numeri"
  LettersOnly,    // "Lasciare solo le Lettere" (letters and blanks)
  LettersDigits,  // "Lasciare solo Lettere e Numeri"
};

struct FieldCaseCaption {
  FieldCaseCommand command;
  const char* caption;
};
// The menu, in its order.
extern const std::array<FieldCaseCaption, 8> kFieldCaseCommands;

QString ApplyFieldCaseCommand(FieldCaseCommand command, const QString& value);

}  // namespace masters
