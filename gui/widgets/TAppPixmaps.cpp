/*
 * Loads the shared images into one record and gives views access to it. The record's constructor
 * registers the resources, starts helper threads on the cursor images, loads pixmaps and icons
 * meanwhile, then collects the cursors and fills the arrays derived from the named icons. A holder
 * owned by its caller creates the record on first demand, while a weak pointer lets free functions
 * find the holder without keeping it alive. The anchor image can be had alone, so drawing it does
 * not force the full load.
 */
#include "gui/widgets/TAppPixmaps.h"

#include "gui/appkit/ImageLookup.h"

#include <QImageReader>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

// Outside any namespace, as the resource macro needs.
static void InitAppImages()
{
  Q_INIT_RESOURCE(AppImages);
}

void RegisterAppImages()
{
  // The comma expression runs the registration and yields true, so the initialiser of a function
  // static, which runs once, does the work.
  static const bool registered = (InitAppImages(), true);
  (void)registered; // only the first call registers
}

namespace {

// The named marker icons in their load order, with the marker type each
// one stands for.
struct TMarkerRow
{
  // A pointer to member lets one loop load all the named icons and another copy them into the
  // array by type.
  QIcon TAppPixmaps::*field;
  qint32 type;
  const char* key;
  const char* lockedKey;
};
// Each type is used unchecked as an index into markerIcons, so it must lie below kMarkerTypes. A
// type without a row would get an empty icon and an empty locked key.
const TMarkerRow kMarkerLoadOrder[] = {
    {&TAppPixmaps::genericMarkerIcon, kMarkerGeneric, "GenericMarker 16", "GenericMarkerLocked 16"},
    {&TAppPixmaps::temporaryMarkerIcon, kMarkerTemporary, "TemporaryMarker 16", "TemporaryMarkerLocked 16"},
    {&TAppPixmaps::trackStartMarkerIcon, kMarkerCdTrackStart, "TrackStartMarker 16",
     "TrackStartMarkerLocked 16"},
    {&TAppPixmaps::trackEndMarkerIcon, kMarkerCdTrackEnd, "TrackEndMarker 16", "TrackEndMarkerLocked 16"},
    {&TAppPixmaps::trackSpliceMarkerIcon, kMarkerCdTrackSplice, "TrackFrontierMarker 16",
     "TrackFrontierMarkerLocked 16"},
    {&TAppPixmaps::trackIndexMarkerIcon, kMarkerCdTrackIndex, "TrackIndexMarker 16",
     "TrackIndexMarkerLocked 16"},
    {&TAppPixmaps::loopStartMarkerIcon, kMarkerLoopStart, "LoopStartMarker 16", "LoopStartMarkerLocked 16"},
    {&TAppPixmaps::loopEndMarkerIcon, kMarkerLoopEnd, "LoopEndMarker 16", "LoopEndMarkerLocked 16"},
    {&TAppPixmaps::exclusionStartMarkerIcon, kMarkerExclusionStart, "MuteStartMarker 16",
     "MuteStartMarkerLocked 16"},
    {&TAppPixmaps::exclusionEndMarkerIcon, kMarkerExclusionEnd, "MuteEndMarker 16", "MuteEndMarkerLocked 16"},
    {&TAppPixmaps::errorStartMarkerIcon, kMarkerErrorStart, "ErrorStartMarker 16",
     "ErrorStartMarkerLocked 16"},
    {&TAppPixmaps::errorEndMarkerIcon, kMarkerErrorEnd, "ErrorEndMarker 16", "ErrorEndMarkerLocked 16"},
    {&TAppPixmaps::correctionStartMarkerIcon, kMarkerCorrectionStart, "CorrectionStartMarker 16",
     "CorrectionStartMarkerLocked 16"},
    {&TAppPixmaps::correctionEndMarkerIcon, kMarkerCorrectionEnd, "CorrectionEndMarker 16",
     "CorrectionEndMarkerLocked 16"},
    {&TAppPixmaps::playbackStartMarkerIcon, kMarkerPlaybackStart, "PlaybackStarterMarker 16",
     "PlaybackStarterMarkerLocked 16"},
    {&TAppPixmaps::regionStartMarkerIcon, kMarkerRegionStart, "RegionStartMarker 16",
     "RegionStartMarkerLocked 16"},
    {&TAppPixmaps::regionEndMarkerIcon, kMarkerRegionEnd, "RegionEndMarker 16", "RegionEndMarkerLocked 16"},
};

// Shared by the full record and the single-image path, so both show the same picture.
constexpr const char* kAnchorHintName = "AnchorHint";

// The list that declares the cursor fields also makes these rows, so the two cannot drift apart.
// Its first entry becomes {"InsertLeft", 4, -1, &TAppPixmaps::insertLeftCursor}.
const TAppPixmaps::TCursorRow kCursorRows[] = {
#define SONMIRA_CURSOR_ROW(field, name, x, y) {name, x, y, &TAppPixmaps::field},
    SONMIRA_APP_CURSORS(SONMIRA_CURSOR_ROW)
#undef SONMIRA_CURSOR_ROW
};

const TMarkerRow* MarkerRowOfType(int type)
{
  for (const TMarkerRow& row : kMarkerLoadOrder)
    if (row.type == type)
      return &row;
  return nullptr;
}

QPixmap AddressPixmap(const char* name)
{
  return QPixmap(PixmapAdr(QString::fromLatin1(name)));
}

QIcon AddressIcon(const char* name)
{
  return QIcon(IconAdr(QString::fromLatin1(name)));
}

// Finds the image through the icon lookup but loads it as a pixmap, the form QIcon::addPixmap
// needs for the mute and solo states.
QPixmap IconAddressPixmap(const char* name)
{
  return QPixmap(IconAdr(QString::fromLatin1(name)));
}

// The cursor images, read on helper threads while the constructor loads
// the other images: reading the 87 cursor images one after the other was
// about a tenth of the main thread's work before the first window. Images
// may be read on any thread; pixmaps and cursors are made on the caller's.
// The caller's thread reads the images no helper has begun when it needs
// them, so a busy machine costs no more than reading them all itself.
class TCursorImageReader
{
public:
  // The image vector gets its full size before a helper starts. It is not resized later, so
  // threads can write different elements without a lock.
  TCursorImageReader(const TAppPixmaps::TCursorRow* rows, int count) : m_rows(rows), m_images(size_t(count))
  {
    // hardware_concurrency() may answer 0 when the count is unknown. Then, as with one core, no
    // helper starts and the caller reads everything; 2 cores give 1 helper, 8 cores give 3.
    const unsigned cores = std::thread::hardware_concurrency();
    const int helpers = int(std::min(kMostHelpers, cores > 1 ? cores - 1 : 0u));
    for (int i = 0; i < helpers; ++i)
      m_helpers.emplace_back([this] { ReadRemaining(); });
  }
  // Destroying a thread that is still joinable ends the program, so the helpers are joined even if
  // the record's constructor is left by an exception before Images() is called.
  ~TCursorImageReader() { JoinHelpers(); }
  TCursorImageReader(const TCursorImageReader&) = delete;
  TCursorImageReader& operator=(const TCursorImageReader&) = delete;

