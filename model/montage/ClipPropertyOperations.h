#pragma once

// The undoable changes of one property of a clip: its name and comment, its
// gain, pan value and pan mode, where its envelopes act, its cue point. Each
// finds its clip again by id; a value operation records nothing when the
// clip has the value already, and a run of changes of one clip is one step.

#include "foundation/core/TStringOperation.h"
#include "foundation/core/TSwapOperation.h"

#include <QString>

class TClip;
class TMontage;

class TOp_RenameClip : public TStringOperation
{
public:
  static TSubmitResult Submit(TMontage& montage, TClip& clip, const QString& name);

protected:
  QString GetString() const override;
  void SetString(const QString& text) override;
  void NotifyChanged(int notify) override;

private:
  TOp_RenameClip(TMontage& montage, TClip& clip, const QString& name);
  TMontage& m_montage;
  int m_clip;
};

class TOp_SetClipComment : public TStringOperation
{
public:
  static TSubmitResult Submit(TMontage& montage, TClip& clip, const QString& comment);
  QString GetDetailedDescription() const override;

protected:
  QString GetString() const override;
  void SetString(const QString& text) override;
  void NotifyChanged(int notify) override;

private:
  TOp_SetClipComment(TMontage& montage, TClip& clip, const QString& comment);
  TMontage& m_montage;
  int m_clip;
};

// Gain, pan value and pan mode of a clip.
class TOp_ChangeClipValue : public TOperation
{
public:
  enum class EValue
  {
    kGain,
    kPan,
    kPanMode
  };
  static TSubmitResult Submit(TMontage& montage, TClip& clip, EValue which, double value);
  QString GetDetailedDescription() const override;
  bool Execute(int notify) override;
  void Redo(int notify) override { Execute(notify); }
  void Undo(int notify) override { Execute(notify); }
  bool MergeWithPreviousOperation(TOperation* previous) override;

private:
  TOp_ChangeClipValue(TMontage& montage, TClip& clip, EValue which, double value);
  TMontage& m_montage;
  int m_clip;
  EValue m_which;
  double m_value; // the value the clip has not
};

// The clip's level and fade envelopes before or after its effects.
class TOp_EnvPrePostToggle : public TSwapOperation
{
public:
  static TSubmitResult Submit(TMontage& montage, TClip& clip);
  QString GetDetailedDescription() const override;
  bool Execute(int notify) override;
  void Swap(int notify) override;

private:
  TOp_EnvPrePostToggle(TMontage& montage, TClip& clip);
  TMontage& m_montage;
  int m_clip;
};

class TOp_SetCuePoint : public TOperation
{
public:
  // Where the cue point goes: an explicit position from the clip's start, the
  // end of the fade-in, the start of the fade-out.
  enum EMode
  {
    kExplicit = 0,
    kFadeInEnd = 1,
    kFadeOutStart = 2
  };
  static TSubmitResult Submit(TMontage& montage, TClip& clip, qint64 value, EMode mode);
  QString GetDetailedDescription() const override;
  bool Execute(int notify) override;
  void Redo(int notify) override { Execute(notify); }
  void Undo(int notify) override { Execute(notify); }
  bool MergeWithPreviousOperation(TOperation* previous) override;

private:
  TOp_SetCuePoint(TMontage& montage, TClip& clip, qint64 value, EMode mode);
  TMontage& m_montage;
  int m_clip;
  qint64 m_value;
  EMode m_mode;
};

// Not recorded: the lock against deleting and moving, and the time lock.
void ToggleClipLock(TMontage& montage, TClip& clip);
void ToggleClipTimeLock(TMontage& montage, TClip& clip);
