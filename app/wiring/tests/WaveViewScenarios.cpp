// The audio-file view as a user meets it in the main window: its pop-up
// menus hold their commands, markers read from a file and new ones are
// drawn with their names, the markers window reads as its words, every
// channel of a file has its lane, and the waveform takes its keys.
#include "app/wiring/tests/TRunningProgram.h"
#include "foundation/core/TFile.h"
#include "foundation/core/float16.h"
#include "foundation/testkit/TPermissionsApply.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TAbstractTabPanel.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TTableView.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/markers/TMarkersControl.h"
#include "gui/markers/TWaveMarkerControl.h"
#include "gui/markers/TWaveMarkerListModel.h"
#include "gui/wavepreferences/TWavePreferencesDialog.h"
#include "gui/waveview/TLevelRuler.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveView.h"
#include "gui/waveview/TWaveViewWindowSignaler.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/file/PeakFileFormat.h"
#include "model/file/PeakFiles.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScopeGuard>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QtEndian>
#include <QtTest/QTest>

using namespace TRunningProgram;

namespace {

// Keeps a picture of the widget in build/screenshots/ for a person to look at.
void KeepPicture(QWidget* widget, const QString& name)
{
  const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
  QDir().mkpath(pictures);
  EXPECT_TRUE(widget->grab().save(pictures + "/" + name + ".png")) << name.toStdString();
}

TWaveScene& MainScene()
{
  return *ActiveWaveView()->GetMainScene();
}

// The entries of the pop-up menu that the gesture opens, as the user reads
// them ("-" a separator, "Title: a, b" a submenu); the menu is closed again.
QStringList PopupEntries(const std::function<void()>& gesture, const QString& picture = QString())
{
  QStringList entries;
  bool shown = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || shown)
      return;
    shown = true;
    if (!picture.isEmpty())
      KeepPicture(menu, picture);
    for (QAction* action : menu->actions()) {
      if (action->isSeparator()) {
        entries << "-";
      } else if (QMenu* sub = action->menu()) {
        QStringList inside;
        for (QAction* entry : sub->actions())
          inside << entry->text();
        entries << action->text() + ": " + inside.join(", ");
      } else {
        entries << action->text();
      }
    }
    menu->close();
  });
  watch.start(20);
  gesture();
  if (!RunUntil([&] { return shown; }, 5))
    ADD_FAILURE() << "no pop-up menu opened";
  SettleEvents();
  return entries;
}

// The entries of the menu that a right click on the widget opens: the menu
// opens on the press, the button goes up once it is closed.
QStringList RightClickMenu(QWidget* widget, QPoint at, const QString& picture)
{
  QCursor::setPos(widget->mapToGlobal(at));
  SettleEvents();
  const QStringList entries =
      PopupEntries([&] { QTest::mousePress(widget, Qt::RightButton, Qt::NoModifier, at); }, picture);
  QTest::mouseRelease(widget, Qt::RightButton, Qt::NoModifier, at);
  SettleEvents();
  return entries;
}

// The little-endian bytes of a 32-bit value.
QByteArray Le32(quint32 value)
{
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

// Appends the markers (position, name) to a Wave file as its "cue " chunk
// and its "LIST" "adtl" labels, as other programs write them.
bool AddCueMarkers(const QString& path, const std::vector<std::pair<quint32, QByteArray>>& markers)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite))
    return false;
  QByteArray bytes = file.readAll();
  QByteArray cue = Le32(quint32(markers.size()));
  QByteArray labels = "adtl";
  for (size_t i = 0; i < markers.size(); ++i) {
    const quint32 id = quint32(i + 1);
    cue += Le32(id) + Le32(markers[i].first) + "data" + Le32(0) + Le32(0) + Le32(markers[i].first);
    QByteArray label = Le32(id) + markers[i].second + '\0';
    labels += "labl" + Le32(quint32(label.size())) + label;
    if (label.size() % 2)
      labels += '\0';
  }
  bytes += "cue " + Le32(quint32(cue.size())) + cue;
  bytes += "LIST" + Le32(quint32(labels.size())) + labels;
  qToLittleEndian(quint32(bytes.size() - 8), bytes.data() + 4);
  file.seek(0);
  return file.write(bytes) == bytes.size();
}

// How many pixels differ between two pictures of the same scene in the rectangle.
int DifferentPixels(const QImage& a, const QImage& b, const QRect& within)
{
  int count = 0;
  const QRect inside = within & a.rect() & b.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      count += a.pixel(x, y) != b.pixel(x, y);
  return count;
}

