#pragma once
// The keys and clicks of the line editor's grid passed to the typing logic
// (entry/line_grid_editing.h): Enter and Ctrl+Enter, in a cell being typed or not, move by the
// "Digitare dati fino a" column after the cell is processed; a click processes the cell left; a
// double click picks a value or searches the articles; a printable key empties the cells it makes
// stale. Home goes to the row's first cell that takes typing, and a key typed on "N." goes there.
// Also the reader of the editor's pages.
class QTableView;

namespace entry {

class TFormMfat3;
struct EditorPageFields;

// The header fields the form's pages hold now (dates, deadline code, totals lock, deadlines
// lock, roundings).
EditorPageFields ReadEditorPageFields(const TFormMfat3& form);

// Installs the grid's key handling on the form's lines grid and its pages reader.
void InstallLineGridKeys(TFormMfat3& form);

}  // namespace entry
