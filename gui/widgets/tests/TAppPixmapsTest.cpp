/*
 * Checks the application's image record: the sizes of its pixmaps, the states of its icons, the
 * order of its marker and range arrays, and its cursors with their hot spots. Most tests read one
 * record built on first use by Record(), while the test of the shared record makes and drops its
 * own holder. Images are compared pixel by pixel, whereas icons meant to be the same object are
 * compared by cache key. Some tests load images by name and compare them with the record's fields.
 */
#include "gui/widgets/TAppPixmaps.h"

#include "gui/appkit/ImageLookup.h"
#include "gui/widgets/tests/ColourContrast.h"

#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// A local static is built on the first call, when the tests are running. A global one would be
// built before main, and a QPixmap needs the application object to exist.
const TAppPixmaps& Record()
{
  static const TAppPixmaps record;
  return record;
}

// Both sides are brought to one format first, since QImage compares unequal when the formats
// differ, even if the pixels look the same.
bool SameImage(const QPixmap& a, const QPixmap& b)
{
  return a.toImage().convertToFormat(QImage::Format_ARGB32) ==
         b.toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(TAppPixmaps, EveryFieldIsDrawnAtItsSize)
{
  const TAppPixmaps& p = Record();
  const struct
  {
    const QPixmap* pixmap;
    int w, h;
  } pixmaps[] = {
      {&p.anchorHint, 7, 7},         {&p.superClip, 16, 16},
      {&p.superClipExt, 16, 16},     {&p.sequencerEdit, 16, 16},
      {&p.truePeak, 16, 16},         {&p.ledRed, 7, 7},
      {&p.ledBlue, 10, 10},          {&p.phase, 16, 16},
      {&p.plugin, 16, 16},           {&p.pluginWhite, 16, 16},
      {&p.soloOffActive, 14, 12},    {&p.muteOnNormal, 14, 12},
      {&p.playPixmap, 26, 10},       {&p.markerBindLeft, 16, 16},
      {&p.markerBindRight, 16, 16},  {&p.markerBindAudio, 16, 16},
      {&p.lockedHorizontal, 16, 16},
  };
  for (const auto& c : pixmaps) {
    EXPECT_EQ(c.pixmap->size(), QSize(c.w, c.h)) << (c.pixmap - &p.anchorHint);
  }
  for (const QIcon* icon :
       {&p.truePeakIcon, &p.appIcon, &p.waveIcon, &p.montageIcon, &p.podcastIcon, &p.qbx3Icon, &p.envHandle,
        &p.envHandleFocus, &p.envHandleSelected, &p.envHandleJunction, &p.envHandleJunctionFocus,
        &p.clockIcon, &p.muteIcon, &p.soloIcon})
    EXPECT_FALSE(icon->isNull());
  // The icon has to carry separate 16, 24 and 32 pixel images, listed in ascending order.
  EXPECT_EQ(p.superClipIcon.availableSizes(), (QList<QSize>{{16, 16}, {24, 24}, {32, 32}}));
  EXPECT_EQ(p.superClipExtIcon.availableSizes().size(), 3);
}

} // namespace

// The holder the application object keeps loads the record on the first
// question for it; the anchor's image alone comes before, the same image.
TEST(TAppPixmaps, TheSharedRecordLoadsWhenFirstAskedForAndGoesWithItsHolder)
{
  // The plain record behind Record() does not count as a holder, so this stays null even when
  // earlier tests have already built that record.
  ASSERT_EQ(SharedAppPixmaps(), nullptr) << "no holder yet";
  EXPECT_EQ(SharedAnchorHint(), nullptr);
  std::shared_ptr<TSharedAppPixmaps> holder = MakeSharedAppPixmaps();
  EXPECT_FALSE(AreSharedAppPixmapsLoaded());
  const QPixmap* alone = SharedAnchorHint();
  ASSERT_NE(alone, nullptr);
  EXPECT_EQ(alone->size(), QSize(7, 7));
  // Kept by value because, after the load, SharedAnchorHint is expected to answer the record's own
  // field, and the two images are compared then.
  const QPixmap anchorBefore = *alone;
  EXPECT_FALSE(AreSharedAppPixmapsLoaded()) << "the anchor's image loaded the whole record";

  const TAppPixmaps* record = SharedAppPixmaps();
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(AreSharedAppPixmapsLoaded());
  EXPECT_TRUE(holder->IsLoaded());
  EXPECT_EQ(SharedAppPixmaps(), record) << "loaded once";
  EXPECT_EQ(&holder->Record(), record);
  EXPECT_EQ(SharedAnchorHint(), &record->anchorHint);
  EXPECT_TRUE(SameImage(anchorBefore, record->anchorHint));
  EXPECT_FALSE(record->markerPixmaps[kMarkerGeneric].isNull());

  // This was the only owner: the shared functions do not keep the holder alive, so they answer
  // null again at once.
  holder.reset();
  EXPECT_EQ(SharedAppPixmaps(), nullptr);
  EXPECT_EQ(SharedAnchorHint(), nullptr);
  EXPECT_FALSE(AreSharedAppPixmapsLoaded());
}

