/*
 * Wraps a file browser in a tool panel and puts off making it until the panel is shown, focused or
 * asked for it. Until then a restored arrangement waits in m_pendingState, and saving hands that
 * same state back, so a layout survives a session in which the panel was never opened. Once the
 * browser exists, state is read from it and restored to it directly.
 */
#include "gui/filebrowser/TFileBrowserControl.h"

#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/TContent.h"
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/filebrowser/TFileBrowser.h"

#include <QVBoxLayout>

namespace {

TContent FileBrowserContent()
{
  // Falls back to a fixed content when the lookup finds none.
  const TContent content = FindTabPanelContent("FileBrowserWindow");
  return content.IsEmpty() ? TContent("Common", "FileBrowserWindow") : content;
}

} // namespace

TFileBrowserControl::TFileBrowserControl(QWidget* parent, QObject* wantedFilesReceiver)
    : TToolPanel(FileBrowserContent(), parent), m_receiver(wantedFilesReceiver)
{
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  setWhatsThis(tr("File browser"));
}

TFileBrowser* TFileBrowserControl::Browser()
{
  // The QPointer turns null if the browser is deleted elsewhere, and the next call then makes a
  // new one.
  if (!m_browser) {
    m_browser = new TFileBrowser(this, m_receiver, unsigned(TDocManager::Instance().EditableDocTypeMask()), 0,
                                 kFileActionOpen);
    layout()->addWidget(m_browser);
    // The waiting state is applied once and then dropped; from here on the browser holds the
    // arrangement.
    if (!m_pendingState.isEmpty())
      m_browser->RestoreState(m_pendingState);
    m_pendingState.clear();
  }
  return m_browser;
}

void TFileBrowserControl::showEvent(QShowEvent* event)
{
  // Made before the base class handles the event, so the layout already holds the browser at that
  // point.
  Browser();
  TToolPanel::showEvent(event);
}

QString TFileBrowserControl::Title() const
{
  return tr("<color1>FILE</color1><color2>BROWSER</color2>");
}

QIcon TFileBrowserControl::TabIcon() const
{
  return Icon(QStringLiteral("file_browser 12"));
}

QSize TFileBrowserControl::sizeHint() const
{
  return SmartSizeHint();
}

QSize TFileBrowserControl::SmartSizeHint() const
{
  return QSize(900, 400);
}

QSize TFileBrowserControl::WidenedMinimumSize(const QSize& base)
{
  // Takes the larger value in each direction: a base of 300 x 350 gives 500 x 350.
  return base.expandedTo(QSize(500, 200));
}

QSize TFileBrowserControl::minimumSizeHint() const
{
  return WidenedMinimumSize(TToolPanel::minimumSizeHint());
}

void TFileBrowserControl::SetDefaultFocus()
{
  FocusLater(Browser());
}

QByteArray TFileBrowserControl::CaptureState() const
{
  return m_browser ? m_browser->SaveState() : m_pendingState;
}

void TFileBrowserControl::RestoreState(const QByteArray& state)
{
  if (m_browser)
    m_browser->RestoreState(state);
  else
    m_pendingState = state;
}

void TFileBrowserControl::WriteState(TTaggedOutputStream& stream, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  // The section is opened even when there is no state, so a reader can find it present but without
  // a value.
  if (const QByteArray state = CaptureState(); !state.isEmpty())
    stream.SetValue(state, "Ds");
}

bool TFileBrowserControl::RestoreState(TTaggedInputStream& stream, const char* tag, int index)
{
  TTaggedSectionScope section(stream, tag, index);
  if (!section.Exists())
    return false;
  RestoreState(stream.GetValue(QByteArray(), "Ds"));
  return true;
}
