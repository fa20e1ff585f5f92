#pragma once
// The lines of the document parameter files: for each line its number, its field name, how it
// is written and read, and where its value lives. One table drives load and save.
#include <QString>
#include <variant>
#include <vector>

#include "documents/document_parameters_state.h"

namespace documents {

// How a line is written and read.
enum class ParamEncoding {
  Text,          // written trimmed, without control characters; read as the whole line
  ExactText,     // written and read exactly as held
  Integer,       // 0 written as an empty line
  Real,          // plain number text; 0 written as an empty line
  Flag,          // "1" true, empty false; true when the integer is above 0
  InvertedFlag,  // empty true, "1" false; true when the integer is 0
  OneTwoFlag,    // "1" true, "2" false; true unless the integer is 2
  LegacyField,   // a field number kept for old files; always written empty
};

struct ParamLine {
  int line = 0;
  QString name;
  ParamEncoding encoding = ParamEncoding::Text;
  std::variant<QString*, int*, double*, bool*> value;
  int question = 0;  // for a legacy field-number line: the question 1..33 it belongs to
};

// The 512 lines of the main file, bound to p (legacy numbers to `legacy`, 33 values).
std::vector<ParamLine> MainParameterLines(DocumentParameters& p, Array1<int, 33>& legacy);
// The 12 lines of the per-user file.
std::vector<ParamLine> UserParameterLines(DocumentParameters& p);

}  // namespace documents
