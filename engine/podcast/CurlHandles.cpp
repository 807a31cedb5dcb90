/*
 * Drives one libcurl transfer through a multi handle in short polls, so that NotifyProgress gets a
 * turn between two looks and can stop it.
 */
#include "engine/podcast/CurlHandles.h"

#include "framework/appkit/TScopedProgress.h"

bool RunCurlTransfer(CURLM* multi, CURL* easy, CURLcode& code, qint64 progressValue)
{
  constexpr int kPollMs = 20;
  code = CURLE_OK;
  bool stopped = false;
  Curl().curl_multi_add_handle(multi, easy);
  int running = 1;
  while (running > 0) {
    if (Curl().curl_multi_perform(multi, &running) != CURLM_OK || running == 0)
      break;
    Curl().curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    if (!NotifyProgress(0, progressValue)) {
      stopped = true;
      break;
    }
  }
  int left = 0;
  // A stopped transfer has no finished message, so code stays CURLE_OK and only the return value
  // tells.
  while (CURLMsg* message = Curl().curl_multi_info_read(multi, &left))
    if (message->msg == CURLMSG_DONE)
      code = message->data.result;
  Curl().curl_multi_remove_handle(multi, easy);
  return !stopped;
}
