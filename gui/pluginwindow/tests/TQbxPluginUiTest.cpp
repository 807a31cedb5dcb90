/*
 * Drives the qbx2 editor host against small fixture plug-ins and checks what the effect was told
 * and what the host, its window and its sets became. A fixture's state counts the opcodes the
 * effect received and holds switches such as noRect and rectWidth, so a test sets the state, acts
 * on the host and then reads the state again. Window tests mostly go through TOpenEditor, while
 * those on sizes, chunks, parameters and program names use a host without a window. Error
 * reporter, window neighbours and window answers are process-wide, so they have to be installed
 * before the step that needs them and taken out afterwards.
 */
#include "gui/pluginwindow/TQbxPluginUi.h"
#include "engine/plugins/host/TQbxOpcodes.h"
#include "engine/plugins/qbx2/Qbx2ProgramNames.h"
#include "engine/plugins/qbx2/TQbxHostRecord.h"
#include "engine/processing/AudioEngineHooks.h"
#include "engine/processing/ElementCodes.h"
#include "engine/processing/TPlugin.h"
#include "foundation/base/plugins/AEffect.h"
#include "gui/pluginwindow/IPluginWindowNeighbours.h"
#include "gui/pluginwindow/TPluginUiOpenParams.h"
#include "gui/pluginwindow/TPluginWindow.h"
#include "gui/pluginwindow/tests/EditorHostTestKit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace {

// The error codes the editors report, in order.
class TErrorCodes : public IAudioChainErrorReporter
{
public:
  void ErrorTextOfAudioChainCode(int, const QString& pluginName, int code, const QString&) override
  {
    // Codes and names grow together, so the same index in both lists belongs to one report.
    codes.push_back(code);
    names.push_back(pluginName);
  }
  std::vector<int> codes;
  QStringList names;
};

TPluginUiOpenParams Params()
{
  // The context is the one TOpenEditor also gives the host's constructor, so window and host agree
  // on the chain they belong to.
  TPluginUiOpenParams params;
  params.context = PluginUiContext::kClipChain;
  return params;
}

// A host of the fixture, opened in a window of its own.
struct TOpenEditor
{
  explicit TOpenEditor(TEditorFixture& fixture)
  {
    // A constructor cannot hold a fatal gtest assertion, so the result of opening is kept in
    // opened. A test asserts it before it dereferences window, which is null if no window came
    // about.
    host = new TQbxPluginUi(fixture.ref, fixture.path, nullptr, nullptr, false, PluginUiContext::kClipChain);
    opened = TPluginEditorHost::OpenEditorWindow(nullptr, host, nullptr, Params(), false);
    window = host->GetWindow();
  }
  ~TOpenEditor()
  {
    // A test may already have destroyed the host itself. The QPointer turns null once the host is
    // deleted, so no call goes to a dead object.
    if (host)
      host->_DestroyUi(true, true);
    // No event loop runs between tests, so objects given to deleteLater would linger. Sending the
    // deferred deletes here ends them while the fixture, declared before the editor in the tests,
    // still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QPointer<TQbxPluginUi> host;
  QPointer<TPluginWindow> window;
  bool opened = false;
};

// Every event of the window that an old editor is told of.
void SendEditorEvents(TPluginWindow& window)
{
  window.show();
  QApplication::setActiveWindow(&window);
  window.repaint();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(12.4, 7.6), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&window, &press);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 38, 0, 0, QStringLiteral("a"));
  QApplication::sendEvent(&window, &key);
  // The event does not say which way the activation went, so one object serves twice. What differs
  // is the active window, which has to be set before each send.
  QEvent activation(QEvent::ActivationChange);
  QApplication::sendEvent(&window, &activation); // to the front
  QApplication::setActiveWindow(nullptr);
  QApplication::sendEvent(&window, &activation); // to the back
  QCoreApplication::processEvents();
}

