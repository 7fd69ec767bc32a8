// --contact-sheet DIR: the whole run at a glance. Two pictures, levels_start.png (every level there is
// as it opens) and levels_won.png (the same levels once the solver has won them through the board),
// each a grid of thumbnails with the level number and caption. Drawn by the software renderer on the
// fixed step, so the same content gives the same pictures.
#pragma once

#include <iosfwd>
#include <string>

class Engine;

class ContactSheet {
  public:
    explicit ContactSheet(Engine& engine) : engine_(engine) {}
    // Writes both pictures into `folder` (made when missing); 0 when both were written and every
    // level was won.
    int Write(const std::string& folder, std::ostream& out);

    static constexpr int kColumns = 5;
    static constexpr int kThumbWidth = 216;  // a fifth of the design frame
    static constexpr int kThumbHeight = 384;
    static constexpr int kLabelHeight = 92;
    static constexpr int kGap = 16;

  private:
    Engine& engine_;
};
