/*
 * Sends an audio file and a generated XML description to a web service as one multipart POST
 * through libcurl, which is loaded on demand. UploadAudioFile writes the description, hands a
 * form-filling callback to Post and turns the outcome into success or an error text; the logout
 * goes through the same Post with another form. Two flags carry state between calls: one asks for
 * the logout at the end, the other drops the login request from later descriptions.
 */
#include "engine/podcast/SoundSharingUpload.h"

#include "engine/podcast/CurlHandles.h"
#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "framework/appkit/TScopedProgress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryFile>
#include <QUrl>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

constexpr char kServiceName[] = "Sound-sharing service";

// Set once a description is written, even if the post then fails; it alone decides whether a
// logout is sent.
bool g_used = false;
// Set only after a 2xx answer, so failed attempts keep asking for a login.
bool g_started = false;

// Only the address is read and written here; the token and the timeout are left out of the stored
// settings.
const TAutoSetting kSoundSharing(
    "SoundSharing",
    [](TTaggedInputStream& stream) {
      SoundSharingSettings().serviceAddress = stream.GetValue(QString(), "ServiceAddress");
    },
    [](TTaggedOutputStream& stream) {
      stream.SetValue(SoundSharingSettings().serviceAddress, "ServiceAddress");
    });

QString Tr(const char* text)
{
  return QCoreApplication::translate("Podcast", text);
}

// The language part of the locale's name: "de_DE" gives "de".
QString UiLanguage()
{
  return QLocale().name().section(QLatin1Char('_'), 0, 0);
}

// QUrl lowercases the scheme, so an address typed with HTTP in capitals passes too.
bool IsServiceAddress(const QUrl& url)
{
  return url.isValid() && !url.host().isEmpty() &&
         (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// Without a write callback libcurl would print the answer's body to standard output. The full byte
// count must be returned, as any other number makes libcurl abort the transfer with a write error.
size_t Discard(char*, size_t size, size_t count, void*)
{
  return size * count;
}

// One POST of the form to the path of the service; the HTTP status, or 0
// when no answer came.
struct TPostResult
{
  bool badAddress = false;
  QString unavailable; // why libcurl cannot be used
  bool finished = false;
  // Means something only when finished is true; its default says nothing about success.
  CURLcode code = CURLE_OK;
  long status = 0;
};

// Runs one blocking transfer. The callback builds the form, since a mime handle needs the easy
// handle that is created in here; user is passed through to it untouched and must stay valid for
// the call.
TPostResult Post(const QString& path, curl_mime* (*fill)(CURL*, void*), void* user, int timeoutMs)
{
  TPostResult result;
  const TSoundSharingSettings& settings = SoundSharingSettings();
  QString base = settings.serviceAddress.trimmed();
  // All trailing slashes go, since path brings its own: "host/api//" with "/upload" becomes
  // "host/api/upload".
  while (base.endsWith(QLatin1Char('/')))
    base.chop(1);
  const QUrl url(base + path, QUrl::StrictMode);
  if (!IsServiceAddress(url)) {
    result.badAddress = true;
    return result;
  }
  // Must succeed before the first use of Curl(). The address is checked earlier, so a bad one is
  // reported even where libcurl cannot be loaded.
  if (!LoadCurl()) {
    result.unavailable = CurlLoadError();
    return result;
  }
  TCurlEasy easy(Curl().curl_easy_init());
  TCurlMulti multi(Curl().curl_multi_init());
  if (!easy || !multi)
    return result;
  TCurlMime mime(fill(easy.get(), user));
  // The token goes in its header, never in the address.
  const QByteArray authorization = "Authorization: Bearer " + settings.token;
  // The inner append runs first and starts the list. "Expect:" with no value removes that header,
  // which spares the wait for a "100 Continue" before a large body. libcurl copies both strings
  // into the list, but the list itself must outlive the transfer.
  TCurlList headers(
      Curl().curl_slist_append(Curl().curl_slist_append(nullptr, authorization.constData()), "Expect:"));
  const QByteArray address = url.toEncoded();
  CURL* handle = easy.get();
  Curl().curl_easy_setopt(handle, CURLOPT_URL, address.constData());
  Curl().curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect is not followed, so the token and the file go to the configured address only; the
  // 3xx status comes back to the caller.
  Curl().curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
  // An empty string turns proxies off, including one named by the environment variables.
  Curl().curl_easy_setopt(handle, CURLOPT_PROXY, "");
  Curl().curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  Curl().curl_easy_setopt(handle, CURLOPT_MIMEPOST, mime.get());
  Curl().curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
  Curl().curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, long(timeoutMs));
  Curl().curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // Together with the limit above, this ends a transfer that stays under one byte per second for
  // this long; a slow upload that keeps moving has no total limit. 30000 ms gives 30 s. 500 ms
  // would divide to 0, which switches the check off, hence the minimum of 1.
  Curl().curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, long(std::max(1, timeoutMs / 1000)));
  Curl().curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Discard);
  result.finished = RunCurlTransfer(multi.get(), handle, result.code);
  Curl().curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &result.status);
  return result;
}

