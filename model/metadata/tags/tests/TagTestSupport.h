#pragma once
// Builders of hand-made ID3v2 fixtures and a catcher of the warnings that
// readers write to the audio file format log.
#include <QByteArray>
#include <QString>
#include <QStringList>

QByteArray Hex(const char* hex);
QByteArray Synchsafe(quint32 value);
QByteArray BigEndian32(quint32 value);
// A frame with a 4-byte id, the size as given (plain or synchsafe) and flags.
QByteArray Frame(const QByteArray& id, const QByteArray& payload, int formatFlags = 0,
                 bool synchsafeSize = false);
// A frame of ID3v2.2: 3-byte id and 3-byte size.
QByteArray Frame22(const QByteArray& id, const QByteArray& payload);
// A tag of the given major version and flags around the body.
QByteArray Tag(int version, const QByteArray& body, int flags = 0);

// Collects the warnings of "Log.AudioFileFormat" while it lives.
class TWarningCatcher
{
public:
  TWarningCatcher();
  ~TWarningCatcher();
  QStringList warnings() const;
};

// Runs a program with arguments; its standard output, or a null array when
// it cannot start or fails (the failure goes to the test's output).
QByteArray RunTool(const QString& program, const QStringList& arguments, const QByteArray& input = {});
// Debian's own python3, which carries the tag library the tests check against.
QString SystemPython();
