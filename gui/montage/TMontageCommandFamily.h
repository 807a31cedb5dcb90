#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class TActionRegistry;
class TClip;
class TMontage;
class TMontageView;

// A family of the montage view's commands: a small object of the view whose
// slots "_Act<Name>(const TActionRegistry*)" serve the commands of one kind
// (clips, fades, editing modes...). The main window asks the active montage
// view for the receiver of a command (TView::CommandReceiver), and the view
// answers with the first of its families that has the command's slot. Each
// slot follows the registry's protocol: it computes the command's state,
// passes it to IsExecuteContext, and acts only when that answers true:
//
//   void TMyCommands::_ActFoo(const TActionRegistry* r)
//   {
//     TClip* clip = TargetClip();
//     if (r && !r->IsExecuteContext(clip != nullptr))
//       return;
//     ...
//   }
//
// A new family derives from this class and is made in MakeMontageCommandFamilies.
class TMontageCommandFamily : public QObject
{
  Q_OBJECT
public:
  explicit TMontageCommandFamily(TMontageView& view);

  TMontageView& View() const { return m_view; }
  TMontage& Montage() const { return *m_montage; }

  // The clip roles most commands speak of: the focused clip (the audio clip
  // on the focused track under the cursor, as last found), and the target
  // clip (the focused clip when it is selected, else the first selected
  // clip, else the focused clip while the clip menu is open).
  TClip* FocusedClip() const;
  TClip* TargetClip() const;
  static bool IsAudioClip(const TClip* clip);
  // A time range is selected.
  bool HasRange() const;
  int SelectedClipCount() const;

  // The end cue points moved or stopped attracting: the clip views and
  // their magnets are made again and the rows repainted.
  void RefreshEndCueMagnets() const;

  // Re-asks the registry for the commands' states after a change they
  // depend on; nothing without a registry.
  static void Refresh(const TActionRegistry* registry, const QList<QByteArray>& keys);
  // The hint of a command that switched an option, or chose one.
  static void ShowToggledHint(const TActionRegistry* registry, bool on);
  // The short information that closes itself after two seconds.
  static void ShowPassingInfo(const QString& text);

private:
  TMontageView& m_view;
  TMontage* m_montage;
};

// Makes every family of the view's commands, children of the view, in the
// order the view asks them.
QList<QObject*> MakeMontageCommandFamilies(TMontageView& view);