// Owns the encoded strings UploadForm points into, so it has to live until the form is built.
struct TUploadParts
{
  QByteArray descriptionFile;
  QByteArray audioFile;
  QByteArray title;
};

// The audio is named by path rather than loaded: libcurl reads it while sending, so both files
// must still be there during the transfer. The title is passed with its length and is copied.
curl_mime* UploadForm(CURL* easy, void* user)
{
  const auto* parts = static_cast<const TUploadParts*>(user);
  curl_mime* mime = Curl().curl_mime_init(easy);
  curl_mimepart* description = Curl().curl_mime_addpart(mime);
  Curl().curl_mime_name(description, "description");
  Curl().curl_mime_filedata(description, parts->descriptionFile.constData());
  Curl().curl_mime_type(description, "application/xml");
  curl_mimepart* title = Curl().curl_mime_addpart(mime);
  Curl().curl_mime_name(title, "title");
  Curl().curl_mime_data(title, parts->title.constData(), size_t(parts->title.size()));
  curl_mimepart* file = Curl().curl_mime_addpart(mime);
  Curl().curl_mime_name(file, "file");
  Curl().curl_mime_filedata(file, parts->audioFile.constData());
  Curl().curl_mime_type(file, "application/octet-stream");
  return mime;
}

curl_mime* LogoutForm(CURL* easy, void*)
{
  curl_mime* mime = Curl().curl_mime_init(easy);
  curl_mimepart* part = Curl().curl_mime_addpart(mime);
  Curl().curl_mime_name(part, "action");
  Curl().curl_mime_data(part, "logout", CURL_ZERO_TERMINATED);
  return mime;
}

} // namespace

// A function-local static exists from the first call on, so code that runs during static
// initialisation can use it too.
TSoundSharingSettings& SoundSharingSettings()
{
  static TSoundSharingSettings settings;
  return settings;
}

QByteArray UploadDescription(const QString& audioFile, bool requireLogin, const QString& language)
{
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("AudioExportDescription"));
  xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
  xml.writeStartElement(QStringLiteral("Application"));
  xml.writeTextElement(QStringLiteral("ProductFamily"), QStringLiteral("Sonmira"));
  xml.writeTextElement(QStringLiteral("Name"), QStringLiteral("Sonmira Quenby"));
  xml.writeTextElement(QStringLiteral("MajorVersion"), QStringLiteral("9"));
  xml.writeTextElement(QStringLiteral("MinorVersion"), QStringLiteral("0"));
  xml.writeTextElement(QStringLiteral("ReleaseNumber"), QStringLiteral("35"));
  xml.writeTextElement(QStringLiteral("Language"), language);
  xml.writeEndElement();
  xml.writeStartElement(QStringLiteral("Configuration"));
  xml.writeTextElement(QStringLiteral("RequireLogin"),
                       requireLogin ? QStringLiteral("true") : QStringLiteral("false"));
  xml.writeEndElement();
  xml.writeStartElement(QStringLiteral("Track"));
  xml.writeTextElement(QStringLiteral("Path"), QFileInfo(audioFile).absoluteFilePath());
  // Only the last suffix is cut: "live.take2.wav" becomes "live.take2". The form's title is made
  // the same way.
  xml.writeTextElement(QStringLiteral("MediaTrackTitle"), QFileInfo(audioFile).completeBaseName());
  xml.writeStartElement(QStringLiteral("Publishers"));
  xml.writeStartElement(QStringLiteral("Publisher"));
  xml.writeAttribute(QStringLiteral("name"), QStringLiteral("soundcloud"));
  // Closes Publisher, Publishers, Track and the root element, in that order.
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  return bytes;
}

