// Name tables for enumerations written by name in content:  SLOTFIT_ENUM(LevelState, Null, Lock, Pass)
// (at global namespace scope, with the enum's qualified name).
#pragma once

#include <string>
#include <utility>
#include <vector>

// Left undefined, so an enum without a SLOTFIT_ENUM table has no Values() and does not meet
// NamedEnum.
template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = requires {
    EnumNames<E>::Values();
};

#define SF_PARENS ()
// A macro does not expand within itself, so the list is walked by rescanning. Four levels of four
// give at least 256 passes, each taking one more value.
#define SF_EXPAND(...) SF_EXPAND4(SF_EXPAND4(SF_EXPAND4(SF_EXPAND4(__VA_ARGS__))))
#define SF_EXPAND4(...) SF_EXPAND3(SF_EXPAND3(SF_EXPAND3(SF_EXPAND3(__VA_ARGS__))))
#define SF_EXPAND3(...) SF_EXPAND2(SF_EXPAND2(SF_EXPAND2(SF_EXPAND2(__VA_ARGS__))))
#define SF_EXPAND2(...) SF_EXPAND1(SF_EXPAND1(SF_EXPAND1(SF_EXPAND1(__VA_ARGS__))))
#define SF_EXPAND1(...) __VA_ARGS__
#define SF_FOR_EACH(macro, E, ...) __VA_OPT__(SF_EXPAND(SF_FOR_EACH_HELPER(macro, E, __VA_ARGS__)))
// Emits one entry and leaves SF_FOR_EACH_AGAIN apart from its parentheses, so it expands only on
// the next pass. For E with A, B the result is {E::A, "A"}, {E::B, "B"}, and __VA_OPT__ then ends
// the walk.
#define SF_FOR_EACH_HELPER(macro, E, a1, ...) \
    macro(E, a1) __VA_OPT__(SF_FOR_EACH_AGAIN SF_PARENS(macro, E, __VA_ARGS__))
#define SF_FOR_EACH_AGAIN() SF_FOR_EACH_HELPER
#define SF_ENUM_ENTRY(E, v) {E::v, #v},

#define SLOTFIT_ENUM(E, ...)                                            \
    template <>                                                         \
    struct EnumNames<E> {                                               \
        static const std::vector<std::pair<E, std::string>>& Values() { \
            static const std::vector<std::pair<E, std::string>> v{      \
                SF_FOR_EACH(SF_ENUM_ENTRY, E, __VA_ARGS__)};            \
            return v;                                                   \
        }                                                               \
    }

// The pointer is into the static table; when two names share a value, the first one listed is
// returned.
template <NamedEnum E>
const std::string* EnumToName(E value) {
    for (const auto& [v, n] : EnumNames<E>::Values())
        if (v == value) return &n;
    return nullptr;
}

// The match is case-sensitive, and an unknown name leaves out as it was.
template <NamedEnum E>
bool EnumFromName(const std::string& name, E& out) {
    for (const auto& [v, n] : EnumNames<E>::Values())
        if (n == name) {
            out = v;
            return true;
        }
    return false;
}
