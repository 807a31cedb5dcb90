// The upload to the sound-sharing service against an HTTP server on
// 127.0.0.1 that records each request: the form's parts with the file's
// bytes and the description, the token only in its header, the login
// asked for until an upload went through, and the logout only after use.
#include "engine/podcast/SoundSharingUpload.h"
#include "engine/podcast/tests/TRecordingHttpServer.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// The parts of a multipart form, by their names.
std::map<QByteArray, QByteArray> FormParts(const QByteArray& contentType, const QByteArray& body)
{
  std::map<QByteArray, QByteArray> parts;
  // The boundary is everything after "boundary=" (9 characters), so it has to be unquoted and the
  // last part of the header. In the body each boundary has two more hyphens in front.
  const QByteArray boundary = "--" + contentType.mid(contentType.indexOf("boundary=") + 9);
  int from = body.indexOf(boundary);
  while (from >= 0) {
    // Skips the CR LF that ends the boundary line.
    const int start = from + boundary.size() + 2;
    // The CR LF before a boundary belongs to the boundary, not to the content. Searching for both
    // together keeps line ends that are part of a file.
    const int next = body.indexOf("\r\n" + boundary, start);
    // After the closing boundary no other follows, which ends the loop.
    if (next < 0)
      break;
    const QByteArray part = body.mid(start, next - start);
    const int headEnd = part.indexOf("\r\n\r\n");
    const QByteArray head = part.left(headEnd);
    // Finds the first name=", so the name has to come before a filename=" in the part's head,
    // because the latter contains the same characters.
    const int name = head.indexOf("name=\"") + 6;
    parts[head.mid(name, head.indexOf('"', name) - name)] = part.mid(headEnd + 4);
    // Steps over the CR LF to stand on the boundary itself, as at the start of the loop.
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
    // Settings and flags outlive a test because they belong to the process. Each test starts as if
    // nothing had been uploaded, or the expected login values would depend on the order of the
    // tests.
    ResetSoundSharingFlags();
    SoundSharingSettings().serviceAddress = m_server.Address();
    SoundSharingSettings().token = "tok-5e1d";
    m_audio = QDir(m_folder.path()).filePath("Take 2.wav");
    QFile file(m_audio);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 12 + 5000 + 6 bytes, with the lengths given because of the NULs. The end looks like the
    // start of a boundary and finishes with a NUL, so a form that cuts at either would lose bytes.
    file.write(QByteArray("RIFF\0\0\0\0WAVE", 12) + QByteArray(5000, '\x5a') + QByteArray("\r\n--x\0", 6));
  }
  void TearDown() override
  {
    // Back to the defaults, so that no later test keeps the address of a server that is gone.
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
  // The failed upload counts as use, because its description was written, but not as a start,
  // which takes a successful upload. The next one therefore asks for the login again.
  EXPECT_TRUE(SoundSharingWasUsed());
  EXPECT_FALSE(SoundSharingHasStarted());

  m_server.SetStatus(200);
  ASSERT_TRUE(UploadAudioFile(m_audio));
  ASSERT_TRUE(UploadAudioFile(m_audio));
  ASSERT_EQ(m_server.RequestCount(), 3);
  // One value for each request: the one answered with 500, the first success, which still asks,
  // and the second success, which no longer does. Requests count from 1, hence the n - 1 below.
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
    // The QByteArray in the middle makes this a concatenation; two plain C strings cannot be
    // added.
    EXPECT_TRUE(description.contains("<RequireLogin>" + QByteArray(logins[n - 1]) + "</RequireLogin>")) << n;
    EXPECT_TRUE(description.contains("<MediaTrackTitle>Take 2</MediaTrackTitle>"));
    EXPECT_TRUE(description.contains("<Path>" + m_audio.toUtf8() + "</Path>"));
    EXPECT_TRUE(description.contains("<Publisher name=\"soundcloud\"/>"));
    EXPECT_TRUE(description.contains("<ReleaseNumber>35</ReleaseNumber>"));
  }
}

TEST_F(SoundSharingUpload, TheLogoutIsSentOnlyAfterADescriptionWasWritten)
{
  // Nothing was uploaded yet, so the call must not reach the server at all.
  LogoutUploadHelper();
  EXPECT_EQ(m_server.RequestCount(), 0);
  const TResult<void> missing = UploadAudioFile(QDir(m_folder.path()).filePath("gone.wav"));
  ASSERT_FALSE(missing);
  // A missing file gives an error that is not to be shown, and it does not count as use: the
  // logout after it still sends nothing.
  EXPECT_TRUE(missing.Error().IsSilent());
  LogoutUploadHelper();
  EXPECT_EQ(m_server.RequestCount(), 0);
  ASSERT_TRUE(UploadAudioFile(m_audio));
  LogoutUploadHelper();
  // The upload is request 1 and the logout request 2; the three earlier calls left no trace.
  ASSERT_EQ(m_server.RequestCount(), 2);
  EXPECT_EQ(m_server.Request(2).value("path").toString(), "/logout");
}

TEST(SoundSharingChecks, OnlyASavedStereoFileIsUploaded)
{
  EXPECT_EQ(CheckUploadableAudioFile(false, false, false).Error().text,
            "You have to save the file before you can upload it.");
  // The second flag alone is enough to ask for saving, even when the first one is true.
  EXPECT_EQ(CheckUploadableAudioFile(true, true, false).Error().text,
            "You have to save the file before you can upload it.");
  EXPECT_EQ(CheckUploadableAudioFile(true, false, true).Error().text,
            "The audio consists of two mono files. Only standard stereo files can be uploaded.");
  EXPECT_TRUE(CheckUploadableAudioFile(true, false, false));
}

} // namespace