  // Every image, once all are read; an image that cannot be read is null.
  std::vector<QImage>& Images()
  {
    // The caller first takes the indices still free, then waits for the helpers to finish theirs.
    // Joining is what makes their writes visible and complete here.
    ReadRemaining();
    JoinHelpers();
    return m_images;
  }

private:
  static constexpr unsigned kMostHelpers = 3;

  void ReadRemaining()
  {
    // fetch_add gives each index to exactly one thread. With 87 images, 86 is the last index read;
    // a thread that draws 87 or more stops.
    for (size_t i; (i = m_next.fetch_add(1)) < m_images.size();)
      m_images[i] = QImageReader(MouseCursorAdr(QString::fromLatin1(m_rows[i].name))).read();
  }
  void JoinHelpers()
  {
    for (std::thread& helper : m_helpers)
      helper.join();
    // Lets a second call, from the destructor after Images(), find nothing to join.
    m_helpers.clear();
  }

  // Not owned; the rows must outlive the helpers, which the static table does.
  const TAppPixmaps::TCursorRow* m_rows;
  std::vector<QImage> m_images;
  std::atomic<size_t> m_next{0};
  std::vector<std::thread> m_helpers;
};

// The cursor of a row from its image, as a pixmap made from the image's
// address would give it.
QCursor CursorOf(const TAppPixmaps::TCursorRow& row, QImage&& image)
{
  // Negative hot spots are passed on for QCursor to work out from the pixmap's size, so the table
  // needs no image sizes.
  return QCursor(QPixmap::fromImage(std::move(image)), row.x, row.y);
}

} // namespace

