#pragma once

class TTaggedInputStream;
class TTaggedOutputStream;

// What a view keeps of itself between sessions or across a reopening of its
// document. Views add their own state; the base has none.
class TViewMemento
{
public:
  virtual ~TViewMemento() = default;

  // Write and read in the stream's current section.
  virtual void WriteState(TTaggedOutputStream& stream) const;
  virtual bool RestoreState(const TTaggedInputStream& stream);
};
