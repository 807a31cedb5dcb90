#include "gui/metadata/RunMetaDataDialog.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/metadata/TRiffMetaDataDialog.h"
#include "model/metadata/riff/Umid.h"

namespace {

// The application's UMID parameters, which the dialog's UMID page shows and
// stores, kept with the settings in the section "Umid".
void ReadUmidSetting(TTaggedInputStream& stream)
{
  g_umidParameters.Read(stream, "Umid");
}

void WriteUmidSetting(TTaggedOutputStream& stream)
{
  g_umidParameters.Write(stream, "Umid");
}

const TAutoSetting kRiffEditorSetting("RiffEditor", ReadUmidSetting, WriteUmidSetting);

} // namespace

bool RunMetaDataDialog(QWidget* parent, const TAudioFileFormatConfig& preset, QByteArray& blob, quint32 pages,
                       bool id3Only, TMetaDataProcessOptions& options, int sampleRate,
                       const QSharedPointer<TContextualVariableSet>& variables)
{
  const QByteArray before = blob;
  const TMetaDataProcessOptions optionsBefore = options;
  TRiffMetaDataDialog dialog(parent, preset, blob, pages, id3Only, options, sampleRate, variables);
  const TMetaDataProcessOptions loaded = options;
  if (RunModalDialog(dialog) == QDialog::Accepted)
    return blob != before || options != loaded;
  // The dialog writes into both while it runs (a loaded preset, its
  // refresh): a cancelled run puts both back.
  blob = before;
  options = optionsBefore;
  return false;
}
