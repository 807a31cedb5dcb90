/*
 * Builds ID3v2 bytes by hand, collects log warnings and runs outside programs for the tag tests.
 * Frame and Tag are nested calls: frames are joined into a body, and Tag puts the header with the
 * body's size in front. The sizes are computed but the other fields are taken as given, so a test
 * can also build unusual tags. The warning catcher keeps its state in file-level variables,
 * because a Qt message handler is a plain function.
 */
#include "model/metadata/tags/tests/TagTestSupport.h"

#include "foundation/testkit/TTestEnvironment.h"

#include <QMutex>
#include <QProcess>
#include <QtEndian>

#include <gtest/gtest.h>

TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication; // pictures load into pixmaps
}

QByteArray Hex(const char* hex)
{
  return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

// Four groups of 7 bits, highest first, with the top bit of each byte clear: 200 = 1 * 128 + 72
// gives 00 00 01 48. Bits above the 28th are lost.
QByteArray Synchsafe(quint32 v)
{
  QByteArray b(4, '\0');
  for (int i = 0; i < 4; ++i)
    b[i] = char(v >> (7 * (3 - i)) & 0x7f);
  return b;
}

QByteArray BigEndian32(quint32 v)
{
  uchar b[4];
  qToBigEndian(v, b);
  return QByteArray(reinterpret_cast<const char*>(b), 4);
}

// The two flag bytes follow the size: the first stays zero and formatFlags goes into the second.
// The size counts the payload without the 10-byte header.
QByteArray Frame(const QByteArray& id, const QByteArray& payload, int formatFlags, bool synchsafeSize)
{
  const quint32 size = quint32(payload.size());
  return id + (synchsafeSize ? Synchsafe(size) : BigEndian32(size)) + '\0' + char(formatFlags) + payload;
}

// The size is three plain big-endian bytes, so 300 gives 00 01 2C. This version has no flag bytes.
QByteArray Frame22(const QByteArray& id, const QByteArray& payload)
{
  const int size = payload.size();
  return id + char(size >> 16) + char(size >> 8) + char(size) + payload;
}

// The size in the tag header is synchsafe in every version, unlike that of a frame, and leaves out
// the 10 bytes of the header.
QByteArray Tag(int version, const QByteArray& body, int flags)
{
  return QByteArray("ID3") + char(version) + '\0' + char(flags) + Synchsafe(quint32(body.size())) + body;
}

namespace {

QMutex s_mutex;
QStringList s_warnings;
QtMessageHandler s_previous = nullptr;

// Takes the warnings of one category out of the log and passes every other message to the handler
// that was there before. The mutex is needed because Qt calls a handler on the thread that logs.
void Catch(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
  if (context.category && QByteArray(context.category) == "Log.AudioFileFormat" && type == QtWarningMsg) {
    QMutexLocker lock(&s_mutex);
    s_warnings.append(message);
    return;
  }
  if (s_previous)
    s_previous(type, context, message);
}

} // namespace

// One catcher at a time: the list and the previous handler are shared, so a second one would empty
// the list and save Catch as its own predecessor.
TWarningCatcher::TWarningCatcher()
{
  s_warnings.clear();
  s_previous = qInstallMessageHandler(Catch);
}

TWarningCatcher::~TWarningCatcher()
{
  qInstallMessageHandler(s_previous);
}

QStringList TWarningCatcher::warnings() const
{
  QMutexLocker lock(&s_mutex);
  return s_warnings;
}

QByteArray RunTool(const QString& program, const QStringList& arguments, const QByteArray& input)
{
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForStarted(10000)) {
    // ADD_FAILURE marks the test as failed without ending it, so the caller goes on with the null
    // array.
    ADD_FAILURE() << program.toStdString() << " does not start (tools/debian-packages.txt lists it)";
    return QByteArray();
  }
  if (!input.isEmpty())
    process.write(input);
  // A program that reads its standard input to the end would wait for more if the channel stayed
  // open.
  process.closeWriteChannel();
  process.waitForFinished(120000);
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
    return QByteArray();
  }
  return process.readAllStandardOutput();
}

QString SystemPython()
{
  // A full path, so that another python3 found earlier in PATH, such as one of a virtual
  // environment, is not taken.
  return QStringLiteral("/usr/bin/python3");
}
