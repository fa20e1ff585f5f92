#pragma once
// Field descriptions for tests of formulas and field updates: fields laid end to end, each
// named directly or after an article's predefined number, with kind, format code and formula.
#include <initializer_list>

#include "storage/archive_types.h"
#include "storage/predefined_fields.h"

namespace storage_testing {

struct FieldDef {
  int predefined;  // named after this article predefined number; 0: `name`
  const char* name;
  int length;
  int numok;
  int arrnm;
  const char* formula;
};

// Fills fields 1..n from the definitions (the others cleared); returns n, and in `end` the
// first character after the last field.
template <class Defs>
int FillFieldTable(storage::TINF_CAMPI& fields, const Defs& defs, int& end) {
  storage::ClearFieldDescriptions(fields);
  end = 1;
  int i = 0;
  for (const FieldDef& d : defs) {
    storage::INF_CAMPI& f = fields[++i];
    f.NomeCampo = d.predefined > 0 ? storage::PredefinedNameOfLayout(0, d.predefined) : QString::fromUtf8(d.name);
    f.InizioCampo = end;
    f.LunghCampo = d.length;
    f.NUMOK = d.numok;
    f.ARRNM = d.arrnm;
    f.LFORM = QString::fromUtf8(d.formula);
    end += d.length;
  }
  return i;
}

}  // namespace storage_testing
