/*
 * Tests the translation of Qt keys into plug-in key codes, and TQbx3Plugin's editor calls against
 * a scripted view instead of a real module. The fixture registers a fake processor and a fake
 * controller in an in-process factory and builds the plug-in on it. The controller hands out a
 * TFakeView, which takes its answers from the global g_script and records there what the host
 * passed. A test therefore sets script fields before the call they affect and reads the recorded
 * ones after it. SetUp resets the script, so values do not leak between tests.
 */
#include "engine/plugins/qbx3/QbxKeyTranslation.h"
#include "engine/plugins/qbx3/TQbx3Plugin.h"
#include "engine/plugins/qbx3/TQbxUnknown.h"
#include "foundation/base/plugins/CPluginFactory.h"
#include "foundation/base/plugins/QbxAudioEffect.h"
#include "foundation/base/plugins/QbxEditController.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <cstring>

TEST(QbxKeyTranslation, KeysAndModifiers)
{
  struct TCase
  {
    int key;
    Qt::KeyboardModifiers modifiers;
    std::int16_t code;
    std::int16_t bits;
  };
  // The modifier bits add up: Control with Alt gives 6, beside 1 for Shift and 8 for Meta. The
  // keypad modifier adds no bit but selects the code: Key_5 is 29 with it, and without it 53, the
  // key's own Qt value.
  const TCase cases[] = {
      {Qt::Key_Left, Qt::NoModifier, 11, 0},
      {Qt::Key_Left, Qt::ShiftModifier, 11, 1},
      {Qt::Key_5, Qt::KeypadModifier, 29, 0},
      {Qt::Key_5, Qt::NoModifier, 53, 0},
      {Qt::Key_F12, Qt::ControlModifier | Qt::AltModifier, 51, 6},
      {Qt::Key_Equal, Qt::MetaModifier, 57, 8},
      {Qt::Key_A, Qt::NoModifier, 0, 0},            // below 90: no code
      {Qt::Key_BracketLeft, Qt::NoModifier, 91, 0}, // 90 or more: its own low bits
      {Qt::Key_MediaNext, Qt::NoModifier, 62, 0},
  };
  for (const TCase& c : cases) {
    const TQbxKey key = TranslateQbxKey(c.key, c.modifiers, QString());
    EXPECT_EQ(key.virtualKey, c.code) << std::hex << c.key;
    EXPECT_EQ(key.modifiers, c.bits) << std::hex << c.key;
    EXPECT_EQ(key.character, 0);
  }
  // A key without a virtual code still delivers its text, of which only the first character
  // counts: "ab" gives 'a'.
  EXPECT_EQ(TranslateQbxKey(Qt::Key_A, Qt::NoModifier, QStringLiteral("ab")).character, u'a');
}

namespace {

// The host creates the view through the controller, so a test has no pointer to it; this global
// state stands between them.
struct TViewScript
{
  bool sizeKnown = false;
  bool nsView = false;
  bool acceptKeys = false;
  // Starts at -1, so a call that never came differs from one that passed 0.
  int lastKeyCode = -1;
  int lastModifiers = -1;
  int findX = -1, findY = -1;
  bool removed = false;
  Qbx::IPlugFrame* frame = nullptr; // the frame the host gave the last view
};
TViewScript g_script;

class TFakeView final : public TQbxUnknown<Qbx::IPlugView, Qbx::IParameterFinder>
{
public:
  ResultCode isPlatformTypeSupported(const char* type) override
  {
    // Exactly one platform type is accepted at a time, which decides what CreateView reports in
    // its nsView output.
    return std::strcmp(type, g_script.nsView ? "NSView" : "X11Window") == 0 ? resultOk : resultFalse;
  }
  ResultCode attached(void*, const char*) override { return resultOk; }
  ResultCode removed() override
  {
    g_script.removed = true;
    return resultOk;
  }
  ResultCode onWheel(float) override { return resultOk; }
  ResultCode onKeyDown(Qbx::TChar, std::int16_t code, std::int16_t modifiers) override
  {
    // Recorded before the answer is chosen, so a test can also check the codes of a key that the
    // view refuses.
    g_script.lastKeyCode = code;
    g_script.lastModifiers = modifiers;
    return g_script.acceptKeys ? resultOk : resultFalse;
  }
  ResultCode onKeyUp(Qbx::TChar, std::int16_t, std::int16_t) override { return resultFalse; }
  ResultCode getSize(Qbx::ViewRect* rect) override
  {
    // Failing here leaves the rectangle untouched and forces the host onto its fallback size.
    if (!g_script.sizeKnown)
      return resultFalse;
    *rect = {0, 0, 400, 250};
    return resultOk;
  }
  ResultCode onSize(Qbx::ViewRect*) override { return resultOk; }
  ResultCode onFocus(bool) override { return resultOk; }
  ResultCode setFrame(Qbx::IPlugFrame* frame) override
  {
    g_script.frame = frame;
    return resultOk;
  }
  ResultCode canResize() override { return resultOk; }
  ResultCode checkSizeConstraint(Qbx::ViewRect* rect) override
  {
    // Limits the width only: with left at 0, a request for 1000 x 500 becomes 800 x 500.
    rect->right = std::min(rect->right, 800);
    return resultOk;
  }
  ResultCode findParameter(std::int32_t x, std::int32_t y, Qbx::ParamID& id) override
  {
    g_script.findX = x;
    g_script.findY = y;
    id = 42;
    return resultOk;
  }
};

class TViewController : public Qbx::EditController
{
public:
  Qbx::IPlugView* createView(const char* name) override
  {
    return std::strcmp(name, "editor") == 0 ? new TFakeView : nullptr;
  }
  static FUnknown* Create(void*) { return static_cast<Qbx::IEditController*>(new TViewController); }
};

const FUID kViewProcessorId{0xA1A2A3A4, 0, 0, 1};
const FUID kViewControllerId{0xA1A2A3A4, 0, 0, 2};

class TViewProcessor : public Qbx::AudioEffect
{
public:
  // Names the id under which SetUp registers the controller; this is the link between the two
  // classes.
  TViewProcessor() { setControllerClass(kViewControllerId); }
  ResultCode setBusArrangements(SpeakerArrangement*, std::int32_t, SpeakerArrangement*, std::int32_t) override
  {
    return resultOk;
  }
  ResultCode setupProcessing(Qbx::ProcessSetup&) override { return resultOk; }
  ResultCode process(Qbx::ProcessData&) override { return resultOk; }
  static FUnknown* Create(void*) { return static_cast<Qbx::IAudioProcessor*>(new TViewProcessor); }
};

class EditorView : public ::testing::Test
{
protected:
  void SetUp() override
  {
    g_script = {};
    Qbx::FactoryInfo info{};
    m_factory = new CPluginFactory(info);
    Qbx::ClassInfo2 processor{}, controller{};
    kViewProcessorId.copyTo(processor.classId);
    std::strcpy(processor.category, "Audio Module Class");
    kViewControllerId.copyTo(controller.classId);
    std::strcpy(controller.category, "Component Controller Class");
    m_factory->registerClass(&processor, &TViewProcessor::Create);
    m_factory->registerClass(&controller, &TViewController::Create);
    // The reference carries the processor's id as text, made from the same FUID that was
    // registered, so that both name one class.
    char id[40] = {};
    kViewProcessorId.toRegistryString(id);
    m_plugin = std::make_unique<TQbx3Plugin>(m_factory, TPluginRef::Create(QStringLiteral("View"), 5, id));
  }
  void TearDown() override
  {
    // The plug-in was built on the factory and goes first; only then does the fixture give up the
    // reference it has held since new.
    m_plugin.reset();
    m_factory->release();
  }

