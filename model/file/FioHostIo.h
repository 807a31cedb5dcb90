#pragma once
// The host table's file functions. A host file handle is a TFile opened by
// the host; a host writer is a TFile open for writing. The file-output task
// hands formats the same functions.
#include "model/file/FioApi.h"

#include <QString>

#include <array>
#include <functional>

class TFile;

inline FIO_TSource FioSourceOf(TFile* file)
{
  return static_cast<FIO_TSource>(file);
}

// 0 when exactly length bytes were read at the position, else -1.
int32_t FioHostRead(FIO_TSource source, int64_t position, void* buffer, int32_t length);
// 0 when written (a length of 0 writes nothing), -1 on a write error.
int32_t FioHostWrite(void* writer, int64_t position, const void* data, int32_t length);
// Size of the source, -1 without one.
int64_t FioHostGetSize(FIO_TSource source);
// No host source offers texts: the text stays empty.
void FioHostGetText(FIO_TBytes* text, FIO_TSource source, int32_t a, int32_t b, int32_t c, int32_t d);

// The ReplayGain values of the output a writer writes, for the encoder to
// ask when it closes: set before the encoder's end, cleared after. Any
// thread.
void FioSetReplayGain(void* writer, const std::array<float, 6>& loudness, const QString& outputName);
void FioClearReplayGain(void* writer);
// 1 with the values and the output's name when they were set for the writer.
int32_t FioHostReplayGain(void* writer, float* loudness, FIO_TBytes* outputName);

// Resolves the text variables of an output's texts: replaces the text and
// answers true when it changed.
using TFioTextResolver = std::function<bool(QByteArray& text)>;
// The resolver of the texts a writer's encoder asks for when it closes: set
// before the encoder's end, cleared after. Any thread.
void FioSetTextResolver(void* writer, TFioTextResolver resolver);
void FioClearTextResolver(void* writer);
// 1 with the resolved text when a resolver was set for the writer and it
// changed the text, else 0.
int32_t FioHostResolveText(void* writer, const FIO_TBytes* text, FIO_TBytes* resolved);
