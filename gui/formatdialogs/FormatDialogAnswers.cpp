#include "gui/formatdialogs/FormatDialogAnswers.h"

#include "gui/formatdialogs/ErrorBox.h"
#include "gui/formatdialogs/TCodecSettingsDialogAnswer.h"
#include "gui/formatdialogs/TMp2Export.h"
#include "gui/formatdialogs/TTagEditorAnswer.h"
#include "model/codecs/CodecSettingsDialogs.h"
#include "model/codecs/Mp2Format.h"
#include "model/codecs/TagEditorHook.h"

void InstallFormatDialogAnswers()
{
  static TMp2SettingsDialogAnswer mp2Settings;
  g_mp2SettingsDialogHook.Install(&mp2Settings);
  // The Vorbis comments of Ogg and FLAC are edited and described by the
  // generic tag editor of the metadata layer.
  static TTagEditorAnswer tagEditor;
  g_tagEditorHook.Install(&tagEditor);
  // The encoding settings of FLAC, Ogg Vorbis and WavPack.
  static TCodecSettingsDialogAnswer codecSettings;
  g_codecSettingsDialogHook.Install(&codecSettings);
  // The questions of the model code, asked here for every folder above.
  static TUserQuestionAnswer userQuestions;
  g_userQuestionHook.Install(&userQuestions);
}

void RemoveFormatDialogAnswers()
{
  g_userQuestionHook.Install(nullptr);
  g_codecSettingsDialogHook.Install(nullptr);
  g_tagEditorHook.Install(nullptr);
  g_mp2SettingsDialogHook.Install(nullptr);
}