// The waveform as it is on screen once it has painted.
QImage WaveformPicture()
{
  SettleEvents();
  return MainScene().grab().toImage();
}

// The window as the scenario found it: its size and its markers window.
class TKeptWindow
{
public:
  TKeptWindow() : m_size(MainWindow().size()), m_markersShown(MarkersWindowShown()) {}
  ~TKeptWindow()
  {
    if (MarkersWindowShown() && !m_markersShown)
      MainWindow().ToggleToolWindow(nullptr, "MarkersWindow");
    ShowMainWindowAt(m_size);
  }
  static bool MarkersWindowShown()
  {
    const TMarkersControl* window = MainWindow().findChild<TMarkersControl*>();
    return window && window->isVisible();
  }

private:
  QSize m_size;
  bool m_markersShown;
};

class WaveView : public ::testing::Test
{
protected:
  void SetUp() override { ShowMainWindowAt(QSize(1280, 800)); }
  void TearDown() override { CloseAllDocuments(); }

  TKeptWindow m_kept;
};

class WaveViewFiles : public ::testing::TestWithParam<TFileKind>
{
protected:
  void SetUp() override
  {
    ShowMainWindowAt(QSize(1280, 800));
    const TFileKind& kind = GetParam();
    m_path = NewFolder(QString("view-%1").arg(kind.channels)) + "/take.wav";
    ASSERT_TRUE(MakeToneFile(m_path, kind.channels, kind.encoding, 4.0));
    m_wave = OpenFiles({m_path});
    ASSERT_TRUE(m_wave);
  }
  void TearDown() override { CloseAllDocuments(); }
  // The case's name in the pictures' names.
  QString Kind() const { return QString::number(GetParam().channels) + "-channels"; }

  TKeptWindow m_kept;
  QString m_path;
  TWave* m_wave = nullptr;
};

} // namespace

TEST_P(WaveViewFiles, TheRulersAndTheWaveformOpenMenusOfTheirCommands)
{
  TWaveScene& scene = MainScene();
  const TWaveLayout& layout = scene.GetLayout();
  ASSERT_GT(layout.rulerHeight, layout.rulerRowHeight) << "a marker bar above the time ruler";
  const QStringList time =
      RightClickMenu(&scene, QPoint(scene.width() / 2, (layout.rulerRowHeight + layout.rulerHeight) / 2),
                     "menu-time-ruler-" + Kind());
  EXPECT_EQ(time,
            QStringList({"Timecode", "Clock", "Samples", "Bars and Beats", "File Size", "-", "Time Format...",
                         "Save Current Settings as Default", "-", "Set Ruler's Origin to Start of File",
                         "Set Ruler's Origin to BWF Reference", "Set Ruler's Origin at Cursor"}));

  auto* ruler = ActiveWaveView()->GetMainControl()->findChild<TLevelRuler*>();
  ASSERT_TRUE(ruler);
  const QStringList level = RightClickMenu(ruler, ruler->rect().center(), "menu-level-ruler-" + Kind());
  EXPECT_EQ(level, QStringList({"dB", "+- 100 %", "Normalized +1 / -1", "16-bit Range", "24-bit Range", "-",
                                "Save Current Settings as Default"}));

  const QStringList selection =
      RightClickMenu(&scene, QPoint(scene.width() / 2, layout.top + 20), "menu-audio-selection-" + Kind());
  for (const char* entry : {"Cut", "Copy", "Paste", "Zoom Selection", "Create Loop from Selection"})
    EXPECT_TRUE(selection.contains(entry)) << entry << " in " << selection.join(" | ").toStdString();
  EXPECT_TRUE(
      selection.contains("Copy Selection to New Window: Duplicate, Stereo Version, Mono Mixdown, Mono "
                         "Mixdown (Subtract Right Channel from Left Channel)"))
      << selection.join(" | ").toStdString();
}

