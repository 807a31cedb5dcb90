/*
 * Checks how the workspace finds the view, document or time format to work with by asking the
 * document signalers, one for each kind of document. A signaler knows an active view and a last
 * view, and its cast function turns away views of other kinds. The fixture registers signalers for
 * waves and montages and gives each kind a document with a ruler view. The tests make views active
 * or last and then read back widgets, time texts, marker selections and resume positions.
 * Registration is global, so each registered signaler has to be unregistered before it is
 * destroyed.
 */
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TWindowLayoutConfig.h"
#include "framework/shell/TDocumentSignaler.h"
#include "gui/appkit/TAbstractTabPanel.h"
#include "gui/appkit/TView.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/appkit/tests/DocumentFixtures.h"
#include "gui/widgets/ITimeRulerFormatSource.h"
#include "gui/workspace/FocusedViews.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/ToolWindowMaker.h"
#include "model/audio/TTimeFormat.h"
#include "model/audio/tests/AudioObjectFixtures.h"

#include <QVariant>

#include <gtest/gtest.h>

namespace {

// A view with two editing panes and a ruler format, of the kind it is made for.
class TRulerView : public TView, public ITimeRulerFormatSource
{
public:
  TRulerView(TDocument* document, const char* kind) : TView(document)
  {
    // CastTo compares this property, so it decides which signaler takes the view.
    setProperty("kind", QByteArray(kind));
    format.metrics = TTimeMetrics(48000);
  }
  QWidget* EditPane(int index) const override { return index == 0 ? main : index == 1 ? overview : nullptr; }
  const TTimeFormat* RulerTimeFormat() const override { return &format; }

  // Both panes are children of the view and are deleted with it.
  QWidget* main = new QWidget(this);
  QWidget* overview = new QWidget(this);
  TTimeFormat format;
};

// The returned function keeps the pointer, not the text, so the kind has to outlive the signaler,
// as a string literal does. A view of another kind gives null.
TDocumentSignaler::TCast CastTo(const char* kind)
{
  return [kind](QObject* view) -> TView* {
    return view->property("kind").toByteArray() == kind ? qobject_cast<TView*>(view) : nullptr;
  };
}

class TMarkerRecorder : public IToolWindowMaker
{
public:
  // Writes the call down as text, the flag as 1 or 0: marker 9 of the montage list becomes
  // "MarkersWindow 1 9".
  void SelectMarker(TAbstractTabPanel* window, bool montageList, qint32 markerId) override
  {
    selected << QString("%1 %2 %3").arg(QString(window->PanelName())).arg(montageList).arg(markerId);
  }
  QStringList selected;
};

class FocusedViews : public ::testing::Test
{
protected:
  FocusedViews()
  {
    RegisterDocumentSignaler(&waveSignaler);
    RegisterDocumentSignaler(&montageSignaler);
  }
  // The signalers were registered by address and are members, so they are unregistered before they
  // go. The documents are deleted here too, while their factory still exists.
  ~FocusedViews() override
  {
    UnregisterDocumentSignaler(&waveSignaler);
    UnregisterDocumentSignaler(&montageSignaler);
    TDocManager::Instance().DeleteAllDocuments();
  }

