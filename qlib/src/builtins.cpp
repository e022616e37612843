// The run-time functions: output, strings, math, time, files, arrays.
// qlib/FUNCTIONS.md lists them with their names and signatures.
#include "builtins.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <unordered_map>

#include "platform/fileio.h"
#include "platform/text.h"
#include "source_file.h"

namespace qlib {
namespace {

std::u16string Ordinal(int i) { return IntText(i + 1); }

[[noreturn]] void ArgError(CallContext& c, const char16_t* fn, int i, const char16_t* want) {
  c.Fail(u"函数 " + std::u16string(fn) + u" 的第 " + Ordinal(i) + u" 个参数应为" + want);
}

std::u16string Text(CallContext& c, const char16_t* fn, Value* a, int i) {
  if (a[i].IsArray()) ArgError(c, fn, i, u"文本");
  return ToText(a[i]);
}

int64_t Int(CallContext& c, const char16_t* fn, Value* a, int i) {
  const Value& v = a[i];
  if (v.IsInt()) return v.AsInt();
  if (v.IsFloat() && std::isfinite(v.AsFloat()) && std::fabs(v.AsFloat()) < 9.2e18)
    return static_cast<int64_t>(v.AsFloat());
  if (v.type() == ValueType::Bool) return v.AsBool() ? 1 : 0;
  if (v.IsNull()) return 0;
  ArgError(c, fn, i, u"整数");
}

double Number(CallContext& c, const char16_t* fn, Value* a, int i) {
  const Value& v = a[i];
  if (v.IsInt()) return double(v.AsInt());
  if (v.IsFloat()) return v.AsFloat();
  if (v.type() == ValueType::Bool) return v.AsBool() ? 1 : 0;
  if (v.IsNull()) return 0;
  ArgError(c, fn, i, u"数值");
}

std::vector<Value>& Array(CallContext& c, const char16_t* fn, Value* a, int i) {
  if (!a[i].IsArray()) ArgError(c, fn, i, u"数组");
  return a[i].Items();
}

Value Str(std::u16string s) {
  if (s.size() > kMaxTextUnits) CallContext::Fail(u"字符串太长");
  return Value::String(std::move(s));
}

// ---- output

Value Print(CallContext& c, Value* a, int n) {
  std::u16string s;
  for (int i = 0; i < n; ++i) AppendText(s, a[i]);
  c.Print(s);
  return Value();
}

Value MessageBox(CallContext& c, Value* a, int n) {
  std::u16string s = Text(c, u"messagebox", a, 0);
  if (n > 1) s = Text(c, u"messagebox", a, 1) + u": " + s;
  c.Print(s);
  return Value::Bool(true);
}

// ---- strings

Value Len(CallContext& c, Value* a, int) {
  if (a[0].IsArray()) return Value::Int(static_cast<int64_t>(a[0].Items().size()));
  return Value::Int(static_cast<int64_t>(Text(c, u"len", a, 0).size()));
}

// Clamps start and count to the text.
std::u16string Sub(const std::u16string& s, int64_t start, int64_t count) {
  const auto size = static_cast<int64_t>(s.size());
  if (start < 0) start = 0;
  if (start >= size || count <= 0) return std::u16string();
  return s.substr(static_cast<size_t>(start), static_cast<size_t>(std::min(count, size - start)));
}

Value Substr(CallContext& c, Value* a, int n) {
  const std::u16string s = Text(c, u"substr", a, 0);
  const int64_t start = Int(c, u"substr", a, 1);
  const int64_t count = n > 2 ? Int(c, u"substr", a, 2) : static_cast<int64_t>(s.size());
  return Str(Sub(s, start, count));
}

Value Left(CallContext& c, Value* a, int) {
  return Str(Sub(Text(c, u"left", a, 0), 0, Int(c, u"left", a, 1)));
}

Value Right(CallContext& c, Value* a, int) {
  const std::u16string s = Text(c, u"right", a, 0);
  const int64_t k = std::clamp<int64_t>(Int(c, u"right", a, 1), 0, s.size());
  return Str(s.substr(s.size() - static_cast<size_t>(k)));
}

Value Find(CallContext& c, Value* a, int n) {
  const std::u16string s = Text(c, u"find", a, 0);
  const std::u16string sub = Text(c, u"find", a, 1);
  const int64_t start = n > 2 ? std::max<int64_t>(0, Int(c, u"find", a, 2)) : 0;
  if (start > static_cast<int64_t>(s.size())) return Value::Int(-1);
  const size_t p = s.find(sub, static_cast<size_t>(start));
  return Value::Int(p == std::u16string::npos ? -1 : static_cast<int64_t>(p));
}

Value Replace(CallContext& c, Value* a, int) {
  std::u16string s = Text(c, u"replace", a, 0);
  const std::u16string from = Text(c, u"replace", a, 1);
  const std::u16string to = Text(c, u"replace", a, 2);
  if (from.empty()) return Str(std::move(s));
  std::u16string out;
  size_t at = 0;
  for (size_t p; (p = s.find(from, at)) != std::u16string::npos; at = p + from.size()) {
    out.append(s, at, p - at);
    out += to;
    if (out.size() > kMaxTextUnits) c.Fail(u"字符串太长");
  }
  out.append(s, at, std::u16string::npos);
  return Str(std::move(out));
}

Value Upper(CallContext& c, Value* a, int) {
  std::u16string s = Text(c, u"upper", a, 0);
  for (auto& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char16_t>(ch - 32);
  return Str(std::move(s));
}

Value Lower(CallContext& c, Value* a, int) {
  std::u16string s = Text(c, u"lower", a, 0);
  for (auto& ch : s)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char16_t>(ch + 32);
  return Str(std::move(s));
}

bool IsSpace(char16_t ch) {
  return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\f' || ch == '\v' ||
         ch == 0x3000 || ch == 0xA0;
}

Value Trim(CallContext& c, Value* a, int) {
  const std::u16string s = Text(c, u"trim", a, 0);
  size_t b = 0, e = s.size();
  while (b < e && IsSpace(s[b])) ++b;
  while (e > b && IsSpace(s[e - 1])) --e;
  return Str(s.substr(b, e - b));
}

Value Split(CallContext& c, Value* a, int) {
  const std::u16string s = Text(c, u"split", a, 0);
  const std::u16string sep = Text(c, u"split", a, 1);
  std::vector<Value> parts;
  if (sep.empty()) {
    if (s.size() > kMaxArrayItems) c.Fail(u"数组太大");
    for (char16_t ch : s) parts.push_back(Str(std::u16string(1, ch)));
  } else {
    size_t at = 0;
    for (size_t p; (p = s.find(sep, at)) != std::u16string::npos; at = p + sep.size()) {
      if (parts.size() >= kMaxArrayItems) c.Fail(u"数组太大");
      parts.push_back(Str(s.substr(at, p - at)));
    }
    parts.push_back(Str(s.substr(at)));
  }
  return Value::NewArray(std::move(parts));
}

Value Join(CallContext& c, Value* a, int n) {
  const auto& items = Array(c, u"join", a, 0);
  const std::u16string sep = n > 1 ? Text(c, u"join", a, 1) : std::u16string();
  std::u16string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += sep;
    AppendText(out, items[i]);
    if (out.size() > kMaxTextUnits) c.Fail(u"字符串太长");
  }
  return Str(std::move(out));
}

Value ToStr(CallContext&, Value* a, int) { return Str(ToText(a[0])); }

// Reads a leading number of a text: blanks, a sign, digits, a fraction and an exponent.
bool ParseNumber(const std::u16string& s, bool allowFloat, Value& out) {
  std::string ascii;
  size_t i = 0;
  while (i < s.size() && IsSpace(s[i])) ++i;
  for (; i < s.size() && s[i] < 0x80; ++i) ascii += static_cast<char>(s[i]);
  if (ascii.empty()) return false;
  const char* begin = ascii.c_str();
  char* end = nullptr;
  if (allowFloat) {
    const double d = std::strtod(begin, &end);
    if (end == begin) return false;
    out = Value::Float(d);
    return true;
  }
  errno = 0;
  const long long v = std::strtoll(begin, &end, 10);
  if (end == begin) return false;
  out = Value::Int(errno == ERANGE ? (v < 0 ? INT64_MIN : INT64_MAX) : v);
  return true;
}

Value ToInt(CallContext& c, Value* a, int) {
  const Value& v = a[0];
  if (v.IsString()) {
    Value r;
    if (ParseNumber(v.AsString(), false, r)) return r;
    return Value::Int(0);
  }
  if (v.IsFloat()) {
    const double d = std::trunc(v.AsFloat());
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) c.Fail(u"数值太大, 无法转换为整数");
    return Value::Int(static_cast<int64_t>(d));
  }
  return Value::Int(Int(c, u"int", a, 0));
}

Value ToFloat(CallContext& c, Value* a, int) {
  if (a[0].IsString()) {
    Value r;
    if (ParseNumber(a[0].AsString(), true, r)) return r;
    return Value::Float(0);
  }
  return Value::Float(Number(c, u"float", a, 0));
}

Value Chr(CallContext& c, Value* a, int) {
  const int64_t code = Int(c, u"chr", a, 0);
  if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) c.Fail(u"字符码无效: " + IntText(code));
  std::u16string s;
  if (code >= 0x10000) {
    s += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
    s += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
  } else {
    s += static_cast<char16_t>(code);
  }
  return Str(std::move(s));
}

