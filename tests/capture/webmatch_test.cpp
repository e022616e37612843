// The web-element page's count over JSON page models, the feature string's
// reading and building, and the reader's limits.
#include <gtest/gtest.h>

#include <string>

#include "capture/webmatch.h"

namespace {

using lx::CountMatches;
using lx::ReadWebModel;
using lx::WebDocument;

wxString U(const char* s) { return wxString::FromUTF8(s); }

// A model element: [tag, id, name, type, value, class, text].
std::string El(const char* tag, const char* id = "", const char* name = "", const char* type = "",
               const char* value = "", const char* cls = "", const char* text = "") {
  return std::string("[\"") + tag + "\",\"" + id + "\",\"" + name + "\",\"" + type + "\",\"" + value + "\",\"" + cls +
         "\",\"" + text + "\"]";
}

std::string Doc(const std::string& elements, const std::string& embeds = "") {
  return "{\"el\":[" + elements + "],\"emb\":[" + embeds + "]}";
}

WebDocument Model(const std::string& json) {
  auto doc = ReadWebModel(json);
  EXPECT_TRUE(doc.has_value()) << json;
  return doc ? std::move(*doc) : WebDocument();
}

// A page with html, body, three inputs, a div of text and a button.
const std::string kPage = Doc(El("HTML") + "," + El("BODY") + "," + El("INPUT", "kw", "q", "text", "abc", "box") + "," +
                              El("INPUT", "", "", "hidden", "x&y") + "," + El("INPUT", "", "", "", "", "", "  ") + "," +
                              El("DIV", "paid", "", "", "", "Note Big", "  Hello World ") + "," +
                              El("BUTTON", "5", "", "submit", "", "", "Go"));
const std::string kTwoInputs = Doc(El("BODY") + "," + El("INPUT") + "," + El("INPUT"));

TEST(WebMatchTest, CountsAsTheFeatureStringReads) {
  const WebDocument page = Model(kPage);
  const WebDocument two = Model(kTwoInputs);
  struct Case {
    const char* feature;
    int count;
    int countOnTwo;
  } cases[] = {
      {"tag:INPUT&index:2", 1, 0},
      {"tag:input&index:0", 1, 1},
      {"index:0", 0, 0},              // the tag ordinal stays -1 without a tag
      {"tag:INPUT", 3, 2},
      {"tag:INPUT&type:text", 1, 0},
      {"  tag : x", 0, 0},            // none of the nine keys ("tag :" is not "tag:")
      {"nothing here", 0, 0},
      {"", 0, 0},
      {"id:  KW  ", 1, 0},            // trimmed and case-blind
      {"class:note big", 1, 0},
      {"txt:hello world", 1, 0},      // the element's text is trimmed too
      {"txt:", 0, 0},                 // an empty text never matches
      {"tag:INPUT&value:", 0, 0},
      {"txt:paid:5", 0, 0},           // holds an id key of value 5 and a txt of "paid:5"
      {"id:5", 1, 0},
      {"tag:INPUT&value:x&y", 0, 0},  // split at the "&": value "x", and "y" is no key
      {"tag:INPUT&value:x", 0, 0},
      {"tag:INPUT&index:1&type:hidden", 1, 0},
      {"tag:INPUT&index:0&type:hidden", 0, 0},  // the ordinal counts every INPUT
      {"tag:DIV&id:paid&name:", 0, 0},
      {"name:q&tag:INPUT", 1, 0},     // key order in the string does not matter
      {"tag:INPUT&tag:DIV", 3, 2},    // only the first occurrence of a key counts
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountMatches(page, U(c.feature)), c.count) << c.feature;
    EXPECT_EQ(CountMatches(two, U(c.feature)), c.countOnTwo) << c.feature;
  }
}

