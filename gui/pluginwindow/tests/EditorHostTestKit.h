#pragma once

#include "engine/plugins/scan/tests/fixtures/EditorFixtureState.h"
#include "model/audio/TPluginRef.h"

#include "gui/pluginwindow/TPluginWindow.h"

#include <QString>
#include <QToolBar>

#include <dlfcn.h>

// One of the editor fixture plug-ins, kept loaded for the test so that its
// record of calls stays readable.
class TEditorFixture
{
public:
  TEditorFixture(const char* file, const char* name, const char* uid)
      : path(QStringLiteral(SONMIRA_EDITOR_FIXTURES "/") + QLatin1String(file)),
        ref(TPluginRef::Create(QLatin1String(name), 7, uid))
  {
    m_module = ::dlopen(path.toLocal8Bit().constData(), RTLD_NOW);
    if (m_module) {
      if (auto entry = reinterpret_cast<TEditorFixtureStateEntry>(::dlsym(m_module, "EditorFixtureState")))
        state = entry();
      callHost = reinterpret_cast<TEditorFixtureCallHost>(::dlsym(m_module, "EditorFixtureCallHost"));
    }
    if (state) {
      *state = TEditorFixtureState{};
      state->rectWidth = 240;
      state->rectHeight = 120;
      state->setChunkIndex = -1;
      state->lastSetProgram = -1;
    }
  }
  ~TEditorFixture()
  {
    if (m_module)
      ::dlclose(m_module);
  }
  TEditorFixture(const TEditorFixture&) = delete;
  TEditorFixture& operator=(const TEditorFixture&) = delete;

  QString path;
  TPluginRef ref;
  TEditorFixtureState* state = nullptr;
  TEditorFixtureCallHost callHost = nullptr;

private:
  void* m_module = nullptr;
};

// A window's size around a view of that size: the bars above it count too.
inline QSize WithBars(TPluginWindow* window, const QSize& view)
{
  int bars = 0;
  for (QToolBar* bar : window->findChildren<QToolBar*>())
    if (!bar->isHidden())
      bars += bar->sizeHint().height();
  return QSize(std::max(view.width(), TPluginWindow::kEmptyFrameSize), view.height() + bars);
}

#include "engine/plugins/qbx3/gain/TGainProcessor.h"
#include "engine/plugins/qbx3/tests/GainControlledFactory.h"

// A factory of one version 3 test plug-in: the gain's processor under its
// own id, with the given controller in place of the gain's. The caller
// releases it.
inline CPluginFactory* MakeTestQbx3Factory(const FUID& processorId, const char* name,
                                           FUnknown* (*createController)(void*))
{
  return GainControlledFactory(processorId, name, &Gain::TGainProcessor::Create, createController);
}

// The registry text of a test plug-in's processor id.
inline QByteArray TestQbx3Id(const FUID& processorId)
{
  char id[40] = {};
  processorId.toRegistryString(id);
  return QByteArray(id);
}
