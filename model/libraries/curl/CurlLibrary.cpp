#include "model/libraries/curl/CurlLibrary.h"

#include <dlfcn.h>

#include <type_traits>

namespace {

// The library's interface number, which its file and its Debian package
// (libcurl4) are named after.
constexpr const char kLibraryFile[] = "libcurl.so.4";

struct TLoaded
{
  TCurl functions;
  QString error;
};

TLoaded Load()
{
  TLoaded loaded;
  TCurl& f = loaded.functions;
  // Its symbols stay local to it, and it stays loaded for the rest of the
  // run: its global start cannot be undone while other threads may use it.
  void* library = ::dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    loaded.error =
        QStringLiteral("%1: %2").arg(QString::fromLatin1(kLibraryFile), QString::fromLocal8Bit(::dlerror()));
    return loaded;
  }
  bool found = true;
  auto bind = [&](const char* name, auto& pointer) {
    void* symbol = ::dlsym(library, name);
    pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(symbol);
    if (!symbol && found) {
      found = false;
      loaded.error = QStringLiteral("%1 is missing from %2")
                         .arg(QString::fromLatin1(name), QString::fromLatin1(kLibraryFile));
    }
  };
#define SONMIRA_CURL_BIND(name) bind(#name, f.name);
  SONMIRA_CURL_FUNCTIONS(SONMIRA_CURL_BIND)
#undef SONMIRA_CURL_BIND
  if (!found)
    return loaded;
  if (const CURLcode started = f.curl_global_init(CURL_GLOBAL_DEFAULT); started != CURLE_OK)
    loaded.error =
        QStringLiteral("%1 could not start: %2")
            .arg(QString::fromLatin1(kLibraryFile), QString::fromUtf8(f.curl_easy_strerror(started)));
  return loaded;
}

const TLoaded& Loaded()
{
  static const TLoaded loaded = Load();
  return loaded;
}

} // namespace

bool LoadCurl()
{
  return Loaded().error.isEmpty();
}

QString CurlLoadError()
{
  return Loaded().error;
}

const TCurl& Curl()
{
  return Loaded().functions;
}