  TDocumentSignaler waveSignaler{"Wave", CastTo("wave")};
  TDocumentSignaler montageSignaler{"AudioMontage", CastTo("montage")};
  TTestAudioFactory factory;
  TTestAudioObject* wave = new TTestAudioObject(&factory);
  TTestAudioObject* montage = new TTestAudioObject(&factory);
  // Has to be declared after the documents, as members are initialised in order of declaration and
  // the views take them as arguments.
  TRulerView* waveView = new TRulerView(wave, "wave");
  TRulerView* montageView = new TRulerView(montage, "montage");
};

TEST_F(FocusedViews, WidgetsOfTheActiveViewsOnly)
{
  EXPECT_EQ(GetFocusedWaveControl(), nullptr);
  EXPECT_EQ(GetFocusedMontageWidget(), nullptr);
  waveSignaler.SetActiveView(waveView);
  montageSignaler.SetActiveView(montageView);
  EXPECT_EQ(GetFocusedWaveControl(), waveView->main);
  EXPECT_EQ(GetFocusedOverviewWaveControl(), waveView->overview);
  EXPECT_EQ(GetFocusedMontageWidget(), montageView->main);
  // The signaler is not told; it has to notice by itself that its active view is gone.
  delete waveView;
  EXPECT_EQ(GetFocusedWaveControl(), nullptr) << "a view that is gone answers nothing";
  waveView = nullptr;
}

TEST_F(FocusedViews, TimeTextsFollowTheCurrentView)
{
  // Done before the window is made, so that a layout left by an earlier test is replaced by a
  // default one.
  TWindowLayoutConfig().SaveAsLastUsed();
  TMainWorkspace window;
  // Values that differ from those of the views, so that any write to the outputs would show.
  ETimeFormat format = kTimeTimecode;
  TTimeMetrics metrics(1234);
  EXPECT_FALSE(window.FetchTimeFormat(format, metrics, nullptr));
  EXPECT_EQ(format, kTimeTimecode) << "outputs untouched";
  EXPECT_EQ(metrics, TTimeMetrics(1234));
  EXPECT_EQ(window.LengthToText(48000), QString());
  EXPECT_EQ(window.PositionToText(48000, false), QString());

  // The montage was active last: lengths follow it, positions only an active view.
  montageSignaler.SetLastView(montageView);
  EXPECT_TRUE(window.FetchTimeFormat(format, metrics, nullptr));
  EXPECT_EQ(metrics, montageView->format.metrics);
  EXPECT_EQ(window.GetTimeMetrics(nullptr), montageView->format.metrics);
  EXPECT_EQ(window.LengthToText(48000), montageView->format.FormatLength(48000));
  EXPECT_EQ(window.PositionToText(48000, false), QString());

  // The offset makes the position text depend on the flag, which the last check needs to tell true
  // from false.
  waveView->format.offset = 480;
  waveSignaler.SetActiveView(waveView);
  EXPECT_EQ(window.PositionToText(48000, true), waveView->format.FormatPosition(48000, true));
  EXPECT_NE(window.PositionToText(48000, true), window.PositionToText(48000, false));
}

TEST_F(FocusedViews, TheMarkersWindowSelectsTheMarkerOfTheActiveDocument)
{
  TMarkerRecorder recorder;
  TScopedToolWindowMaker maker{recorder};
  TWindowLayoutConfig().SaveAsLastUsed();
  TMainWorkspace window;
  window.RunStartUp();
  RevealMarkersWindow(1, 7);
  EXPECT_TRUE(recorder.selected.isEmpty()) << "no active document: only revealed";
  EXPECT_NE(g_windowManager->GetTabPanelVisibilityStatus("MarkersWindow", nullptr), 0);
  montageSignaler.SetActiveView(montageView);
  // Marker 0 selects nothing. Of the four calls in this test only those with markers 9 and 3 reach
  // the recorder.
  RevealMarkersWindow(1, 0);
  RevealMarkersWindow(1, 9);
  waveSignaler.SetActiveView(waveView);
  RevealMarkersWindow(0, 3);
  EXPECT_EQ(recorder.selected, QStringList({"MarkersWindow 1 9", "MarkersWindow 0 3"}));
}

TEST_F(FocusedViews, AStoppedLeadSessionLeavesItsResumePosition)
{
  TWindowLayoutConfig().SaveAsLastUsed();
  TMainWorkspace window;
  QMap<int, QByteArray>& leads = window.LeadSequences();
  // Maps a session to the id of its lead document. "gone" and "later" match no document, so
  // dropping them must work without one.
  leads = {{1, montage->GetId().toRfc4122()}, {4, "gone"}, {5, wave->GetId().toRfc4122()}, {6, "later"}};
  window._OnPlaybackStop(7, 100);
  EXPECT_EQ(leads.size(), 4) << "a session without a leader changes nothing";
  // Clears sessions 2 to 5, of which 4 and 5 are present. Session 1 is one too early and 6 comes
  // later, so both stay and the montage keeps -1.
  window._OnPlaybackStop(5, 48000);
  EXPECT_EQ(wave->GetResumePosition(), 48000);
  EXPECT_EQ(leads.keys(), QList<int>({1, 6})) << "that session and the three before it are done";
  EXPECT_EQ(montage->GetResumePosition(), -1);
}

TEST_F(FocusedViews, DocumentsOfAKindFromTheirViews)
{
  TWindowLayoutConfig().SaveAsLastUsed();
  TMainWorkspace window;
  TDocumentSignaler podcastSignaler{"Podcast", CastTo("podcast")};
  RegisterDocumentSignaler(&podcastSignaler);
  auto* podcast = new TTestAudioObject(&factory);
  // Only the last view is set, so this kind has a last document but no active one.
  podcastSignaler.SetLastView(new TRulerView(podcast, "podcast"));
  waveSignaler.SetActiveView(waveView);
  const struct
  {
    const char* kind;
    TDocument *active, *last;
  } cases[] = {{"Wave", wave, wave}, // the active view is also the last one
               {"Podcast", nullptr, podcast},
               {"Unknown", nullptr, nullptr},
               {"Batch", nullptr, nullptr}};
  for (const auto& c : cases) {
    EXPECT_EQ(window.ActiveDocumentOfKind(c.kind), c.active) << c.kind;
    EXPECT_EQ(window.LastDocumentOfKind(c.kind), c.last) << c.kind;
  }
  // The signaler is local and must not stay registered past this test. The checks above use
  // EXPECT, so a failure still gets here.
  UnregisterDocumentSignaler(&podcastSignaler);
}

} // namespace
