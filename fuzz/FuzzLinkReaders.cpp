// The messages a sequencer sends over the link, as the link's poll splits
// and dispatches them; and the frames of the network messenger, as a peer
// host sends them.
#include "engine/link/RemoteMessage.h"
#include "engine/link/SequencerRemote.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/host/FMessage.h"
#include "foundation/network/NMessenger.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzReaders.h"

void FuzzLinkMessage(const uint8_t* data, size_t size)
{
  const QByteArray bytes = FuzzBytes(data, size);
  const std::optional<Remote::Message> message = Remote::Split(bytes);
  if (!message)
    return;
  if (message->Count() > Remote::kMaxFields + 1)
    FuzzCheckFailed("a link message keeps more fields than a peer may send");
  // No installed sequencer, not connected: a handler may only tell the
  // application, never start a program or answer.
  static SequencerRemote link(FuzzInputFile(QStringLiteral("no-sequencers"), QByteArray()));
  QString opened;
  const QMetaObject::Connection connection =
      QObject::connect(&link, &SequencerRemote::SignalOpenFile, [&](const QString& path) { opened = path; });
  link.dispatchIncomingMessage(*message);
  QObject::disconnect(connection);
  if (!opened.isNull() && message->Field(1) != QLatin1String("openFile"))
    FuzzCheckFailed("a link message other than openFile opened a file");
  if (link.chosenApplication().IsChosen())
    FuzzCheckFailed("a link message chose an application that is not installed");
}

void FuzzNetMessageFrame(const uint8_t* data, size_t size)
{
  FMemoryStream stream;
  stream.writeRaw(data, static_cast<std::int32_t>(size));
  stream.rewind();
  std::string recipient;
  FMessage* message = ReadNetMessageFrame(stream, recipient);
  if (!message)
    return;
  // What was read is written back whole.
  FMemoryStream again;
  if (!WriteNetMessageFrame(again, recipient.c_str(), *message))
    FuzzCheckFailed("a message frame that was read cannot be written again");
  message->release();
}
