/*
 * Connects requests raised elsewhere to the dialogs that answer them: three editors keyed by
 * request type, and a notice for malformed headers. Install and remove are a pair, and the stored
 * connection links them.
 */
#include "gui/documentdialogs/DocumentDialogAnswers.h"

#include "gui/appkit/TInteractionAnswer.h"
#include "gui/documentdialogs/WaveDialogAnswers.h"
#include "model/file/AudioFileOpening.h"

namespace {

// Kept so that a repeated install first drops the old connection and the notice appears once per
// signal. Disconnecting the initial, empty handle does nothing.
QMetaObject::Connection g_malformedHeaders;

} // namespace

void AddDocumentDialogEditors(TInteractionAnswer& answer)
{
  answer.SetSettingsEditor<TSaveAsRequest>(EditSaveAsInDialog);
  answer.SetSettingsEditor<TTemplateRequest>(EditTemplateInDialog);
  answer.SetSettingsEditor<THeaderlessSettingsRequest>(EditHeaderlessSettingsInDialog);
}

void InstallDocumentDialogAnswers()
{
  AddDocumentDialogEditors(InteractionAnswer());
  // A file that opens despite its malformed header is told on the main thread.
  QObject::disconnect(g_malformedHeaders);
  TAudioFileOpeningNotices& notices = TAudioFileOpeningNotices::Instance();
  g_malformedHeaders = QObject::connect(&notices, &TAudioFileOpeningNotices::SignalFailed, &notices,
                                        &ShowMalformedHeaderNotice);
}

void RemoveDocumentDialogAnswers()
{
  QObject::disconnect(g_malformedHeaders);
  InteractionAnswer().RemoveSettingsEditor<THeaderlessSettingsRequest>();
  InteractionAnswer().RemoveSettingsEditor<TTemplateRequest>();
  InteractionAnswer().RemoveSettingsEditor<TSaveAsRequest>();
}
