#pragma once

class TTaggedOutputStream;
class TTaggedInputStream;

// The polymorphic base of the core library's persistent objects: copying,
// comparing and writing itself into a tagged stream. An object writes and
// reads itself inside the section (tag, index) that the caller names; the
// context is whatever the caller passes down (a document, a reading state).
class TObject
{
public:
  virtual ~TObject() = default;

  // A new copy, or none when the class cannot be copied.
  virtual TObject* Clone() const { return nullptr; }
  // A new object of the same class with default values, or none.
  virtual TObject* CreateEmpty() const { return nullptr; }
  // Order of two objects: negative, 0 or positive.
  virtual int Compare(const TObject& other) const { return this == &other ? 0 : this < &other ? -1 : 1; }
  virtual bool IsEqual(const TObject& other) const { return Compare(other) == 0; }
  virtual void DeleteSelf() { delete this; }

  virtual void WriteState(TTaggedOutputStream& stream, void* context, const char* tag, int index) const {}
  // False when the section is missing (the object is then unchanged).
  virtual bool RestoreState(TTaggedInputStream& stream, void* context, const char* tag, int index)
  {
    return false;
  }
};

// An entry of the core library's lists.
class TListElement : public TObject
{
};
