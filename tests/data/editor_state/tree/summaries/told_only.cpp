// Editor state check fixture: the session named only in comments and texts reads nothing.
// documents::Doc().CurrentDocKind and DocParams() of the editor are not read here.
#include "summaries/told_only.h"

/* DocHeader() in a block comment */
QString Note() { return QStringLiteral("Doc() DocHeader() \" CurrentDocKind"); }
char Quote() { return '"'; }
int KindOf(const Summary& s) { return s.kind; }
Document Read(const Summary& s) { return documents::ReadDocument(s.ref); }
