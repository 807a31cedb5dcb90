#include "engine/link/RemoteMessage.h"

namespace Remote {

std::optional<QByteArray> Encode(const QString& name, const QStringList& arguments)
{
  QByteArray bytes = QByteArray(kVersion) + ';';
  for (const QString& field : QStringList{name} + arguments) {
    if (field.contains(';'))
      return std::nullopt;
    bytes += field.toUtf8() + ';';
  }
  return bytes;
}

std::optional<Message> Split(const QByteArray& bytes)
{
  if (bytes.size() > kMaxMessageBytes || bytes.count(';') > kMaxFields)
    return std::nullopt;
  Message message;
  message.fields = bytes.split(';');
  // The ";" that ends the last field leaves an empty text after it.
  if (bytes.endsWith(';'))
    message.fields.removeLast();
  return message;
}

} // namespace Remote
