#pragma once
// What the structure editor (TFormArchst) shows for each operation, its state between uses, and
// the predefined fields an addition can take over. The window is storage/forms/archive_structure_form.h.
#include <QString>
#include <QStringList>

#include "storage/archive_structure.h"

namespace storage {

struct StructureEditorState {
  bool changed = false;  // a change rewrote the archive since the editor opened
  QString ChosenFieldNumberText;
  QString ChosenFieldName;
  bool moveAlternation = false;  // clicks set the final, then the initial position of a move
  bool defaultsTaken = false;    // the kind and rounding of a predefined field taken over
  int takenKind = 0;
  int takenRounding = 0;
};
StructureEditorState& StructureEditor();

// The captions of one operation; an empty text hides its widget.
struct StructureEditorTexts {
  QString title;        // Label1
  QString firstLabel;   // Label2
  QString secondLabel;  // Label4 (empty: hidden with SpinEdit2 and the check box)
  QString hint;         // Label5 when it is not the name at the final position
  QString okCaption;    // BitBtn1
  bool nameEntry = false;
};
StructureEditorTexts StructureEditorTextsOf(StructureOperation operation);
QString StructureEditorHelpPage(StructureOperation operation, int kind);
// The field editors with a help page of each archive kind: the four structure operations (in
// StructureOperation's order), the fields' data and their correspondence.
enum class FieldEditorPage { Length, Delete, Add, Move, FieldData, AssignFields };
// "archivi2\\" + the editor's subject + by kind "_articoli", "" (clients), "_forn" or "_personale"
// + ".html".
QString FieldEditorHelpPage(FieldEditorPage page, int kind);
// The warning lines for a change that moves fields (empty otherwise).
QStringList StructureWarningLines(StructureOperation operation, bool insertBeforeAField);
// "Lunghezza totale campi = ... caratteri (max 2032)".
QString TotalLengthText(PArchivio archive);
// The same total beside the capacities of the record classes (a double click on it).
QString TotalLengthClassesText(PArchivio archive);

// The default names of the predefined fields the archive has no field for, in number order.
QStringList MissingPredefinedFieldNames(PArchivio archive);
// Takes over the predefined field of that default name: its length (0 when none), and its kind
// and rounding kept for the next addition.
int TakePredefinedFieldDefaults(PArchivio archive, const QString& name);

}  // namespace storage