TAppPixmaps::TAppPixmaps()
{
  // Must come before the reader on the next line, whose helpers look up registered images at once.
  RegisterAppImages();
  // From here on the cursor images load in parallel with the pixmaps and icons below.
  TCursorImageReader cursorImages(kCursorRows, int(std::size(kCursorRows)));
  // 1. Every field built from a name, in declaration order.
  anchorHint = AddressPixmap(kAnchorHintName);
  superClip = ::Pixmap(QStringLiteral("super_clip 16"));
  superClipExt = ::Pixmap(QStringLiteral("super_clip_ext 16"));
  sequencerEdit = ::Pixmap(QStringLiteral("sequencer_edit 16"));
  truePeak = AddressPixmap("true_peak 16");
  ledRed = AddressPixmap("LED-Red-7");
  ledBlue = AddressPixmap("LED-Blue-10");
  phase = AddressPixmap("phase 16");
  lockedHorizontal = AddressPixmap("locked_horizontal 16");
  plugin = AddressPixmap("plugin 16");
  // The same picture as plugin, filled with opaque white.
  pluginWhite = ::Pixmap(QStringLiteral("plugin 16"), QColor(255, 255, 255, 255), k_colorizeFill);
  truePeakIcon = ::Icon(QStringLiteral("true_peak 16"));
  superClipIcon = GetAllSizeIcon("super_clip");
  superClipExtIcon = GetAllSizeIcon("super_clip_ext");
  appIcon = AddressIcon("Sonmira 16");
  waveIcon = AddressIcon("wave 16");
  montageIcon = AddressIcon("montage 16");
  podcastIcon = AddressIcon("podcast 16");
  qbx3Icon = ::Icon(QStringLiteral("qbx3 16"));
  envHandle = AddressIcon("EnvHandle");
  envHandleFocus = AddressIcon("EnvHandleFocus");
  envHandleSelected = AddressIcon("EnvHandleSelected");
  envHandleJunction = AddressIcon("EnvHandleJunction");
  envHandleJunctionFocus = AddressIcon("EnvHandleJunctionFocus");
  // These fields must be filled before steps 5 and 7, which copy them and render from the copies.
  for (const TMarkerRow& row : kMarkerLoadOrder)
    this->*row.field = ::Icon(TIconColorKey(QString::fromLatin1(row.key)));
  regionEdgeIcon = ::Icon(TIconColorKey(QStringLiteral("RegionEdgeMarkers 16")));
  loopEdgeIcon = ::Icon(TIconColorKey(QStringLiteral("LoopEdgeMarkers 16")));
  trackEdgeIcon = ::Icon(TIconColorKey(QStringLiteral("TrackEdgeMarkers 16")));
  muteEdgeIcon = ::Icon(TIconColorKey(QStringLiteral("MuteEdgeMarkers 16")));
  errorEdgeIcon = ::Icon(TIconColorKey(QStringLiteral("ErrorEdgeMarkers 16")));
  correctionEdgeIcon = ::Icon(TIconColorKey(QStringLiteral("CorrectionEdgeMarkers 16")));
  clockIcon = AddressIcon("clock 16");
  soloOffActive = IconAddressPixmap("SoloOffActive");
  soloOffNormal = IconAddressPixmap("SoloOffNormal");
  soloOnActive = IconAddressPixmap("SoloOnActive");
  soloOnNormal = IconAddressPixmap("SoloOnNormal");
  muteOffActive = IconAddressPixmap("MuteOffActive");
  muteOffNormal = IconAddressPixmap("MuteOffNormal");
  muteOnActive = IconAddressPixmap("MuteOnActive");
  muteOnNormal = IconAddressPixmap("MuteOnNormal");
  // Waits until the last cursor image is read. The reference points into cursorImages, which lives
  // until the constructor ends.
  std::vector<QImage>& cursors = cursorImages.Images();
  // Rows and images share their index. The conversion to pixmaps happens here because QPixmap
  // belongs to the GUI thread.
  for (size_t i = 0; i < std::size(kCursorRows); ++i)
    this->*kCursorRows[i].field = CursorOf(kCursorRows[i], std::move(cursors[i]));
  playPixmap = AddressPixmap("play_play");
  markerBindLeft = AddressPixmap("marker_bind_left 16");
  markerBindRight = AddressPixmap("marker_bind_right 16");
  markerBindAudio = AddressPixmap("marker_bind_audio 16");

  // 2 and 3. The mute and solo buttons: each state and mode its own image.
  muteIcon.addPixmap(muteOffActive, QIcon::Active, QIcon::Off);
  muteIcon.addPixmap(muteOffNormal, QIcon::Normal, QIcon::Off);
  muteIcon.addPixmap(muteOnActive, QIcon::Active, QIcon::On);
  muteIcon.addPixmap(muteOnNormal, QIcon::Normal, QIcon::On);
  soloIcon.addPixmap(soloOffActive, QIcon::Active, QIcon::Off);
  soloIcon.addPixmap(soloOffNormal, QIcon::Normal, QIcon::Off);
  soloIcon.addPixmap(soloOnActive, QIcon::Active, QIcon::On);
  soloIcon.addPixmap(soloOnNormal, QIcon::Normal, QIcon::On);

  // 4. The range kinds in their order.
  const QIcon* const edges[kRangeKinds] = {&regionEdgeIcon, &loopEdgeIcon,  &trackEdgeIcon,
                                           &muteEdgeIcon,   &errorEdgeIcon, &correctionEdgeIcon};
  // Kind 0 is the region edge and kind 5 the correction edge; reordering the list changes what
  // each index means to readers.
  for (int kind = 0; kind < kRangeKinds; ++kind)
    rangeEdgeIcons[kind] = *edges[kind];

  // 5. The marker icons at their type codes, unlike their load order.
  for (const TMarkerRow& row : kMarkerLoadOrder)
    markerIcons[row.type] = this->*row.field;

  // 6. Locked markers have images of their own.
  for (int type = 0; type < kMarkerTypes; ++type)
    lockedMarkerPixmaps[type] = ::Pixmap(TIconColorKey(LockedMarkerKey(type)));

  // 7. The ruler's flags, rendered from the copies of step 5.
  for (int type = 0; type < kMarkerTypes; ++type)
    markerPixmaps[type] =
        markerIcons[type].pixmap(QSize(kMarkerPixmapSize, kMarkerPixmapSize), QIcon::Normal, QIcon::Off);
}

