/*
 * Checks that the browser window saves and restores its arrangement, that it makes its browser
 * late, and how it widens its minimum size. Each state is written to a tagged XML stream and read
 * back from its bytes by another window. An unusual width of the first column serves as the mark
 * that the arrangement has arrived.
 */
#include "gui/filebrowser/TFileBrowserControl.h"
#include "gui/filebrowser/tests/FileBrowserFixture.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <QHeaderView>
#include <QWidget>

namespace {

class FileBrowserControlTest : public FileBrowserFixture
{
};

} // namespace

TEST_F(FileBrowserControlTest, TheWindowKeepsItsBrowsersArrangementUnderDs)
{
  TFileBrowserControl window(nullptr, &m_receiver);
  window.show();
  window.Browser()->FileView()->header()->resizeSection(0, 157);
  TTaggedOutputStream out(TTaggedStream::kXmlMode, "Layout");
  window.WriteState(out, "fb", 0);

  TFileBrowserControl other(nullptr, &m_receiver);
  other.show();
  TTaggedInputStream in(TTaggedStream::kXmlMode, out.GetAsByteArray());
  // Taken before the failing call to show that an unknown name returns false and changes nothing.
  // The same stream must still give the state under its right name afterwards.
  const QByteArray before = other.Browser()->SaveState();
  EXPECT_FALSE(other.RestoreState(in, "missing", 0));
  EXPECT_EQ(other.Browser()->SaveState(), before);
  EXPECT_TRUE(other.RestoreState(in, "fb", 0));
  EXPECT_EQ(other.Browser()->FileView()->header()->sectionSize(0), 157);
  EXPECT_EQ(other.Browser()->Mode(), 0);
}

TEST_F(FileBrowserControlTest, TheBrowserIsMadeWhenTheWindowIsFirstShownWithTheStateRestoredBefore)
{
  TFileBrowserControl window(nullptr, &m_receiver);
  window.show();
  window.Browser()->FileView()->header()->resizeSection(0, 143);
  TTaggedOutputStream out(TTaggedStream::kXmlMode, "Layout");
  window.WriteState(out, "fb", 0);

  TFileBrowserControl hidden(nullptr, &m_receiver);
  TTaggedInputStream in(TTaggedStream::kXmlMode, out.GetAsByteArray());
  // Restoring succeeds without a browser; the window keeps the state until one is made.
  EXPECT_TRUE(hidden.RestoreState(in, "fb", 0));
  EXPECT_FALSE(hidden.HasBrowser()) << "a window never shown lists no folder";
  // A layout saved before the window was shown keeps what was restored.
  TTaggedOutputStream again(TTaggedStream::kXmlMode, "Layout");
  // Writes the state that is still waiting, without making a browser for it. The last window below
  // reads it back to show that nothing was lost.
  hidden.WriteState(again, "fb", 0);
  EXPECT_FALSE(hidden.HasBrowser());
  hidden.show();
  ASSERT_TRUE(hidden.HasBrowser());
  EXPECT_EQ(hidden.Browser()->FileView()->header()->sectionSize(0), 143);
  EXPECT_EQ(hidden.Browser()->parentWidget(), &hidden);

  TFileBrowserControl later(nullptr, &m_receiver);
  TTaggedInputStream resaved(TTaggedStream::kXmlMode, again.GetAsByteArray());
  EXPECT_TRUE(later.RestoreState(resaved, "fb", 0));
  // This window is not shown at all: asking for its browser is enough to get one with the restored
  // width.
  EXPECT_EQ(later.Browser()->FileView()->header()->sectionSize(0), 143);
}

TEST_F(FileBrowserControlTest, TheMinimumSizeIsWidenedToFiveHundredByTwoHundred)
{
  // Both sides are too small here and are raised; the larger size below stays as it is.
  EXPECT_EQ(TFileBrowserControl::WidenedMinimumSize(QSize(300, 150)), QSize(500, 200));
  EXPECT_EQ(TFileBrowserControl::WidenedMinimumSize(QSize(640, 480)), QSize(640, 480));
  TFileBrowserControl window(nullptr, &m_receiver);
  EXPECT_EQ(window.sizeHint(), QSize(900, 400));
}
