#pragma once
// libcurl, loaded the first time a transfer needs it rather than with the
// program: it brings some twenty-five libraries of its own (TLS, Kerberos,
// LDAP, SSH, compression), whose loading and relocation took a few
// milliseconds of every start, for transfers most sessions never make.
// Everything of libcurl the program calls goes through the table below; its
// types and constants still come from libcurl's header.
#include <curl/curl.h>

#include <QString>

// Each function of libcurl the program calls.
#define SONMIRA_CURL_FUNCTIONS(X)                                                                            \
  X(curl_easy_cleanup)                                                                                       \
  X(curl_easy_getinfo)                                                                                       \
  X(curl_easy_init)                                                                                          \
  X(curl_easy_reset)                                                                                         \
  X(curl_easy_setopt)                                                                                        \
  X(curl_easy_strerror)                                                                                      \
  X(curl_global_init)                                                                                        \
  X(curl_mime_addpart)                                                                                       \
  X(curl_mime_data)                                                                                          \
  X(curl_mime_filedata)                                                                                      \
  X(curl_mime_free)                                                                                          \
  X(curl_mime_init)                                                                                          \
  X(curl_mime_name)                                                                                          \
  X(curl_mime_type)                                                                                          \
  X(curl_multi_add_handle)                                                                                   \
  X(curl_multi_cleanup)                                                                                      \
  X(curl_multi_info_read)                                                                                    \
  X(curl_multi_init)                                                                                         \
  X(curl_multi_perform)                                                                                      \
  X(curl_multi_poll)                                                                                         \
  X(curl_multi_remove_handle)                                                                                \
  X(curl_slist_append)                                                                                       \
  X(curl_slist_free_all)

struct TCurl
{
#define SONMIRA_CURL_POINTER(name) decltype(&::name) name = nullptr;
  SONMIRA_CURL_FUNCTIONS(SONMIRA_CURL_POINTER)
#undef SONMIRA_CURL_POINTER
};

// Loads the library and starts it once (any thread); false when it cannot
// be loaded or started, with the cause in CurlLoadError.
bool LoadCurl();
// What could not be loaded and why; empty once the library loaded.
QString CurlLoadError();
// The functions, once LoadCurl answered true.
const TCurl& Curl();
