/*
 * Sends the tasks of a set one after another through one TFtpSession and reports which files went
 * out and which were already there. Each task passes a name check, a check of the local file and,
 * on request, a Probe of the remote one before Store sends it. The first failure or a cancel ends
 * the whole upload, while files sent before it stay on the server. Every way out of UploadFiles
 * first deletes the temporary local files.
 */
#include "engine/podcast/FtpUpload.h"

#include "engine/podcast/CurlHandles.h"
#include "engine/podcast/PodcastFeed.h"

#include "framework/appkit/TScopedProgress.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("Podcast", text);
}

struct TFileCloser
{
  void operator()(std::FILE* file) const { std::fclose(file); }
};

enum class ETransferEnd
{
  kDone,
  kCancelled,
  kFailed,
};

struct TTransfer
{
  // Starts as failed, so that Store can return it untouched when the local file does not open.
  ETransferEnd end = ETransferEnd::kFailed;
  CURLcode code = CURLE_OK;
  long ftpReply = 0;
};

// Claims every byte as taken; a smaller count would make libcurl abort the transfer.
size_t Discard(char*, size_t size, size_t count, void*)
{
  return size * count;
}

struct TSource
{
  std::FILE* file;
  qint64 sent = 0;
};

// A return of 0 at the end of the file tells libcurl that the upload has no more data.
size_t ReadSource(char* buffer, size_t size, size_t count, void* user)
{
  auto* source = static_cast<TSource*>(user);
  const size_t read = std::fread(buffer, 1, size * count, source->file);
  source->sent += qint64(read);
  return read;
}

// A name the server takes as one file of the folder: no separators, no
// folder references, no control characters that would end an FTP command.
bool IsPlainRemoteName(const QByteArray& name)
{
  if (name.isEmpty() || name == "." || name == ".." || name.contains('/') || name.contains('\\'))
    return false;
  // The name is put unencoded into the rename and delete commands, which go to libcurl as C
  // strings, so a NUL would cut them short.
  for (char c : name)
    if (c == '\r' || c == '\n' || c == '\0')
      return false;
  return true;
}

// The handles serve all transfers of one upload, which lets libcurl keep the connection open
// between files. The set is held by reference and must outlive the session.
class TFtpSession
{
public:
  explicit TFtpSession(const TUploadFileSet& set) : m_set(set)
  {
    // Both handles stay null without the library, which IsReady then reports; no other method may
    // be called in that state.
    if (!LoadCurl())
      return;
    m_easy.reset(Curl().curl_easy_init());
    m_multi.reset(Curl().curl_multi_init());
    m_base = "ftp://" + set.host + '/';
    // Each part is encoded on its own so that the slashes between them survive. Empty parts and
    // folder references drop out: "/a//b/../c" becomes "a/b/c/".
    for (const QByteArray& part : set.remoteFolder.split('/'))
      if (!part.isEmpty() && part != "." && part != "..")
        m_base += QUrl::toPercentEncoding(QString::fromLatin1(part)) + '/';
  }

  bool IsReady() const { return m_easy && m_multi; }

