/*
 * Provides the optional hook for making tool windows and a default that returns a plain panel.
 */
#include "ui/workspace/ToolWindowMaker.h"

#include "platform/zid/TAbstractTabPanel.h"

#include <QLabel>
#include <QVBoxLayout>

THook<IToolWindowMaker> g_toolWindowMaker("ToolWindowMaker", EHookNeed::kOptional);

TAbstractTabPanel* IToolWindowMaker::CreateToolWindow(const TContent& content, QWidget* mainWindow)
{
  auto* panel = new TToolPanel(content);
  auto* layout = new QVBoxLayout(panel);
  // The label shows the content's name, and the panel owns it as its parent.
  layout->addWidget(new QLabel(QString::fromUtf8(content.name), panel));
  return panel;
}