  CPluginFactory* m_factory = nullptr;
  std::unique_ptr<TQbx3Plugin> m_plugin;
  QObject m_window; // the forwarding itself is the size listener's test
};

} // namespace

TEST_F(EditorView, SizeFallsBackToWhatThePluginReported)
{
  EXPECT_EQ(m_plugin->GetViewSize(), QSize(300, 300));
  bool resizable = false, nsView = true;
  ASSERT_TRUE(m_plugin->CreateView(&resizable, &nsView));
  EXPECT_TRUE(resizable);
  EXPECT_FALSE(nsView);
  QSize size;
  // The window handle is arbitrary, because the fake attached() ignores its arguments.
  ASSERT_TRUE(m_plugin->AttachView(&m_window, reinterpret_cast<void*>(0x1234), size, false));
  EXPECT_EQ(size, QSize(300, 300));
  // The plug-in resizes itself through its frame; a failing size query
  // then gives that size.
  ASSERT_NE(g_script.frame, nullptr);
  Qbx::ViewRect rect{0, 0, 640, 480};
  EXPECT_EQ(g_script.frame->resizeView(nullptr, &rect), resultOk);
  EXPECT_EQ(m_plugin->GetViewSize(), QSize(640, 480));
  // From here the view answers for itself, and its 400 x 250 takes precedence over the 640 x 480
  // remembered from the frame.
  g_script.sizeKnown = true;
  EXPECT_EQ(m_plugin->GetViewSize(), QSize(400, 250));
  // Releasing must call removed(), take the frame back and forget the reported size: 300 x 300
  // returns although sizeKnown is still set, as no view is left to ask.
  m_plugin->ReleaseView();
  EXPECT_TRUE(g_script.removed);
  EXPECT_EQ(g_script.frame, nullptr);
  EXPECT_EQ(m_plugin->GetViewSize(), QSize(300, 300));
}

TEST_F(EditorView, KeysTheViewRefusesStayWithTheWindow)
{
  ASSERT_TRUE(m_plugin->CreateView(nullptr, nullptr));
  QKeyEvent shiftLeft(QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier);
  m_plugin->OnKeyDown(&shiftLeft);
  // Qt creates key events as accepted, so this holds only if the host explicitly ignores the event
  // when the view refuses it.
  EXPECT_FALSE(shiftLeft.isAccepted());
  EXPECT_EQ(g_script.lastKeyCode, 11);
  EXPECT_EQ(g_script.lastModifiers, 1);
  g_script.acceptKeys = true;
  QKeyEvent five(QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5"));
  m_plugin->OnKeyDown(&five);
  EXPECT_TRUE(five.isAccepted());
  EXPECT_EQ(g_script.lastKeyCode, 29);
}

TEST_F(EditorView, ParameterUnderThePointFlipsOnlyForNSViews)
{
  ASSERT_TRUE(m_plugin->CreateView(nullptr, nullptr));
  EXPECT_EQ(m_plugin->FindParameterAt(QPoint(10, 30), 200), QStringLiteral("42"));
  EXPECT_EQ(g_script.findY, 30);
  m_plugin->ReleaseView();
  // Changed between two views, so that the new one is an NSView from its creation.
  g_script.nsView = true;
  ASSERT_TRUE(m_plugin->CreateView(nullptr, nullptr));
  EXPECT_EQ(m_plugin->FindParameterAt(QPoint(10, 30), 200), QStringLiteral("42"));
  EXPECT_EQ(g_script.findX, 10);
  // The y axis is flipped within the given height: 200 - 30 = 170, while x stays 10.
  EXPECT_EQ(g_script.findY, 170);
  EXPECT_EQ(m_plugin->OnViewResize(QSize(1000, 500)), QSize(800, 500));
}