  // The size and time of the remote file; false when it is not there.
  bool Probe(const QByteArray& name, qint64& size, qint64& time, TTransfer& transfer)
  {
    Prepare(name);
    // Without a body libcurl only asks for the file's size and time and downloads nothing.
    Curl().curl_easy_setopt(m_easy.get(), CURLOPT_NOBODY, 1L);
    Curl().curl_easy_setopt(m_easy.get(), CURLOPT_FILETIME, 1L);
    transfer = Run();
    if (transfer.end != ETransferEnd::kDone)
      return false;
    // Stays -1 when the server tells no size, and the file then counts as not there. An unknown
    // time also stays -1.
    curl_off_t length = -1;
    Curl().curl_easy_getinfo(m_easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    curl_off_t fileTime = -1;
    Curl().curl_easy_getinfo(m_easy.get(), CURLINFO_FILETIME_T, &fileTime);
    size = qint64(length);
    time = qint64(fileTime);
    return length >= 0;
  }

  // Sends the file under its part name and renames it.
  TTransfer Store(const QString& localFile, const QByteArray& name)
  {
    TTransfer transfer;
    std::unique_ptr<std::FILE, TFileCloser> file(std::fopen(QFile::encodeName(localFile).constData(), "rb"));
    if (!file)
      return transfer;
    const QByteArray part = FtpPartName(name);
    Prepare(part);
    // libcurl keeps only pointers to the source and the command list, so both must live until Run
    // returns. The next Prepare clears them from the handle.
    TSource source{file.get()};
    // These commands run only after a complete transfer. For "a.mp3" the data goes to
    // "a.mp3.part", then RNFR names that file and RNTO, which must follow at once, gives it the
    // name "a.mp3".
    TCurlList rename(Curl().curl_slist_append(Curl().curl_slist_append(nullptr, ("RNFR " + part).constData()),
                                              ("RNTO " + name).constData()));
    Curl().curl_easy_setopt(m_easy.get(), CURLOPT_UPLOAD, 1L);
    Curl().curl_easy_setopt(m_easy.get(), CURLOPT_READFUNCTION, &ReadSource);
    Curl().curl_easy_setopt(m_easy.get(), CURLOPT_READDATA, &source);
    Curl().curl_easy_setopt(m_easy.get(), CURLOPT_INFILESIZE_LARGE, curl_off_t(QFileInfo(localFile).size()));
    // Makes missing folders and then tries to enter them again, which also works when another
    // client made one in the meantime.
    Curl().curl_easy_setopt(m_easy.get(), CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
    Curl().curl_easy_setopt(m_easy.get(), CURLOPT_POSTQUOTE, rename.get());
    m_source = &source;
    transfer = Run();
    m_source = nullptr;
    return transfer;
  }

  // Removes what a failed transfer left under the part name, when the
  // server can still be reached; a retry replaces it otherwise.
  void RemovePart(const QByteArray& name)
  {
    const QByteArray part = FtpPartName(name);
    Prepare(QByteArray());
    Curl().curl_easy_setopt(m_easy.get(), CURLOPT_NOBODY, 1L);
    // The asterisk lets the command fail without an error, as when no part file was left. The
    // result of the run is ignored too, so the caller still reports the first failure.
    TCurlList remove(Curl().curl_slist_append(nullptr, ("*DELE " + part).constData()));
    Curl().curl_easy_setopt(m_easy.get(), CURLOPT_POSTQUOTE, remove.get());
    Run();
  }

private:
  // Must come before the options of each transfer. The reset drops what the last one set, such as
  // NOBODY or its POSTQUOTE list, but keeps open connections.
  void Prepare(const QByteArray& name)
  {
    CURL* easy = m_easy.get();
    Curl().curl_easy_reset(easy);
    m_url = m_base + QUrl::toPercentEncoding(QString::fromUtf8(name));
    Curl().curl_easy_setopt(easy, CURLOPT_URL, m_url.constData());
    Curl().curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
    Curl().curl_easy_setopt(easy, CURLOPT_PROXY, "");
    Curl().curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Given apart from the address, so that no address the program shows
    // or logs carries them.
    Curl().curl_easy_setopt(easy, CURLOPT_USERNAME, m_set.userName.constData());
    Curl().curl_easy_setopt(easy, CURLOPT_PASSWORD, m_set.password.constData());
    Curl().curl_easy_setopt(easy, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    // Active mode: the server connects back, and "-" lets libcurl pick this machine's address.
    if (!m_set.passiveMode)
      Curl().curl_easy_setopt(easy, CURLOPT_FTPPORT, "-");
    Curl().curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(m_set.timeoutMs));
    // libcurl takes whole seconds here, and 0 would not mean a short wait, hence the minimum:
    // 30000 ms gives 30, 500 ms gives 1.
    Curl().curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(std::max(1, m_set.timeoutMs / 1000)));
    // Together with the time below, a transfer slower than one byte a second for that long ends as
    // timed out.
    Curl().curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    Curl().curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long(std::max(1, m_set.timeoutMs / 1000)));
    Curl().curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
  }

  TTransfer Run()
  {
    TTransfer transfer;
    CURL* easy = m_easy.get();
    const bool finished = RunCurlTransfer(m_multi.get(), easy, transfer.code, m_source ? m_source->sent : 0);
    // Read after failures as well, since TransferError tells a full server by this reply.
    Curl().curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &transfer.ftpReply);
    if (!finished)
      transfer.end = ETransferEnd::kCancelled;
    else
      transfer.end = transfer.code == CURLE_OK ? ETransferEnd::kDone : ETransferEnd::kFailed;
    return transfer;
  }

  const TUploadFileSet& m_set;
  TCurlEasy m_easy;
  TCurlMulti m_multi;
  QByteArray m_base;
  QByteArray m_url;
  TSource* m_source = nullptr;
};

