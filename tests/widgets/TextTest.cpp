// Label measurement with FreeType: widths against the font read directly, wrapping of
// kana, words and "\n", letters, outline, bitmap fonts, and a missing font.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "Core/Const.h"
#include "UiFixture.h"
#include "actions/Actions.h"
#include "renderer/Renderer.h"
#include "scene/Label.h"
#include "scene/TextLayout.h"
#include "ui/Text.h"

using namespace pf;
using uitest::UiTest;

namespace {

// Sums advances of a text with FreeType itself, at pixel size = font size.
class DirectFace {
public:
    // Each step of the && chain needs the one before it, so a failure stops the chain and leaves
    // ok_ false. face_ may then still be null, and width() and lineHeight() read through it, so
    // they need ok() to be true. The name goes through FontLibrary, which means its mapping has to
    // be in place before a DirectFace is built. The index matters because one font file can hold
    // several faces.
    DirectFace(const std::string& fontName, int px) {
        std::string file, error;
        int index = 0;
        ok_ = FontLibrary::instance().locate(fontName, &file, &index, &error) && FT_Init_FreeType(&lib_) == 0 &&
              FT_New_Face(lib_, file.c_str(), index, &face_) == 0 && FT_Set_Pixel_Sizes(face_, 0, px) == 0;
    }
    // The face goes before the library: FT_Done_FreeType also destroys the faces it owns, and
    // releasing the face afterwards would touch freed memory. The null checks cover a constructor
    // that stopped partway.
    ~DirectFace() {
        if (face_) FT_Done_Face(face_);
        if (lib_) FT_Done_FreeType(lib_);
    }
    bool ok() const { return ok_; }
    // Takes a single line, since a line break would be measured as a glyph like any other
    // character. FreeType reports distances in 1/64 pixel, so an advance of 832 adds 13 pixels.
    // Glyph index 0 means a missing glyph, and prev also starts at 0, so no kerning is looked up
    // for the first glyph or after a missing one.
    float width(const std::string& utf8) {
        float w = 0;
        FT_UInt prev = 0;
        for (uint32_t cp : TextLayout::decode(utf8)) {
            FT_UInt gi = FT_Get_Char_Index(face_, cp);
            if (prev && FT_HAS_KERNING(face_)) {
                FT_Vector k;
                FT_Get_Kerning(face_, prev, gi, FT_KERNING_DEFAULT, &k);
                w += static_cast<float>(k.x) / 64.f;
            }
            // Loading overwrites the face's single glyph slot, so the advance must be read before
            // the next glyph is loaded.
            FT_Load_Glyph(face_, gi, FT_LOAD_DEFAULT);
            w += static_cast<float>(face_->glyph->advance.x) / 64.f;
            prev = gi;
        }
        return w;
    }
    float lineHeight() const { return static_cast<float>(face_->size->metrics.height) / 64.f; }

private:
    FT_Library lib_ = nullptr;
    FT_Face face_ = nullptr;
    bool ok_ = false;
};

const char* kFont = "fonts/game_regular.ttf";
const char* kBold = "fonts/game_bold.ttf";

class TextTest : public UiTest {
protected:
    // FontLibrary is one shared instance, so mappings left by another test would change the
    // measurements here. The reset comes before the two mappings so that they are set on a clean
    // library.
    void SetUp() override {
        UiTest::SetUp();
        FontLibrary::instance().reset();
        FontLibrary::instance().setMapping(kFont, FontSpec{"Noto Sans CJK JP", "Regular"});
        FontLibrary::instance().setMapping(kBold, FontSpec{"Noto Sans CJK JP", "Bold"});
    }
    void TearDown() override {
        FontLibrary::instance().reset();
        UiTest::TearDown();
    }
};

TEST_F(TextTest, SingleLinesMeasureAsFreeTypeDoesInBothWeights) {
    for (const char* font : {kFont, kBold}) {
        DirectFace direct(font, 24);
        ASSERT_TRUE(direct.ok()) << font;
        // The texts cover plain Latin, capitals that fonts often kern ("AV", "To"), kana mixed
        // with digits, and kanji.
        for (const char* text : {"Hello, World", "AVATAR To", "ステージ 12", "生命力と経験値"}) {
            Label* l = Label::create(text, font, 24);
            ASSERT_NE(l, nullptr);
            EXPECT_TRUE(l->fontError().empty()) << l->fontError();
            // Both sides add up floats, possibly in a different order, hence a tolerance instead
            // of equality.
            EXPECT_NEAR(l->contentSize().width, direct.width(text), 0.01f) << font << " " << text;
            EXPECT_NEAR(l->contentSize().height, direct.lineHeight(), 0.01f) << text;
            EXPECT_EQ(l->lineCount(), 1u);
        }
    }
    // The weights are different faces.
    EXPECT_NE(Label::create("Hello", kFont, 24)->contentSize().width,
              Label::create("Hello", kBold, 24)->contentSize().width);
}

TEST_F(TextTest, JapaneseWrapsBetweenCharactersWordsAtSpacesAndLinesAtBreaks) {
    DirectFace direct(kFont, 30);
    ASSERT_TRUE(direct.ok());
    // The box widths below are built from measured text, so the cases hold whatever the font's
    // real advances are, as long as other kana and kanji are as wide as this one.
    const float kana = direct.width("あ");
    struct Case {
        const char* label;
        std::string text;
        float boxWidth;
        std::vector<std::string> lines;
    };
    // With a kana of 30 pixels, the first box is 121 wide: four kana take 120 and a fifth would
    // need 150, so ten kana give lines of 4, 4 and 2. The blank at a word break belongs to neither
    // line, which is why "level up" fits with one pixel to spare. In the "HP" case the box must
    // lie between two and three kana wide for "回復" and "した" to part.
    const Case cases[] = {
        {"kana break anywhere", "あいうえおかきくけこ", kana * 4 + 1, {"あいうえ", "おかきく", "けこ"}},
        {"exact fit stays on one line", "あいうえ", kana * 4, {"あいうえ"}},
        {"latin words break at blanks", "level up now", direct.width("level up") + 1, {"level up", "now"}},
        {"a word longer than the box breaks inside", "abcdefgh", direct.width("abcd") + 0.5f, {"abcd", "efgh"}},
        {"kana next to latin breaks at the kana", "HPが回復した", direct.width("HPが") + 1, {"HPが", "回復", "した"}},
        {"line breaks kept without a box", "生命\nLV\n\n終", 0, {"生命", "LV", "", "終"}},
        {"line breaks and wrapping together", "あいうえお\nかき", kana * 3 + 1, {"あいう", "えお", "かき"}},
    };
    for (const Case& c : cases) {
        // A box height of 0 leaves the height free, and a width of 0 turns wrapping off.
        Label* l = Label::create(c.text, kFont, 30, Size(c.boxWidth, 0));
        ASSERT_NE(l, nullptr);
        // This has to be an ASSERT: the loop below indexes the layout's lines by the expected
        // count.
        ASSERT_EQ(l->lineCount(), c.lines.size()) << c.label;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(l->layout().lines[i].text, c.lines[i]) << c.label << " line " << i;
            if (c.boxWidth > 0) {
                EXPECT_LE(l->layout().lines[i].width, c.boxWidth + 0.01f) << c.label;
            }
        }
        // A box of free height grows with the lines and keeps its width.
        float expectW = c.boxWidth > 0 ? c.boxWidth : 0;
        if (c.boxWidth > 0) {
            EXPECT_EQ(l->contentSize().width, expectW) << c.label;
        }
        // An empty line takes a full line height too, so "生命\nLV\n\n終" is four lines high.
        EXPECT_NEAR(l->contentSize().height, direct.lineHeight() * static_cast<float>(c.lines.size()), 0.01f)
            << c.label;
    }
}

