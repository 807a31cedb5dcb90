#pragma once

// Answers to the document's preferences, recorder and clipboard hooks for tests: each is
// installed for its own lifetime and answers what the test put into it.

#include "framework/appkit/TView.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/document/WaveEditorPreferences.h"

class TTestWaveEditorPreferences : public IWaveEditorPreferencesHook
{
public:
  TWaveEditorPreferences GetPreferences() const override { return values; }
  TWaveEditorPreferences values;

private:
  TScopedHook<THook<IWaveEditorPreferencesHook>> m_installed{g_waveEditorPreferencesHook, this};
};

class TTestClipboard : public IWaveClipboardHook
{
public:
  const TWave* GetClipboardDocument() const override { return document; }
  const TWave* document = nullptr;

private:
  TScopedHook<THook<IWaveClipboardHook>> m_installed{g_waveClipboardHook, this};
};

class TTestRecorder : public IWaveRecordingHook
{
public:
  TFileName GetCurrentRecordingFile() const override { return file; }
  TFileName file;

private:
  TScopedHook<THook<IWaveRecordingHook>> m_installed{g_waveRecordingHook, this};
};

// Documents shown through the project get plain views.
class TTestWaveViews : public IWaveViewFactoryHook
{
public:
  TView* CreateView(TWave& document, QWidget* parent) override { return new TView(&document, parent); }

private:
  TScopedHook<THook<IWaveViewFactoryHook>> m_installed{g_waveViewFactoryHook, this};
};