TEST(TQbxPluginUiTest, OnlyOldEffectsGetTheOldEditorCalls)
{
  // One fixture for each side of the rule: version 2400 must see none of the listed opcodes,
  // version 2300 each of them at least once. Both get the ordinary editor open once.
  struct TCase
  {
    const char* file;
    const char* uid;
    int version;
    bool oldCalls;
  };
  for (const TCase& c :
       {TCase{"EditorChunks.qbx", "3001", 2400, false}, TCase{"EditorOld.qbx", "3002", 2300, true}}) {
    SCOPED_TRACE(c.file);
    TEditorFixture fixture(c.file, "Editor", c.uid);
    ASSERT_NE(fixture.state, nullptr);
    TOpenEditor editor(fixture);
    ASSERT_TRUE(editor.host->GetLoadStatus().IsOk()) << qPrintable(editor.host->GetLoadStatus().Error().text);
    ASSERT_TRUE(editor.opened);
    EXPECT_EQ(editor.host->GetQbxVersion(), c.version);
    EXPECT_EQ(fixture.state->calls[QbxOpcode::kEditorOpen], 1);
    SendEditorEvents(*editor.window);
    // The test asks whether a call came, not how many, because showing and repainting can paint a
    // window more than once.
    for (int opcode : {16, 17, 18, 20, 21})
      EXPECT_EQ(fixture.state->calls[opcode] > 0, c.oldCalls) << "opcode " << opcode;
    if (c.oldCalls) {
      // The press was at 12.4, 7.6. Rounding to the nearest whole number gives 12 and 8; cutting
      // off the fraction would give 7 for y. The newer effect gets no mouse call, so there is
      // nothing to compare for it.
      EXPECT_EQ(fixture.state->lastMouseX, 12);
      EXPECT_EQ(fixture.state->lastMouseY, 8);
    }
  }
}

TEST(TQbxPluginUiTest, TheEditorsSizeIsItsRectangleAndTheWindowFollows)
{
  TEditorFixture fixture("EditorChunks.qbx", "Editor", "3001");
  TOpenEditor editor(fixture);
  ASSERT_TRUE(editor.opened);
  EXPECT_EQ(editor.host->GetEditorSize(), QSize(240, 120));
  EXPECT_EQ(editor.window->size(), WithBars(editor.window.data(), QSize(240, 120)));
  EXPECT_EQ(fixture.state->calls[QbxOpcode::kEditorSetKnobMode], 1);
  // The effect's size-window request reaches the window through its record.
  EXPECT_EQ(GetQbx2HostUi(editor.host->GetQbx2Effect()), editor.host.data());
  ASSERT_NE(fixture.callHost, nullptr);
  // This plays the effect's part and asks the host for 300 x 200. The answer 1 says the request
  // was carried out, and the window must have its new size on return, since no events are
  // processed before the next check.
  EXPECT_EQ(fixture.callHost(QbxHostRequest::kResizeWindow, 300, 200), 1);
  EXPECT_EQ(editor.window->size(), WithBars(editor.window.data(), QSize(300, 200)));
  // Closing the editor closes the effect's editor.
  editor.host->_DestroyUi(true, true);
  EXPECT_EQ(fixture.state->calls[QbxOpcode::kEditorClose], 1);
}

TEST(TQbxPluginUiTest, AFailedEditorOpenReportsError1017)
{
  TEditorFixture fixture("EditorChunks.qbx", "Editor Chunks", "3001");
  TErrorCodes errors;
  TScopedService<decltype(g_audioChainErrors)> scope(g_audioChainErrors, &errors);
  // Has to be set before TOpenEditor, whose constructor does the opening. The reporter is in place
  // by then for the same reason.
  fixture.state->noRect = true;
  TOpenEditor editor(fixture);
  ASSERT_TRUE(editor.opened) << "the window opens, sized from the host";
  // The whole list is compared, so a second report fails the test just as a different code would.
  ASSERT_EQ(errors.codes, std::vector<int>{kErrorException});
  EXPECT_EQ(errors.names.value(0), QStringLiteral("Editor Chunks"));
  EXPECT_EQ(editor.window->size(), WithBars(editor.window.data(), QSize(250, 100)))
      << "the editor size the host started with";
}

