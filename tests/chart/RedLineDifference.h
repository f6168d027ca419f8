#pragma once

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace olv::test {

// How far two pictures of a red line on white lie apart, channel by channel.
struct RedLineDifference {
    int inked = 0;     // pixels the reference (`theirs`) left clearly red
    int apart = 0;     // pixels whose channels differ by more than 16 of 255
    int farApart = 0;  // by more than 64
    int greatest = 0;  // the greatest difference of a channel
};

// The greatest difference of a red, green or blue channel between two colours.
inline int ChannelDifference(const QColor& a, const QColor& b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

inline RedLineDifference CompareRedLines(const QImage& ours, const QImage& theirs) {
    RedLineDifference d;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
            const QColor a = ours.pixelColor(x, y), b = theirs.pixelColor(x, y);
            const int channel = ChannelDifference(a, b);
            if (b.red() > 200 && b.green() < 60) ++d.inked;
            if (channel > 16) ++d.apart;
            if (channel > 64) ++d.farApart;
            d.greatest = std::max(d.greatest, channel);
        }
    return d;
}

}  // namespace olv::test
