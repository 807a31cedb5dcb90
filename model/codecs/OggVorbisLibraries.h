/*
 * Two macro lists name the library functions, and the rest is generated from them: here each name
 * becomes a pointer field of TOggVorbisFunctions, and the source file expands the same lists again
 * to bind each pointer by its name. A caller first needs true from LoadOggVorbisLibraries and then
 * calls through the struct that OggVorbis returns, which is one table shared by all callers.
 * UnloadOggVorbisLibraries belongs at the end, when no decoder or encoder still calls through the
 * pointers.
 */
#pragma once
// The "Ogg" and "Vorbis" libraries, loaded from the system-library folder on
// first use and bound function by function; without every function the Ogg
// Vorbis format cannot decode or encode.
#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>

// X is a macro supplied by the user of the list. It is applied to each name with nothing in
// between, so X has to bring its own semicolon. A function added here gets both its pointer and
// its binding. Its name must be declared by the included headers and exported by the library in
// exactly this spelling. The encoder set-up functions of vorbisenc.h stand in this list too, so
// the "Vorbis" library has to export them along with the codec.
#define SONMIRA_VORBIS_FUNCTIONS(X)                                                                          \
  X(vorbis_info_init)                                                                                        \
  X(vorbis_encode_init)                                                                                      \
  X(vorbis_encode_init_vbr)                                                                                  \
  X(vorbis_comment_init)                                                                                     \
  X(vorbis_comment_add_tag)                                                                                  \
  X(vorbis_analysis_init)                                                                                    \
  X(vorbis_block_init)                                                                                       \
  X(vorbis_analysis_headerout)                                                                               \
  X(vorbis_block_clear)                                                                                      \
  X(vorbis_dsp_clear)                                                                                        \
  X(vorbis_comment_clear)                                                                                    \
  X(vorbis_info_clear)                                                                                       \
  X(vorbis_analysis_wrote)                                                                                   \
  X(vorbis_analysis_buffer)                                                                                  \
  X(vorbis_analysis)                                                                                         \
  X(vorbis_bitrate_addblock)                                                                                 \
  X(vorbis_bitrate_flushpacket)                                                                              \
  X(vorbis_analysis_blockout)                                                                                \
  X(vorbis_synthesis_headerin)                                                                               \
  X(vorbis_synthesis_init)                                                                                   \
  X(vorbis_synthesis)                                                                                        \
  X(vorbis_synthesis_blockin)                                                                                \
  X(vorbis_synthesis_pcmout)                                                                                 \
  X(vorbis_synthesis_read)

// Kept apart from the Vorbis list because these names are looked up in the other library. A name
// put in the wrong list would still compile, since its type comes from the headers, but would be
// searched for in the wrong place. The ogg_sync functions find pages in raw bytes; the ogg_stream
// functions turn packets into pages and back.
#define SONMIRA_OGG_FUNCTIONS(X)                                                                             \
  X(ogg_stream_init)                                                                                         \
  X(ogg_stream_packetin)                                                                                     \
  X(ogg_stream_flush)                                                                                        \
  X(ogg_stream_clear)                                                                                        \
  X(ogg_stream_pageout)                                                                                      \
  X(ogg_page_eos)                                                                                            \
  X(ogg_sync_init)                                                                                           \
  X(ogg_sync_buffer)                                                                                         \
  X(ogg_sync_wrote)                                                                                          \
  X(ogg_sync_pageout)                                                                                        \
  X(ogg_stream_pagein)                                                                                       \
  X(ogg_stream_packetout)                                                                                    \
  X(ogg_sync_clear)                                                                                          \
  X(ogg_page_serialno)

// One pointer per bound function, named as the function.
struct TOggVorbisFunctions
{
// The pointer type is taken from the header's own declaration, so a call through the table is
// checked like a direct one. The leading :: is needed because the field has the same name as the
// function. decltype does not evaluate its operand, so naming the function here does not require
// linking to the library.
#define SONMIRA_POINTER(name) decltype(&::name) name = nullptr;
  SONMIRA_VORBIS_FUNCTIONS(SONMIRA_POINTER)
  SONMIRA_OGG_FUNCTIONS(SONMIRA_POINTER)
#undef SONMIRA_POINTER
};

// Binds the libraries (serialised between threads); true when every
// function is bound. A failed load is tried again by the next call.
bool LoadOggVorbisLibraries();
// The bound functions; valid after LoadOggVorbisLibraries answered true.
const TOggVorbisFunctions& OggVorbis();
// Frees "Vorbis", then "Ogg" (at shutdown).
void UnloadOggVorbisLibraries();
