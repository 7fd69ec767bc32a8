// Frame time as the game reads it; the engine writes these values at the start of every frame.
#pragma once

class Time {
  public:
    static inline float deltaTime = 0.0f;          // frame seconds times timeScale, clamped
    static inline float unscaledDeltaTime = 0.0f;  // frame seconds, ignoring timeScale
    static inline double time = 0.0;               // scaled game clock since start
    static inline double unscaledTime = 0.0;       // unscaled game clock since start
    static inline float timeScale = 1.0f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline long frameCount = 0;
    static inline int targetFrameRate = 60;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0.0f;
        time = unscaledTime = 0.0;
        timeScale = 1.0f;
        frameCount = 0;
    }
};