TEST(TAppPixmaps, TheMasterSectionIndicatorHasBothFacesAndTheTimeDisplayADarkOne)
{
  Record(); // the images are in
  const QPixmap off = Pixmap("master_section_off 12");
  const QPixmap red = Pixmap("master_section_off_red 12");
  ASSERT_EQ(off.size(), QSize(12, 12));
  ASSERT_EQ(red.size(), QSize(12, 12));
  EXPECT_FALSE(SameImage(off, red)) << "the indicator blinks between two different faces";
  const QImage redImage = red.toImage();
  // One pixel with red above 180 and green below 80 is enough. A light grey such as 200, 200, 200
  // fails on green, so a merely bright face does not pass.
  bool hasRed = false;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x)
      hasRed |= redImage.pixelColor(x, y).red() > 180 && redImage.pixelColor(x, y).green() < 80;
  EXPECT_TRUE(hasRed);

  // The display writes in the palette's bright-text colour (white) on this face.
  const QImage face = Pixmap("Controls/LabelBackground1").toImage();
  ASSERT_FALSE(face.isNull());
  const QColor middle = face.pixelColor(face.width() / 2, face.height() / 2);
  // Only the centre pixel stands for the face, so a light border would not be noticed here.
  EXPECT_GE(ColourContrast(Qt::white, middle), 7.0) << middle.name().toStdString();
}

TEST(TAppPixmaps, MarkerArraysFollowTheTypeCodes)
{
  const TAppPixmaps& p = Record();
  QSet<qint64> distinct;
  for (int t = 0; t < TAppPixmaps::kMarkerTypes; ++t) {
    ASSERT_FALSE(p.markerIcons[t].isNull()) << t;
    EXPECT_EQ(p.markerPixmaps[t].size(), QSize(13, 13)) << t;
    // The 13 pixel image must be what the icon itself renders at that size, so the two arrays
    // cannot drift apart.
    EXPECT_TRUE(
        SameImage(p.markerPixmaps[t], p.markerIcons[t].pixmap(QSize(13, 13), QIcon::Normal, QIcon::Off)));
    // Locked markers are loaded from their own key, not rendered.
    EXPECT_TRUE(SameImage(p.lockedMarkerPixmaps[t], Pixmap(TAppPixmaps::LockedMarkerKey(t))));
    EXPECT_FALSE(SameImage(p.lockedMarkerPixmaps[t], p.markerIcons[t].pixmap(16, 16)));
    // Copies of one icon share a cache key, so the set reaches kMarkerTypes only if no two type
    // codes were given the same icon.
    distinct.insert(p.markerIcons[t].cacheKey());
  }
  EXPECT_EQ(distinct.size(), TAppPixmaps::kMarkerTypes);
  // Load order differs from code order.
  EXPECT_EQ(p.markerIcons[kMarkerPlaybackStart].cacheKey(), p.playbackStartMarkerIcon.cacheKey());
  EXPECT_EQ(p.markerIcons[kMarkerErrorStart].cacheKey(), p.errorStartMarkerIcon.cacheKey());
  // 10 and 13 are the codes whose icons would be swapped or shifted if the arrays were filled in
  // load order.
  EXPECT_EQ(TAppPixmaps::MarkerIconKey(10), "PlaybackStarterMarker 16");
  EXPECT_EQ(TAppPixmaps::MarkerIconKey(13), "ErrorStartMarker 16");
  EXPECT_TRUE(SameImage(p.markerIcons[10].pixmap(16, 16), Pixmap("PlaybackStarterMarker 16")));
  EXPECT_TRUE(SameImage(p.markerIcons[13].pixmap(16, 16), Pixmap("ErrorStartMarker 16")));
}

TEST(TAppPixmaps, RangeEdgeIconsByKind)
{
  const TAppPixmaps& p = Record();
  // The position in this array is the range kind, from 0 for region to 5 for correction. It has to
  // grow along with kRangeKinds, or the loop below reads past its end.
  const QIcon* byKind[] = {&p.regionEdgeIcon, &p.loopEdgeIcon,  &p.trackEdgeIcon,
                           &p.muteEdgeIcon,   &p.errorEdgeIcon, &p.correctionEdgeIcon};
  for (int kind = 0; kind < TAppPixmaps::kRangeKinds; ++kind)
    EXPECT_EQ(p.rangeEdgeIcons[kind].cacheKey(), byKind[kind]->cacheKey()) << kind;
  // Types without a range answer -1, which must not be used as an index into rangeEdgeIcons. The
  // types 2, 3 and 4 share the track icon.
  for (int type : {0, 1, 5, 10})
    EXPECT_EQ(MarkerTypeToRangeKind(type), -1) << type;
  for (int type : {2, 3, 4})
    EXPECT_EQ(p.rangeEdgeIcons[MarkerTypeToRangeKind(type)].cacheKey(), p.trackEdgeIcon.cacheKey());
}

