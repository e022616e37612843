// Plug-in members: the automation objects a script creates with com("ProgID")
// or 插件("ProgID"), found in the project's sources, with the methods (and a
// readable signature) and readable properties of each, for completion after
// "." and for the call tips of plug-in methods.
//
// Nothing is created, loaded or started here: what an object offers comes
// from its description, an XML file of the plugins folder of the install
// folder (format in data/plugins/README.md), found by the ProgID it declares.
// An object without a description is unknown to completion.
//
// Strings are UTF-8. UI thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct COM_MEMBER {
  // Return type name, a blank, the name and the typed parameters in
  // parentheses: "int Add(int a, string b)".
  std::string signature;
  std::string name;
};

struct COM_PLUGIN {
  std::string progId;  // exactly as the source writes it
  std::vector<COM_MEMBER> methods;
  std::vector<std::string> files;  // the sources that use it
  std::vector<std::string> properties;  // readable properties
};

// The frame's list, in the order the plug-ins were first found.
using ComPluginList = std::vector<COM_PLUGIN>;

// Whether a character position of a line lies inside a string or after a
// line comment (the editor's test, handed in from above).
using StringOrCommentTest = std::function<bool(std::u16string_view line, int position)>;

// Reads what a ProgID offers into the plug-in (methods, properties, ProgID);
// false when it cannot be known.
using PluginTypeLoader = std::function<bool(const std::string& progId, COM_PLUGIN& plugin)>;

// The variant type's name in signatures: "int", "double", "string", "bool",
// "var", "array" or "unknown".
const char* VarTypeToTypeName(int varType);
// A variant type written as "VT_I4" or as its number; -1 for neither.
int ParseVarType(std::string_view text);
// The members every dispatch interface has (and the empty name): never listed.
bool IsDispatchBaseMember(std::string_view name);

// The ProgID of a plug-in call in the line: the first com(" (or, failing
// that, 插件(") after the line's first character, blanks removed, outside
// strings and comments; only digits, ASCII letters, "_", "." and characters
// from U+00E0 on are kept. False when the line is shorter than 11 characters
// or nothing is kept.
bool ExtractPluginProgId(std::u16string_view line, std::string& progId, const StringOrCommentTest& inStringOrComment);

// Where descriptions are looked for (the install folder's plugins folder).
void SetPluginDescriptionFolder(const std::string& folder);
const std::string& PluginDescriptionFolder();

// Reads the one plug-in a description text declares for the ProgID (compared
// without regard to ASCII case); false when the text is no sound description
// or declares another ProgID. Methods and properties are appended in file
// order; a method's name and its first 31 parameters are named.
bool ParsePluginDescription(std::string_view bytes, const std::string& progId, COM_PLUGIN& plugin);

// The description of the ProgID among the files of the description folder;
// false when no readable description declares it. The ProgID is set as given.
bool LoadPluginTypeInfo(const std::string& progId, COM_PLUGIN& plugin);

// The path of an object's in-process server: none here.
std::string FindInprocServerPath(const std::string& progId);

// Brings the list up to date for one source: the file is read (read-only;
// a UTF-8 byte-order mark skipped), each line of at most 1024 characters
// holding "com(" or "插件(" is searched for a ProgID; plug-ins the file no
// longer uses forget it (and leave when no file uses them); new ProgIDs are
// loaded once and enter the list when they have a method. A file shorter
// than 3 bytes or unreadable changes nothing.
void ScanComPlugins(ComPluginList& list, const std::string& path, const StringOrCommentTest& inStringOrComment,
                    const PluginTypeLoader& loader = LoadPluginTypeInfo);
// The same over the file's bytes.
void ScanComPluginText(ComPluginList& list, const std::string& path, std::string_view bytes,
                       const StringOrCommentTest& inStringOrComment, const PluginTypeLoader& loader);
// A deleted source: every plug-in forgets it, and one left with no source
// leaves the list.
void ForgetPluginFile(ComPluginList& list, const std::string& path);

// Appends "name<ProgID>?3" for methods and "name<ProgID>?5" for properties
// of every plug-in whose lower-cased name begins with the lower-cased part of
// the word after its first "."; returns that part's length in UTF-8 bytes.
int GetPluginMemberList(const ComPluginList& list, std::string& items, std::string_view word);

// The signature of the first method of that name (without regard to ASCII
// case); "" for none or an empty name.
std::string FindPlugin(const ComPluginList& list, std::string_view name);
