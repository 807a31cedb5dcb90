/*
 * Supplies what the render control tests share: generated documents, a wait that keeps the event
 * loop running, readers for combo boxes and menus, and a form wired to a render helper. A test on
 * the fixture class first gets its own started engine and reset render options, then builds a
 * document and the controls and hands the document to the helper with LoadContext. From there the
 * helper carries choices between the widgets and the process-wide render options, which is why the
 * fixture resets those before each test. The destructor stops the engine before it puts the
 * previous one back.
 */
#pragma once
// The render controls laid out in a plain window as a host would, over a
// started audio engine and a generated document.
#include "engine/processing/TAudioEngine.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/render/TRenderUiHelper.h"
#include "model/codecs/FlacFormat.h"
#include "model/document/TWave.h"
#include "model/file/TAudioFile.h"
#include "model/formats/FormatRegistry.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace RenderControlsFixture {

// A document of a few frames of a ramp per channel, never saved.
inline std::unique_ptr<TWave> MakeDocument(int channels, frame_t frames, int format = kFormatFloat32LE)
{
  // All channels are allocated before the first data() pointer is taken, so no later growth can
  // move the samples.
  std::vector<std::vector<float>> samples(static_cast<size_t>(channels),
                                          std::vector<float>(static_cast<size_t>(frames)));
  std::vector<const float*> pointers;
  for (int c = 0; c < channels; ++c) {
    // The ramp repeats every 64 frames and stays within -0.5 and 31/64. Each channel runs 7 frames
    // ahead of the one before, so neighbouring channels differ: frame 60 gives 28/64 in channel 0,
    // but 67 % 64 = 3 and so -29/64 in channel 1.
    for (frame_t i = 0; i < frames; ++i)
      samples[size_t(c)][size_t(i)] = float((i + c * 7) % 64 - 32) / 64.0f;
    pointers.push_back(samples[size_t(c)].data());
  }
  TAudioFile* file = TAudioFile::CreateFromFloatBuffer(channels, frames, pointers.data(),
                                                       TSamplePattern(format, channels, true, 44100));
  return std::make_unique<TWave>(file, QStringLiteral("Song"), true);
}

// Runs the events until done says so, for at most a minute; done's answer.
inline bool WaitUntil(const std::function<bool()>& done)
{
  QElapsedTimer timer;
  timer.start();
  // done is asked before the clock, and once more after the loop, so it runs at least twice even
  // when it is true at once and must have no side effects.
  while (!done() && timer.elapsed() < 60000) {
    QCoreApplication::processEvents();
    QThread::msleep(2);
  }
  return done();
}

inline const TRenderUiHelper::TFormatChoice& Choice(const QString& title)
{
  for (const auto& choice : TRenderUiHelper::FormatChoices())
    if (choice.title == title)
      return choice;
  // The failure does not end the test, which goes on with the first format.
  ADD_FAILURE() << "no format " << title.toStdString();
  return TRenderUiHelper::FormatChoices().front();
}

inline QStringList ItemTexts(const QComboBox* box)
{
  QStringList texts;
  for (int i = 0; i < box->count(); ++i)
    texts << box->itemText(i);
  return texts;
}

// The entries of a menu (separators and sections as "|", a section's title after it).
inline QStringList EntryTexts(const QMenu& menu)
{
  QStringList texts;
  for (QAction* action : menu.actions()) {
    if (action->isSeparator())
      texts << (action->text().isEmpty() ? QStringLiteral("|") : "|" + action->text());
    else
      texts << action->text();
  }
  return texts;
}

// Finds the first entry with exactly this text among the menu's own actions, without descending
// into submenus; null if there is none.
inline QAction* Entry(const QMenu& menu, const QString& text)
{
  for (QAction* action : menu.actions())
    if (!action->isSeparator() && action->text() == text)
      return action;
  return nullptr;
}

// The controls in a plain form, as the ribbon section lays them out.
struct TControls
{
  // The layouts make the window the owner, directly or through the naming panel, of the widgets
  // created below. The helper is the last member and so is destroyed first, while the widgets it
  // was given still exist.
  QWidget window;
  QComboBox* source = new QComboBox;
  QComboBox* regions = new QComboBox;
  QRadioButton* inPlace = new QRadioButton;
  QRadioButton* unnamed = new QRadioButton;
  QRadioButton* named = new QRadioButton;
  QGroupBox* naming = new QGroupBox;
  TFileTitleControl* title = new TFileTitleControl;
  TFolderNameControl* folder = new TFolderNameControl;
  TPresetBox* formats = new TPresetBox;
  QPushButton* options = new QPushButton("Options");
  TMenu* menu = new TMenu(options);
  QPushButton* start = new QPushButton;
  TRenderUiHelper helper;

  TControls()
  {
    auto* form = new QFormLayout(&window);
    form->addRow("Source", source);
    form->addRow("Region", regions);
    form->addRow(inPlace);
    form->addRow(unnamed, named);
    auto* fields = new QFormLayout(naming);
    fields->addRow("Name", title);
    fields->addRow("Location", folder);
    fields->addRow("Format", formats);
    form->addRow(naming);
    form->addRow(options, start);
    options->setMenu(menu);
    helper.SetSourceControls(source, regions);
    helper.SetInPlaceButton(inPlace);
    helper.SetUnnamedFileButton(unnamed);
    helper.SetNamedFileButton(named);
    helper.SetNamingPanel(naming);
    helper.SetFileTitleControl(title);
    helper.SetFolderControl(folder);
    helper.SetFormatBox(formats);
    helper.SetOptionsMenu(menu, false);
    helper.SetStartButton(start);
    // With the helper as context the connection ends when the helper does, before the window
    // deletes the button.
    QObject::connect(start, &QPushButton::clicked, &helper, [this] { helper.Start(); });
  }
};

class RenderControls : public ::testing::Test
{
protected:
  RenderControls()
  {
    // The static makes the registration run once per process, however many tests use the fixture.
    static const bool registered = (RegisterFioFormats(RegisterFlacFormat), true);
    (void)registered;
    m_previous = SetAudioEngine(&m_engine);
    m_engine.Start();
    // No document kinds are registered here to open the results with.
    GetRenderOptions(kRenderContextWave) = TRenderOptions();
    GetRenderOptions(kRenderContextWave).openResult = false;
    TRenderUiHelper::AutoTitle() = true;
  }
  ~RenderControls() override
  {
    // The queues must be stopped and the engine ended before m_engine is destroyed along with the
    // fixture.
    m_engine.KillAllQueues();
    m_engine.WaitForEnd();
    SetAudioEngine(m_previous);
  }

  // The qualified name matters: a plain WaitUntil here would call itself.
  static bool WaitUntil(const std::function<bool()>& done) { return RenderControlsFixture::WaitUntil(done); }

  // Declared before the engine, so the folder and the files in it are removed only after the
  // engine is gone.
  QTemporaryDir m_folder;
  TAudioEngine m_engine;
  TAudioEngine* m_previous = nullptr;
};

} // namespace RenderControlsFixture
