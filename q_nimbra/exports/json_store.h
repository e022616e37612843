// JSON documents held for scripts by 32-bit handles.
//
// A document handle owns a RapidJSON document (its own pool allocator) and
// stands for its root value. A value handle borrows one value inside a
// document; the same value always gets the same handle, and all of a
// document's value handles die with it. Handles are ids in a table with
// generations, so a freed, stale or made-up handle is recognised and answered
// with the "wrong JSON object" row instead of being followed.
#pragma once

#include <stdexcept>

// The library's own copy of RapidJSON: its own namespace (so it can never mix
// with another copy in the process) and failed internal checks thrown as
// exceptions, which the exports' guards turn into a row.
#define RAPIDJSON_NAMESPACE qn_rapidjson
#define RAPIDJSON_NAMESPACE_BEGIN namespace qn_rapidjson {
#define RAPIDJSON_NAMESPACE_END }
namespace qn::json {
[[noreturn]] __attribute__((cold, noinline)) void CheckFailed(const char* what);
}
#define RAPIDJSON_ASSERT(x) (__builtin_expect(!!(x), 1) ? (void)0 : ::qn::json::CheckFailed(#x))
#include <rapidjson/document.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qn::json {

using Document = qn_rapidjson::Document;
using Value = qn_rapidjson::Value;

// Nesting deeper than this is refused when parsing, so that writing and
// copying (which recurse) stay within any thread's stack.
constexpr int kMaxDepth = 1000;

// What a live handle designates.
struct Ref {
  Value* value = nullptr;     // the value (a document's root for a document handle)
  Document* document = nullptr;  // its document; null for the shared null value
  bool isDocument = false;    // the handle owns the document
};

// The handle table and its lock. Every export holds the lock for the whole of
// its work on a document (one lock for the table; callers keep to one thread
// per document anyway).
class Store {
 public:
  static Store& Get();
  std::mutex& Mutex() { return mutex_; }

  // Takes ownership; answers the new document handle (0 when full).
  uint32_t AddDocument(std::unique_ptr<Document> document);
  // The handle of a value inside a document (made on first request).
  uint32_t ValueHandle(Document& document, const Value& value);
  // The handle of the shared null value that a lookup by a missing key gives.
  uint32_t SharedNullHandle();
  // The live value of a handle; false for 0, dead or made-up handles.
  bool Resolve(uint32_t handle, Ref* ref);
  // Frees a document with all its value handles; false when `handle` is no
  // live document handle.
  bool FreeDocument(uint32_t handle);
  // Kills the value handles of `document` that point into the byte range
  // [begin, end), after the container that held them moved its storage.
  void ForgetValuesIn(Document& document, const void* begin, const void* end);

 private:
  struct Entry;
  struct DocumentInfo;
  Store();
  ~Store();

  std::mutex mutex_;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Parses UTF-8 text (a zero follows it) into a new document: exactly one
// value with only white space around it, at most kMaxDepth levels deep.
std::unique_ptr<Document> ParseText(std::string_view utf8);

// Writes a value as compact JSON; false when the writer fails.
bool WriteText(const Value& value, std::string* out);

// The type code of a value: 0 null, 1 bool, 2 string, 6 object, 7 array,
// 4 double, 3 int, 5 int64, 8 uint, 9 uint64, -1 otherwise.
int TypeCode(const Value& value);

// The first member of an object whose name equals `name` byte for byte, or null.
Value* FindFirst(Value& object, std::string_view name);

}  // namespace qn::json
