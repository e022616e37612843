#include "exports/json_store.h"

#include <vector>

#include "core/handles.h"

namespace qn::json {

void CheckFailed(const char* what) { throw std::logic_error(std::string("json check failed: ") + what); }

// Per document: the document and the value handles given out for it.
struct Store::DocumentInfo {
  std::unique_ptr<Document> document;
  std::unordered_map<const Value*, uint32_t> values;
};

struct Store::Entry {
  Value* value = nullptr;
  Document* document = nullptr;           // owning document; null for the shared null
  std::unique_ptr<DocumentInfo> info;     // set for a document handle
};

struct Store::Impl {
  HandleTable<Entry> table;
  std::unordered_map<const Document*, uint32_t> documents;  // document -> its handle
  Value sharedNull;
  uint32_t sharedNullHandle = 0;
};

Store::Store() : impl_(std::make_unique<Impl>()) {}
Store::~Store() = default;

Store& Store::Get() {
  static Store* store = new Store;  // lives as long as the process; handles may outlive statics
  return *store;
}

uint32_t Store::AddDocument(std::unique_ptr<Document> document) {
  Entry entry;
  entry.info = std::make_unique<DocumentInfo>();
  entry.value = document.get();
  entry.document = document.get();
  const Document* key = document.get();
  entry.info->document = std::move(document);
  const uint32_t handle = impl_->table.Add(std::move(entry));
  if (handle) impl_->documents[key] = handle;
  return handle;
}

uint32_t Store::ValueHandle(Document& document, const Value& value) {
  if (&value == &document) return impl_->documents[&document];
  Entry* owner = impl_->table.Find(impl_->documents[&document]);
  if (!owner || !owner->info) return 0;
  auto& values = owner->info->values;
  auto it = values.find(&value);
  if (it != values.end() && impl_->table.Find(it->second)) return it->second;
  Entry entry;
  entry.value = const_cast<Value*>(&value);
  entry.document = &document;
  const uint32_t handle = impl_->table.Add(std::move(entry));
  if (handle) values[&value] = handle;
  return handle;
}

uint32_t Store::SharedNullHandle() {
  if (!impl_->sharedNullHandle) {
    Entry entry;
    entry.value = &impl_->sharedNull;
    impl_->sharedNullHandle = impl_->table.Add(std::move(entry));
  }
  return impl_->sharedNullHandle;
}

bool Store::Resolve(uint32_t handle, Ref* ref) {
  Entry* entry = handle ? impl_->table.Find(handle) : nullptr;
  if (!entry) return false;
  ref->value = entry->value;
  ref->document = entry->document;
  ref->isDocument = static_cast<bool>(entry->info);
  return true;
}

bool Store::FreeDocument(uint32_t handle) {
  Entry* entry = handle ? impl_->table.Find(handle) : nullptr;
  if (!entry || !entry->info) return false;
  for (const auto& [value, valueHandle] : entry->info->values) impl_->table.Remove(valueHandle);
  impl_->documents.erase(entry->document);
  impl_->table.Remove(handle);  // destroys the document and its allocator
  return true;
}

void Store::ForgetValuesIn(Document& document, const void* begin, const void* end) {
  Entry* owner = impl_->table.Find(impl_->documents[&document]);
  if (!owner || !owner->info) return;
  auto& values = owner->info->values;
  const auto* b = static_cast<const char*>(begin);
  const auto* e = static_cast<const char*>(end);
  for (auto it = values.begin(); it != values.end();) {
    const auto* p = reinterpret_cast<const char*>(it->first);
    if (p >= b && p < e) {
      impl_->table.Remove(it->second);
      it = values.erase(it);
    } else {
      ++it;
    }
  }
}

namespace {

// Forwards the reader's events to the document, refusing nesting beyond
// kMaxDepth.
struct DepthLimitedHandler {
  Document& d;
  int depth = 0;
  bool Null() { return d.Null(); }
  bool Bool(bool b) { return d.Bool(b); }
  bool Int(int i) { return d.Int(i); }
  bool Uint(unsigned u) { return d.Uint(u); }
  bool Int64(int64_t i) { return d.Int64(i); }
  bool Uint64(uint64_t u) { return d.Uint64(u); }
  bool Double(double v) { return d.Double(v); }
  bool RawNumber(const char* s, qn_rapidjson::SizeType n, bool copy) { return d.RawNumber(s, n, copy); }
  bool String(const char* s, qn_rapidjson::SizeType n, bool copy) { return d.String(s, n, copy); }
  bool Key(const char* s, qn_rapidjson::SizeType n, bool copy) { return d.Key(s, n, copy); }
  bool StartObject() { return ++depth <= kMaxDepth && d.StartObject(); }
  bool EndObject(qn_rapidjson::SizeType n) { --depth; return d.EndObject(n); }
  bool StartArray() { return ++depth <= kMaxDepth && d.StartArray(); }
  bool EndArray(qn_rapidjson::SizeType n) { --depth; return d.EndArray(n); }
};

}  // namespace

std::unique_ptr<Document> ParseText(std::string_view utf8) {
  auto document = std::make_unique<Document>();
  bool ok = false;
  auto generator = [&](Document& d) {
    DepthLimitedHandler handler{d};
    qn_rapidjson::StringStream stream(utf8.data());
    qn_rapidjson::Reader reader;
    ok = !reader.Parse<qn_rapidjson::kParseDefaultFlags>(stream, handler).IsError();
    return ok;
  };
  document->Populate(generator);
  if (!ok) return nullptr;
  return document;
}

bool WriteText(const Value& value, std::string* out) {
  qn_rapidjson::StringBuffer buffer;
  qn_rapidjson::Writer<qn_rapidjson::StringBuffer> writer(buffer);
  if (!value.Accept(writer)) return false;
  out->assign(buffer.GetString(), buffer.GetSize());
  return true;
}

int TypeCode(const Value& value) {
  if (value.IsNull()) return 0;
  if (value.IsBool()) return 1;
  if (value.IsString()) return 2;
  if (value.IsObject()) return 6;
  if (value.IsArray()) return 7;
  if (value.IsDouble()) return 4;
  if (value.IsInt()) return 3;
  if (value.IsInt64()) return 5;
  if (value.IsUint()) return 8;
  if (value.IsUint64()) return 9;
  return -1;
}

Value* FindFirst(Value& object, std::string_view name) {
  for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
    const Value& n = it->name;
    if (n.GetStringLength() == name.size() &&
        std::char_traits<char>::compare(n.GetString(), name.data(), name.size()) == 0)
      return &it->value;
  }
  return nullptr;
}

}  // namespace qn::json
