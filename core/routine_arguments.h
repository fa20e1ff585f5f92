#pragma once
// A by-name routine's arguments as a struct of named, typed fields and as the text list the
// command table carries: the fields in declaration order, each written as the menus write it
// (a number or an enum's number, "1"/"0" for a flag, a text; "-" for an optional text left empty). Trailing fields
// left at their defaults are not written, and a missing argument reads as its field's default,
// so the menus' shorter lists and the calls' read back alike.
#include <QString>
#include <QStringList>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/command_routines.h"

namespace core {

// A text the menus give as "-" when there is none.
struct OptionalText : QString {
  OptionalText() = default;
  OptionalText(const QString& text) : QString(text) {}  // NOLINT: written as a plain text by the callers
};

namespace routine_arguments {

// Converts to any field's type, to count an aggregate's fields.
struct AnyField {
  template <class T>
  operator T() const;  // NOLINT: declared only, for the count
};

template <class Args, class... Fields>
constexpr std::size_t FieldCount() {
  if constexpr (requires { Args{std::declval<Fields>()..., AnyField{}}; })
    return FieldCount<Args, Fields..., AnyField>();
  else
    return sizeof...(Fields);
}

// The fields of an argument struct as references, in declaration order.
template <class Args>
auto TieFields(Args& a) {
  constexpr std::size_t n = FieldCount<std::remove_const_t<Args>>();
  static_assert(n <= 8, "a routine with more arguments: add a row here");
  if constexpr (n == 0) {
    return std::tie();
  } else if constexpr (n == 1) {
    auto& [f1] = a;
    return std::tie(f1);
  } else if constexpr (n == 2) {
    auto& [f1, f2] = a;
    return std::tie(f1, f2);
  } else if constexpr (n == 3) {
    auto& [f1, f2, f3] = a;
    return std::tie(f1, f2, f3);
  } else if constexpr (n == 4) {
    auto& [f1, f2, f3, f4] = a;
    return std::tie(f1, f2, f3, f4);
  } else if constexpr (n == 5) {
    auto& [f1, f2, f3, f4, f5] = a;
    return std::tie(f1, f2, f3, f4, f5);
  } else if constexpr (n == 6) {
    auto& [f1, f2, f3, f4, f5, f6] = a;
    return std::tie(f1, f2, f3, f4, f5, f6);
  } else if constexpr (n == 7) {
    auto& [f1, f2, f3, f4, f5, f6, f7] = a;
    return std::tie(f1, f2, f3, f4, f5, f6, f7);
  } else {
    auto& [f1, f2, f3, f4, f5, f6, f7, f8] = a;
    return std::tie(f1, f2, f3, f4, f5, f6, f7, f8);
  }
}

inline QString TextOf(int value) { return QString::number(value); }
inline QString TextOf(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }
inline QString TextOf(const QString& value) { return value; }
inline QString TextOf(const OptionalText& value) { return value.isEmpty() ? QStringLiteral("-") : QString(value); }

template <class Enum>
requires std::is_enum_v<Enum> QString TextOf(Enum value) { return QString::number(int(value)); }

inline void Read(const QStringList& args, int i, int& field) { field = CommandInt(args, i); }
template <class Enum>
requires std::is_enum_v<Enum>
void Read(const QStringList& args, int i, Enum& field) { field = Enum(CommandInt(args, i)); }
inline void Read(const QStringList& args, int i, bool& field) { field = CommandFlag(args, i); }
inline void Read(const QStringList& args, int i, QString& field) { field = CommandText(args, i); }
inline void Read(const QStringList& args, int i, OptionalText& field) { field = CommandOptional(args, i); }

}  // namespace routine_arguments

// The text list a call carries.
template <class Args>
QStringList ArgumentsOf(const Args& args) {
  using namespace routine_arguments;
  const Args defaults{};
  QStringList texts;
  int written = 0;  // up to the last field that differs from its default
  std::apply(
      [&](const auto&... given) {
        std::apply(
            [&](const auto&... preset) {
              ((texts.append(TextOf(given)), written = given == preset ? written : int(texts.size())), ...);
            },
            TieFields(defaults));
      },
      TieFields(args));
  return texts.mid(0, written);
}

// The fields read back from a text list; a missing argument keeps its field's default.
template <class Args>
Args ArgumentsFrom(const QStringList& texts) {
  using namespace routine_arguments;
  Args args{};
  int i = 0;
  std::apply([&](auto&... field) { ((i < texts.size() ? Read(texts, i, field) : void(), ++i), ...); }, TieFields(args));
  return args;
}

}  // namespace core
