// Editor state check fixture: names that only look like the session's.
#include "documents/names_alike.h"

int A() { return MyDoc().CurrentDocKindOf + ReadDocParams(1) + DocHeaderOf(h).NumDoc + CurrentDocKinds; }
