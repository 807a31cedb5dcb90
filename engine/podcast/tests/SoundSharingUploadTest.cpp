// The upload to the sound-sharing service against an HTTP server on
// 127.0.0.1 that records each request: the form's parts with the file's
// bytes and the description, the token only in its header, the login
// asked for until an upload went through, and the logout only after use.
#include "engine/podcast/SoundSharingUpload.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// A python3 HTTP server answering every POST with the status in the file
// "status" and keeping each request as <n>.json (path, headers) and <n>.body.
class TRecordingHttpServer
{
public:
  TRecordingHttpServer()
  {
    QFile script(m_folder.filePath("server.py"));
    if (!script.open(QIODevice::WriteOnly))
      return;
    script.write(R"py(
import http.server, json, os, sys, threading
folder = sys.argv[1]
count = [0]
def stop_with_the_test():
    sys.stdin.read()
    os._exit(0)
threading.Thread(target=stop_with_the_test, daemon=True).start()
class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get('Content-Length', '0')))
        count[0] += 1
        base = os.path.join(folder, str(count[0]))
        with open(base + '.body', 'wb') as f:
            f.write(body)
        with open(base + '.json', 'w') as f:
            json.dump({'path': self.path, 'headers': dict(self.headers.items())}, f)
        with open(os.path.join(folder, 'status')) as f:
            status = int(f.read())
        self.send_response(status)
        self.send_header('Content-Length', '0')
        self.end_headers()
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(('127.0.0.1', 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
)py");
    script.close();
    SetStatus(200);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3",
                    {script.fileName(), m_folder.path()});
    while (m_port == 0 && m_process.waitForReadyRead(20000))
      if (m_process.canReadLine())
        m_port = m_process.readLine().trimmed().toInt();
  }
  ~TRecordingHttpServer()
  {
    m_process.closeWriteChannel();
    m_process.kill();
    m_process.waitForFinished(5000);
  }
  bool IsRunning() const { return m_port > 0; }
  QString Address() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }
  void SetStatus(int status) const
  {
    QFile file(m_folder.filePath("status"));
    if (file.open(QIODevice::WriteOnly))
      file.write(QByteArray::number(status));
  }
  int RequestCount() const
  {
    int n = 0;
    while (QFile::exists(m_folder.filePath(QStringLiteral("%1.json").arg(n + 1))))
      ++n;
    return n;
  }
  QJsonObject Request(int n) const
  {
    QFile file(m_folder.filePath(QStringLiteral("%1.json").arg(n)));
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
  }
  QByteArray Body(int n) const
  {
    QFile file(m_folder.filePath(QStringLiteral("%1.body").arg(n)));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
  }

private:
  QTemporaryDir m_folder;
  QProcess m_process;
  int m_port = 0;
};

// The parts of a multipart form, by their names.
std::map<QByteArray, QByteArray> FormParts(const QByteArray& contentType, const QByteArray& body)
{
  std::map<QByteArray, QByteArray> parts;
  const QByteArray boundary = "--" + contentType.mid(contentType.indexOf("boundary=") + 9);
  int from = body.indexOf(boundary);
  while (from >= 0) {
    const int start = from + boundary.size() + 2;
    const int next = body.indexOf("\r\n" + boundary, start);
    if (next < 0)
      break;
    const QByteArray part = body.mid(start, next - start);
    const int headEnd = part.indexOf("\r\n\r\n");
    const QByteArray head = part.left(headEnd);
    const int name = head.indexOf("name=\"") + 6;
    parts[head.mid(name, head.indexOf('"', name) - name)] = part.mid(headEnd + 4);
    from = next + 2;
  }
  return parts;
}

class SoundSharingUpload : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_server.IsRunning()) << "python3 did not start the test server";
    ResetSoundSharingFlags();
    SoundSharingSettings().serviceAddress = m_server.Address();
    SoundSharingSettings().token = "tok-5e1d";
    m_audio = QDir(m_folder.path()).filePath("Take 2.wav");
    QFile file(m_audio);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("RIFF\0\0\0\0WAVE", 12) + QByteArray(5000, '\x5a') + QByteArray("\r\n--x\0", 6));
  }
  void TearDown() override
  {
    SoundSharingSettings() = TSoundSharingSettings();
    ResetSoundSharingFlags();
  }
  QByteArray Bytes(const QString& name) const
  {
    QFile file(name);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
  }

  TRecordingHttpServer m_server;
  QTemporaryDir m_folder;
  QString m_audio;
};