TEST_F(TextTest, SizeAddsOutlineLineHeightAndFixedBox) {
    DirectFace direct(kFont, 20);
    ASSERT_TRUE(direct.ok());
    Label* l = Label::create("あい\nう", kFont, 20);
    const float w = direct.width("あい");
    EXPECT_NEAR(l->contentSize().width, w, 0.01f);
    l->setOutline(Rgba::Black, 3);
    // The outline of 3 counts once on each side of the whole label, giving 6, and not once per
    // line: the two lines below also add just 6 to the height.
    EXPECT_NEAR(l->contentSize().width, w + 6, 0.01f);
    EXPECT_NEAR(l->contentSize().height, direct.lineHeight() * 2 + 6, 0.01f);
    l->setLineHeight(30);
    // The set line height replaces the font's own, giving 30 * 2 + 6 = 66.
    EXPECT_NEAR(l->contentSize().height, 30 * 2 + 6, 0.01f);
    l->setBox(Size(300, 200));
    // A fixed box is the size itself; the outline, still 3 here, adds nothing to it.
    EXPECT_EQ(l->contentSize(), Size(300, 200));

    // Alignment moves lines inside the box.
    l->setOutline(Rgba::Black, 0);
    l->setHAlign(HAlign::Right);
    // This reference is used only until the next setter, which may rebuild the layout. The checks
    // after it fetch the line again.
    const TextLine& first = l->layout().lines[0];
    EXPECT_NEAR(first.origin.x + first.width, 300, 0.01f);
    l->setHAlign(HAlign::Center);
    EXPECT_NEAR(l->layout().lines[1].origin.x, (300 - l->layout().lines[1].width) / 2, 0.01f);
    l->setVAlign(VAlign::Bottom);
    // The line break takes an index of its own: あ is 0, い is 1, the break is 2 and う is 3. Since y
    // grows upwards, the bottom of the box is 0.
    EXPECT_NEAR(l->layout().letters[3].cell.minY(), 0, 0.01f);  // "う" sits on the bottom
}

