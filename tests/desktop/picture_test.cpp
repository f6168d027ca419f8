// JPEG decoding: the launcher picture, colours and grey against a reference
// encoder, and damaged input of every kind failing cleanly.
#include "desktop/Picture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>

namespace {

// Feeds byte arrays to olv::DecodeJpeg and checks which of two results comes back: a picture with
// an empty error, or a null image with a message. One JPEG held as a Qt resource is cut,
// overwritten or joined with noise at offsets worked out from its headers; the colour and grey
// inputs are encoded through Qt instead. An unreadable resource yields an empty array, which the
// tests using it catch with an assertion before they decode anything.
QByteArray LauncherJpeg() {
    QFile file(QStringLiteral(":/launcher.jpg"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Offset of the first byte after the start-of-scan header.
qsizetype ScanDataStart(const QByteArray& jpeg) {
    const qsizetype sos = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    if (sos < 0) return -1;
    // The length is big-endian and counts its own two bytes but not the marker, hence the 2 added
    // below. Bytes 00 0C give 12, so the data starts at sos + 14. The uchar casts keep bytes from
    // 0x80 up from turning negative where char is signed.
    const int length = (uchar(jpeg[sos + 2]) << 8) | uchar(jpeg[sos + 3]);
    return sos + 2 + length;
}

void ExpectCleanFailure(const olv::DecodedPicture& picture) {
    EXPECT_FALSE(picture);
    EXPECT_TRUE(picture.image.isNull());
    EXPECT_FALSE(picture.error.isEmpty());
}

QByteArray EncodeWithQt(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // Top quality keeps the quantisation loss small enough for the tolerances of 8 and 6 levels in
    // the colour test.
    writer.setQuality(100);
    return writer.write(image) ? bytes : QByteArray();
}

bool QtCanWriteJpeg() { return QImageWriter::supportedImageFormats().contains("jpeg"); }

TEST(PictureTest, LauncherPictureIsABaselineJfifColourPicture) {
    const QByteArray jpeg = LauncherJpeg();
    ASSERT_GT(jpeg.size(), 1000);

    // APP0 right after SOI: "JFIF", version 1.02, dots per inch, 72 x 72.
    EXPECT_EQ(jpeg.left(20).toHex(), QByteArray("ffd8ffe000104a46494600010201004800480000"));
    // Baseline frame (SOF0): 8 bits, 250 rows, 224 columns, three components.
    EXPECT_TRUE(jpeg.contains(QByteArray("\xFF\xC0\x00\x11\x08\x00\xFA\x00\xE0\x03", 10)));

    const olv::DecodedPicture picture = olv::DecodeJpeg(jpeg);
    ASSERT_TRUE(picture) << picture.error.toStdString();
    EXPECT_TRUE(picture.error.isEmpty());
    EXPECT_EQ(picture.image.size(), QSize(224, 250));
    EXPECT_EQ(picture.components, 3);

    // Grey tones, from dark to light.
    int darkest = 255, lightest = 0, mostColoured = 0;
    for (int y = 0; y < picture.image.height(); ++y) {
        for (int x = 0; x < picture.image.width(); ++x) {
            const QColor c = picture.image.pixelColor(x, y);
            // Two differences are enough: with each at most 2, red and blue differ by at most 4.
            // That also lets green alone stand for brightness below.
            mostColoured = std::max(
                {mostColoured, std::abs(c.red() - c.green()), std::abs(c.green() - c.blue())});
            darkest = std::min(darkest, c.green());
            lightest = std::max(lightest, c.green());
        }
    }
    EXPECT_LE(mostColoured, 2);
    EXPECT_LT(darkest, 40);
    EXPECT_GT(lightest, 220);
}

TEST(PictureTest, ColoursAndGreyComeOutAsEncoded) {
    if (!QtCanWriteJpeg()) GTEST_SKIP() << "no reference JPEG encoder";

    // Four 16 x 16 blocks; their centres stay clear of chroma bleeding.
    const QColor blocks[] = {QColor(220, 30, 30), QColor(30, 200, 40), QColor(20, 40, 230),
                             QColor(128, 128, 128)};
    QImage colour(64, 16, QImage::Format_RGB32);
    for (int i = 0; i < 4; ++i)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) colour.setPixelColor(i * 16 + x, y, blocks[i]);

    const olv::DecodedPicture decoded = olv::DecodeJpeg(EncodeWithQt(colour));
    ASSERT_TRUE(decoded) << decoded.error.toStdString();
    EXPECT_EQ(decoded.components, 3);
    EXPECT_EQ(decoded.image.size(), QSize(64, 16));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Samples columns 8, 24, 40 and 56. Each block is as large as a 4:2:0 coding unit, so its
        // chroma is averaged from its own pixels only.
        const QColor got = decoded.image.pixelColor(i * 16 + 8, 8);
        EXPECT_NEAR(got.red(), blocks[i].red(), 8);
        EXPECT_NEAR(got.green(), blocks[i].green(), 8);
        EXPECT_NEAR(got.blue(), blocks[i].blue(), 8);
    }

    // The ramp runs from 0 to 240 in steps of 16, so columns 1 and 14 hold 16 and 224. The
    // single-channel format makes the encoder store one component.
    QImage grey(16, 16, QImage::Format_Grayscale8);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) grey.setPixel(x, y, qRgb(x * 16, x * 16, x * 16));
    const olv::DecodedPicture greyDecoded = olv::DecodeJpeg(EncodeWithQt(grey));
    ASSERT_TRUE(greyDecoded) << greyDecoded.error.toStdString();
    EXPECT_EQ(greyDecoded.components, 1);
    const QColor left = greyDecoded.image.pixelColor(1, 8);
    const QColor right = greyDecoded.image.pixelColor(14, 8);
    EXPECT_NEAR(left.red(), 16, 6);
    EXPECT_EQ(left.red(), left.blue());
    EXPECT_NEAR(right.green(), 224, 6);
}

TEST(PictureTest, EveryTruncationFails) {
    const QByteArray jpeg = LauncherJpeg();
    ASSERT_FALSE(jpeg.isEmpty());
    // The shortest cuts end before, inside or just after the start marker; 11 ends just before the
    // JFIF version. The last two strike the closing marker. libjpeg alone only warns about such an
    // end, so the decoder has to turn that warning into a failure.
    std::vector<qsizetype> cuts = {0,
                                   1,
                                   2,
                                   3,
                                   11,
                                   ScanDataStart(jpeg) - 1,
                                   ScanDataStart(jpeg),
                                   jpeg.size() - 2,
                                   jpeg.size() - 1};
    // Stops short of the full size, since the whole file decodes.
    for (qsizetype n = 5; n < jpeg.size(); n += 97) cuts.push_back(n);
    for (qsizetype n : cuts) {
        SCOPED_TRACE(n);
        ExpectCleanFailure(olv::DecodeJpeg(jpeg.left(n)));
    }
}

TEST(PictureTest, RandomBytesFail) {
    const QByteArray jpeg = LauncherJpeg();
    const qsizetype scan = ScanDataStart(jpeg);
    ASSERT_GT(scan, 0);
    for (std::uint32_t seed : {1u, 7u, 42u, 2026u, 65535u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        QByteArray noise(4096, Qt::Uninitialized);
        for (char& b : noise) b = char(random() & 0xFF);

        ExpectCleanFailure(olv::DecodeJpeg(noise));
        // The start marker carries the noise past the signature check into marker parsing.
        ExpectCleanFailure(olv::DecodeJpeg(QByteArray("\xFF\xD8", 2) + noise));
        // Valid headers and tables, noise for the picture data.
        ExpectCleanFailure(olv::DecodeJpeg(jpeg.left(scan) + noise));
    }
}

TEST(PictureTest, DamagedPictureDataFailsAndUnknownHeaderRevisionDoesNot) {
    QByteArray jpeg = LauncherJpeg();
    const qsizetype scan = ScanDataStart(jpeg);
    ASSERT_GT(scan, 0);

    // A marker in the middle of the picture data ends it early.
    QByteArray cut = jpeg;
    const qsizetype middle = (scan + jpeg.size()) / 2;
    cut[middle] = char(0xFF);
    cut[middle + 1] = char(0xD9);
    ExpectCleanFailure(olv::DecodeJpeg(cut));

    // A JFIF revision 2.02: libjpeg warns but the pixels are intact.
    QByteArray revised = jpeg;
    // Offset 11 is the major version: 2 bytes of SOI, 2 of marker, 2 of length and 5 of "JFIF"
    // with its zero. With the cut above, this requires the decoder to tell fatal libjpeg warnings
    // from harmless ones.
    revised[11] = char(2);
    const olv::DecodedPicture picture = olv::DecodeJpeg(revised);
    EXPECT_TRUE(picture) << picture.error.toStdString();
    EXPECT_EQ(picture.image.size(), QSize(224, 250));

    // Bytes overwritten anywhere: a full picture or a clean failure, never a crash.
    std::mt19937 random(5);
    for (int trial = 0; trial < 200; ++trial) {
        QByteArray damaged = jpeg;
        for (int k = 0; k < 4; ++k)
            damaged[qsizetype(random() % jpeg.size())] = char(random() & 0xFF);
        const olv::DecodedPicture result = olv::DecodeJpeg(damaged);
        // Damage may land where it does no harm, so either outcome passes, but success and an
        // empty error must go together.
        EXPECT_EQ(bool(result), result.error.isEmpty()) << result.error.toStdString();
    }
}

}  // namespace
