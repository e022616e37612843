#include "value.h"

#include <charconv>
#include <cmath>

namespace qlib {

namespace {

// Arrays are freed without recursion: an array released while another one is
// being freed waits in this list, so deeply nested arrays cannot exhaust the
// stack.
thread_local std::vector<ArrayObject*> t_pendingArrays;
thread_local bool t_freeing = false;

}  // namespace

Value Value::String(std::u16string text) {
  Value v;
  auto* s = new StringObject;
  s->text = std::move(text);
  v.type_ = ValueType::String;
  v.u_.h = s;
  return v;
}

Value Value::NewArray(std::vector<Value> items) {
  Value v;
  auto* a = new ArrayObject;
  a->items = std::move(items);
  v.type_ = ValueType::Array;
  v.u_.h = a;
  return v;
}

void Value::Destroy() {
  if (type_ == ValueType::String) {
    delete static_cast<StringObject*>(u_.h);
    return;
  }
  t_pendingArrays.push_back(static_cast<ArrayObject*>(u_.h));
  if (t_freeing) return;
  t_freeing = true;
  while (!t_pendingArrays.empty()) {
    ArrayObject* a = t_pendingArrays.back();
    t_pendingArrays.pop_back();
    delete a;
  }
  t_freeing = false;
}

bool Value::Truthy() const {
  switch (type_) {
    case ValueType::Null: return false;
    case ValueType::Bool: return u_.b;
    case ValueType::Int: return u_.i != 0;
    case ValueType::Float: return u_.d != 0.0;
    case ValueType::String: return !AsString().empty();
    case ValueType::Array: return !Items().empty();
  }
  return false;
}

bool Value::ToNumber(Value& out) const {
  switch (type_) {
    case ValueType::Null: out = Int(0); return true;
    case ValueType::Bool: out = Int(u_.b ? 1 : 0); return true;
    case ValueType::Int:
    case ValueType::Float: out = *this; return true;
    default: return false;
  }
}

std::u16string IntText(int64_t i) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, i);
  return std::u16string(buf, r.ptr);
}

std::u16string FloatText(double d) {
  if (std::isnan(d)) return u"nan";
  if (std::isinf(d)) return d < 0 ? u"-inf" : u"inf";
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, d);
  std::u16string s(buf, r.ptr);
  // Keep a float recognisable as one: 2.0 is written "2.0", not "2".
  if (s.find_first_of(u".eE") == std::u16string::npos) s += u".0";
  return s;
}

void AppendText(std::u16string& out, const Value& v, int depth) {
  switch (v.type()) {
    case ValueType::Null: break;
    case ValueType::Bool: out += v.AsBool() ? u"true" : u"false"; break;
    case ValueType::Int: out += IntText(v.AsInt()); break;
    case ValueType::Float: out += FloatText(v.AsFloat()); break;
    case ValueType::String: out += v.AsString(); break;
    case ValueType::Array: {
      if (depth >= 4) {
        out += u"[...]";
        break;
      }
      out += u'[';
      const auto& items = v.Items();
      for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += u", ";
        if (i >= 100) {
          out += u"...";
          break;
        }
        if (items[i].IsString()) {
          out += u'"';
          out += items[i].AsString();
          out += u'"';
        } else {
          AppendText(out, items[i], depth + 1);
        }
      }
      out += u']';
      break;
    }
  }
}

std::u16string ToText(const Value& v) {
  if (v.IsString()) return v.AsString();
  std::u16string s;
  AppendText(s, v);
  return s;
}

std::u16string_view TypeName(const Value& v) {
  switch (v.type()) {
    case ValueType::Null: return u"空";
    case ValueType::Bool: return u"布尔型";
    case ValueType::Int: return u"整型";
    case ValueType::Float: return u"浮点型";
    case ValueType::String: return u"字符串";
    case ValueType::Array: return u"数组";
  }
  return u"空";
}

bool ValuesEqual(const Value& a, const Value& b) {
  if (a.IsNumber() && b.IsNumber()) {
    if (a.IsInt() && b.IsInt()) return a.AsInt() == b.AsInt();
    const double x = a.IsInt() ? double(a.AsInt()) : a.AsFloat();
    const double y = b.IsInt() ? double(b.AsInt()) : b.AsFloat();
    return x == y;
  }
  if (a.type() != b.type()) {
    // A bool compares with a number as 0 or 1.
    Value x, y;
    if ((a.type() == ValueType::Bool || b.type() == ValueType::Bool) && a.ToNumber(x) &&
        b.ToNumber(y) && !a.IsNull() && !b.IsNull())
      return ValuesEqual(x, y);
    return false;
  }
  switch (a.type()) {
    case ValueType::Null: return true;
    case ValueType::Bool: return a.AsBool() == b.AsBool();
    case ValueType::String: return a.AsString() == b.AsString();
    case ValueType::Array: return a.Identity() == b.Identity();
    default: return false;
  }
}

}  // namespace qlib