TEST_F(TextTest, TextWidgetWithAreaOfFreeHeightGrowsDownwardsAndKeepsItsWidth) {
    ui::Text* t = ui::Text::create("", kFont, 30);
    DirectFace direct(kFont, 30);
    ASSERT_TRUE(direct.ok());
    const float kana = direct.width("あ");
    t->setArea(Size(kana * 5 + 1, 0));
    t->setString("あいうえおかきくけこさし");
    // Five kana fit on a line, so twelve give lines of 5, 5 and 2.
    EXPECT_EQ(t->label()->lineCount(), 3u);
    EXPECT_NEAR(t->textSize().height, direct.lineHeight() * 3, 0.01f);
    EXPECT_EQ(t->textSize().width, kana * 5 + 1);
    // Sizing the widget to its rendered text keeps the same lines.
    t->setContentSize(t->textSize());
    EXPECT_EQ(t->label()->lineCount(), 3u);
    EXPECT_EQ(t->contentSize(), t->textSize());
    // The widget was just given a height of three lines, yet textSize() follows the text and drops
    // to one.
    t->setString("");
    EXPECT_NEAR(t->textSize().height, direct.lineHeight(), 0.01f);  // one empty line

    // A self-sizing text ignores a size from outside and keeps growing with its string.
    ui::Text* free = ui::Text::create("MAX 1,000", kFont, 30);
    // A copy, so it keeps the old size for the comparisons after the setters.
    Size own = free->contentSize();
    free->setContentSize(Size(40, 10));
    EXPECT_EQ(free->contentSize(), own);
    free->setString("MAX 1,000,000");
    EXPECT_GT(free->contentSize().width, own.width);
    // Had the width of 40 been taken as a wrapping box, the longer string would have broken into
    // several lines.
    EXPECT_EQ(free->label()->lineCount(), 1u);
}

