// The check before the system's SVG reader: the forms our pictures use pass, anything else is refused
// with its reason, and a refused file never becomes a sprite.
#include "platform/render/SvgGuard.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/render/Sprite.h"
#include "tests/support/TempFolder.h"

namespace {

// Wraps body in an svg root that always carries the namespace. Passing root replaces the default
// viewBox, so a case can put its odd value on the root element itself. Both strings go in
// unescaped. The ~ delimiter matters: text such as scale(8)"> contains )" and would end a plain
// raw string early.
std::string GuardSvg(const std::string& body, const std::string& root = R"~(viewBox="0 0 10 10")~") {
    return R"~(<svg xmlns="http://www.w3.org/2000/svg" )~" + root + ">" + body + "</svg>";
}

// Runs each document through SvgGuard::Check and compares the whole refusal text, so rewording a
// message there means changing it here too.
TEST(SvgGuardTest, PassesThePicturesFormsAndRefusesTheRest) {
    struct Case {
        std::string svg;
        const char* refusal;  // nullptr: passes
    };
    // Forty groups around one rect, all closed again, so the depth is what gets refused and not
    // unbalanced tags.
    std::string nested;
    for (int i = 0; i < 40; ++i) nested += "<g>";
    nested += R"~(<rect width="1" height="1"/>)~";
    for (int i = 0; i < 40; ++i) nested += "</g>";
    // Each scale(8) is modest alone, but four nested ones multiply to 8 * 8 * 8 * 8 = 4096. The
    // refusal differs from the one for scale(1e30), where a single value is already too large.
    std::string scales;
    for (int i = 0; i < 4; ++i) scales += R"~(<g transform="scale(8)">)~";
    scales += R"~(<rect width="1" height="1"/>)~";
    for (int i = 0; i < 4; ++i) scales += "</g>";
    // One document holding many accepted forms together, including percentage gradient ends, a
    // negative scale and a url(#g1) fill; if any one were refused, the error would name it.
    const std::string ours =
        R"~(<defs><linearGradient id="g1" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#fff"/>)~"
        R"~(</linearGradient></defs><g transform="translate(5 5) rotate(30) scale(-0.5 0.5)">)~"
        R"~(<path d="M0 0 L5 5 Q1 2 3 4 Z" fill="url(#g1)" stroke="#123456" stroke-width="0.5")~"
        R"~( stroke-linecap="round"/><circle cx="1" cy="1" r="2" opacity="0.5"/>)~"
        R"~(<ellipse cx="1" cy="1" rx="2" ry="1" fill="none"/></g>)~";
    const Case cases[] = {
        {GuardSvg(ours), nullptr},
        {R"~(<?xml version="1.0"?>)~" + GuardSvg(R"~(<rect width="5" height="5"/>)~"), nullptr},
        {GuardSvg(R"~(<path d="M0 0 L1e38 1e38 Z"/>)~"), "the value of d is not one the pictures use"},
        {GuardSvg(R"~(<rect width="5" height="nan"/>)~"), "the value of height is not one the pictures use"},
        {GuardSvg(R"~(<rect width="5" height="5"/>)~",
                  R"~(width="64" height="64" viewBox="0 0 1e-45 1e-45")~"),
         "the value of viewBox is not one the pictures use"},
        {GuardSvg(R"~(<g transform="scale(1e30)"><rect width="5" height="5"/></g>)~"),
         "the value of transform is not one the pictures use"},
        {GuardSvg(scales), "nested transforms scale past what the pictures use"},
        {GuardSvg(nested), "elements nested deeper than any picture's"},
        {GuardSvg(R"~(<linearGradient id="a" xlink:href="#a"/>)~"),
         "the attribute xlink:href is not one the pictures use"},
        {GuardSvg(R"~(<rect width="5" height="5" style="fill:red"/>)~"),
         "the attribute style is not one the pictures use"},
        {GuardSvg("<text>hi</text>"), "the element <text> is not one the pictures use"},
        {GuardSvg(R"~(<image href="file:///etc/passwd"/>)~"),
         "the element <image> is not one the pictures use"},
        {"<!DOCTYPE svg [<!ENTITY a \"b\">]>" + GuardSvg(""), "a doctype, entity or CDATA section"},
        {GuardSvg(R"~(<rect width="5" height="5" fill="url(javascript:x)"/>)~"),
         "the value of fill is not one the pictures use"},
        {GuardSvg(R"~(<rect width="5" width="6"/>)~"), "the attribute width is given twice"},
        {GuardSvg("<rect width=\"\xc3\xa9\"/>"), "bytes outside printable ASCII"},
    };
    // A fresh error string per case keeps one refusal's text from showing up in the next.
    for (const Case& c : cases) {
        std::string error;
        const bool passed = SvgGuard::Check(c.svg, error);
        EXPECT_EQ(passed, c.refusal == nullptr) << c.svg << ": " << error;
        // A passing case has a null refusal, which must not reach the string comparison.
        if (c.refusal) {
            EXPECT_EQ(error, c.refusal) << c.svg;
        }
    }
}

// Load still returns an object for a refused file, so the refusal shows in Valid() and not as a
// null pointer.
TEST(SvgGuardTest, ARefusedFileNeverBecomesASprite) {
    TempFolder dir;
    const auto file = dir.Path() / "scaled.svg";
    // The unnamed stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(file) << GuardSvg(R"~(<g transform="scale(1e30)"><rect width="5" height="5"/></g>)~");
    auto sprite = Sprite::Load(file.string());
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->Valid());
}

}  // namespace
