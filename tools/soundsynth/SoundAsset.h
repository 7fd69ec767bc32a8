// One generated file and what the game uses it for.
#pragma once

#include <string>

#include "tools/soundsynth/SoundBuffer.h"

struct SoundAsset {
    std::string file;     // name under the output folder
    std::string usedBy;   // the clip field or clip list it fills
    std::string purpose;  // when it plays
    bool loop = false;    // music: repeats seamlessly
    SoundBuffer sound;
};