// The curl code is looked at first, as it names login and connection troubles most exactly; the
// server's reply decides only among the rest.
TError TransferError(const TTransfer& transfer, const TUploadFileSet& set, const QString& file)
{
  const QString host = QString::fromLatin1(set.host);
  const QString name = QFileInfo(file).fileName();
  switch (transfer.code) {
  case CURLE_LOGIN_DENIED:
    return TError{Tr("The FTP server \"%1\" refused the login of \"%2\".\n\nCheck the user name and the "
                     "password in the FTP settings.")
                      .arg(host, QString::fromLatin1(set.userName))};
  case CURLE_COULDNT_RESOLVE_HOST:
  case CURLE_COULDNT_CONNECT:
    return TError{Tr("The FTP server \"%1\" cannot be reached.").arg(host)};
  case CURLE_OPERATION_TIMEDOUT:
    return TError{Tr("The FTP server \"%1\" did not answer in time while \"%2\" was sent.").arg(host, name)};
  default:
    break;
  }
  // 452 and 552: the server has no room (or the user's quota is used up).
  if (transfer.ftpReply == 452 || transfer.ftpReply == 552)
    return TError{Tr("The FTP server \"%1\" has no room left for \"%2\".").arg(host, name)};
  return TError{Tr("The connection to the FTP server \"%1\" was lost while \"%2\" was sent.\n\n%3")
                    .arg(host, name, QString::fromUtf8(Curl().curl_easy_strerror(transfer.code)))};
}

} // namespace

QByteArray FtpPartName(const QByteArray& remoteFileName)
{
  return remoteFileName + ".part";
}

TResult<TUploadReport> UploadFiles(const TUploadFileSet& set)
{
  auto removeTemporaries = [&set] {
    for (const TFtpFileTask& task : set.tasks)
      if (task.temporary)
        QFile::remove(task.localFile);
  };
  TScopedProgress progress(0, Tr("Uploading to \"%1\"...").arg(QString::fromLatin1(set.host)));
  TFtpSession session(set);
  if (!session.IsReady()) {
    removeTemporaries();
    // Asked again only to tell a library that did not load, which has an error text, from handles
    // that could not be made.
    if (!LoadCurl())
      return TError{Tr("The FTP upload cannot be started (%1).").arg(CurlLoadError())};
    return TError{Tr("The FTP upload cannot be started.")};
  }
  TUploadReport report;
  for (const TFtpFileTask& task : set.tasks) {
    if (!IsPlainRemoteName(task.remoteFileName)) {
      removeTemporaries();
      return TError{Tr("The file \"%1\" cannot be sent under the name \"%2\".")
                        .arg(task.localFile, QString::fromUtf8(task.remoteFileName))};
    }
    const QFileInfo local(task.localFile);
    if (!local.isFile()) {
      removeTemporaries();
      return TError{MissingPodcastFileText(task.localFile)};
    }
    progress.SetText(Tr("Uploading \"%1\"...").arg(local.fileName()));
    if (task.onlyWhenChanged) {
      qint64 size = -1;
      qint64 time = -1;
      TTransfer probe;
      const bool there = session.Probe(task.remoteFileName, size, time, probe);
      if (probe.end == ETransferEnd::kCancelled) {
        removeTemporaries();
        return TError::Cancelled();
      }
      // With these ends Store would fail in the same way, so the upload stops here. Other
      // failures, such as a missing remote file, go on to Store.
      if (probe.code == CURLE_LOGIN_DENIED || probe.code == CURLE_COULDNT_CONNECT ||
          probe.code == CURLE_COULDNT_RESOLVE_HOST || probe.code == CURLE_OPERATION_TIMEDOUT) {
        removeTemporaries();
        return TransferError(probe, set, task.localFile);
      }
      // Both must hold: a local file of 5000 bytes changed at second 1000 is skipped for a remote
      // one of 5000 bytes from second 1200, but sent for one from second 900. An unknown remote
      // time of -1 leads to sending.
      if (there && size == local.size() && time >= local.lastModified().toSecsSinceEpoch()) {
        report.unchanged << task.localFile;
        continue;
      }
    }
    const TTransfer stored = session.Store(task.localFile, task.remoteFileName);
    if (stored.end != ETransferEnd::kDone) {
      // After a refused login or connection no part file can have been made, and another try would
      // only cost a further wait. A cancelled transfer does get its part removed.
      if (stored.code != CURLE_LOGIN_DENIED && stored.code != CURLE_COULDNT_CONNECT)
        session.RemovePart(task.remoteFileName);
      removeTemporaries();
      if (stored.end == ETransferEnd::kCancelled)
        return TError::Cancelled();
      return TransferError(stored, set, task.localFile);
    }
    report.sent << task.localFile;
  }
  removeTemporaries();
  return report;
}
