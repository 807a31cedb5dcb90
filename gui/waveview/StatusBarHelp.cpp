/*
 * Prepares help texts and runs slots by name for the status bar.
 */
#include "gui/waveview/StatusBarHelp.h"

#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/waveview/IWaveViewWindow.h"

QString StatusBarRichText(const QString& text)
{
  // The text goes in unescaped, so its markup takes effect; text already wrapped is not wrapped
  // again.
  return text.startsWith(QLatin1String("<html>")) ? text : QStringLiteral("<html>%1</html>").arg(text);
}

QString CommandHelpText(const char* command)
{
  TActionRegistry* registry = WaveViewWindow().GetActionRegistry();
  TAction* action = registry ? registry->Find(command) : nullptr;
  return action ? action->whatsThis() : QString();
}

bool RunCommandSlot(QObject* target, const char* slot)
{
  // The lookup needs the full signature but the call only the bare name, so each form is looked up
  // before it is invoked.
  const QByteArray withRegistry = QByteArray(slot) + "(const TActionRegistry*)";
  if (target->metaObject()->indexOfMethod(withRegistry.constData()) >= 0)
    return QMetaObject::invokeMethod(target, slot, Q_ARG(const TActionRegistry*, nullptr));
  if (target->metaObject()->indexOfMethod((QByteArray(slot) + "()").constData()) >= 0)
    return QMetaObject::invokeMethod(target, slot);
  return false;
}
