/*
 * Checks the bitmap table against a list of expected ids and sizes, then reads the embedded images
 * at 1x and 2x and judges their pixels. Most tests walk kBitmaps or a list of ids and use load,
 * which goes straight to the resource path and gives one pixel format. The helpers for mean colour
 * and contrast turn "readable" into a number that can be tested. The last two tests call the
 * loading functions for bitmaps and icons themselves, after guiApp has set up the one application
 * object.
 */
#include "resources/bitmap_ids.h"
#include "resources/bitmap_resources.h"
#include "resources/icon_ids.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace tarvo::res {
namespace {

// Built on the first call and kept until the process ends. QGuiApplication holds on to argc and
// argv, so these must be static too.
QGuiApplication& guiApp() {
    static int argc = 1;
    static char name[] = "resources-tests";
    static char* argv[] = {name, nullptr};
    // Has to come before the constructor, which picks the platform plugin. A value already in the
    // environment wins, and otherwise no display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return *app;
}

// One format lets the tests compare colour and alpha without regard to how the file is stored. A
// path that does not load stays a null image through the conversion, so isNull still tells.
QImage load(int id, int scale) {
    return QImage(QString::fromStdString(bitmapResourcePath(id, scale))).convertToFormat(QImage::Format_ARGB32);
}

// Relative luminance and contrast ratio as used for text legibility.
double luminance(const QColor& c) {
    // Scales a channel from 0..255 to 0..1 and undoes the sRGB curve, which is a straight line
    // near black. The weights below add up to 1, so black gives 0 and white 1.
    auto lin = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.red()) + 0.7152 * lin(c.green()) + 0.0722 * lin(c.blue());
}

// The order of the colours does not matter. The result runs from 1 for equal luminance to 21 for
// black on white, (1 + 0.05) / (0 + 0.05).
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Mean colour of a rectangle of an image (alpha ignored).
QColor meanColour(const QImage& img, const QRect& r) {
    // The rectangle must lie inside the image and hold at least one pixel, as the sums are divided
    // by n.
    double red = 0, green = 0, blue = 0;
    int n = 0;
    // QRect's bottom and right are the last row and column inside it, hence <=.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            red += c.red();
            green += c.green();
            blue += c.blue();
            ++n;
        }
    return QColor(int(red / n), int(green / n), int(blue / n));
}

// The ids and sizes the panel and its widgets rely on.
struct Expected {
    // Pixels of the 1x image; the 2x image must have twice as many each way.
    int id, width, height;
};
// clang-format off
constexpr Expected kExpected[] = {
    {5000, 320, 240}, {176, 320, 240}, {177, 320, 240},
    // main menu: normal, pressed or disabled, focused
    {4173, 96, 18}, {4208, 96, 18}, {4174, 96, 18}, {4198, 96, 18}, {4205, 96, 18}, {4199, 96, 18},
    {4179, 96, 18}, {4206, 96, 18}, {4180, 96, 18}, {4182, 96, 18}, {201, 96, 18}, {4183, 96, 18},
    {4185, 96, 18}, {4207, 96, 18}, {4186, 96, 18}, {4201, 96, 18}, {4209, 96, 18}, {4202, 96, 18},
    {4188, 96, 18}, {202, 96, 18}, {4189, 96, 18}, {4195, 26, 30}, {4197, 26, 30}, {4196, 26, 30},
    // buttons
    {189, 100, 20}, {190, 100, 20}, {4204, 100, 20}, {191, 65, 20}, {192, 65, 20}, {208, 65, 20},
    {193, 50, 17}, {194, 50, 17}, {195, 25, 17}, {196, 25, 17}, {4152, 18, 18}, {4160, 18, 18},
    {209, 44, 132}, {4168, 19, 19}, {4169, 19, 19}, {4170, 19, 19}, {4171, 19, 19},
    // knob, value label, volume
    {199, 23, 23}, {4105, 23, 23}, {187, 59, 15}, {188, 59, 15}, {213, 59, 15},
    {4194, 120, 10}, {4193, 20, 10}, {4192, 20, 10}, {4191, 20, 10},
    // meters
    {179, 6, 6}, {184, 6, 6}, {181, 225, 6}, {180, 225, 6}, {185, 225, 6}, {183, 6, 101}, {182, 6, 101},
    // input indicator
    {206, 38, 9}, {207, 38, 9},
};
// clang-format on

