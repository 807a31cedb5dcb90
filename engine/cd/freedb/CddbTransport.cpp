#include "engine/cd/freedb/CddbTransport.h"

#include "engine/cd/freedb/FreeDbSettings.h"
#include "framework/appkit/TScopedProgress.h"
#include "framework/shell/AppLogging.h"
#include "model/libraries/curl/CurlLibrary.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUrl>

#include <memory>

namespace Cddb {

namespace {

// Between two looks at the transfer the program repaints and sees a cancel.
constexpr int kPollMs = 20;

struct TReceived
{
  QByteArray bytes;
  bool tooLarge = false;
};

size_t Receive(char* data, size_t size, size_t count, void* user)
{
  auto* received = static_cast<TReceived*>(user);
  const size_t bytes = size * count;
  if (received->bytes.size() + qsizetype(bytes) > kMaxReplyBytes) {
    received->tooLarge = true;
    return 0; // stops the transfer
  }
  received->bytes.append(data, qsizetype(bytes));
  return bytes;
}

// CURL and CURLM are both void, so each takes its own deleter.
struct TEasyDeleter
{
  void operator()(CURL* easy) const { Curl().curl_easy_cleanup(easy); }
};
struct TMultiDeleter
{
  void operator()(CURLM* multi) const { Curl().curl_multi_cleanup(multi); }
};
struct TListDeleter
{
  void operator()(curl_slist* list) const { Curl().curl_slist_free_all(list); }
};

QByteArray HeaderLine(const QByteArray& name, const QByteArray& value)
{
  // The values are the client's own or cleaned already; a line end left in
  // one would still add a header.
  QByteArray line = name + ": " + value;
  for (char& c : line) {
    if (c == '\r' || c == '\n' || c == '\0')
      c = ' ';
  }
  return line;
}

} // namespace

TPostReply PostRequest(const QString& path, const QByteArray& body, const THeaderList& headers)
{
  const TFreeDbSettings& settings = FreeDbSettings();
  const QUrl url(settings.server + QLatin1Char('/') + path, QUrl::TolerantMode);
  TPostReply reply;
  if (!url.isValid() || url.host().isEmpty() ||
      (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
    reply.status = EPostStatus::kBadServer;
    return reply;
  }

  // Without libcurl no request goes out: the server gives no answer.
  if (!LoadCurl()) {
    qCWarning(LogCd()) << "no query can be sent:" << CurlLoadError();
    return reply;
  }
  std::unique_ptr<CURL, TEasyDeleter> easy(Curl().curl_easy_init());
  std::unique_ptr<CURLM, TMultiDeleter> multi(Curl().curl_multi_init());
  curl_slist* list = nullptr;
  THeaderList all{{"Content-Type", "application/x-www-form-urlencoded"}, {"User-Agent", "toto"}};
  all += headers;
  for (const auto& [name, value] : all) {
    // "Name;" is how an empty header is sent.
    const QByteArray line = value.isEmpty() ? name + ';' : HeaderLine(name, value);
    list = Curl().curl_slist_append(list, line.constData());
  }
  list = Curl().curl_slist_append(list, "Expect:"); // no wait for a "100 Continue" first
  std::unique_ptr<curl_slist, TListDeleter> headerList(list);
  if (!easy || !multi || !list)
    return reply;

  TReceived received;
  const QByteArray address = url.toEncoded();
  CURL* handle = easy.get();
  Curl().curl_easy_setopt(handle, CURLOPT_URL, address.constData());
  Curl().curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  Curl().curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
  Curl().curl_easy_setopt(handle, CURLOPT_PROXY, ""); // the environment's proxy is not the user's choice here
  Curl().curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  Curl().curl_easy_setopt(handle, CURLOPT_POST, 1L);
  Curl().curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.constData());
  Curl().curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
  Curl().curl_easy_setopt(handle, CURLOPT_HTTPHEADER, list);
  Curl().curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, long(settings.timeoutMs));
  Curl().curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, long(settings.timeoutMs));
  Curl().curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Receive);
  Curl().curl_easy_setopt(handle, CURLOPT_WRITEDATA, &received);
  Curl().curl_multi_add_handle(multi.get(), handle);

  TScopedProgress progress(settings.timeoutMs,
                           QCoreApplication::translate("FreeDb", "Asking the FreeDB server..."));
  QElapsedTimer waited;
  waited.start();
  int running = 1;
  bool cancelled = false;
  // The transfer's own limit ends it; this one only guards against a
  // transfer that never reports its end.
  const qint64 limitMs = qint64(settings.timeoutMs) + 1000;
  while (running > 0 && waited.elapsed() < limitMs) {
    if (Curl().curl_multi_perform(multi.get(), &running) != CURLM_OK)
      break;
    if (running == 0)
      break;
    Curl().curl_multi_poll(multi.get(), nullptr, 0, kPollMs, nullptr);
    if (!NotifyProgress(0, waited.elapsed())) {
      cancelled = true;
      break;
    }
  }

  CURLcode code = CURLE_OK;
  int left = 0;
  while (CURLMsg* message = Curl().curl_multi_info_read(multi.get(), &left)) {
    if (message->msg == CURLMSG_DONE)
      code = message->data.result;
  }
  Curl().curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &reply.httpStatus);
  Curl().curl_multi_remove_handle(multi.get(), handle);

  if (cancelled)
    reply.status = EPostStatus::kCancelled;
  else if (received.tooLarge)
    reply.status = EPostStatus::kTooLarge;
  else if (code == CURLE_OPERATION_TIMEDOUT || running > 0)
    reply.status = EPostStatus::kTimedOut;
  else if (code != CURLE_OK || received.bytes.isEmpty())
    reply.status = EPostStatus::kNoAnswer;
  else if (reply.httpStatus < 200 || reply.httpStatus > 299)
    reply.status = EPostStatus::kHttpError;
  else {
    reply.status = EPostStatus::kReplied;
    reply.text = QString::fromUtf8(received.bytes);
  }
  return reply;
}

} // namespace Cddb
