// Loading pictures: files, bad input and the texture cache.
#include <filesystem>
#include <fstream>

#include "RenderTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

using namespace engine;
using namespace render_test;

namespace {

// The path's extension picks PNG or JPEG, and a second write under the same name replaces the
// first file.
std::string writePicture(const std::string& name, int width, int height,
                         Color4B colour = Color4B(10, 20, 30, 255)) {
    std::string path = outputDir() + "/" + name;
    Image* image = makeImage(width, height, [colour](int, int) { return colour; });
    // A fatal ASSERT needs a function returning void, so a failed save is only noted here and the
    // path is still returned.
    EXPECT_TRUE(image->saveToFile(path));
    return path;
}

std::string writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = outputDir() + "/" + name;
    // Binary mode keeps each byte as given, and the temporary stream closes at the end of the
    // statement, so the file is complete before its path goes out.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

// Keeps the first half of the file, so the header is still recognised and the decoder fails on the
// way.
std::string truncatedCopy(const std::string& path, const std::string& name) {
    std::vector<uint8_t> bytes = readBytes(path);
    bytes.resize(bytes.size() / 2);
    return writeBytes(name, bytes);
}

}  // namespace

TEST(Pictures, PngAndJpegFilesLoadAsStraightRgba) {
    Image png, jpeg;
    ASSERT_TRUE(png.initWithImageFile(writePicture("plain.png", 7, 5, Color4B(10, 20, 30, 40))));
    EXPECT_EQ(png.getWidth(), 7);
    EXPECT_EQ(png.getHeight(), 5);
    // Pixel (6, 4) is the last of 7 x 5. Its colour must come back exactly although alpha is 40,
    // so loading hands out straight colour, not premultiplied. JPEG is lossy and gets a tolerance
    // of 4 below.
    EXPECT_TRUE(pixelNear(png, 6, 4, Color4B(10, 20, 30, 40), 0));
    ASSERT_TRUE(
        jpeg.initWithImageFile(writePicture("plain.jpg", 16, 16, Color4B(200, 60, 90, 255))));
    EXPECT_TRUE(pixelNear(jpeg, 8, 8, Color4B(200, 60, 90, 255), 4));
}

class PngEncodings : public ::testing::TestWithParam<Image::PngEncoding> {};

TEST_P(PngEncodings, AVariedPictureDecodesBackToEveryPixel) {
    auto colourAt = [](int x, int y) {
        // x * y reaches 27 * 30 = 810 and wraps in the cast, which only adds variety; alpha goes
        // from 255 down to 198, so it has to survive the file as well.
        return Color4B(uint8_t(x * 9), uint8_t(y * 7), uint8_t(x * y), uint8_t(255 - x - y));
    };
    Image* original = makeImage(28, 31, colourAt);
    // Named by the encoding: the two cases run as parallel processes.
    std::string path = outputDir() + "/varied_" + std::to_string(int(GetParam())) + ".png";
    ASSERT_TRUE(original->savePng(path, true, GetParam()));
    Image decoded;
    ASSERT_TRUE(decoded.initWithImageFile(path));
    // std::equal reads as many bytes of the original as the decoded picture has, so the lengths
    // must match first.
    ASSERT_EQ(decoded.getDataLen(), original->getDataLen());
    EXPECT_TRUE(std::equal(decoded.getData(), decoded.getData() + decoded.getDataLen(),
                           original->getData()));
}

INSTANTIATE_TEST_SUITE_P(Both, PngEncodings,
                         ::testing::Values(Image::PngEncoding::Small, Image::PngEncoding::Fast),
                         [](const auto& info) {
                             return info.param == Image::PngEncoding::Fast ? "Fast" : "Small";
                         });

// make is a function so that its file is written when the test runs, not when the table is
// registered. logFragment is text that the log has to hold.
struct BadPicture {
    const char* name;
    std::function<std::string()> make;
    const char* logFragment;
};

class BadPictures : public ::testing::TestWithParam<BadPicture> {};

