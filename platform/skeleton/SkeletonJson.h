// Reads a rig file into SkeletonData (the format is described in SkeletonData.h). Every problem is one
// error line naming the file and the JSON path; the bad part is left out and the rest still loads.
#pragma once

#include <nlohmann/json.hpp>
#include <memory>
#include <string>

#include "platform/content/LoadContext.h"

class SkeletonData;

class SkeletonJson {
  public:
    static std::shared_ptr<SkeletonData> Read(const std::string& path, const Json& json);

  private:
    class Reader;
};
