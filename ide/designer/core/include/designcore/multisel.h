// A change made in the properties pane's rows while several controls are
// selected, carried to every other selected control that has the property:
// each control's change is its own step on the design's undo stack, made with
// the same command a change of that control alone makes. A control without a
// name is changed directly and records nothing (except label alignment and
// transparency, which are always recorded).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "formmodel/controls.h"
#include "formmodel/kinds.h"

class DesignSurface;

// The value of a row as the appliers take it. Each step reads it in the form
// its property needs; a reading that cannot be made gives no value.
class PropValue {
 public:
  struct Colour { COLORREF v; };
  struct Unsigned { uint32_t v; };
  struct FontText { std::u16string v; };
  using Data = std::variant<std::u16string, Colour, int32_t, Unsigned, bool, FontText>;

  PropValue() : data_(std::u16string()) {}
  static PropValue Text(std::u16string t) { return PropValue(Data(std::move(t))); }
  static PropValue Color(COLORREF c) { return PropValue(Data(Colour{c})); }
  static PropValue Int(int32_t n) { return PropValue(Data(n)); }
  static PropValue Uint(uint32_t n) { return PropValue(Data(Unsigned{n})); }
  static PropValue Flag(bool on) { return PropValue(Data(on)); }
  static PropValue Font(std::u16string text) { return PropValue(Data(FontText{std::move(text)})); }

  // Texts convert to numbers only when they are a whole decimal (or, for a
  // flag, "True" / "False") number in range; numbers give their decimal text.
  std::optional<std::u16string> AsText() const;
  std::optional<int32_t> AsInt() const;
  std::optional<uint32_t> AsUnsigned() const;
  std::optional<COLORREF> AsColour() const { return AsUnsigned(); }
  std::optional<bool> AsFlag() const;
  std::optional<LOGFONTW> AsFont() const;
  const Data& data() const { return data_; }

 private:
  explicit PropValue(Data d) : data_(std::move(d)) {}
  Data data_;
};

// What a fan-out did: steps recorded, controls changed without a command and
// controls whose value could not be read in the form their property needs.
struct ApplyOutcome {
  int recorded = 0;
  int direct = 0;
  int failed = 0;
};

// Every control of the selection but `edited` whose kind carries the id, in
// selection order. A conversion that fails changes that control only; what
// was recorded before stays.
ApplyOutcome ApplyPropertyToSelection(DesignSurface& design, const std::vector<ControlId>& selection,
                                      ControlId edited, PROP_ID id, const PropValue& value);
// One control: ids 0 to 3 move or resize it, any other id goes to its kind.
ApplyOutcome ApplyPropertyToOthers(DesignSurface& design, ControlId control, PROP_ID id, const PropValue& value);