TEST(TQbxPluginUiTest, TheViewSizeKeepsTheLastPositiveSize)
{
  TEditorFixture fixture("EditorChunks.qbx", "Editor", "3001");
  auto host = std::make_unique<TQbxPluginUi>(fixture.ref, fixture.path, nullptr, nullptr, false, 2);
  // Without a window the rectangle answers.
  EXPECT_EQ(host->GetViewSize(), QSize(240, 120));
  // The steps build on one another. The call above stored 240 x 120; a zero width and then a
  // missing rectangle must leave that standing, until 500 x 80 replaces it at the end.
  fixture.state->rectWidth = 0;
  EXPECT_EQ(host->GetViewSize(), QSize(240, 120)) << "a zero width keeps the last size";
  fixture.state->noRect = true;
  EXPECT_EQ(host->GetViewSize(), QSize(240, 120)) << "no rectangle keeps it too";
  fixture.state->noRect = false;
  fixture.state->rectWidth = 500;
  fixture.state->rectHeight = 80;
  EXPECT_EQ(host->GetViewSize(), QSize(500, 80));
}

TEST(TQbxPluginUiTest, TheSpecialMakersChunkIsABankWithTheProgramBeside)
{
  // The expected values of a round trip. For the first fixture the chunk goes in with index 0 and
  // program 4 is set beside it; for the second it goes in with index 1 and no program is set,
  // which shows as the -1 left in lastSetProgram.
  struct TCase
  {
    const char* file;
    const char* uid;
    int bankCode;
    int setChunkIndex;
    int programAfterRestore;
  };
  for (const TCase& c :
       {TCase{"EditorUad.qbx", "3003", 5, 0, 4}, TCase{"EditorChunks.qbx", "3001", 0, 1, -1}}) {
    SCOPED_TRACE(c.file);
    TEditorFixture fixture(c.file, "Chunky", c.uid);
    TQbxPluginUi host(fixture.ref, fixture.path, nullptr, nullptr, false, 2);
    AEffect* effect = host.GetQbx2Effect();
    ASSERT_NE(effect, nullptr);
    effect->dispatch(effect, QbxOpcode::kSetProgram, 0, 4, nullptr, 0);
    // The dispatch above has just recorded program 4. Without this reset the last check could not
    // tell that call from one made by ApplyState.
    fixture.state->lastSetProgram = -1;

    TQbxOpcodes set(fixture.ref, nullptr);
    host.CaptureState(&set.GetRef(), -2);
    EXPECT_TRUE(set.IsChunk());
    EXPECT_EQ(set.Chunk(), QByteArray("fixture chunk"));
    EXPECT_EQ(int(set.GetValue(TQbxOpcodes::kBankCode)), c.bankCode);
    EXPECT_EQ(host.OwnSet()->Chunk(), QByteArray("fixture chunk")) << "the own set took a copy";

    set.SetChunk("other state", c.bankCode);
    host.ApplyState(&set.GetRef());
    EXPECT_EQ(fixture.state->setChunkIndex, c.setChunkIndex);
    // "other state" has 11 characters and "fixture chunk" has 13, so the size shows that the
    // replaced data reached the effect and that no terminator is counted.
    EXPECT_EQ(fixture.state->setChunkSize, 11);
    EXPECT_EQ(fixture.state->lastSetProgram, c.programAfterRestore);
  }
}