Value Asc(CallContext& c, Value* a, int) {
  const std::u16string s = Text(c, u"asc", a, 0);
  if (s.empty()) return Value::Int(0);
  char32_t cp = s[0];
  if (cp >= 0xD800 && cp <= 0xDBFF && s.size() > 1 && s[1] >= 0xDC00 && s[1] <= 0xDFFF)
    cp = 0x10000 + ((cp - 0xD800) << 10) + (s[1] - 0xDC00);
  return Value::Int(cp);
}

// ---- math

Value Abs(CallContext& c, Value* a, int) {
  if (a[0].IsInt()) return Value::Int(a[0].AsInt() < 0 ? int64_t(0 - uint64_t(a[0].AsInt())) : a[0].AsInt());
  return Value::Float(std::fabs(Number(c, u"abs", a, 0)));
}

Value Sqrt(CallContext& c, Value* a, int) {
  const double d = Number(c, u"sqrt", a, 0);
  if (d < 0) c.Fail(u"不能对负数开平方");
  return Value::Float(std::sqrt(d));
}

Value Pow(CallContext& c, Value* a, int) {
  return Value::Float(std::pow(Number(c, u"pow", a, 0), Number(c, u"pow", a, 1)));
}

Value Rounded(CallContext& c, double d) {
  if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) c.Fail(u"数值太大, 无法转换为整数");
  return Value::Int(static_cast<int64_t>(d));
}

