// A short MP4 made with the FFmpeg libraries for the promotion tests: `frames` pictures at 12 per
// second, the first half orange and the second half blue, a white square crossing from left to
// right, so two moments of the loop look different.
#pragma once

#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace test_video {

// Encodes generated pictures as MPEG-4 and muxes them into the named MP4 file. The set-up steps
// are chained through ok, so a failed one skips the later ones and still reaches the clean-up.
// Each picture goes through send, and a final null frame drains the encoder before the trailer is
// written. Width and height should be even, because the colour planes have half the size.
inline bool Make(const std::string& file, int frames = 12, int width = 96, int height = 96) {
    constexpr int kFps = 12;
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "mp4", file.c_str()) < 0) return false;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream* stream = codec ? avformat_new_stream(format, nullptr) : nullptr;
    AVCodecContext* c = codec ? avcodec_alloc_context3(codec) : nullptr;
    bool ok = stream && c;
    if (ok) {
        c->width = width;
        c->height = height;
        c->time_base = {1, kFps};
        c->framerate = {kFps, 1};
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        c->gop_size = 4;
        c->bit_rate = 400000;
        // Has to be set before avcodec_open2: MP4 keeps the codec's header data in the file's own
        // header, not in the packets.
        if (format->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(c, codec, nullptr) >= 0 &&
             avcodec_parameters_from_context(stream->codecpar, c) >= 0;
        stream->time_base = c->time_base;
    }
    ok = ok && avio_open(&format->pb, file.c_str(), AVIO_FLAG_WRITE) >= 0 &&
         avformat_write_header(format, nullptr) >= 0;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    auto send = [&](AVFrame* in) {
        avcodec_send_frame(c, in);
        while (avcodec_receive_packet(c, packet) == 0) {
            // The muxer may replace the stream's time base when it writes the header, so
            // timestamps in twelfths of a second are converted.
            av_packet_rescale_ts(packet, c->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(format, packet);
        }
    };
    if (ok) {
        frame->format = c->pix_fmt;
        frame->width = width;
        frame->height = height;
        ok = av_frame_get_buffer(frame, 0) >= 0;
    }
    for (int i = 0; ok && i < frames; ++i) {
        // The encoder may still hold the previous picture's buffer; in that case this gives the
        // frame a copy.
        av_frame_make_writable(frame);
        const bool firstHalf = i < frames / 2;
        // At width 96 and 12 frames the square is 24 wide and left runs from 0 to 72, so it ends
        // at the right edge. The max avoids dividing by zero for a single frame.
        const int square = width / 4, left = (width - square) * i / std::max(1, frames - 1);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool inSquare =
                    x >= left && x < left + square && y >= height / 3 && y < height / 3 + square;
                frame->data[0][y * frame->linesize[0] + x] = uint8_t(inSquare ? 235 : firstHalf ? 160 : 70);
            }
        for (int y = 0; y < height / 2; ++y)
            for (int x = 0; x < width / 2; ++x) {
                frame->data[1][y * frame->linesize[1] + x] = uint8_t(firstHalf ? 60 : 200);
                frame->data[2][y * frame->linesize[2] + x] = uint8_t(firstHalf ? 200 : 90);
            }
        frame->pts = i;
        send(frame);
    }
    if (ok) {
        send(nullptr);
        av_write_trailer(format);
    }
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&c);
    if (format && format->pb) avio_closep(&format->pb);
    avformat_free_context(format);
    return ok;
}

}  // namespace test_video
