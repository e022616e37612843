// The pram text of a catalogue function cut into what the panes show, and the
// description page of the function description pane built from it. No
// toolkit; texts are UTF-8.
//
// A pram text is "函数原型:", one separator character, the prototype,
// "函数说明:", a separator, the description, "调用例子:", a separator and the
// example. A label that is missing gives an empty part and leaves the others
// as they are: each part runs to the next label found after it, or to the end.
#pragma once

#include <string>
#include <string_view>

// The three parts as the library pane hands them to the description pane.
struct LibraryFunctionText {
  std::string prototype;    // trimmed
  std::string description;  // its lines trimmed, joined by "\n", trimmed
  std::string example;      // each line without its leading white space
};
LibraryFunctionText SplitLibraryPram(std::string_view pram);

// The five boxes of the Win32 API browser. The description block's first
// line is the description, its last line the return value, the lines between
// them the parameters; lines of the boxes end in "\r\n".
struct Win32FunctionText {
  std::string prototype;
  std::string description;
  std::string parameters;
  std::string returnValue;
  std::string example;
};
Win32FunctionText SplitWin32Pram(std::string_view pram);

// The four elements of the description page, each the whole anchor element
// with its id. Text of the catalogue appears as text: "&", "<" and ">" are
// written as entities, and the colouring is that of the text itself.
struct FunctionPage {
  std::string function;              // id Function: the prototype, keywords blue
  std::string description;           // id FunctionDescription: the first line
  std::string parametersDescription; // id FunctionParamsDescription: a table of "name:text" lines
  std::string example;               // id FunctionExample: the coloured example
};
// The namespace and the function name are carried along but not shown.
FunctionPage FillPage(std::string_view nameSpace, std::string_view function, std::string_view prototype,
                      std::string_view description, std::string_view example);

// The whole page around the four elements: the table with the rows "功能原型",
// "功能说明" and "功能举例" and the copy link "复制代码" (kCopyExampleHref).
std::string FunctionPageHtml(const FunctionPage& page);
constexpr char kCopyExampleHref[] = "qk:copy-example";

// The example as the page shows it in plain text: every line end a line feed.
std::string ExamplePlainText(std::string_view example);

// The keyword colouring of one text as page markup (the steps the example
// and the prototype share); exposed for the fuzz target.
std::string ColourExample(std::string_view example);