TEST(TQbxPluginUiTest, ParameterStatesSetOnlyTheStoredParameters)
{
  TEditorFixture fixture("EditorParams.qbx", "Params", "3004");
  TQbxPluginUi host(fixture.ref, fixture.path, nullptr, nullptr, false, 2);
  AEffect* effect = host.GetQbx2Effect();
  ASSERT_NE(effect, nullptr);
  TQbxOpcodes set(fixture.ref, nullptr);
  host.CaptureState(&set.GetRef(), -2);
  ASSERT_FALSE(set.IsChunk());
  EXPECT_EQ(set.ParameterValues(), (QVector<float>{0.1f, 0.2f, 0.3f, 0.4f}));

  // Two values for an effect of four parameters: ApplyState has to stop at the end of the list, so
  // parameters 2 and 3 keep 0.3 and 0.4.
  set.SetParameterValues({0.9f, 0.8f});
  host.ApplyState(&set.GetRef());
  EXPECT_FLOAT_EQ(effect->getParameter(effect, 0), 0.9f);
  EXPECT_FLOAT_EQ(effect->getParameter(effect, 1), 0.8f);
  EXPECT_FLOAT_EQ(effect->getParameter(effect, 2), 0.3f) << "not stored, left alone";
  EXPECT_FLOAT_EQ(effect->getParameter(effect, 3), 0.4f);
}

TEST(TQbxPluginUiTest, PresetNamesComeFromThePrograms)
{
  TEditorFixture fixture("EditorParams.qbx", "Params", "3004");
  TQbxPluginUi host(fixture.ref, fixture.path, nullptr, nullptr, false, 2);
  AEffect* effect = host.GetQbx2Effect();
  EXPECT_EQ(host.GetPresetName(), QStringLiteral("Program 0"));
  host.SelectQbx2Program(-1, 3);
  EXPECT_EQ(host.GetPresetName(), QStringLiteral("Program 3"));
  QString name;
  // Index 7 has a name and index 8 has none, which puts the end of the fixture's programs at
  // eight.
  EXPECT_TRUE(GetQbx2ProgramNameAt(effect, 7, name));
  EXPECT_EQ(name, QStringLiteral("Program 7"));
  EXPECT_FALSE(GetQbx2ProgramNameAt(effect, 8, name));
  // Program 8 cannot be named: the current program's name stands in.
  EXPECT_EQ(GetQbx2ProgramName(effect, 8), QStringLiteral("Program 3"));
  // The element's preset name follows the program.
  TPlugin handle;
  host.SetHandleLink(&handle);
  host.RefreshNames(-1);
  EXPECT_EQ(handle.text, QStringLiteral("Program 3"));
  // The handle is declared after the host and so dies first. Unlinking it keeps the host from
  // holding a pointer to a dead handle while it is destroyed.
  host.SetHandleLink(nullptr);
}

TEST(TQbxPluginUiTest, TheProgramMenusAnswerDecidesTheFollowUp)
{
  // Stands in for the menu on screen: it answers at once with a preset number, so the test needs
  // no user. The starting value -3 means that nothing was chosen.
  class TMenu : public IPluginWindowNeighbours
  {
  public:
    int ExecQbx2PresetMenu(QWidget*, const QRect*, const QString&, void*, void*, void*) override
    {
      return answer;
    }
    int answer = -3;
  };
  TEditorFixture fixture("EditorParams.qbx", "Params", "3004");
  TQbxPluginUi host(fixture.ref, fixture.path, nullptr, nullptr, false, 2);
  TMenu menu;
  TScopedPluginWindowNeighbours scope(menu);
  // ExecPresetMenu returns true with and without a choice, so the return value cannot tell them
  // apart. The set-program count and the own set can.
  EXPECT_TRUE(host.ExecPresetMenu(-1, nullptr, nullptr));
  EXPECT_EQ(fixture.state->calls[QbxOpcode::kSetProgram], 0) << "nothing chosen: no change";
  EXPECT_TRUE(host.OwnSet()->ParameterValues().isEmpty()) << "and no capture";
  menu.answer = 5;
  EXPECT_TRUE(host.ExecPresetMenu(-1, nullptr, nullptr));
  EXPECT_EQ(fixture.state->lastSetProgram, 5);
  // A choice is followed by a capture: the own set now carries the new program's name and all four
  // parameter values.
  EXPECT_EQ(host.OwnSet()->ProgramName(), QStringLiteral("Program 5"));
  EXPECT_EQ(host.OwnSet()->ParameterValues().size(), 4);
}

