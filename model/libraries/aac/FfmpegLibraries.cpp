#include "model/libraries/aac/FfmpegLibraries.h"

#include <dlfcn.h>

#include <type_traits>

namespace {

struct TLoaded
{
  TFfmpeg functions;
  QString error;
};

// The file of each library as the headers the codec was built with name it
// (the major version is the library's interface).
QByteArray LibraryFile(const char* stem, unsigned version)
{
  return QByteArray(stem) + ".so." + QByteArray::number(AV_VERSION_MAJOR(version));
}

// Opens one library; its symbols stay local to it, and it stays loaded for
// the rest of the run (FFmpeg keeps codec tables that outlive any one use).
void* OpenLibrary(const QByteArray& file, QString& error)
{
  void* library = ::dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
  if (!library)
    error = QStringLiteral("%1: %2").arg(QString::fromLatin1(file), QString::fromLocal8Bit(::dlerror()));
  return library;
}

TLoaded Load()
{
  TLoaded loaded;
  TFfmpeg& f = loaded.functions;
  QString& error = loaded.error;
  bool found = true;
  auto bind = [&](void* library, const char* name, auto& pointer) {
    void* symbol = library ? ::dlsym(library, name) : nullptr;
    pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(symbol);
    if (!symbol && found) {
      found = false;
      error = QStringLiteral("%1 is missing from FFmpeg's libraries").arg(QString::fromLatin1(name));
    }
  };
  // In the order they depend on one another.
  void* util = OpenLibrary(LibraryFile("libavutil", LIBAVUTIL_VERSION_INT), error);
  void* codec = util ? OpenLibrary(LibraryFile("libavcodec", LIBAVCODEC_VERSION_INT), error) : nullptr;
  void* format = codec ? OpenLibrary(LibraryFile("libavformat", LIBAVFORMAT_VERSION_INT), error) : nullptr;
  if (!format)
    return loaded;
#define SONMIRA_FFMPEG_BIND_UTIL(name) bind(util, #name, f.name);
#define SONMIRA_FFMPEG_BIND_CODEC(name) bind(codec, #name, f.name);
#define SONMIRA_FFMPEG_BIND_FORMAT(name) bind(format, #name, f.name);
  SONMIRA_FFMPEG_UTIL_FUNCTIONS(SONMIRA_FFMPEG_BIND_UTIL)
  SONMIRA_FFMPEG_CODEC_FUNCTIONS(SONMIRA_FFMPEG_BIND_CODEC)
  SONMIRA_FFMPEG_FORMAT_FUNCTIONS(SONMIRA_FFMPEG_BIND_FORMAT)
#undef SONMIRA_FFMPEG_BIND_UTIL
#undef SONMIRA_FFMPEG_BIND_CODEC
#undef SONMIRA_FFMPEG_BIND_FORMAT
  if (!found)
    return loaded;
  // FFmpeg writes nothing to the program's error output.
  f.av_log_set_level(AV_LOG_QUIET);
  return loaded;
}

const TLoaded& Loaded()
{
  static const TLoaded loaded = Load();
  return loaded;
}

} // namespace

bool LoadFfmpeg()
{
  return Loaded().error.isEmpty();
}

QString FfmpegLoadError()
{
  return Loaded().error;
}

const TFfmpeg& Ffmpeg()
{
  return Loaded().functions;
}