TEST_P(WaveViewFiles, EveryChannelHasItsLaneAndEachLaneShowsItsTone)
{
  const int channels = GetParam().channels;
  const QImage tones = WaveformPicture();
  KeepPicture(&MainWindow(), "wave-view-" + Kind());
  ASSERT_EQ(MainScene().GetBandCount(), channels);
  ASSERT_EQ(ActiveWaveView()->GetSecondaryScene()->GetBandCount(), channels) << "the overview too";
  // The same layout in silence.
  CloseAllDocuments();
  const QString quietPath = NewFolder(QString("quiet-%1").arg(channels)) + "/quiet.wav";
  QStringList silence{"-n", "-r", "44100", "-c", QString::number(channels)};
  silence += QString(GetParam().encoding).split(' ');
  silence << quietPath << "trim"
          << "0"
          << "4";
  ASSERT_EQ(QProcess::execute("sox", silence), 0);
  ASSERT_TRUE(OpenFiles({quietPath}));
  const QImage quiet = WaveformPicture();
  const TWaveLayout& layout = MainScene().GetLayout();
  for (int lane = 0; lane < channels; ++lane) {
    const QRect rect = layout.GetLaneRect(lane);
    EXPECT_GT(DifferentPixels(tones, quiet, rect), rect.width() * rect.height() / 5) << "lane " << lane;
  }
}

// Opening half a minute at 96 kHz in the stored formats the peak build reads
// with its own kernels (long enough for the view to draw from peaks) builds
// their peak files, and the peaks hold each channel's
// tone: its amplitude (sox's sine at -6 dB) as the channel's maximum and as
// the greatest of its records.
TEST_F(WaveView, PeakFilesOfEveryStoredFormatHoldTheTones)
{
  for (const char* encoding :
       {"-b 24 -e signed-integer", "-b 8 -e unsigned-integer", "-b 32 -e signed-integer",
        "-b 32 -e floating-point", "-b 64 -e floating-point"}) {
    SCOPED_TRACE(encoding);
    const QString path = NewFolder(QString(encoding).replace(' ', '_')) + "/take.wav";
    ASSERT_TRUE(MakeToneFile(path, 2, encoding, 30.0, 96000));
    ASSERT_TRUE(OpenFiles({path}));
    MainScene().grab(); // the view asks for its peaks as it paints
    const TFileName peakName =
        GetPeakFileName(EPeakFileKind::kAudioFile, TFileName(path), PeakFilePreferences().centralFolder);
    QByteArray bytes;
    TPeakFileTrailer trailer;
    for (int waited = 0; waited < 20000; waited += 50) {
      SettleEvents();
      if (!TFile::Exist(peakName, TFile::kFileOnly))
        continue;
      bytes = TFile::LoadFileBA(peakName);
      if (bytes.size() > kPeakTrailerSize &&
          TPeakFileTrailer::IsIntact(bytes.constData() + bytes.size() - kPeakTrailerSize))
        break;
    }
    ASSERT_GT(bytes.size(), kPeakTrailerSize)
        << "no peak file " << peakName.qString().toStdString() << " beside "
        << QDir(QFileInfo(path).path()).entryList(QDir::Files).join(" ").toStdString();
    trailer = TPeakFileTrailer::Parse(bytes.constData() + bytes.size() - kPeakTrailerSize);
    QVector<TPeakLevel> levels;
    QVector<float> maxima;
    ASSERT_TRUE(
        ParsePeakFileLevels(trailer, bytes.constData(), bytes.size() - kPeakTrailerSize, levels, maxima));
    ASSERT_EQ(trailer.frames, 30 * 96000);
    ASSERT_EQ(maxima.size(), 2);
    const float amplitude = 0.501f; // -6 dB
    for (int c = 0; c < 2; ++c) {
      EXPECT_NEAR(maxima[c], amplitude, 0.01f) << "channel " << c;
      float highest = -1e9f, lowest = 1e9f;
      for (int64_t r = 0; r < levels[0].recordCount; ++r) {
        const char* record = levels[0].records + (r * 2 + c) * 4;
        highest = std::max(highest, float16::ToFloat(qFromLittleEndian<uint16_t>(record)) / kPeakScale);
        lowest = std::min(lowest, float16::ToFloat(qFromLittleEndian<uint16_t>(record + 2)) / kPeakScale);
      }
      EXPECT_NEAR(highest, amplitude, 0.01f) << "channel " << c;
      EXPECT_NEAR(lowest, -amplitude, 0.01f) << "channel " << c;
    }
    CloseAllDocuments();
  }
}

// Whether the peak file of the name is complete, read as it is on disk.
bool IsCompletePeakFile(const TFileName& name)
{
  if (!TFile::Exist(name, TFile::kFileOnly))
    return false;
  const QByteArray bytes = TFile::LoadFileBA(name);
  return bytes.size() > kPeakTrailerSize &&
         TPeakFileTrailer::IsIntact(bytes.constData() + bytes.size() - kPeakTrailerSize);
}

