// Picture sizes from headers, sprites from files and sheet frames, progress bars.
#include <png.h>

#include "UiFixture.h"
#include "actions/Actions.h"
#include "renderer/Renderer.h"
#include "scene/ImageAlpha.h"
#include "scene/ProgressBar.h"
#include "scene/Sprite.h"

using namespace pf;
using uitest::UiTest;

namespace {

struct HeaderCase {
    const char* label;
    std::string bytes;
    // When false, the format and size in the row are placeholders and are not compared.
    bool ok;
    ImageFormat format;
    int w, h;
};

TEST(ImageHeader, ReadsPngAndJpegSizesAndRejectsTheRest) {
    std::string png = uitest::pngHeader(640, 1136);
    std::string jpeg = uitest::jpegHeader(300, 200);
    // A table of markers before the frame: restart markers and fill bytes are skipped.
    std::string jpegFill = std::string("\xFF\xD8\xFF\xFF", 4) + jpeg.substr(2);
    // A PNG keeps its width in bytes 16 to 19 and its height in 20 to 23, so a cut at 20 bytes
    // loses the height. In a JPEG, marker 0xC2 opens a progressive frame and carries the size,
    // while 0xC4 lies in the same number range but is a table and must not be read as one. A zero
    // width is refused although the header is otherwise whole.
    const HeaderCase cases[] = {
        {"png", png, true, ImageFormat::Png, 640, 1136},
        {"jpeg baseline", jpeg, true, ImageFormat::Jpeg, 300, 200},
        {"jpeg progressive", uitest::jpegHeader(17, 9, 0xC2), true, ImageFormat::Jpeg, 17, 9},
        {"jpeg with fill byte", jpegFill, true, ImageFormat::Jpeg, 300, 200},
        {"png cut short", png.substr(0, 20), false, ImageFormat::Unknown, 0, 0},
        {"png of width 0", uitest::pngHeader(0, 5), false, ImageFormat::Unknown, 0, 0},
        {"jpeg cut before the frame", jpeg.substr(0, 22), false, ImageFormat::Unknown, 0, 0},
        {"jpeg huffman table is no frame", uitest::jpegHeader(5, 5, 0xC4), false, ImageFormat::Unknown, 0, 0},
        {"text", "hello world, not a picture", false, ImageFormat::Unknown, 0, 0},
        {"empty", "", false, ImageFormat::Unknown, 0, 0},
    };
    for (const HeaderCase& c : cases) {
        ImageHeader h;
        EXPECT_EQ(ImageInfo::parse(c.bytes, &h), c.ok) << c.label;
        if (!c.ok) continue;
        EXPECT_EQ(h.format, c.format) << c.label;
        EXPECT_EQ(h.width, c.w) << c.label;
        EXPECT_EQ(h.height, c.h) << c.label;
    }
}

class PicturesTest : public UiTest {};

// Encodes pixels (rows from the top) as a PNG of the given format.
std::string encodePng(int w, int h, png_uint_32 format, const std::vector<uint8_t>& pixels) {
    png_image image{};
    // libpng's simplified interface expects a zeroed structure with its version filled in and
    // refuses the call otherwise.
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = format;
    png_alloc_size_t size = 0;
    // Called twice: with a null buffer it only reports the size needed, then it writes. A row
    // stride of 0 means rows packed without gaps. The second call sets the size to what was really
    // written, hence the final resize.
    EXPECT_NE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr), 0);
    std::string bytes(size, '\0');
    EXPECT_NE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr), 0);
    bytes.resize(size);
    return bytes;
}

