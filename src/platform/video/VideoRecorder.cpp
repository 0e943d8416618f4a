/*
 * Feeds pictures and sound through one job queue to an encoding thread, which turns them into
 * H.264 and AAC packets and writes them to an MP4 file. addFrame() and addSound() append jobs
 * under mutex_, and encodeLoop() takes them in order and encodes with the lock released. Codec
 * holds the FFmpeg objects: start() fills it before the thread exists, the thread alone uses it
 * while running, and finish() takes it over after the join. The first failure is kept in error_,
 * later jobs are discarded, and finish() reports it.
 */
#include "platform/video/VideoRecorder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

namespace engine {

namespace {
std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}
} // namespace

// Owns the FFmpeg objects of one recording, apart from the two streams, which belong to `format`
// and are freed with it.
struct VideoRecorder::Codec {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    SwsContext* scale = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* packet = nullptr;
    std::vector<float> pending; // interleaved stereo not yet a whole audio frame
    // Timestamps count in each encoder's own time base: videoPts in pictures, audioPts in samples
    // per channel. At 30 fps videoPts 45 is 1.5 s; at 48000 Hz audioPts 72000 is the same moment.
    long long videoPts = 0;
    long long audioPts = 0;
    bool headerWritten = false;

    // Also runs when start() fails halfway: the FFmpeg free functions accept null, so members not
    // yet made are harmless. The file must be closed before its format context is freed, because
    // freeing the context does not close it.
    ~Codec() {
        sws_freeContext(scale);
        av_frame_free(&picture);
        av_frame_free(&sound);
        av_packet_free(&packet);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (format) {
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    // Sends one frame (null: the end) and writes every packet the encoder gives back.
    int send(AVCodecContext* ctx, AVStream* stream, AVFrame* frame) {
        int r = avcodec_send_frame(ctx, frame);
        if (r < 0) return r;
        // One frame in can give no packet or several, since the encoder may hold frames back.
        // Draining it here each time leaves it ready to accept the next frame.
        while ((r = avcodec_receive_packet(ctx, packet)) >= 0) {
            // The muxer may pick a finer stream time base than the encoder's. With 1/30 in the
            // encoder and 1/15360 in the stream, tick 1 becomes 512.
            av_packet_rescale_ts(packet, ctx->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The write takes over the packet's data and leaves the packet blank, so it can be
            // reused without an unref here.
            if ((r = av_interleaved_write_frame(format, packet)) < 0) return r;
        }
        // EAGAIN means the encoder wants more input and EOF that it is fully flushed; both are
        // normal ends of the loop.
        return r == AVERROR(EAGAIN) || r == AVERROR_EOF ? 0 : r;
    }

    // Cuts `pending` into frames of exactly n samples per channel and keeps the remainder for the
    // next call. With n = 1024, 2500 pending floats give one frame (2048 floats) and leave 452.
    // With flushPartial those become a last frame of 226 samples followed by 798 of silence.
    int sendSound(bool flushPartial) {
        const int n = audio->frame_size;
        while (static_cast<int>(pending.size()) >= 2 * n || (flushPartial && !pending.empty())) {
            const int count = std::min<int>(n, static_cast<int>(pending.size() / 2));
            // The encoder may still hold a reference to the buffer sent last time; this gives the
            // frame a buffer of its own before it is overwritten.
            if (int r = av_frame_make_writable(sound); r < 0) return r;
            // The encoder's float format is planar, one array per channel, so the interleaved
            // pairs are split here.
            auto* left = reinterpret_cast<float*>(sound->data[0]);
            auto* right = reinterpret_cast<float*>(sound->data[1]);
            for (int i = 0; i < n; ++i) {
                left[i] = i < count ? pending[2 * static_cast<std::size_t>(i)] : 0.0f;
                right[i] = i < count ? pending[2 * static_cast<std::size_t>(i) + 1] : 0.0f;
            }
            pending.erase(pending.begin(), pending.begin() + 2 * count);
            sound->pts = audioPts;
            audioPts += n;
            if (int r = send(audio, audioStream, sound); r < 0) return r;
        }
        return 0;
    }
};

// Sets up both encoders, then the file, then the thread. A failure at any step returns null, and
// destroying `rec` releases what was made so far; its destructor has no thread to join yet.
std::unique_ptr<VideoRecorder> VideoRecorder::start(const Config& config, std::string& error) {
    std::unique_ptr<VideoRecorder> rec(new VideoRecorder());
    rec->config_ = config;
    // Clearing the lowest bit rounds down: 853 becomes 852. A width of 1 becomes 0 and is refused
    // by the check below.
    rec->config_.width = config.width & ~1;
    rec->config_.height = config.height & ~1;
    const Config& c = rec->config_;
    auto fail = [&](const std::string& what) -> std::unique_ptr<VideoRecorder> {
        error = "cannot record " + c.file.string() + ": " + what;
        return nullptr;
    };
    if (c.width < 2 || c.height < 2 || c.fps <= 0) return fail("no picture to record");
    // A limit of at least 1 is what lets addFrame() count on a picture being queued whenever it
    // drops one.
    rec->maxWaitingPictures_ = std::max(1, c.maxWaitingPictures > 0 ? c.maxWaitingPictures : c.fps);
    av_log_set_level(AV_LOG_ERROR); // the encoders' statistics are no news for the player
    rec->codec_ = std::make_unique<Codec>();
    Codec& k = *rec->codec_;
    if (int r = avformat_alloc_output_context2(&k.format, nullptr, "mp4", c.file.c_str()); r < 0)
        return fail(avError(r));

    const AVCodec* h264 = avcodec_find_encoder(AV_CODEC_ID_H264);
    if (!h264) return fail("no H.264 encoder in this FFmpeg");
    k.video = avcodec_alloc_context3(h264);
    k.video->width = c.width;
    k.video->height = c.height;
    // One tick per picture, so a picture's timestamp is simply its number.
    k.video->time_base = AVRational{1, c.fps};
    k.video->framerate = AVRational{c.fps, 1};
    k.video->pix_fmt = AV_PIX_FMT_YUV420P;
    // At most two seconds between key frames, 60 pictures at 30 fps, which bounds how far a player
    // must decode after a seek.
    k.video->gop_size = c.fps * 2;
    // MP4 keeps the codec setup in the file header instead of in the stream. The flag only works
    // when set before avcodec_open2().
    if (k.format->oformat->flags & AVFMT_GLOBALHEADER) k.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // Fast enough to keep up beside the game; quality good enough to share.
    av_opt_set(k.video->priv_data, "preset", "veryfast", 0);
    // The results are not checked: an H.264 encoder without these options opens with its own
    // defaults.
    av_opt_set(k.video->priv_data, "crf", "23", 0);
    if (int r = avcodec_open2(k.video, h264, nullptr); r < 0) return fail("H.264: " + avError(r));
    k.videoStream = avformat_new_stream(k.format, nullptr);
    k.videoStream->time_base = k.video->time_base;
    // Copied after the encoder is opened, because opening it produces the setup data the header
    // needs.
    avcodec_parameters_from_context(k.videoStream->codecpar, k.video);

    const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!aac) return fail("no AAC encoder in this FFmpeg");
    k.audio = avcodec_alloc_context3(aac);
    k.audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
    k.audio->sample_rate = c.sampleRate;
    k.audio->bit_rate = 160000;
    av_channel_layout_default(&k.audio->ch_layout, 2);
    k.audio->time_base = AVRational{1, c.sampleRate};
    if (k.format->oformat->flags & AVFMT_GLOBALHEADER) k.audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (int r = avcodec_open2(k.audio, aac, nullptr); r < 0) return fail("AAC: " + avError(r));
    k.audioStream = avformat_new_stream(k.format, nullptr);
    k.audioStream->time_base = k.audio->time_base;
    avcodec_parameters_from_context(k.audioStream->codecpar, k.audio);

    k.picture = av_frame_alloc();
    k.picture->format = k.video->pix_fmt;
    k.picture->width = c.width;
    k.picture->height = c.height;
    k.sound = av_frame_alloc();
    k.sound->format = k.audio->sample_fmt;
    k.sound->sample_rate = c.sampleRate;
    // frame_size is known only once the AAC encoder is open; sendSound() fills exactly this many
    // samples.
    k.sound->nb_samples = k.audio->frame_size;
    av_channel_layout_copy(&k.sound->ch_layout, &k.audio->ch_layout);
    k.packet = av_packet_alloc();
    if (av_frame_get_buffer(k.picture, 0) < 0 || av_frame_get_buffer(k.sound, 0) < 0 || !k.packet)
        return fail("out of memory");

    // Opened only after both encoders work, so a missing encoder does not create or overwrite a
    // file.
    if (int r = avio_open(&k.format->pb, c.file.c_str(), AVIO_FLAG_WRITE); r < 0) return fail(avError(r));
    if (int r = avformat_write_header(k.format, nullptr); r < 0) return fail(avError(r));
    k.headerWritten = true;
    // Started last, when everything encodeLoop() uses is ready. The raw pointer stays valid
    // because the destructor joins the thread before the members go.
    rec->thread_ = std::thread([r = rec.get()] { r->encodeLoop(); });
    return rec;
}

// Completes a recording whose owner never called finish(); destroying a joinable std::thread would
// end the program. After finish() or a failed start() there is nothing to join.
VideoRecorder::~VideoRecorder() {
    if (thread_.joinable()) {
        std::string ignored;
        finish(ignored);
    }
}

void VideoRecorder::addFrame(std::vector<std::uint8_t> rgba, int width, int height) {
    std::unique_lock lock(mutex_);
    // With waitWhenFull this blocks until encodeLoop() takes a picture, so the drop branch below
    // is not reached.
    if (config_.waitWhenFull) room_.wait(lock, [&] { return waitingPictures_ < maxWaitingPictures_; });
    if (waitingPictures_ >= maxWaitingPictures_) {
        // A picture is still queued ahead, so there is always a last picture to repeat. The dropped frame
        // costs a few bytes (frames dropped back to back share one job).
        ++framesDropped_;
        // Five drops in a row make one job with repeats 5. Sound queued in between starts a new
        // job, which keeps the order of the queue.
        if (!jobs_.empty() && jobs_.back().repeats > 0) ++jobs_.back().repeats;
        else jobs_.push_back(Job{{}, 0, 0, {}, 1});
    } else {
        jobs_.push_back(Job{std::move(rgba), width, height, {}, 0});
        ++waitingPictures_;
    }
    wake_.notify_one();
}

long long VideoRecorder::framesDropped() const {
    std::lock_guard lock(mutex_);
    return framesDropped_;
}

int VideoRecorder::waitingPictures() const {
    std::lock_guard lock(mutex_);
    return waitingPictures_;
}

// Sound does not count towards maxWaitingPictures_, so it is queued even while pictures are
// dropped.
void VideoRecorder::addSound(const std::vector<float>& stereo) {
    if (stereo.empty()) return;
    std::lock_guard lock(mutex_);
    jobs_.push_back(Job{{}, 0, 0, stereo});
    wake_.notify_one();
}

void VideoRecorder::encodeLoop() {
    Codec& k = *codec_;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // Wakes with an empty queue only when closing, so jobs still queued at finish() are
            // encoded before the loop ends.
            wake_.wait(lock, [&] { return closing_ || !jobs_.empty(); });
            if (jobs_.empty()) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            if (!job.rgba.empty()) {
                --waitingPictures_;
                // Taking the picture frees its place at once, before it is encoded.
                room_.notify_one();
            }
        }
        // Jobs are still taken after a failure, so waitingPictures_ keeps falling and a waiting
        // addFrame() is released.
        if (!error_.empty()) continue; // after a failure the rest is dropped, the error kept
        int r = 0;
        if (job.repeats > 0) {
            // The picture is unchanged since it was last sent; only its time moves on.
            for (long long i = 0; i < job.repeats && r >= 0; ++i) {
                k.picture->pts = k.videoPts++;
                r = k.send(k.video, k.videoStream, k.picture);
                if (r >= 0) ++framesWritten_;
            }
        } else if (!job.rgba.empty()) {
            if (config_.beforePicture) config_.beforePicture();
            // A frame of another size (the window resized) is scaled to the recording's size.
            k.scale = sws_getCachedContext(k.scale, job.width, job.height, AV_PIX_FMT_RGBA, config_.width,
                                           config_.height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr,
                                           nullptr);
            // The encoder may still refer to the previous picture's buffer, so it must not be
            // overwritten in place.
            if (!k.scale || (r = av_frame_make_writable(k.picture)) < 0) {
                error_ = "the picture could not be converted";
                continue;
            }
            const std::uint8_t* src[1] = {job.rgba.data()};
            // Rows are tightly packed at 4 bytes a pixel: 1280 wide is 5120 bytes a row.
            const int stride[1] = {job.width * 4};
            sws_scale(k.scale, src, stride, 0, job.height, k.picture->data, k.picture->linesize);
            k.picture->pts = k.videoPts++;
            r = k.send(k.video, k.videoStream, k.picture);
            if (r >= 0) ++framesWritten_;
        } else {
            k.pending.insert(k.pending.end(), job.sound.begin(), job.sound.end());
            r = k.sendSound(false);
        }
        if (r < 0) error_ = avError(r);
    }
}

// Later calls find no thread to join and return the stored outcome.
bool VideoRecorder::finish(std::string& error) {
    if (!thread_.joinable()) {
        error = error_;
        return error_.empty();
    }
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so the thread cannot miss it between testing its condition and going
        // to sleep.
        closing_ = true;
        wake_.notify_one();
    }
    // After the join this thread alone uses codec_ and error_, so no lock is needed below.
    thread_.join();
    Codec& k = *codec_;
    if (error_.empty()) {
        // The order matters: the padded last sound goes in first, then a null frame flushes each
        // encoder, and the trailer follows the last packet. A failure skips the remaining steps.
        int r = k.sendSound(true);
        if (r >= 0) r = k.send(k.video, k.videoStream, nullptr);
        if (r >= 0) r = k.send(k.audio, k.audioStream, nullptr);
        if (r >= 0) r = av_write_trailer(k.format);
        if (r < 0) error_ = avError(r);
    }
    // Closes the file, so it must come after the trailer.
    codec_.reset();
    error = error_.empty() ? "" : "cannot record " + config_.file.string() + ": " + error_;
    return error_.empty();
}

} // namespace engine
