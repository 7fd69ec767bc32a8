// Names of the string events raised through EventDispacher.
#pragma once

class EventName {
  public:
    static constexpr const char* On_Hat_Changed = "On_Hat_Changed";
    static constexpr const char* On_Skin_Changed = "On_Skin_Changed";
    static constexpr const char* On_Vehicle_Changed = "On_Vehicle_Changed";
    static constexpr const char* GameFinish = "GameFinish";
};