TEST_F(PicturesTest, AlphaOfAPngIsReadRowsFromTheTopAndUnreadableFilesLeaveTheResultAlone) {
    // 3 × 2 RGBA with a distinct alpha per pixel; grey without alpha is opaque everywhere.
    const std::vector<uint8_t> rgba = {9, 9, 9, 0, 9, 9, 9, 1, 9, 9, 9, 128, 9, 9, 9, 200, 9, 9, 9, 254, 9, 9, 9, 255};
    const std::string rgbaPng = encodePng(3, 2, PNG_FORMAT_RGBA, rgba);
    writeResource("rgba.png", rgbaPng);
    writeResource("grey.png", encodePng(2, 1, PNG_FORMAT_GRAY, {0, 77}));
    writeResource("cut.png", rgbaPng.substr(0, rgbaPng.size() / 2));
    writeResource("text.png", "not a picture");

    AlphaImage img;
    ASSERT_TRUE(ImageAlpha::read(resDir_ + "/rgba.png", &img));
    EXPECT_EQ(img.width, 3);
    EXPECT_EQ(img.height, 2);
    EXPECT_EQ(img.alpha, (std::vector<uint8_t>{0, 1, 128, 200, 254, 255}));
    // Values are stored row by row at y * width + x: (2, 0) is index 2 with 128, and (0, 1) is
    // index 3 with 200. Rows read from the bottom would swap the two halves.
    EXPECT_EQ(img.at(2, 0), 128);
    EXPECT_EQ(img.at(0, 1), 200);
    // Reads into the image filled above, so the old size and alpha values must be replaced, not
    // added to.
    ASSERT_TRUE(ImageAlpha::read(resDir_ + "/grey.png", &img));
    EXPECT_EQ(img.alpha, (std::vector<uint8_t>{255, 255}));

    // The cut file is the telling one: its header is intact and decoding fails partway, so the
    // result may be filled in only after the whole read has succeeded. The width of 7 would show
    // an early write.
    for (const char* name : {"cut.png", "text.png", "missing.png"}) {
        AlphaImage kept;
        kept.width = 7;
        EXPECT_FALSE(ImageAlpha::read(resDir_ + "/" + name, &kept)) << name;
        EXPECT_EQ(kept.width, 7) << name;
        EXPECT_TRUE(kept.alpha.empty()) << name;
    }
}

TEST_F(PicturesTest, SpriteFromFileTakesTheHeaderSizeAndMissingGivesNull) {
    writePng("images/bg.png", 640, 1136);
    // A bare header with no pixels behind it. The sprite still gets its size, so creating one must
    // not depend on decoding the picture.
    writeResource("images/photo.jpg", uitest::jpegHeader(120, 80));
    writeResource("images/broken.png", "not a picture");

    Sprite* bg = Sprite::create("images/bg.png");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->contentSize(), Size(640, 1136));
    Sprite* photo = Sprite::create("images/photo.jpg");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->contentSize(), Size(120, 80));

    EXPECT_EQ(Sprite::create("images/none.png"), nullptr);
    EXPECT_EQ(Sprite::create("images/broken.png"), nullptr);
    // The two failures are told apart: a file that is not there and a file that is there but is no
    // picture warn under different names, once each.
    EXPECT_EQ(warnings("res_missing"), 1);
    EXPECT_EQ(warnings("res_bad"), 1);

    // An empty name is "no picture": a sprite, no warning, nothing drawn.
    Sprite* empty = Sprite::create("");
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->hasImage());
    EXPECT_EQ(warnings("res_missing"), 1);

    // A failed change keeps the picture shown.
    EXPECT_FALSE(bg->setImage("images/none.png"));
    EXPECT_EQ(bg->imageName(), "images/bg.png");
    EXPECT_EQ(bg->contentSize(), Size(640, 1136));

    scene()->addChild(bg);
    scene()->addChild(empty);
    // Runs a frame so that the renderer has a list of draw commands to look through.
    step();
    int quads = 0;
    for (const DrawCommand& c : stage().renderer().commands())
        if (c.node == bg && c.detail == "file:images/bg.png")
            ++quads;
        else if (c.node == empty)
            ADD_FAILURE() << "a sprite without a picture drew";
    EXPECT_EQ(quads, 1);
}

