#include "model/libraries/curl/CurlLibrary.h"

#include "foundation/core/TLibraryBinder.h"

namespace {

// The library's interface number, which its file and its Debian package
// (libcurl4) are named after.
constexpr const char kLibraryFile[] = "libcurl.so.4";

// Written by the binder while the library loads, read-only afterwards.
TCurl g_curl;

// Why the library cannot be used; empty once it is loaded and started.
QString Load()
{
  // Never unloaded: its global start cannot be undone while other threads
  // may still use it, so the binder stays for the rest of the run (kept
  // where the leak checker sees it).
  static auto* const binder =
      new TLibraryBinder({QString::fromLatin1(kLibraryFile)}, [](TLibraryBinder& symbols) {
#define SONMIRA_CURL_BIND(name) symbols.AddSymbol(#name, g_curl.name);
        SONMIRA_CURL_FUNCTIONS(SONMIRA_CURL_BIND)
#undef SONMIRA_CURL_BIND
      });
  if (const TLibraryBinding bound = binder->Bind(); !bound)
    return bound.ErrorText();
  if (const CURLcode started = g_curl.curl_global_init(CURL_GLOBAL_DEFAULT); started != CURLE_OK)
    return QStringLiteral("%1 could not start: %2")
        .arg(QString::fromLatin1(kLibraryFile), QString::fromUtf8(g_curl.curl_easy_strerror(started)));
  return {};
}

const QString& LoadError()
{
  static const QString error = Load();
  return error;
}

} // namespace

bool LoadCurl()
{
  return LoadError().isEmpty();
}

QString CurlLoadError()
{
  return LoadError();
}

const TCurl& Curl()
{
  return g_curl;
}
