// Numbers from outside JSON into C++ fields: only values the field's type holds are taken, so no
// conversion overflows or silently truncates.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

// Integer fields; bool is read as a JSON bool, never as a number.
template <typename T>
concept JsonInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

class JsonNumber {
  public:
    // An integer field: a JSON integer, or a whole float, within [lo, hi].
    template <JsonInteger T>
    static bool Get(const nlohmann::json& j, T& out, T lo = std::numeric_limits<T>::lowest(),
                    T hi = std::numeric_limits<T>::max()) {
        if (j.is_number_unsigned()) return Fits(j.get<std::uint64_t>(), out, lo, hi);
        if (j.is_number_integer()) return Fits(j.get<std::int64_t>(), out, lo, hi);
        if (!j.is_number_float()) return false;
        const double d = j.get<double>();
        // Ranges of the widest types, exact in a double: [-2^63, 2^63) and [0, 2^64).
        if (!std::isfinite(d) || d != std::trunc(d)) return false;
        if (d >= -0x1p63 && d < 0x1p63) return Fits(std::int64_t(d), out, lo, hi);
        if (d >= 0 && d < 0x1p64) return Fits(std::uint64_t(d), out, lo, hi);
        return false;
    }

    // A floating-point field: a finite JSON number within [lo, hi] (by default any the type holds).
    template <std::floating_point T>
    static bool Get(const nlohmann::json& j, T& out, T lo = std::numeric_limits<T>::lowest(),
                    T hi = std::numeric_limits<T>::max()) {
        if (!j.is_number()) return false;
        const double d = j.get<double>();
        if (!std::isfinite(d) || d < double(lo) || d > double(hi)) return false;
        out = T(d);
        return true;
    }

    // "an integer from 0 to 100", "a finite number from 0 to 1": for error lines.
    template <typename T>
    static std::string Expected(T lo = std::numeric_limits<T>::lowest(),
                                T hi = std::numeric_limits<T>::max()) {
        const char* kind = std::is_integral_v<T> ? "an integer" : "a finite number";
        // Appended piece by piece: GCC 12 warns of a bounds fault in the chained operator+ here.
        std::string text = kind;
        text += " from ";
        text += Text(lo);
        text += " to ";
        text += Text(hi);
        return text;
    }

  private:
    template <typename W, typename T>
    static bool Fits(W v, T& out, T lo, T hi) {
        if (std::cmp_less(v, lo) || std::cmp_greater(v, hi)) return false;
        out = T(v);
        return true;
    }
    template <typename T>
    static std::string Text(T v) {
        if constexpr (std::is_integral_v<T>)
            return std::to_string(v);
        else
            return nlohmann::json(v).dump();
    }
};
