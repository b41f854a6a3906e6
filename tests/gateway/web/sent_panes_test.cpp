// Only pixels that differ from what the viewers of a scale were sent go
// out again; what nobody was sent goes out whole.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "gateway/web/sent_panes.h"

namespace tarvo::gateway {
namespace {

constexpr PaneRef kControls{PaneId::Controls, 0};
constexpr PaneRef kBlock{PaneId::Block, 3};
constexpr int kWidth = 40;
constexpr int kHeight = 30;

QImage pane(int scale) {
    QImage image(kWidth * scale, kHeight * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgb(20, 30, 40));
    return image;
}

// Paints pane pixels r of image (at scale) in colour.
void paint(QImage& image, int scale, const QRect& r, QRgb colour) {
    QPainter p(&image);
    p.fillRect(QRect(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale), QColor(colour));
}

QRegion whole() { return QRegion(0, 0, kWidth, kHeight); }

class Sent : public ::testing::TestWithParam<int> {};

TEST_P(Sent, APaneNotSentYetGoesOutWhole) {
    const int scale = GetParam();
    SentPanes sent;
    EXPECT_EQ(sent.differing(kControls, scale, pane(scale), QRegion(2, 2, 3, 3)), whole());
}

TEST_P(Sent, PixelsWrittenAgainUnchangedGoNowhere) {
    const int scale = GetParam();
    SentPanes sent;
    QImage now = pane(scale);
    sent.sent(kControls, scale, now, {whole().boundingRect()});
    paint(now, scale, QRect(0, 0, kWidth, kHeight), qRgb(20, 30, 40));
    EXPECT_TRUE(sent.differing(kControls, scale, now, whole()).isEmpty());
}

TEST_P(Sent, OnlyThePixelsThatDifferWithinAWrittenBox) {
    const int scale = GetParam();
    SentPanes sent;
    QImage now = pane(scale);
    sent.sent(kControls, scale, now, {whole().boundingRect()});
    // A meter's box written again, of which a bar's top and its dot moved.
    paint(now, scale, QRect(10, 5, 6, 3), qRgb(250, 0, 0));
    paint(now, scale, QRect(12, 20, 1, 1), qRgb(0, 250, 0));
    const QRegion box(8, 2, 12, 25);
    EXPECT_EQ(sent.differing(kControls, scale, now, box), QRegion(10, 5, 6, 3) + QRegion(12, 20, 1, 1));
    // A change outside the box the panel wrote is not looked for.
    paint(now, scale, QRect(30, 1, 2, 2), qRgb(0, 0, 250));
    EXPECT_FALSE(sent.differing(kControls, scale, now, box).intersects(QRect(30, 1, 2, 2)));
}

TEST_P(Sent, WhatWasSentIsWhatDiffersNoMore) {
    const int scale = GetParam();
    SentPanes sent;
    QImage now = pane(scale);
    sent.sent(kControls, scale, now, {whole().boundingRect()});
    paint(now, scale, QRect(0, 0, 5, 5), qRgb(1, 2, 3));
    paint(now, scale, QRect(20, 20, 5, 5), qRgb(1, 2, 3));
    sent.sent(kControls, scale, now, {QRect(0, 0, 5, 5)});
    EXPECT_EQ(sent.differing(kControls, scale, now, whole()), QRegion(20, 20, 5, 5));
}

TEST_P(Sent, AForgottenPaneOrScaleGoesOutWholeAgain) {
    const int scale = GetParam();
    SentPanes sent;
    const QImage now = pane(scale);
    sent.sent(kControls, scale, now, {whole().boundingRect()});
    sent.sent(kBlock, scale, now, {whole().boundingRect()});
    sent.forgetPane(kBlock);
    EXPECT_EQ(sent.differing(kBlock, scale, now, QRegion(1, 1, 1, 1)), whole());
    EXPECT_TRUE(sent.differing(kControls, scale, now, whole()).isEmpty()) << "another pane is kept";
    sent.forgetScale(scale);
    EXPECT_EQ(sent.differing(kControls, scale, now, QRegion(1, 1, 1, 1)), whole());
}

INSTANTIATE_TEST_SUITE_P(Scales, Sent, ::testing::Values(1, 2, 3));

} // namespace
} // namespace tarvo::gateway