TEST(TQbxPluginUiTest, ADitheringEditorLeavingTheMasterWindowGivesTheSlotBackToTheMasterSection)
{
  class TMaster : public IPluginWindowNeighbours
  {
  public:
    void AttachMasterSectionAsFinalSlotEditor() override { ++attached; }
    int attached = 0;
  };
  TMaster master;
  TScopedPluginWindowNeighbours scope(master);
  // The slot goes back when both conditions hold, the dither's name and context 1. Each of the
  // other rows breaks one of them and expects no call.
  for (const auto& [name, context, attached] :
       {std::tuple{"Dither & NoiseShaping", 1, 1}, std::tuple{"Dither & NoiseShaping", 2, 0},
        std::tuple{"Leveler", 1, 0}}) {
    // The counter outlives the rows, so it starts each one at zero.
    master.attached = 0;
    TPlugin handle;
    auto* host =
        new TPluginEditorHost(TPluginRef::Create(QLatin1String(name), 3), TPluginUi::kGeneratedEditor, true);
    host->SetHandleLink(&handle);
    TPluginUiOpenParams params;
    params.context = context;
    ASSERT_TRUE(TPluginEditorHost::OpenEditorWindow(&handle, host, nullptr, params, false));
    host->_DestroyUi(true, true);
    EXPECT_EQ(master.attached, attached) << name << " in context " << context;
  }
}

} // namespace

#include "engine/plugins/organize/PluginSettings.h"
#include "engine/processing/TAudioEngine.h"
#include "gui/pluginwindow/PluginWindowAnswers.h"
#include "gui/pluginwindow/TGenericQbxPluginUi.h"

namespace {

TEST(TQbxPluginUiTest, TheEngineMakesTheOwnEditorUnlessTheGenericOneIsAskedFor)
{
  TEditorFixture fixture("EditorParams.qbx", "Params", "3004");
  TAudioEngine engine;
  engine.AddExternalPlugIn(fixture.ref, fixture.path, QStringLiteral("Fixture Works"), QString());
  // Has to be checked before the answers are installed below, because from then on the same call
  // returns an editor.
  EXPECT_EQ(engine.CreatePluginUi(fixture.ref, nullptr, nullptr, 1), nullptr)
      << "no own editors without the answer";

  InstallPluginWindowAnswers();
  std::unique_ptr<TPluginUi> editor(engine.CreatePluginUi(fixture.ref, nullptr, nullptr, 1));
  auto* own = dynamic_cast<TQbxPluginUi*>(editor.get());
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own->GetQbx2Effect(), nullptr);
  editor.reset();

  // The settings are read, changed and stored back whole, so the other fields of this plug-in's
  // entry stay as they were.
  TPluginUserSettings settings = GetPluginUserSettings(fixture.ref.GetKey());
  settings.gen = true;
  SetPluginUserSettings(fixture.ref.GetKey(), settings);
  editor.reset(engine.CreatePluginUi(fixture.ref, nullptr, nullptr, 1));
  auto* generic = dynamic_cast<TGenericQbxPluginUi*>(editor.get());
  ASSERT_NE(generic, nullptr) << "the generic editor is asked for";
  // One row for each of the fixture's four parameters.
  EXPECT_EQ(generic->RowCount(), 4);
  editor.reset();
  // Stored settings outlast the editor, so the flag is switched off again for whoever next opens
  // this plug-in in the process.
  settings.gen = false;
  SetPluginUserSettings(fixture.ref.GetKey(), settings);
  RemovePluginWindowAnswers();
}

} // namespace
