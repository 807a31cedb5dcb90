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
  const QByteArray before = other.Browser()->SaveState();
  EXPECT_FALSE(other.RestoreState(in, "missing", 0));
  EXPECT_EQ(other.Browser()->SaveState(), before);
  EXPECT_TRUE(other.RestoreState(in, "fb", 0));
  EXPECT_EQ(other.Browser()->FileView()->header()->sectionSize(0), 157);
  EXPECT_EQ(other.Browser()->Mode(), 0);
}

TEST_F(FileBrowserControlTest, TheMinimumSizeIsWidenedToFiveHundredByTwoHundred)
{
  EXPECT_EQ(TFileBrowserControl::WidenedMinimumSize(QSize(300, 150)), QSize(500, 200));
  EXPECT_EQ(TFileBrowserControl::WidenedMinimumSize(QSize(640, 480)), QSize(640, 480));
  TFileBrowserControl window(nullptr, &m_receiver);
  EXPECT_EQ(window.sizeHint(), QSize(900, 400));
}
