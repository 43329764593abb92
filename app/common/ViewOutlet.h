#pragma once
// How a screen's table names its fields and handlers by number. Fields: the screen lists them
// once in a constant array (index 0 meaning "none"), rows find their number with numberIn at
// compile time, and its ViewTableHost stores a made view through the listed field with storeView.
// Handlers: their pointers cannot be compared in a constant expression (not at all when virtual,
// and not under the undefined-behaviour checks of every compiler), so the screen numbers them
// with an enum of its own, rows name that number, and numberedList lays the handlers out by it.
#include <array>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <variant>

#include "Ref.h"

class UIView;

// The place of `value` in `table`, from 1; a value missing from the table stops the compile.
template <class T, std::size_t N>
constexpr int numberIn(const T (&table)[N], const T& value) {
  for (std::size_t i = 1; i < N; ++i)
    if (table[i] == value) return static_cast<int>(i);
  throw "a row names a field or handler its screen does not list";
}

// One handler (or field) and the screen's number for it.
template <class Member>
struct Numbered {
  int number;
  Member member;
};

// The members laid out by their numbers, 0 left null: every number from 1 to N - 1 once, so a
// missing, repeated or stray number stops the compile. Only the numbers are compared.
template <std::size_t N, class Member, std::size_t M>
constexpr std::array<Member, N> numberedList(const Numbered<Member> (&entries)[M]) {
  static_assert(M + 1 == N, "every number but 0 has its member");
  std::array<Member, N> list{};
  std::array<bool, N> given{};
  for (const Numbered<Member>& entry : entries) {
    if (entry.number < 1 || entry.number >= static_cast<int>(N) || given[static_cast<std::size_t>(entry.number)])
      throw "a number outside the list or given twice";
    given[static_cast<std::size_t>(entry.number)] = true;
    list[static_cast<std::size_t>(entry.number)] = entry.member;
  }
  return list;
}

// Keeps `view` in the screen's field `field` names (nothing for monostate), as the field's type.
template <class Screen, class... Fields>
void storeView(Screen& screen, const std::variant<std::monostate, Fields...>& field, const Ref<UIView>& view) {
  std::visit(
      [&](auto member) {
        if constexpr (!std::is_same_v<decltype(member), std::monostate>) {
          using ViewType = typename std::remove_reference_t<decltype(screen.*member)>::element_type;
          screen.*member = std::dynamic_pointer_cast<ViewType>(view);
        }
      },
      field);
}
