/*
 * Turns the stored name templates into marker names, expanding their variables at each request
 * against the audio object active at that moment.
 */
#include "model/document/NewMarkerNames.h"

#include "foundation/variables/TContextualVariableSet.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/audio/EMarkerType.h"
#include "model/file/DocumentVariables.h"

namespace {

// Works on its own copy because ResolveText rewrites the string in place; the stored template
// keeps its variables for the next marker.
QString Resolved(QString text)
{
  TContextualVariableSet context;
  SetVariableDocument(context, GetActiveAudioObject());
  TContextualVariableSet::ResolveText(&context, text);
  return text;
}

} // namespace

TNewMarkerNames& NewMarkerNames()
{
  static TNewMarkerNames names;
  return names;
}

QString NextMarkerName(qint32 type)
{
  const TNewMarkerNames& names = NewMarkerNames();
  return Resolved(IsClosingMarkerType(type) && names.differentEndName ? names.endName : names.name);
}

QString NextEndMarkerName(qint32 type)
{
  const TNewMarkerNames& names = NewMarkerNames();
  // Without a separate end name, both markers of a pair get the same template.
  return names.differentEndName ? Resolved(names.endName) : NextMarkerName(type);
}
