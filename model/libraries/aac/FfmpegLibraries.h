/*
 * Declares a table of FFmpeg function pointers from three macro lists, one for each library. Each
 * list is expanded twice: in TFfmpeg into pointers, and in the loader into symbol lookups of the
 * same names, so a function added to a list is both declared and bound. The table and the load
 * error are shared by the whole program and made on the first call of any of the three functions
 * below. The outcome is final: a failed load is not tried again, and LoadFfmpeg must have answered
 * true before a pointer is called.
 */
#pragma once
// FFmpeg's libraries, loaded the first time the AAC codec needs them rather
// than with the program: they bring about a hundred libraries of their own
// (video codecs, network, font and picture libraries), whose loading and
// relocation took about as long as the rest of the program's start.
// Everything of FFmpeg the codec calls goes through the table below; its
// types, constants and inline helpers still come from FFmpeg's headers.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavformat/avio.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
}

#include <QByteArray>
#include <QString>

// Each function of FFmpeg the codec calls, by the library that holds it.
#define SONMIRA_FFMPEG_UTIL_FUNCTIONS(X)                                                                     \
  X(av_channel_layout_copy)                                                                                  \
  X(av_channel_layout_default)                                                                               \
  X(av_dict_free)                                                                                            \
  X(av_dict_get)                                                                                             \
  X(av_dict_set)                                                                                             \
  X(av_dict_set_int)                                                                                         \
  X(av_frame_alloc)                                                                                          \
  X(av_frame_free)                                                                                           \
  X(av_frame_get_buffer)                                                                                     \
  X(av_frame_make_writable)                                                                                  \
  X(av_frame_unref)                                                                                          \
  X(av_free)                                                                                                 \
  X(av_freep)                                                                                                \
  X(av_log_set_level)                                                                                        \
  X(av_malloc)                                                                                               \
  X(av_rescale)                                                                                              \
  X(av_rescale_q)                                                                                            \
  X(av_strdup)
// The functions of libavcodec, which include the av_packet ones in spite of their prefix. The list
// decides which library the loader searches: a codec function listed under libavutil would not be
// found, and a single missing name makes LoadFfmpeg answer false. An entry must be a real exported
// function, as inline helpers and macros of the headers have no symbol to look up. Every line but
// the last needs its backslash, or the list ends early.
#define SONMIRA_FFMPEG_CODEC_FUNCTIONS(X)                                                                    \
  X(av_new_packet)                                                                                           \
  X(av_packet_alloc)                                                                                         \
  X(av_packet_free)                                                                                          \
  X(av_packet_rescale_ts)                                                                                    \
  X(av_packet_unref)                                                                                         \
  X(avcodec_alloc_context3)                                                                                  \
  X(avcodec_find_decoder)                                                                                    \
  X(avcodec_find_encoder_by_name)                                                                            \
  X(avcodec_free_context)                                                                                    \
  X(avcodec_open2)                                                                                           \
  X(avcodec_parameters_from_context)                                                                         \
  X(avcodec_parameters_to_context)                                                                           \
  X(avcodec_receive_frame)                                                                                   \
  X(avcodec_receive_packet)                                                                                  \
  X(avcodec_send_frame)                                                                                      \
  X(avcodec_send_packet)
// The functions of libavformat, the avio ones among them. Two pairs must not be mixed: a context
// from avio_open is closed by avio_closep, while one from avio_alloc_context is freed by
// avio_context_free, after its buffer. The loader binds names only once all three libraries are
// open, so a library that fails to open leaves the pointers of every list null.
#define SONMIRA_FFMPEG_FORMAT_FUNCTIONS(X)                                                                   \
  X(av_find_best_stream)                                                                                     \
  X(av_interleaved_write_frame)                                                                              \
  X(av_read_frame)                                                                                           \
  X(av_write_trailer)                                                                                        \
  X(avformat_alloc_context)                                                                                  \
  X(avformat_alloc_output_context2)                                                                          \
  X(avformat_close_input)                                                                                    \
  X(avformat_find_stream_info)                                                                               \
  X(avformat_free_context)                                                                                   \
  X(avformat_new_stream)                                                                                     \
  X(avformat_open_input)                                                                                     \
  X(avformat_write_header)                                                                                   \
  X(avio_alloc_context)                                                                                      \
  X(avio_closep)                                                                                             \
  X(avio_context_free)                                                                                       \
  X(avio_flush)                                                                                              \
  X(avio_open)                                                                                               \
  X(avio_size)

// Members bear the names of the functions, so a call reads like the plain one with Ffmpeg() in
// front. All pointers start as null. After a load that missed a symbol some are set and others
// not, which is why LoadFfmpeg's answer counts and not a test of one pointer.
struct TFfmpeg
{
// Takes the pointer's type from FFmpeg's own declaration, so a call with wrong arguments fails to
// compile. For av_free the line becomes "decltype(&::av_free) av_free = nullptr;", a pointer to a
// function taking void*. The leading :: names the global function rather than the member of the
// same name. decltype does not evaluate its operand, so the program gets no link-time reference to
// FFmpeg.
#define SONMIRA_FFMPEG_POINTER(name) decltype(&::name) name = nullptr;
  // A name may stand in one list only, since a second entry would declare the member twice. The
  // helper macro is undefined afterwards, while the lists stay defined for the loader.
  SONMIRA_FFMPEG_UTIL_FUNCTIONS(SONMIRA_FFMPEG_POINTER)
  SONMIRA_FFMPEG_CODEC_FUNCTIONS(SONMIRA_FFMPEG_POINTER)
  SONMIRA_FFMPEG_FORMAT_FUNCTIONS(SONMIRA_FFMPEG_POINTER)
#undef SONMIRA_FFMPEG_POINTER
};

// Loads the libraries once (any thread) and silences FFmpeg's own messages
// on the program's error output; false when they cannot be loaded, with the
// cause in FfmpegLoadError.
bool LoadFfmpeg();
// The library that could not be loaded and why; empty once they loaded.
QString FfmpegLoadError();
// The functions, once LoadFfmpeg answered true.
const TFfmpeg& Ffmpeg();
