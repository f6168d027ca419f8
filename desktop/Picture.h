#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace olv {

// The outcome of decoding a JPEG picture: on success an RGB image and the
// number of colour components stored in the file (1 grey, 3 colour); on
// failure a null image and libjpeg's message saying what was wrong.
struct DecodedPicture {
    QImage image;
    int components = 0;
    QString error;

    explicit operator bool() const { return !image.isNull(); }
};

// Decodes JPEG bytes with libjpeg. Damaged, truncated or random bytes never
// crash or end the program: they give a failure. A picture counts as damaged
// when libjpeg raises an error or warns about the data itself (premature end
// of the file, corrupt entropy-coded data, a broken progression); warnings
// about a header revision or colour transform code it does not know leave the
// pixels intact and are ignored. Grey and colour pictures are accepted; CMYK
// and other colour spaces are refused, and so are pictures of more than
// kMaxPicturePixels pixels, before anything is allocated for them.
DecodedPicture DecodeJpeg(const QByteArray& bytes);

inline constexpr long long kMaxPicturePixels = 16LL * 1024 * 1024;

}  // namespace olv