TEST(WebMatchTest, ReadsKeysWhereverTheirTextOccurs) {
  const lx::FeatureQuery q = lx::ParseFeatureString("txt:paid:5");
  ASSERT_TRUE(q.values[lx::kKeyTxt]);
  ASSERT_TRUE(q.values[lx::kKeyId]);
  EXPECT_EQ(*q.values[lx::kKeyTxt], "paid:5");
  EXPECT_EQ(*q.values[lx::kKeyId], "5");
  EXPECT_EQ(q.keyCount, 2);
  const lx::FeatureQuery f = lx::ParseFeatureString("frame:7&index: 12x&tag:A");
  EXPECT_EQ(f.keyCount, 2) << "frame does not count";
  EXPECT_EQ(f.frameNumber, 7);
  EXPECT_EQ(f.indexNumber, 12);
  EXPECT_FALSE(lx::ParseFeatureString("tag").any);
}

// Embedded objects: a plug-in object (0), an empty inline frame (1), an
// inline frame (2) holding a frame (3) of its own, then a frame of another
// origin (4).
std::string Frame(const std::string& doc) { return "{\"b\":1,\"doc\":" + doc + "}"; }
const std::string kFramed =
    Doc(El("BODY") + "," + El("INPUT"),
        "{\"b\":0}," + Frame(Doc("")) + "," +
            Frame(Doc(El("BODY") + "," + El("INPUT", "inner") + "," + El("INPUT", "inner2"),
                      Frame(Doc(El("SPAN", "deep"))))) +
            ",{\"b\":1,\"doc\":null}");

TEST(WebMatchTest, FrameKeysSelectTheDocumentByItsNumber) {
  const WebDocument page = Model(kFramed);
  EXPECT_EQ(CountMatches(page, "tag:INPUT&frame:2"), 2);
  EXPECT_EQ(CountMatches(page, "id:inner2&frame:2"), 1);
  EXPECT_EQ(CountMatches(page, "id:inner2"), 0) << "without frame the top page";
  EXPECT_EQ(CountMatches(page, "id:deep&frame:3"), 1) << "a frame's frames follow it";
  EXPECT_EQ(CountMatches(page, "tag:INPUT&frame:7"), 1) << "no object 7: the top page";
  EXPECT_EQ(CountMatches(page, "tag:INPUT&frame:0"), 1) << "a plug-in is no browser: the top page";
  EXPECT_EQ(CountMatches(page, "tag:INPUT&frame:1"), 0) << "the empty frame";
  EXPECT_EQ(CountMatches(page, "tag:BODY&frame:4"), 0) << "another origin: nothing read";
  EXPECT_EQ(lx::FrameDocumentByNumber(page, 4), nullptr);
  EXPECT_EQ(lx::FrameDocumentByNumber(page, -1), &page);
  EXPECT_EQ(CountMatches(page, "frame:2"), 3) << "frame alone is no key: every element of that frame";
}

TEST(WebMatchTest, BuildsTheFeatureStringFromTheTickedFields) {
  std::array<wxString, lx::kKeyCount> fields = {"INPUT", "kw", "q", "text", "a&b", "3", "box", "t", "2"};
  std::array<bool, lx::kKeyCount> ticked{};
  EXPECT_EQ(lx::BuildFeatureString(fields, ticked), "");
  ticked[lx::kKeyTag] = ticked[lx::kKeyIndex] = true;
  EXPECT_EQ(lx::BuildFeatureString(fields, ticked), "tag:INPUT&index:3");
  EXPECT_FALSE(lx::FeatureValuesAmbiguous(fields, ticked));
  ticked[lx::kKeyValue] = true;
  ticked[lx::kKeyFrame] = true;
  EXPECT_EQ(lx::BuildFeatureString(fields, ticked), "tag:INPUT&value:a&b&index:3&frame:2");
  EXPECT_TRUE(lx::FeatureValuesAmbiguous(fields, ticked));
  ticked = {};
  ticked[lx::kKeyTxt] = true;
  fields[lx::kKeyTxt] = "pay id:4";
  EXPECT_TRUE(lx::FeatureValuesAmbiguous(fields, ticked)) << "a key's text in a value";
}

