#pragma once
// Short builders of the system data pages' control tables: one row of a table a line.
#include <QStringList>

#include "setup/system_data_session.h"

namespace setup::control_table {

enum class Row { New, Same };  // the control starts a row, or stands beside the previous one

inline FormControl Control(int page, const char* name, ControlKind kind, const char* caption, const char* group = "",
                           Row row = Row::New) {
  FormControl f;
  f.page = page;
  f.name = QString::fromLatin1(name);
  f.kind = kind;
  f.caption = QString::fromUtf8(caption);
  f.group = QString::fromLatin1(group);
  f.newLine = row == Row::New;
  return f;
}

inline FormControl Check(int page, const char* name, const char* caption, const char* group = "") {
  return Control(page, name, ControlKind::Check, caption, group);
}

inline FormControl Label(int page, const char* name, const char* caption, const char* group = "", Row row = Row::New) {
  return Control(page, name, ControlKind::Label, caption, group, row);
}

inline FormControl Edit(int page, const char* name, const char* group = "", Row row = Row::Same) {
  return Control(page, name, ControlKind::Edit, "", group, row);
}

inline FormControl Button(int page, const char* name, const char* caption, const char* group = "",
                          Row row = Row::Same) {
  return Control(page, name, ControlKind::Button, caption, group, row);
}

inline FormControl Spin(int page, const char* name, int minimum, int maximum, const char* group = "",
                        Row row = Row::Same) {
  FormControl f = Control(page, name, ControlKind::Spin, "", group, row);
  f.minimum = minimum;
  f.maximum = maximum;
  return f;
}

inline FormControl Radio(int page, const char* name, const char* caption, std::initializer_list<const char*> items,
                         const char* group = "") {
  FormControl f = Control(page, name, ControlKind::RadioGroup, caption, group);
  for (const char* item : items) f.items.append(QString::fromUtf8(item));
  return f;
}

inline FormControl Combo(int page, const char* name, const char* group = "", Row row = Row::Same) {
  return Control(page, name, ControlKind::Combo, "", group, row);
}

// A list of ticked items: a grid of one untitled column whose rows carry check marks.
inline FormControl CheckList(int page, const char* name, const char* group) {
  FormControl f = Control(page, name, ControlKind::Grid, "", group);
  f.items = QStringList{QString()};
  return f;
}

inline FormControl Grid(int page, const char* name, std::initializer_list<const char*> titles, const char* group = "") {
  FormControl f = Control(page, name, ControlKind::Grid, "", group);
  for (const char* title : titles) f.items.append(QString::fromUtf8(title));
  return f;
}

// A colour swatch: a button the window paints with the session's colour of that name.
inline FormControl Swatch(int page, const char* name, const char* group = "", Row row = Row::Same) {
  return Control(page, name, ControlKind::Button, "", group, row);
}

}  // namespace setup::control_table
