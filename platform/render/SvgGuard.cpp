/*
 * Accepts an SVG only if everything in it belongs to a small fixed subset: listed elements, listed
 * attributes, and values of the form set for each. Check walks the text once, tag by tag, looks up
 * each attribute with FormOf and hands its value to Value, which picks the parser for that form. A
 * stack of open elements carries the transform scale built up so far, so limits on nesting and
 * stretching hold for the whole tree. Whatever is not recognised is refused, and the first reason
 * is left in `error`.
 */
#include "platform/render/SvgGuard.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string_view>
#include <vector>

// Named apart: the engine builds in batches of sources, beside the other SVG reader's helpers.
namespace svg_guard_rules {

// A fixed set instead of std::isspace, which would add vertical tab and form feed and depend on
// the locale.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Matched by exact case. An element added here also needs its attributes in the list below, or
// Check refuses it at the first unknown one.
const std::set<std::string_view>& Elements() {
    static const std::set<std::string_view> names = {
        "svg",  "g",        "defs",    "path",           "circle",         "rect", "ellipse",
        "line", "polyline", "polygon", "linearGradient", "radialGradient", "stop", "clipPath"};
    return names;
}

// Selects the parser in Value. Percent goes through the same number parser as Numbers, and Word
// checks the characters alone, not whether the keyword exists.
enum class Form { Numbers, Path, Transform, Paint, Url, Word, Id, Namespace, Percent };

// Every attribute taken, with the form its value must have.
const std::vector<std::pair<std::string_view, Form>>& Attributes() {
    static const std::vector<std::pair<std::string_view, Form>> list = {
        {"x", Form::Numbers},
        {"y", Form::Numbers},
        {"width", Form::Numbers},
        {"height", Form::Numbers},
        {"cx", Form::Numbers},
        {"cy", Form::Numbers},
        {"r", Form::Numbers},
        {"rx", Form::Numbers},
        {"ry", Form::Numbers},
        {"fx", Form::Numbers},
        {"fy", Form::Numbers},
        {"x1", Form::Numbers},
        {"y1", Form::Numbers},
        {"x2", Form::Numbers},
        {"y2", Form::Numbers},
        {"viewBox", Form::Numbers},
        {"points", Form::Numbers},
        {"stroke-width", Form::Numbers},
        {"stroke-dasharray", Form::Numbers},
        {"stroke-dashoffset", Form::Numbers},
        {"stroke-miterlimit", Form::Numbers},
        {"opacity", Form::Numbers},
        {"fill-opacity", Form::Numbers},
        {"stroke-opacity", Form::Numbers},
        {"stop-opacity", Form::Numbers},
        {"offset", Form::Percent},
        {"d", Form::Path},
        {"transform", Form::Transform},
        {"gradientTransform", Form::Transform},
        {"fill", Form::Paint},
        {"stroke", Form::Paint},
        {"stop-color", Form::Paint},
        {"clip-path", Form::Url},
        {"stroke-linecap", Form::Word},
        {"stroke-linejoin", Form::Word},
        {"fill-rule", Form::Word},
        {"clip-rule", Form::Word},
        {"gradientUnits", Form::Word},
        {"clipPathUnits", Form::Word},
        {"spreadMethod", Form::Word},
        {"preserveAspectRatio", Form::Word},
        {"version", Form::Numbers},
        {"id", Form::Id},
        {"xmlns", Form::Namespace},
    };
    return list;
}

const Form* FormOf(std::string_view name) {
    // Bound by reference, so the pointer returned leads into the static list and stays good after
    // the call. Null means the attribute is not taken.
    for (const auto& [n, f] : Attributes())
        if (n == name) return &f;
    return nullptr;
}

// Reads one number at `p` (strtod's form, no hexadecimal, no inf or nan); false when there is none
// or it is out of range.
bool Number(const char*& p, const char* end, double& v) {
    // `p` moves only once a whole number has been read.
    const char* s = p;
    if (s < end && (*s == '+' || *s == '-')) ++s;
    const char* digits = s;
    while (s < end && std::isdigit(static_cast<unsigned char>(*s))) ++s;
    if (s < end && *s == '.') ++s;
    while (s < end && std::isdigit(static_cast<unsigned char>(*s))) ++s;
    // Refuses a bare sign and a lone '.', while "5." and ".5" both pass because a digit is there.
    if (s == digits || (s == digits + 1 && *digits == '.')) return false;
    if (s < end && (*s == 'e' || *s == 'E')) {
        const char* e = s + 1;
        if (e < end && (*e == '+' || *e == '-')) ++e;
        const char* expDigits = e;
        while (e < end && std::isdigit(static_cast<unsigned char>(*e))) ++e;
        // The exponent counts only if digits follow the e. In "3em" the number is 3, and "em" is
        // left for the caller to read as a unit.
        if (e > expDigits) s = e;
    }
    // Limits the characters of one number, leading zeros and sign included, before they are
    // copied.
    if (s - p > 40) return false;
    const std::string text(p, s);
    v = std::strtod(text.c_str(), nullptr);
    p = s;
    // strtod gives infinity for something like 1e999; that and any magnitude above kMaxNumber
    // fail. `p` has already moved here, so a caller must stop on false.
    return std::isfinite(v) && std::fabs(v) <= SvgGuard::kMaxNumber;
}

void SkipSeparators(const char*& p, const char* end) {
    while (p < end && (IsSpace(*p) || *p == ',')) ++p;
}

// Numbers with separators between them, each within range; `units` allows a unit or percent after each.
bool Numbers(std::string_view value, bool units, std::vector<double>* out = nullptr) {
    const char* p = value.data();
    const char* end = p + value.size();
    SkipSeparators(p, end);
    while (p < end) {
        double v = 0;
        if (!Number(p, end, v)) return false;
        if (out) out->push_back(v);
        if (units) {
            if (p < end && *p == '%') {
                ++p;
            } else {
                // At most two letters are taken, enough for px or mm; a third is caught by the
                // test below.
                int letters = 0;
                while (p < end && std::isalpha(static_cast<unsigned char>(*p)) && letters < 2) ++p, ++letters;
            }
        }
        // A sign or a point may start the next number without a separator, as in compact SVG:
        // "10-5" is 10 and -5, "1.5.5" is 1.5 and .5.
        if (p < end && !IsSpace(*p) && *p != ',' && *p != '-' && *p != '+' && *p != '.') return false;
        SkipSeparators(p, end);
    }
    return true;
}

// Checks the characters and the size of each number, not how many numbers a command takes.
bool PathData(std::string_view value) {
    for (char c : value)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || IsSpace(c) ||
              std::strchr("MmLlHhVvCcSsQqTtAaZz.,+-eE", c)))
            return false;
    const char* p = value.data();
    const char* end = p + value.size();
    while (p < end) {
        SkipSeparators(p, end);
        if (p >= end) break;
        // Command letters are stepped over one at a time. An e or E belongs inside a number, so
        // one standing alone falls through to Number and fails.
        if (std::isalpha(static_cast<unsigned char>(*p)) && *p != 'e' && *p != 'E') {
            ++p;
            continue;
        }
        double v = 0;
        if (!Number(p, end, v)) return false;
    }
    return true;
}