Value Floor(CallContext& c, Value* a, int) { return Rounded(c, std::floor(Number(c, u"floor", a, 0))); }
Value Ceil(CallContext& c, Value* a, int) { return Rounded(c, std::ceil(Number(c, u"ceil", a, 0))); }
Value Round(CallContext& c, Value* a, int) { return Rounded(c, std::round(Number(c, u"round", a, 0))); }

Value MinMax(CallContext& c, Value* a, int n, bool wantMax) {
  const char16_t* name = wantMax ? u"max" : u"min";
  int best = 0;
  double bestValue = Number(c, name, a, 0);
  for (int i = 1; i < n; ++i) {
    const double x = Number(c, name, a, i);
    if (wantMax ? x > bestValue : x < bestValue) {
      best = i;
      bestValue = x;
    }
  }
  Value v;
  a[best].ToNumber(v);
  return v;
}

Value Min(CallContext& c, Value* a, int n) { return MinMax(c, a, n, false); }
Value Max(CallContext& c, Value* a, int n) { return MinMax(c, a, n, true); }

std::mt19937_64& Random() {
  thread_local std::mt19937_64 engine{std::random_device{}()};
  return engine;
}

Value RandomInt(CallContext& c, Value* a, int) {
  int64_t lo = Int(c, u"random", a, 0), hi = Int(c, u"random", a, 1);
  if (lo > hi) std::swap(lo, hi);
  return Value::Int(std::uniform_int_distribution<int64_t>(lo, hi)(Random()));
}

Value Sin(CallContext& c, Value* a, int) { return Value::Float(std::sin(Number(c, u"sin", a, 0))); }
Value Cos(CallContext& c, Value* a, int) { return Value::Float(std::cos(Number(c, u"cos", a, 0))); }

// ---- time

Value Time(CallContext&, Value*, int) {
  return Value::Int(std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count());
}

Value TickCount(CallContext&, Value*, int) {
  return Value::Int(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
}

Value Sleep(CallContext& c, Value* a, int) {
  const int64_t ms = Int(c, u"sleep", a, 0);
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  return Value();
}

Value Date(CallContext& c, Value* a, int n) {
  const std::time_t t = n > 0 ? static_cast<std::time_t>(Int(c, u"date", a, 0)) : std::time(nullptr);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) c.Fail(u"时间无效");
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return Str(std::u16string(buf, buf + std::strlen(buf)));
}

// ---- files

std::filesystem::path FilePath(CallContext& c, const char16_t* fn, Value* a, int i) {
  const std::u16string p = Text(c, fn, a, i);
  if (p.empty() || p.find(u'\0') != std::u16string::npos) ArgError(c, fn, i, u"文件路径");
  return PathFromWide(p);
}

std::u16string& AttachmentFolder() {
  static std::u16string folder;
  return folder;
}

