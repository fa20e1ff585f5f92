#pragma once
// The list of print models: the ".Pdp" layouts of the documents folder by document kind and by
// the feature tags in their names ("-im-", "-cb-" ...), as the list window shows them.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "documents/document_value.h"

namespace printing {

// The kinds of the " Modelli " choice, in its order.
enum class ModelKind { Quotes, Transport, Invoices, Orders, Others, All };

struct ModelTag {
  QString tag;          // "-im-"
  QString description;  // "Fattura Immediata"
};
const QList<ModelTag>& ModelTags();

// Base names of the folder's layouts ("*.Pdp" in any case), lower case with a capital first
// letter, blanks left out, sorted.
QStringList ListModelNames(const QString& folder);
bool ModelOfKind(const QString& name, ModelKind kind);
// The tag is in the name with one "-" appended, so a name ending in "-cb" carries "-cb-".
bool ModelHasTag(const QString& name, const QString& tag);
// The names of the kind passing the ticked tags (all present, or with exclude all absent).
QStringList FilterModels(const QStringList& names, ModelKind kind, const QStringList& tickedTags, bool exclude);
// The descriptions of the tags present in some name, in alphabetical order.
QStringList PresentTagDescriptions(const QStringList& names);
QString TagOfDescription(const QString& description);
// A name with "-" and three blanks in a row is shown up to its first blank.
QString DisplayedModelName(const QString& name);
// "Altri" for other kinds' layouts, else by the document kind: 1, 5 invoices; 2, 6 transport
// documents; 3, 7 orders; 4 quotes; anything else "Altri".
ModelKind DefaultModelKind(bool otherKinds, int documentKind);

// The list window: shown modally, with documentKind's layouts preselected (unless otherKinds);
// true with the chosen name in result.
using ModelListWindow =
    std::function<bool(const QString& defaultName, bool otherKinds, int documentKind, QString& result)>;
void InstallModelListWindow(ModelListWindow window);
// Result starts as defaultName; after the access check the previews' document is read: the one
// named (a window that prints documents of its own kind, whatever the editor shows; when it
// cannot be read, a blank document of its kind), else the session's document as saved (the first
// of its files when it has no number yet), the session left as it is; then the window lets the
// user choose. True when a layout was chosen.
bool ChooseFromModelList(const QString& defaultName, bool otherKinds, QString& result,
                         const std::optional<documents::DocumentRef>& document = std::nullopt);
// That document (without one, the session's) printed through the layout into the preview
// picture; false when it could not be.
bool PreviewModel(const QString& name, bool thumbnail);

}  // namespace printing