const TAppPixmaps::TCursorRow* TAppPixmaps::CursorRows(int* count)
{
  *count = int(sizeof kCursorRows / sizeof kCursorRows[0]);
  // The table is static, so the pointer stays valid for the whole run.
  return kCursorRows;
}

QString TAppPixmaps::MarkerIconKey(int type)
{
  // A splice marker gives "TrackFrontierMarker 16"; a type without a row gives a null string.
  const TMarkerRow* row = MarkerRowOfType(type);
  return row ? QString::fromLatin1(row->key) : QString();
}

QString TAppPixmaps::LockedMarkerKey(int type)
{
  const TMarkerRow* row = MarkerRowOfType(type);
  return row ? QString::fromLatin1(row->lockedKey) : QString();
}

namespace {

std::weak_ptr<TSharedAppPixmaps>& SharedRecord()
{
  // Weak, so the images go when the last owner drops the holder rather than during static
  // destruction.
  static std::weak_ptr<TSharedAppPixmaps> record;
  return record;
}

} // namespace

TSharedAppPixmaps::TSharedAppPixmaps()
{
  // Lookups by name work as soon as the holder exists, even if the record is not requested.
  RegisterAppImages();
}

const TAppPixmaps& TSharedAppPixmaps::Record()
{
  // There is no lock around this check, so two threads must not get here together.
  if (!m_record)
    m_record = std::make_unique<TAppPixmaps>();
  return *m_record;
}

const QPixmap& TSharedAppPixmaps::AnchorHint()
{
  // Once the record exists, its own image serves and no second one is loaded. A reference handed
  // out earlier to m_anchorHint stays valid, as that member is kept.
  if (m_record)
    return m_record->anchorHint;
  // An image that cannot be loaded stays null and is looked up again at each call.
  if (m_anchorHint.isNull())
    m_anchorHint = AddressPixmap(kAnchorHintName);
  return m_anchorHint;
}

const QPixmap* SharedAnchorHint()
{
  const std::shared_ptr<TSharedAppPixmaps> holder = SharedRecord().lock();
  // The result belongs to the holder, not to the caller: the local shared pointer ends with this
  // function, so the address is good only while the owner keeps the holder.
  return holder ? &holder->AnchorHint() : nullptr;
}

const TAppPixmaps* SharedAppPixmaps()
{
  const std::shared_ptr<TSharedAppPixmaps> holder = SharedRecord().lock();
  // Can be slow the first time, because Record() then loads all images on the calling thread.
  return holder ? &holder->Record() : nullptr;
}

bool AreSharedAppPixmapsLoaded()
{
  const std::shared_ptr<TSharedAppPixmaps> holder = SharedRecord().lock();
  // Asks IsLoaded() rather than Record(), which would trigger the load.
  return holder && holder->IsLoaded();
}

std::shared_ptr<TSharedAppPixmaps> MakeSharedAppPixmaps()
{
  auto holder = std::make_shared<TSharedAppPixmaps>();
  // A later call redirects the free functions to the newest holder, even if an older one is still
  // kept.
  SharedRecord() = holder;
  return holder;
}
