#pragma once
// How a screen's table names its fields and handlers by number: each screen lists them once in
// a constant array (index 0 meaning "none"), rows find their number with numberIn at compile
// time, and its ViewTableHost stores a made view through the listed field with storeView.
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
