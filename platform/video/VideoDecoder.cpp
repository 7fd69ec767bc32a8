/*
 * Decodes a video file on a thread of its own and queues converted frames with their times for
 * another thread to take. Run opens the file, then decodes until the end, a failure or a stop;
 * once kFramesAhead frames are queued it sleeps until TakeFrame makes room. mutex_ guards the
 * queue, the output size, the error text and the stop flag, while failed_ and finished_ are
 * atomics.
 */
#include "platform/video/VideoDecoder.h"

#include <SDL2/SDL.h>

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

constexpr int kMaxSide = 4096;

}  // namespace

VideoDecoder::VideoDecoder(std::string file, bool loop) : file_(std::move(file)), loop_(loop) {
    thread_ = std::thread([this] { Run(); });
}

VideoDecoder::~VideoDecoder() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // The decoder may be asleep in WaitForRoom, so it is woken before the join; the surfaces are
    // freed after it, when the thread can add no more.
    room_.notify_all();
    if (thread_.joinable()) thread_.join();
    for (Frame& f : frames_) SDL_FreeSurface(f.surface);
}

void VideoDecoder::SetOutputSize(int width, int height) {
    std::lock_guard lock(mutex_);
    width_ = std::clamp(width, 1, kMaxSide);
    height_ = std::clamp(height, 1, kMaxSide);
}

// Returns the latest frame due and frees the older ones; the caller then owns the surface. With
// frames at 0.00, 0.04 and 0.08, asking for 0.05 frees the first, returns the second and keeps the
// third. Null means no new frame is due.
SDL_Surface* VideoDecoder::TakeFrame(double seconds) {
    SDL_Surface* newest = nullptr;
    {
        std::lock_guard lock(mutex_);
        while (!frames_.empty() && frames_.front().seconds <= seconds) {
            if (newest) SDL_FreeSurface(newest);
            newest = frames_.front().surface;
            frames_.pop_front();
        }
    }
    if (newest) room_.notify_one();
    return newest;
}

std::string VideoDecoder::Error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void VideoDecoder::Fail(const std::string& why) {
    {
        std::lock_guard lock(mutex_);
        error_ = why;
    }
    // Set after the text, so whoever sees the flag with an acquire load also finds the reason.
    failed_.store(true, std::memory_order_release);
}

bool VideoDecoder::WaitForRoom() {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [this] { return stop_ || frames_.size() < kFramesAhead; });
    return !stop_;
}

void VideoDecoder::Run() {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    SwsContext* scaler = nullptr;
    int stream = -1;
    int code = avformat_open_input(&format, file_.c_str(), nullptr, nullptr);
    if (code < 0) {
        Fail("cannot be opened: " + AvError(code));
    } else if ((code = avformat_find_stream_info(format, nullptr)) < 0) {
        Fail("has no readable streams: " + AvError(code));
    } else {
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder) {
            Fail("has no video stream");
        } else {
            codec = avcodec_alloc_context3(decoder);
            codec->thread_count = 1;
            if (avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) < 0 ||
                (code = avcodec_open2(codec, decoder, nullptr)) < 0)
                Fail("cannot be decoded: " + AvError(code));
        }
    }
    if (!Failed() && packet && frame) {
        const AVStream* s = format->streams[stream];
        const double timeBase = av_q2d(s->time_base);
        // Streams without an average rate are taken as 25 frames a second, 0.04 s apart.
        const double frameSeconds = s->avg_frame_rate.num > 0 ? 1.0 / av_q2d(s->avg_frame_rate) : 1.0 / 25.0;
        const int64_t startPts = s->start_time != AV_NOPTS_VALUE ? s->start_time : 0;
        double roundStart = 0.0, lastSeconds = -1.0;
        int decoded = 0;
        auto emit = [&]() -> bool {
            const int64_t pts =
                frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : 0;
            // With a time base of 1/1000 and a start of 500, pts 1500 in the first round is 1.0 s;
            // later rounds add roundStart.
            const double seconds = roundStart + double(pts - startPts) * timeBase;
            if (!WaitForRoom()) return false;
            int w = 0, h = 0;
            {
                // The size is read for each frame, so a change applies from the next one
                // converted; 0 means the picture's own size, capped at kMaxSide.
                std::lock_guard lock(mutex_);
                w = width_ ? width_ : std::min(frame->width, kMaxSide);
                h = height_ ? height_ : std::min(frame->height, kMaxSide);
            }
            scaler = sws_getCachedContext(scaler, frame->width, frame->height, AVPixelFormat(frame->format),
                                          w, h, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
            SDL_Surface* out =
                scaler ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
            // A picture that cannot be converted is skipped and decoding goes on; false is kept
            // for a stop.
            if (!out) return true;
            uint8_t* planes[4] = {static_cast<uint8_t*>(out->pixels), nullptr, nullptr, nullptr};
            int pitches[4] = {out->pitch, 0, 0, 0};
            sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, pitches);
            ++decoded;
            lastSeconds = std::max(lastSeconds, seconds);
            std::lock_guard lock(mutex_);
            frames_.push_back({seconds, out});
            return true;
        };
        bool running = true;
        while (running) {
            code = av_read_frame(format, packet);
            if (code >= 0) {
                if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
                av_packet_unref(packet);
            } else {
                avcodec_send_packet(codec, nullptr);  // drain what the decoder holds
            }
            for (;;) {
                const int r = avcodec_receive_frame(codec, frame);
                // A negative result means the decoder needs more input, is drained or failed; each
                // ends this batch.
                if (r < 0) break;
                running = emit();
                av_frame_unref(frame);
                if (!running) break;
            }
            if (!running || code >= 0) continue;
            // A round without a picture ends the loop, which would otherwise repeat a file with
            // nothing to show.
            if (!loop_ || decoded == 0) {
                if (decoded == 0) Fail("holds no picture");
                break;
            }
            // Round again: times go on after the last frame shown.
            roundStart = lastSeconds + frameSeconds;
            decoded = 0;
            if (av_seek_frame(format, stream, startPts, AVSEEK_FLAG_BACKWARD) < 0) break;
            // After draining, the decoder takes no packets until it is flushed.
            avcodec_flush_buffers(codec);
            std::lock_guard lock(mutex_);
            running = !stop_;
        }
    }
    // Failed opens land here too; these free calls accept null pointers.
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    // Frames may still be queued at this point, so finished means no more will come, not that all
    // were taken.
    finished_.store(true, std::memory_order_release);
}
