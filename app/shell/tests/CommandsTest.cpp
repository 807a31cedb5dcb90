/*
 * Checks three services of the application object: finding a command in the main window's
 * registry, passing the active view on to the document signalers, and deciding whether a long task
 * ends with a sound. The signaler test is one running story in which each step starts from the
 * views left active by the step before, so its steps cannot be reordered. Registries and signalers
 * are locals handed over by address, and the tests take them back before they go out of scope.
 */
#include "app/shell/tests/AppTestSupport.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TProject.h"
#include "framework/shell/TDocumentSignaler.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TView.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Views of two kinds, told apart by a property.
TView* NewView(TDocument* document, const char* kind)
{
  auto* view = new TView(document);
  view->setProperty("kind", kind);
  return view;
}

TDocumentSignaler::TCast CastFor(const char* kind)
{
  // The lambda keeps the pointer and not the text, so kind must outlive the signaler; the callers
  // pass string literals. A view of the other kind gives null, and that is how a signaler ends up
  // without an active view when the other kind is activated.
  return [kind](QObject* view) -> TView* {
    return view->property("kind").toString() == kind ? qobject_cast<TView*>(view) : nullptr;
  };
}

} // namespace

TEST_F(TAppFixture, FindActionAnswersTheCommandsOfTheMainWindowsRegistry)
{
  static const TAction::TSeed seeds[] = {
      {"ActShellProbe", "", 0x100, 0, -1, "Probe", "", "", "", "", "", 0, 0, TAction::kCommand},
      {nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0}};
  TActionRegistry::RegisterActionSeeds(seeds);
  EXPECT_EQ(App().FindAction("ActShellProbe"), nullptr); // no main window yet
  TActionRegistry registry("Main");
  registry.CreateAction("ActShellProbe");
  App().SetMainActionRegistry(&registry);
  ASSERT_NE(App().FindAction("ActShellProbe"), nullptr);
  EXPECT_EQ(App().FindAction("ActShellProbe")->text(), "Probe");
  EXPECT_EQ(App().FindAction("ActNoSuchCommand"), nullptr);
  // The registry is a local, so the application has to let go of it before the test returns. The
  // lookup then answers null again, as it did before a registry was set.
  App().SetMainActionRegistry(nullptr);
  EXPECT_EQ(App().FindAction("ActShellProbe"), nullptr);
}

TEST_F(TAppFixture, ActiveViewGoesOnlyToTheSignalerOfItsKind)
{
  TRecordingFactory& waves = Factory();
  TDocumentSignaler montageSignaler("AudioMontage", CastFor("montage"));
  TDocumentSignaler waveSignaler("Wave", CastFor("wave"));
  RegisterDocumentSignaler(&montageSignaler);
  RegisterDocumentSignaler(&waveSignaler);
  // The wave signaler comes first although it was registered second, so the list does not follow
  // the order of registration.
  ASSERT_EQ(DocumentSignalers(), QList<TDocumentSignaler*>({&waveSignaler, &montageSignaler}));

  auto* waveDocument = new TDocument(&waves);
  TView* waveView = NewView(waveDocument, "wave");
  auto* montageDocument = new TDocument(nullptr);
  TView* montageView = NewView(montageDocument, "montage");

  DefineActiveView(waveView);
  EXPECT_EQ(waveSignaler.ActiveView(), waveView);
  EXPECT_EQ(montageSignaler.ActiveView(), nullptr);
  EXPECT_EQ(TDocManager::Instance().ActiveView(), waveView);

  DefineActiveView(montageView);
  EXPECT_EQ(waveSignaler.ActiveView(), nullptr);
  EXPECT_EQ(waveSignaler.LastView(), waveView); // a null view does not replace the last one
  EXPECT_EQ(montageSignaler.LastView(), montageView);

  // Switching to the audio files brings their last view back.
  EXPECT_TRUE(SwitchToDocumentType("Wave"));
  EXPECT_EQ(TDocManager::Instance().ActiveView(), waveView);
  EXPECT_TRUE(SwitchToDocumentType("Wave")); // already there: nothing changes
  EXPECT_EQ(TDocManager::Instance().ActiveView(), waveView);

  // A shown view becomes the last view of its own kind without being activated. The montage
  // signaler keeps both its values, even though the document manager's active view is a wave view
  // by now.
  auto* restored = NewView(waveDocument, "wave");
  NotifyViewShown(restored);
  EXPECT_EQ(waveSignaler.LastView(), restored);
  EXPECT_EQ(montageSignaler.LastView(), montageView);
  EXPECT_EQ(montageSignaler.ActiveView(), montageView); // only a relayed activation changes it

  delete montageView;
  EXPECT_EQ(montageSignaler.LastView(), nullptr); // weak references
  // Both signalers are locals registered by address; left in the list, they would be dangling
  // pointers for whatever runs next.
  UnregisterDocumentSignaler(&waveSignaler);
  UnregisterDocumentSignaler(&montageSignaler);
  delete montageDocument;
}

TEST(LongTaskSound, PlaysOnlyWhenEveryConditionHolds)
{
  const QString sound = TTestEnvironment::NewFolder("sound") + "/done.wav";
  QFile(sound).open(QIODevice::WriteOnly);
  // 600 is the shortest duration in seconds that earns a sound: the first row plays at exactly
  // 600, the second stays silent at 599.
  TLongTaskSoundSettings on{true, sound, 600, false};
  struct TCase
  {
    TLongTaskSoundSettings settings;
    bool suppressed;
    int seconds;
    bool blocking;
    bool plays;
  };
  TLongTaskSoundSettings off = on;
  off.playAlarm = false;
  TLongTaskSoundSettings blockingOnly = on;
  blockingOnly.blockingTasksOnly = true;
  TLongTaskSoundSettings missing = on;
  missing.soundFile += ".gone";
  // Each silent row breaks one condition and meets the others, so a failure points at a single
  // check. The fifth row, for instance, is long enough and has its file, but its task does not
  // block while the settings ask for blocking tasks.
  const TCase cases[] = {
      {on, false, 600, false, true},
      {on, false, 599, true, false},
      {off, false, 3600, true, false},
      {on, true, 3600, true, false},
      {blockingOnly, false, 900, false, false},
      {blockingOnly, false, 900, true, true},
      {missing, false, 900, true, false},
  };
  int row = 0;
  for (const TCase& c : cases)
    EXPECT_EQ(TSonmiraApplication::ShouldPlayLongTaskSound(c.settings, c.suppressed, c.seconds, c.blocking),
              c.plays)
        << "row " << row++;
}