TEST(WebMatchTest, TheReaderKeepsToItsLimits) {
  EXPECT_FALSE(ReadWebModel(""));
  EXPECT_FALSE(ReadWebModel("[1,2]"));
  EXPECT_FALSE(ReadWebModel("{\"el\":[}"));
  // Wrong kinds are skipped, not fatal.
  const auto odd = ReadWebModel("{\"el\":[1,[2,null,\"x\"],[]],\"emb\":[3,{\"b\":true,\"doc\":[]}]}");
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->elements.size(), 2u);
  EXPECT_EQ(odd->elements[0].id, "");
  EXPECT_EQ(odd->elements[0].name, "x");
  ASSERT_EQ(odd->embeds.size(), 1u);
  EXPECT_TRUE(odd->embeds[0].browser);
  EXPECT_EQ(odd->embeds[0].document, nullptr);
  // Texts are cut.
  const std::string longText(lx::kWebTextMax + 10, 'a');
  const auto cut = ReadWebModel(Doc(El("P", "", "", "", "", "", longText.c_str())));
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->elements[0].text.length(), lx::kWebTextMax);
  // Too many elements: the first ones are kept.
  std::string many;
  for (size_t i = 0; i < lx::kWebModelMaxElements + 5; ++i) many += (i ? ",[\"A\"]" : "[\"A\"]");
  const auto capped = ReadWebModel(Doc(many));
  ASSERT_TRUE(capped);
  EXPECT_EQ(capped->elements.size(), lx::kWebModelMaxElements);
  // Too deep: the inner documents read as not readable.
  std::string deep = Doc(El("B"));
  for (int i = 0; i < lx::kWebModelMaxDepth + 3; ++i) deep = Doc(El("A"), "{\"b\":1,\"doc\":" + deep + "}");
  const auto nested = ReadWebModel(deep);
  ASSERT_TRUE(nested);
  int depth = 0;
  for (const WebDocument* d = &*nested; d && !d->embeds.empty(); d = d->embeds[0].document.get()) ++depth;
  EXPECT_EQ(depth, lx::kWebModelMaxDepth + 1);
  // Deep JSON nesting does not exhaust the stack; too large a text is refused.
  EXPECT_FALSE(ReadWebModel(std::string(200000, '[') + std::string(200000, ']')));
  EXPECT_FALSE(ReadWebModel("{\"el\":[\"" + std::string(lx::kWebModelMaxBytes, 'x') + "\"]}"));
}

TEST(WebMatchTest, ReadsThePointAnswer) {
  const lx::WebPointRead ok = lx::ReadWebPoint(
      "{\"s\":\"ok\",\"title\":\"T\",\"el\":[\"INPUT\",\"kw\",\"q\",\"text\",\"abc\",\"c\",\"\"],\"x\":40,\"y\":60,"
      "\"index\":0,\"frame\":-1}");
  EXPECT_EQ(ok.state, lx::WebPointState::Element);
  EXPECT_EQ(ok.title, "T");
  EXPECT_EQ(ok.element.value, "abc");
  EXPECT_EQ(ok.x, 40);
  EXPECT_EQ(ok.frame, -1);
  EXPECT_EQ(lx::ReadWebPoint("").state, lx::WebPointState::NoScript);
  EXPECT_EQ(lx::ReadWebPoint("{\"s\":\"nothtml\"}").state, lx::WebPointState::NotHtml);
  EXPECT_EQ(lx::ReadWebPoint("{\"s\":\"none\"}").state, lx::WebPointState::NoElement);
  EXPECT_EQ(lx::ReadWebPoint("{\"s\":\"failed\"}").state, lx::WebPointState::ElementFailed);
  EXPECT_EQ(lx::ReadWebPoint("{\"s\":\"ok\"}").state, lx::WebPointState::ElementFailed);
  EXPECT_EQ(lx::WebSnapshotCall("tag:A&txt:b"), "window.__lxpryx ? window.__lxpryx.snapshot('1000001') : ''");
}

}  // namespace