// A transform list; `scale` gets the largest factor it can stretch a length by.
bool Transform(std::string_view value, double& scale) {
    scale = 1.0;
    size_t at = 0;
    while (at < value.size()) {
        while (at < value.size() && (IsSpace(value[at]) || value[at] == ',')) ++at;
        if (at >= value.size()) break;
        // A name must be followed by its own brackets; a ')' that comes before the next '(' is
        // refused.
        const size_t open = value.find('(', at);
        const size_t close = value.find(')', at);
        if (open == std::string_view::npos || close == std::string_view::npos || close < open) return false;
        std::string_view name = value.substr(at, open - at);
        while (!name.empty() && IsSpace(name.back())) name.remove_suffix(1);
        std::vector<double> args;
        if (!Numbers(value.substr(open + 1, close - open - 1), false, &args)) return false;
        // Starts at 1 and is only ever raised, so scale(0.5) counts as 1 and shrinking earns no
        // room for a later stretch. Moving and turning change no length and leave it there.
        double factor = 1.0;
        if (name == "translate") {
            if (args.empty() || args.size() > 2) return false;
        } else if (name == "rotate") {
            if (args.size() != 1 && args.size() != 3) return false;
        } else if (name == "scale") {
            if (args.empty() || args.size() > 2) return false;
            for (double a : args) factor = std::max(factor, std::fabs(a));
        } else if (name == "matrix") {
            if (args.size() != 6) return false;
            // The first four arguments are the linear part and the last two a shift. A 2 x 2
            // matrix with no entry above m stretches a length by at most 2m, so matrix(3 0 0 3 10
            // 10) counts as 6.
            for (int i = 0; i < 4; ++i) factor = std::max(factor, std::fabs(args[size_t(i)]) * 2.0);
        } else if (name == "skewX" || name == "skewY") {
            // The tangent grows without bound towards 90 degrees, hence the limit on the angle. At
            // 45 degrees the factor is 1 + 1 = 2.
            if (args.size() != 1 || std::fabs(args[0]) > 80.0) return false;
            factor = 1.0 + std::fabs(std::tan(args[0] * 3.14159265358979 / 180.0));
        } else {
            return false;
        }
        // Factors in a list multiply: scale(2) scale(3) gives 6. The limit is tested after every
        // step, not only at the end.
        scale *= factor;
        if (scale > SvgGuard::kMaxScale) return false;
        at = close + 1;
    }
    return true;
}