// A file to read: by the working folder, else among the attachments.
std::filesystem::path ReadPath(CallContext& c, const char16_t* fn, Value* a, int i) {
  std::filesystem::path p = FilePath(c, fn, a, i);
  std::error_code ec;
  if (p.is_relative() && !AttachmentFolder().empty() && !std::filesystem::exists(p, ec)) {
    std::filesystem::path attached = PathFromWide(AttachmentFolder()) / p;
    if (std::filesystem::exists(attached, ec)) return attached;
  }
  return p;
}

Value ReadFile(CallContext& c, Value* a, int) {
  std::u16string text;
  if (!ReadSourceFile(ReadPath(c, u"readfile", a, 0), text)) return Value();
  return Str(std::move(text));
}

bool WriteBytes(const std::filesystem::path& path, const std::string& bytes, bool append) {
  if (!append) return qk::WriteFileAtomic(path.string(), bytes);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out << bytes;
  return static_cast<bool>(out.flush());
}

Value WriteFile(CallContext& c, Value* a, int) {
  return Value::Bool(WriteBytes(FilePath(c, u"writefile", a, 0), WideToUtf8(Text(c, u"writefile", a, 1)), false));
}

Value AppendFile(CallContext& c, Value* a, int) {
  return Value::Bool(WriteBytes(FilePath(c, u"appendfile", a, 0), WideToUtf8(Text(c, u"appendfile", a, 1)), true));
}

Value FileExists(CallContext& c, Value* a, int) {
  std::error_code ec;
  return Value::Bool(std::filesystem::exists(ReadPath(c, u"fileexists", a, 0), ec));
}

Value DeleteFile(CallContext& c, Value* a, int) {
  std::error_code ec;
  const auto p = FilePath(c, u"deletefile", a, 0);
  if (std::filesystem::is_directory(p, ec)) return Value::Bool(false);
  return Value::Bool(std::filesystem::remove(p, ec));
}

// ---- arrays

Value Push(CallContext& c, Value* a, int) {
  auto& items = Array(c, u"push", a, 0);
  if (items.size() >= kMaxArrayItems) c.Fail(u"数组太大");
  items.push_back(a[1]);
  return Value::Int(static_cast<int64_t>(items.size()));
}

Value Pop(CallContext& c, Value* a, int) {
  auto& items = Array(c, u"pop", a, 0);
  if (items.empty()) return Value();
  Value v = std::move(items.back());
  items.pop_back();
  return v;
}

Value Insert(CallContext& c, Value* a, int) {
  auto& items = Array(c, u"insert", a, 0);
  const int64_t i = Int(c, u"insert", a, 1);
  if (i < 0 || i > static_cast<int64_t>(items.size()))
    c.Fail(u"数组下标越界: 下标 " + IntText(i) + u", 数组大小 " + IntText(items.size()));
  if (items.size() >= kMaxArrayItems) c.Fail(u"数组太大");
  items.insert(items.begin() + i, a[2]);
  return Value::Int(static_cast<int64_t>(items.size()));
}

Value Remove(CallContext& c, Value* a, int) {
  auto& items = Array(c, u"remove", a, 0);
  const int64_t i = Int(c, u"remove", a, 1);
  if (i < 0 || i >= static_cast<int64_t>(items.size()))
    c.Fail(u"数组下标越界: 下标 " + IntText(i) + u", 数组大小 " + IntText(items.size()));
  Value v = std::move(items[i]);
  items.erase(items.begin() + i);
  return v;
}

Value IndexOf(CallContext& c, Value* a, int) {
  const auto& items = Array(c, u"indexof", a, 0);
  for (size_t i = 0; i < items.size(); ++i)
    if (ValuesEqual(items[i], a[1])) return Value::Int(static_cast<int64_t>(i));
  return Value::Int(-1);
}

// A total order for sorting: null, bool, numbers, strings, arrays.
int Rank(const Value& v) {
  switch (v.type()) {
    case ValueType::Null: return 0;
    case ValueType::Bool: return 1;
    case ValueType::Int: case ValueType::Float: return 2;
    case ValueType::String: return 3;
    default: return 4;
  }
}

bool SortLess(const Value& a, const Value& b) {
  const int ra = Rank(a), rb = Rank(b);
  if (ra != rb) return ra < rb;
  switch (ra) {
    case 1: return !a.AsBool() && b.AsBool();
    case 2: {
      if (a.IsInt() && b.IsInt()) return a.AsInt() < b.AsInt();
      const double x = a.IsInt() ? double(a.AsInt()) : a.AsFloat();
      const double y = b.IsInt() ? double(b.AsInt()) : b.AsFloat();
      if (std::isnan(x) || std::isnan(y)) return !std::isnan(x) && std::isnan(y);
      return x < y;
    }
    case 3: return a.AsString() < b.AsString();
    case 4: return std::less<const void*>()(a.Identity(), b.Identity());
    default: return false;
  }
}

