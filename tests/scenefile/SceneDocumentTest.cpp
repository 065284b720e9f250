// The scene-file format: what a good file yields and how a broken one is reported.
#include <gtest/gtest.h>

#include <string>

#include "scenefile/SceneDocument.h"

using pf::SceneDocument;

TEST(SceneDocument, ReadsEveryEntryFieldAndTheTimeline) {
    // The events stand in the text with frame 45 before frame 15, which lets the check below tell
    // sorting from file order.
    const char* text = R"({"fps":30,"root":{"class":"Node","customClass":"PlayScene","name":"root",
    "size":[640,1136],"children":[
      {"class":"Button","name":"btn_close","tag":7,"actionTag":12,"pos":[10,20],"anchor":[0,1],
       "scale":[2,3],"rotation":45,"skew":[5,6],"z":4,"visible":false,"opacity":128,
       "color":[1,2,3],"layout":{"align":"top"},"customProperty":"x","props":{"normal":"a.png"},
       "callback":{"type":"Click","name":"onClickClose"}},
      {"class":"File","file":"nodes/CoinNode.csb","actionTag":10,"scale":0.5}]},
    "timeline":{"duration":60,"animations":[{"name":"idle","start":0,"end":30}],
      "tracks":[{"actionTag":12,"prop":"opacity","keys":[{"f":0,"v":0,"ease":"sineInOut"},{"f":30,"v":255}]}],
      "events":[{"f":45,"name":"B"},{"f":15,"name":"A"}]}})";
    SceneDocument doc;
    std::string error;
    ASSERT_TRUE(SceneDocument::parse(text, "scenes/PlayScene.csb", doc, error)) << error;
    // customClass wins over class when both are given: the root is a "Node" by class but is read
    // as "PlayScene".
    EXPECT_EQ(doc.root.readerClass(), "PlayScene");
    ASSERT_EQ(doc.root.children.size(), 2u);
    const auto& b = doc.root.children[0];
    // A path is the parent's path, a slash and the entry's name.
    EXPECT_EQ(b.path, "root/btn_close");
    EXPECT_EQ(b.tag, 7);
    EXPECT_EQ(b.actionTag, 12);
    // pos, scale, visible and the like are optional and are dereferenced here without a test, so
    // the text above has to set them.
    EXPECT_EQ(*b.pos, pf::Point(10, 20));
    EXPECT_EQ(*b.scale, pf::Point(2, 3));
    EXPECT_FALSE(*b.visible);
    EXPECT_EQ(*b.opacity, 128);
    EXPECT_EQ(*b.color, pf::Rgb(1, 2, 3));
    EXPECT_EQ(b.callbackType, "Click");
    EXPECT_EQ(b.callbackName, "onClickClose");
    EXPECT_EQ(b.props.at("normal").toString(), "a.png");
    EXPECT_EQ(b.layout.at("align").toString(), "top");
    // A single number stands for both axes: 0.5 becomes (0.5, 0.5).
    EXPECT_EQ(*doc.root.children[1].scale, pf::Point(0.5f, 0.5f));
    // An entry without a name goes by its index among its siblings, counted from 0; this is the
    // second child, hence #1.
    EXPECT_EQ(doc.root.children[1].path, "root/#1");
    ASSERT_TRUE(doc.hasTimeline);
    EXPECT_DOUBLE_EQ(doc.timeline->fps, 30);
    ASSERT_EQ(doc.timeline->events.size(), 2u);
    EXPECT_EQ(doc.timeline->events[0].name, "A");  // kept in frame order
    EXPECT_EQ(doc.timeline->tracks[0].keys[0].ease, pf::Ease::SineInOut);
    ASSERT_NE(doc.timeline->animation("idle"), nullptr);
    EXPECT_EQ(doc.timeline->animation("idle")->end, 30);
}

// An entry's texts and class properties are views into the document's own copy of the file:
// they stay right when the document moves and after the text it was parsed from is gone,
// escapes read unescaped, and deep entries keep their own paths.
TEST(SceneDocument, EntryTextsLiveWithTheDocument) {
    // Declared outside the block so that it outlives both the caller's text and the document it is
    // moved from.
    SceneDocument moved;
    {
        // A raw literal, so the backslashes reach the parser and are JSON escapes, not C++ ones.
        std::string text = R"({"root":{"class":"Node","name":"a","children":[{"class":"Node","name":"b","children":[
        {"class":"Text","name":"\u8a00\"q\"","customProperty":"p","props":{"text":"x\ny","fontSize":18,"on":true}},
        {"class":"Node"}]}]}})";
        SceneDocument doc;
        std::string error;
        ASSERT_TRUE(SceneDocument::parse(std::move(text), "nodes/Deep.csb", doc, error)) << error;
        // A moved-from string has an unspecified value but may still be assigned; its size may be
        // 0, and then nothing is overwritten.
        text.assign(text.size(), 'z');  // whatever is left of the caller's text changes nothing
        moved = std::move(doc);
    }
    ASSERT_EQ(moved.root.children.size(), 1u);
    const auto& b = moved.root.children[0];
    ASSERT_EQ(b.children.size(), 2u);
    const auto& t = b.children[0];
    EXPECT_EQ(t.name, "言\"q\"");
    // Paths are built from the unescaped name.
    EXPECT_EQ(t.path, "root/b/言\"q\"");
    EXPECT_EQ(b.children[1].path, "root/b/#1");
    // The key is the reader class with "Reader" added, here "Text" + "Reader".
    EXPECT_EQ(t.readerKey, "TextReader");
    EXPECT_EQ(t.customProperty.value_or(""), "p");
    EXPECT_EQ(t.props.at("text").toString(), "x\ny");
    EXPECT_EQ(t.props.at("fontSize").toInt(), 18);
    EXPECT_TRUE(t.props.at("on").toBool());
    EXPECT_FALSE(t.props.has("absent"));
    EXPECT_EQ(t.props.size(), 3u);
}