bool IdText(std::string_view v) {
    if (v.empty() || v.size() > 64) return false;
    for (char c : v)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

bool Url(std::string_view v) {
    // "url(#" and ")" take 6 characters, so the id is size - 6 long: the 7 of "url(#a)" leave one.
    return v.size() > 6 && v.substr(0, 5) == "url(#" && v.back() == ')' && IdText(v.substr(5, v.size() - 6));
}

bool Word(std::string_view v) {
    if (v.empty() || v.size() > 32) return false;
    // Spaces are allowed for values of two words, such as "xMidYMid meet".
    for (char c : v)
        if (!(std::isalpha(static_cast<unsigned char>(c)) || c == ' ')) return false;
    return true;
}

bool Paint(std::string_view v) {
    if (Url(v) || Word(v)) return true;
    // The '#' plus 3 to 8 hex digits. Names such as none or red have already passed as words.
    if (v.size() >= 4 && v.size() <= 9 && v[0] == '#') {
        for (char c : v.substr(1))
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        return true;
    }
    if (v.size() > 5 && v.size() < 40 && (v.substr(0, 4) == "rgb(" || v.substr(0, 5) == "rgba(") &&
        v.back() == ')') {
        // Takes what lies between the brackets: in "rgb(1,2,3)" the bracket is at 3 and the size
        // 10, so 5 characters from 4 on, "1,2,3". Three or four numbers are accepted under either
        // name.
        const size_t open = v.find('(');
        std::vector<double> args;
        return Numbers(v.substr(open + 1, v.size() - open - 2), true, &args) &&
               (args.size() == 3 || args.size() == 4);
    }
    return false;
}

// `scale` is changed only by the Transform form and `why` only on failure; the caller presets
// `scale` to 1.
bool Value(std::string_view name, Form form, std::string_view v, double& scale, std::string& why) {
    bool ok = false;
    switch (form) {
        case Form::Numbers: {
            std::vector<double> args;
            ok = Numbers(v, true, &args);
            // Drawing divides by the viewBox sides, so they have a least size besides the upper
            // limit on all numbers.
            if (ok && name == "viewBox")
                ok = args.size() == 4 && args[2] >= SvgGuard::kMinViewBoxSide &&
                     args[3] >= SvgGuard::kMinViewBoxSide;
            break;
        }
        case Form::Percent:
            ok = Numbers(v, true);
            break;
        case Form::Path:
            ok = PathData(v);
            break;
        case Form::Transform:
            ok = Transform(v, scale);
            break;
        case Form::Paint:
            ok = Paint(v);
            break;
        case Form::Url:
            ok = Url(v) || v == "none";
            break;
        case Form::Word:
            ok = Word(v);
            break;
        case Form::Id:
            ok = IdText(v);
            break;
        case Form::Namespace:
            ok = v == "http://www.w3.org/2000/svg";
            break;
    }
    if (!ok) why = "the value of " + std::string(name) + " is not one the pictures use";
    return ok;
}

}  // namespace svg_guard_rules

