#pragma once
// The render commands of the master-section and plug-in windows: the Export
// page's Render entry, where the user sets the rendering up, or one of the
// quick renderings that need no settings.
#include <QObject>

class TDocument;

enum class ERenderActiveMode
{
  kExportPage = 1,   // open the backstage Export page on its Render entry
  kLastSettings = 2, // into a new temporary file, as the Render section last rendered
  kInPlace = 3,
  kBatch = 4, // not settled: does nothing
};

// Renders the document (null: the current audio object) as the mode says.
// A montage, or no document, gets the Export page for every mode but in
// place, which only audio files allow (the user is told). A call made while
// another runs (from a message box's event loop) does nothing.
void RenderActiveDocument(TDocument* document, ERenderActiveMode mode);

// The render commands ask for the Export page's Render entry through this
// signal, which the workspace connects to its backstage view. Main thread.
class TRenderPageRequests : public QObject
{
  Q_OBJECT
public:
  static TRenderPageRequests& Instance();

signals:
  // First: the Export page's shown values reach the render settings, so
  // that opening its Render entry again loses none of them.
  void SignalExportPageOptionsWanted();
  void SignalExportRenderEntryRequested();
  // A montage's "CD" result: the command that writes it to an audio CD
  // ("ActWriteAudioCd") takes over.
  void SignalAudioCdWritingRequested();
};