TEST(TAppPixmaps, MuteAndSoloIconsShowEachStateAndMode)
{
  const TAppPixmaps& p = Record();
  const struct
  {
    const QIcon* icon;
    QIcon::Mode mode;
    QIcon::State state;
    const QPixmap* expected;
  } cases[] = {
      {&p.muteIcon, QIcon::Normal, QIcon::On, &p.muteOnNormal},
      {&p.muteIcon, QIcon::Active, QIcon::On, &p.muteOnActive},
      {&p.muteIcon, QIcon::Normal, QIcon::Off, &p.muteOffNormal},
      {&p.muteIcon, QIcon::Active, QIcon::Off, &p.muteOffActive},
      {&p.soloIcon, QIcon::Normal, QIcon::On, &p.soloOnNormal},
      {&p.soloIcon, QIcon::Active, QIcon::On, &p.soloOnActive},
      {&p.soloIcon, QIcon::Normal, QIcon::Off, &p.soloOffNormal},
      {&p.soloIcon, QIcon::Active, QIcon::Off, &p.soloOffActive},
  };
  // Asking for exactly 14 by 12, the size of the source pixmaps, avoids scaling, which would make
  // the comparison fail.
  for (const auto& c : cases)
    EXPECT_TRUE(SameImage(c.icon->pixmap(QSize(14, 12), c.mode, c.state), *c.expected)) << c.mode << c.state;
  EXPECT_FALSE(SameImage(p.muteOnNormal, p.muteOffNormal));
}

TEST(TAppPixmaps, CursorsAndHotSpots)
{
  const TAppPixmaps& p = Record();
  int count = 0;
  const TAppPixmaps::TCursorRow* rows = TAppPixmaps::CursorRows(&count);
  ASSERT_EQ(count, 87);
  QSet<QString> names;
  for (int i = 0; i < count; ++i) {
    // Each row holds a pointer to a member, so the table ties a cursor field to its name and hot
    // spot without listing the fields again here.
    const QCursor& cursor = p.*rows[i].field;
    names.insert(QString::fromLatin1(rows[i].name));
    EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32)) << rows[i].name;
    // A negative coordinate in a row means the middle of the 32 pixel image, separately for each
    // axis: x -1 with y 6 would give (16, 6).
    const QPoint expected(rows[i].x < 0 ? 16 : rows[i].x, rows[i].y < 0 ? 16 : rows[i].y);
    EXPECT_EQ(cursor.hotSpot(), expected) << rows[i].name;
    // Read on helper threads, each image is still the one its address gives
    // a pixmap, in the same format.
    const QImage image = cursor.pixmap().toImage();
    const QImage fromAddress = QPixmap(MouseCursorAdr(QString::fromLatin1(rows[i].name))).toImage();
    EXPECT_EQ(image.format(), fromAddress.format()) << rows[i].name;
    EXPECT_TRUE(image == fromAddress) << rows[i].name;
  }
  // As many distinct names as rows: no image name is used for two cursors.
  EXPECT_EQ(names.size(), 87);
  for (const QCursor* insert :
       {&p.insertLeftCursor, &p.insertRightCursor, &p.insertMidCursor, &p.insertSideCursor})
    EXPECT_EQ(insert->hotSpot(), QPoint(4, 16));
  EXPECT_EQ(p.rubberEnvCursor.hotSpot(), QPoint(0, 0));
  EXPECT_EQ(p._0dbCursor.hotSpot(), QPoint(15, 15));
  EXPECT_EQ(p.resizeXFadeCursor.hotSpot(), QPoint(15, 6));
}

TEST(TAppPixmaps, WhitePluginIsColourisedSeparately)
{
  const TAppPixmaps& p = Record();
  EXPECT_TRUE(SameImage(p.plugin, QPixmap(PixmapAdr("plugin 16"))));
  const QImage white = p.pluginWhite.toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage plain = p.plugin.toImage().convertToFormat(QImage::Format_ARGB32);
  int drawn = 0;
  for (int y = 0; y < white.height(); ++y)
    for (int x = 0; x < white.width(); ++x) {
      // Colourising may change the colour only; the transparency has to match the plain image at
      // each pixel, or the shape would change.
      EXPECT_EQ(qAlpha(white.pixel(x, y)), qAlpha(plain.pixel(x, y)));
      // The colour is checked on fully opaque pixels only. The count afterwards makes sure there
      // were some, since an empty image would otherwise pass.
      if (qAlpha(white.pixel(x, y)) == 255) {
        EXPECT_EQ(white.pixel(x, y), qRgba(255, 255, 255, 255));
        ++drawn;
      }
    }
  EXPECT_GT(drawn, 0);
}

// The entries of the variables menus show these, one for each kind of entry.
TEST(TAppPixmaps, TheVariableEntryIconsAreThere)
{
  for (const char* name :
       {"date 16", "clock 16", "Sonmira 16", "random 16", "cd_track 16", "cd_text 16", "label 16", "wave 16",
        "document_blank 16", "folder 16", "cd_album 16", "sample_attributes 16"}) {
    const QIcon icon = Icon(QString::fromLatin1(name));
    EXPECT_FALSE(icon.isNull()) << name;
    // QIcon does not enlarge an image beyond its source, so a smaller source would show up here as
    // a smaller size.
    EXPECT_EQ(icon.pixmap(QSize(16, 16)).size(), QSize(16, 16)) << name;
  }
}
