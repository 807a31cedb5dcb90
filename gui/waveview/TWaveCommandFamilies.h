#pragma once

#include <QByteArray>

#include <memory>

class QObject;
class TWaveControl;
class TWaveEditingCommands;
class TWaveFileCommands;
class TWaveMarkerCommands;
class TWaveProcessingCommands;
class TWaveRulerCommands;
class TWaveSelectionCommands;
class TWaveZoomCommands;

// The command families of one wave control, made with it and gone with it.
class TWaveCommandFamilies
{
public:
  explicit TWaveCommandFamilies(TWaveControl& control);
  ~TWaveCommandFamilies();
  TWaveCommandFamilies(const TWaveCommandFamilies&) = delete;
  TWaveCommandFamilies& operator=(const TWaveCommandFamilies&) = delete;

  // The family whose slot serves the command of the key; null when none has it.
  QObject* Receiver(const QByteArray& key) const;

  TWaveEditingCommands& Editing() const { return *m_editing; }
  TWaveFileCommands& Files() const { return *m_files; }
  TWaveMarkerCommands& Markers() const { return *m_markers; }
  TWaveProcessingCommands& Processing() const { return *m_processing; }
  TWaveRulerCommands& Rulers() const { return *m_rulers; }
  TWaveSelectionCommands& Selection() const { return *m_selection; }
  TWaveZoomCommands& Zoom() const { return *m_zoom; }

private:
  std::unique_ptr<TWaveEditingCommands> m_editing;
  std::unique_ptr<TWaveFileCommands> m_files;
  std::unique_ptr<TWaveMarkerCommands> m_markers;
  std::unique_ptr<TWaveProcessingCommands> m_processing;
  std::unique_ptr<TWaveRulerCommands> m_rulers;
  std::unique_ptr<TWaveSelectionCommands> m_selection;
  std::unique_ptr<TWaveZoomCommands> m_zoom;
};
