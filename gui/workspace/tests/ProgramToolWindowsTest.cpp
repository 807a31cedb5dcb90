/*
 * Checks which tool windows the program's maker builds as real controls and who receives the files
 * chosen in them. The maker picks the control by the content's name and is handed the main window,
 * from which TWantedFilesReceiver finds the receiver.
 */
#include "framework/appkit/TContent.h"
#include "gui/appkit/TAbstractTabPanel.h"
#include "gui/filebrowser/TFileBrowserControl.h"
#include "gui/markers/TMarkersControl.h"
#include "gui/workspace/TWantedFilesReceiver.h"
#include "gui/workspace/ToolWindowMaker.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A main window that takes the accepted files itself.
class TFilesTakingWindow : public QWidget
{
  Q_OBJECT
public slots:
  // Empty on purpose: the tests need the slot to exist, not to do anything. It is found through
  // the meta-object, so Q_OBJECT and the moc include at the end are required.
  void _WantedFiles(EFileAction, EDocType, const TFileNameList&) {}
};

TEST(ProgramToolWindows, TheMarkersWindowAndTheFileBrowserAreRealTheOthersStandIns)
{
  IToolWindowMaker& maker = ProgramToolWindows();
  // Declared before the panels, so they are destroyed while the main window they were given still
  // exists.
  TFilesTakingWindow mainWindow;
  std::unique_ptr<TAbstractTabPanel> browser(
      maker.CreateToolWindow(TContent("Common", "FileBrowserWindow"), &mainWindow));
  EXPECT_TRUE(dynamic_cast<TFileBrowserControl*>(browser.get()));
  EXPECT_EQ(browser->PanelName(), "FileBrowserWindow");
  std::unique_ptr<TAbstractTabPanel> markers(maker.CreateToolWindow(
      TContent(QSet<QByteArray>{"Wave", "AudioMontage"}, "MarkersWindow"), &mainWindow));
  EXPECT_TRUE(qobject_cast<TMarkersControl*>(markers.get()));
  std::unique_ptr<TAbstractTabPanel> other(
      maker.CreateToolWindow(TContent("Common", "LevelMeterWindow"), &mainWindow));
  EXPECT_FALSE(dynamic_cast<TFileBrowserControl*>(other.get()));
  EXPECT_FALSE(qobject_cast<TMarkersControl*>(other.get()));
  EXPECT_EQ(other->PanelName(), "LevelMeterWindow");
  maker.SelectMarker(other.get(), false, 7); // not the markers window: nothing happens
}

TEST(ProgramToolWindows, AMainWindowWithItsOwnSlotReceivesTheFilesItself)
{
  EXPECT_EQ(TWantedFilesReceiver::ReceiverFor(nullptr), nullptr);
  QWidget plain;
  EXPECT_EQ(TWantedFilesReceiver::ReceiverFor(&plain), nullptr) << "not a main window";
  TFilesTakingWindow window;
  EXPECT_EQ(TWantedFilesReceiver::ReceiverFor(&window), &window);
}

} // namespace

#include "ProgramToolWindowsTest.moc"
