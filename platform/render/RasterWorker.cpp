/*
 * Turns SVG text into ARGB8888 surfaces on one background thread, first submitted, first made.
 * Submit queues a shared Job and wakes Loop, which runs it outside the queue lock; the submitter
 * polls Done or blocks in Take. The worker's mutex guards the queue and the stop flag, each job's
 * own mutex its result.
 */
#include "platform/render/RasterWorker.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/run/Platform.h"

RasterWorker::Job::~Job() {
    if (out_) SDL_FreeSurface(out_);
}

bool RasterWorker::Job::Done() const {
    std::lock_guard lock(mutex_);
    return done_;
}

// Ownership leaves with the pointer: out_ is cleared, so the destructor frees nothing and a second
// Take returns null at once.
SDL_Surface* RasterWorker::Job::Take() {
    std::unique_lock lock(mutex_);
    doneSignal_.wait(lock, [this] { return done_; });
    SDL_Surface* out = out_;
    out_ = nullptr;
    return out;
}

std::string RasterWorker::Job::Error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void RasterWorker::Job::Run() {
    SDL_Surface* out = nullptr;
    std::string error;
    SDL_RWops* rw = SDL_RWFromConstMem(svg_->data(), int(svg_->size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w_, h_) : nullptr;
    // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here whether or not the picture
    // loaded.
    if (rw) SDL_RWclose(rw);
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
    } else {
        out = s;
    }
    // SDL keeps its last error per thread, so the text is fetched here, on the thread that failed,
    // and stored for Error().
    if (!out) error = IMG_GetError();
    {
        std::lock_guard lock(mutex_);
        out_ = out;
        error_ = error;
        done_ = true;
    }
    doneSignal_.notify_all();
}

RasterWorker::RasterWorker() {
    if (Platform::kThreads) thread_ = std::thread([this] { Loop(); });
}

RasterWorker::~RasterWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // A job already running is finished first. After the join no worker thread touches queue_,
    // which is why the loop below reads it without mutex_.
    if (thread_.joinable()) thread_.join();
    // What never ran is finished empty: its sprite makes the picture itself.
    for (const auto& job : queue_) {
        {
            std::lock_guard lock(job->mutex_);
            job->error_ = "the picture worker stopped first";
            job->done_ = true;
        }
        job->doneSignal_.notify_all();
    }
}

std::shared_ptr<RasterWorker::Job> RasterWorker::Submit(std::shared_ptr<const std::vector<char>> svg, int w,
                                                        int h) {
    auto job = std::make_shared<Job>(std::move(svg), w, h);
    if (!thread_.joinable()) {  // no threads: made at once, on the caller's thread
        job->Run();
        return job;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(job);
    }
    wake_.notify_one();
    return job;
}

void RasterWorker::Loop() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            // Stopping wins over waiting jobs; the destructor marks those done so that nobody
            // blocked in Take hangs.
            if (stop_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        job->Run();
    }
}
