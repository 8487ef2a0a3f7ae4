// The type of a screen's layer id: the id itself and the arguments its screen takes, so that opening a
// screen (smgr::openScreen) with a missing, extra or wrongly typed argument does not build.
//
//     inline constexpr ScreenId<int, opt<int>> g_common_ui_fellow{1001};  // hero position, tab
//
// An id reads as its int wherever a layer id is a tag or a z-order. Arguments marked opt<T> may be left
// out from the first of them on; the screen then gets T's default.
#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

// An argument that the caller may leave out.
template <class T>
struct opt {
    using type = T;
};

namespace screenid {
template <class T>
struct unwrap {
    using type = T;
    static constexpr bool optional = false;
};
template <class T>
struct unwrap<opt<T>> {
    using type = T;
    static constexpr bool optional = true;
};
template <class T>
using value_t = typename unwrap<T>::type;

// How many leading arguments the caller must give.
template <class... A>
constexpr std::size_t required() {
    constexpr bool optional[] = {unwrap<A>::optional..., true};
    std::size_t n = 0;
    while (n < sizeof...(A) && !optional[n]) ++n;
    return n;
}
// Whether every argument after the first optional one is optional too.
template <class... A>
constexpr bool wellFormed() {
    constexpr bool optional[] = {unwrap<A>::optional..., true};
    for (std::size_t i = required<A...>(); i < sizeof...(A); ++i)
        if (!optional[i]) return false;
    return true;
}
// Whether a T is built from a G with braces, which refuse a narrowing conversion.
template <class T, class G>
concept bracesFrom = requires(G&& g) {
    T{static_cast<G&&>(g)};
};
}  // namespace screenid

template <class... A>
struct ScreenId;

namespace screenid {
template <class Id, class... G>
struct opens : std::false_type {};
template <class... A, class... G>
struct opens<ScreenId<A...>, G...> {
    template <std::size_t... I>
    static constexpr bool each(std::index_sequence<I...>) {
        using Types = std::tuple<value_t<A>...>;
        return (bracesFrom<std::tuple_element_t<I, Types>, G> && ...);
    }
    static constexpr bool check() {
        if constexpr (sizeof...(G) < required<A...>() || sizeof...(G) > sizeof...(A))
            return false;
        else
            return each(std::index_sequence_for<G...>{});
    }
    static constexpr bool value = check();
};
}  // namespace screenid

// Whether the screen of the id opens with these arguments: at least those it requires, at most those
// it takes, each converting to its declared type without narrowing.
template <class Id, class... G>
concept OpensWith = screenid::opens<std::remove_cvref_t<Id>, G...>::value;

template <class... A>
struct ScreenId {
    static_assert(screenid::wellFormed<A...>(), "a required argument follows an optional one");
    static constexpr std::size_t arity = sizeof...(A);
    static constexpr std::size_t requiredArgs = screenid::required<A...>();

    int id;
    constexpr operator int() const noexcept { return id; }
};
