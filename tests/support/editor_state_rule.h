#pragma once
// Who reads the editor's state: the editing session's document and parameters (documents::Doc(),
// DocHeader(), DocParams(), the session's kind CurrentDocKind, and its document as a value or a
// reference: CurrentDocumentValue(), CurrentDocumentRef(), CurrentLineChain()). Only the editor's own windows
// and the commands that act on the document on screen may read them; every writer, print, mail,
// posting, summary, export and register is given the document, its kind and its parameters. The
// allow-list names each unit that may read them, with its reason (docs/architecture.md, "State").
#include <QMap>
#include <QString>
#include <QStringList>

namespace testing_support {

// The units (paths relative to root, under the folders of the layer table) that read the editor's
// state in their code, comments and texts left out, each with the names it reads, sorted; also
// through a helper of core/, storage/ or documents/ that reads it for its caller (every definition
// of the name reads it, itself or through another such helper, and none is given a document, kind,
// reference or parameters), named "Helper() (reads it for its caller)".
QMap<QString, QStringList> EditorStateReaders(const QString& root);

// The allow-list: one "unit: reason" a line; "#" starts a comment line. An entry without a reason
// is kept with an empty one (and fails the rule).
QMap<QString, QString> ReadEditorStateAllowList(const QString& path);

// What fails the rule: each reader the list does not name, each entry without its reason, and each
// entry that no longer reads the state (so the list only shrinks).
QStringList EditorStateRuleFailures(const QMap<QString, QStringList>& readers, const QMap<QString, QString>& allowed);

}  // namespace testing_support
