#pragma once
// Names of the PDF and export files of the current document and of a period's exports.
#include <QString>

namespace documents {

// The wildcard copy number that matches every copy of a document.
inline constexpr int kEveryCopy = -369441;

struct Document;
struct DocumentParameters;

// Base name (no folder, no extension) of the document's PDF or export file: of the current
// document, or of a document value by its kind's parameters given.
QString BuildDocumentOutputFileName(int copy);
QString BuildDocumentOutputFileNameOf(const Document& document, int copy, const DocumentParameters& parameters);
// folder + prefix + year + series + archive + "-" + number + suffix + "." + extension.
QString BuildDocumentCopyFileName(const QString& folder, const QString& extension, int copy);
// The name of a run's one file: the document's name, year and series (a document of the run) and
// the period, else "da " + from + " a " + to.
QString BuildPeriodOutputFileNameOf(const Document& document, const QString& from, const QString& to, int period);
QString GetDocumentExportExtension(int kind);

}  // namespace documents
