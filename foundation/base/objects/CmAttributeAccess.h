#pragma once

#include <cstdint>

class CmObject;
class FAttributes;
class String;

// The attribute tree belongs to the file layer above this folder. The
// object classes here put their state into trees through these operations,
// which the tree installs when it is part of the program (without a tree
// there is nothing to store into).
class ICmAttributeAccess
{
public:
  virtual bool setInt(FAttributes& tree, const char* name, std::int64_t value) = 0;
  virtual bool getInt(FAttributes& tree, const char* name, std::int64_t& value) = 0;
  // A text in its own width, copied.
  virtual bool setString(FAttributes& tree, const char* name, const String& text) = 0;
  // Text entries only, in the width stored.
  virtual bool getString(FAttributes& tree, const char* name, String& text) = 0;
  // Null removes the entry.
  virtual bool setText16(FAttributes& tree, const char* name, const char16_t* text) = 0;
  virtual const char16_t* getText16(FAttributes& tree, const char* name) = 0;
  // Appended to the object list of that name, not owned.
  virtual bool queueObject(FAttributes& tree, const char* name, CmObject* object) = 0;
  // The next object of the list with a reference for the caller; null for
  // an item that is no object, and at the end.
  virtual CmObject* unqueueObject(FAttributes& tree, const char* name) = 0;
  virtual std::int32_t queueSize(FAttributes& tree, const char* name) = 0;

  static ICmAttributeAccess* installed();
  static void install(ICmAttributeAccess* access);

protected:
  ~ICmAttributeAccess() = default;
};
