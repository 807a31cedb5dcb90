#pragma once
// LAME, the MP3 encoder library the program loads at run time and never
// links. It is looked for in the application's own library folder, then as
// the distribution's library, each by its full path, so nothing is ever
// loaded from the current folder or a document's folder; a file that
// another user could have put there or could change is refused. A library
// that exports LAME's "be" stream functions is driven through them; for one
// that does not (Debian's), the be layer below supplies them over its
// lame_* functions.
#include "foundation/core/TResult.h"
#include "model/codecs/LameStreamConfig.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <memory>

class QLibrary;

// Where LAME is looked for, in order.
QStringList LameLibraryCandidates();
// The first candidate that exists, or an empty name when none does; an
// error naming the file when the first existing one may not be loaded.
TResult<QString> FindLameLibrary(const QStringList& candidates = LameLibraryCandidates());

class TLameLibrary
{
public:
  explicit TLameLibrary(QStringList candidates = LameLibraryCandidates());
  ~TLameLibrary();
  TLameLibrary(const TLameLibrary&) = delete;
  TLameLibrary& operator=(const TLameLibrary&) = delete;

  // Whether a library file exists at one of the places, without loading it;
  // the first answer is kept.
  bool IsAvailable();
  // Loads the library found and binds its functions: the five be functions
  // when it exports them, else every lame_* function the be layer calls. A
  // no-op when loaded.
  TStatus Load();
  void Unload();
  bool IsLoaded() const { return m_entries != nullptr; }
  bool HasBeFunctions() const;
  // The file loaded, empty when none is.
  QString FileName() const;
  // A function of the loaded library by name, null when there is none.
  void* Resolve(const char* name) const;

  struct TEntries;
  const TEntries& Entries() const { return *m_entries; }

private:
  const QStringList m_candidates;
  int m_available = -1; // unknown until asked
  std::unique_ptr<QLibrary> m_library;
  std::unique_ptr<TEntries> m_entries;
};

// The process's LAME: looked for and loaded once, kept until shutdown.
TLameLibrary& ProcessLameLibrary();
bool IsLameAvailable();
bool LoadLameLibrary();
void UnloadLameLibrary();
// Why the process's LAME did not load; empty when it did or was not tried.
QString LameLoadError();

// The be layer: the library's own be functions when it has them, else the
// same calls over its lame_* functions. Each answers 0 on success.
// Sets up a stream from the record; samples per chunk (all channels of one
// MPEG frame) and the largest output of one chunk come back.
uint32_t LameInitStream(const TLameLibrary& library, TLameStreamConfig* config, uint32_t* samplesPerChunk,
                        uint32_t* outputSize, TLameStream* stream);
// Encodes interleaved 16-bit samples; kLameStreamError with no bytes when
// LAME reports an error.
uint32_t LameEncodeChunk(const TLameLibrary& library, TLameStream stream, uint32_t samples,
                         const int16_t* input, uint8_t* output, uint32_t* outputBytes);
// Flushes what the stream still holds.
uint32_t LameDeinitStream(const TLameLibrary& library, TLameStream stream, uint8_t* output,
                          uint32_t* outputBytes);
// Ends the stream and frees it.
uint32_t LameCloseStream(const TLameLibrary& library, TLameStream stream);
void LameVersion(const TLameLibrary& library, TLameVersionRecord* version);
// The finished first frame of a flushed stream of the lame_* layer (its
// delay, padding and length, in the placeholder it began with): the bytes
// written into the buffer, 0 when there is none.
size_t LameTagFrame(const TLameLibrary& library, TLameStream stream, uint8_t* buffer, size_t capacity);
