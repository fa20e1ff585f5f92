// Editor state check fixture: a writer that falls back to the editor's parameters.
#include "posting/invoice_writer.h"

const Parameters& WrittenParameters(const Run& run) { return run.params ? *run.params : documents::DocParams(); }
int WrittenKind(const Run& run) { return run.kind > 0 ? run.kind : Doc ( ).CurrentDocKind; }
