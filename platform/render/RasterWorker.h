// A thread that rasterises SVG pictures for a preparation spread over frames: a level opened for the
// first time asks for its large pictures here and goes on drawing frames (under the fade) while they
// are made, instead of stopping tens of milliseconds for each. Only the SVG reader runs on the thread;
// the picture cache and everything else stay on the main thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

class RasterWorker {
  public:
    // One picture to make: the SVG text at w x h pixels.
    class Job {
      public:
        Job(std::shared_ptr<const std::vector<char>> svg, int w, int h)
            : svg_(std::move(svg)), w_(w), h_(h) {}
        ~Job();
        bool Done() const;
        // Blocks until the job is done; then takes its pixels (ARGB8888, the caller's to free), none
        // when the SVG could not be rasterised (Error() says why) or the worker went away first.
        SDL_Surface* Take();
        std::string Error() const;

      private:
        friend class RasterWorker;
        void Run();
        std::shared_ptr<const std::vector<char>> svg_;
        int w_, h_;
        mutable std::mutex mutex_;
        std::condition_variable doneSignal_;
        bool done_ = false;
        SDL_Surface* out_ = nullptr;
        std::string error_;
    };

    RasterWorker();
    ~RasterWorker();
    RasterWorker(const RasterWorker&) = delete;
    RasterWorker& operator=(const RasterWorker&) = delete;

    std::shared_ptr<Job> Submit(std::shared_ptr<const std::vector<char>> svg, int w, int h);

  private:
    void Loop();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> queue_;
    bool stop_ = false;
    std::thread thread_;
};