TResult<void> CheckUploadableAudioFile(bool hasUserFileName, bool hasUnsavedChanges, bool isDualMono)
{
  // Tested first, so an unsaved dual mono document is told to save before it hears about the
  // channels.
  if (!hasUserFileName || hasUnsavedChanges)
    return TError{Tr("You have to save the file before you can upload it.")};
  if (isDualMono)
    return TError{Tr("The audio consists of two mono files. Only standard stereo files can be uploaded.")};
  return {};
}

TResult<void> UploadAudioFile(const QString& audioFile)
{
  if (!QFileInfo(audioFile).isFile())
    return TError{};
  // Kept in the temporary folder, as the description of what was sent.
  QTemporaryFile description(QDir::temp().filePath(QStringLiteral("upload-XXXXXX.xml")));
  description.setAutoRemove(false);
  if (!description.open())
    return TError{};
  description.write(UploadDescription(audioFile, !g_started, UiLanguage()));
  // Closing flushes the XML to disk; libcurl opens the file by name later and would otherwise risk
  // reading an incomplete one.
  description.close();
  g_used = true;

  TUploadParts parts{QFile::encodeName(description.fileName()),
                     QFile::encodeName(QFileInfo(audioFile).absoluteFilePath()),
                     QFileInfo(audioFile).completeBaseName().toUtf8()};
  TScopedProgress progress(0, Tr("Uploading \"%1\"...").arg(QFileInfo(audioFile).fileName()));
  const TPostResult posted =
      Post(QStringLiteral("/upload"), &UploadForm, &parts, SoundSharingSettings().timeoutMs);
  const QString failed = Tr("Error") + QStringLiteral(" (") + Tr(kServiceName) + QLatin1Char(')');
  // The order of the tests matters: a bad address or an unavailable libcurl also leaves finished
  // false, and would pass for a cancelled upload if that were tested first.
  if (posted.badAddress)
    return TError{failed + QStringLiteral("\n\n") +
                  Tr("The address of the service \"%1\" is not an http or https address.")
                      .arg(SoundSharingSettings().serviceAddress)};
  if (!posted.unavailable.isEmpty())
    return TError{failed + QStringLiteral("\n\n") +
                  Tr("The upload cannot be started (%1).").arg(posted.unavailable)};
  if (!posted.finished)
    return TError::Cancelled();
  if (posted.code != CURLE_OK)
    return TError{failed + QStringLiteral("\n\n") +
                  QString::fromUtf8(Curl().curl_easy_strerror(posted.code))};
  // Since redirects are not followed, a 302 ends here as a failure as well.
  if (posted.status < 200 || posted.status > 299)
    return TError{failed + QStringLiteral("\n\n") + Tr("The service answered %1.").arg(posted.status)};
  g_started = true;
  return {};
}

// With the default timeout of 30000 the limit becomes 3000 ms; a smaller setting is kept. It
// bounds the connection and a stall separately. The flags stay set, so a second call would post
// again.
void LogoutUploadHelper()
{
  if (!g_used)
    return;
  // At the end of the program the wait is short: a service that does not
  // answer must not hold the program open.
  (void)Post(QStringLiteral("/logout"), &LogoutForm, nullptr,
             std::min(SoundSharingSettings().timeoutMs, 3000));
}

bool SoundSharingWasUsed()
{
  return g_used;
}
bool SoundSharingHasStarted()
{
  return g_started;
}
void ResetSoundSharingFlags()
{
  g_used = g_started = false;
}
