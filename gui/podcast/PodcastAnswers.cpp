/*
 * Fills two upload hooks, one for the audio-file editor's document and one for a rendered file.
 * Both pass through EnsureServiceToken to Upload and share the token kept in SoundSharingSettings;
 * the editor's path also checks its document first. RemovePodcastAnswers empties both hooks again.
 */
#include "gui/podcast/PodcastAnswers.h"

#include "engine/podcast/SoundSharingUpload.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/render/RenderedFileUpload.h"
#include "gui/waveview/WaveEditorServices.h"
#include "model/document/TWave.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("Podcast", text);
}

// The token of the session; asked for when there is none yet. False when
// the user cancelled.
bool EnsureServiceToken()
{
  TSoundSharingSettings& settings = SoundSharingSettings();
  if (!settings.token.isEmpty())
    return true;
  QInputDialog ask(QApplication::activeWindow());
  ask.setWindowTitle(Tr("Upload to SoundCloud"));
  ask.setLabelText(Tr("The access token of your account at the sound-sharing service:"));
  ask.setTextEchoMode(QLineEdit::Password);
  if (RunModalDialog(ask) != QDialog::Accepted)
    return false;
  // Blank input ends like a cancel. If a token of spaces were stored, it would pass the isEmpty
  // test above and no later upload would ask again.
  const QString token = ask.textValue();
  if (token.trimmed().isEmpty())
    return false;
  settings.token = token.trimmed().toUtf8();
  return true;
}

void Upload(const QString& file)
{
  const TResult<void> uploaded = UploadAudioFile(file);
  // An error marked silent ends the upload without a message.
  if (!uploaded && !uploaded.Error().IsSilent())
    ExclamMessage(uploaded.Error().text);
}

void UploadActiveAudioFile(TWave& document)
{
  // This check comes before the token, so nobody has to type one for a document that is then
  // refused.
  const TResult<void> uploadable = CheckUploadableAudioFile(
      document.HasUserFileName(), document.HasUnsavedChanges(), document.GetFileCount() == 2);
  if (!uploadable) {
    ExclamMessage(uploadable.Error().text);
    return;
  }
  if (!EnsureServiceToken())
    return;
  Upload(document.GetFileName().qString());
}

} // namespace

void InstallPodcastAnswers()
{
  WaveEditorServices().upload = &UploadActiveAudioFile;
  RenderedFileUpload() = [](const QString& file) {
    if (EnsureServiceToken())
      Upload(file);
  };
}

void RemovePodcastAnswers()
{
  WaveEditorServices().upload = nullptr;
  RenderedFileUpload() = nullptr;
}
