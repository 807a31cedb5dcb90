#include "gui/montage/PluginConnectionWarnings.h"

#include "engine/montage/MontageStreamNotices.h"
#include "gui/appkit/TApplication.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {

QMetaObject::Connection g_refusals;

} // namespace

QString PluginConnectionWarning(const QString& pluginName, int channels)
{
  const QString input = channels == 1 ? QCoreApplication::translate("Audio", "Mono input")
                                      : QCoreApplication::translate("Audio", "Stereo input");
  return QCoreApplication::translate("Audio",
                                     "The following plug-in cannot be connected for processing a %1.")
             .arg(input) +
         QStringLiteral("\n\n\"%1\"").arg(pluginName);
}

void FollowPluginConnectionRefusals()
{
  QObject::disconnect(g_refusals);
  // Told as a stream is prepared, on whatever thread prepares it; shown
  // later from the main thread's event loop, never inside the start of a
  // playback or a rendering. The notices object is made here, on the main
  // thread, so queued calls reach that thread.
  TMontageStreamNotices& notices = TMontageStreamNotices::Instance();
  g_refusals = QObject::connect(
      &notices, &TMontageStreamNotices::SignalPluginCannotBeConnected, &notices,
      [](const QString& pluginName, int channels) {
        TApplication::PostWarning(PluginConnectionWarning(pluginName, channels));
      },
      Qt::QueuedConnection);
}

void EndFollowingPluginConnectionRefusals()
{
  QObject::disconnect(g_refusals);
}
