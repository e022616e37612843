// Control names: the default name of a new control and whether a name is
// used by any control of the project, open or only stored.
#pragma once

#include <array>
#include <bitset>
#include <map>
#include <set>
#include <unordered_set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formmodel/controls.h"
#include "formmodel/records.h"

// The designs open in the program. The design view installs the registry's
// design documents; until then every live design surface counts.
class IOpenDesigns {
 public:
  virtual ~IOpenDesigns() = default;
  virtual std::vector<const DesignModel*> Designs() const = 0;
};
// Installs the list (null: the live design surfaces); answers the former one.
IOpenDesigns* SetOpenDesigns(IOpenDesigns* designs);
IOpenDesigns& GetOpenDesigns();

constexpr int kMaxDefaultNameNumber = 1024;

// The prefix of the kind's default names in the project language (1 English,
// else Chinese); empty for a kind outside 0 to 17.
std::u16string_view DefaultNamePrefix(int kind, int language);
// The first free name prefix + 0 .. 1023, or "" when all are used.
std::u16string DefaultControlName(int kind);
// Default names for controls that are not placed yet (the page controls of a
// pasted tab control, the controls of a paste): free in every open design and
// never handed out twice. The numbers the default names of the designs and
// stored texts use are collected in one pass, at the first name asked for.
// A namer serves one paste: the language is the one it was made under.
class DesignNamer : public IControlNamer {
 public:
  DesignNamer();
  std::u16string DefaultControlName(CTRL_KIND kind) override;
  // A name given by the caller to a control not placed yet: false when this
  // namer gave it out already; otherwise it is never given out.
  bool Claim(const std::u16string& name);

 private:
  struct Numbers {
    std::bitset<kMaxDefaultNameNumber> used;   // by a name of a design or a stored text
    std::bitset<kMaxDefaultNameNumber> given;  // handed out or claimed here
    int next = 0;                              // below it every number is used or given
  };
  // The kind and number of a name written as a default name is (the prefix
  // and a decimal number below 1024); false for any other name.
  bool Parse(std::u16string_view name, int& kind, int& number) const;
  Numbers& NumbersOf(int kind) { return numbers_[size_t(kind)]; }
  void CollectUsed();
  int language_;
  std::array<std::u16string_view, kCtrlKindCount> prefixes_;  // in that language
  bool collected_ = false;
  std::array<Numbers, kCtrlKindCount> numbers_;
  std::unordered_set<std::u16string> given_;  // claimed names of any other form
};
// True when a control of an open design (a tab control or a control on its
// pages) or a control line of a window's stored text bears the name exactly.
bool IsControlNameUsed(std::u16string_view name);
// The same without the stored text of the window `ownWindow`: whether a name
// a command gives back to a control of that window has been taken meanwhile.
bool IsControlNameTaken(std::u16string_view name, std::u16string_view ownWindow);
// The controls of pages coming back (all of them, or the pages at `only`)
// whose names were taken while they were away, as {page, control} indices;
// asked before the pages are back.
std::vector<std::pair<size_t, size_t>> PageNamesTaken(const std::vector<Page>& pages, const std::vector<size_t>* only,
                                                      std::u16string_view ownWindow);
// Once they are back: each of those controls takes the next free default name.
void RenamePageControls(std::vector<Page>& pages, const std::vector<std::pair<size_t, size_t>>& which);
// "' %s ' 此名称已被使用，请重新命名！"
std::u16string NameUsedMessage(std::u16string_view name);