// A file opened from a folder that cannot be written (the program's rights
// are an ordinary user's for the while) shows its waveform: its peak file
// goes to the central folder, and the user is told nothing of a file he
// never asked for.
TEST_F(WaveView, AFileFromAFolderThatCannotBeWrittenShowsItsWaveform)
{
  const QString folder = NewFolder("read-only-folder");
  const QString path = folder + "/x.wav";
  const QString quietPath = folder + "/quiet.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 30.0, 96000));
  ASSERT_EQ(
      QProcess::execute("sox", {"-n", "-r", "96000", "-c", "2", "-b", "16", quietPath, "trim", "0", "30"}),
      0);
  ASSERT_TRUE(
      QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
  const auto writable = qScopeGuard(
      [&] { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
  TScopedScriptedMessages messages;
  QImage tone;
  QImage quiet;
  {
    TPermissionsApply permissions;
    ASSERT_TRUE(permissions.IsApplied());
    for (const QString& file : {path, quietPath}) {
      ASSERT_TRUE(OpenFiles({file}));
      MainScene().grab(); // the view asks for its peaks as it paints
      const TFileName central = GetPeakFileName(EPeakFileKind::kAudioFile, TFileName(file), true);
      EXPECT_TRUE(RunUntil([&] { return IsCompletePeakFile(central); }))
          << "no peak file " << central.qString().toStdString();
      EXPECT_FALSE(TFile::Exist(GetPeakFileName(EPeakFileKind::kAudioFile, TFileName(file), false)));
      (file == path ? tone : quiet) = WaveformPicture();
      KeepPicture(&MainWindow(), file == path ? "wave-view-read-only-folder" : "wave-view-read-only-quiet");
      CloseAllDocuments();
    }
  }
  EXPECT_TRUE(messages->Shown().isEmpty()) << messages->Shown().join("\n").toStdString();
  const QRect lane = QRect(QPoint(0, 0), tone.size());
  EXPECT_GT(DifferentPixels(tone, quiet, lane), lane.width() * lane.height() / 10)
      << "the tone's waveform is drawn";
}

TEST_P(WaveViewFiles, TheWaveformTakesItsKeys)
{
  TWaveScene& scene = MainScene();
  scene.setFocus();
  SettleEvents();
  const auto column = [&] { return scene.SampleToColumn(m_wave->GetCursor(), TWaveScene::kNoClamp); };
  QTest::keyClick(&scene, Qt::Key_End);
  SettleEvents();
  EXPECT_EQ(m_wave->GetCursor(), m_wave->GetLength());
  QTest::keyClick(&scene, Qt::Key_Home);
  SettleEvents();
  EXPECT_EQ(m_wave->GetCursor(), 0);
  QTest::keyClick(&scene, Qt::Key_Right);
  QTest::keyClick(&scene, Qt::Key_Right);
  SettleEvents();
  EXPECT_EQ(column(), 2) << "one point of the screen each";
  QTest::keyClick(&scene, Qt::Key_Left);
  SettleEvents();
  EXPECT_EQ(column(), 1);
  QTest::keyClick(&scene, Qt::Key_Right, Qt::ShiftModifier);
  SettleEvents();
  EXPECT_TRUE(m_wave->HasSelection()) << "Shift with an arrow selects";
  const double wide = scene.GetZoom().m_samplesPerPixel;
  QTest::keyClick(&scene, Qt::Key_Up);
  SettleEvents();
  const double zoomedIn = scene.GetZoom().m_samplesPerPixel;
  EXPECT_LT(zoomedIn, wide) << "Up zooms in";
  QTest::keyClick(&scene, Qt::Key_Down);
  SettleEvents();
  EXPECT_GT(scene.GetZoom().m_samplesPerPixel, zoomedIn) << "Down zooms out";
}

// Right after a file opens, and after the backstage view is closed with
// Escape, Right and Left move the cursor one point of the screen and
// Ctrl+Right and Ctrl+Left a big step: typed into whatever has the focus
// there, as the program left it.
TEST_P(WaveViewFiles, TheArrowsMoveTheCursorWhereverTheProgramLeftTheFocus)
{
  ASSERT_TRUE(ActivateWindowOf(MainWindow()));
  const auto expectArrowsMoveTheCursor = [this](const char* when) {
    SCOPED_TRACE(when);
    const frame_t start = m_wave->GetCursor();
    TypeIntoFocus(QKeySequence(Qt::Key_Right));
    const frame_t point = m_wave->GetCursor() - start;
    EXPECT_GT(point, 0) << "Right";
    TypeIntoFocus(QKeySequence(Qt::CTRL | Qt::Key_Right));
    EXPECT_GT(m_wave->GetCursor() - start - point, point) << "Ctrl+Right";
    TypeIntoFocus(QKeySequence(Qt::CTRL | Qt::Key_Left));
    EXPECT_EQ(m_wave->GetCursor(), start + point) << "Ctrl+Left";
    TypeIntoFocus(QKeySequence(Qt::Key_Left));
    EXPECT_EQ(m_wave->GetCursor(), start) << "Left";
    EXPECT_FALSE(m_wave->HasSelection()) << "the arrows alone select nothing";
  };
  expectArrowsMoveTheCursor("the file just opened");

  MainWindow().OpenBackstagePage(kBackstageInfo, kSubPageNone);
  ASSERT_TRUE(
      RunUntil([] { return MainWindow().OwnBackstage().IsVisible() && QApplication::focusWidget(); }));
  TypeIntoFocus(QKeySequence(Qt::Key_Escape));
  ASSERT_TRUE(RunUntil([] { return !MainWindow().OwnBackstage().IsVisible(); })) << "Escape closes the view";
  expectArrowsMoveTheCursor("the backstage view closed");
}

// A file closed and opened again shows what it showed: the zoom, the part
// of the file in view, the cursor and the selection.
TEST_P(WaveViewFiles, AFileOpensAgainWhereItsViewWasClosed)
{
  TWaveScene& scene = MainScene();
  scene.setFocus();
  SettleEvents();
  const TFrameRange opened = scene.GetVisibleRange();
  for (int i = 0; i < 4; ++i)
    QTest::keyClick(&scene, Qt::Key_Up);
  QTest::keyClick(&scene, Qt::Key_End);
  for (int i = 0; i < 10; ++i)
    QTest::keyClick(&scene, Qt::Key_Left, Qt::ShiftModifier);
  SettleEvents();
  const TFrameRange visible = scene.GetVisibleRange();
  const double samplesPerPixel = scene.GetZoom().m_samplesPerPixel;
  const frame_t cursor = m_wave->GetCursor();
  const TFrameRange selection = m_wave->GetSelection();
  ASSERT_NE(visible.first, opened.first) << "zoomed in and scrolled to the end";
  ASSERT_LT(visible.last - visible.first, opened.last - opened.first);
  ASSERT_TRUE(m_wave->HasSelection());

  PressKeys(QKeySequence("Ctrl+W"));
  ASSERT_TRUE(RunUntil([&] { return !TDocManager::Instance().FindDocument(TFileName(m_path)); }));
  m_wave = OpenFiles({m_path});
  ASSERT_TRUE(m_wave);
  SettleEvents();
  TWaveScene& again = MainScene();
  EXPECT_EQ(again.GetVisibleRange().first, visible.first);
  EXPECT_EQ(again.GetVisibleRange().last, visible.last);
  EXPECT_DOUBLE_EQ(again.GetZoom().m_samplesPerPixel, samplesPerPixel);
  EXPECT_EQ(m_wave->GetCursor(), cursor);
  EXPECT_EQ(m_wave->GetSelection().first, selection.first);
  EXPECT_EQ(m_wave->GetSelection().last, selection.last);
  KeepPicture(&MainWindow(), "wiring-reopened-where-closed-" + Kind());

  // The next run knows it from the companion file, in the user's own folder.
  const auto closeAndOpenInTheNextRun = [this] {
    PressKeys(QKeySequence("Ctrl+W"));
    ASSERT_TRUE(RunUntil([&] { return !TDocManager::Instance().FindDocument(TFileName(m_path)); }));
    TDocManager::Instance().ForgetClosedMementos();
    m_wave = OpenFiles({m_path});
    ASSERT_TRUE(m_wave);
    SettleEvents();
  };
  closeAndOpenInTheNextRun();
  EXPECT_EQ(MainScene().GetVisibleRange().first, visible.first);
  EXPECT_EQ(MainScene().GetVisibleRange().last, visible.last);
  EXPECT_EQ(m_wave->GetCursor(), cursor);
  EXPECT_EQ(m_wave->GetSelection().last, selection.last);
  EXPECT_FALSE(QFileInfo::exists(m_path + ".wvs")) << "nothing beside the file";

  // With "Save View Settings in Companion File" unchecked, the next run
  // opens the file as any file is opened.
  QAction* entry = FileMenuEntry(QStringLiteral("Audio File Editing..."));
  ASSERT_NE(entry, nullptr);
  bool answered = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<TWavePreferencesDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->m_tabs->setCurrentWidget(dialog->m_editPage);
    SettleEvents();
    ASSERT_TRUE(dialog->m_saveWaveSettings->isChecked());
    ASSERT_TRUE(dialog->m_saveWaveSettings->isEnabled());
    QTest::mouseClick(dialog->m_saveWaveSettings, Qt::LeftButton, {},
                      QPoint(6, dialog->m_saveWaveSettings->height() / 2));
    EXPECT_FALSE(dialog->m_saveWaveSettingsInd->isEnabled());
    KeepPicture(dialog, "wiring-wave-preferences-companion-off");
    QTest::mouseClick(dialog->m_buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    answered = true;
  });
  entry->trigger();
  ASSERT_TRUE(answered);
  EXPECT_FALSE(WaveEditorPreferences().saveViewSettings);
  closeAndOpenInTheNextRun();
  WaveEditorPreferences().saveViewSettings = true;
  EXPECT_EQ(MainScene().GetVisibleRange().first, opened.first);
  EXPECT_FALSE(m_wave->HasSelection());
}

INSTANTIATE_TEST_SUITE_P(Files, WaveViewFiles, ::testing::ValuesIn(kFileKinds), FileKindName);

TEST_F(WaveView, MarkersFromTheFileAndNewOnesAreDrawnWithTheirNames)
{
  const QString folder = NewFolder("markers");
  const QString plain = folder + "/plain.wav", marked = folder + "/marked.wav";
  ASSERT_TRUE(MakeToneFile(plain, 2, "-b 16 -e signed-integer", 4.0));
  ASSERT_TRUE(QFile::copy(plain, marked));
  ASSERT_TRUE(AddCueMarkers(marked, {{44100, "Verse"}, {3 * 44100, "Chorus"}}));

  ASSERT_TRUE(OpenFiles({plain}));
  const QImage without = WaveformPicture();
  CloseAllDocuments();
  TWave* wave = OpenFiles({marked});
  ASSERT_TRUE(wave);
  ASSERT_EQ(wave->GetMarkerSequence()->Count(), 2);
  const QImage with = WaveformPicture();
  KeepPicture(&MainWindow(), "wave-view-markers");
  TWaveScene& scene = MainScene();
  const TWaveLayout& layout = scene.GetLayout();
  for (frame_t position : {frame_t(44100), frame_t(3 * 44100)}) {
    const int t = int(scene.SampleToColumn(position, TWaveScene::kNoClamp));
    EXPECT_GT(DifferentPixels(without, with, QRect(t, layout.top, 1, layout.bottom - layout.top)),
              (layout.bottom - layout.top) / 2)
        << "the line of the marker at " << position;
    EXPECT_GT(DifferentPixels(without, with, QRect(t - 6, 0, 12, layout.rulerRowHeight)), 10)
        << "the icon of the marker at " << position;
    EXPECT_GT(DifferentPixels(without, with, QRect(t + 7, 0, 30, layout.rulerRowHeight)), 10)
        << "the name of the marker at " << position;
  }

  // A marker inserted from the ribbon, with the name typed for it there,
  // shows that name beside its icon.
  wave->SetCursor(-1, 2 * 44100, false, true);
  SettleEvents();
  // Wide enough for the Insert tab's Markers panel to lie unfolded beside
  // whatever tool windows earlier scenarios left docked.
  ShowMainWindowAt(QSize(1600, 900));
  const QImage before = WaveformPicture();
  ShowRibbonTab("Insert");
  QLineEdit* name = nullptr;
  for (QLineEdit* field : MainWindow().findChildren<QLineEdit*>())
    if (field->isVisible() && field->placeholderText() == "Marker Name")
      name = field;
  ASSERT_TRUE(name) << "the ribbon's marker name field";
  name->clear();
  QTest::keyClicks(name, "Bridge");
  QAbstractButton* insert = RibbonButton("ActInsertGenericMarker");
  ASSERT_TRUE(insert);
  insert->click();
  SettleEvents();
  ASSERT_EQ(wave->GetMarkerSequence()->Count(), 3);
  const TMarker* added = wave->GetMarkerSequence()->At(1); // between the two of the file
  ASSERT_TRUE(added);
  EXPECT_NEAR(double(added->GetPosition()), 2 * 44100, 44100 / 10);
  EXPECT_EQ(added->GetName(), "Bridge");
  const int t = int(scene.SampleToColumn(added->GetPosition(), TWaveScene::kNoClamp));
  EXPECT_GT(DifferentPixels(before, WaveformPicture(), QRect(t + 7, 0, 30, layout.rulerRowHeight)), 10)
      << "the new marker's name";
  name->clear(); // the next scenarios' markers are unnamed again
}

TEST_F(WaveView, TheMarkersWindowReadsAsItsWords)
{
  const QString path = NewFolder("markers-window") + "/take.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 1.0));
  ASSERT_TRUE(OpenFiles({path}));
  // As Alt with a right click on the marker bar reveals it.
  emit TWaveViewWindowSignaler::Instance().SignalRevealMarkersWindow(0);
  SettleEvents();
  TMarkersControl* window = MainWindow().findChild<TMarkersControl*>();
  ASSERT_TRUE(window);
  ASSERT_TRUE(window->isVisible());
  KeepPicture(&MainWindow(), "markers-window");
  QStringList titles;
  for (QDockWidget* dock : MainWindow().findChildren<QDockWidget*>())
    if (dock->widget() == window || dock->isAncestorOf(window))
      titles << dock->windowTitle();
  for (QTabBar* tabs : MainWindow().findChildren<QTabBar*>())
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->tabText(i).contains("MARKERS"))
        titles << tabs->tabText(i);
  ASSERT_FALSE(titles.isEmpty()) << "the window shows its title";
  for (const QString& title : titles)
    EXPECT_EQ(title, "MARKERS");
  auto* bar = window->GetWaveMarkerControl()->findChild<QMenuBar*>("MenuBarWaveMarkers");
  ASSERT_TRUE(bar);
  QStringList menus;
  for (QAction* menu : bar->actions())
    menus << menu->text();
  EXPECT_EQ(menus, QStringList({"Functions", "Filter"}));
}

// A row chosen in the markers window selects its marker, and the marker bar
// of the wave view draws it selected at once.
TEST_F(WaveView, AMarkerChosenInTheMarkersWindowIsDrawnSelectedOnTheMarkerBar)
{
  const QString path = NewFolder("marker-selection") + "/marked.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 4.0));
  // Both within what the view shows beside the markers window.
  ASSERT_TRUE(AddCueMarkers(path, {{22050, "Verse"}, {3 * 22050, "Chorus"}}));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  // As Alt with a right click on the marker bar reveals it.
  emit TWaveViewWindowSignaler::Instance().SignalRevealMarkersWindow(0);
  SettleEvents();
  TMarkersControl* window = MainWindow().findChild<TMarkersControl*>();
  ASSERT_TRUE(window && window->isVisible());
  TWaveMarkerControl& list = *window->GetWaveMarkerControl();
  TMarker* chorus = wave->GetMarkerSequence()->At(1);
  ASSERT_TRUE(chorus && !chorus->IsSelected());
  const QImage before = WaveformPicture();

  QTableView& table = *list.Table();
  const QModelIndex name =
      list.Model()->index(list.Model()->RowOf(chorus), TWaveMarkerListModel::kNameColumn);
  table.scrollTo(name);
  QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(name).center());
  ASSERT_TRUE(RunUntil([&] { return chorus->IsSelected(); })) << "the row selects its marker";
  const QImage after = WaveformPicture();
  const TWaveScene& scene = MainScene();
  const int t = int(scene.SampleToColumn(chorus->GetPosition(), TWaveScene::kNoClamp));
  EXPECT_GT(DifferentPixels(before, after, QRect(t - 6, 0, 12, scene.GetLayout().rulerRowHeight)), 10)
      << "the chosen marker is drawn selected";
  const int verse = int(scene.SampleToColumn(22050, TWaveScene::kNoClamp));
  EXPECT_EQ(DifferentPixels(before, after, QRect(verse - 6, 0, 12, scene.GetLayout().rulerRowHeight)), 0)
      << "the other stays as it was";
}
