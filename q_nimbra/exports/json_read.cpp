// JSON documents: parsing, creating, freeing, walking, reading and writing.
#include <cstring>

#include "core/text.h"
#include "exports/json_frame.h"

using namespace qn;
using namespace qn::json;

namespace qn::json {

void WriteName(std::string_view utf8, char* out, int32_t nameLen) {
  if (nameLen <= 0) return;
  const std::string ansi = Utf8ToAnsi(utf8);
  const size_t n = std::min(ansi.size(), static_cast<size_t>(nameLen));
  std::memset(out, 0, static_cast<size_t>(nameLen));
  std::memcpy(out, ansi.data(), n);
}

void WriteName(std::string_view utf8, char16_t* out, int32_t nameLen) {
  if (nameLen <= 0) return;
  const std::u16string wide = Utf8ToUtf16(utf8);
  const size_t n = std::min(wide.size(), static_cast<size_t>(nameLen));
  std::memset(out, 0, static_cast<size_t>(nameLen) * sizeof(char16_t));
  std::memcpy(out, wide.data(), n * sizeof(char16_t));
}

}  // namespace qn::json

namespace {

template <class Unit>
uint32_t Parse(const Unit* text) {
  return GuardWithRow<uint32_t>(kRowJsonBadHandle, 0, [&]() -> uint32_t {
    TextArg arg = Arg(text);
    ResetLastError();
    // A null text reads as the empty text, which does not parse.
    std::unique_ptr<Document> document = arg.IsNull() ? nullptr : ParseText(arg.Utf8());
    if (!document) {
      StoreLastErrorRowText(kRowJsonParseFailed);
      return 0;
    }
    Store& store = Store::Get();
    std::lock_guard<std::mutex> lock(store.Mutex());
    const uint32_t handle = store.AddDocument(std::move(document));
    if (!handle) StoreLastErrorRowText(kRowJsonBadHandle);
    return handle;
  });
}

template <class Unit>
int32_t ObjectValue(uint32_t handle, const Unit* key, uint32_t* outValue) {
  return JsonCall<int32_t>(-1, [&](Store& store) -> int32_t {
    ResetLastError();
    Ref ref;
    Value* found = nullptr;
    if (int code = FindObjectMember(store, handle, key, outValue, &ref, &found)) return code;
    if (!found) {
      *outValue = store.SharedNullHandle();
      return 0;
    }
    *outValue = store.ValueHandle(*ref.document, *found);
    return TypeCode(*found);
  });
}

template <class Unit>
int32_t GetAt(uint32_t handle, uint32_t index, uint32_t* outValue, Unit* nameOut,
              int32_t nameLen) {
  return JsonCall<int32_t>(-1, [&](Store& store) -> int32_t {
    ResetLastError();
    Ref ref;
    if (!Lookup(store, handle, &ref)) return -1;
    if (!outValue || (!nameOut && nameLen > 0)) {
      StoreLastErrorRowText(kRowJsonBadHandle);
      return -1;
    }
    Value* found = nullptr;
    const int code = MemberAt(*ref.value, index, nameOut, nameLen, &found);
    if (found) *outValue = store.ValueHandle(*ref.document, *found);
    return code;
  });
}

// A scalar getter: the value when `is` holds, else row 95 and the failure value.
template <class R, class Is, class Read>
R Scalar(uint32_t handle, Is is, Read read) {
  return JsonCall<R>(R{}, [&](Store& store) -> R {
    ResetLastError();
    Ref ref;
    if (!Lookup(store, handle, &ref)) return R{};
    if (!is(*ref.value)) {
      StoreLastErrorRowText(kRowJsonWrongType);
      return R{};
    }
    return read(*ref.value);
  });
}

// jsongetstring and jsontostring: the text of a value by the caller-buffer
// protocol; `text` fills the result or reports a row.
template <class Unit, class Text>
int32_t TextOf(uint32_t handle, Unit* out, uint32_t outLen, bool bufferFaultText, Text text) {
  auto body = [&]() -> int32_t {
    if (RefuseNullBuffer(out, outLen)) return 0;
    std::string result = JsonCall<std::string>({}, [&](Store& store) -> std::string {
      ResetLastError();
      Ref ref;
      if (!Lookup(store, handle, &ref)) return {};
      return text(*ref.value);
    });
    return Answer(result, out, outLen);
  };
  return bufferFaultText ? Guard<int32_t>(0, body) : GuardSilently<int32_t>(0, body);
}

}  // namespace

QN_EXPORT uint32_t jsonparse(const char* text) { return Parse(text); }
QN_EXPORT uint32_t jsonparseW(const char16_t* text) { return Parse(text); }

QN_EXPORT uint32_t jsoncreate() {
  return JsonCall<uint32_t>(0, [](Store& store) -> uint32_t {
    ResetLastError();
    const uint32_t handle = store.AddDocument(std::make_unique<Document>());
    if (!handle) StoreLastErrorRowText(kRowJsonBadHandle);
    return handle;
  });
}

QN_EXPORT int32_t jsonfree(uint32_t handle) {
  return JsonCall<int32_t>(0, [&](Store& store) -> int32_t {
    ResetLastError();
    Ref ref;
    if (!Lookup(store, handle, &ref)) return 0;
    // Value handles and the shared null value are no documents to free.
    if (!ref.isDocument || TypeCode(*ref.value) < 0 || !store.FreeDocument(handle)) {
      StoreLastErrorRowText(kRowJsonBadHandle);
      return 0;
    }
    return 1;
  });
}