// A size found once must not be served after the file has changed, even when the rewrite follows
// at once. The new file differs in content and in the size it declares.
TEST_F(PicturesTest, RewrittenPictureIsMeasuredAgain) {
    writePng("a.png", 10, 10);
    Size s;
    ASSERT_TRUE(ImageInfo::sizeOf("a.png", &s));
    EXPECT_EQ(s, Size(10, 10));
    writePng("a.png", 10, 10);
    writeResource("a.png", uitest::pngHeader(30, 12) + "more bytes");
    ASSERT_TRUE(ImageInfo::sizeOf("a.png", &s));
    EXPECT_EQ(s, Size(30, 12));
}

// Two usable frames and two malformed ones. The second has extra blanks in its rectangle and no
// source size, which must both be accepted. The last two have a number missing from the rectangle
// and one too many in the offset.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>texture</key><string>common.png</string>
  <key>frames</key><dict>
    <key>btn_ok.png</key><dict>
      <key>rect</key><string>{{2,4},{120,60}}</string>
      <key>rotated</key><false/>
      <key>offset</key><string>{0,0}</string>
      <key>sourceSize</key><string>{124,64}</string>
    </dict>
    <key>icon.png</key><dict>
      <key>rect</key><string>{ {130, 0}, {32.5, 40} }</string>
      <key>rotated</key><true/>
      <key>offset</key><string>{-1.5,2}</string>
    </dict>
    <key>bad_rect.png</key><dict>
      <key>rect</key><string>{{0,0},{10}}</string>
    </dict>
    <key>bad_offset.png</key><dict>
      <key>rect</key><string>{{0,0},{10,10}}</string>
      <key>offset</key><string>{1,2,3}</string>
    </dict>
  </dict>
</dict></plist>)";

TEST_F(PicturesTest, SheetLoadsGoodFramesAndSkipsMalformedOnes) {
    writePng("sheets/common.png", 256, 256);
    writeResource("sheets/common.plist", kSheet);
    ASSERT_TRUE(SpriteFrames::instance().addSheet("sheets/common.plist"));
    // A malformed frame is skipped with a warning of its own and does not fail the sheet.
    EXPECT_EQ(SpriteFrames::instance().frameCount(), 2u);
    EXPECT_EQ(warnings("sheet_frame"), 2);

    const SpriteFrame* ok = SpriteFrames::instance().getFrame("btn_ok.png");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->rect, Rect(2, 4, 120, 60));
    EXPECT_EQ(ok->sourceSize, Size(124, 64));
    // The sheet names its texture as plain "common.png"; it is looked up beside the sheet.
    EXPECT_NE(ok->texture.find("sheets/common.png"), std::string::npos);
    const SpriteFrame* icon = SpriteFrames::instance().getFrame("icon.png");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->rotated);
    EXPECT_EQ(icon->offset, Point(-1.5f, 2));
    EXPECT_EQ(icon->sourceSize, Size(32.5f, 40));  // defaults to the rect's size

    Sprite* s = Sprite::createFromFrame("btn_ok.png");
    ASSERT_NE(s, nullptr);
    // The sprite takes the source size of 124 x 64, not the 120 x 60 cut out of the texture, so
    // trimming a picture's empty border does not change the layout.
    EXPECT_EQ(s->contentSize(), Size(124, 64));
    EXPECT_EQ(s->shownFrame(), "btn_ok.png");
    EXPECT_EQ(Sprite::createFromFrame("nope.png"), nullptr);
    EXPECT_EQ(warnings("res_missing"), 1);

    // A second load of the same sheet adds nothing and warns nothing more.
    ASSERT_TRUE(SpriteFrames::instance().addSheet("sheets/common.plist"));
    EXPECT_EQ(warnings("sheet_frame"), 2);
}

