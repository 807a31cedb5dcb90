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
  // Told on the stream's thread; the warning is shown on the main thread.
  g_refusals = QObject::connect(&TMontageStreamNotices::Instance(),
                                &TMontageStreamNotices::SignalPluginCannotBeConnected,
                                [](const QString& pluginName, int channels) {
                                  TApplication::PostWarning(PluginConnectionWarning(pluginName, channels));
                                });
}

void EndFollowingPluginConnectionRefusals()
{
  QObject::disconnect(g_refusals);
}
