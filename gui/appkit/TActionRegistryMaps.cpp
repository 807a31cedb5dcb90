/*
 * Refreshes groups of commands whenever a given object emits a given signal. The registry turns
 * the signal into a normalised signature, builds a relay for it and keeps the relay in
 * m_signalMaps if it connected. From then on the signal reaches the relay's _Update, which hands
 * its keys to UpdateActions. Removal and lookup compare the same normalised signature, so all
 * three paths must go through SignalSignature.
 */
#include "gui/appkit/TActionMapRelay.h"
#include "gui/appkit/TActionRegistry.h"

#include <QLoggingCategory>
#include <QMetaMethod>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(LogCommandMaps, "Log.Commands")

// The signature without the SIGNAL() code digit, normalised.
QByteArray SignalSignature(const char* signal)
{
  if (!signal || !*signal)
    return {};
  // SIGNAL(changed(int)) arrives as "2changed(int)"; the lookup in the meta-object needs
  // "changed(int)".
  const char* text = (*signal >= '0' && *signal <= '9') ? signal + 1 : signal;
  return QMetaObject::normalizedSignature(text);
}

} // namespace

TActionMapRelay::TActionMapRelay(TActionRegistry* registry, QObject* sender, const QByteArray& signal,
                                 const QList<QByteArray>& keys)
    : m_registry(registry), m_sender(sender), m_signal(signal), m_keys(keys)
{
  // The lookup compares text exactly, so the signature must be normalised already. On -1 no
  // connection is made, and AddActionsToActionMap drops the relay.
  const int index = sender->metaObject()->indexOfSignal(signal.constData());
  if (index < 0) {
    qCWarning(LogCommandMaps) << "No signal" << signal << "in" << sender;
    return;
  }
  // A slot without arguments takes any signal.
  m_connection = connect(sender, sender->metaObject()->method(index), this,
                         metaObject()->method(metaObject()->indexOfSlot("_Update()")));
}

// The constructor finds this slot by the string "_Update()"; renaming it means changing that
// string too.
void TActionMapRelay::_Update()
{
  m_registry->UpdateActions(m_keys);
}

void TActionRegistry::AddActionsToActionMap(QObject* sender, const char* signal,
                                            const QList<QByteArray>& keys, bool)
{
  const QByteArray signature = SignalSignature(signal);
  if (!sender || signature.isEmpty() || keys.isEmpty())
    return;
  // Nothing looks for an earlier map: adding the same signal twice keeps two relays, and
  // MappedActions then lists the keys twice.
  auto relay = std::make_unique<TActionMapRelay>(this, sender, signature, keys);
  if (relay->IsConnected())
    m_signalMaps.push_back(std::move(relay));
}

void TActionRegistry::AddToActionMaps2(QObject* sender, const char* signal, const QByteArray& first,
                                       const QByteArray& second, bool flag)
{
  AddActionsToActionMap(sender, signal, {first, second}, flag);
}

void TActionRegistry::RemoveActionMap(QObject* sender, const char* signal, bool)
{
  const QByteArray signature = SignalSignature(signal);
  // Maps of destroyed senders go too.
  std::erase_if(m_signalMaps, [&](const std::unique_ptr<TActionMapRelay>& relay) {
    // An empty signature, from a null or empty signal, removes all maps of the sender.
    return !relay->Sender() ||
           (relay->Sender() == sender && (signature.isEmpty() || relay->Signal() == signature));
  });
}

QList<QByteArray> TActionRegistry::MappedActions(const QObject* sender, const char* signal) const
{
  const QByteArray signature = SignalSignature(signal);
  QList<QByteArray> keys;
  for (const std::unique_ptr<TActionMapRelay>& relay : m_signalMaps) {
    if (relay->Sender() == sender && relay->Signal() == signature)
      keys << relay->Keys();
  }
  return keys;
}
