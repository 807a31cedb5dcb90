#include "gui/workspace/ToolWindowMaker.h"

#include "engine/meters/TAudioMeterManager.h"
#include "gui/appkit/TAbstractTabPanel.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/filebrowser/FileBrowserWindowMaker.h"
#include "gui/markers/MarkersWindowMaker.h"
#include "gui/markers/TMarkersControl.h"
#include "gui/masterwindow/TWindow.h"
#include "gui/metadata/TMetaDataControl.h"
#include "gui/meters/MeterWindows.h"
#include "gui/meters/TMeterFrame.h"
#include "gui/montage/TClipListControl.h"
#include "gui/montage/TMontageDspUnitControl.h"
#include "gui/montage/TMontageMarkerControl.h"
#include "gui/montage/TMontageNotesControl.h"
#include "gui/sampleattributes/TSampleAttributesControl.h"
#include "gui/taskmonitor/TBackgroundTaskWindow.h"
#include "gui/waveview/TWaveViewWindowSignaler.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/TWantedFilesReceiver.h"
#include "gui/workspace/ToolWindowTables.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/audio/TAudioObject.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>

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

// The markers window follows the documents the edit area focuses and shows
// times in the main window's formats, the sample attributes window and the
// montage windows follow them too; the file browser sends the files it
// accepts to the main window.
class TProgramToolWindows : public IToolWindowMaker
{
public:
  TAbstractTabPanel* CreateToolWindow(const TContent& content, QWidget* mainWindow) override
  {
    if (content.name == "MarkersWindow") {
      auto* window = new TMarkersControl(nullptr, g_mainWorkspace);
      window->SetMontagePage(FollowingFocus(new TMontageMarkerControl(window, g_mainWorkspace)));
      if (TEditArea* area = g_mainWorkspace ? g_mainWorkspace->EditArea() : nullptr) {
        QObject::connect(area, &TEditArea::SignalNewFocusedDocument, window,
                         &TMarkersControl::_ActivatedDocument);
        QObject::connect(area, &TEditArea::SignalNewFocusedDocument, window,
                         &TMarkersControl::_OnNewFocusedDocument);
      }
      return window;
    }
    if (content.name == "SampleAttributesWindow") {
      auto* window = new TSampleAttributesControl(nullptr);
      if (TEditArea* area = g_mainWorkspace ? g_mainWorkspace->EditArea() : nullptr)
        QObject::connect(area, &TEditArea::SignalNewFocusedDocument, window,
                         &TSampleAttributesControl::_OnNewFocusedDocument);
      return window;
    }
    if (content.name == "MetaDataWindow") {
      auto* window = FollowingFocus(new TMetaDataControl(nullptr, true));
      // Every metadata edit of the main window shows at once.
      if (g_mainWorkspace)
        QObject::connect(g_mainWorkspace, &TMainWorkspace::SignalMetaDataChanged, window,
                         &TMetaDataControl::_UpdateCurrentContents);
      return window;
    }
    if (content.name == "MontageEffectsWindow") {
      auto* window = FollowingFocus(new TMontageDspUnitControl(nullptr));
      // A montage restored with the layout starts its plug-ins once every
      // window is in place.
      if (g_mainWorkspace)
        QObject::connect(g_mainWorkspace, &TMainWorkspace::SignalAfterRestoreLayout, window,
                         &TMontageDspUnitControl::_AfterRestoreLayout);
      return window;
    }
    if (content.name == "ClipListWindow")
      return FollowingFocus(new TClipListControl(nullptr));
    if (content.name == "NotesWindow")
      return FollowingFocus(new TMontageNotesControl(nullptr));
    if (content.name == "MasterSectionWindow") {
      auto* window = new MasterSection::TWindow(nullptr);
      // The audio-file views show whether playback goes through the section.
      MasterSection::TWindow::ConnectOnOff(&TWaveViewWindowSignaler::Instance(),
                                           SIGNAL(SignalMasterSectionOnOff()));
      return window;
    }
    if (content.name == "BackgroundTaskWindow")
      return new TBackgroundTaskWindow(nullptr);
    if (content.name == "FileBrowserWindow")
      return CreateFileBrowserWindow(TWantedFilesReceiver::ReceiverFor(mainWindow));
    if (TMeterFrame* meter = CreateMeterWindow(content.name, GetAppMeterManager()))
      return meter;
    return IToolWindowMaker::CreateToolWindow(content, mainWindow);
  }
  void WatchMeterVisibility(TAbstractTabPanel* meter, std::function<void()> changed) override
  {
    if (auto* frame = qobject_cast<TMeterFrame*>(meter))
      // Queued: a frame hidden while the main window is destroyed calls back
      // only once that window has gone.
      QObject::connect(frame, &TMeterFrame::SignalMeterVisibilityChange, frame, std::move(changed),
                       Qt::QueuedConnection);
  }
  bool ToggleFloatingMeters(const QList<TAbstractTabPanel*>& meters, bool queryOnly) override
  {
    QString message;
    const bool toggled = ::ToggleFloatingMeters(meters, queryOnly, &message);
    if (!message.isEmpty()) {
      // An information that closes itself after two seconds.
      auto* box = new QMessageBox(QMessageBox::Information, QCoreApplication::applicationName(), message,
                                  QMessageBox::Ok, g_mainWorkspace);
      box->setAttribute(Qt::WA_DeleteOnClose);
      QTimer::singleShot(2000, box, &QWidget::close);
      box->show();
    }
    return toggled;
  }
  void SelectMarker(TAbstractTabPanel* markersWindow, bool montageList, qint32 markerId) override
  {
    if (!montageList)
      SelectMarkerInMarkersWindow(markersWindow, markerId);
  }

private:
  // A window that shows the focused montage: it starts with the document
  // focused now and follows every change of it.
  template <typename TWindow> static TWindow* FollowingFocus(TWindow* window)
  {
    if (TEditArea* area = g_mainWorkspace ? g_mainWorkspace->EditArea() : nullptr)
      QObject::connect(area, &TEditArea::SignalNewFocusedDocument, window, &TWindow::_OnNewFocusedDocument);
    window->_OnNewFocusedDocument(nullptr, GetActiveAudioObject());
    return window;
  }
};

IToolWindowMaker*& CurrentMaker()
{
  static IToolWindowMaker* current = &ProgramToolWindows();
  return current;
}

} // namespace

IToolWindowMaker& ProgramToolWindows()
{
  static TProgramToolWindows maker;
  return maker;
}

IToolWindowMaker& ToolWindowMaker()
{
  return *CurrentMaker();
}

TScopedToolWindowMaker::TScopedToolWindowMaker(IToolWindowMaker& maker) : m_previous(CurrentMaker())
{
  CurrentMaker() = &maker;
}

TScopedToolWindowMaker::~TScopedToolWindowMaker()
{
  CurrentMaker() = m_previous;
}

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
  // A dock does not ask its contents for the height their width needs:
  // the notice keeps the height of its lines at a narrow dock's width.
  constexpr int kNarrowDockWidth = 160;
  notice->setMinimumHeight(notice->heightForWidth(kNarrowDockWidth));
  layout->addWidget(notice);
  return panel;
}
