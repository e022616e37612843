// The frame of the JSON exports: every body runs under the store's lock and
// a guard that answers any failure with the "wrong JSON object" row; rows are
// stored as text only (the last-error code stays 0).
#pragma once

#include "core/export_frame.h"
#include "exports/json_store.h"
#include "exports/utility_frame.h"

namespace qn::json {

template <class R, class Body>
R JsonCall(R failValue, Body&& body) noexcept {
  return GuardWithRow(kRowJsonBadHandle, failValue, [&]() -> R {
    Store& store = Store::Get();
    std::lock_guard<std::mutex> lock(store.Mutex());
    return body(store);
  });
}

// Resolves a handle argument: 0 gives row 93, a dead or made-up handle row 94.
inline bool Lookup(Store& store, uint32_t handle, Ref* ref) {
  if (handle == 0) {
    StoreLastErrorRowText(kRowJsonNull);
    return false;
  }
  if (!store.Resolve(handle, ref)) {
    StoreLastErrorRowText(kRowJsonBadHandle);
    return false;
  }
  return true;
}

inline int WrongType(int result) {
  StoreLastErrorRowText(kRowJsonWrongType);
  return result;
}

// Resolves the object handle, the member name and the out pointer of the
// exports that look a member up by name: 0 and the first member of that name
// in *found (null when there is none), or -1 / -2 with the row.
template <class Unit>
int FindObjectMember(Store& store, uint32_t handle, const Unit* key, const void* out, Ref* ref, Value** found) {
  if (!Lookup(store, handle, ref)) return -1;
  if (!ref->value->IsObject()) return WrongType(-2);
  TextArg name = Arg(key);
  if (name.IsNull()) {
    StoreLastErrorRowText(kRowJsonNull);
    return -1;
  }
  if (!out) {
    StoreLastErrorRowText(kRowJsonBadHandle);
    return -1;
  }
  *found = FindFirst(*ref->value, name.Utf8());
  return 0;
}

// Writes a member name into the caller's buffer: all nameLen units zeroed,
// the name copied cut at nameLen (terminated only when shorter).
void WriteName(std::string_view utf8, char* out, int32_t nameLen);
void WriteName(std::string_view utf8, char16_t* out, int32_t nameLen);

// The index-th member of an object as jsongetat takes it: its name written
// into nameOut, and the value of the first member bearing that name. Gives
// the type code, or -2 / -3 with the row when the handle is no object or the
// index is out of range.
template <class Unit>
int MemberAt(Value& object, uint32_t index, Unit* nameOut, int32_t nameLen, Value** found) {
  if (!object.IsObject()) return WrongType(-2);
  if (index >= object.MemberCount()) {
    StoreLastErrorRowText(kRowJsonIndexRange);
    return -3;
  }
  const Value& name = object.MemberBegin()[index].name;
  const std::string_view bytes(name.GetString(), name.GetStringLength());
  WriteName(bytes, nameOut, nameLen);
  *found = FindFirst(object, bytes);
  return TypeCode(**found);
}

}  // namespace qn::json
