// JSON building (members set on an object document, elements appended to an
// array document) and copying values out as documents of their own.
#include "exports/json_frame.h"

using namespace qn;
using namespace qn::json;

namespace {

// The target of a building export: a live document handle. Value handles and
// the shared null value carry no allocator and are refused, changing nothing.
bool LookupTarget(Store& store, uint32_t handle, Ref* ref) {
  if (!Lookup(store, handle, ref)) return false;
  if (!ref->isDocument) {
    StoreLastErrorRowText(kRowJsonBadHandle);
    return false;
  }
  return true;
}

// Appends a member. When the object's storage moves, the value handles that
// pointed into the old storage are made dead instead of left dangling.
void AddMemberTracked(Store& store, Document& doc, Value& name, Value& value) {
  const size_t count = doc.MemberCount();
  const Value::Member* before = count ? &*doc.MemberBegin() : nullptr;
  doc.AddMember(name, value, doc.GetAllocator());
  if (before && &*doc.MemberBegin() != before) store.ForgetValuesIn(doc, before, before + count);
}

void PushBackTracked(Store& store, Document& doc, Value& value) {
  const size_t count = doc.Size();
  const Value* before = count ? &*doc.Begin() : nullptr;
  doc.PushBack(value, doc.GetAllocator());
  if (before && &*doc.Begin() != before) store.ForgetValuesIn(doc, before, before + count);
}

// Resolves the source of jsonpushobject and jsonarrayaddobject.
bool LookupSource(Store& store, uint32_t handle, Ref* ref) { return Lookup(store, handle, ref); }

template <class Unit, class Make>
int32_t SetMember(uint32_t target, const Unit* key, bool replace, Make make) {
  return JsonCall<int32_t>(-1, [&](Store& store) -> int32_t {
    ResetLastError();
    Ref ref;
    if (!LookupTarget(store, target, &ref)) return -1;
    Document& doc = *ref.document;
    Value value;
    if (!make(store, doc, &value, true)) return -1;  // checks the source before changing anything
    if (doc.IsNull()) doc.SetObject();
    if (!doc.IsObject()) return WrongType(-2);
    TextArg name = Arg(key);
    if (name.IsNull()) {
      StoreLastErrorRowText(kRowJsonNull);
      return -1;
    }
    if (!make(store, doc, &value, false)) return -1;
    if (replace) {
      if (Value* existing = FindFirst(doc, name.Utf8())) {
        *existing = value;
        return 0;
      }
    }
    const std::string_view bytes = name.Utf8();
    Value member(bytes.data(), static_cast<qn_rapidjson::SizeType>(bytes.size()), doc.GetAllocator());
    AddMemberTracked(store, doc, member, value);
    return 0;
  });
}

template <class Make>
int32_t AddElement(uint32_t target, Make make) {
  return JsonCall<int32_t>(-1, [&](Store& store) -> int32_t {
    ResetLastError();
    Ref ref;
    if (!LookupTarget(store, target, &ref)) return -1;
    Document& doc = *ref.document;
    Value value;
    if (!make(store, doc, &value, true)) return -1;
    if (doc.IsNull()) doc.SetArray();
    if (!doc.IsArray()) return WrongType(-2);
    if (!make(store, doc, &value, false)) return -1;
    PushBackTracked(store, doc, value);
    return 0;
  });
}

// Makers: called once to check (check = true) before the target changes, and
// once to make the value.
template <class T>
auto Plain(T v) {
  return [v](Store&, Document&, Value* out, bool check) {
    if (!check) out->Set(v);
    return true;
  };
}

inline auto Bool(int32_t v) {
  return [v](Store&, Document&, Value* out, bool check) {
    if (!check) out->SetBool(v != 0);
    return true;
  };
}

inline auto Null() {
  return [](Store&, Document&, Value* out, bool check) {
    if (!check) out->SetNull();
    return true;
  };
}

template <class Unit>
auto StringOf(const Unit* text) {
  return [text](Store&, Document& doc, Value* out, bool check) {
    if (text == nullptr) {
      StoreLastErrorRowText(kRowJsonNull);
      return false;
    }
    if (!check) {
      TextArg arg = Arg(text);
      const std::string_view bytes = arg.Utf8();
      out->SetString(bytes.data(), static_cast<qn_rapidjson::SizeType>(bytes.size()),
                     doc.GetAllocator());
    }
    return true;
  };
}

// A deep copy of the source value into the target's allocator.
inline auto CopyOf(uint32_t source) {
  return [source](Store& store, Document& doc, Value* out, bool check) {
    Ref src;
    if (!LookupSource(store, source, &src)) return false;
    if (!check) out->CopyFrom(*src.value, doc.GetAllocator());
    return true;
  };
}

// The result of a copy export: objects and arrays come out as new documents
// (written and parsed again), any other value as a handle into the source.
int32_t CopyOut(Store& store, Document* document, Value* found, uint32_t* outHandle) {
  if (!found) {
    *outHandle = store.SharedNullHandle();
    return 0;
  }
  const int code = TypeCode(*found);
  if (code != 6 && code != 7) {
    *outHandle = store.ValueHandle(*document, *found);
    return code;
  }
  std::string text;
  std::unique_ptr<Document> copy = WriteText(*found, &text) ? ParseText(text) : nullptr;
  *outHandle = copy ? store.AddDocument(std::move(copy)) : 0;
  return code;
}

template <class Unit>
int32_t CopyObjectValue(uint32_t handle, const Unit* key, uint32_t* outHandle) {
  return JsonCall<int32_t>(-1, [&](Store& store) -> int32_t {
    ResetLastError();
    Ref ref;
    Value* found = nullptr;
    if (int code = FindObjectMember(store, handle, key, outHandle, &ref, &found)) return code;
    return CopyOut(store, ref.document, found, outHandle);
  });
}

template <class Unit>
int32_t CopyValueAt(uint32_t handle, uint32_t index, uint32_t* outHandle, Unit* nameOut,
                    int32_t nameLen) {
  return JsonCall<int32_t>(-1, [&](Store& store) -> int32_t {
    ResetLastError();
    Ref ref;
    if (!Lookup(store, handle, &ref)) return -1;
    if (!outHandle || (!nameOut && nameLen > 0)) {
      StoreLastErrorRowText(kRowJsonBadHandle);
      return -1;
    }
    Value* found = nullptr;
    const int code = MemberAt(*ref.value, index, nameOut, nameLen, &found);
    if (!found) return code;
    return CopyOut(store, ref.document, found, outHandle);
  });
}

}  // namespace

