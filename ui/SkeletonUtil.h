// Small queries on skeletal animations.
#pragma once

#include <string>

class SkeletonHost;

class SkeletonUtil {
  public:
    // Seconds of the named animation of the skeleton's data; 0 and a logged error when there is no
    // skeleton, no animation state or data, or no animation of that name.
    static float GetAnimationLength(SkeletonHost* skeletonAnimation, const std::string& animationName);
};