TEST_F(TextTest, LettersCountCodePointsAndFollowTheLabel) {
    Label* l = Label::create("生命\nLV", kFont, 24);
    scene()->addChild(l);
    // Two kanji, the break and two Latin letters make 5 code points, although the UTF-8 text has 9
    // bytes.
    EXPECT_EQ(l->letterCount(), 5u);
    EXPECT_EQ(l->letter(2), nullptr);  // the line break
    // One past the last index gives null instead of failing.
    EXPECT_EQ(l->letter(5), nullptr);
    Node* first = l->letter(0);
    ASSERT_NE(first, nullptr);
    // The letter is running because the label was added to the scene first.
    EXPECT_TRUE(first->isRunning());
    // Just one letter was fetched successfully, yet four children exist: the letters are made
    // together, and the break gets no node.
    EXPECT_EQ(l->childCount(), 4u);
    // The letters sit where the layout put them.
    EXPECT_EQ(first->position(), l->layout().letters[0].cell.center());

    // They run actions and follow the label's opacity.
    first->setOpacity(0);
    first->runAction(FadeIn::create(0.5f));
    l->setOpacity(128);
    step();
    step(30);
    // The fade has ended, so the letter's own opacity is full. The displayed value also takes in
    // the label's: 255 * 128 / 255 = 128.
    EXPECT_EQ(first->opacity(), 255);
    EXPECT_EQ(first->displayedOpacity(), 128);

    // While letters exist they draw the text, one command each.
    step();
    int texts = 0;
    for (const DrawCommand& c : stage().renderer().commands())
        if (c.kind == DrawKind::Text) {
            ++texts;
            // A text command from the label itself would draw the same text a second time over its
            // letters.
            EXPECT_NE(c.node, l);
        }
    EXPECT_EQ(texts, 4);
}

TEST_F(TextTest, SetStringDropsLettersWithTheirPendingActions) {
    Label* l = Label::create("あいう", kFont, 24);
    scene()->addChild(l);
    Node* second = l->letter(1);
    second->setVisible(false);
    int shown = 0;
    // The call at the end counts only if the sequence outlives its letter, which makes a leftover
    // action visible to the test.
    second->runAction(Sequence::create({Delay::create(1.f), Show::create(), Call::create([&] { ++shown; })}));
    step();
    // The letter behind second is dropped here, so the pointer must not be used from this point
    // on.
    l->setString("えお");
    EXPECT_EQ(l->childCount(), 0u);
    // The steps must carry time past the one-second delay; otherwise shown would be 0 even with
    // the action still alive.
    step(90);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(l->letterCount(), 2u);
    ASSERT_NE(l->letter(1), nullptr);
    // The old letter at this index was hidden. The new one starts visible, so no state is carried
    // over by index.
    EXPECT_TRUE(l->letter(1)->isVisible());
}

TEST_F(TextTest, MissingFontNamesThePackageAndMeasuresNothing) {
    FontLibrary::instance().setMapping("fonts/gone.ttf", FontSpec{"No Such Family Anywhere", "Regular"});
    Label* l = Label::create("テスト", "fonts/gone.ttf", 24);
    // A missing font still yields a label; the failure shows in fontError() and in the zero width.
    ASSERT_NE(l, nullptr);
    EXPECT_NE(l->fontError().find("fonts-noto-cjk"), std::string::npos) << l->fontError();
    EXPECT_EQ(l->contentSize().width, 0);
    EXPECT_EQ(warnings("font_missing"), 1);
    // The failure is remembered, not searched again for every label.
    Label::create("もう一度", "fonts/gone.ttf", 30);
    // The second label asks for size 30 instead of 24, so the failure is remembered for the font
    // name and not per size.
    EXPECT_EQ(warnings("font_missing"), 1);
}

TEST_F(TextTest, MappingFileSetsFontsAndUnmappedBoldNamesGetBold) {
    writeResource("fonts/fontmap.plist", R"(<plist version="1.0"><dict>
    <key>fonts/title.ttf</key><dict><key>family</key><string>Noto Sans CJK JP</string><key>style</key><string>Bold</string></dict>
  </dict></plist>)");
    // Kept as a copy, because the root is replaced on the next line and has to be put back at the
    // end.
    const std::string shipped = Files::instance().resourceRoot();
    Files::instance().setResourceRoot(resDir_);  // this mapping in place of the shipped one
    // Drops the mappings from SetUp, so the lookups below read the file under the new root. The
    // root must therefore be switched before this call.
    FontLibrary::instance().reset();
    EXPECT_EQ(FontLibrary::instance().mappingFor("fonts/title.ttf").style, "Bold");
    EXPECT_EQ(FontLibrary::instance().mappingFor("fonts/body.ttf").style, "Regular");
    // Neither this name nor "x-bold" below is in the file. Both get Bold from the word in the
    // name, in either letter case.
    EXPECT_EQ(FontLibrary::instance().mappingFor("fonts/Body-Bold.ttf").style, "Bold");
    EXPECT_EQ(Label::create("Ab", "fonts/title.ttf", 20)->contentSize().width,
              Label::create("Ab", "fonts/x-bold.ttf", 20)->contentSize().width);
    // The root is shared with later tests. The checks above are EXPECTs, which carry on after a
    // failure, so this line is still reached; a failing ASSERT would return before it.
    Files::instance().setResourceRoot(shipped);
}

