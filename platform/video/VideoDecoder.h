// Decodes a video file with FFmpeg (libavformat, libavcodec, libswscale) on a thread of its own,
// a few frames ahead of the player, scaled to the size last asked for, in the renderer's pixel
// format. A looping decoder starts again at the end, its times going on from where the last round
// ended. The main thread takes the newest frame due at its playback position. The destructor
// stops and joins the thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

struct SDL_Surface;

class VideoDecoder {
  public:
    VideoDecoder(std::string file, bool loop);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Any size from 1 to 4096 pixels a side; frames decoded from then on have it.
    void SetOutputSize(int width, int height);
    // The newest decoded frame due by `seconds` of playback (the caller owns it), or none.
    SDL_Surface* TakeFrame(double seconds);
    // Whether the file could not be opened or decoded; Error says why.
    bool Failed() const { return failed_.load(std::memory_order_acquire); }
    std::string Error() const;
    // Whether the thread ended (a file played once to its end, or a failure).
    bool Finished() const { return finished_.load(std::memory_order_acquire); }

    static constexpr size_t kFramesAhead = 3;

  private:
    struct Frame {
        double seconds;
        SDL_Surface* surface;
    };
    void Run();
    void Fail(const std::string& why);
    // Blocks until there is room for a frame; false when stopping.
    bool WaitForRoom();

    const std::string file_;
    const bool loop_;
    mutable std::mutex mutex_;
    std::condition_variable room_;
    std::deque<Frame> frames_;
    int width_ = 0, height_ = 0;  // 0: the video's own size
    bool stop_ = false;
    std::string error_;
    std::atomic<bool> failed_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};
