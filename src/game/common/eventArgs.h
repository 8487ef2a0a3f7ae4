// The arguments of an event or of a screen's constructor, and the one packer that both use.
#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using EventArgs = std::vector<std::any>;

// The argument at i as T, or the fallback when it is absent or of another type.
template <class T>
T eventArg(const EventArgs& args, std::size_t i, T fallback = T{}) {
    if (i >= args.size()) return fallback;
    if (auto p = std::any_cast<T>(&args[i])) return *p;
    return fallback;
}

// One argument as it travels: an integral value (bool aside) as int, a text as std::string, a callable
// without parameters as std::function<void()>, anything else as it is.
template <class V>
std::any packArg(V&& v) {
    using D = std::decay_t<V>;
    if constexpr (std::is_same_v<D, bool>)
        return v;
    else if constexpr (std::is_array_v<std::remove_reference_t<V>>)
        return std::string(v);
    else if constexpr (std::is_integral_v<D>)
        return static_cast<int>(v);
    else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>)
        return std::string(v ? v : "");
    else if constexpr (std::is_same_v<D, std::any>)
        return std::forward<V>(v);
    else if constexpr (std::is_invocable_r_v<void, D&> && !std::is_same_v<D, std::nullptr_t>)
        return std::function<void()>(std::forward<V>(v));
    else
        return D(std::forward<V>(v));
}

template <class... A>
EventArgs packArgs(A&&... a) {
    EventArgs args;
    args.reserve(sizeof...(A));
    (args.push_back(packArg(std::forward<A>(a))), ...);
    return args;
}
