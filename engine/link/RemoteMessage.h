#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Remote {

// A sequencer-link message on the wire: the version "2", a ";", then every
// field followed by ";". Fields cannot hold ";": there is no escaping.
constexpr const char* kVersion = "2";
// A peer's message longer than this, or with more fields, is refused whole.
constexpr int kMaxMessageBytes = 64 * 1024;
constexpr int kMaxFields = 32;

// The fields of a received message: field 0 the version, field 1 the name,
// the others its arguments. Empty texts between two ";" are empty fields; a
// final field without its ";" still counts.
struct Message
{
  QList<QByteArray> fields;

  QString Field(int index) const { return QString::fromUtf8(fields.value(index)); }
  int Count() const { return static_cast<int>(fields.size()); }
};

// The bytes of a message with the name and the arguments; none when a field
// holds ";" (it would reach the peer as two fields).
std::optional<QByteArray> Encode(const QString& name, const QStringList& arguments);
// The fields of the bytes; none when they are longer or hold more fields
// than a peer may send.
std::optional<Message> Split(const QByteArray& bytes);

} // namespace Remote