// A missing sheet counts as a missing resource. Broken XML and well-formed XML without a frames
// entry both count as corrupt. None of the three may leave frames behind.
TEST_F(PicturesTest, BrokenOrMissingSheetsFailClearly) {
    writeResource("sheets/damaged.plist", "<plist><dict><key>frames</key>");
    writeResource("sheets/noframes.plist",
                  R"(<plist version="1.0"><dict><key>x</key><string>y</string></dict></plist>)");
    EXPECT_FALSE(SpriteFrames::instance().addSheet("sheets/missing.plist"));
    EXPECT_EQ(warnings("res_missing"), 1);
    EXPECT_FALSE(SpriteFrames::instance().addSheet("sheets/damaged.plist"));
    EXPECT_FALSE(SpriteFrames::instance().addSheet("sheets/noframes.plist"));
    EXPECT_EQ(warnings("sheet_corrupt"), 2);
    EXPECT_EQ(SpriteFrames::instance().frameCount(), 0u);
}

TEST_F(PicturesTest, FrameAnimationWalksSheetFramesAndRestoresTheFirst) {
    for (const char* n : {"walk1.png", "walk2.png", "walk3.png"}) {
        SpriteFrame f;
        f.name = n;
        f.rect = Rect(0, 0, 10, 10);
        f.sourceSize = Size(10, 10);
        SpriteFrames::instance().addFrame(f);
    }
    Sprite* s = Sprite::createFromFrame("walk1.png");
    ASSERT_NE(s, nullptr);
    scene()->addChild(s);
    // At 0.1 s a picture the walk lasts 0.3 s. A step is about 1/60 s, so after the first eight
    // some 0.13 s have passed and the second picture shows. Thirty more go well past the end,
    // where the last argument brings the first picture back.
    s->runAction(FrameAnimation::create({"walk1.png", "walk2.png", "walk3.png"}, 0.1f, true));
    step();
    step(7);
    EXPECT_EQ(s->shownFrame(), "walk2.png");
    step(30);
    EXPECT_EQ(s->shownFrame(), "walk1.png");
}

struct BarCase {
    const char* label;
    // Both are given per axis from 0 to 1. The origin is the end the filling starts from; an axis
    // with growth 0 is shown in full whatever the percentage.
    Point origin, growth;
    float percent;
    Rect shown;
};

// A quarter of 200 is 50, starting at 0 from the left or at 200 - 50 = 150 from the right.
// Percentages are clamped to 0 and 100, so -5 gives an empty strip of width 0 and not a negative
// one.
TEST_F(PicturesTest, ProgressBarShowsItsShareFromTheOrigin) {
    writePng("bar.png", 200, 20);
    const BarCase cases[] = {
        {"left to right", {0, 0}, {1, 0}, 25, Rect(0, 0, 50, 20)},
        {"right to left", {1, 0}, {1, 0}, 25, Rect(150, 0, 50, 20)},
        {"bottom up", {0, 0}, {0, 1}, 50, Rect(0, 0, 200, 10)},
        {"clamped above 100", {0, 0}, {1, 0}, 250, Rect(0, 0, 200, 20)},
        {"clamped below 0", {0, 0}, {1, 0}, -5, Rect(0, 0, 0, 20)},
    };
    for (const BarCase& c : cases) {
        ProgressBar* bar = ProgressBar::create(Sprite::create("bar.png"));
        ASSERT_NE(bar, nullptr);
        bar->setOrigin(c.origin);
        bar->setGrowth(c.growth);
        bar->setPercent(c.percent);
        EXPECT_EQ(bar->shownRect(), c.shown) << c.label;
    }
    // A missing picture gives a null sprite, and the bar passes that on as null instead of
    // failing.
    EXPECT_EQ(ProgressBar::create(Sprite::create("missing.png")), nullptr);

    // Driven by the progress action.
    ProgressBar* bar = ProgressBar::create(Sprite::create("bar.png"));
    scene()->addChild(bar);
    bar->runAction(ProgressTo::create(1.f, 100.f));
    step();
    step(29);
    // Thirty steps make half of the one-second action. One step is worth about 1.7 percent, so the
    // tolerance of 0.5 also catches an action that starts a step late.
    EXPECT_NEAR(bar->percent(), 50.f, 0.5f);
}

}  // namespace
