// Values of the run time: null, bool, 64-bit integer, double, string and
// array. Strings and arrays live on the heap with a plain (single-threaded)
// reference count; arrays are shared by reference, strings never change.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qlib {

enum class ValueType : uint8_t { Null, Bool, Int, Float, String, Array };

class Value;

struct HeapObject {
  uint32_t refs = 1;
};
struct StringObject : HeapObject {
  std::u16string text;
};
struct ArrayObject : HeapObject {
  std::vector<Value> items;
};

class Value {
 public:
  Value() { u_.i = 0; }
  static Value Bool(bool b) { Value v; v.type_ = ValueType::Bool; v.u_.b = b; return v; }
  static Value Int(int64_t i) { Value v; v.type_ = ValueType::Int; v.u_.i = i; return v; }
  static Value Float(double d) { Value v; v.type_ = ValueType::Float; v.u_.d = d; return v; }
  static Value String(std::u16string text);
  static Value NewArray(std::vector<Value> items = {});

  Value(const Value& o) : type_(o.type_), u_(o.u_) {
    if (o.IsHeap()) ++u_.h->refs;
  }
  Value(Value&& o) noexcept : type_(o.type_), u_(o.u_) { o.type_ = ValueType::Null; }
  Value& operator=(const Value& o) {
    if (o.IsHeap()) ++o.u_.h->refs;
    Release();
    type_ = o.type_;
    u_ = o.u_;
    return *this;
  }
  Value& operator=(Value&& o) noexcept {
    if (this != &o) {
      Release();
      type_ = o.type_;
      u_ = o.u_;
      o.type_ = ValueType::Null;
    }
    return *this;
  }
  ~Value() { Release(); }
  void Reset() {
    Release();
    type_ = ValueType::Null;
  }

  ValueType type() const { return type_; }
  bool IsNull() const { return type_ == ValueType::Null; }
  bool IsInt() const { return type_ == ValueType::Int; }
  bool IsFloat() const { return type_ == ValueType::Float; }
  bool IsNumber() const { return type_ == ValueType::Int || type_ == ValueType::Float; }
  bool IsString() const { return type_ == ValueType::String; }
  bool IsArray() const { return type_ == ValueType::Array; }
  bool IsHeap() const { return type_ >= ValueType::String; }

  bool AsBool() const { return u_.b; }
  int64_t AsInt() const { return u_.i; }
  double AsFloat() const { return u_.d; }
  const std::u16string& AsString() const { return static_cast<StringObject*>(u_.h)->text; }
  std::vector<Value>& Items() const { return static_cast<ArrayObject*>(u_.h)->items; }
  const void* Identity() const { return u_.h; }

  // Truth of a condition: null, false, 0, 0.0, "" and an empty array are false.
  bool Truthy() const;
  // The number a value stands for in arithmetic: null counts as 0, a bool as
  // 0 or 1; strings and arrays are not numbers (false).
  bool ToNumber(Value& out) const;

 private:
  void Release() {
    if (IsHeap() && --u_.h->refs == 0) Destroy();
  }
  void Destroy();

  ValueType type_ = ValueType::Null;
  union {
    bool b;
    int64_t i;
    double d;
    HeapObject* h;
  } u_;
};

// Text of a value as print and string concatenation write it.
std::u16string ToText(const Value& v);
void AppendText(std::u16string& out, const Value& v, int depth = 0);
// The type name shown in the variables list.
std::u16string_view TypeName(const Value& v);
// Equality as == tests it: numbers by value, strings by text, arrays by identity.
bool ValuesEqual(const Value& a, const Value& b);
// Text of a double: the shortest form that reads back to the same value.
std::u16string FloatText(double d);
std::u16string IntText(int64_t i);

}  // namespace qlib