bool SvgGuard::Check(const std::string& text, std::string& error) {
    // An element with the product of its own factor and those of all its ancestors.
    struct Open {
        std::string name;
        double scale;
    };
    std::vector<Open> open;
    int elements = 0;
    size_t pos = 0;
    // Done for the whole text first, so the parsers below meet neither null bytes nor anything
    // above 7 bits.
    for (unsigned char c : text)
        if (c == 0 || c >= 0x80 || (c < 0x20 && !svg_guard_rules::IsSpace(char(c))))
            return error = "bytes outside printable ASCII", false;
    while (pos < text.size()) {
        const size_t lt = text.find('<', pos);
        // Between tags: white space only (no element of ours holds text).
        for (size_t i = pos; i < std::min(lt, text.size()); ++i)
            if (!svg_guard_rules::IsSpace(text[i])) return error = "text outside the tags", false;
        if (lt == std::string::npos) break;
        if (text.compare(lt, 4, "<!--") == 0) {
            const size_t end = text.find("-->", lt + 4);
            if (end == std::string::npos) return error = "a comment is not closed", false;
            pos = end + 3;
            continue;
        }
        if (text.compare(lt, 2, "<!") == 0) return error = "a doctype, entity or CDATA section", false;
        // An XML declaration is taken only as the first thing in the text apart from white space;
        // anywhere else it falls to the processing instruction test below.
        if (text.compare(lt, 5, "<?xml") == 0 && lt == text.find_first_not_of(" \t\r\n")) {
            const size_t end = text.find("?>", lt);
            if (end == std::string::npos) return error = "the XML declaration is not closed", false;
            if (text.find('<', lt + 1) < end) return error = "a tag inside the XML declaration", false;
            pos = end + 2;
            continue;
        }
        if (text.compare(lt, 2, "<?") == 0) return error = "a processing instruction", false;
        size_t p = lt + 1;
        const bool closing = p < text.size() && text[p] == '/';
        if (closing) ++p;
        const size_t nameStart = p;
        while (p < text.size() && std::isalpha(static_cast<unsigned char>(text[p]))) ++p;
        // An empty name, as in "< svg>", is not in the set and is refused with the unknown ones.
        const std::string name = text.substr(nameStart, p - nameStart);
        if (!svg_guard_rules::Elements().count(name))
            return error = "the element <" + name + "> is not one the pictures use", false;
        if (closing) {
            while (p < text.size() && svg_guard_rules::IsSpace(text[p])) ++p;
            if (p >= text.size() || text[p] != '>') return error = "a closing tag is not closed", false;
            // Elements must close in reverse order of opening: "<g><defs></g>" fails here because
            // defs is still on top.
            if (open.empty() || open.back().name != name)
                return error = "</" + name + "> closes nothing open", false;
            open.pop_back();
            pos = p + 1;
            continue;
        }
        if (++elements > kMaxElements) return error = "more elements than any picture has", false;
        // Starts from the parent's product, so factors add up down the tree but not between
        // siblings.
        double scale = open.empty() ? 1.0 : open.back().scale;
        std::set<std::string> seen;
        bool selfClosing = false;
        for (;;) {
            // If `p` has not moved past white space by the time a name is due, two attributes
            // touch, as in x="1"y="2". The tests for '>' and '/' come first because those may
            // follow directly.
            const size_t before = p;
            while (p < text.size() && svg_guard_rules::IsSpace(text[p])) ++p;
            if (p >= text.size()) return error = "the file ends inside a tag", false;
            if (text[p] == '>') break;
            if (text[p] == '/') {
                if (p + 1 >= text.size() || text[p + 1] != '>') return error = "a stray '/' in a tag", false;
                selfClosing = true;
                ++p;
                break;
            }
            if (p == before) return error = "attributes without space between them", false;
            const size_t attrStart = p;
            // The colon lets a prefixed name be read whole, so that the message for an unlisted
            // one names all of it.
            while (p < text.size() &&
                   (std::isalnum(static_cast<unsigned char>(text[p])) || text[p] == '-' || text[p] == ':'))
                ++p;
            const std::string attr = text.substr(attrStart, p - attrStart);
            while (p < text.size() && svg_guard_rules::IsSpace(text[p])) ++p;
            if (attr.empty() || p >= text.size() || text[p] != '=')
                return error = "an attribute without a value", false;
            ++p;
            while (p < text.size() && svg_guard_rules::IsSpace(text[p])) ++p;
            if (p >= text.size() || (text[p] != '"' && text[p] != '\''))
                return error = "an unquoted attribute value", false;
            const char quote = text[p];
            const size_t valueEnd = text.find(quote, p + 1);
            if (valueEnd == std::string::npos) return error = "an attribute value is not closed", false;
            // A view into `text`, which stays unchanged throughout, so nothing is copied.
            const std::string_view value(text.data() + p + 1, valueEnd - p - 1);
            p = valueEnd + 1;
            if (value.size() > kMaxValueBytes)
                return error = "an attribute value longer than any picture's", false;
            // An entity would stand for other characters than the ones checked here, so a value
            // has to be literal.
            if (value.find_first_of("<&") != std::string_view::npos)
                return error = "'<' or an entity inside an attribute value", false;
            // The set is new for each element, so the same attribute on two elements is no repeat.
            if (!seen.insert(attr).second) return error = "the attribute " + attr + " is given twice", false;
            const svg_guard_rules::Form* form = svg_guard_rules::FormOf(attr);
            if (!form) return error = "the attribute " + attr + " is not one the pictures use", false;
            double own = 1.0;
            if (!svg_guard_rules::Value(attr, *form, value, own, error)) return false;
            // An element may carry both transform and gradientTransform, and they multiply as
            // well. Below a group that scales by 10, a scale of 4 makes 40, which is what is
            // compared with kMaxScale.
            scale *= own;
            if (scale > kMaxScale) return error = "nested transforms scale past what the pictures use", false;
        }
        // Both ways out of the loop leave `p` on the '>', as the self-closing branch steps over
        // its '/'.
        pos = p + 1;
        if (open.empty() && name != "svg")
            return error = "the root element is <" + name + ">, not <svg>", false;
        if (!selfClosing) {
            // Only elements left open count towards the depth; self-closing ones are never pushed.
            if (int(open.size()) >= kMaxDepth)
                return error = "elements nested deeper than any picture's", false;
            open.push_back({name, scale});
        }
    }
    if (!open.empty()) return error = "<" + open.back().name + "> is never closed", false;
    // Reached with a count of zero by an empty text or one of only comments and a declaration.
    if (elements == 0) return error = "no <svg> element", false;
    return true;
}
