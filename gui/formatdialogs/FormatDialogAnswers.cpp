#include "gui/formatdialogs/FormatDialogAnswers.h"

#include "gui/formatdialogs/TMp2Export.h"
#include "gui/formatdialogs/TTagEditorAnswer.h"
#include "model/codecs/TagEditorHook.h"
#include "model/formats/Mp2Format.h"

void InstallFormatDialogAnswers()
{
  static TMp2SettingsDialogAnswer mp2Settings;
  g_mp2SettingsDialogHook.Install(&mp2Settings);
  // The Vorbis comments of Ogg and FLAC are edited and described by the
  // generic tag editor of the metadata layer.
  static TTagEditorAnswer tagEditor;
  g_tagEditorHook.Install(&tagEditor);
}

void RemoveFormatDialogAnswers()
{
  g_tagEditorHook.Install(nullptr);
  g_mp2SettingsDialogHook.Install(nullptr);
}