TEST_F(TextTest, ShippedMappingGivesTheGameFontsTheirWeights) {
    FontLibrary::instance().reset();  // reads the shipped fonts/fontmap.plist
    EXPECT_EQ(FontLibrary::instance().mappingFor(Const::FONT_NORMAL_NAME).style, "Regular");
    EXPECT_EQ(FontLibrary::instance().mappingFor(Const::FONT_BOLD_NAME).style, "Bold");
    Label* normal = Label::create("ステージ", Const::FONT_NORMAL_NAME, 38);
    Label* bold = Label::create("ステージ", Const::FONT_BOLD_NAME, 38);
    EXPECT_TRUE(normal->fontError().empty() && bold->fontError().empty()) << normal->fontError() << bold->fontError();
    EXPECT_NEAR(normal->contentSize().width, DirectFace(kFont, 38).width("ステージ"), 0.01f);
    EXPECT_NEAR(bold->contentSize().width, DirectFace(kBold, 38).width("ステージ"), 0.01f);
    // Reading the shipped mapping must not raise a warning either.
    EXPECT_EQ(warnings("font_map"), 0);
}

// The ids are character codes: 48 is "0", 49 is "1" and 44 is the comma. The kerning holds for "1"
// followed by "0" in that order only.
const char* kFnt =
    "info face=\"digits\" size=32 bold=0\n"
    "common lineHeight=36 base=29 scaleW=256 scaleH=256 pages=1\n"
    "page id=0 file=\"digits.png\"\n"
    "chars count=3\n"
    "char id=48 x=0 y=0 width=20 height=28 xoffset=1 yoffset=4 xadvance=22 page=0 chnl=15\n"
    "char id=49 x=22 y=0 width=12 height=28 xoffset=2 yoffset=4 xadvance=14 page=0 chnl=15\n"
    "char id=44 x=36 y=0 width=6 height=8 xoffset=0 yoffset=26 xadvance=8 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=49 second=48 amount=-3\n";

TEST_F(TextTest, BitmapFontMeasuresAdvancesWithKerning) {
    writeResource("fonts/digits.fnt", kFnt);
    Label* l = Label::createBitmap("fonts/digits.fnt", "10,0");
    ASSERT_NE(l, nullptr);
    // The terms follow the text: "1" advances 14, the pair "10" takes back 3, then "0" adds 22,
    // the comma 8 and "0" 22, 63 in total. Widths come from xadvance, not from the glyph's width
    // or offsets.
    EXPECT_EQ(l->contentSize(), Size(14 - 3 + 22 + 8 + 22, 36));
    l->setString("1\n00");
    // The widest line counts: "1" is 14 and "00" is 22 + 22 = 44. Two lines of 36 give 72.
    EXPECT_EQ(l->contentSize(), Size(44, 72));

    writeResource("fonts/nocommon.fnt", "info face=\"x\"\nchar id=48 xadvance=3\n");
    writeResource("fonts/badchar.fnt", "common lineHeight=10\nchar id=48 x=0\n");
    EXPECT_EQ(Label::createBitmap("fonts/nocommon.fnt", "0"), nullptr);
    EXPECT_EQ(Label::createBitmap("fonts/badchar.fnt", "0"), nullptr);
    // One warning for each broken file: the first has no common line and so no line height, the
    // second a char entry without most of its fields.
    EXPECT_EQ(warnings("fnt_corrupt"), 2);
    EXPECT_EQ(Label::createBitmap("fonts/none.fnt", "0"), nullptr);
    // An absent file is reported under its own name and does not count as corrupt.
    EXPECT_EQ(warnings("res_missing"), 1);
}

