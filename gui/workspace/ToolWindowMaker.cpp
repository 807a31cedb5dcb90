#include "gui/workspace/ToolWindowMaker.h"

#include "framework/appkit/TAbstractTabPanel.h"
#include "framework/appkit/TActionRegistry.h"
#include "gui/workspace/ToolWindowTables.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

THook<IToolWindowMaker> g_toolWindowMaker("ToolWindowMaker", EHookNeed::kOptional);

namespace {

// The meters have commands of their own outside the tool-window table.
const TToolWindowCommand kMeterCommands[] = {
    {"ActAudioLevelMeter", "LevelMeterWindow"},
    {"ActAudioSpectroscope", "SpectroscopeWindow"},
    {"ActAudioOscilloscope", "OscilloscopeWindow"},
};

// The words of a window name: "MasterSectionWindow" reads "Master Section".
QString WordsOfName(QByteArray name)
{
  if (name.endsWith("Window"))
    name.chop(6);
  QString words;
  for (int i = 0; i < name.size(); ++i) {
    if (i > 0 && QChar(name[i]).isUpper() && QChar(name[i - 1]).isLower())
      words += QLatin1Char(' ');
    words += QLatin1Char(name[i]);
  }
  return words;
}

} // namespace

QString ToolWindowTitle(const QByteArray& name)
{
  const auto titleOf = [&name](const TToolWindowCommand& entry) -> QString {
    if (name != entry.window)
      return {};
    const TAction::TSeed* seed = TActionRegistry::FindSeed(entry.command);
    return seed && seed->text ? QCoreApplication::translate("TAction", seed->text) : QString();
  };
  for (const TToolWindowCommand& entry : kToolWindowCommands)
    if (const QString title = titleOf(entry); !title.isEmpty())
      return title;
  for (const TToolWindowCommand& entry : kMeterCommands)
    if (const QString title = titleOf(entry); !title.isEmpty())
      return title;
  return WordsOfName(name);
}

TAbstractTabPanel* IToolWindowMaker::CreateToolWindow(const TContent& content, QWidget* mainWindow)
{
  auto* panel = new TToolPanel(content);
  const QString title = ToolWindowTitle(content.name);
  panel->setWindowTitle(title);
  auto* layout = new QVBoxLayout(panel);
  auto* notice = new QLabel(
      QCoreApplication::translate("IToolWindowMaker", "The %1 window is not available in this version yet.")
          .arg(title),
      panel);
  notice->setObjectName(QStringLiteral("NotAvailableNotice"));
  notice->setAlignment(Qt::AlignCenter);
  // Wrapped, the notice never makes its dock wider than the window allows.
  notice->setWordWrap(true);
  layout->addWidget(notice);
  return panel;
}