// Both members point to string literals, which last for the whole run, so a case can be copied
// freely without leaving dangling text.
struct BadCase {
    const char* text;
    const char* expected;  // part of the message, after the file name
};

class SceneDocumentRejects : public ::testing::TestWithParam<BadCase> {};

TEST_P(SceneDocumentRejects, WithAMessageNamingFileAndEntry) {
    SceneDocument doc;
    std::string error;
    EXPECT_FALSE(SceneDocument::parse(GetParam().text, "nodes/Bad.csb", doc, error));
    // rfind with start position 0 can match only at the very beginning, so the message has to open
    // with the file name; the expected part may stand further on.
    EXPECT_EQ(error.rfind("nodes/Bad.csb: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// Entries are named by path, or by "#index" where they have no name. Limits are probed from just
// outside: with a duration of 10, an animation ends at 11 and an event lies at 12. Two keys on the
// same frame 5 are refused, so frames must rise strictly. An unknown field is an error rather than
// ignored, so the parser has to learn a new field before files may use it.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneDocumentRejects,
    ::testing::Values(
        BadCase{R"({"root":{"class":"Node",})", "not valid JSON at byte"},
        BadCase{R"([1,2])", "document: must be an object"}, BadCase{R"({"fps":60})", "missing field \"root\""},
        BadCase{R"({"root":{"name":"a"}})", "root: missing field \"class\""},
        BadCase{R"({"root":{"class":"Node","children":[{"class":"Sprite","name":"bg","pos":[1]}]}})",
                "root/bg: field \"pos\" must be [x, y]"},
        BadCase{R"({"root":{"class":"Node","children":[{"class":"Node"},{"class":"Node","opacity":300}]}})",
                "root/#1: field \"opacity\" must be 0..255"},
        BadCase{R"({"root":{"class":"Node","colour":[1,2,3]}})", "root: unknown field \"colour\""},
        BadCase{R"({"root":{"class":"Button","callback":{"type":"Tap","name":"x"}}})", "callback type \"Tap\""},
        BadCase{R"({"root":{"class":"File"}})", "needs field \"file\""},
        BadCase{R"({"root":{"class":"Node","tag":1.5}})", "field \"tag\" must be an integer"},
        BadCase{R"({"root":{"class":"Node"},"timeline":{"duration":10,
                  "animations":[{"name":"a","start":5,"end":11}]}})",
                "timeline/animations#0: animation \"a\" must lie within 0..10"},
        BadCase{R"({"root":{"class":"Node"},"timeline":{"duration":10,"tracks":[{"actionTag":1,
                  "prop":"position","keys":[{"f":5,"v":[0,0]},{"f":5,"v":[1,1]}]}]}})",
                "timeline/tracks#0/keys#1: keys must be in ascending frame order"},
        BadCase{R"({"root":{"class":"Node"},"timeline":{"duration":10,"tracks":[{"actionTag":1,
                  "prop":"wobble","keys":[{"f":0,"v":1}]}]}})",
                "unknown track property \"wobble\""},
        BadCase{R"({"root":{"class":"Node"},"timeline":{"duration":10,"tracks":[{"actionTag":1,
                  "prop":"scale","keys":[{"f":0,"v":1,"ease":"wiggle"}]}]}})",
                "unknown ease \"wiggle\""},
        BadCase{R"({"root":{"class":"Node"},"timeline":{"duration":10,"events":[{"f":12,"name":"x"}]}})",
                "timeline/events#0: frame 12 lies outside 0..10"}));

// The accepted names consist of ASCII letters, digits and underscores, in parts joined by single
// slashes. A dot is refused even inside a part, which rules out ".." and also means that a name is
// checked without its extension. Empty parts are refused too, as left by a leading, doubled or
// trailing slash.
TEST(SceneDocument, SafeResourceNames) {
    struct Case {
        const char* name;
        bool safe;
    };
    const Case cases[] = {{"nodes/story/StoryGodEnemy1Node", true},
                          {"Chara_01", true},
                          {"", false},
                          {"../etc/passwd", false},
                          {"nodes/../../x", false},
                          {"/abs/path", false},
                          {"a//b", false},
                          {"a/", false},
                          {"a b", false},
                          {"a.b", false},
                          {"名前", false}};
    // The name is printed with a failure, so the row that broke can be found.
    for (const auto& c : cases) EXPECT_EQ(pf::isSafeResourceName(c.name), c.safe) << c.name;
}