#define QN_JSON_PUSH(name, Type, Maker)                                                          \
  QN_EXPORT int32_t name(uint32_t target, const char* key, Type value) {                         \
    return SetMember(target, key, true, Maker(value));                                           \
  }                                                                                              \
  QN_EXPORT int32_t name##W(uint32_t target, const char16_t* key, Type value) {                  \
    return SetMember(target, key, true, Maker(value));                                           \
  }

QN_JSON_PUSH(jsonpushint, int32_t, Plain<int32_t>)
QN_JSON_PUSH(jsonpushint64, int64_t, Plain<int64_t>)
QN_JSON_PUSH(jsonpushuint, uint32_t, Plain<uint32_t>)
QN_JSON_PUSH(jsonpushuint64, uint64_t, Plain<uint64_t>)
QN_JSON_PUSH(jsonpushdouble, double, Plain<double>)
QN_JSON_PUSH(jsonpushbool, int32_t, Bool)

QN_EXPORT int32_t jsonpushstring(uint32_t target, const char* key, const char* value) {
  return SetMember(target, key, true, StringOf(value));
}
QN_EXPORT int32_t jsonpushstringW(uint32_t target, const char16_t* key, const char16_t* value) {
  return SetMember(target, key, true, StringOf(value));
}
QN_EXPORT int32_t jsonpushnull(uint32_t target, const char* key) {
  return SetMember(target, key, true, Null());
}
QN_EXPORT int32_t jsonpushnullW(uint32_t target, const char16_t* key) {
  return SetMember(target, key, true, Null());
}
// The copy of the source is always appended, also under a name already there.
QN_EXPORT int32_t jsonpushobject(uint32_t target, const char* key, uint32_t source) {
  return SetMember(target, key, false, CopyOf(source));
}
QN_EXPORT int32_t jsonpushobjectW(uint32_t target, const char16_t* key, uint32_t source) {
  return SetMember(target, key, false, CopyOf(source));
}

QN_EXPORT int32_t jsonarrayaddint(uint32_t target, int32_t value) {
  return AddElement(target, Plain(value));
}
QN_EXPORT int32_t jsonarrayaddint64(uint32_t target, int64_t value) {
  return AddElement(target, Plain(value));
}
QN_EXPORT int32_t jsonarrayadduint(uint32_t target, uint32_t value) {
  return AddElement(target, Plain(value));
}
QN_EXPORT int32_t jsonarrayadduint64(uint32_t target, uint64_t value) {
  return AddElement(target, Plain(value));
}
QN_EXPORT int32_t jsonarrayadddouble(uint32_t target, double value) {
  return AddElement(target, Plain(value));
}
QN_EXPORT int32_t jsonarrayaddbool(uint32_t target, int32_t value) {
  return AddElement(target, Bool(value));
}
QN_EXPORT int32_t jsonarrayaddstring(uint32_t target, const char* value) {
  return AddElement(target, StringOf(value));
}
QN_EXPORT int32_t jsonarrayaddstringW(uint32_t target, const char16_t* value) {
  return AddElement(target, StringOf(value));
}
QN_EXPORT int32_t jsonarrayaddnull(uint32_t target) { return AddElement(target, Null()); }
QN_EXPORT int32_t jsonarrayaddobject(uint32_t target, uint32_t source) {
  return AddElement(target, CopyOf(source));
}

QN_EXPORT int32_t jsoncopyobjectvalue(uint32_t handle, const char* key, uint32_t* outHandle) {
  return CopyObjectValue(handle, key, outHandle);
}
QN_EXPORT int32_t jsoncopyobjectvalueW(uint32_t handle, const char16_t* key,
                                       uint32_t* outHandle) {
  return CopyObjectValue(handle, key, outHandle);
}

QN_EXPORT int32_t jsoncopyarrayvalue(uint32_t handle, uint32_t index, uint32_t* outHandle) {
  return JsonCall<int32_t>(-1, [&](Store& store) -> int32_t {
    ResetLastError();
    Ref ref;
    if (!Lookup(store, handle, &ref)) return -1;
    if (!ref.value->IsArray()) return WrongType(-2);
    if (index >= ref.value->Size()) {
      StoreLastErrorRowText(kRowJsonIndexRange);
      return -3;
    }
    if (!outHandle) {
      StoreLastErrorRowText(kRowJsonBadHandle);
      return -1;
    }
    return CopyOut(store, ref.document, &(*ref.value)[index], outHandle);
  });
}

QN_EXPORT int32_t jsoncopyvalueat(uint32_t handle, uint32_t index, uint32_t* outHandle,
                                  char* nameOut, int32_t nameLen) {
  return CopyValueAt(handle, index, outHandle, nameOut, nameLen);
}
QN_EXPORT int32_t jsoncopyvalueatW(uint32_t handle, uint32_t index, uint32_t* outHandle,
                                   char16_t* nameOut, int32_t nameLen) {
  return CopyValueAt(handle, index, outHandle, nameOut, nameLen);
}