TEST(TextDecoding, MalformedBytesBecomeReplacementCharacters) {
    // The three bytes carry the bits 0x3, 0x01 and 0x02, which join to 0x3000 + 0x40 + 0x2 =
    // 0x3042.
    EXPECT_EQ(TextLayout::decode("a\xE3\x81\x82"), (std::vector<uint32_t>{'a', 0x3042}));
    // A character cut off after two of its three bytes gives one replacement for each byte, not
    // one for the whole sequence.
    EXPECT_EQ(TextLayout::decode("\xE3\x81"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));
    EXPECT_EQ(TextLayout::decode("\xC0\xAF"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));  // overlong
    // The last character lies beyond U+FFFF and takes four bytes in UTF-8, but still counts as one
    // code point.
    std::vector<uint32_t> cps = TextLayout::decode("生命𠀋");
    EXPECT_EQ(cps.size(), 3u);
    EXPECT_EQ(TextLayout::encode(cps, 0, cps.size()), std::string("生命𠀋"));
}

}  // namespace

// Without a font every letter has no advance, so a blank lays out through the general line
// breaking as one line of width 0: an empty text must be placed exactly like it. With a font
// the blank has a width, but the line's height and baseline stay the same.
TEST_F(TextTest, EmptyTextIsPlacedAsOneLineWithoutWidth) {
    struct Case {
        Size box;
        HAlign h;
        VAlign v;
        float lineHeight, outline;
    };
    // The boxes cover both sides free, one side free and both fixed, so alignment is tried with
    // and without room to move the line.
    const Case cases[] = {
        {Size(), HAlign::Left, VAlign::Top, 0.f, 0.f},
        {Size(), HAlign::Center, VAlign::Center, 24.f, 2.f},
        {Size(120, 0), HAlign::Right, VAlign::Bottom, 30.f, 0.f},
        {Size(120, 80), HAlign::Center, VAlign::Center, 18.f, 1.5f},
        {Size(120, 80), HAlign::Right, VAlign::Bottom, 18.f, 3.f},
        {Size(0, 80), HAlign::Left, VAlign::Bottom, 20.f, 0.f},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.box = c.box;
        style.hAlign = c.h;
        style.vAlign = c.v;
        style.lineHeight = c.lineHeight;
        style.outline = c.outline;
        // The null font gives letters no advance, so the blank has width 0 and can be compared
        // with the empty text field by field.
        const TextLayoutResult empty = TextLayout::layout("", nullptr, style);
        const TextLayoutResult blank = TextLayout::layout(" ", nullptr, style);
        SCOPED_TRACE(c.box.toString() + " lh " + std::to_string(c.lineHeight) + " outline " +
                     std::to_string(c.outline));
        EXPECT_TRUE(empty.letters.empty());
        EXPECT_EQ(empty.size, blank.size);
        EXPECT_EQ(empty.lineHeight, blank.lineHeight);
        ASSERT_EQ(empty.lines.size(), 1u);
        ASSERT_EQ(blank.lines.size(), 1u);
        const TextLine& e = empty.lines[0];
        const TextLine& b = blank.lines[0];
        EXPECT_EQ(e.text, "");
        EXPECT_EQ(e.width, 0.f);
        EXPECT_EQ(e.origin, b.origin);
        EXPECT_EQ(e.box, b.box);
        EXPECT_EQ(e.first, 0u);
        // first and end bound the line's letters, and both at 0 mean that it holds none.
        EXPECT_EQ(e.end, 0u);

        std::string error;
        GlyphSource* font = FontLibrary::instance().font(kFont, 20, &error);
        ASSERT_NE(font, nullptr) << error;
        const TextLayoutResult emptyF = TextLayout::layout("", font, style);
        const TextLayoutResult blankF = TextLayout::layout(" ", font, style);
        ASSERT_EQ(emptyF.lines.size(), 1u);
        EXPECT_EQ(emptyF.size.height, blankF.size.height);
        EXPECT_EQ(emptyF.lines[0].origin.y, blankF.lines[0].origin.y);
        EXPECT_EQ(emptyF.lines[0].box.origin.y, blankF.lines[0].box.origin.y);
        // Centred and right-aligned lines start further left the wider they are: in a box of 120,
        // a blank 4 wide would start at 116 on the right, an empty line at 120. Only a
        // left-aligned start does not depend on the width.
        if (c.h == HAlign::Left) {
            EXPECT_EQ(emptyF.lines[0].origin.x, blankF.lines[0].origin.x);
        }
    }
}
