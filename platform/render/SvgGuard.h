// The check an SVG passes before any byte of it reaches the system's SVG reader, which has crashed on
// malformed files: only the elements, attributes and value forms our pictures are made of, nesting and
// element counts bounded, every number finite and within range, transforms that cannot scale a
// coordinate past what the rasteriser can hold, and no entities, doctype, scripts or references out
// of the file. A file our pictures would never be is refused with the reason; nothing else changes.
#pragma once

#include <string>

class SvgGuard {
  public:
    static constexpr int kMaxDepth = 32;
    static constexpr int kMaxElements = 50000;
    static constexpr double kMaxNumber = 1e5;  // any coordinate, length or offset
    static constexpr double kMinViewBoxSide = 0.01;
    static constexpr double kMaxScale = 1e3;  // the product of the scales of nested transforms
    static constexpr size_t kMaxValueBytes = size_t(1) << 20;

    // True when `text` is made only of what the SVG reader is handed safely; else false and why.
    static bool Check(const std::string& text, std::string& error);
};