TEST(BitmapTable, HoldsEveryBitmapOnceWithItsSize) {
    std::set<int> seen;
    for (const BitmapInfo& b : kBitmaps) {
        // insert reports false in second when the id is already in the set.
        EXPECT_TRUE(seen.insert(b.id).second) << "duplicate id " << b.id;
        EXPECT_NE(b.role, nullptr);
    }
    // With equal counts, unique ids and each expected id found below, the table can hold nothing
    // beyond the list. A new bitmap therefore needs a row in kExpected too.
    EXPECT_EQ(kBitmapCount, static_cast<int>(std::size(kExpected)));
    for (const Expected& e : kExpected) {
        const BitmapInfo* b = findBitmap(e.id);
        ASSERT_NE(b, nullptr) << "missing id " << e.id;
        EXPECT_EQ(b->width, e.width) << e.id;
        EXPECT_EQ(b->height, e.height) << e.id;
    }
    EXPECT_EQ(findBitmap(178), nullptr); // an icon id, not a bitmap
    // Without a scale the path is that of the 1x file, which has no suffix.
    EXPECT_EQ(bitmapResourcePath(4173), ":/bitmaps/4173.png");
    EXPECT_EQ(bitmapResourcePath(4173, 2), ":/bitmaps/4173@2x.png");
}

TEST(EmbeddedBitmaps, EveryIdLoadsAtItsSizeAndTheDoubleIsExactlyTwice) {
    for (const BitmapInfo& b : kBitmaps) {
        const QImage one = load(b.id, 1);
        const QImage two = load(b.id, 2);
        ASSERT_FALSE(one.isNull()) << b.id;
        ASSERT_FALSE(two.isNull()) << b.id << "@2x";
        EXPECT_EQ(one.size(), QSize(b.width, b.height)) << b.id;
        // Exactly twice, with no rounding: a 23 by 23 knob needs 46 by 46.
        EXPECT_EQ(two.size(), QSize(2 * b.width, 2 * b.height)) << b.id;
    }
}

// The 2x image shows the same picture: shrunk to 1x it stays close to the 1x image.
TEST(EmbeddedBitmaps, DoubleSizeShowsTheSamePicture) {
    for (const BitmapInfo& b : kBitmaps) {
        const QImage one = load(b.id, 1);
        // Smooth scaling blends neighbouring pixels, so fine detail that only the 2x image has is
        // averaged out before the comparison.
        const QImage shrunk = load(b.id, 2)
                                  .scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_ARGB32);
        double diff = 0;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x) {
                const QColor a = one.pixelColor(x, y), c = shrunk.pixelColor(x, y);
                // Alpha counts like a colour, so a shape with a different outline also adds to the
                // difference.
                diff += std::abs(a.red() - c.red()) + std::abs(a.green() - c.green()) + std::abs(a.blue() - c.blue()) +
                        std::abs(a.alpha() - c.alpha());
            }
        // The mean over pixels and four channels, on the 0..255 scale. The limit of 24 is just
        // under a tenth of that range, so redrawn edges pass and another picture should not.
        const double mean = diff / (one.width() * one.height() * 4.0);
        EXPECT_LT(mean, 24.0) << b.id << " 1x and 2x differ by " << mean << " per channel";
    }
}

TEST(EmbeddedBitmaps, AreNotBlankAndBackgroundsAreOpaque) {
    for (const BitmapInfo& b : kBitmaps) {
        const QImage img = load(b.id, 1);
        // The values include alpha, so pixels that differ only in transparency count as different
        // colours.
        std::set<QRgb> colours;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) colours.insert(img.pixel(x, y));
        EXPECT_GE(colours.size(), 4u) << b.id << " looks blank";
    }
    for (int id : {kPanelBackground, kPageBackground, kMeterBackground, kBarBackground, kBarInputLit, kBarOutputLit,
                   kColumnBackground, kColumnLit, kVolumeTrack, kInputAnalog, kInputDigital}) {
        for (int scale : {1, 2}) {
            const QImage img = load(id, scale);
            int transparent = 0;
            // The comparison adds 1 for each pixel that is not fully opaque, so a single one fails
            // the check.
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) transparent += qAlpha(img.pixel(x, y)) < 255;
            EXPECT_EQ(transparent, 0) << id << " at " << scale << "x must cover its whole rectangle";
        }
    }
}