QN_EXPORT int32_t jsongettype(uint32_t handle) {
  return JsonCall<int32_t>(-1, [&](Store& store) -> int32_t {
    ResetLastError();
    Ref ref;
    if (!Lookup(store, handle, &ref)) return -1;
    return TypeCode(*ref.value);
  });
}

QN_EXPORT int32_t jsongetsize(uint32_t handle) {
  return JsonCall<int32_t>(-1, [&](Store& store) -> int32_t {
    ResetLastError();
    Ref ref;
    if (!Lookup(store, handle, &ref)) return -1;
    if (ref.value->IsObject()) return static_cast<int32_t>(ref.value->MemberCount());
    if (ref.value->IsArray()) return static_cast<int32_t>(ref.value->Size());
    return -1;
  });
}

QN_EXPORT int32_t jsongetobjectvalue(uint32_t handle, const char* key, uint32_t* outValue) {
  return ObjectValue(handle, key, outValue);
}
QN_EXPORT int32_t jsongetobjectvalueW(uint32_t handle, const char16_t* key, uint32_t* outValue) {
  return ObjectValue(handle, key, outValue);
}

QN_EXPORT int32_t jsongetarrayvalue(uint32_t handle, uint32_t index, uint32_t* outValue) {
  return JsonCall<int32_t>(-1, [&](Store& store) -> int32_t {
    ResetLastError();
    Ref ref;
    if (!Lookup(store, handle, &ref)) return -1;
    if (!ref.value->IsArray()) return WrongType(-2);
    if (index >= ref.value->Size()) {
      StoreLastErrorRowText(kRowJsonIndexRange);
      return -3;
    }
    if (!outValue) {
      StoreLastErrorRowText(kRowJsonBadHandle);
      return -1;
    }
    const Value& element = (*ref.value)[index];
    *outValue = store.ValueHandle(*ref.document, element);
    return TypeCode(element);
  });
}

QN_EXPORT int32_t jsongetat(uint32_t handle, uint32_t index, uint32_t* outValue, char* nameOut,
                            int32_t nameLen) {
  return GetAt(handle, index, outValue, nameOut, nameLen);
}
QN_EXPORT int32_t jsongetatW(uint32_t handle, uint32_t index, uint32_t* outValue,
                             char16_t* nameOut, int32_t nameLen) {
  return GetAt(handle, index, outValue, nameOut, nameLen);
}

QN_EXPORT int32_t jsongetint(uint32_t handle) {
  return Scalar<int32_t>(
      handle, [](const Value& v) { return v.IsInt(); }, [](const Value& v) { return v.GetInt(); });
}
QN_EXPORT uint32_t jsongetuint(uint32_t handle) {
  return Scalar<uint32_t>(
      handle, [](const Value& v) { return v.IsUint(); }, [](const Value& v) { return v.GetUint(); });
}
QN_EXPORT int64_t jsongetint64(uint32_t handle) {
  return Scalar<int64_t>(
      handle, [](const Value& v) { return v.IsInt64(); },
      [](const Value& v) { return v.GetInt64(); });
}
QN_EXPORT uint64_t jsongetuint64(uint32_t handle) {
  return Scalar<uint64_t>(
      handle, [](const Value& v) { return v.IsUint64(); },
      [](const Value& v) { return v.GetUint64(); });
}
QN_EXPORT double jsongetdouble(uint32_t handle) {
  return Scalar<double>(
      handle, [](const Value& v) { return v.IsDouble(); },
      [](const Value& v) { return v.GetDouble(); });
}
QN_EXPORT bool jsongetbool(uint32_t handle) {
  return Scalar<bool>(
      handle, [](const Value& v) { return v.IsBool(); }, [](const Value& v) { return v.GetBool(); });
}

QN_EXPORT int32_t jsongetnull(uint32_t handle) {
  return JsonCall<int32_t>(-1, [&](Store& store) -> int32_t {
    ResetLastError();
    Ref ref;
    if (!Lookup(store, handle, &ref)) return -1;
    return ref.value->IsNull() ? 0 : WrongType(-2);
  });
}

namespace {

std::string StringText(const Value& value) {
  if (!value.IsString()) {
    StoreLastErrorRowText(kRowJsonWrongType);
    return {};
  }
  return std::string(UpToZero(std::string_view(value.GetString(), value.GetStringLength())));
}

std::string JsonText(const Value& value) {
  std::string text;
  if (!WriteText(value, &text)) return {};
  return text;
}

}  // namespace

QN_EXPORT int32_t jsongetstring(uint32_t handle, char* out, uint32_t outLen) {
  return TextOf(handle, out, outLen, true, StringText);
}
QN_EXPORT int32_t jsongetstringW(uint32_t handle, char16_t* out, uint32_t outLen) {
  return TextOf(handle, out, outLen, true, StringText);
}
QN_EXPORT int32_t jsontostring(uint32_t handle, char* out, uint32_t outLen) {
  return TextOf(handle, out, outLen, false, JsonText);
}
QN_EXPORT int32_t jsontostringW(uint32_t handle, char16_t* out, uint32_t outLen) {
  return TextOf(handle, out, outLen, false, JsonText);
}