TEST_P(BadPictures, GiveNoSpriteAndALogLine) {
    std::string path = GetParam().make();
    LogCapture log;
    // Sprite, texture and image each get the same path, and each has to report failure by its
    // return value.
    EXPECT_EQ(Sprite::create(path), nullptr);
    EXPECT_EQ(Texture2D::createWithFile(path), nullptr);
    Image image;
    EXPECT_FALSE(image.initWithImageFile(path));
    EXPECT_TRUE(log.has({GetParam().logFragment})) << log.lines().size() << " lines";
    EXPECT_TRUE(log.has({"no sprite"}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadPictures,
    ::testing::Values(
        BadPicture{"Missing", [] { return outputDir() + "/not-there.png"; }, "not found"},
        BadPicture{"EmptyName", [] { return std::string(); }, "not found"},
        BadPicture{"CorruptPng",
                   [] {
                       std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
                       // Eight bytes and 192 of filler: enough for the file to be taken for PNG,
                       // so the failure has to come from decoding.
                       bytes.resize(200, 0x5a);
                       return writeBytes("corrupt.png", bytes);
                   },
                   "PNG"},
        BadPicture{"TruncatedPng",
                   [] { return truncatedCopy(writePicture("whole.png", 64, 64), "truncated.png"); },
                   "PNG data corrupt or truncated"},
        BadPicture{"TruncatedJpeg",
                   [] { return truncatedCopy(writePicture("whole.jpg", 64, 64), "truncated.jpg"); },
                   "JPEG data"},
        BadPicture{"NotAPicture",
                   [] {
                       // The name ends in .png, yet the log must say neither format, so the
                       // content decides and not the extension.
                       return writeBytes("text.png", {'h', 'i', '!', '\n'});
                   },
                   "neither PNG nor JPEG"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pictures, PicturesLargerThanTheTextureLimitGiveNoTexture) {
    int limit = Texture2D::getMaxTextureSize();
    // One texel over the limit, which is asked of the GL in use; a height of 1 keeps the image
    // small.
    Image* wide = makeImage(limit + 1, 1, [](int, int) { return Color4B::WHITE; });
    LogCapture log;
    EXPECT_EQ(Texture2D::createWithImage(wide), nullptr);
    EXPECT_TRUE(log.has({"does not fit a texture"}));
}

TEST(TextureCache, LoadsOnceAndSharesByFullPath) {
    TextureCache* cache = TextureCache::getInstance();
    // The cache is shared by the whole process; the byte count below is right only if it starts
    // empty.
    cache->removeAllTextures();
    std::string path = writePicture("shared.png", 8, 4);
    Texture2D* first = cache->addImage(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache->addImage(path), first);
    EXPECT_EQ(cache->getTextureForKey(path), first);
    EXPECT_EQ(cache->getCachedTextureBytes(), 8u * 4u * 4u);
    Sprite* a = Sprite::create(path);
    Sprite* b = Sprite::create(path);
    EXPECT_EQ(a->getTexture(), b->getTexture());
    EXPECT_EQ(a->getContentSize(), Size(8, 4));
}

TEST(TextureCache, RemovingByKeyMakesTheNextLoadReadTheNewFile) {
    TextureCache* cache = TextureCache::getInstance();
    std::string path = writePicture("changing.png", 8, 8);
    Texture2D* before = cache->addImage(path);
    before->retain();
    // The cache goes by path and does not look at the file again, so the old texture comes back
    // until its key is removed.
    writePicture("changing.png", 16, 16);
    EXPECT_EQ(cache->addImage(path), before);  // still cached
    cache->removeTextureForKey(path);
    Texture2D* after = cache->addImage(path);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->getPixelsWide(), 16);
    before->release();
}

TEST(TextureCache, PurgingKeepsTexturesThatNodesUse) {
    TextureCache* cache = TextureCache::getInstance();
    cache->removeAllTextures();
    std::string used = writePicture("used.png", 8, 8);
    std::string unused = writePicture("unused.png", 16, 16);
    Sprite* sprite = Sprite::create(used);
    // The sprite needs a reference of its own, as clearing the pool below would otherwise free it
    // and leave its texture unused as well.
    sprite->retain();
    cache->addImage(unused);
    // 8 x 8 is 64 pixels and 16 x 16 is 256, so 320 * 4 = 1280 bytes; after the purge 64 * 4 = 256
    // remain.
    EXPECT_EQ(cache->getCachedTextureBytes(), (64u + 256u) * 4u);
    AutoreleasePool::getInstance()->clear();  // as at the end of a frame
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_EQ(cache->getTextureForKey(used), sprite->getTexture());
    EXPECT_EQ(cache->getCachedTextureBytes(), 64u * 4u);
    sprite->release();
}

TEST(TextureCache, TexturesPastTheCacheAreNotShared) {
    TextureCache* cache = TextureCache::getInstance();
    cache->removeAllTextures();
    std::string path = writePicture("uncached.png", 4, 4);
    Texture2D* direct = Texture2D::createWithFile(path);
    ASSERT_NE(direct, nullptr);
    // Loading straight from the file neither adds to the cache nor is found by it: addImage() then
    // makes a second texture.
    EXPECT_EQ(cache->getTextureCount(), 0u);
    EXPECT_NE(cache->addImage(path), direct);
}

TEST(Sprites, EmptySpritesTakeAPictureLaterAndFramesCarryTextureAndRect) {
    Sprite* sprite = Sprite::create();
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(sprite->isCascadeOpacityEnabled());
    EXPECT_TRUE(sprite->isCascadeColorEnabled());

    Texture2D* texture = makeTexture(20, 10, [](int, int) { return Color4B::WHITE; });
    sprite->setTexture(texture);
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
    SpriteFrame* frame = SpriteFrame::create(texture, Rect(2, 3, 5, 6));
    sprite->setSpriteFrame(frame);
    EXPECT_EQ(sprite->getContentSize(), Size(5, 6));
    SpriteFrame* current = sprite->getSpriteFrame();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->getTexture(), texture);
    EXPECT_EQ(current->getRect(), Rect(2, 3, 5, 6));
    Sprite* copy = Sprite::createWithSpriteFrame(current);
    EXPECT_EQ(copy->getContentSize(), Size(5, 6));

    LogCapture log;
    sprite->setTexture(outputDir() + "/missing.png");  // keeps its picture
    EXPECT_EQ(sprite->getTexture(), texture);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
}

TEST(Textures, LinearFilteringSwitchesAndReadBackIsStraight) {
    Texture2D* texture = makeTexture(2, 1, [](int x, int) {
        // The second colour is stored premultiplied as (100, 0, 40), 250 * 102 / 255 being 100;
        // reading back divides again, 100 * 255 / 102 = 250. The opaque one needs no scaling and
        // must match exactly.
        return x == 0 ? Color4B(200, 100, 50, 255) : Color4B(250, 0, 100, 102);
    });
    EXPECT_TRUE(texture->isLinearFiltering());
    texture->setLinearFiltering(false);
    EXPECT_FALSE(texture->isLinearFiltering());
    Image* image = texture->newImage();
    EXPECT_TRUE(pixelNear(*image, 0, 0, Color4B(200, 100, 50, 255), 0));
    EXPECT_TRUE(pixelNear(*image, 1, 0, Color4B(250, 0, 100, 102), 2));
    image->release();
}