TEST_F(SoundSharingUpload, TheFormCarriesTheFileAndItsDescriptionAndTheLoginIsAskedUntilAnUploadWent)
{
  m_server.SetStatus(500);
  const TResult<void> refused = UploadAudioFile(m_audio);
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.Error().text.startsWith("Error (Sound-sharing service)"))
      << refused.Error().text.toStdString();
  EXPECT_FALSE(refused.Error().text.contains("tok-5e1d"));
  EXPECT_TRUE(SoundSharingWasUsed());
  EXPECT_FALSE(SoundSharingHasStarted());

  m_server.SetStatus(200);
  ASSERT_TRUE(UploadAudioFile(m_audio));
  ASSERT_TRUE(UploadAudioFile(m_audio));
  ASSERT_EQ(m_server.RequestCount(), 3);
  const char* const logins[] = {"true", "true", "false"};
  for (int n = 1; n <= 3; ++n) {
    const QJsonObject request = m_server.Request(n);
    EXPECT_EQ(request.value("path").toString(), "/upload");
    const QJsonObject headers = request.value("headers").toObject();
    EXPECT_EQ(headers.value("Authorization").toString(), "Bearer tok-5e1d");
    const QByteArray body = m_server.Body(n);
    EXPECT_EQ(body.count("tok-5e1d"), 0) << "the token is only in its header";
    auto parts = FormParts(headers.value("Content-Type").toString().toLatin1(), body);
    EXPECT_TRUE(parts["file"] == Bytes(m_audio)) << "the file's bytes, whole";
    EXPECT_EQ(parts["title"], "Take 2");
    const QByteArray description = parts["description"];
    EXPECT_TRUE(description.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(description.contains("<AudioExportDescription version=\"1.0\">"));
    EXPECT_TRUE(description.contains("<RequireLogin>" + QByteArray(logins[n - 1]) + "</RequireLogin>")) << n;
    EXPECT_TRUE(description.contains("<MediaTrackTitle>Take 2</MediaTrackTitle>"));
    EXPECT_TRUE(description.contains("<Path>" + m_audio.toUtf8() + "</Path>"));
    EXPECT_TRUE(description.contains("<Publisher name=\"soundcloud\"/>"));
    EXPECT_TRUE(description.contains("<ReleaseNumber>35</ReleaseNumber>"));
  }
}

TEST_F(SoundSharingUpload, TheLogoutIsSentOnlyAfterADescriptionWasWritten)
{
  LogoutUploadHelper();
  EXPECT_EQ(m_server.RequestCount(), 0);
  const TResult<void> missing = UploadAudioFile(QDir(m_folder.path()).filePath("gone.wav"));
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.Error().IsSilent());
  LogoutUploadHelper();
  EXPECT_EQ(m_server.RequestCount(), 0);
  ASSERT_TRUE(UploadAudioFile(m_audio));
  LogoutUploadHelper();
  ASSERT_EQ(m_server.RequestCount(), 2);
  EXPECT_EQ(m_server.Request(2).value("path").toString(), "/logout");
}

TEST(SoundSharingChecks, OnlyASavedStereoFileIsUploaded)
{
  EXPECT_EQ(CheckUploadableAudioFile(false, false, false).Error().text,
            "You have to save the file before you can upload it.");
  EXPECT_EQ(CheckUploadableAudioFile(true, true, false).Error().text,
            "You have to save the file before you can upload it.");
  EXPECT_EQ(CheckUploadableAudioFile(true, false, true).Error().text,
            "The audio consists of two mono files. Only standard stereo files can be uploaded.");
  EXPECT_TRUE(CheckUploadableAudioFile(true, false, false));
}

} // namespace