// The widgets draw captions and labels over these faces in fixed colours; the
// face behind the text must keep them readable.
TEST(EmbeddedBitmaps, CaptionsStayReadableOnTheirFaces) {
    const QColor amber(255, 192, 0), darkRed(118, 0, 0), lightGrey(208, 208, 208), black(0, 0, 0);
    struct Case {
        // A face that carries texts in more than one colour has a row for each, as
        // kValueLabelEngaged does.
        int id;
        QColor text;
    } cases[] = {
        {kButtonWideNormal, amber},
        {kButtonWideActive, darkRed},
        {kButtonWideDisabled, lightGrey},
        {kButtonMediumNormal, amber},
        {kButtonMediumActive, darkRed},
        {kButtonMediumDisabled, lightGrey},
        {kButtonSmallNormal, amber},
        {kButtonSmallActive, darkRed},
        {kButtonTinyNormal, amber},
        {kButtonTinyActive, darkRed},
        {kValueLabel, amber},
        {kValueLabelEngaged, darkRed},
        {kValueLabelEngaged, black},
        {kValueLabelDisabled, lightGrey},
    };
    for (const Case& c : cases) {
        for (int scale : {1, 2}) {
            const QImage img = load(c.id, scale);
            // Leaves out an edge of 3 logical pixels, so the rim does not sway the mean. A 100 by
            // 20 face keeps 94 by 14 at 1x and 188 by 28 at 2x, the same part of the picture.
            const QRect inner = img.rect().adjusted(3 * scale, 3 * scale, -3 * scale, -3 * scale);
            const double ratio = contrast(meanColour(img, inner), c.text);
            EXPECT_GE(ratio, 4.0) << c.id << " at " << scale << "x: contrast " << ratio;
        }
    }
}

// The knob's pointer is a black line from the centre; the cap under it must be light.
TEST(EmbeddedBitmaps, KnobPointerShowsOnTheCap) {
    for (int id : {kKnobFace, kKnobFaceEngaged}) {
        const QImage img = load(id, 1);
        // Covers pixels 9 to 13 each way, centred on pixel 11, the middle of a 23 pixel face.
        const QColor cap = meanColour(img, QRect(9, 9, 5, 5));
        // Against black the ratio is (L + 0.05) / 0.05, so 7 asks for a cap luminance of at least
        // 0.30.
        EXPECT_GE(contrast(cap, QColor(0, 0, 0)), 7.0) << id;
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << id << ": the corners let the frame show through";
    }
}

TEST(EmbeddedBitmaps, LoadBitmapPicksTheScaleAndKeepsTheLogicalSize) {
    (void)guiApp();
    const QImage one = loadBitmap(kKnobFace, 1.0);
    const QImage two = loadBitmap(kKnobFace, 2.0);
    ASSERT_FALSE(one.isNull());
    ASSERT_FALSE(two.isNull());
    EXPECT_EQ(one.size(), QSize(23, 23));
    EXPECT_EQ(two.size(), QSize(46, 46));
    // The ratio lets Qt draw the 46 pixels in the space of 23, so the knob keeps its size on a
    // dense screen.
    EXPECT_DOUBLE_EQ(two.devicePixelRatio(), 2.0);
    EXPECT_EQ(two.deviceIndependentSize().toSize(), QSize(23, 23));
    // A ratio between the two scales takes the 2x image.
    EXPECT_EQ(loadBitmap(kKnobFace, 1.5).size(), QSize(46, 46));
    // An id that is no bitmap gives a null image at either scale, which callers can test for.
    EXPECT_TRUE(loadBitmap(178).isNull());
    EXPECT_TRUE(loadBitmap(0, 2.0).isNull());
}

TEST(EmbeddedIcons, AppIconHasEverySizeAndTheConnectingFramesDiffer) {
    (void)guiApp();
    for (int size : kAppIconSizes) {
        const QImage img(QString::fromStdString(appIconResourcePath(size)));
        ASSERT_FALSE(img.isNull()) << size;
        EXPECT_EQ(img.size(), QSize(size, size));
    }
    const QIcon icon = appIcon();
    EXPECT_FALSE(icon.isNull());
    // One size for each file, so a size left out of the icon shows up here even if its file loads.
    EXPECT_EQ(icon.availableSizes().size(), static_cast<qsizetype>(std::size(kAppIconSizes)));

    std::set<qint64> frames;
    for (int id : kConnectingIcons) {
        const QImage img = loadConnectingIcon(id);
        ASSERT_FALSE(img.isNull()) << id;
        EXPECT_EQ(img.size(), QSize(kConnectingIconSize, kConnectingIconSize));
        // Equal frames have equal hashes and fall together in the set, which then holds fewer
        // entries than there are ids.
        frames.insert(static_cast<qint64>(qHashBits(img.constBits(), static_cast<size_t>(img.sizeInBytes()))));
    }
    EXPECT_EQ(frames.size(), std::size(kConnectingIcons)) << "each frame of the animation differs";
    // An id outside the connecting icons gives a null image.
    EXPECT_TRUE(loadConnectingIcon(4106).isNull());
}

} // namespace
} // namespace tarvo::res
