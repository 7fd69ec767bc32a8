// posesheet --rigs OUT_DIR: the character and pet rigs for the eye. Writes one PNG per character
// animation (six moments of one loop), the skins (every skin in idle and mid-walk), one PNG per
// animation with every hat (hat n on skin n, so both are seen in that pose), and the pet's
// animations, and the character petting the pet. Drawn by the software renderer through the world camera, as
// the rooms draw them.
#pragma once

#include <string>
#include <vector>

class RigSheet {
  public:
    struct Cell {
        std::string rig;  // "Skeletons/Character/Character"
        std::string animation;
        float time = 0.0f;
        std::string skin;  // empty: the setup look
        std::string hat;   // empty: none
        // The pet beside it playing "love", the rig one unit to its right and facing it, as a room
        // places the two.
        bool withPet = false;
    };

    // Writes every sheet into `folder`; 0 when all were written.
    static int WriteAll(const std::string& folder);
    // One sheet of cells, `columns` wide, each cell `cellWidth` x `cellHeight` pixels at `zoom`
    // pixels per world unit, the rig's origin `footPixels` above the cell's bottom.
    static bool Write(const std::string& file, const std::vector<Cell>& cells, int columns, int cellWidth,
                      int cellHeight, float zoom, int footPixels);
};
