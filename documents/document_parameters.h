#pragma once
// The document parameters of the current kind and series (the values a new document starts
// from and the behaviours of the editors, printing, posting, transfers and e-invoices): their
// defaults, and their load and save from one parameter file per kind and series (SysFatA.dat
// ...: 512 lines, one value a line) and a per-user file (SysFatA_3.dat: 12 lines).
#include <QString>

#include "documents/document_parameters_state.h"

namespace documents {

struct Rec_TestFatt2v;

// Names of the e-invoice data rows 1..32 ("Imposta di bollo" ...); empty beyond.
QString FEDataName(int row);

// The defaults of a kind and series (index 0..11); the session's are SetDocumentParameterDefaults.
DocumentParameters DocumentParameterDefaultsOf(int kind, int series);
void SetDocumentParameterDefaults();
void LoadDocumentParameters(const QString& fileName);
// The parameters of a kind and series as their files give them, for a window or run that works
// on documents other than the one being edited; the session's parameters are not touched. Print
// layouts assigned to a file that had none are written back, as the session's load does, only
// when asked: a window that only looks writes nothing.
enum class NewLayouts { KeepInMemory, WriteToFile };
DocumentParameters ReadDocumentParametersOf(int kind, int series, NewLayouts newLayouts = NewLayouts::KeepInMemory);
// Whether the documents of a kind and series are numbered by their alphanumeric number, as that
// kind's own parameters say (read from its file): for a writer, print, posting, mail or log of a
// document outside the editing session (a kind with none of its own, the counter's sale: the
// session's). AlphanumericNumbering is the session's, whatever kind.
bool AlphanumericNumberingOf(int kind, int series);
// False when the main or the per-user file could not be written whole (the old one stays).
bool SaveDocumentParameters(const QString& fileName);
bool SaveDocumentParametersOf(DocumentParameters& p, const QString& fileName);
void LoadCurrentDocumentParameters();
void LoadUserDocumentParameters(const QString& fileName);
bool SaveUserDocumentParameters(const QString& fileName);
bool SaveUserDocumentParametersOf(DocumentParameters& p, const QString& fileName);
QString UserDocumentParametersFileName(const QString& fileName);
void EnableWithholdingParameters();
void EnableWithholdingIfNeeded();
// The same for a header of the kind whose parameters are given: those take the withholding and
// are saved in their file.
void EnableWithholdingIfNeededOf(DocumentParameters& p, const Rec_TestFatt2v& h);
bool AssignDefaultPrintModules(bool withSpecialLayouts);
bool AssignDefaultPrintModulesOf(DocumentParameters& p, int kind, bool withSpecialLayouts);
// The layout name a kind's default parameters give slot 1 ("Fattura Def", "DdT Def" ...).
QString DefaultPrintModuleName(int kind);
void RefreshDefaultPrintModules();

}  // namespace documents