Value Sort(CallContext& c, Value* a, int) {
  auto& items = Array(c, u"sort", a, 0);
  std::stable_sort(items.begin(), items.end(), SortLess);
  return a[0];
}

Value Clear(CallContext& c, Value* a, int) {
  Array(c, u"clear", a, 0).clear();
  return Value();
}

// ---- program

Value Exit(CallContext& c, Value* a, int n) {
  c.Exit(n > 0 ? static_cast<int>(Int(c, u"exit", a, 0)) : 0);
}

Value TypeOf(CallContext&, Value* a, int) { return Str(std::u16string(TypeName(a[0]))); }

const std::vector<Builtin> kBuiltins = {
    {u"print", u"输出", 0, -1, Print},
    {u"messagebox", u"信息框", 1, 2, MessageBox},
    {u"len", u"长度", 1, 1, Len},
    {u"substr", u"截取", 2, 3, Substr},
    {u"left", u"左截取", 2, 2, Left},
    {u"right", u"右截取", 2, 2, Right},
    {u"find", u"查找", 2, 3, Find},
    {u"replace", u"替换", 3, 3, Replace},
    {u"upper", u"大写", 1, 1, Upper},
    {u"lower", u"小写", 1, 1, Lower},
    {u"trim", u"去空格", 1, 1, Trim},
    {u"split", u"分割", 2, 2, Split},
    {u"join", u"连接", 1, 2, Join},
    {u"str", u"转文本", 1, 1, ToStr},
    {u"int", u"转整数", 1, 1, ToInt},
    {u"float", u"转小数", 1, 1, ToFloat},
    {u"chr", u"字符", 1, 1, Chr},
    {u"asc", u"字符码", 1, 1, Asc},
    {u"abs", u"绝对值", 1, 1, Abs},
    {u"sqrt", u"平方根", 1, 1, Sqrt},
    {u"pow", u"乘方", 2, 2, Pow},
    {u"floor", u"向下取整", 1, 1, Floor},
    {u"ceil", u"向上取整", 1, 1, Ceil},
    {u"round", u"四舍五入", 1, 1, Round},
    {u"min", u"最小值", 1, -1, Min},
    {u"max", u"最大值", 1, -1, Max},
    {u"random", u"随机数", 2, 2, RandomInt},
    {u"sin", u"正弦", 1, 1, Sin},
    {u"cos", u"余弦", 1, 1, Cos},
    {u"time", u"时间", 0, 0, Time},
    {u"tickcount", u"毫秒计时", 0, 0, TickCount},
    {u"sleep", u"等待", 1, 1, Sleep},
    {u"date", u"日期", 0, 1, Date},
    {u"readfile", u"读文件", 1, 1, ReadFile},
    {u"writefile", u"写文件", 2, 2, WriteFile},
    {u"appendfile", u"追加文件", 2, 2, AppendFile},
    {u"fileexists", u"文件存在", 1, 1, FileExists},
    {u"deletefile", u"删除文件", 1, 1, DeleteFile},
    {u"push", u"添加", 2, 2, Push},
    {u"pop", u"弹出", 1, 1, Pop},
    {u"insert", u"插入", 3, 3, Insert},
    {u"remove", u"移除", 2, 2, Remove},
    {u"indexof", u"查找元素", 2, 2, IndexOf},
    {u"sort", u"排序", 1, 1, Sort},
    {u"clear", u"清空", 1, 1, Clear},
    {u"exit", u"退出", 0, 1, Exit},
    {u"typeof", u"类型", 1, 1, TypeOf},
};

}  // namespace

const std::vector<Builtin>& AllBuiltins() { return kBuiltins; }

const Builtin* MissingBuiltin() {
  static const Builtin missing{u"", u"", 0, -1, nullptr};
  return &missing;
}

const Builtin* FindBuiltin(std::u16string_view name) {
  static const auto* const index = [] {
    auto* m = new std::unordered_map<std::u16string_view, const Builtin*>;
    for (const Builtin& b : kBuiltins) {
      m->emplace(b.english, &b);
      m->emplace(b.chinese, &b);
    }
    return m;
  }();
  auto it = index->find(name);
  return it == index->end() ? nullptr : it->second;
}

void SetAttachmentFolder(const std::u16string& folder) { AttachmentFolder() = folder; }

}  // namespace qlib
