/*
 * Hands copies of the montage's CD-Text and UPC/EAN code to dialogs and writes them back only when
 * the dialog is accepted; otherwise the montage stays untouched.
 */
#include "gui/montage/MontageCdEditing.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/cd/TCdTextDialog.h"
#include "gui/cd/TUpcEanDialog.h"
#include "model/cd/CdTrackList.h"
#include "model/cd/MontageCdData.h"
#include "model/montage/ClipOperations.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

bool EditCdText(QWidget* parent, TMontage& montage, int startPage)
{
  QList<TCdTextInfo> records;
  records << montage.GetCdData().album;
  // The album record comes first and belongs to no clip, hence id 0. Three CD tracks thus give
  // four records but three names, and names[0] belongs to records[1].
  records.first().clipId = 0;
  QStringList names;
  for (const TCdTrackSpan& track : CollectCdTracks(montage)) {
    TCdTextInfo record = track.clip->GetCdTrackInfo().cdText;
    record.clipId = track.clip->GetId();
    records << record;
    names << track.clip->GetName();
  }
  bool writeCdText = montage.GetCdData().cdTextEnabled;
  if (!RunCdTextEditor(parent, records, writeCdText, names, startPage))
    return false;
  // A refused step changes nothing and tells why.
  return DoneElseShown(TOp_ChangeCdText::Submit(montage, records, writeCdText));
}

void SetUpcEan(QWidget* parent, TMontage& montage)
{
  QByteArray code = GetMontageUpcEan(montage);
  if (EditUpcEan(parent, code))
    (void)SetMontageUpcEan(montage, code); // false: the code was already that
}
