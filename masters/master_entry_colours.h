#pragma once
// The colours of the element in the master-record form: the background of its grids (its own
// background colour, or the warning colours of an element near or past its expiry date), the
// article colour panel, and a colour chosen with the colour dialog written into its field.
#include <QString>

#include "masters/master_form_state.h"

namespace masters {

// The value of a colour field as a colour (its digits above 100); -1 when it holds none.
int ColourOfFieldText(const QString& text);
// The background of the grids for the form's values: the element's own colour, or, while it
// is expired or within the warning days of its expiry (or its expiry date cannot be read),
// that colour or $CCCEFF; -1 for the grids' default colour.
int MasterGridColour(storage::PArchivio archive);
// The article colour field of the form's values as a colour; -1 when none.
int MasterArticleColour(storage::PArchivio archive);

// "Definisci Colore Sfondo": insert or modify, the archive keeps background colours in a valid
// field. "Definisci Colore Articolo": article archives entered by size and colour with a valid
// article-colour field.
bool BackgroundColourCommandShown(storage::PArchivio archive, MasterFormMode mode);
bool ArticleColourCommandShown(storage::PArchivio archive);
// The colour the dialog opens on for the field (0x00BBGGRR; -1 when the field holds none).
int MasterColourFieldValue(int field);
// The colour written into its field: the number, after the field's descriptive text (the text
// before its last "#" when that is not only digits) and " #". True when the value changed.
bool SetMasterColourField(int field, int colour);
// The field's text for a colour, from its current text.
QString ColourFieldText(const QString& current, int colour);

}  // namespace masters
