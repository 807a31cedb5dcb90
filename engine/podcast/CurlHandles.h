#pragma once

// The libcurl handles of the podcast's transfers, each owned with its own
// deleter (CURL and CURLM are both void). libcurl is loaded and started by
// LoadCurl, which a transfer asks before it makes any handle.

#include "model/libraries/curl/CurlLibrary.h"

#include <memory>

struct TCurlEasyDeleter
{
  void operator()(CURL* easy) const { Curl().curl_easy_cleanup(easy); }
};
struct TCurlMultiDeleter
{
  void operator()(CURLM* multi) const { Curl().curl_multi_cleanup(multi); }
};
struct TCurlListDeleter
{
  void operator()(curl_slist* list) const { Curl().curl_slist_free_all(list); }
};
struct TCurlMimeDeleter
{
  void operator()(curl_mime* mime) const { Curl().curl_mime_free(mime); }
};

using TCurlEasy = std::unique_ptr<CURL, TCurlEasyDeleter>;
using TCurlMulti = std::unique_ptr<CURLM, TCurlMultiDeleter>;
using TCurlList = std::unique_ptr<curl_slist, TCurlListDeleter>;
using TCurlMime = std::unique_ptr<curl_mime, TCurlMimeDeleter>;

// Runs the transfer of the handle to its end, looking every 20 ms whether
// the user stopped it (the program repaints in between); false when
// stopped. Main thread.
bool RunCurlTransfer(CURLM* multi, CURL* easy, CURLcode& code, qint64 progressValue = 0);
